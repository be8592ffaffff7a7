// The stud table's model and widgets without a window: the card rows'
// geometry and mouse rules, the chip piles, the deal queue with its flying
// card, the chip moves, the stakes and the history panel. The card sizes
// come from the skin's card sheet in the test's program folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GoldView.h"
#include "StudCardControl.h"
#include "StudTable.h"

using namespace stud;

namespace {

// Stands in for the view behind the table. Calls that matter by number are counted, and timer
// starts and stops are logged as text such as "start 110 30", so a test can check both order and
// arguments. No real timer runs behind it: time passes when a test calls OnTimer.
class RecordingSink : public IStudTableSink {
public:
    void RepaintTable() override { ++repaints; }
    void StartViewTimer(UINT id, UINT milliseconds) override { log.push_back("start " + std::to_string(id) + " " + std::to_string(milliseconds)); }
    void StopViewTimer(UINT id) override { log.push_back("stop " + std::to_string(id)); }
    void PlayDealSound() override { ++dealSounds; }
    void DealFinished() override { ++finished; }
    int repaints = 0;
    int dealSounds = 0;
    int finished = 0;
    std::vector<std::string> log;
};

// The buffer holds a full row of five, and the count GetCards returns then cuts it down, so an
// empty row gives an empty vector and a comparison checks the number of cards as well as their
// values.
std::vector<BYTE> CardsOf(const CCardControl& row)
{
    std::vector<BYTE> cards(5);
    cards.resize(std::size_t(row.GetCards(cards.data(), 5)));
    return cards;
}

TEST(StudCardRow, KeepsAtMostFiveCardsAndHidesOnlyTheFirst)
{
    CCardControl row;
    ASSERT_GT(row.CardWidth(), 0) << "the card sheet is not in the program folder";
    const BYTE five[5] = {0x01, 0x12, 0x23, 0x34, 0x0D};
    const BYTE six[6] = {0x11, 0x11, 0x11, 0x11, 0x11, 0x11};
    ASSERT_TRUE(row.SetCards(five, 5));
    // The refused six differ from the five already set, so the next check would also notice a row
    // that had been partly overwritten before the refusal.
    EXPECT_FALSE(row.SetCards(six, 6));
    EXPECT_EQ(CardsOf(row), (std::vector<BYTE>{0x01, 0x12, 0x23, 0x34, 0x0D}));
    EXPECT_FALSE(row.AppendCard(0x05));
    EXPECT_FALSE(row.IsCardShown(0));
    EXPECT_TRUE(row.IsCardShown(4));
    row.RevealFirstCard(true);
    EXPECT_TRUE(row.IsCardShown(0));
    // The flag stays for the cards dealt after it.
    ASSERT_TRUE(row.SetCards(five, 1));
    EXPECT_TRUE(row.IsCardShown(0));
}

TEST(StudCardRow, GeometryFollowsTheAnchorAndAlignment)
{
    CCardControl row;
    const int w = row.CardWidth();
    const int h = row.CardHeight();
    const BYTE cards[3] = {0x01, 0x02, 0x03};
    row.SetCards(cards, 3);
    // Cards overlap: each but the last shows a strip of kSpacing and the last its full width, so
    // three cards take two strips and one card.
    const int width = 2 * CCardControl::kSpacing + w;
    EXPECT_EQ(row.RowWidth(), width);
    struct Case {
        RowAlignX x;
        RowAlignY y;
        POINT origin;
        POINT next;
    };
    // The next card's point is the origin plus one step of 17 for each card held, 51 for three.
    // The centred and right-aligned rows use the width they have now, not the width they will have
    // once the card has landed.
    const Case cases[] = {
        {RowAlignX::Left, RowAlignY::Top, {100, 200}, {100 + 3 * 17, 200}},
        {RowAlignX::Centre, RowAlignY::Centre, {100 - width / 2, 200 - h / 2}, {100 + 3 * 17 - width / 2, 200 - h / 2}},
        {RowAlignX::Right, RowAlignY::Bottom, {100 - width, 200 - h}, {100 + 3 * 17 - width, 200 - h}},
    };
    for (const Case& c : cases) {
        row.SetAnchor(POINT{100, 200}, c.x, c.y);
        EXPECT_EQ(row.Origin().x, c.origin.x);
        EXPECT_EQ(row.Origin().y, c.origin.y);
        EXPECT_EQ(row.GetNextCardPoint().x, c.next.x);
        EXPECT_EQ(row.GetNextCardPoint().y, c.next.y);
    }
}

TEST(StudCardRow, OnlyASelectableRowAnswersTheMouseOverItsHiddenCard)
{
    CCardControl row;
    row.SetAnchor(POINT{0, 0}, RowAlignX::Left, RowAlignY::Top);
    EXPECT_EQ(row.RowWidth(), 0);
    row.SetSelectable(true);
    EXPECT_FALSE(row.PressAt(POINT{1, 1})) << "an empty row cannot be hit";
    const BYTE cards[2] = {0x01, 0x02};
    row.SetCards(cards, 2);
    row.SetSelectable(false);
    EXPECT_FALSE(row.PressAt(POINT{5, 5}));
    row.SetSelectable(true);
    EXPECT_FALSE(row.PressAt(POINT{0, 5})) << "the edge is outside";
    EXPECT_TRUE(row.PressAt(POINT{5, 5}));   // the hidden first card
    EXPECT_EQ(row.PressedIndex(), 0);
    // x = 20 lies beyond the first 17-pixel strip and so on the second card. A press there is
    // refused because the card is shown, yet the release that follows is accepted on the same
    // point.
    EXPECT_FALSE(row.PressAt(POINT{20, 5})); // the second card is face up
    EXPECT_TRUE(row.ReleaseAt(POINT{20, 5}));
    EXPECT_EQ(row.PressedIndex(), 1);
    EXPECT_FALSE(row.ReleaseAt(POINT{row.RowWidth() + 2, 5}));
}

TEST(StudChips, PilesShowAtMostFiveChipsLargestFirst)
{
    struct Case {
        std::int64_t amount;
        bool decimal;
        std::array<std::int64_t, 6> chips;
        std::int64_t shown;
    };
    // The chip counts run from the largest chip to the smallest. 1234 stops at 2 + 2 + 1 = 5 chips
    // while the shown number stays whole. In decimal mode 2500 becomes 2 units and the rest is
    // dropped. A negative amount has no chips but keeps its number.
    const Case cases[] = {
        {1234, false, {2, 2, 0, 1, 0, 0}, 1234},
        {3, false, {0, 0, 0, 0, 0, 3}, 3},
        {0, false, {0, 0, 0, 0, 0, 0}, 0},
        {2500, true, {0, 0, 0, 0, 0, 2}, 2},
        {560, false, {1, 0, 1, 1, 0, 0}, 560},
        {-40, false, {0, 0, 0, 0, 0, 0}, -40},
    };
    for (const Case& c : cases) {
        CGoldView view;
        view.SetAmount(c.amount, c.decimal);
        EXPECT_EQ(view.Chips(), c.chips) << c.amount;
        EXPECT_EQ(view.ShownUnits(), c.shown) << c.amount;
    }
}

TEST(StudChips, NumbersAreGroupedByFourFromTheRight)
{
    // The groups are counted from the right, so 12345 splits into 1 and 2345, and 12345678 gets no
    // leading space. The negative case expects no grouping at all.
    const std::pair<std::int64_t, const char16_t*> cases[] = {
        {0, u"0"}, {1234, u"1234"}, {12345, u"1 2345"}, {123456789, u"1 2345 6789"}, {12345678, u"1234 5678"},
        {-12345, u"-12345"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(GroupedDigits(amount), CString(text)) << amount;
}

class Table : public testing::Test {
protected:
    void SetUp() override { table.Layout(784, 738); }
    // Must stay declared before the table, which is constructed with it: members are initialised
    // in the order of their declaration.
    RecordingSink sink;
    StudTable table{sink};

    // Plays the part of the view's timer by calling OnTimer directly, so a test decides exactly
    // how many steps an animation has made.
    void Ticks(UINT id, int count)
    {
        for (int i = 0; i < count; ++i)
            table.OnTimer(id);
    }
};

TEST_F(Table, CardsLandInQueueOrderOneEverySixTicksAndAFullRowDropsTheSixth)
{
    table.QueueDealCard(2, 0x01);
    // Read before any card lands. Queued cards do not count as part of the row, so this is the
    // place of the first card.
    const POINT target = table.Row(2).GetNextCardPoint();
    table.QueueDealCard(2, 0x02);
    table.QueueDealCard(5, 0x03);   // no such seat
    EXPECT_EQ(table.DealQueue().size(), 2u);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"start 110 30"})) << "queueing again restarts nothing";
    Ticks(kTimerDeal, 5);
    EXPECT_EQ(table.Row(2).GetCardCount(), 0);
    const POINT origin = table.DealOrigin();
    // The step is divided before it is multiplied, and the expectation has to round the same way:
    // over a distance of 100 the step is 16 and five ticks make 80, not 83. The sixth tick lands
    // the card.
    EXPECT_EQ(table.FlyingPoint().x, origin.x + 5 * ((target.x - origin.x) / 6));
    Ticks(kTimerDeal, 1);
    EXPECT_EQ(CardsOf(table.Row(2)), (std::vector<BYTE>{0x01}));
    EXPECT_EQ(table.FlyingPoint().x, origin.x) << "the next card starts from the deal origin";
    Ticks(kTimerDeal, 6);
    EXPECT_EQ(CardsOf(table.Row(2)), (std::vector<BYTE>{0x01, 0x02}));
    EXPECT_EQ(sink.finished, 1);
    EXPECT_FALSE(table.IsDealing());

    // The row already holds two cards, so 3, 4 and 5 fill it and 6 finds no room. Four cards at
    // six ticks each make the 24 ticks below.
    for (BYTE card = 3; card <= 6; ++card)
        table.QueueDealCard(2, card);
    Ticks(kTimerDeal, 24);
    EXPECT_EQ(CardsOf(table.Row(2)), (std::vector<BYTE>{1, 2, 3, 4, 5}));
    table.QueueDealCard(2, 0x07);
    table.FinishDeal();
    EXPECT_EQ(CardsOf(table.Row(2)), (std::vector<BYTE>{1, 2, 3, 4, 5}));
    // One end came from the first two cards and one from the 24 ticks. FinishDeal adds none,
    // although it had a card to land.
    EXPECT_EQ(sink.finished, 2) << "finishing at once posts nothing";
}

TEST_F(Table, FinishDealLandsEveryCardAtOnce)
{
    for (WORD seat = 0; seat < 4; ++seat)
        table.QueueDealCard(seat, BYTE(0x01 + seat));
    table.QueueDealCard(1, 0x22);
    table.FinishDeal();
    EXPECT_FALSE(table.IsDealing());
    EXPECT_EQ(CardsOf(table.Row(1)), (std::vector<BYTE>{0x02, 0x22}));
    // Landing the cards at once must also stop the deal timer, or it would go on ticking with an
    // empty queue.
    EXPECT_EQ(sink.log.back(), "stop 110");
    EXPECT_EQ(sink.finished, 0);
}

TEST_F(Table, ChipMovesCarryTheMovingSeatsStackAndPayoutsClearTheStacks)
{
    // Stacks are numbered 2 * seat + kind: seat 1 has stack 2 for the round and 3 for the total,
    // and seat 3 has its total in stack 7. The pot is 50 + 200 + 100 = 350; the negative stack and
    // the seat that does not exist add nothing.
    table.SetSeatStack(1, kRoundStack, 50);
    table.SetSeatStack(1, kTotalStack, 200);
    table.SetSeatStack(3, kTotalStack, 100);
    table.SetSeatStack(0, kRoundStack, -20);
    table.SetSeatStack(9, kRoundStack, 999);
    EXPECT_EQ(table.Pot(), 350) << "stacks of 0 or less count nothing";

    table.AnimateBet(1);
    // A bet starts at the player's face and moves to the stack's resting point. The move takes
    // three ticks, after which the stack is drawn at rest again.
    EXPECT_EQ(table.StackDrawPoint(2).x, table.facePoints[1].x);
    EXPECT_EQ(table.StackDrawPoint(3).x, table.stackPoints[3].x) << "the total stays put during a bet";
    Ticks(kTimerChips, 3);
    EXPECT_EQ(table.MovingSeat(), kNoSeat);
    EXPECT_EQ(table.StackDrawPoint(2).x, table.stackPoints[2].x);

    table.AnimatePayout(3, 1);
    // Started while the first payout is still under way. Three ticks in all end both, and the
    // stacks are emptied by then.
    table.AnimatePayout(1, 1);
    Ticks(kTimerPayout, 2);
    EXPECT_TRUE(table.MoveRunning());
    Ticks(kTimerPayout, 1);
    EXPECT_FALSE(table.MoveRunning());
    EXPECT_EQ(table.Stack(2).GetAmount(), 0);
    EXPECT_EQ(table.Stack(3).GetAmount(), 0);
    EXPECT_EQ(table.Stack(7).GetAmount(), 0);
    EXPECT_EQ(table.Pot(), 0);
}

// The frame's ready badge (44 x 22, centred on the seat's ready point)
// keeps clear of the seat's chips: the chips left at a game's end stay on
// the table while the seats are ready for the next.
TEST_F(Table, EverySeatsReadyBadgeKeepsClearOfItsChips)
{
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const POINT ready = table.readyPoints[std::size_t(seat)];
        const RECT badge {ready.x - 22, ready.y - 11, ready.x + 22, ready.y + 11};
        for (int kind = 0; kind < 2; ++kind) {
            const POINT at = table.stackPoints[std::size_t(2 * seat + kind)];
            const RECT chips = CGoldView::Area(at.x, at.y);
            // Two rectangles are apart when one ends where the other begins or earlier, on either
            // axis. Touching edges count as apart because a RECT's right and bottom lie outside
            // it.
            const bool apart = badge.right <= chips.left || chips.right <= badge.left || badge.bottom <= chips.top
                               || chips.bottom <= badge.top;
            EXPECT_TRUE(apart) << "seat " << seat << " stack " << kind;
        }
    }
}

TEST_F(Table, HistoryAddsUpPerUserAndTheBannerGoesAfterItsTimer)
{
    table.AddHistoryResult(0, 8001, u"东家", 300);
    table.AddHistoryResult(0, 8001, u"东家", -100);
    EXPECT_EQ(table.History(0).total, 200);
    table.AddHistoryResult(0, 8009, std::u16string(200, u'x'), -50);
    // The sum belongs to the user, not to the seat: a new user id starts again from its own
    // result, -50 instead of 200 - 50. The name of 200 characters is cut to the panel's limit.
    EXPECT_EQ(table.History(0).userId, 8009u);
    EXPECT_EQ(table.History(0).total, -50);
    EXPECT_EQ(table.History(0).name.size(), StudTable::kHistoryNameLength);

    table.ShowAllInBanner(true);
    table.ShowAllInBanner(true);
    // Showing the banner again while it is up must not start its timer a second time.
    EXPECT_EQ(std::count(sink.log.begin(), sink.log.end(), "start 112 3000"), 1);
    table.OnTimer(kTimerBanner);
    EXPECT_FALSE(table.BannerOn());
}

// A playing seat's coins in hand from amounts the server may send: the
// 64-bit ends hold instead of wrapping.
TEST_F(Table, CoinsInHandHoldAtTheEndsOfTheRange)
{
    struct Case {
        std::int64_t start, round, total, left;
    };
    // Coins in hand are start - round - total, held at the ends of the range. INT64_MIN + 5 less 3
    // and 4 would fall two below the minimum and stays on it; 0 - INT64_MIN is one above the
    // maximum and gives INT64_MAX.
    const Case cases[] = {
        {5000, 200, 100, 4700},
        {INT64_MIN, 1, 0, INT64_MIN},
        {INT64_MIN + 5, 3, 4, INT64_MIN},
        {INT64_MAX, -1, -1, INT64_MAX},
        {-1, INT64_MAX, INT64_MAX, INT64_MIN},
        {0, INT64_MIN, 0, INT64_MAX},
    };
    for (const Case& c : cases) {
        table.SetSeatStartScore(1, c.start);
        table.SetSeatStack(1, kRoundStack, c.round);
        table.SetSeatStack(1, kTotalStack, c.total);
        EXPECT_EQ(table.CoinsInHand(1), c.left) << c.start << " " << c.round << " " << c.total;
    }
}

} // namespace
