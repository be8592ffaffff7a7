// Little-endian reads and writes at explicit byte offsets, for the records
// that cross program boundaries within a suite session (window directory
// entries, transport frames). The caller checks the record's size first;
// these helpers only move bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace SessionBytes {

inline std::uint16_t ReadU16(const std::uint8_t* bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::uint32_t ReadU32(const std::uint8_t* bytes, std::size_t offset)
{
    return std::uint32_t(bytes[offset]) | (std::uint32_t(bytes[offset + 1]) << 8)
        | (std::uint32_t(bytes[offset + 2]) << 16) | (std::uint32_t(bytes[offset + 3]) << 24);
}

inline std::uint64_t ReadU64(const std::uint8_t* bytes, std::size_t offset)
{
    return std::uint64_t(ReadU32(bytes, offset)) | (std::uint64_t(ReadU32(bytes, offset + 4)) << 32);
}

inline void WriteU16(std::uint8_t* bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void WriteU32(std::uint8_t* bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void WriteU64(std::uint8_t* bytes, std::size_t offset, std::uint64_t value)
{
    WriteU32(bytes, offset, static_cast<std::uint32_t>(value));
    WriteU32(bytes, offset + 4, static_cast<std::uint32_t>(value >> 32));
}

}
