// The table's model: card logic, bet areas, chip piles, bet limits, chip
// buttons, the history ring, the layout and the deal's animation.
#include <gtest/gtest.h>

#include <functional>

#include <limits>

#include "BetAreas.h"
#include "ChipTable.h"
#include "ControlIds.h"
#include "FakeTable.h"
#include "GameLogic.h"

using namespace bullhand;
using namespace bullhand_test;

namespace {

// Checks the table's rules without a window: card arithmetic, hit testing and chip splitting on
// their own, then a TableState wired to a FakeTable. The fake records timers, strips, chip faces
// and sounds, so a test changes the state, calls OnTimer in place of the clock and reads back both
// sides. The deal tests depend on order: SetDealtHands, one start tick, 25 card ticks and a 26th
// that opens the reveal. Bets name areas 1 to 4, but the amounts lie in slots with an order of
// their own.
TEST(CardLogic, StartSeatFollowsTheKeyCardsValue)
{
    // The seats fit the low nibble less one, modulo 5: 0x0D gives 12 mod 5 = 2, so a picture card
    // counts as 11 to 13 and not as ten. Card 0x00 gives -1, which reads 255 as a BYTE.
    const struct {
        BYTE card;
        BYTE seat;
    } cases[] = {{0x31, 0}, {0x21, 0}, {0x36, 0}, {0x0D, 2}, {0x4F, 4}, {0x05, 4}, {0x1A, 4}, {0x00, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(CGameLogic::GetStartSeat(c.card), c.seat) << int(c.card);
}

TEST(BetAreas, HitTestFollowsTheCentre)
{
    // The centre is 400,300, and area 2 starts at 400 - 144 = 256 and 300 - 79 = 221. Its last
    // column is 395 and its last row 326, so it measures 140 by 106; the 16 columns before area 3
    // belong to no area.
    const struct {
        int x, y;
        BYTE area;
    } cases[] = {{256, 221, 2}, {395, 326, 2}, {396, 250, kNoArea}, {412, 250, 3}, {256, 327, kNoArea},
                 {100, 221, 1}, {99, 221, kNoArea}, {567, 300, 4}, {706, 300, 4}, {707, 300, kNoArea}};
    for (const auto& c : cases)
        EXPECT_EQ(HitTestArea(c.x, c.y, 800, 600), c.area) << c.x << "," << c.y;
    // The centre is now 500,350, so area 2's corner moves to 356,271.
    EXPECT_EQ(HitTestArea(256 + 100, 221 + 50, 1000, 700), 2) << "the areas move with the centre";
}

struct SplitCase {
    const char* name;
    std::int64_t amount;
    // With scaling the amount is divided by 1000 first, so 1500000 splits as 1500.
    bool scale;
    std::vector<BYTE> rows;
    // The value of the chips, which can be less than the amount: 16 makes a 10 and a 5, and the
    // last 1 is dropped.
    std::int64_t total;
};

class ChipSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(ChipSplit, LargestChipsFirst)
{
    const SplitCase& c = GetParam();
    // Counting the calls also shows that an amount without chips draws no numbers.
    int draws = 0;
    ChipPile pile;
    pile.AddAmount(c.amount, c.scale, [&] { return ++draws * 7; });
    std::vector<BYTE> rows;
    for (const ChipSprite& sprite : pile.Sprites())
        rows.push_back(sprite.row);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(pile.Total(), c.total);
    EXPECT_EQ(draws, 4 * static_cast<int>(c.rows.size())) << "four numbers per chip";
}

// Mixed takes 10000, 500, 100, 10 and 5 from 10615 and skips the chips that do not fit.
// ThirtyMillion shows that the largest chip may repeat.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ChipSplit,
    testing::Values(SplitCase{"Sixteen", 16, false, {1, 0}, 15},
                    SplitCase{"ScaledMillionAndHalf", 1500000, true, {5, 4}, 1500},
                    SplitCase{"ThirtyMillion", 30000000, false, {12, 12, 12}, 30000000},
                    SplitCase{"BelowSmallestChip", 4, false, {}, 0},
                    SplitCase{"Negative", -500, false, {}, 0},
                    SplitCase{"Mixed", 10615, false, {7, 4, 3, 1, 0}, 10615}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(ChipSplit, ScatterTakesTheThirdAndFourthNumber)
{
    int n = 0;
    // An amount of 5 makes a single chip, so the four values are read exactly once. The first two
    // have no say in the position; the others give x = 103 mod 51 = 1 and y = 59 mod 28 = 3.
    const int values[] = {1000, 2000, 103, 59};
    ChipPile pile;
    pile.AddAmount(5, false, [&] { return values[n++]; });
    ASSERT_EQ(pile.Sprites().size(), 1u);
    EXPECT_EQ(pile.Sprites()[0].x, 103 % 51);
    EXPECT_EQ(pile.Sprites()[0].y, 59 % 28);
}

TEST(ChipSplit, AHugeAmountIsCappedToWhatCanBeDrawn)
{
    long draws = 0;
    ChipPile pile;
    pile.AddAmount(INT64_MAX, false, [&] { return int(++draws % 1000); });
    EXPECT_EQ(pile.Sprites().size(), ChipPile::kMaxSprites);
    EXPECT_EQ(draws, 4 * static_cast<long>(ChipPile::kMaxSprites));
    // INT64_MAX mod 5 is 2, so 2 is left over once the smallest chip is used up. The total goes on
    // counting after the sprites have reached their limit.
    EXPECT_EQ(pile.Total(), INT64_MAX - INT64_MAX % 5) << "the pile's value counts every chip";
    // The pile is already full, so this adds value but no sprite.
    pile.AddAmount(INT64_MAX, false, [&] { return 1; });
    EXPECT_EQ(pile.Sprites().size(), ChipPile::kMaxSprites);
    EXPECT_EQ(pile.Total(), INT64_MAX) << "saturates";
}

// The fake is declared first because the table is built from it, and members are built in the
// order of their declaration.
struct TableFixture : testing::Test {
    FakeTable fake;
    TableState table{fake};
    // A constant source keeps the chips' scatter the same in every run.
    ChipPile::RandomSource random = [] { return 1; };
};

TEST_F(TableFixture, BetsAreBookedBySlotAndOutsideAreasIgnored)
{
    // The first argument marks the bet as mine; such a bet counts in m_allBets as well as in
    // m_myBets.
    EXPECT_TRUE(table.AddAreaBet(true, 1, 100, random));
    EXPECT_TRUE(table.AddAreaBet(false, 2, 200, random));
    EXPECT_TRUE(table.AddAreaBet(true, 3, 300, random));
    EXPECT_TRUE(table.AddAreaBet(false, 4, 400, random));
    // Areas 0 and 5 lie just outside the range and must be refused before they are used as an
    // index.
    EXPECT_FALSE(table.AddAreaBet(true, 0, 1, random));
    EXPECT_FALSE(table.AddAreaBet(true, 5, 1, random));
    // Slots do not follow the area numbers: areas 1, 2, 3 and 4 land in slots 1, 0, 5 and 3.
    EXPECT_EQ(table.m_allBets, (SlotAmounts{200, 100, 0, 400, 0, 300}));
    EXPECT_EQ(table.m_myBets, (SlotAmounts{0, 100, 0, 0, 0, 300}));
    // The mask goes by area, not by slot: area 1 sets bit 0 and area 3 sets bit 2.
    EXPECT_EQ(table.GetMyBetMask(), 0x05);
    EXPECT_EQ(table.Pile(4).Total(), 400);
    table.ClearBets();
    EXPECT_EQ(table.m_allBets, SlotAmounts{});
    EXPECT_TRUE(table.Pile(4).Sprites().empty());
}

// The coins shown in my panel: my bets are in play while betting and
// dealing; any amounts the server sends keep the difference defined.
TEST_F(TableFixture, CoinsInHandLeaveOutMyBetsInPlayForAnyAmounts)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // The last four rows would overflow a plain subtraction: 5000000 less kMin goes past the top
    // and stops at kMax, and kMin less 1 stays at kMin.
    const struct {
        BYTE status;
        std::int64_t coins;
        std::int64_t bet;
        std::int64_t shown;
    } cases[] = {{kStatusBetting, 5000, 300, 4700},   {kStatusDealing, 5000, 300, 4700},
                 {kStatusFree, 5000, 300, 5000},      {kStatusSettlement, 5000, 300, 5000},
                 {kStatusBetting, 5000000, kMin, kMax}, {kStatusBetting, kMin, 1, kMin},
                 {kStatusDealing, kMin, kMax, kMin},  {kStatusBetting, kMax, kMin, kMax}};
    for (const auto& c : cases) {
        table.m_myBets = SlotAmounts{};
        table.m_myBets[1] = c.bet;
        table.m_gameStatus = c.status;
        EXPECT_EQ(table.CoinsInHand(c.coins), c.shown) << int(c.status) << " " << c.coins << " " << c.bet;
    }
}

TEST_F(TableFixture, BetLimitsAreATenthOfTheTreasures)
{
    // The tenth is taken in whole numbers, so 95 leaves room for 9.
    table.SetMyBetCeiling(95);
    EXPECT_EQ(table.GetMyBetRoom(), 9);
    table.SetMyBetCeiling(100000);
    table.AddAreaBet(true, 1, 3000, random);
    EXPECT_EQ(table.GetMyBetRoom(), 7000);
    EXPECT_EQ(table.GetBankerRoom(), -3000) << "no banker counts as no treasure";
    // 200000 allows 20000 for the whole table, less the 3000 already bet. The allowed bet is the
    // smaller of the two rooms, 7000 against 17000.
    fake.Seat(5, 1, u"b", 200000);
    table.m_bankerViewChair = 5;
    EXPECT_EQ(table.GetBankerRoom(), 17000);
    EXPECT_EQ(table.GetAllowedBet(), 7000);
    // The table's sum would be INT64_MAX + 3000; it stops at INT64_MAX before it is taken from the
    // 20000.
    table.AddAreaBet(false, 2, INT64_MAX, random);
    EXPECT_EQ(table.GetBankerRoom(), 20000 - INT64_MAX) << "sums saturate instead of wrapping";
}

// A banker whose user record goes is nobody's chair from the users' change
// on; a banker still seated stays.
TEST_F(TableFixture, ABankerWhoseRecordIsGoneIsDroppedWhenTheUsersChange)
{
    fake.Seat(5, 1, u"b", 200000);
    table.SetBankerState(fake.SwitchViewChairID(5), 3, 1000);
    // The state holds a view chair, so the value is read back here instead of being compared with
    // chair 5.
    const WORD banker = table.m_bankerViewChair;
    table.DropBankerWithoutRecord();
    EXPECT_EQ(table.m_bankerViewChair, banker);
    fake.users.erase(5);
    table.DropBankerWithoutRecord();
    EXPECT_EQ(table.m_bankerViewChair, kNoChair);
    EXPECT_EQ(table.m_bankerRounds, 3) << "the rest waits for the server's next banker";
}

// Every way the chosen chip goes takes the hovered area with it, so no
// hover frame stays where a click would not bet.
TEST_F(TableFixture, NoChipLeavesNoAreaHovered)
{
    const std::vector<std::pair<const char*, std::function<void(TableState&)>>> drops = {
        {"dropped", [](TableState& t) { t.DropSelectedChip(); }},
        {"set to none", [](TableState& t) { t.SetSelectedChip(0); }},
        {"buttons disabled", [](TableState& t) { t.DisableChipButtons(); }},
    };
    for (const auto& [name, drop] : drops) {
        // Both are set again for each way, since the one before has cleared them.
        table.SetSelectedChip(1000);
        table.m_hoverArea = 2;
        drop(table);
        EXPECT_EQ(table.m_selectedChip, 0) << name;
        EXPECT_EQ(table.m_hoverArea, kNoArea) << name;
    }
    table.SetSelectedChip(1000);
    table.m_hoverArea = 2;
    table.SetSelectedChip(10000);
    EXPECT_EQ(table.m_hoverArea, 2) << "another chip keeps the hover";
}

TEST_F(TableFixture, ChipButtonsFollowTheAllowedBet)
{
    table.SetSelectedChip(10000);
    // 10000 does not fit into 5000, so the choice falls back to 1000.
    table.UpdateChipButtons(5000);
    EXPECT_EQ(table.m_selectedChip, 1000);
    EXPECT_TRUE(table.Button(IDC_CHIP_2).enabled);
    EXPECT_FALSE(table.Button(IDC_CHIP_3).enabled);
    table.SetSelectedChip(10000);
    // A chosen chip does not imply an enabled button: 50 disables each of them while 10000 remains
    // chosen.
    table.UpdateChipButtons(50);
    EXPECT_EQ(table.m_selectedChip, 10000) << "no chip fits, the selection stays";
    for (int id : kChipButtons)
        EXPECT_FALSE(table.Button(id).enabled);
    // The command picks its chip although the update above has disabled the buttons, so it does
    // not depend on the enabled flag.
    table.OnChipCommand(IDC_CHIP_7);
    EXPECT_EQ(table.m_selectedChip, 5000000);
}

TEST_F(TableFixture, HistoryShowsTheNewestAndScrollsWithinLimits)
{
    // The view holds 21 entries. The loop index is stored as the entry, so a value tells its place
    // in the history.
    for (int i = 0; i < 21; ++i)
        table.AddHistoryEntry(BYTE(i), 0);
    EXPECT_EQ(table.HistoryShownCount(), 21);
    EXPECT_FALSE(table.Button(IDC_HISTORY_LEFT).enabled);
    table.AddHistoryEntry(21, 0);
    EXPECT_EQ(table.m_historyFirst, 1) << "the 22nd entry shows entries 2 to 22";
    EXPECT_TRUE(table.Button(IDC_HISTORY_LEFT).enabled);
    EXPECT_FALSE(table.Button(IDC_HISTORY_RIGHT).enabled);
    table.OnHistoryBack();
    EXPECT_EQ(table.m_historyFirst, 0);
    EXPECT_FALSE(table.Button(IDC_HISTORY_LEFT).enabled);
    table.OnHistoryBack();
    EXPECT_EQ(table.m_historyFirst, 0) << "stops at the oldest";
    // Twenty steps are more than the limit allows. Scrolling by hand goes on to first = 10,
    // further than a new entry scrolls, which leaves 21 in view.
    for (int i = 0; i < 20; ++i)
        table.OnHistoryForward();
    EXPECT_EQ(table.m_historyFirst, 22 - 12) << "stops with 12 entries left";
    EXPECT_FALSE(table.Button(IDC_HISTORY_RIGHT).enabled);
    // 234 more make 256 in total, one more than the ring keeps. Place 20 is the last of the 21
    // shown, so it holds the newest entry, 255.
    for (int i = 22; i < 256; ++i)
        table.AddHistoryEntry(BYTE(i), 0);
    EXPECT_EQ(table.HistoryCount(), 255);
    EXPECT_EQ(table.m_historyHead, 1) << "the 256th entry drops the oldest";
    EXPECT_EQ(table.HistoryEntryShown(20)[0], 255);
}

// The cell is a sum: 2 when the area's bit is clear in the first mask, plus 1 when it is set in
// the second. For area 2 the masks 0x01 and 0x02 give 2 + 1 = 3.
TEST(History, CellsTellWinsAndMyBets)
{
    EXPECT_EQ(TableState::WinFlagCell(0x01, 0x00, 1), 0);
    EXPECT_EQ(TableState::WinFlagCell(0x01, 0x01, 1), 1);
    EXPECT_EQ(TableState::WinFlagCell(0x01, 0x00, 2), 2);
    EXPECT_EQ(TableState::WinFlagCell(0x01, 0x02, 2), 3);
}

TEST_F(TableFixture, BlinkSwitchesTheWinFlagsUntilCleared)
{
    table.SetWinFlags(0x06);
    EXPECT_EQ(fake.viewTimers.at(IDT_WIN_BLINK), 500u);
    // The dark half of the blink is written to m_winFlags itself, so that field alone does not
    // tell whether a result is still blinking.
    table.OnTimer(IDT_WIN_BLINK);
    EXPECT_EQ(table.m_winFlags, kNoWinFlags);
    table.OnTimer(IDT_WIN_BLINK);
    EXPECT_EQ(table.m_winFlags, 0x06);
    // Clearing must also end the timer, or a later tick could bring the old flags back.
    table.SetWinFlags(kNoWinFlags);
    EXPECT_FALSE(fake.viewTimers.count(IDT_WIN_BLINK));
}

TEST_F(TableFixture, ChipValuesPickTheirFacesFromTheirOwnRowOn)
{
    table.SetChipValues({5000, 10, 50, 100, 500, 1000, 5000, 10000}, true);
    EXPECT_EQ(fake.chipFaces.at(IDC_CHIP_1), 0) << "5000 in thousandths shows the 5 chip";
    EXPECT_FALSE(fake.chipFaces.count(IDC_CHIP_2)) << "0.01 has no face";
    EXPECT_FALSE(table.Button(IDC_BANK).visible);
    fake.chipFaces.clear();
    // The search for a button starts at the row of its own index, counted from zero: 5 lies in row
    // 0 but the second button starts at row 1, while 5000000 is found in row 11 from row 7 on.
    table.SetChipValues({100, 5, 1000, 10000, 100000, 500000, 1000000, 5000000}, false);
    EXPECT_FALSE(fake.chipFaces.count(IDC_CHIP_2)) << "a value below its index's row is not found";
    EXPECT_EQ(fake.chipFaces.at(IDC_CHIP_8), 11);
}

TEST_F(TableFixture, LayoutPlacesEverythingFromTheCentre)
{
    // Each expected number is the centre 400,300 plus a fixed offset; the history starts at 400 -
    // 305 = 95 and 300 + 238 = 538.
    table.Layout(800, 600);
    EXPECT_EQ(table.m_historyOrigin.x, 95);
    EXPECT_EQ(table.m_historyOrigin.y, 538);
    EXPECT_EQ(table.m_areaLabelPos[3].x, 632);
    EXPECT_EQ(table.m_handPos[0].y, 96);
    EXPECT_EQ(table.m_handPos[4].x, 582);
    // Odd sizes are halved downwards, so 801 by 601 still centres on 400,300. The chip buttons
    // stand 56 pixels apart, which puts the eighth at 158 + 392 = 550.
    const auto places = LayoutButtons(801, 601, 50);
    EXPECT_EQ(places[0].controlId, IDC_CHIP_1);
    EXPECT_EQ(places[7].topLeft.x, 400 - 242 + 7 * 56);
    EXPECT_EQ(places[7].topLeft.y, 300 + 163);
}

TEST_F(TableFixture, ResetKeepsChipsWinFlagsAndQueue)
{
    table.SetSelectedChip(1000);
    table.SetWinFlags(3);
    table.m_bankerScore = 50;
    table.m_queueMode = 1;
    table.AddAreaBet(true, 1, 100, random);
    table.AddHistoryEntry(1, 1);
    table.ResetTableView();
    EXPECT_EQ(table.m_myBets, SlotAmounts{});
    EXPECT_EQ(table.HistoryCount(), 0);
    EXPECT_EQ(table.m_selectedChip, 1000);
    EXPECT_EQ(table.m_winFlags, 3);
    EXPECT_EQ(table.m_bankerScore, 50);
    EXPECT_EQ(table.m_queueMode, 1);
}

struct DealFixture : TableFixture {
    DealCards deal;
    // Hand h gets the bytes 1 + 5h to 5 + 5h, so the 25 cards all differ and a strip's content
    // tells the hand and the place.
    DealFixture()
    {
        deal.keyCard = 0x34;
        for (int h = 0; h < 5; ++h)
            for (int c = 0; c < 5; ++c)
                deal.dealt[std::size_t(h)][std::size_t(c)] = BYTE(0x01 + h * 5 + c);
        // The second byte of the kind is the hand's own number, from which the reveal order is
        // read back.
        for (int h = 0; h < 5; ++h)
            deal.kinds[std::size_t(h)] = {BYTE(2), BYTE(h)};
    }
    // Needs SetDealtHands first. It stops one step tick short of the end, so the caller sends the
    // tick that opens the reveal.
    void Deal25()
    {
        table.OnTimer(IDT_DEAL_START);
        for (int i = 0; i < 25; ++i)
            table.OnTimer(IDT_DEAL_STEP);
    }
};

TEST_F(DealFixture, CardsGoOutFromTheStartSeat)
{
    table.SetDealtHands(deal, 3);
    EXPECT_EQ(fake.strips.at(kKeyCardStrip), std::vector<BYTE>{0x34});
    EXPECT_EQ(fake.viewTimers.at(IDT_DEAL_START), 1000u);
    table.OnTimer(IDT_DEAL_START);
    EXPECT_FALSE(fake.stripVisible.at(kKeyCardStrip));
    // Card n, counted from zero, goes to hand (3 + n) mod 5.
    table.OnTimer(IDT_DEAL_STEP);
    EXPECT_EQ(table.m_shownCards, (std::array<int, 5>{0, 0, 0, 1, 0}));
    for (int i = 1; i < 15; ++i)
        table.OnTimer(IDT_DEAL_STEP);
    EXPECT_EQ(table.m_shownCards, (std::array<int, 5>{3, 3, 3, 3, 3}));
    // The 16th card is hand 3's fourth. The first three are only counted; from here on the cards
    // appear in the hand's strip, the fourth face down as 0xFF.
    table.OnTimer(IDT_DEAL_STEP);
    EXPECT_EQ(fake.strips.at(3), std::vector<BYTE>{0xFF});
    for (int i = 16; i < 25; ++i)
        table.OnTimer(IDT_DEAL_STEP);
    // The last card, n = 24, goes to hand 27 mod 5 = 2. The fifth card shows its face while the
    // fourth stays covered.
    EXPECT_EQ(fake.strips.at(2), (std::vector<BYTE>{0xFF, deal.dealt[2][4]}));
    EXPECT_EQ(fake.dealSounds, 1 + 25);
    // The 26th tick deals no card: it turns the fourth cards over and starts the reveal timer.
    table.OnTimer(IDT_DEAL_STEP);
    EXPECT_EQ(table.m_dealStep, 26);
    EXPECT_EQ(fake.strips.at(0), (std::vector<BYTE>{deal.dealt[0][3], deal.dealt[0][4]}));
    EXPECT_EQ(fake.viewTimers.at(IDT_AUTO_REVEAL), 100u);
}

TEST_F(DealFixture, AutomaticRevealGoesOneTwoThreeFourThenBanker)
{
    table.SetDealtHands(deal, 0);
    Deal25();
    table.OnTimer(IDT_DEAL_STEP);
    for (int i = 0; i < 5; ++i)
        table.OnTimer(IDT_AUTO_REVEAL);
    EXPECT_EQ(fake.viewTimers.at(IDT_REVEAL_END), 3000u);
    // The end tick finds the five hands open and must not reveal one twice, so the count stays at
    // 5.
    table.OnTimer(IDT_REVEAL_END);
    ASSERT_EQ(fake.revealedHands.size(), 5u);
    const BYTE order[5] = {1, 2, 3, 4, 0};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(fake.revealedHands[i].second, order[i]) << "the sub kind names the hand here";
    EXPECT_EQ(table.m_shownCards, (std::array<int, 5>{5, 5, 5, 5, 5}));
}

TEST_F(DealFixture, ManualRevealCoversTheCardsAndWaits)
{
    table.m_autoReveal = 0;
    table.SetDealtHands(deal, 0);
    Deal25();
    table.OnTimer(IDT_DEAL_STEP);
    EXPECT_TRUE(fake.covered_.at(4));
    // The player gets 15 seconds to open the hands, against the 3 that follow an automatic reveal.
    EXPECT_EQ(fake.viewTimers.at(IDT_REVEAL_END), 15000u);
    table.RevealHand(2);
    // Hands run from 0 to 4, so 5 must be ignored.
    table.RevealHand(5);
    table.OnTimer(IDT_REVEAL_END);
    EXPECT_EQ(fake.revealedHands.size(), 1u) << "only the rubbed hand is revealed";
    EXPECT_FALSE(fake.covered_.at(4));
}

TEST_F(DealFixture, StoppingLeavesTheRevealRunning)
{
    table.SetDealtHands(deal, 0);
    Deal25();
    table.OnTimer(IDT_DEAL_STEP);
    table.ShowDeckHint(true);
    // The hint's timer and flag go, but without the reveal timer the dealt hands would stay
    // unopened.
    table.StopAnimations();
    EXPECT_TRUE(fake.viewTimers.count(IDT_AUTO_REVEAL));
    EXPECT_FALSE(fake.viewTimers.count(IDT_DECK_HINT));
    EXPECT_EQ(table.m_showDeckHint, 0);
}

TEST_F(TableFixture, DeckHintCountsKeptDecksAndBankerChangeResets)
{
    table.ShowDeckHint(true);
    table.ShowDeckHint(true);
    EXPECT_EQ(table.m_keptDeckRounds, 2);
    EXPECT_TRUE(table.m_deckHintKept);
    // Each kept deck adds one to the count; a new banker starts it again from zero.
    table.ShowBankerChangeTip(true);
    EXPECT_EQ(table.m_keptDeckRounds, 0);
    EXPECT_EQ(fake.viewTimers.at(IDT_BANKER_TIP), 3000u);
    table.OnTimer(IDT_BANKER_TIP);
    EXPECT_EQ(table.m_showBankerChangeTip, 0);
    table.ShowDeckHint(false);
    EXPECT_EQ(table.m_keptDeckRounds, 0);
    EXPECT_FALSE(table.OnTimer(IDT_DECK_HINT));
    EXPECT_EQ(table.m_showDeckHint, 0);
}

} // namespace
