// How a reader stores a text item into a fixed-width UTF-16 field: the
// item's bytes are copied over the start of the field (never more than the
// field holds), then the field's last character is set to NUL. Characters
// behind the copied bytes keep their earlier content.
#pragma once

#include <cstddef>

#include "WinTypes.h"

// Copies at most 2 * fieldChars bytes; an odd byte count fills the low
// byte of the last character it reaches, as a byte copy over UTF-16 does.
inline void CopyTextItem(WCHAR* field, size_t fieldChars, const BYTE* data, size_t dataSize)
{
    if (fieldChars == 0)
        return;
    size_t bytes = dataSize < 2 * fieldChars ? dataSize : 2 * fieldChars;
    for (size_t i = 0; i < bytes; ++i) {
        WCHAR& unit = field[i / 2];
        if (i % 2 == 0)
            unit = static_cast<WCHAR>((unit & 0xFF00) | data[i]);
        else
            unit = static_cast<WCHAR>((unit & 0x00FF) | (data[i] << 8));
    }
    field[fieldChars - 1] = 0;
}
