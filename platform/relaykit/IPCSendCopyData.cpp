#include "IPCSendCopyData.h"

#include <cstring>

#include "ByteOrder.h"
#include "ChannelMessage.h"
#include "WindowApi.h"
#include "WindowMessages.h"

bool CIPCSendCopyData::IsConnected() const
{
    return m_target != nullptr && ::IsWindow(m_target);
}

bool CIPCSendCopyData::SendData(WORD mainCommand, WORD subCommand, const void* data, WORD size)
{
    if (m_target == nullptr || size > kChannelMaxData || (size > 0 && data == nullptr))
        return false;
    BYTE bytes[kChannelMaxBytes];
    if (size > 0)
        std::memcpy(bytes + kChannelHeadSize, data, size);
    return SendInPlace(mainCommand, subCommand, bytes, size);
}

bool CIPCSendCopyData::SendInPlace(WORD mainCommand, WORD subCommand, BYTE* message, WORD size)
{
    if (m_target == nullptr || size > kChannelMaxData || message == nullptr)
        return false;
    WriteU16(message, 0, kChannelVersion);
    WriteU16(message, 2, static_cast<WORD>(kChannelHeadSize + size));
    WriteU16(message, 4, mainCommand);
    WriteU16(message, 6, subCommand);
    COPYDATASTRUCT record {kChannelDataWord, DWORD(kChannelHeadSize + size), message};
    return ::SendMessage(m_target, WM_COPYDATA, WPARAM(HandleValue(m_sender)), reinterpret_cast<LPARAM>(&record))
        != 0;
}
