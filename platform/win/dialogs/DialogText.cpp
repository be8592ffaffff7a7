/*
 * Converts control text to a 32-bit number and back, carrying a signed number as its bit pattern
 * in a UINT.
 */
#include "DialogText.h"

#include <cstdint>

namespace {

bool IsSpace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == u'\u3000';
}

}

std::optional<UINT> ParseDialogInt(std::u16string_view text, bool isSigned)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    bool negative = false;
    if (isSigned && begin < end && text[begin] == u'-') {
        negative = true;
        ++begin;
    }
    if (begin == end)
        return std::nullopt;
    std::uint64_t value = 0;
    // The negative limit is one larger, so a signed reading takes "-2147483648" but refuses
    // "2147483648".
    const std::uint64_t limit = isSigned ? (negative ? 0x80000000ull : 0x7FFFFFFFull) : 0xFFFFFFFFull;
    for (size_t i = begin; i < end; ++i) {
        char16_t unit = text[i];
        if (unit < u'0' || unit > u'9')
            return std::nullopt;
        value = value * 10 + std::uint64_t(unit - u'0');
        // Testing after each digit keeps the 64-bit value from overflowing, however long the text
        // is.
        if (value > limit)
            return std::nullopt;
    }
    // The unsigned subtraction wraps to the two's complement pattern: 5 becomes 0xFFFFFFFB, which
    // is -5.
    if (negative)
        return UINT(std::uint32_t(0) - std::uint32_t(value));
    return UINT(value);
}

std::u16string FormatDialogInt(UINT value, bool isSigned)
{
    std::string digits = isSigned ? std::to_string(static_cast<std::int32_t>(value)) : std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}
