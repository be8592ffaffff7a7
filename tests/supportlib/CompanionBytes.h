// Builds Companion.DAT bytes for the tests straight from the file's table
// of offsets, independently of the library's own writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace companion_bytes {

using Bytes = std::vector<unsigned char>;

inline void put16(Bytes& bytes, std::size_t offset, std::uint16_t value)
{
    if (offset + 2 <= bytes.size()) {
        bytes[offset] = value & 0xFF;
        bytes[offset + 1] = value >> 8;
    }
}

inline void put32(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    put16(bytes, offset, value & 0xFFFF);
    put16(bytes, offset + 2, value >> 16);
}

// A stored record of `size` bytes; fields that do not fit are cut off.
inline Bytes record(std::size_t size, std::uint32_t gameId, std::uint32_t type, const std::u16string& name,
                    const std::u16string& note = u"", std::uint32_t face = 7)
{
    Bytes bytes(size, 0);
    put32(bytes, 0, gameId);
    put32(bytes, 4, face);
    put32(bytes, 8, type);
    for (std::size_t i = 0; i < note.size(); ++i)
        put16(bytes, 12 + 2 * i, note[i]);
    for (std::size_t i = 0; i < name.size(); ++i)
        put16(bytes, 268 + 2 * i, name[i]);
    return bytes;
}

// A whole file; the size field is the real length unless one is given.
inline Bytes file(std::uint16_t version, std::uint16_t recordSize, const std::vector<Bytes>& records,
                  long long sizeField = -1)
{
    Bytes bytes(8, 0);
    for (const Bytes& one : records)
        bytes.insert(bytes.end(), one.begin(), one.end());
    put16(bytes, 0, version);
    put16(bytes, 2, recordSize);
    put32(bytes, 4, sizeField < 0 ? static_cast<std::uint32_t>(bytes.size()) : static_cast<std::uint32_t>(sizeField));
    return bytes;
}

}
