// CRecvPacketHelper: walks the tagged extension items behind a message's
// fixed record. A plain value made on the stack for one message; it owns
// nothing, so the message buffer must outlive it.
#pragma once

#include "WinTypes.h"

#include "ExtItem.h"

class CRecvPacketHelper {
public:
    // `run` is the first byte behind the fixed record, `runSize` the
    // message size minus the fixed record's size.
    CRecvPacketHelper(const void* run, WORD runSize);

    // The next item: its head and a pointer to its data, or nothing when
    // the item has no data. At the end of the run, or when the next item
    // is truncated or claims more data than remains, the head is {0, 0},
    // the position does not move and nothing is returned.
    const BYTE* NextItem(tagExtItemHead& head);

    WORD GetPosition() const { return m_position; }

private:
    WORD m_position = 0;
    WORD m_runSize = 0;
    const BYTE* m_run = nullptr;
};
