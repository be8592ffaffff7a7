/*
 * Turns a signed amount into grouped decimal text, built from the lowest four digits upward and
 * then trimmed at the front.
 */
#include "MoneyFormat.h"

#include <string>

namespace smallnine {

CString FormatMoney(std::int64_t amount)
{
    if (amount == 0)
        return CString(u"0");
    // The magnitude as unsigned, so that the smallest amount keeps its digits.
    std::uint64_t value = amount < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(amount)
                                     : static_cast<std::uint64_t>(amount);
    std::u16string text;
    while (value != 0) {
        const unsigned group = static_cast<unsigned>(value % 10000);
        std::u16string part = u",0000";
        part[1] = static_cast<char16_t>(u'0' + group / 1000);
        part[2] = static_cast<char16_t>(u'0' + group / 100 % 10);
        part[3] = static_cast<char16_t>(u'0' + group / 10 % 10);
        part[4] = static_cast<char16_t>(u'0' + group % 10);
        text.insert(0, part);
        value /= 10000;
    }
    // Every group was written as a comma and four digits, so 20000 arrives here as ",0002,0000"
    // and leaves as "2,0000". Zero returned earlier, so a nonzero digit is there to stop at.
    const std::size_t first = text.find_first_not_of(u",0");
    text.erase(0, first);
    if (amount < 0)
        text.insert(0, u"-");
    return CString(text.c_str());
}

} // namespace smallnine
