// Reading and writing fixed-width integers at explicit byte offsets of a
// buffer, independent of the host's byte order and alignment. The framing
// is little-endian; the SOCKS handshakes use network (big-endian) order.
#pragma once

#include <cstddef>
#include <vector>

#include "WinTypes.h"

inline WORD ReadU16LE(const BYTE* data, std::size_t offset)
{
    return WORD(data[offset] | (data[offset + 1] << 8));
}

inline void WriteU16LE(BYTE* data, std::size_t offset, WORD value)
{
    data[offset] = BYTE(value & 0xFF);
    data[offset + 1] = BYTE(value >> 8);
}

inline void AppendU16BE(std::vector<BYTE>& out, WORD value)
{
    out.push_back(BYTE(value >> 8));
    out.push_back(BYTE(value & 0xFF));
}
