/*
 * Reads a leading decimal number in 64-bit arithmetic and clamps it to the range of LONG, ignoring
 * whatever follows the digits.
 */
#include "CrtNumbers.h"

#include <limits>

LONG WideToLong(std::u16string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    constexpr long long kMax = std::numeric_limits<LONG>::max();
    constexpr long long kMin = std::numeric_limits<LONG>::min();
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Stops before value can overflow. The limit is kMax + 1 because 2147483648 is still exact
        // when negated; 2147483649 ends the loop and is clamped.
        if (value > kMax + 1)
            break;
    }
    value = negative ? -value : value;
    return static_cast<LONG>(value > kMax ? kMax : value < kMin ? kMin : value);
}
