/*
 * Checks conversion between UTF-16, the system code page and UTF-8, and the runtime's random
 * sequence. WideToAnsi and AnsiToWide convert whole strings and replace what they cannot convert,
 * while the two Windows calls fill a caller's buffer and return a count, or 0 with the reason in
 * GetLastError. CrtSrand sets the state that CrtRand advances, so the expected numbers depend on
 * the order of calls.
 */
#include <string>

#include <gtest/gtest.h>

#include "CrtRandom.h"
#include "LastError.h"
#include "TextCodec.h"
#include "WinTypes.h"

namespace {

TEST(SystemCodePage, RoundTripsChineseText)
{
    const struct {
        std::u16string wide;
        std::string ansi;
    } cases[] = {
        {u"中文游戏大厅", "\xD6\xD0\xCE\xC4\xD3\xCE\xCF\xB7\xB4\xF3\xCC\xFC"},
        {u"abc 123", "abc 123"},
        // Outside GBK: four-byte sequences, one of them for a surrogate pair.
        {u"😀€", "\x94\x39\xFC\x36\xA2\xE3"},
        {u"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideToAnsi(c.wide), c.ansi);
        EXPECT_EQ(AnsiToWide(c.ansi), c.wide);
    }
}

TEST(SystemCodePage, BadInputIsReplacedNotFatal)
{
    // The literal is split because a b right after \xFF would be read as part of the hex escape.
    EXPECT_EQ(AnsiToWide("a\xFF" "b"), u"a\uFFFDb");
    // A lead byte at the end has no second byte and becomes one replacement character.
    EXPECT_EQ(AnsiToWide("ab\xD6"), u"ab\uFFFD");
    EXPECT_EQ(WideToAnsi(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a?b");
}

TEST(SystemCodePage, ConversionCallsFollowTheSystemRules)
{
    WCHAR wide[8] = {};
    // -1 takes the terminator along; a capacity of 0 asks for the size.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xD6\xD0\xCE\xC4", -1, nullptr, 0), 3);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xD6\xD0\xCE\xC4", -1, wide, 8), 3);
    EXPECT_EQ(std::u16string(wide), u"中文");
    // With an explicit length no terminator is added, so three bytes give a count of 1.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xE4\xB8\xAD", 3, wide, 8), 1);
    EXPECT_EQ(wide[0], u'中');

    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcdef", 6, wide, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, wide, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    char narrow[16] = {};
    // Starts as TRUE, so the FALSE checked below must have been written by the call.
    BOOL usedDefault = TRUE;
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"中文", -1, narrow, 16, nullptr, &usedDefault), 5);
    EXPECT_EQ(std::string(narrow), "\xD6\xD0\xCE\xC4");
    EXPECT_FALSE(usedDefault);
    const WCHAR lone[] = {u'a', 0xDC00, 0};
    // The length 2 leaves the terminator out. The lone surrogate takes the caller's # in place of
    // the usual question mark.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, lone, 2, narrow, 16, "#", &usedDefault), 2);
    EXPECT_EQ(std::string(narrow, 2), "a#");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"中", 1, narrow, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(CrtRandom, RepeatsThePlatformSequence)
{
    const struct {
        unsigned seed;
        int values[5];
    } cases[] = {
        {1, {41, 18467, 6334, 26500, 19169}},
        {12345, {7584, 19164, 25795, 22125, 5828}},
        {0, {38, 7719, 21238, 2437, 8855}},
    };
    for (const auto& c : cases) {
        CrtSrand(c.seed);
        // Seed 0 shows the step: the state becomes 0 * 214013 + 2531011, and shifting that right
        // by 16 bits gives 38.
        for (int expected : c.values)
            EXPECT_EQ(CrtRand(), expected) << "seed " << c.seed;
    }
}

}
