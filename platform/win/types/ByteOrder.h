// Little-endian numbers at explicit byte offsets of a buffer, for records
// that are stored or travel. The caller checks the buffer's size first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "WinTypes.h"

inline BYTE ReadU8(const BYTE* data, std::size_t offset)
{
    return data[offset];
}

inline WORD ReadU16(const BYTE* data, std::size_t offset)
{
    return static_cast<WORD>(data[offset] | (data[offset + 1] << 8));
}

inline DWORD ReadU32(const BYTE* data, std::size_t offset)
{
    return DWORD(data[offset]) | (DWORD(data[offset + 1]) << 8) | (DWORD(data[offset + 2]) << 16)
        | (DWORD(data[offset + 3]) << 24);
}

inline LONG ReadI32(const BYTE* data, std::size_t offset)
{
    return static_cast<LONG>(ReadU32(data, offset));
}

inline ULONGLONG ReadU64(const BYTE* data, std::size_t offset)
{
    return ULONGLONG(ReadU32(data, offset)) | (ULONGLONG(ReadU32(data, offset + 4)) << 32);
}

inline std::int64_t ReadI64(const BYTE* data, std::size_t offset)
{
    return static_cast<std::int64_t>(ReadU64(data, offset));
}

inline void WriteU8(BYTE* data, std::size_t offset, BYTE value)
{
    data[offset] = value;
}

inline void WriteU16(BYTE* data, std::size_t offset, WORD value)
{
    data[offset] = BYTE(value & 0xFF);
    data[offset + 1] = BYTE(value >> 8);
}

inline void WriteU32(BYTE* data, std::size_t offset, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        data[offset + i] = BYTE((value >> (8 * i)) & 0xFF);
}

inline void WriteI32(BYTE* data, std::size_t offset, LONG value)
{
    WriteU32(data, offset, static_cast<DWORD>(value));
}

inline void WriteU64(BYTE* data, std::size_t offset, ULONGLONG value)
{
    WriteU32(data, offset, DWORD(value & 0xFFFFFFFF));
    WriteU32(data, offset + 4, DWORD(value >> 32));
}

inline void WriteI64(BYTE* data, std::size_t offset, std::int64_t value)
{
    WriteU64(data, offset, static_cast<ULONGLONG>(value));
}

// Appending forms, for records that are built front to back.
inline void AppendU16(std::vector<BYTE>& out, WORD value)
{
    out.push_back(BYTE(value & 0xFF));
    out.push_back(BYTE(value >> 8));
}

inline void AppendU32(std::vector<BYTE>& out, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE((value >> (8 * i)) & 0xFF));
}

// A record that must have exactly `expected` bytes: the size fits and there
// are bytes to read (an empty record needs none).
inline bool HasRecordSize(const BYTE* data, std::size_t size, std::size_t expected)
{
    return size == expected && (data != nullptr || expected == 0);
}

// A fixed-size UTF-16 text field of `characters` units, read up to its first
// zero unit; a field without one is taken whole.
inline std::u16string ReadUtf16Field(const BYTE* data, std::size_t offset, std::size_t characters)
{
    std::u16string text;
    for (std::size_t i = 0; i < characters; ++i) {
        const char16_t unit = static_cast<char16_t>(ReadU16(data, offset + 2 * i));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}
