// The SOCKS handshakes write their ports in network (big-endian) order; the
// framing uses the little-endian helpers of ByteOrder.h.
#pragma once

#include <vector>

#include "ByteOrder.h"
#include "WinTypes.h"

inline void AppendU16BE(std::vector<BYTE>& out, WORD value)
{
    out.push_back(BYTE(value >> 8));
    out.push_back(BYTE(value & 0xFF));
}
