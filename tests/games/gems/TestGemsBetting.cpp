// What the player's clicks do: the chips, all-in, a click on an area in
// plain and top-up mode, the right button's withdrawal, and the table's
// places.
#include <gtest/gtest.h>

#include <functional>

#include "BetRules.h"
#include "FakeHost.h"

using namespace gems;
using namespace gems_test;

namespace {

// A table on which a bet can go out at once, so that a test spoils or sets only what it is about.
// The chip values from index 4 (50000) up lie above the area limit of 20000. The current chip is
// left at its starting value of 1, which no button here offers.
TableState BettingTable()
{
    TableState table;
    table.m_lChipValue = {100, 1000, 5000, 10000, 50000, 100000, 500000, 1000000};
    table.m_lAreaLimit = 20000;
    table.m_wMyViewChair = kMyViewChair;
    table.m_betButtonsEnabled = true;
    return table;
}

TEST(GemsBetting, BeforeAnyRecordNoBetCanBeSent)
{
    TableState table;
    EXPECT_EQ(table.m_lChipValue, (ChipValues{0, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(table.m_lCurrentChip, 1);
    EXPECT_FALSE(table.m_betButtonsEnabled);
    // With a chair, a limit of 100 and 1000 coins, the starting chip of 1 would fit, so what still
    // refuses the bet is that the buttons are not enabled.
    table.m_wMyViewChair = kMyViewChair;
    table.m_lAreaLimit = 100;
    EXPECT_EQ(BetOnArea(table, 0, 1000), std::nullopt);
}

// ChooseChip takes an index into m_lChipValue, not an amount. A good index ends top-up mode; a bad
// one returns false and leaves both the chip and the mode as they were.
TEST(GemsBetting, ChipButtonsChooseTheirValueInPlainMode)
{
    TableState table = BettingTable();
    table.m_bTopUpMode = true;
    EXPECT_TRUE(ChooseChip(table, 4));
    EXPECT_EQ(table.m_lCurrentChip, 50000);
    EXPECT_FALSE(table.m_bTopUpMode);
    for (int chip : {-1, 8, 100}) {
        // Set again on each pass, as the successful choice above cleared it; otherwise a refused
        // choice that touches the mode would go unseen.
        table.m_bTopUpMode = true;
        EXPECT_FALSE(ChooseChip(table, chip));
        EXPECT_EQ(table.m_lCurrentChip, 50000);
        EXPECT_TRUE(table.m_bTopUpMode);
    }
}

// All-in makes the current chip the smaller of coins less total bet and the area limit: 50000 -
// 1000 = 49000 is cut to 20000, while 15000 - 1000 = 14000 stays. There is no lower bound, so 500
// - 1000 gives a chip of -500. With INT64_MIN coins the difference must stop at the end of the
// range: wrapped round, it would become huge and be cut to 20000.
TEST(GemsBetting, AllInTakesTheFreeAmountUpToTheAreaLimit)
{
    const struct {
        WORD chair;
        std::optional<std::int64_t> treasure;
        std::int64_t total, limit;
        bool done;
        std::int64_t chip;
    } cases[] = {
        {kMyViewChair, 50000, 1000, 20000, true, 20000},
        {kMyViewChair, 15000, 1000, 20000, true, 14000},
        {kMyViewChair, 1000, 1000, 20000, true, 0},
        {kMyViewChair, 500, 1000, 20000, true, -500},
        {kMyViewChair, INT64_MIN, 1, 20000, true, INT64_MIN},
        {kNoChair, 50000, 0, 20000, false, 7},
        {kMyViewChair, std::nullopt, 0, 20000, false, 7},
    };
    for (const auto& c : cases) {
        TableState table = BettingTable();
        table.m_wMyViewChair = c.chair;
        table.m_lMyTotalBet = c.total;
        table.m_lAreaLimit = c.limit;
        // 7 is neither a chip value nor a result of the other rows, so finding it afterwards shows
        // that a refused all-in wrote nothing.
        table.m_lCurrentChip = 7;
        EXPECT_EQ(ChooseAllIn(table, c.treasure), c.done);
        EXPECT_EQ(table.m_lCurrentChip, c.chip);
        EXPECT_EQ(table.m_bTopUpMode, c.done);
    }
}

// An empty treasure means no user record, and an empty ask means that nothing is to be sent.
// chipAfter differs from chip only where top-up lowers the chip.
struct ClickCase {
    const char* what;
    bool topUp;
    // areaBet and total are set independently, so a row can use up the free amount through the
    // total while area 2 itself stays empty.
    std::int64_t chip, areaBet, total;
    std::optional<std::int64_t> treasure;
    std::optional<BetAsk> ask;
    std::int64_t chipAfter;
};

// Plain mode asks for the chip itself if the area's bet plus the chip is within the limit, the
// limit included (15000 + 5000 passes, 15001 + 5000 does not), and the free amount covers it.
// Top-up mode asks for the chip less the area's bet, which may be negative: 20000 - 30000 =
// -10000.
TEST(GemsBetting, AClickOnAnAreaAsksForTheRightBet)
{
    // In the row that lowers the chip, 20000 - 5000 = 15000 is wanted but only 100000 - 95000 =
    // 5000 is free, so 5000 is asked and the chip becomes 5000 + 5000 = 10000. With nothing free
    // no bet goes out and the chip stays. The rows with INT64 extremes expect what the true sums
    // would give, not what wrapped ones would.
    const ClickCase cases[] = {
        {"plain chip", false, 5000, 0, 0, 100000, BetAsk{2, 5000}, 5000},
        {"plain up to the limit", false, 5000, 15000, 15000, 100000, BetAsk{2, 5000}, 5000},
        {"plain past the limit", false, 5000, 15001, 15001, 100000, std::nullopt, 5000},
        {"plain free amount short", false, 5000, 0, 96000, 100000, std::nullopt, 5000},
        {"plain free amount just enough", false, 5000, 0, 95000, 100000, BetAsk{2, 5000}, 5000},
        {"plain hostile bet wraps", false, 5000, INT64_MAX, 0, 100000, std::nullopt, 5000},
        {"plain hostile total wraps", false, 5000, 0, INT64_MIN, 100000, BetAsk{2, 5000}, 5000},
        {"plain hostile coins wrap", false, 5000, 0, 1, INT64_MIN, std::nullopt, 5000},
        {"top-up fills the area", true, 20000, 5000, 5000, 100000, BetAsk{2, 15000}, 20000},
        {"top-up already there", true, 20000, 20000, 20000, 100000, std::nullopt, 20000},
        {"top-up lowers the chip", true, 20000, 5000, 95000, 100000, BetAsk{2, 5000}, 10000},
        {"top-up negative difference", true, 20000, 30000, 30000, 100000, BetAsk{2, -10000}, 20000},
        {"top-up nothing free", true, 20000, 0, 100000, 100000, std::nullopt, 20000},
        {"top-up chip of nothing free", true, 0, 0, 0, 100000, std::nullopt, 0},
        {"no user record", false, 5000, 0, 0, std::nullopt, std::nullopt, 5000},
    };
    for (const auto& c : cases) {
        TableState table = BettingTable();
        table.m_bTopUpMode = c.topUp;
        table.m_lCurrentChip = c.chip;
        table.m_lMyAreaBet[2] = c.areaBet;
        table.m_lMyTotalBet = c.total;
        // The whole array is kept, so a change to an area other than the clicked one fails too.
        const AreaAmounts betsBefore = table.m_lMyAreaBet;
        EXPECT_EQ(BetOnArea(table, 2, c.treasure), c.ask) << c.what;
        EXPECT_EQ(table.m_lCurrentChip, c.chipAfter) << c.what;
        EXPECT_EQ(table.m_lMyAreaBet, betsBefore) << c.what << ": totals change only by the server's notice";
        EXPECT_EQ(table.m_lMyTotalBet, c.total) << c.what;
    }
}

// All-in succeeds even when 3000 - 3000 leaves a chip of 0. The click must then find a difference
// of 0 against each empty area and send nothing, not a request for 0.
TEST(GemsBetting, AllInWithNothingFreeSendsNothingInTopUpMode)
{
    TableState table = BettingTable();
    table.m_lMyTotalBet = 3000;
    ASSERT_TRUE(ChooseAllIn(table, 3000));
    EXPECT_EQ(table.m_lCurrentChip, 0);
    for (int area = 0; area < kAreaCount; ++area)
        EXPECT_EQ(BetOnArea(table, area, 3000), std::nullopt);
}

// 3000000000 is above the largest signed 32-bit number, 2147483647, so a 32-bit step anywhere on
// the way would turn it into -1294967296. The limit and the coins are raised past it so that
// neither refuses the bet.
TEST(GemsBetting, LargeChipsTravelWhole)
{
    TableState table = BettingTable();
    table.m_lChipValue[6] = 3000000000LL;
    table.m_lAreaLimit = 5000000000LL;
    ASSERT_TRUE(ChooseChip(table, 6));
    EXPECT_EQ(BetOnArea(table, 0, 4000000000LL), (BetAsk{0, 3000000000LL}));
}

TEST(GemsBetting, ClicksWithoutAChairAreaOrEnabledButtonsSendNothing)
{
    // 8 is the first index past the last area, and 11 is the area number the withdrawal uses,
    // which an area click must not be able to send.
    for (int area : {-1, 8, 11, 255}) {
        TableState table = BettingTable();
        EXPECT_EQ(BetOnArea(table, area, 100000), std::nullopt) << area;
    }
    TableState noChair = BettingTable();
    noChair.m_wMyViewChair = kNoChair;
    EXPECT_EQ(BetOnArea(noChair, 0, 100000), std::nullopt);
    TableState disabled = BettingTable();
    disabled.m_betButtonsEnabled = false;
    EXPECT_EQ(BetOnArea(disabled, 0, 100000), std::nullopt);
    // The counterpart to the refusals above: the last valid area with nothing spoiled. BetOnArea
    // sends the current chip without asking whether it is among the chip values.
    TableState fine = BettingTable();
    EXPECT_EQ(BetOnArea(fine, 7, 100000), (BetAsk{7, 1})) << "the chip before any choice";
}

// Unlike BetOnArea, which leaves the totals alone, WithdrawAllBets clears the player's own bets
// immediately and returns one fixed request for all areas. It does so with the bet buttons
// disabled as well.
TEST(GemsBetting, TheRightButtonWithdrawsEverythingAtOnce)
{
    TableState table = BettingTable();
    table.m_betButtonsEnabled = false;
    table.m_lMyAreaBet = {1, 2, 3, 4, 5, 6, 7, 8};
    table.m_lMyTotalBet = 36;
    EXPECT_EQ(WithdrawAllBets(table), (BetAsk{11, 10}));
    EXPECT_EQ(table.m_lMyAreaBet, AreaAmounts{});
    EXPECT_EQ(table.m_lMyTotalBet, 0);
}

// A bet reaches the dialog as the view's message, which any program of the
// session can post: only what a click could ask for now goes on.
TEST(GemsBetting, APostedBetGoesOnOnlyAsAClickCouldAskIt)
{
    // The low 32 bits of this number are 1000, a valid chip, so an amount cut to 32 bits would
    // wrongly pass. The area 0x100000003 in the rows below does the same with area 3.
    const std::int64_t kWide = (std::int64_t(1) << 32) + 1000;
    const struct {
        const char* what;
        // Changes the ready table for the row; an empty function leaves it alone and must not be
        // called.
        std::function<void(TableState&)> before;
        bool lookingOn;
        WPARAM area;
        LPARAM amount;
        std::optional<BetAsk> ask;
    } cases[] = {
        {"a chip", {}, false, 3, 1000, BetAsk{3, 1000}},
        {"another chip than the current one", {}, false, 3, 10000, BetAsk{3, 10000}},
        {"the withdrawal", {}, false, kWithdrawArea, kWithdrawAmount, BetAsk{kWithdrawArea, kWithdrawAmount}},
        {"no chip is worth 1", {}, false, 3, 1, std::nullopt},
        {"a chip above the area limit", {}, false, 3, 50000, std::nullopt},
        {"a chip past the area limit with the area's bet",
         [](TableState& t) { t.m_lMyAreaBet[3] = 15000; }, false, 3, 10000, std::nullopt},
        {"no such area", {}, false, 8, 1000, std::nullopt},
        {"an area wider than 32 bits", {}, false, WPARAM(0x100000003), 1000, std::nullopt},
        {"an amount wider than 32 bits", {}, false, 3, LPARAM(kWide), std::nullopt},
        {"the withdrawal's area with another amount", {}, false, kWithdrawArea, 11, std::nullopt},
        {"all-in on an empty area asks the area limit", {}, false, 3, 20000, BetAsk{3, 20000}},
        {"all-in tops an area up",
         [](TableState& t) { t.m_lMyAreaBet[3] = 5000; t.m_lMyTotalBet = 5000; }, false, 3, 15000, BetAsk{3, 15000}},
        {"top-up mode takes back what an area holds over the chip",
         [](TableState& t) { t.m_bTopUpMode = true; t.m_lCurrentChip = 2000; t.m_lMyAreaBet[3] = 5000;
                             // Top-up to a chip of 2000 on an area holding 5000 asks for 2000 -
                             // 5000 = -3000, and that is the one negative amount accepted here;
                             // the next row's -1000 is refused.
                             t.m_lMyTotalBet = 5000; }, false, 3, -3000, BetAsk{3, -3000}},
        {"any other amount to take back",
         [](TableState& t) { t.m_bTopUpMode = true; t.m_lCurrentChip = 2000; t.m_lMyAreaBet[3] = 5000;
                             t.m_lMyTotalBet = 5000; }, false, 3, -1000, std::nullopt},
        {"after the betting clock ran out", [](TableState& t) { t.m_betButtonsEnabled = false; }, false, 3, 1000,
         std::nullopt},
        {"looking on", {}, true, 3, 1000, std::nullopt},
        {"without a chair", [](TableState& t) { t.m_wMyViewChair = kNoChair; }, false, 3, 1000, std::nullopt},
    };
    for (const auto& c : cases) {
        TableState table = BettingTable();
        // The current chip does not narrow what passes: 10000 is accepted because another button
        // offers it. Amounts that all-in would give pass too, such as 20000 on an empty area, or
        // 20000 - 5000 = 15000 on one holding 5000.
        table.m_lCurrentChip = 1000;
        if (c.before)
            c.before(table);
        EXPECT_EQ(BetAClickCouldAsk(table, c.area, c.amount, 100000, c.lookingOn), c.ask) << c.what;
    }
}

// Each field gets a value other than its cleared one first, so a field the reset forgets is
// noticed. m_lGameWin must outlive the reset.
TEST(GemsBetting, ResetClearsTheRoundsFieldsOnly)
{
    TableState table = BettingTable();
    table.m_lMyAreaBet[1] = 5;
    table.m_lMyTotalBet = 5;
    table.m_bGameOver = true;
    table.m_lLightStep = 40;
    table.m_cbGoldShown = 3;
    table.m_lExtraStep = {1, 2, 3, 4};
    table.m_lGameWin = 9;
    table.ResetTableView();
    EXPECT_EQ(table.m_lMyAreaBet, AreaAmounts{});
    EXPECT_EQ(std::make_tuple(table.m_lMyTotalBet, table.m_bGameOver, table.m_lLightStep, table.m_cbGoldShown),
        std::make_tuple(std::int64_t(0), false, std::int64_t(0), BYTE(0)));
    EXPECT_EQ(table.m_lExtraStep, (std::array<std::int64_t, 4>{}));
    EXPECT_EQ(table.m_lGameWin, 9);
}

// Places are fixed offsets from the truncated centre, so area 0 is at (512 + 278, 369 + 232) and
// area 7 lies 7 * 90 further left, at 160. The chip column is not evenly spaced: four steps of 58
// from 186 would give 418, but chip 4 is at 419. Order A runs down the left side from the top left
// corner, along the bottom, up the right side and back along the top.
TEST(GemsBetting, LayoutPlacesEveryPieceFromTheCentre)
{
    TableState table;
    table.LayoutTableView(1025, 739); // integer halves 512, 369
    const struct {
        TablePoint got, want;
    } places[] = {
        {table.m_ptArea[0], {790, 601}},
        {table.m_ptArea[7], {160, 601}},
        {table.m_ptChip[0], {31, 186}},
        {table.m_ptChip[4], {31, 419}},
        {table.m_ptChip[7], {31, 593}},
        {table.m_ptAllIn, {21, 674}},
        {table.m_ptLeave, {881, 667}},
        {table.m_ptSound, {881, 617}},
        {table.m_ptGold, {237, 169}},
        {table.m_ptLampA[0], {139, 32}},
        {table.m_ptLampA[7], {139, 515}},
        {table.m_ptLampA[14], {787, 515}},
        {table.m_ptLampA[21], {787, 32}},
        {table.m_ptLampA[24], {428, 32}},
        {table.m_ptLampA[26], {232, 32}},
        {table.m_ptLampB[0], {232, 32}},
        {table.m_ptLampB[2], {428, 32}},
        {table.m_ptLampB[26], {139, 32}},
    };
    for (const auto& p : places)
        EXPECT_EQ(p.got, p.want) << p.want.x << "," << p.want.y;
    // Order B is order A backwards over indexes 0 to 26, so a lamp number means a different place
    // in each; the lamp at A[24] is B[2].
    for (int i = 0; i < kLampCount; ++i)
        EXPECT_EQ(table.m_ptLampB[i], table.m_ptLampA[26 - i]);
    // CentreLamp gives an index into whichever order Ring returns, so the two must be used
    // together. Both modes tried here have to lead to the same place on the table.
    table.m_cbRingMode = 0;
    EXPECT_EQ(table.Ring()[table.CentreLamp()], table.m_ptLampA[24]);
    table.m_cbRingMode = 9;
    EXPECT_EQ(table.Ring()[table.CentreLamp()], table.m_ptLampA[24]);
}

} // namespace
