// Hand-built message bytes for the protocol tests: little-endian values and
// UTF-16 texts put at the offsets of a record table, independently of the
// readers and writers under test.
#pragma once

#include <string_view>
#include <vector>

#include "WinTypes.h"

namespace testbytes {

using Bytes = std::vector<BYTE>;

inline void put(Bytes& bytes, size_t offset, ULONGLONG value, size_t width)
{
    if (bytes.size() < offset + width)
        bytes.resize(offset + width);
    for (size_t i = 0; i < width; ++i)
        bytes[offset + i] = static_cast<BYTE>((value >> (8 * i)) & 0xFF);
}

// The characters of the text, without a terminator: the buffer is zero.
inline void putText(Bytes& bytes, size_t offset, std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i)
        put(bytes, offset + 2 * i, text[i], 2);
}

inline Bytes text(std::u16string_view characters, bool withNul = true)
{
    Bytes bytes;
    putText(bytes, 0, characters);
    if (withNul)
        put(bytes, 2 * characters.size(), 0, 2);
    return bytes;
}

inline void appendItem(Bytes& bytes, WORD type, const Bytes& data)
{
    size_t at = bytes.size();
    put(bytes, at, data.size(), 2);
    put(bytes, at + 2, type, 2);
    bytes.insert(bytes.end(), data.begin(), data.end());
}

} // namespace testbytes
