// CSendPacketHelper: appends tagged extension items behind a message's
// fixed record. A small value made on the stack for one message; it writes
// into the caller's buffer and owns nothing.
#pragma once

#include "WinTypes.h"

#include "ExtItem.h"

class CSendPacketHelper {
public:
    // `items` is the first byte behind the fixed record, `capacity` the
    // number of bytes available there.
    CSendPacketHelper(void* items, WORD capacity);
    virtual ~CSendPacketHelper() = default;

    // Writes the head {dataSize, type} and the data at the used size and
    // returns true; returns false and writes nothing when the item does not
    // fit. A data size of 0 writes the head alone. `data` must hold
    // `dataSize` bytes when dataSize is not 0.
    bool AppendItem(const void* data, WORD dataSize, WORD type);

    // The bytes written so far.
    WORD GetDataSize() const { return m_usedSize; }

private:
    WORD m_usedSize = 0;
    WORD m_capacity = 0;
    BYTE* m_items = nullptr;
};
