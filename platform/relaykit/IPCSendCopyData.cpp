/*
 * Puts a head in front of the data and sends both as one WM_COPYDATA record. SendData copies the
 * data into a local buffer and goes on through SendInPlace, while the two in-place calls use the
 * caller's buffer; FrameInPlace does the checks and the head for both.
 */
#include "IPCSendCopyData.h"

#include <cstring>

#include "ByteOrder.h"
#include "ChannelMessage.h"
#include "WindowApi.h"
#include "WindowMessages.h"

bool CIPCSendCopyData::IsConnected() const
{
    // The handle can outlive its window, so the window itself is asked for too.
    return m_target != nullptr && ::IsWindow(m_target);
}

bool CIPCSendCopyData::SendData(WORD mainCommand, WORD subCommand, const void* data, WORD size)
{
    // The size must be checked before the copy, because the buffer holds just the head and the
    // largest data.
    if (m_target == nullptr || size > kChannelMaxData || (size > 0 && data == nullptr))
        return false;
    BYTE bytes[kChannelMaxBytes];
    if (size > 0)
        std::memcpy(bytes + kChannelHeadSize, data, size);
    return SendInPlace(mainCommand, subCommand, bytes, size);
}

bool CIPCSendCopyData::FrameInPlace(WORD mainCommand, WORD subCommand, BYTE* message, WORD size,
                                    COPYDATASTRUCT* record) const
{
    if (m_target == nullptr || size > kChannelMaxData || message == nullptr)
        return false;
    WriteU16(message, 0, kChannelVersion);
    // The packet size includes the head, so 4 data bytes are sent as 12.
    WriteU16(message, 2, static_cast<WORD>(kChannelHeadSize + size));
    WriteU16(message, 4, mainCommand);
    WriteU16(message, 6, subCommand);
    *record = COPYDATASTRUCT {kChannelDataWord, DWORD(kChannelHeadSize + size), message};
    return true;
}

bool CIPCSendCopyData::SendInPlace(WORD mainCommand, WORD subCommand, BYTE* message, WORD size)
{
    COPYDATASTRUCT record {};
    if (!FrameInPlace(mainCommand, subCommand, message, size, &record))
        return false;
    return ::SendMessage(m_target, WM_COPYDATA, WPARAM(HandleValue(m_sender)), reinterpret_cast<LPARAM>(&record))
        != 0;
}

bool CIPCSendCopyData::NotifyInPlace(WORD mainCommand, WORD subCommand, BYTE* message, WORD size)
{
    COPYDATASTRUCT record {};
    if (!FrameInPlace(mainCommand, subCommand, message, size, &record))
        return false;
    // The result tells only whether the message was sent, not what the receiver made of it.
    return ::SendNotifyMessage(m_target, WM_COPYDATA, WPARAM(HandleValue(m_sender)),
                               reinterpret_cast<LPARAM>(&record))
        != FALSE;
}
