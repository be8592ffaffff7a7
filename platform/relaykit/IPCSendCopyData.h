// CIPCSendCopyData: the sending end of the copy-data channel. It knows the
// window it sends from and the window it sends to, and sends each channel
// message as one WM_COPYDATA through the window layer (which carries it to
// the other program of the session): synchronous, or without a wait when
// the sender has no use for the receiver's answer.
#pragma once

#include "WinTypes.h"
#include "WindowHandle.h"

struct COPYDATASTRUCT;

class CIPCSendCopyData {
public:
    CIPCSendCopyData() = default;
    CIPCSendCopyData(HWND sender, HWND target) : m_sender(sender), m_target(target) {}

    void SetSender(HWND sender) { m_sender = sender; }
    void SetTarget(HWND target) { m_target = target; }
    HWND GetTarget() const { return m_target; }
    bool IsConnected() const;

    // False, with nothing sent, without a target or for more than 5128 data
    // bytes; otherwise the receiver's answer.
    bool SendData(WORD mainCommand, WORD subCommand, const void* data = nullptr, WORD size = 0);
    // The same for data that the caller has written at kChannelHeadSize
    // into `message` (room for the head and `size` bytes): the head is
    // written in front of it and the message goes out without a copy.
    bool SendInPlace(WORD mainCommand, WORD subCommand, BYTE* message, WORD size);
    // SendInPlace without waiting for the receiver: the message is handled
    // there in order with this sender's other messages, and its answer goes
    // nowhere. True once it is on its way.
    bool NotifyInPlace(WORD mainCommand, WORD subCommand, BYTE* message, WORD size);

private:
    // Writes the head in front of the data; false for a message that cannot go.
    bool FrameInPlace(WORD mainCommand, WORD subCommand, BYTE* message, WORD size, COPYDATASTRUCT* record) const;

    HWND m_sender = nullptr;
    HWND m_target = nullptr;
};
