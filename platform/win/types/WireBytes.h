// The UTF-16 text fields of the lobby's messages, at explicit byte offsets
// of a buffer, beside the fixed-width numbers of ByteOrder.h. Records are
// never cast from a buffer: each reader takes its fields one by one, after
// its caller has checked that the buffer holds the whole record.
#pragma once

#include <cstddef>
#include <string_view>

#include "ByteOrder.h"
#include "WinTypes.h"

namespace wire {

// Reads a UTF-16 text field of `chars` characters into `field` (which holds
// at least `chars` characters). A field that arrives without its NUL is cut:
// the last character is always NUL, so the copy is always terminated.
inline void readWideField(const BYTE* data, size_t offset, WCHAR* field, size_t chars)
{
    for (size_t i = 0; i < chars; ++i)
        field[i] = static_cast<WCHAR>(ReadU16(data, offset + 2 * i));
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
        WriteU16(data, offset + 2 * i, i < length ? static_cast<WORD>(text[i]) : WORD(0));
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
