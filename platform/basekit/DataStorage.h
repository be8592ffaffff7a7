// CDataStorage: a first-in, first-out store of messages, such as the game
// messages the room keeps for a game client that is not ready yet. It holds
// at most kMaxEntries entries and kMaxBytes bytes of data; an entry beyond
// either limit is refused. Used from one thread.
#pragma once

#include <deque>
#include <vector>

#include "WinTypes.h"

struct tagBurthenInfo {
    DWORD dwDataSize;        // bytes of data waiting
    DWORD dwBufferSize;      // bytes the store may hold (kMaxBytes)
    DWORD dwDataPacketCount; // entries waiting
};

struct tagDataHead {
    WORD wDataSize;   // bytes of the entry's data
    WORD wIdentifier; // the kind given to AddData
};

class CDataStorage {
public:
    static constexpr size_t kMaxEntries = 4096;
    static constexpr size_t kMaxBytes = 4u << 20;

    // Appends a copy of the data; false (nothing stored) when the data is
    // missing for a non-zero size or a limit would be passed.
    bool AddData(WORD kind, const void* data, WORD size);
    void GetBurthenInfo(tagBurthenInfo& info) const;
    // Moves the oldest entry into the buffer. False when the store is empty
    // or the entry is larger than the capacity; the entry then stays.
    bool GetData(tagDataHead& head, void* buffer, WORD capacity);

private:
    struct Entry {
        WORD kind;
        std::vector<BYTE> data;
    };
    std::deque<Entry> m_entries;
    size_t m_bytes = 0;
};
