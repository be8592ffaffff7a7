/*
 * Builds the decimal text and inserts one space, so 1234567 becomes 123 4567.
 */
#include "AmountText.h"

#include <string>

namespace stud {

CString FormatAmountText(std::int64_t amount)
{
    std::string digits = std::to_string(amount);
    if (amount >= 10000)
        digits.insert(digits.size() - 4, 1, ' ');
    return CString::FromUtf8(digits);
}

} // namespace stud
