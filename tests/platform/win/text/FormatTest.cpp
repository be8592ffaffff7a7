/*
 * Checks printf-style formatting of UTF-16 texts. Format and AppendFormat follow the Windows rules
 * for sizes, text kinds and malformed placeholders, printing what they cannot read as it was
 * written. CheckedFormat instead compares the format with a list of typed arguments and, on a
 * mismatch, returns false and leaves its output alone. FormatWithFallback chooses between two
 * formats by the same kind of match.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CheckedFormat.h"
#include "CString.h"
#include "TextCodec.h"

namespace {

// The arguments are taken by value, so a literal reaches Format as a pointer while a CString or
// std::u16string reaches it as an object; the table below relies on both forms.
template <typename... Args>
CString formatted(const WCHAR* format, Args... arguments)
{
    CString text;
    text.Format(format, arguments...);
    return text;
}

// The actual text is worked out while the table is being built, so a crash in one row stops the
// test before the first comparison.
struct FormatCase {
    CString actual;
    const char16_t* expected;
};

TEST(CStringFormat, FollowsThePlatformRules)
{
    const char gbText[] = "\xD6\xD0\xCE\xC4";  // 中文 in the system code page
    // Some rows need working out. %.0d of 0 prints nothing, hence the empty field in 007|| -007.
    // %hd keeps the low 16 bits, so 65535 prints as -1. A negative width given through an asterisk
    // aligns left: -4 and 7 give a 7 with three spaces after it. %.0f of 2.5 gives 2, because a
    // tie goes to the even digit.
    const FormatCase cases[] = {
        {formatted(u"%d|%i", 42, -7), u"42|-7"},
        {formatted(u"[%5d][%-5d][%05d]", 42, 42, -42), u"[   42][42   ][-0042]"},
        {formatted(u"%+d % d %+d", 5, 5, -5), u"+5  5 -5"},
        {formatted(u"%.3d|%.0d|%5.3d", 7, 0, -7), u"007|| -007"},
        {formatted(u"%x %X %#x %#X %o %#o", -1, 0xABCD, 255, 255, 8, 8), u"ffffffff ABCD 0xff 0XFF 10 010"},
        {formatted(u"%u", -1), u"4294967295"},
        {formatted(u"%ld %lu %lx", LONG(-123456), LONG(-1), LONG(-2)), u"-123456 4294967295 fffffffe"},
        // The platform's long is 32 bits: a 64-bit `long` argument is read as its low half.
        {formatted(u"%ld", -5L), u"-5"},
        {formatted(u"%I64d %lld %I64u", LONGLONG(-9000000000LL), 1LL << 40, ~0ULL), u"-9000000000 1099511627776 18446744073709551615"},
        {formatted(u"%I64x %I64X", -1LL, 0xABCDEF0123LL), u"ffffffffffffffff ABCDEF0123"},
        {formatted(u"%hd %hu", 65535, -1), u"-1 65535"},
        {formatted(u"%s|%-6s|%6s|%.2s|%6.2s", u"abc", u"ab", u"ab", u"abcdef", u"abcdef"), u"abc|ab    |    ab|ab|    ab"},
        {formatted(u"%s", static_cast<const WCHAR*>(nullptr)), u"(null)"},
        // Text objects are passed on as their texts.
        {formatted(u"%s|%s|%s", CString(u"cs"), std::u16string(u"us"), u"lit"), u"cs|us|lit"},
        {formatted(u"%S|%hs|%ls", "narrow", gbText, u"wide"), u"narrow|中文|wide"},
        {formatted(u"%c%c|%3c|%-3c|", u'中', u'文', u'x', u'y'), u"中文|  x|y  |"},
        {formatted(u"100%% %%d"), u"100% %d"},
        {formatted(u"%.2f|%8.3f|%+.1f|%010.2f", 3.14159, -2.5, 2.0, 3.14159), u"3.14|  -2.500|+2.0|0000003.14"},
        {formatted(u"%e|%g|%g|%.0f", 12345.678, 0.0001, 1e20, 2.5), u"1.234568e+04|0.0001|1e+20|2"},
        {formatted(u"[%*d][%-*d][%*d][%.*f]", 5, 42, 4, 7, -4, 7, 2, 1.25), u"[   42][7   ][7   ][1.25]"},
        {formatted(u"%p", reinterpret_cast<void*>(0x1234)), u"0000000000001234"},
        {formatted(u"剩余 %d 秒，%s 胜", 30, u"玩家"), u"剩余 30 秒，玩家 胜"},
        // Malformed placeholders print as written and take no argument.
        {formatted(u"%y%d", 5), u"%y5"},
        {formatted(u"%n%d", 5), u"%n5"},
        {formatted(u"end %"), u"end %"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(c.actual.ToUtf8(), Utf16ToUtf8(c.expected));
}

TEST(CStringFormat, AppendFormatMayTakeItsOwnText)
{
    CString text(u"ab");
    // The argument points into the text being changed, so the result has to be complete before the
    // old characters are overwritten or released.
    text.AppendFormat(u"-%s-%d", text.GetString(), 1);
    EXPECT_EQ(text, u"ab-ab-1");
    text.Format(u"<%s>", text.GetString());
    EXPECT_EQ(text, u"<ab-ab-1>");
}

TEST(CStringFormat, HugeWidthDoesNotAllocateWithoutBound)
{
    // A huge width comes in twice, written in the format and passed as 1 << 30. Without a cap the
    // first alone would give almost a million characters.
    CString text = formatted(u"%999999d|%*d", 1, 1 << 30, 2);
    EXPECT_LT(text.GetLength(), 10000);
}

TEST(CheckedFormat, FormatsMatchingTexts)
{
    CString out;
    ASSERT_TRUE(CheckedFormat(out, u"剩余 %d 秒", {5}));
    EXPECT_EQ(out, u"剩余 5 秒");
    // 1 << 33 is 8589934592 and needs the 64-bit placeholder. %*d uses up two entries, 3 as the
    // width and 7 as the value, while %% uses none. 0.25 lies exactly between 0.2 and 0.3 and ends
    // at the even digit.
    ASSERT_TRUE(CheckedFormat(out, u"%s:%I64d:%.1f:%c:%*d:%%", {u"ab", LONGLONG(1) << 33, 0.25, int(u'中'), 3, 7}));
    EXPECT_EQ(out, u"ab:8589934592:0.2:中:  7:%");
    // A text given as a view is read only as far as the view goes.
    ASSERT_TRUE(CheckedFormat(out, u"[%s]", {std::u16string_view(u"abcdef", 3)}));
    EXPECT_EQ(out, u"[abc]");
    ASSERT_TRUE(CheckedFormat(out, u"no placeholders", {}));
    EXPECT_EQ(out, u"no placeholders");
}

TEST(CheckedFormat, RefusesTextsThatDoNotMatch)
{
    struct Refused {
        const char16_t* format;
        std::vector<FormatArgKind> given;
    };
    // The kinds must match exactly: a 64-bit value is not cut down for %d, nor a 32-bit one
    // widened for %I64d. Too many arguments are refused just like too few, and %*d needs two
    // integers. %y and a trailing % fail here although Format prints them.
    const Refused cases[] = {
        {u"%s", {FormatArgKind::Int32}},
        {u"%d %d", {FormatArgKind::Int32}},
        {u"%d", {FormatArgKind::Int32, FormatArgKind::Int32}},
        {u"%I64d", {FormatArgKind::Int32}},
        {u"%d", {FormatArgKind::Int64}},
        {u"%f", {FormatArgKind::Int32}},
        {u"%S", {FormatArgKind::WideText}},
        {u"%p", {FormatArgKind::Int64}},
        {u"%*d", {FormatArgKind::Int32}},
        {u"%n", {FormatArgKind::Int32}},
        {u"%y", {}},
        {u"trailing %", {}},
    };
    for (const Refused& c : cases) {
        // The calls below pass at most two arguments, so a longer row in the table would lose the
        // rest.
        std::vector<FormatArg> arguments;
        for (FormatArgKind kind : c.given) {
            // Any kind but the two integers becomes a wide text, which suits the kinds now in the
            // table; a new kind needs its own branch.
            if (kind == FormatArgKind::Int32)
                arguments.emplace_back(1);
            else if (kind == FormatArgKind::Int64)
                arguments.emplace_back(LONGLONG(1));
            else
                arguments.emplace_back(u"text");
        }
        CString out(u"untouched");
        bool accepted = false;
        // The initializer lists are spelled out by count, since a list cannot be built at run time.
        if (arguments.empty())
            accepted = CheckedFormat(out, c.format, {});
        else if (arguments.size() == 1)
            accepted = CheckedFormat(out, c.format, {arguments[0]});
        else
            accepted = CheckedFormat(out, c.format, {arguments[0], arguments[1]});
        EXPECT_FALSE(accepted) << Utf16ToUtf8(c.format);
        EXPECT_EQ(out, u"untouched");
    }
}

TEST(CheckedFormat, FallsBackToTheBuiltInText)
{
    EXPECT_EQ(FormatWithFallback(u"还剩 %d 秒", u"剩余 %d 秒", {9}), u"还剩 9 秒");
    EXPECT_EQ(FormatWithFallback(u"还剩 %s 秒", u"剩余 %d 秒", {9}), u"剩余 9 秒");
    EXPECT_EQ(FormatWithFallback(u"%d %d", u"剩余 %d 秒", {9}), u"剩余 9 秒");
    // Neither format accepts an integer, so the built-in text comes back unformatted, with its %s
    // still in it.
    EXPECT_EQ(FormatWithFallback(u"%s", u"剩余 %s 秒", {9}), u"剩余 %s 秒");
}

}
