// The copy-data channel between the room and its game client: every
// channel message is one synchronous WM_COPYDATA whose data word is 1 and
// whose bytes are an 8-byte head {u16 version 1, u16 packet size = 8 + data
// size, u16 main, u16 sub} followed by at most 5128 data bytes.
#pragma once

#include <cstddef>

#include "GameBase.h"
#include "WinTypes.h"
#include "WindowHandle.h"

constexpr DWORD kChannelDataWord = 1;
constexpr WORD kChannelVersion = 1;
constexpr size_t kChannelHeadSize = 8;
constexpr size_t kChannelMaxData = 5128;
constexpr size_t kChannelMaxBytes = kChannelHeadSize + kChannelMaxData;
static_assert(kChannelMaxBytes == 5136);

struct tagChannelHead {
    WORD wVersion = kChannelVersion;
    WORD wPacketSize = 0;
    WORD wMainCmdID = 0;
    WORD wSubCmdID = 0;
};

// {7A672DCA-141E-45A6-95C4-4379237F2973}
inline constexpr GUID IID_IChannelMessageSink = {0x7A672DCA, 0x141E, 0x45A6, {0x95, 0xC4, 0x43, 0x79, 0x23, 0x7F, 0x29, 0x73}};
constexpr BYTE VER_IChannelMessageSink_Main = 1;
constexpr DWORD VER_IChannelMessageSink = 0x01010100;

class IChannelMessageSink : public IGameBase {
public:
    // One checked channel message; `sender` is the window that sent it, as
    // the session's transport vouches for it.
    virtual bool HandleChannelMessage(const tagChannelHead& head, const void* data, WORD size, HWND sender) = 0;

protected:
    ~IChannelMessageSink() = default;
};
