// How a game client finds its room: the room starts it with
// "/RoomToken:<block name> /ServerType:<n>" and keeps a 16-byte shared
// block under that name: u16 size 16, 2 zero bytes, u32 the client's
// window (written here), u32 the lobby's main window, u32 the room window.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "CString.h"
#include "KernelObjects.h"
#include "WinTypes.h"

constexpr std::size_t kRoomTokenBlockSize = 16;
constexpr std::size_t kTokenClientWindowOffset = 4;
constexpr std::size_t kTokenFrameWindowOffset = 8;
constexpr std::size_t kTokenRoomWindowOffset = 12;
// A block name longer than this is refused.
constexpr std::size_t kRoomTokenMaxLength = 64;

struct RoomTokenArguments {
    CString token;
    LONG serverType = 0;
};

// The token and server type from the command line's arguments (the words
// after the program name). Nothing when the token is missing, empty, too
// long or holds characters other than letters, digits, '_', '-' and '.'.
// A missing or unreadable server type is 0.
std::optional<RoomTokenArguments> ParseRoomTokenArguments(const std::vector<std::u16string>& arguments);

// The opened block; the room's windows are read once when it opens.
class RoomTokenBlock {
public:
    RoomTokenBlock() = default;
    ~RoomTokenBlock();
    RoomTokenBlock(const RoomTokenBlock&) = delete;
    RoomTokenBlock& operator=(const RoomTokenBlock&) = delete;

    // False when no block of that name exists, or it is not a 16-byte block
    // with size 16 and a room window.
    bool Open(const CString& token);
    void Close();

    DWORD RoomWindow() const { return m_roomWindow; }
    DWORD FrameWindow() const { return m_frameWindow; }
    void WriteClientWindow(DWORD window);
    DWORD ClientWindow() const;

private:
    HANDLE m_mapping = nullptr;
    BYTE* m_view = nullptr;
    DWORD m_roomWindow = 0;
    DWORD m_frameWindow = 0;
};
