#include "RecvPacketHelper.h"

#include "WireBytes.h"

CRecvPacketHelper::CRecvPacketHelper(const void* run, WORD runSize)
    : m_runSize(runSize)
    , m_run(static_cast<const BYTE*>(run))
{
}

const BYTE* CRecvPacketHelper::NextItem(tagExtItemHead& head)
{
    head = {0, 0};
    if (m_position >= m_runSize)
        return nullptr;
    // Sums are taken in size_t: a 16-bit sum of position, head and data size
    // could wrap and let an overrunning item through.
    size_t remaining = size_t(m_runSize) - m_position;
    if (remaining < kExtItemHeadSize)
        return nullptr;
    WORD dataSize = ReadU16(m_run, m_position + kExtItemSizeOffset);
    WORD type = ReadU16(m_run, m_position + kExtItemTypeOffset);
    if (kExtItemHeadSize + dataSize > remaining)
        return nullptr;
    const BYTE* data = m_run + m_position + kExtItemHeadSize;
    head = {dataSize, type};
    m_position = static_cast<WORD>(m_position + kExtItemHeadSize + dataSize);
    return dataSize > 0 ? data : nullptr;
}
