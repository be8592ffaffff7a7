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
    WriteU16(bytes, 0, kChannelVersion);
    WriteU16(bytes, 2, static_cast<WORD>(kChannelHeadSize + size));
    WriteU16(bytes, 4, mainCommand);
    WriteU16(bytes, 6, subCommand);
    if (size > 0)
        std::memcpy(bytes + kChannelHeadSize, data, size);
    COPYDATASTRUCT message {kChannelDataWord, DWORD(kChannelHeadSize + size), bytes};
    return ::SendMessage(m_target, WM_COPYDATA, WPARAM(HandleValue(m_sender)), reinterpret_cast<LPARAM>(&message))
        != 0;
}
