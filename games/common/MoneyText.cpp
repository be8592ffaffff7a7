/*
 * Works on the amount's magnitude and puts the minus sign back last, with the scale flag choosing
 * between two decimals and groups of four.
 */
#include "MoneyText.h"

#include <limits>

BYTE g_moneyScaleFlag = 0;

CString FormatMoney(std::int64_t amount)
{
    if (amount == 0)
        return u"0";
    const bool negative = amount < 0;
    std::int64_t value = amount;
    if (negative)
        value = amount == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -amount;
    CString text;
    if (g_moneyScaleFlag) {
        text.Format(u"%I64d.%02d", static_cast<long long>(value / 1000), int((value % 1000) / 10));
    } else {
        while (value != 0) {
            CString group;
            group.Format(u",%04d", int(value % 10000));
            text = group + text;
            value /= 10000;
        }
        // Groups are zero-padded, so 10000 arrives here as ",0001,0000" and drops its first four
        // characters to become "1,0000".
        int start = 0;
        while (start < text.GetLength() && (text[start] == u',' || text[start] == u'0'))
            ++start;
        text = text.Mid(start);
    }
    if (negative)
        text = CString(u"-") + text;
    return text;
}
