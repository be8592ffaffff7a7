#include "SendPacketHelper.h"

#include <cstddef>
#include <cstring>

#include "WireBytes.h"

CSendPacketHelper::CSendPacketHelper(void* items, WORD capacity)
    : m_capacity(capacity)
    , m_items(static_cast<BYTE*>(items))
{
}

bool CSendPacketHelper::AppendItem(const void* data, WORD dataSize, WORD type)
{
    // The sum is taken in size_t: in 16 bits it could wrap and let an item
    // through that overruns the buffer.
    size_t end = size_t(m_usedSize) + kExtItemHeadSize + dataSize;
    if (end > m_capacity)
        return false;
    WriteU16(m_items, m_usedSize + kExtItemSizeOffset, dataSize);
    WriteU16(m_items, m_usedSize + kExtItemTypeOffset, type);
    if (dataSize > 0)
        std::memcpy(m_items + m_usedSize + kExtItemHeadSize, data, dataSize);
    m_usedSize = static_cast<WORD>(end);
    return true;
}
