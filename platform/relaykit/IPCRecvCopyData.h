// CIPCRecvCopyData: the receiving end of the copy-data channel. The owning
// window hands it every WM_COPYDATA; it checks the channel's framing before
// anything is read and gives a good message to its sink.
#pragma once

#include "WinTypes.h"
#include "WindowHandle.h"

class IChannelMessageSink;
class IGameBase;
struct COPYDATASTRUCT;

class CIPCRecvCopyData {
public:
    // Asks the object for IChannelMessageSink; false when it gives none.
    bool SetChannelMessageSink(IGameBase* object);

    // True when the message was a channel message and the sink took it.
    // A message of another data word, of fewer than 8 or more than 5136
    // bytes, of another version or whose packet size differs from its
    // bytes is refused before the sink hears of it.
    bool OnCopyData(HWND sender, const COPYDATASTRUCT* data);

private:
    IChannelMessageSink* m_sink = nullptr;
};
