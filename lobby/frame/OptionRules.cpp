/*
 * Converts option text to stored values and rates back to text, checks a table's rules and finds
 * the page under a point on the option bar. The numeric readers pass their text through Narrow to
 * the C library's parsers, so text without a number reads as 0. The functions keep no state and
 * need no order of calls.
 */
#include "OptionRules.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "TextCodec.h"

namespace {

std::string Narrow(std::u16string_view text)
{
    return WideToAnsi(text);
}

} // namespace

WORD ReadOptionRate(std::u16string_view text)
{
    const double percent = std::strtod(Narrow(text).c_str(), nullptr);
    const double scaled = percent * 100.0;
    // Truncated toward zero to 32 bits; out of range reads as 0, as no rate
    // a page can show lies there.
    const std::int32_t whole = (scaled >= -2147483648.0 && scaled < 2147483648.0) ? std::int32_t(scaled) : 0;
    // The result lies in 0 to 9999: "150" gives 15000 and then 5000, and "-1" gives -100, wraps to
    // 65436 and ends as 5436.
    return WORD(WORD(std::uint32_t(whole) & 0xFFFF) % 10000);
}

std::u16string ShowOptionRate(WORD rate)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", double(rate) / 100.0);
    return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

WORD ReadBossKey(std::u16string_view text)
{
    const size_t first = text.find_first_not_of(u" \t\r\n");
    return first == std::u16string_view::npos ? WORD(u'Q') : WORD(text[first]);
}

int ReadAccountRule(bool saveBoth, bool saveAccount)
{
    return saveBoth ? 3 : saveAccount ? 2 : 1;
}

LONGLONG ReadScoreLimit(std::u16string_view text)
{
    const long long value = std::strtoll(Narrow(text).c_str(), nullptr, 10);
    // Keeps the low 32 bits as a signed number: 4294967295 becomes -1.
    return LONGLONG(std::int32_t(std::uint32_t(value)));
}

WORD ReadDelay(std::u16string_view text)
{
    return WORD(std::strtoul(Narrow(text).c_str(), nullptr, 10) & 0xFFFF);
}

TableRuleRefusal CheckTableRule(bool scoreRangeOn, LONGLONG lower, LONGLONG upper, bool passwordOn,
                                std::u16string_view password)
{
    // Equal limits are refused too, and this refusal comes before the password's.
    if (scoreRangeOn && lower >= upper)
        return TableRuleRefusal::ScoreRange;
    if (passwordOn && password.empty())
        return TableRuleRefusal::NoPassword;
    return TableRuleRefusal::None;
}

int OptionBarHitTest(CPoint point, int barWidth, int pageCount)
{
    if (point.x <= 2 || point.x >= barWidth - 2 || point.y <= kOptionBarItemTop)
        return -1;
    const int offset = point.y - kOptionBarItemTop;
    // The remainder is the position within one pitch; from the item height on, the point lies in
    // the gap between items.
    if (offset % kOptionBarItemPitch >= kOptionBarItemHeight)
        return -1;
    const int index = offset / kOptionBarItemPitch;
    return index < pageCount ? index : -1;
}
