// Little-endian reads and writes at explicit byte offsets, for the records
// the library keeps in files. Callers check the buffer's size first.
#pragma once

#include <cstddef>

#include "WinTypes.h"

inline WORD ReadU16At(const BYTE* data, std::size_t offset)
{
    return static_cast<WORD>(data[offset] | (data[offset + 1] << 8));
}

inline DWORD ReadU32At(const BYTE* data, std::size_t offset)
{
    return DWORD(data[offset]) | (DWORD(data[offset + 1]) << 8) | (DWORD(data[offset + 2]) << 16)
        | (DWORD(data[offset + 3]) << 24);
}

inline void WriteU16At(BYTE* data, std::size_t offset, WORD value)
{
    data[offset] = static_cast<BYTE>(value & 0xFF);
    data[offset + 1] = static_cast<BYTE>(value >> 8);
}

inline void WriteU32At(BYTE* data, std::size_t offset, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        data[offset + i] = static_cast<BYTE>((value >> (8 * i)) & 0xFF);
}
