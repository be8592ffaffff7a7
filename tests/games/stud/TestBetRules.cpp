// The client's betting rules: rounding, the raise amounts and texts, the
// five bet types with their clamps, show hand and the button states.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "BetRules.h"

namespace {

using namespace stud;

// Checks the betting arithmetic as plain calls, with no game or view involved. The parameterised
// tests take a fresh set of inputs from baseInputs(), let the case change a few fields, and
// compare the decision that comes back field by field. The remaining tests call the rounding,
// show-hand and button-text functions directly. This constant serves the cases in which a plain
// 64-bit sum or product would overflow.
constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();

TEST(BetRules, RoundChipAmount)
{
    // Values from 10 to 99 drop to a multiple of ten (99 gives 90), and from 100 on to a multiple
    // of a hundred (1050 gives 1000). Below 10, zero and negatives included, the value comes back
    // as it was.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {10, 10}, {11, 10}, {100, 100}, {101, 100}, {199, 100}, {1050, 1000},
        {-7, -7}, {0, 0}, {1, 1}, {99, 90}, {kHighest, kHighest / 100 * 100},
    };
    for (auto [amount, rounded] : cases)
        EXPECT_EQ(RoundChipAmount(amount), rounded) << amount;
}

// Max 4000, follow 40, turn maximum 2000 under a start score of 5000 (so
// the limit is 2000), cell 25, nothing bet yet this round, 100 before.
BetInputs baseInputs()
{
    BetInputs in;
    in.maxScore = 4000;
    in.followAmount = 40;
    in.turnMaximum = 2000;
    in.startScore = 5000;
    in.cellScore = 25;
    in.roundBet = 0;
    in.earlierTotal = 100;
    in.turnCount = 1;
    in.cardCount = 3;
    return in;
}

struct BetCase {
    const char* name;
    int type;
    // Null when the case uses the base inputs unchanged.
    std::function<void(BetInputs&)> change;
    std::int64_t amount;
    bool reachesLimit;
    bool showsBanner;
};

class BetAmounts : public ::testing::TestWithParam<BetCase> {};

TEST_P(BetAmounts, SendTheClampedAmount)
{
    const BetCase& param = GetParam();
    BetInputs in = baseInputs();
    // Calling an empty std::function throws, so a case without a change must skip the call.
    if (param.change)
        param.change(in);
    BetDecision decision = DecideBet(param.type, in);
    EXPECT_EQ(decision.amount, param.amount);
    EXPECT_EQ(decision.reachesLimit, param.reachesLimit);
    EXPECT_EQ(decision.showsBanner, param.showsBanner);
}

// With the base inputs a raise is the follow amount plus the rounded raise: 40 + 4 * 25 = 140 for
// four cells, 40 + 20 = 60 for one, as 25 rounds to 20. Show hand is the limit less what is
// already in, 2000 - 100 = 1900. The maximum cuts both: under 200 a raise keeps 200 - 100 = 100. A
// raise also counts as show hand when it fills the limit, as 1860 + 140 = 2000 does.
INSTANTIATE_TEST_SUITE_P(
    Types, BetAmounts,
    ::testing::Values(
        BetCase{"FollowSendsTheFollowAmount", kBetFollow, nullptr, 40, false, false},
        BetCase{"FollowWithNothingToFollowSendsZero", kBetFollow, [](BetInputs& in) { in.followAmount = 0; }, 0,
                false, false},
        BetCase{"RaiseFourOfCell25", kBetRaiseFour, nullptr, 140, false, false},
        BetCase{"RaiseTwoOfCell25", kBetRaiseTwo, nullptr, 90, false, false},
        BetCase{"RaiseOneOfCell25RoundsTheCellDown", kBetRaiseOne, nullptr, 60, false, false},
        BetCase{"ShowHandReachesTheLimit", kBetShowHand, nullptr, 1900, true, true},
        BetCase{"ShowHandAlreadyDeclaredShowsNoBanner", kBetShowHand,
                [](BetInputs& in) { in.showHandDeclared = true; }, 1900, true, false},
        BetCase{"ShowHandUnderASmallStartScore", kBetShowHand, [](BetInputs& in) { in.startScore = 1000; }, 900,
                true, true},
        BetCase{"ShowHandOverTheMaxSendsMaxLessTotal", kBetShowHand, [](BetInputs& in) { in.maxScore = 1500; },
                1400, false, false},
        BetCase{"RaiseOverTheMaxIsCut", kBetRaiseFour, [](BetInputs& in) { in.maxScore = 200; }, 100, false,
                false},
        BetCase{"RaiseThatReachesTheLimitDeclaresShowHand", kBetRaiseFour,
                [](BetInputs& in) { in.earlierTotal = 1860; }, 140, true, true},
        BetCase{"UnknownTypeIsAtLeastAFollow", 9, nullptr, 40, false, false},
        BetCase{"DecimalAmountsAreWholeUnits", kBetRaiseOne,
                [](BetInputs& in) {
                    // In this mode 1000 stands for one unit. Follow 40000 and cell 25500 add up to
                    // 65500, and the expected 65000 has lost the part below a whole unit.
                    in.decimalMode = true;
                    in.cellScore = 25500;
                    in.followAmount = 40000;
                    in.earlierTotal = 100000;
                    in.turnMaximum = 2000000;
                    in.startScore = 5000000;
                    in.maxScore = 4000000;
                },
                65000, false, false},
        BetCase{"HostileAmountsDoNotWrap", kBetRaiseFour,
                [](BetInputs& in) {
                    // Follow plus raise would overflow here. The total lies 5 under both the
                    // maximum and the limit, so 5 is all that can be sent, and it lands exactly on
                    // the limit.
                    in.cellScore = kHighest;
                    in.followAmount = kHighest;
                    in.earlierTotal = kHighest - 5;
                    in.maxScore = kHighest;
                    in.turnMaximum = kHighest;
                    in.startScore = kHighest;
                },
                5, true, true},
        BetCase{"HostileNegativeTotalDoesNotWrap", kBetShowHand,
                [](BetInputs& in) {
                    // Subtracting this total from the limit would pass the highest 64-bit value,
                    // so the amount stops there. Total and amount then add up to -1, far under the
                    // limit, hence no show hand.
                    in.earlierTotal = std::numeric_limits<std::int64_t>::min();
                    in.maxScore = kHighest;
                    in.turnMaximum = kHighest;
                    in.startScore = kHighest;
                },
                kHighest, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ButtonCase {
    const char* name;
    std::function<void(BetInputs&)> change;
    bool showHand;
    bool raises;
};

class BetButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(BetButtons, FollowTheTurn)
{
    const ButtonCase& param = GetParam();
    BetInputs in = baseInputs();
    // Opens the round with nothing to follow, unlike the 40 of the base inputs; cases that need a
    // follow amount set it again.
    in.followAmount = 0;
    if (param.change)
        param.change(in);
    BetButtonStates states = DecideBetButtons(in);
    EXPECT_EQ(states.showHandEnabled, param.showHand);
    EXPECT_EQ(states.raisesEnabled, param.raises);
    // The follow and chip tray flags are expected to equal the raise flag in every case, so they
    // have no column of their own.
    EXPECT_EQ(states.enablesFollow, param.raises);
    EXPECT_EQ(states.chipTrayShown, param.raises);
}

// An open round allows raises although follow and own bet are equal at 0; once there is something
// to follow, it must exceed the own bet. A follow of 1900 on top of the earlier 100 fills the
// limit of 2000 and leaves no room to raise.
INSTANTIATE_TEST_SUITE_P(
    States, BetButtons,
    ::testing::Values(
        ButtonCase{"OpenRound", nullptr, true, true},
        ButtonCase{"TwoCardsCannotShowHand", [](BetInputs& in) { in.cardCount = 2; }, false, true},
        ButtonCase{"ThirdTurnCannotRaise", [](BetInputs& in) { in.turnCount = 2; }, true, false},
        ButtonCase{"NothingLeftUnderTheMax", [](BetInputs& in) { in.maxScore = 100; }, false, true},
        ButtonCase{"DeclaredShowHandKeepsOnlyShowHand",
                   [](BetInputs& in) {
                       // A maximum of 100 is used up by the earlier total of 100, which would
                       // switch show hand off; the declaration keeps it on and takes the raises
                       // away.
                       in.maxScore = 100;
                       in.showHandDeclared = true;
                   },
                   true, false},
        ButtonCase{"FollowAboveOwnBetMayRaise",
                   [](BetInputs& in) {
                       in.followAmount = 60;
                       in.roundBet = 40;
                   },
                   true, true},
        ButtonCase{"FollowMatchedCannotRaise",
                   [](BetInputs& in) {
                       in.followAmount = 40;
                       in.roundBet = 40;
                   },
                   true, false},
        ButtonCase{"FollowReachingTheLimitCannotRaise", [](BetInputs& in) { in.followAmount = 1900; }, true,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BetRules, ShowHandFromANotice)
{
    // The first two amounts must add up to the smaller of the last two: 1900 + 100 meets 2000, 900
    // + 100 meets a start score of 1000, and 1899 + 100 falls one short.
    EXPECT_TRUE(ReachesShowHand(1900, 100, 2000, 5000));
    EXPECT_TRUE(ReachesShowHand(900, 100, 2000, 1000));
    EXPECT_FALSE(ReachesShowHand(1899, 100, 2000, 5000));
    EXPECT_FALSE(ReachesShowHand(kHighest, kHighest, kHighest, kHighest)) << "a wrapped sum must not match";
}

TEST(BetRules, RaiseButtonTextsAreWholeUnits)
{
    auto texts = [](std::int64_t cell, bool decimal) {
        // Joins the three texts so that one comparison covers all buttons, in the order four, two
        // and one cell.
        auto t = RaiseButtonTexts(cell, decimal);
        return t[0].ToUtf8() + "|" + t[1].ToUtf8() + "|" + t[2].ToUtf8();
    };
    // Each product is rounded like a chip amount, so one cell of 25 reads 20. Decimal mode divides
    // by 1000 first, which leaves nothing of 999, and a product too large for 64 bits stops at the
    // highest value before rounding.
    EXPECT_EQ(texts(25, false), "100|50|20");
    EXPECT_EQ(texts(30000, false), "12 0000|6 0000|3 0000");
    EXPECT_EQ(texts(25500, true), "100|50|20");
    EXPECT_EQ(texts(999, true), "0|0|0");
    EXPECT_EQ(texts(kHighest, false), "922337203685477 5800|922337203685477 5800|922337203685477 5800");
}

} // namespace
