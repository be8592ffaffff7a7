/*
 * Keeps messages in arrival order, with a running byte total that must change together with the
 * queue, since both the size limit and the load report rely on it.
 */
#include "DataStorage.h"

#include <cstring>

bool CDataStorage::AddData(WORD kind, const void* data, WORD size)
{
    // Filling the store exactly to its byte limit is still accepted.
    if ((size > 0 && !data) || m_entries.size() >= kMaxEntries || m_bytes + size > kMaxBytes)
        return false;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    m_entries.push_back(Entry{kind, std::vector<BYTE>(bytes, bytes + size)});
    m_bytes += size;
    return true;
}

void CDataStorage::GetBurthenInfo(tagBurthenInfo& info) const
{
    info.dwDataSize = static_cast<DWORD>(m_bytes);
    info.dwBufferSize = static_cast<DWORD>(kMaxBytes);
    info.dwDataPacketCount = static_cast<DWORD>(m_entries.size());
}

bool CDataStorage::GetData(tagDataHead& head, void* buffer, WORD capacity)
{
    if (m_entries.empty())
        return false;
    Entry& oldest = m_entries.front();
    // Refusal comes before any change, so the caller can retry with a larger buffer and get the
    // same entry.
    if (oldest.data.size() > capacity || (!oldest.data.empty() && !buffer))
        return false;
    head.wDataSize = static_cast<WORD>(oldest.data.size());
    head.wIdentifier = oldest.kind;
    if (!oldest.data.empty())
        std::memcpy(buffer, oldest.data.data(), oldest.data.size());
    m_bytes -= oldest.data.size();
    m_entries.pop_front();
    return true;
}
