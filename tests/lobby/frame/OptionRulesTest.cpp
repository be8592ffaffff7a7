// What the options dialog reads from its pages' controls: the rates (cut,
// not rounded, and wrapped the way the page always stored them), the boss
// key, the account rule, the score limits, the refusals, and the bar's
// items under a point.
#include <gtest/gtest.h>

#include "OptionRules.h"

TEST(OptionRules, RatesAreCutToHundredthsAndWrappedIntoTheirRange)
{
    struct Case {
        const char16_t* typed;
        WORD rate;
    } cases[] = {
        {u"12.345", 1234}, {u"0.29", 28}, {u"100", 0}, {u"-1", 5436}, {u"", 0}, {u"5x", 500}, {u"99.99", 9999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadOptionRate(c.typed), c.rate) << std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed));
    EXPECT_EQ(ShowOptionRate(1234), u"12.34");
    EXPECT_EQ(ShowOptionRate(ReadOptionRate(ShowOptionRate(2550))), u"25.50");
}

TEST(OptionRules, BossKeyAccountRuleDelayAndScoreLimits)
{
    EXPECT_EQ(ReadBossKey(u""), WORD(u'Q'));
    EXPECT_EQ(ReadBossKey(u"   "), WORD(u'Q'));
    EXPECT_EQ(ReadBossKey(u" a "), WORD(u'a'));
    EXPECT_EQ(ReadAccountRule(true, true), 3);
    EXPECT_EQ(ReadAccountRule(false, true), 2);
    EXPECT_EQ(ReadAccountRule(false, false), 1);
    EXPECT_EQ(ReadDelay(u"70000"), WORD(70000 & 0xFFFF));
    // A negative limit stays negative, so that the range check and the
    // seating rules compare it as the number typed.
    EXPECT_EQ(ReadScoreLimit(u"-500"), -500);
    EXPECT_EQ(ReadScoreLimit(u"2000"), 2000);
    EXPECT_EQ(CheckTableRule(true, ReadScoreLimit(u"-500"), ReadScoreLimit(u"2000"), false, u""),
              TableRuleRefusal::None);
}

TEST(OptionRules, TheTablePageRefusesAnEmptyRangeAndAMissingPassword)
{
    EXPECT_EQ(CheckTableRule(true, 100, 100, false, u""), TableRuleRefusal::ScoreRange);
    EXPECT_EQ(CheckTableRule(true, 200, 100, false, u""), TableRuleRefusal::ScoreRange);
    EXPECT_EQ(CheckTableRule(false, 100, 100, false, u""), TableRuleRefusal::None);
    EXPECT_EQ(CheckTableRule(false, 0, 0, true, u""), TableRuleRefusal::NoPassword);
    EXPECT_EQ(CheckTableRule(false, 0, 0, true, u"pw"), TableRuleRefusal::None);
}

TEST(OptionRules, TheBarsItemsLieInTheirBands)
{
    struct Case {
        int x, y, item;
    } cases[] = {
        {50, 11, 0}, {50, 31, 0}, {50, 32, -1}, {50, 33, -1}, {50, 34, 1}, {50, 10, -1},
        {2, 20, -1}, {3, 20, 0}, {116, 20, 0}, {117, 20, -1}, {50, 58, -1}, {50, 82, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OptionBarHitTest(CPoint(c.x, c.y), 119, 2), c.item) << c.x << "," << c.y;
}
