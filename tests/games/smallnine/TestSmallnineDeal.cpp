// The deal and the reveal on the view's timers, driven tick by tick: the key
// card, the order in which the eight steps reach the hands from the start
// seat, the deal sounds, and both ways the hands open.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DealAnimation.h"

using namespace smallnine;

namespace {

// The maps hold the latest state of each control, while `order` and `revealed` keep the sequence
// of calls. Timers never fire here; the tests call OnTimer themselves.
class RecordingSink : public IDealSink {
public:
    void StartDealTimer(UINT id, UINT ms) override { timers[id] = ms; }
    void StopDealTimer(UINT id) override { timers.erase(id); }
    void SetControlCards(int control, const std::vector<BYTE>& shown) override
    {
        cards[control] = shown;
        // An empty list clears a control and is no dealt card, so it stays out of `order`.
        if (!shown.empty())
            order.push_back(control);
    }
    void ShowControl(int control, bool on) override { visible[control] = on; }
    void SetControlSwing(int hand, bool automatic, int counter) override { swing[hand] = {automatic, counter}; }
    void SetControlCovered(int hand, bool on) override { covered[hand] = on; }
    void SetControlAutoReveal(int hand, bool on) override
    {
        // Only switching on counts as a reveal; switching off changes `swinging` alone.
        if (on)
            revealed.push_back(hand);
        swinging[hand] = on;
    }
    void DealSound() override { ++sounds; }

    std::map<UINT, UINT> timers;
    std::map<int, std::vector<BYTE>> cards;
    std::vector<int> order;
    std::map<int, bool> visible, covered, swinging;
    std::map<int, std::pair<bool, int>> swing;
    std::vector<int> revealed;
    int sounds = 0;
};

// All eight values differ, so a card that lands in the wrong hand or place shows up in a
// comparison.
const Hands kHands = {{{0x01, 0x12}, {0x23, 0x34}, {0x05, 0x16}, {0x27, 0x38}}};

struct Dealing : testing::Test {
    // Runs the key card and the eight dealing steps, and the step that shows
    // the hands; returns the hands in the order they got their cards.
    std::vector<int> Deal(BYTE startSeat, bool automatic)
    {
        // Set before the deal starts, since it decides which way the hands open once the last step
        // is done.
        deal.m_autoReveal = automatic;
        deal.SetDealtHands(kHands, 0x33, startSeat);
        EXPECT_EQ(sink.cards[kKeyCardControl], std::vector<BYTE>{0x33});
        EXPECT_TRUE(sink.visible[kKeyCardControl]);
        EXPECT_EQ(sink.timers[kTimerKeyCard], 1000u);
        // The key card was recorded in `order` like any other control; without this the list would
        // begin with it.
        sink.order.clear();
        EXPECT_TRUE(deal.OnTimer(kTimerKeyCard));
        EXPECT_FALSE(sink.visible[kKeyCardControl]);
        EXPECT_FALSE(sink.timers.count(kTimerKeyCard));
        // Eight steps are two rounds over the four hands, one card per step.
        for (int step = 0; step < 8; ++step) {
            EXPECT_EQ(sink.timers[kTimerDealStep], 200u) << step;
            deal.OnTimer(kTimerDealStep);
        }
        // Copied before the ninth tick, because showing the full hands goes through the same sink
        // and could add to `order`.
        std::vector<int> dealt = sink.order;
        // The ninth tick deals nothing: it shows the hands and ends the step timer.
        deal.OnTimer(kTimerDealStep);
        EXPECT_EQ(deal.m_dealStep, DealAnimation::kDoneStep);
        EXPECT_FALSE(sink.timers.count(kTimerDealStep));
        return dealt;
    }

    RecordingSink sink;
    DealAnimation deal{sink};
};

TEST_F(Dealing, StepsGoRoundFromTheStartSeatWithABackThenTheSecondCard)
{
    const std::vector<int> order = Deal(2, true);
    // Seats count up from the start seat and wrap after 3, so a start at 2 gives 2, 3, 0, 1, and
    // the second round repeats it.
    EXPECT_EQ(order, (std::vector<int>{2, 3, 0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(sink.sounds, 9) << "one at the key card, one per dealt card";
    for (int hand = 0; hand < kHandCount; ++hand) {
        EXPECT_EQ(sink.cards[hand], (std::vector<BYTE>{kHands[std::size_t(hand)][0], kHands[std::size_t(hand)][1]}));
        EXPECT_EQ(sink.swing[hand], (std::pair<bool, int>{true, 1}));
    }
}

TEST_F(Dealing, TheSecondRoundShowsABackAndTheHandsSecondCard)
{
    deal.SetDealtHands(kHands, 0x33, 1);
    deal.OnTimer(kTimerKeyCard);
    // Four steps give each hand its first card, shown as a back. Hand 1 is the start seat, so the
    // fifth step comes back to it.
    for (int step = 0; step < 4; ++step)
        deal.OnTimer(kTimerDealStep);
    EXPECT_EQ(sink.cards[1], std::vector<BYTE>{kCardBack});
    deal.OnTimer(kTimerDealStep);
    // The sum is 0x34, the second card of hand 1 in kHands; the first card stays a back until the
    // hands are shown.
    EXPECT_EQ(sink.cards[1], (std::vector<BYTE>{kCardBack, 0x23 + 0x11}));
}

TEST_F(Dealing, TheAutomaticRevealGoesOneTwoThreeZeroWhateverTheStart)
{
    for (BYTE start : {0, 3}) {
        // Assigning clears the records but keeps the same object, the one `deal` was built with.
        // `deal` itself is carried over, so the second pass also proves that a finished deal can
        // be followed by another.
        sink = RecordingSink();
        Deal(start, true);
        // The first hand opens after 100 ms and the others 3000 ms apart; with the closing 3000 ms
        // the reveal takes 100 + 3 * 3000 + 3000 = 12100 ms.
        EXPECT_EQ(sink.timers[kTimerRevealStep], 100u);
        for (int turn = 0; turn < 4; ++turn) {
            deal.OnTimer(kTimerRevealStep);
            // After the fourth turn no step is left, so the end timer takes over from the step
            // timer.
            if (turn < 3)
                EXPECT_EQ(sink.timers[kTimerRevealStep], 3000u);
        }
        EXPECT_EQ(sink.revealed, (std::vector<int>{1, 2, 3, 0})) << int(start);
        EXPECT_FALSE(sink.timers.count(kTimerRevealStep));
        EXPECT_EQ(sink.timers[kTimerRevealEnd], 3000u);
        // Stopping the dealing leaves the reveal running.
        deal.StopDealing();
        EXPECT_TRUE(sink.timers.count(kTimerRevealEnd));
        deal.OnTimer(kTimerRevealEnd);
        for (int hand = 0; hand < kHandCount; ++hand) {
            EXPECT_FALSE(sink.swinging[hand]);
            EXPECT_FALSE(sink.covered[hand]);
        }
        EXPECT_TRUE(sink.timers.empty());
    }
}

TEST_F(Dealing, RubbingCoversEveryHandAtOnceAndOpensThemTwelveSecondsLater)
{
    Deal(0, false);
    for (int hand = 0; hand < kHandCount; ++hand) {
        EXPECT_TRUE(sink.covered[hand]) << hand;
        // No automatic swing and a counter of 0, against true and 1 in the automatic reveal.
        EXPECT_EQ(sink.swing[hand], (std::pair<bool, int>{false, 0}));
    }
    EXPECT_EQ(sink.timers[kTimerRevealEnd], 12000u);
    EXPECT_FALSE(sink.timers.count(kTimerRevealStep));
    deal.OnTimer(kTimerRevealEnd);
    for (int hand = 0; hand < kHandCount; ++hand)
        EXPECT_FALSE(sink.covered[hand]);
    // Here the hands open by losing their cover; the automatic reveal is never switched on for any
    // of them.
    EXPECT_TRUE(sink.revealed.empty());
    // The false return tells the caller that the id was not handled.
    EXPECT_FALSE(deal.OnTimer(999)) << "other timers are not the deal's";
}

} // namespace
