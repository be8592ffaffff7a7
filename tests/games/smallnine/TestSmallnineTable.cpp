// The table's model: bet doors and chip sprites, the ceiling and the room
// left, the chip buttons, the money text, the round history with its win
// rates and the applicant list.
#include <gtest/gtest.h>

#include <limits>

#include "BankerApplicants.h"
#include "BetDoors.h"
#include "MoneyFormat.h"
#include "QueuePanel.h"
#include "RoundHistory.h"

using namespace smallnine;

namespace {

// The counter lives inside the returned lambda, so a new call of Counting() starts again from 0
// and chip places do not depend on earlier bets.
BetDoors::RandomSource Counting()
{
    return [n = 0]() mutable { return n++; };
}

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

} // namespace

TEST(SmallnineDoors, BetsSplitIntoChipsAndBookOnTheDoorsSlot)
{
    BetDoors doors;
    doors.SetCentre(400, 300);
    // 16 becomes a 10 and a 5 with 1 left over. That 1 counts in MyBet and AllBet but not in
    // DoorChipTotal, hence 16 against 15 below.
    EXPECT_TRUE(doors.AddAreaBet(true, 1, 16, Counting()));
    ASSERT_EQ(doors.Sprites(1).size(), 2u);
    EXPECT_EQ(doors.Sprites(1)[0].row, 1); // 10
    EXPECT_EQ(doors.Sprites(1)[1].row, 0); // 5
    EXPECT_EQ(doors.MyBet(1), 16);
    EXPECT_EQ(doors.AllBet(1), 16);
    EXPECT_EQ(doors.DoorChipTotal(1), 15);
    // A remainder below the smallest chip is booked but drawn as nothing.
    EXPECT_FALSE(doors.AddAreaBet(false, 3, 3, Counting()));
    // Amounts are read by slot and sprites by area: area 3 books on slot 5, so AllBet(5) and
    // Sprites(3) speak of the same door.
    EXPECT_EQ(doors.AllBet(5), 3);
    EXPECT_EQ(doors.MyBet(5), 0);
    EXPECT_TRUE(doors.Sprites(3).empty());

    // The first random number places y, the second x, inside the door.
    int calls = 0;
    EXPECT_TRUE(doors.AddAreaBet(false, 6, 10000000, [&calls] { return calls++ == 0 ? 209 : 229; }));
    ASSERT_EQ(doors.Sprites(6).size(), 1u);
    EXPECT_EQ(doors.Sprites(6)[0].row, 12);
    // With the centre at (400, 300) the chip lands at y = 383 and x = 495. Swapping the two random
    // calls would exchange 209 and 229 and fail both checks.
    EXPECT_EQ(doors.Sprites(6)[0].y, 300 - 136 + 10 + 209);
    EXPECT_EQ(doors.Sprites(6)[0].x, 400 - 144 + 10 + 229);

    // Other areas and negative amounts change nothing.
    for (int area : {0, 2, 4, 5, 7})
        EXPECT_FALSE(doors.AddAreaBet(true, area, 500, Counting()));
    // Area 5 is refused above although 5 is a valid slot. The total below still holds the undrawn
    // 1 and 3.
    EXPECT_FALSE(doors.AddAreaBet(true, 1, -500, Counting()));
    EXPECT_EQ(doors.AllBetsTotal(), 16 + 3 + 10000000);

    // The table's reset zeroes the amounts and leaves the chips.
    doors.ClearBookedAmounts();
    EXPECT_EQ(doors.AllBetsTotal(), 0);
    EXPECT_EQ(doors.MyBet(1), 0);
    EXPECT_EQ(doors.Sprites(6).size(), 1u);

    doors.ClearBets();
    EXPECT_EQ(doors.AllBetsTotal(), 0);
    EXPECT_TRUE(doors.Sprites(1).empty());
}

TEST(SmallnineDoors, HugeAmountsAreCappedInSpritesAndSaturateInTotals)
{
    BetDoors doors;
    doors.AddAreaBet(true, 1, kMax, Counting());
    // A second kMax would carry the sums past the 64-bit limit, so they stay at kMax.
    doors.AddAreaBet(true, 1, kMax, Counting());
    EXPECT_EQ(doors.Sprites(1).size(), BetDoors::kMaxSprites);
    EXPECT_EQ(doors.MyBet(1), kMax);
    EXPECT_EQ(doors.AllBetsTotal(), kMax);
    // The room is the ceiling less my bets, here kMin - kMax. It stops at kMin instead of wrapping
    // round to a large positive room.
    doors.SetMyBetCeiling(kMin);
    EXPECT_EQ(doors.GetMyBetRoom(), kMin);
    EXPECT_EQ(doors.GetAllowedBet(true, kMin), kMin);
}

TEST(SmallnineDoors, CeilingRoomAndAllowedBet)
{
    BetDoors doors;
    doors.SetMyBetCeiling(10000);
    doors.AddAreaBet(true, 1, 1000, Counting());
    doors.AddAreaBet(true, 6, 500, Counting());
    doors.AddAreaBet(false, 3, 7000, Counting());
    // Only my own bets use up the ceiling: 10000 - 1000 - 500 = 8500. All bets together, 1000 +
    // 500 + 7000, happen to make 8500 too, so keep the two apart in the next checks.
    EXPECT_EQ(doors.GetMyBetRoom(), 8500);
    // The banker's money less all bets, or my room, the smaller.
    EXPECT_EQ(doors.GetAllowedBet(true, 100000), 8500);
    // 10000 less 8500 in bets leaves 1500, below my room. With 100000 the 91500 left is above it,
    // so there my room decides.
    EXPECT_EQ(doors.GetAllowedBet(true, 10000), 10000 - 8500);
    // With false the money passed in does not count: 0 - 8500 comes back negative and is not cut
    // to zero.
    EXPECT_EQ(doors.GetAllowedBet(false, 100000), -8500);
    EXPECT_EQ(doors.GetMyBetMask(false), 0x02 | 0x08);
    EXPECT_EQ(doors.GetMyBetMask(true), 0x2A);
    EXPECT_TRUE(doors.HasMyBets());

    struct Bar {
        int width;
        std::int64_t placed, money;
        int filled;
    };
    // The bar shows the money not yet used: 200 * (1000 - 250) / 1000 = 150. Too large a bet
    // empties it, a negative one leaves it full, and no money gives 0 without a division by zero.
    // The kMin case would overflow in a plain difference.
    for (const Bar& bar : {Bar{200, 0, 1000, 200}, {200, 250, 1000, 150}, {200, 1000, 1000, 0}, {200, 5000, 1000, 0},
                           {200, -5, 1000, 200}, {200, 0, 0, 0}, {200, kMin, kMax, 200}, {200, kMax - 1, kMax, 0}})
        EXPECT_EQ(BetDoors::LimitBarWidth(bar.width, bar.placed, bar.money), bar.filled)
            << bar.placed << " of " << bar.money;
}

TEST(SmallnineDoors, HitTestKeepsRightAndBottomEdgesOutside)
{
    BetDoors doors;
    doors.SetCentre(500, 400);
    EXPECT_EQ(doors.HitTestDoor(500 - 347, 400 - 233), 1);
    // A door is 205 by 309 pixels, so offsets 204 and 308 are the last ones inside.
    EXPECT_EQ(doors.HitTestDoor(500 - 347 + 204, 400 - 233 + 308), 1);
    EXPECT_EQ(doors.HitTestDoor(500 - 347 + 205, 400 - 233 + 100), 6); // past ShunMen, inside DuiMen
    // 255 means no door. This point and the next lie just past the right and the bottom edge of
    // the right-hand door.
    EXPECT_EQ(doors.HitTestDoor(500 + 142 + 205, 400 - 200), 255);
    EXPECT_EQ(doors.HitTestDoor(500 + 200, 400 - 230 + 309), 255);
    EXPECT_EQ(doors.HitTestDoor(500, 400), 6);
    EXPECT_EQ(doors.HitTestDoor(0, 0), 255);
}

TEST(SmallnineDoors, ChipButtonsFacesCursorsAndSelection)
{
    BetDoors doors;
    doors.SetChipValues({100, 1000, 10000, 100000, 1000000, 5000000}, false);
    EXPECT_EQ(doors.ChipButtonRow(0), 3);
    EXPECT_EQ(doors.ChipButtonRow(5), 11);
    EXPECT_EQ(doors.CursorRow(5000), 6);
    EXPECT_EQ(doors.CursorRow(7), -1);

    doors.SetSelectedChip(1000000);
    auto enabled = doors.UpdateChipButtons(5000); // between chip 2 and chip 3
    // 5000 covers only 100 and 1000, so the selection falls from 1000000 to the largest chip still
    // enabled.
    EXPECT_EQ(doors.SelectedChip(), 1000);
    EXPECT_EQ(enabled, (std::array<bool, 6>{true, true, false, false, false, false}));
    enabled = doors.UpdateChipButtons(0);
    // With no chip enabled the selection stays, so a chip can be selected while its button is
    // disabled.
    EXPECT_EQ(doors.SelectedChip(), 1000);
    EXPECT_EQ(enabled, (std::array<bool, 6>{}));

    // Under the scale flag faces and cursors are those of a thousandth.
    doors.SetChipValues({5000, 10000, 50000, 100000, 500000, 7}, true);
    // 5000 / 1000 = 5 is the chip of row 0. The 7 matches no chip once scaled and gives -1.
    EXPECT_EQ(doors.ChipButtonRow(0), 0);
    EXPECT_EQ(doors.CursorRow(5000), 0);
    EXPECT_EQ(doors.ChipButtonRow(5), -1);
}

TEST(SmallnineMoney, GroupsOfFourDigits)
{
    struct Case {
        std::int64_t amount;
        const char16_t* text;
    };
    // Digits are grouped in fours from the right and lower groups keep their zeros, as in 1,0001.
    // kMin has no positive counterpart in 64 bits, so negating it before formatting would
    // overflow.
    for (const Case& c : {Case{0, u"0"}, {5, u"5"}, {100, u"100"}, {10000, u"1,0000"}, {12345678, u"1234,5678"},
                          {100000000, u"1,0000,0000"}, {-20000, u"-2,0000"}, {-1, u"-1"}, {10001, u"1,0001"},
                          {kMax, u"922,3372,0368,5477,5807"}, {kMin, u"-922,3372,0368,5477,5808"}})
        EXPECT_EQ(std::u16string(FormatMoney(c.amount).GetString()), c.text) << c.amount;
}

TEST(SmallnineHistory, StripShowsTheLastFourteenAndMovesByButtons)
{
    RoundHistory history;
    for (int i = 0; i < 14; ++i)
        history.AddHistoryEntry(0x02, 0);
    EXPECT_FALSE(history.OlderEnabled());
    EXPECT_FALSE(history.NewerEnabled());
    EXPECT_EQ(history.ShownColumns().size(), 14u);
    // A fifteenth round is one more than the strip holds, so the strip moves on to the newest and
    // entry 0 leaves it.
    history.AddHistoryEntry(0x08, 0);
    EXPECT_EQ(history.FirstVisible(), 1);
    EXPECT_TRUE(history.OlderEnabled());
    EXPECT_FALSE(history.NewerEnabled());
    EXPECT_TRUE(history.ShowOlder());
    EXPECT_EQ(history.FirstVisible(), 0);
    EXPECT_FALSE(history.OlderEnabled());
    EXPECT_TRUE(history.NewerEnabled());
    EXPECT_FALSE(history.ShowOlder());
    EXPECT_TRUE(history.ShowNewer());
    EXPECT_EQ(history.FirstVisible(), 1);
    EXPECT_FALSE(history.NewerEnabled());
    EXPECT_TRUE(history.OlderEnabled());
    EXPECT_FALSE(history.ShowNewer());

    // These follow 15 earlier rounds: of 315 only 255 are kept, and the strip ends at the newest.
    for (int i = 0; i < 300; ++i)
        history.AddHistoryEntry(BYTE(i | 1), 0);
    EXPECT_EQ(history.Count(), 255);
    EXPECT_EQ(history.ShownColumns().size(), 14u);
    // ShownColumns gives places to look up with At(), not the entries. 299 | 1 is cut to the byte
    // 0x2B.
    EXPECT_EQ(history.At(history.ShownColumns().back()).flags, BYTE(299 | 1));
}

TEST(SmallnineHistory, CellsAndWinRates)
{
    RoundHistory history;
    EXPECT_TRUE(history.WinRates().empty());
    history.AddHistoryEntry(0x02, 0x02);
    history.AddHistoryEntry(0x02, 0);
    history.AddHistoryEntry(0x08, 0x2A);
    // Each rate is the share of rounds whose flags hold the door's bit: 0x02 in two of three, 0x08
    // in one, 0x20 in none. The second argument of an entry plays no part.
    EXPECT_EQ(history.WinRates(), (std::vector<std::u16string>{u"66.67%", u"33.33%", u"0.00%"}));
    // A lower bit alone counts in the total but for no door.
    history.AddHistoryEntry(0x01, 0);
    EXPECT_EQ(history.WinRates()[0], u"50.00%");
    struct Case {
        BYTE flags, mask;
        int cell;
    };
    // Even cells are for doors in the bet mask, odd ones for the rest. The door's own bit picks 0
    // or 1, the lower bit 4 or 5, neither of them 2 or 3.
    for (const Case& c : {Case{0x02, 0x02, 0}, {0x02, 0, 1}, {0x01, 0x02, 4}, {0x01, 0, 5}, {0x00, 0x02, 2},
                          {0x00, 0, 3}})
        EXPECT_EQ(RoundHistory::Cell({c.flags, c.mask}, 0x02, 0x01), c.cell);
    // Starting again keeps the contents in the rates.
    history.ResetPlaces();
    EXPECT_TRUE(history.ShownColumns().empty());
    EXPECT_EQ(history.WinRates().size(), 3u);
}

TEST(SmallnineApplicants, RowsByExactNameWithThisClientsMoneyText)
{
    BankerApplicants list;
    list.Add(u"Ann", 100000000, 1);
    list.Add(u"ann", 5, 0);
    list.Add(u"Ann", 7, 0);
    // The second u"Ann" is dropped and the first one's amount stands, while u"ann" differs in case
    // and gets its own row.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(std::u16string(list.Texts(0)[1].GetString()), u"1,0000,0000");
    EXPECT_EQ(std::u16string(list.Texts(0)[2].GetString()), u"1");
    list.Update(u"ann", 20000);
    EXPECT_EQ(std::u16string(list.Texts(1)[1].GetString()), u"2,0000");
    EXPECT_EQ(std::u16string(list.Texts(1)[2].GetString()), u"0");
    list.Remove(u"ANN");
    EXPECT_EQ(list.Count(), 2);
    for (const char16_t* name : {u"c", u"d", u"e"})
        list.Add(name, 1, 0);
    // Five rows with three in view allow two steps down, so FirstRow stops at 5 - 3 = 2.
    EXPECT_FALSE(list.ScrollUp());
    EXPECT_TRUE(list.ScrollDown());
    EXPECT_TRUE(list.ScrollDown());
    EXPECT_FALSE(list.ScrollDown());
    EXPECT_EQ(list.FirstRow(), 2);
    EXPECT_EQ(list.DrawEnd(), 5);
    list.Remove(u"e");
    // DrawEnd is one past the last row to draw. It must shrink with the list, or drawing would
    // reach a row that is gone.
    EXPECT_EQ(list.DrawEnd(), 4);
    list.Clear();
    EXPECT_EQ(list.DrawEnd(), 0);
}

TEST(SmallnineQueuePanel, LabelsAndCountLinesFromTheGameTexts)
{
    const GameTextLookup defaults = [](const char16_t* key) { return CString(key); };
    struct Case {
        BYTE type;
        const char16_t* label;
    };
    // Only types 1 to 4 have a label; the others give an empty text, without even the brackets.
    for (const Case& c : {Case{1, u"[桥]"}, {2, u"[顺]"}, {3, u"[出]"}, {4, u"[倒]"}, {0, u""}, {5, u""}, {255, u""}})
        EXPECT_EQ(std::u16string(GetQueueTypeLabel(c.type, defaults).GetString()), c.label) << int(c.type);
    const GameTextLookup renamed = [](const char16_t* key) {
        return CString(std::u16string(key) == u"桥" ? u"%s%d" : key);
    };
    // A queue word is shown as text, never used as a format.
    EXPECT_EQ(std::u16string(GetQueueTypeLabel(1, renamed).GetString()), u"[%s%d]");
    // The first number, 9, belongs to queue 0 and gets no line, so lines[0] is queue 1. A queue
    // with nobody in it keeps its line, which is why there are four.
    const auto lines = QueueCountLines({9, 3, 0, 12, 1}, defaults);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(std::u16string(lines[0].GetString()), u"队列庄人数 桥：            3");
    EXPECT_EQ(std::u16string(lines[2].GetString()), u"队列庄人数 出：            12");
}
