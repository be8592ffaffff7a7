// Little-endian reads and writes of the fixed-width fields that the lobby's
// messages carry, at explicit byte offsets of a buffer. Records are never
// cast from a buffer: each reader takes its fields one by one from here,
// after its caller has checked that the buffer holds the whole record.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "WinTypes.h"

namespace wire {

inline BYTE readU8(const BYTE* data, size_t offset)
{
    return data[offset];
}

inline WORD readU16(const BYTE* data, size_t offset)
{
    return static_cast<WORD>(data[offset] | (data[offset + 1] << 8));
}

inline DWORD readU32(const BYTE* data, size_t offset)
{
    return DWORD(data[offset]) | (DWORD(data[offset + 1]) << 8) | (DWORD(data[offset + 2]) << 16)
        | (DWORD(data[offset + 3]) << 24);
}

inline LONG readI32(const BYTE* data, size_t offset)
{
    return static_cast<LONG>(readU32(data, offset));
}

inline ULONGLONG readU64(const BYTE* data, size_t offset)
{
    return ULONGLONG(readU32(data, offset)) | (ULONGLONG(readU32(data, offset + 4)) << 32);
}

inline LONGLONG readI64(const BYTE* data, size_t offset)
{
    return static_cast<LONGLONG>(readU64(data, offset));
}

inline void writeU8(BYTE* data, size_t offset, BYTE value)
{
    data[offset] = value;
}

inline void writeU16(BYTE* data, size_t offset, WORD value)
{
    data[offset] = static_cast<BYTE>(value & 0xFF);
    data[offset + 1] = static_cast<BYTE>(value >> 8);
}

inline void writeU32(BYTE* data, size_t offset, DWORD value)
{
    for (size_t i = 0; i < 4; ++i)
        data[offset + i] = static_cast<BYTE>((value >> (8 * i)) & 0xFF);
}

inline void writeI32(BYTE* data, size_t offset, LONG value)
{
    writeU32(data, offset, static_cast<DWORD>(value));
}

inline void writeU64(BYTE* data, size_t offset, ULONGLONG value)
{
    writeU32(data, offset, static_cast<DWORD>(value & 0xFFFFFFFFu));
    writeU32(data, offset + 4, static_cast<DWORD>(value >> 32));
}

inline void writeI64(BYTE* data, size_t offset, LONGLONG value)
{
    writeU64(data, offset, static_cast<ULONGLONG>(value));
}

// Reads a UTF-16 text field of `chars` characters into `field` (which holds
// at least `chars` characters). A field that arrives without its NUL is cut:
// the last character is always NUL, so the copy is always terminated.
inline void readWideField(const BYTE* data, size_t offset, WCHAR* field, size_t chars)
{
    for (size_t i = 0; i < chars; ++i)
        field[i] = static_cast<WCHAR>(readU16(data, offset + 2 * i));
    if (chars > 0)
        field[chars - 1] = 0;
}

// Writes a text into a UTF-16 field of `chars` characters: cut to chars - 1
// characters, NUL-terminated and zero-padded to the field's width.
inline void writeWideField(BYTE* data, size_t offset, size_t chars, std::u16string_view text)
{
    if (chars == 0)
        return;
    size_t length = text.size() < chars - 1 ? text.size() : chars - 1;
    for (size_t i = 0; i < chars; ++i)
        writeU16(data, offset + 2 * i, i < length ? static_cast<WORD>(text[i]) : WORD(0));
}

// The text of a fixed-width character array, up to its first NUL.
inline std::u16string_view fieldText(const WCHAR* field, size_t chars)
{
    size_t length = 0;
    while (length < chars && field[length] != 0)
        ++length;
    return std::u16string_view(field, length);
}

// Copies a text into a fixed-width character array: cut to chars - 1
// characters, NUL-terminated and zero-padded.
inline void copyToField(WCHAR* field, size_t chars, std::u16string_view text)
{
    if (chars == 0)
        return;
    size_t length = text.size() < chars - 1 ? text.size() : chars - 1;
    for (size_t i = 0; i < chars; ++i)
        field[i] = i < length ? text[i] : WCHAR(0);
}

} // namespace wire
