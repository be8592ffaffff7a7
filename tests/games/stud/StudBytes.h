// Hand-built record bytes for the stud tests: little-endian values put at
// the offsets of the record tables, independently of the readers under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "WinTypes.h"

namespace studbytes {

using Bytes = std::vector<BYTE>;

inline void put(Bytes& bytes, std::size_t offset, std::uint64_t value, std::size_t width)
{
    if (bytes.size() < offset + width)
        bytes.resize(offset + width);
    for (std::size_t i = 0; i < width; ++i)
        bytes[offset + i] = static_cast<BYTE>((value >> (8 * i)) & 0xFF);
}

// A record of the given size whose unread bytes hold a filler, so that a
// reader at a wrong offset shows.
inline Bytes filled(std::size_t size)
{
    return Bytes(size, 0xA5);
}

} // namespace studbytes
