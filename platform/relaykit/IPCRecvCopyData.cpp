/*
 * Checks each copy-data record and passes a well-formed one to the sink. A sink must be set first,
 * as without one everything is refused.
 */
#include "IPCRecvCopyData.h"

#include "ByteOrder.h"
#include "ChannelMessage.h"
#include "WindowMessages.h"

bool CIPCRecvCopyData::SetChannelMessageSink(IGameBase* object)
{
    // Cleared first, so a failed call leaves no sink rather than the former one.
    m_sink = nullptr;
    if (object == nullptr)
        return false;
    m_sink = static_cast<IChannelMessageSink*>(object->QueryInterface(IID_IChannelMessageSink, VER_IChannelMessageSink));
    return m_sink != nullptr;
}

bool CIPCRecvCopyData::OnCopyData(HWND sender, const COPYDATASTRUCT* data)
{
    if (m_sink == nullptr || data == nullptr || data->dwData != kChannelDataWord)
        return false;
    const DWORD size = data->cbData;
    // The lower limit makes the four 16-bit reads below stay within the record.
    if (size < kChannelHeadSize || size > kChannelMaxBytes || data->lpData == nullptr)
        return false;
    const BYTE* bytes = static_cast<const BYTE*>(data->lpData);
    tagChannelHead head;
    head.wVersion = ReadU16(bytes, 0);
    head.wPacketSize = ReadU16(bytes, 2);
    head.wMainCmdID = ReadU16(bytes, 4);
    head.wSubCmdID = ReadU16(bytes, 6);
    // The head counts itself: 12 bytes received must say 12, leaving 4 of data.
    if (head.wVersion != kChannelVersion || head.wPacketSize != size)
        return false;
    const WORD dataSize = static_cast<WORD>(size - kChannelHeadSize);
    return m_sink->HandleChannelMessage(head, dataSize ? bytes + kChannelHeadSize : nullptr, dataSize, sender);
}
