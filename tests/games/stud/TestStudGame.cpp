// The stud game state as the dialog drives it: what each server message,
// scene, button and count-down does to the round and asks of the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "RecordingStudView.h"
#include "StudGame.h"
#include "StudRecordBytes.h"

namespace {

using namespace stud;
using studbytes::Bytes;
using studbytes::put;
using studtest::RecordingStudView;

// Drives a StudGame with hand-built records and button calls, then checks both the round it holds
// and the log of the view it talks to. The shared fixture seats three users and leaves chair 3
// empty, with chair 2 as the own chair by the view's default. Most tests begin with startRound(),
// which also empties the log, so later checks see the effects of the calls under test. The clock
// and refused-record suites build their own view and game for each case. Order matters in many
// checks, so they compare whole logs, first or last lines, or positions.
class StudGameTest : public ::testing::Test {
protected:
    // Chair 3 stays empty on purpose: the records still carry cards and amounts for it, which
    // shows what the game does with data for a chair nobody sits on.
    StudGameTest()
    {
        view.users[0] = SeatUser{1001, 5000, u"甲"};
        view.users[1] = SeatUser{1002, 6000, u"乙"};
        view.users[2] = SeatUser{1003, 7000, u"丙"};
    }

    bool message(WORD sub, const Bytes& bytes) { return game.handleGameMessage(sub, bytes.data(), bytes.size()); }
    bool scene(BYTE status, const Bytes& bytes) { return game.handleGameScene(status, bytes.data(), bytes.size()); }

    // A failed ASSERT here leaves this helper alone; the calling test goes on and fails in its own
    // checks. Seats changed after this call come too late for the start scores, which are taken
    // when the round starts.
    void startRound(Bytes record = studbytes::roundStart())
    {
        ASSERT_TRUE(message(kSubRoundStart, record));
        view.log.clear();
    }

    std::vector<std::string> linesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : view.log) {
            // Searching backwards from index 0 can match at the very start alone, so "deal" picks
            // the dealt cards and not "finish deal".
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    std::ptrdiff_t position(const std::string& line) const
    {
        // Gives the index of the first equal line, or -1 if there is none.
        auto it = std::find(view.log.begin(), view.log.end(), line);
        return it == view.log.end() ? -1 : it - view.log.begin();
    }

    // Must stay above game: members are built in the order they are declared, and game is
    // constructed from this view.
    RecordingStudView view;
    StudGame game{view};
};

TEST_F(StudGameTest, RoundStartAntesEverySeatedChairAndDealsTwoPasses)
{
    ASSERT_TRUE(message(kSubRoundStart, studbytes::roundStart()));
    const StudRound& r = game.round();
    EXPECT_EQ(r.gameStatus, kStatusPlaying);
    EXPECT_EQ(r.maxScore, 4000);
    EXPECT_EQ(r.followAmount, 30);
    EXPECT_EQ(r.cellScore, 25);
    EXPECT_EQ(r.turnMaximum, 2000);
    EXPECT_EQ(r.currentChair, 1);
    // The record holds cards for chair 3 too, but without a user it does not play, pays no ante
    // and is dealt nothing. Each seated chair starts with a total equal to the cell score of 25.
    EXPECT_EQ(r.playing, (std::array<bool, 4>{true, true, true, false}));
    EXPECT_EQ(r.startScores, (std::array<std::int64_t, 4>{5000, 6000, 7000, 0}));
    EXPECT_EQ(r.totalStacks, (std::array<std::int64_t, 4>{25, 25, 25, 0}));
    EXPECT_EQ(r.names[1], u"乙");
    EXPECT_EQ(view.log.front(), "flash");
    EXPECT_TRUE(view.logged("raise texts 100|50|20"));
    EXPECT_TRUE(view.logged("ante 0"));
    EXPECT_FALSE(view.logged("ante 3"));
    EXPECT_TRUE(view.logged("peekable 2 1"));
    EXPECT_FALSE(view.logged("finish deal")) << "a round start does not land pending cards";
    // Only the own chair's hidden card is known; then every face-up card.
    EXPECT_EQ(linesStartingWith("deal"), (std::vector<std::string>{"deal 0 0x00", "deal 1 0x00", "deal 2 0x2d",
                                                                    "deal 0 0x05", "deal 1 0x16", "deal 2 0x27"}));
    EXPECT_EQ(r.rows[2].count, 2);
    EXPECT_FALSE(r.rows[2].firstShown);
    EXPECT_EQ(view.log.back(), "sound GAME_START.wav");
}

TEST_F(StudGameTest, ShowAllRoundStartShowsEveryFirstCard)
{
    Bytes record = studbytes::roundStart();
    // Sets the show-all flag, which roundStart() leaves at 0. The other chairs' first cards then
    // arrive with their real values in place of 0x00.
    put(record, 48, 1, 1);
    ASSERT_TRUE(message(kSubRoundStart, record));
    EXPECT_EQ(linesStartingWith("deal").front(), "deal 0 0x01");
    EXPECT_EQ(linesStartingWith("deal")[1], "deal 1 0x12");
    EXPECT_TRUE(game.round().rows[0].firstShown);
}

TEST_F(StudGameTest, BetNoticeLandsFlyingCardsFirstAndGivesTheOwnTurn)
{
    startRound();
    // Chair 1 bets 120 and chair 2, the own chair, is next, so one notice covers both the chip
    // movement and the start of a turn. Raises are on because 120 exceeds the own bet of 0.
    ASSERT_TRUE(message(kSubBetNotice, studbytes::betNotice(1, 2, 120, 120)));
    EXPECT_LT(position("finish deal"), position("bet move 1"));
    EXPECT_EQ(game.round().roundStacks[1], 120);
    EXPECT_EQ(game.round().followAmount, 120);
    EXPECT_EQ(game.round().currentChair, 2);
    EXPECT_EQ(game.round().turnCount, 1);
    EXPECT_TRUE(view.logged("buttons hand 0 raises 1 tray 1")) << "two cards cannot show hand";
    EXPECT_TRUE(view.logged("timer 201 chair 2 30"));
    EXPECT_TRUE(view.logged("sound ADD_SCORE.wav"));
    EXPECT_EQ(view.log.back(), "enable follow");
}

TEST_F(StudGameTest, BetNoticeReachingAChairsLimitDeclaresShowHand)
{
    // Has to be set before startRound(), which copies the score into the round. It becomes this
    // chair's limit because it is smaller than the turn maximum.
    view.users[1]->treasure = 1000;  // under the turn maximum of 2000
    startRound();
    // The bet of 975 and the ante of 25 make exactly 1000, so the notice itself declares show hand
    // without any button being pressed.
    ASSERT_TRUE(message(kSubBetNotice, studbytes::betNotice(1, 0, 975, 975)));
    EXPECT_TRUE(game.round().showHandDeclared);
    EXPECT_TRUE(view.logged("banner 1"));
    EXPECT_TRUE(view.logged("sound SHOW_HAND.wav"));
    EXPECT_FALSE(view.logged("buttons hand 0 raises 1 tray 1")) << "not the own turn";
}

TEST_F(StudGameTest, BetNoticeForNobodyNextStartsNoCountDown)
{
    startRound();
    // kNoChair is a valid next chair in this record, unlike other numbers past the table such as
    // 300, which are refused.
    ASSERT_TRUE(message(kSubBetNotice, studbytes::betNotice(1, kNoChair, 50, 50)));
    EXPECT_TRUE(linesStartingWith("timer").empty());
}

TEST_F(StudGameTest, FoldNoticeTurnsTheRowOverAndStopsTheFoldersCountDown)
{
    startRound();
    // The count-down belongs to the chair that is about to fold, which is the condition for
    // stopping it.
    view.timeChair = 1;
    ASSERT_TRUE(message(kSubFoldNotice, studbytes::foldNotice(1, 3000)));
    EXPECT_FALSE(game.round().playing[1]);
    // The row keeps its two cards, but both now show as backs.
    EXPECT_TRUE(view.logged("row 1 [0x00 0x00]"));
    EXPECT_TRUE(view.logged("peekable 1 0"));
    EXPECT_EQ(game.round().maxScore, 3000);
    // The new maximum replaces the turn maximum as well, which was 2000 after the round start.
    EXPECT_EQ(game.round().turnMaximum, 3000);
    EXPECT_TRUE(view.logged("stakes 3000 25"));
    EXPECT_TRUE(view.logged("kill 201"));
    EXPECT_EQ(view.log.back(), "sound GIVE_UP.wav");
    EXPECT_EQ(game.round().gameStatus, kStatusPlaying) << "another chair's fold";

    view.log.clear();
    // Now the count-down is another chair's, so the fold of chair 0 must leave it running.
    // Repeating 3000 as the maximum also shows that unchanged stakes are not sent to the view
    // again.
    view.timeChair = 2;
    ASSERT_TRUE(message(kSubFoldNotice, studbytes::foldNotice(0, 3000)));
    EXPECT_FALSE(view.logged("kill 201"));
    EXPECT_FALSE(view.logged("stakes 3000 25")) << "the max did not change";
}

TEST_F(StudGameTest, OwnFoldEndsTheOwnGameAndAChangedMaxReshowsTheOwnTurn)
{
    startRound();
    // Gives the own chair its turn, so that a later change of the maximum has buttons to refresh.
    ASSERT_TRUE(message(kSubBetNotice, studbytes::betNotice(1, 2, 60, 60)));
    view.log.clear();
    // The maximum falls from 4000 to 3000 while chair 2 is to act, and what its buttons allow
    // depends on that maximum, so they are shown again.
    ASSERT_TRUE(message(kSubFoldNotice, studbytes::foldNotice(0, 3000)));
    EXPECT_TRUE(view.logged("buttons hand 0 raises 1 tray 1"));
    view.log.clear();
    // The maximum changes once more and chair 2 was still the one to act, but it is also the
    // folder, so its own game is over.
    ASSERT_TRUE(message(kSubFoldNotice, studbytes::foldNotice(2, 2500)));
    EXPECT_EQ(game.round().gameStatus, kStatusFree);
    EXPECT_TRUE(view.logged("status 0"));
    EXPECT_FALSE(view.logged("buttons hand 0 raises 1 tray 1")) << "the folder is not offered the buttons";
}

TEST_F(StudGameTest, DealNoticeCollectsTheRoundAndDealsFromTheFirstChair)
{
    startRound();
    // Puts 120 in front of chair 1, so the deal has something to collect: 25 + 120 = 145 in its
    // total.
    ASSERT_TRUE(message(kSubBetNotice, studbytes::betNotice(1, 2, 120, 120)));
    view.log.clear();
    ASSERT_TRUE(message(kSubDealNotice, studbytes::dealNotice(2, 2, 0, 3500)));
    const StudRound& r = game.round();
    EXPECT_EQ(r.followAmount, 0);
    EXPECT_EQ(r.maxScore, 3500);
    EXPECT_EQ(r.currentChair, 0);
    EXPECT_EQ(r.turnCount, 0);
    EXPECT_EQ(r.roundStacks, (std::array<std::int64_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(r.totalStacks, (std::array<std::int64_t, 4>{25, 145, 25, 0}));
    // Cards still in flight land before the collecting and the new cards; a single line precedes
    // this one.
    EXPECT_EQ(position("finish deal"), 1);
    // Chips are collected for every chair, the empty one included, unlike the deal.
    EXPECT_TRUE(view.logged("collect 3"));
    // Chair 3 sits out; the deal goes round from chair 2, card by card.
    EXPECT_EQ(linesStartingWith("deal"), (std::vector<std::string>{"deal 2 0x13", "deal 0 0x11", "deal 1 0x12",
                                                                    "deal 2 0x23", "deal 0 0x21", "deal 1 0x22"}));
    // Two cards from the round start and two from this notice.
    EXPECT_EQ(r.rows[2].count, 4);
    EXPECT_EQ(view.log.back(), "sound ADD_SCORE.wav");
}

TEST_F(StudGameTest, ASixthCardIsDroppedFromTheRow)
{
    startRound();
    // The round start gave two cards and each pass adds two, which would make six.
    for (int deal = 0; deal < 2; ++deal)
        ASSERT_TRUE(message(kSubDealNotice, studbytes::dealNotice(2, 0, 0)));
    EXPECT_EQ(game.round().rows[0].count, 5);
    // Chair 0 gets 0x11 and 0x21 from each notice. The second 0x11 takes the last place, and the
    // 0x21 after it is dropped.
    EXPECT_EQ(game.round().rows[0].cards[4], 0x11);
}

TEST_F(StudGameTest, RoundEndShowsTheResultWithPayoutsHistoryAndHiddenCards)
{
    startRound();
    // The own chair 2 loses 300, which selects the losing sound, whatever the other chairs did.
    ASSERT_TRUE(message(kSubRoundEnd, studbytes::roundEnd(-200, 500, -300, 0)));
    EXPECT_TRUE(view.logged("sound GAME_LOST.wav"));
    ASSERT_EQ(view.systemTexts.size(), 1u);
    EXPECT_EQ(view.systemTexts[0].ToUtf8(), "胜负情况\n甲:-200\n乙:+500\n丙:-300\n");
    // Chair 1 has the highest change and is the target for all playing chairs, itself included.
    EXPECT_EQ(linesStartingWith("payout"),
              (std::vector<std::string>{"payout 0 to 1", "payout 1 to 1", "payout 2 to 1"}));
    // The first card was 0x00 until now; its value comes from the end record, while the second
    // card is the one dealt face up.
    EXPECT_TRUE(view.logged("row 0 [0x01 0x05] shown"));
    EXPECT_TRUE(view.logged("row 1 [0x12 0x16] shown"));
    EXPECT_EQ(linesStartingWith("history"),
              (std::vector<std::string>{"history 0 1001 甲 -200", "history 1 1002 乙 500", "history 2 1003 丙 -300"}));
    EXPECT_TRUE(view.logged("hide buttons"));
    // Three seconds for the result. The start button returns through this timer and not directly
    // from the round end.
    EXPECT_TRUE(view.logged("timer 202 chair 2 3"));
    const StudRound& r = game.round();
    EXPECT_EQ(r.gameStatus, kStatusFree);
    EXPECT_EQ(r.currentChair, kNoChair);
    EXPECT_EQ(r.maxScore, 0);
    EXPECT_EQ(r.playing, (std::array<bool, 4>{}));
    // The live round is reset, but the end record stays readable in lastEnd.
    EXPECT_EQ(r.lastEnd.scoreChanges[1], 500);
}

// A folded hand stays turned over at the end: its hidden card is not laid
// open beside up cards that show their backs.
TEST_F(StudGameTest, RoundEndLeavesAFoldedRowTurnedOver)
{
    startRound();
    // The own chair folds, so its row is already turned over when the end record brings a first
    // card for it.
    ASSERT_TRUE(message(kSubFoldNotice, studbytes::foldNotice(2, 3000)));
    view.log.clear();
    ASSERT_TRUE(message(kSubRoundEnd, studbytes::roundEnd(-100, 400, -100, 0)));
    EXPECT_TRUE(view.logged("row 1 [0x12 0x16] shown"));
    EXPECT_TRUE(view.logged("row 0 [0x01 0x05] shown"));
    EXPECT_EQ(linesStartingWith("row 2"), std::vector<std::string>{}) << "the folded own row is not laid open";
}

TEST_F(StudGameTest, RoundEndDuringADealWaitsForTheDealToFinish)
{
    startRound();
    // The view reports cards still moving, which holds back the result but not the sound.
    view.dealing = true;
    ASSERT_TRUE(message(kSubRoundEndAgain, studbytes::roundEnd(-200, -500, 700, 0)));
    EXPECT_TRUE(view.logged("sound GAME_WIN.wav"));
    EXPECT_TRUE(view.systemTexts.empty());
    // The flag is cleared before the call, as the game asks the view and does not keep a copy that
    // the test could set.
    view.dealing = false;
    game.onDealFinished();
    ASSERT_EQ(view.systemTexts.size(), 1u);
    EXPECT_EQ(view.systemTexts[0].ToUtf8(), "胜负情况\n甲:-200\n乙:-500\n丙:+700\n");
}

TEST_F(StudGameTest, NoWinnerMovesNoChipsToAWinner)
{
    // With nobody ahead there is no winner's seat: the losers' chips stay.
    startRound();
    // The highest change is 0, which does not count as a win. It is also written without a plus
    // sign, unlike a gain.
    ASSERT_TRUE(message(kSubRoundEnd, studbytes::roundEnd(-100, -100, 0, 0)));
    EXPECT_TRUE(linesStartingWith("payout").empty());
    ASSERT_EQ(view.systemTexts.size(), 1u);
    EXPECT_EQ(view.systemTexts[0].ToUtf8(), "胜负情况\n甲:-100\n乙:-100\n丙:0\n");
}

TEST_F(StudGameTest, DecimalResultsAreWrittenInWholeUnitsAndHundredths)
{
    // Decimal mode comes with the scene, as the round start record has no field for it, and it has
    // to survive the start of the round.
    ASSERT_TRUE(scene(kStatusFree, studbytes::freeScene(1000, 1, 0)));
    startRound();
    ASSERT_TRUE(message(kSubRoundEnd, studbytes::roundEnd(-500, 1234, -734, 0)));
    ASSERT_EQ(view.systemTexts.size(), 1u);
    // Further digits are cut: 1234 gives 1.23 and -734 gives -0.73. For -500 the whole part is 0,
    // which carries no sign, so the minus has to come from the amount itself.
    EXPECT_EQ(view.systemTexts[0].ToUtf8(), "胜负情况\n甲:-0.50\n乙:+1.23\n丙:-0.73\n");
}

TEST_F(StudGameTest, AnEmptyChairWithAChangeStillEntersTheHistory)
{
    startRound();
    ASSERT_TRUE(message(kSubRoundEnd, studbytes::roundEnd(-200, -100, -300, 600)));
    // With no user, the id is 0 and the name empty, which leaves two spaces in a row before the
    // change.
    EXPECT_TRUE(view.logged("history 3 0  600"));
    EXPECT_TRUE(view.logged("payout 3 to 3"));
}

TEST_F(StudGameTest, DealFinishedGivesTheCurrentChairItsTurn)
{
    Bytes record = studbytes::roundStart();
    // Offset 4 is the current chair, which roundStart() sets to 1.
    put(record, 4, 2, 2);  // the own chair acts first
    startRound(record);
    // The turn starts here and not with the round start, so the buttons and the count-down wait
    // until the cards have landed.
    game.onDealFinished();
    EXPECT_EQ(game.round().turnCount, 1);
    EXPECT_TRUE(view.logged("activate"));
    EXPECT_TRUE(view.logged("buttons hand 0 raises 1 tray 1"));
    EXPECT_EQ(view.log.back(), "timer 201 chair 2 30");
}

TEST_F(StudGameTest, BetButtonsSendTheClampedBet)
{
    startRound();
    game.onBetClicked(kBetShowHand);
    EXPECT_TRUE(game.round().showHandDeclared);
    // The buttons go and the count-down stops before the bet is sent.
    EXPECT_EQ(view.log, (std::vector<std::string>{"banner 1", "hide buttons", "kill 201", "send 1 size 8"}));
    // Limit 2000 (the turn maximum) less the ante of 25.
    EXPECT_EQ(view.sent.back(), (Bytes{1, 0, 0xB7, 0x07, 0, 0, 0, 0, 0, 0}));

    view.log.clear();
    game.onBetClicked(kBetRaiseOne);
    EXPECT_EQ(view.sent.back(), (Bytes{1, 0, 50, 0, 0, 0, 0, 0, 0, 0})) << "20 over the follow amount of 30";
    EXPECT_FALSE(view.logged("banner 1"));
}

TEST_F(StudGameTest, FoldLockAndPeekRequests)
{
    startRound();
    game.onFoldClicked();
    EXPECT_EQ(view.log, (std::vector<std::string>{"kill 201", "hide buttons", "send 2 size 0"}));
    game.onLockClicked(true);
    // After the sub command come four data bytes: the first follows the requested state, and the
    // third is 1 for locking and unlocking alike.
    EXPECT_EQ(view.sent.back(), (Bytes{3, 0, 1, 0, 1, 0}));
    game.onLockClicked(false);
    EXPECT_EQ(view.sent.back(), (Bytes{3, 0, 0, 0, 1, 0}));
    game.onPeekCard();
    EXPECT_EQ(view.log.back(), "sound SeeCard.wav");

    view.lookingOn = true;
    // Remembers the count because sent already holds the requests made above and is not emptied.
    const std::size_t sent = view.sent.size();
    game.onLockClicked(true);
    game.onLockClicked(false);
    EXPECT_EQ(view.sent.size(), sent) << "a watcher sends no lock request";
}

TEST_F(StudGameTest, StartClearsTheTableAndReportsReady)
{
    startRound();
    game.onStartClicked();
    // The start count-down is stopped first, since reaching zero would close the client.
    EXPECT_EQ(view.log.front(), "kill 200");
    EXPECT_TRUE(view.logged("stacks 1 0 0"));
    EXPECT_TRUE(view.logged("row 2 []"));
    EXPECT_TRUE(view.logged("start buttons 0"));
    // The ready report follows the clearing of the table, with just the button sound after it.
    EXPECT_EQ(view.log[view.log.size() - 2], "ready");
    EXPECT_EQ(view.log.back(), "sound HIT_BUTTON.wav");
    const StudRound& r = game.round();
    EXPECT_EQ(r.cellScore, 0);
    // The table is emptied to a state without stakes, turn or start scores, so nothing of the old
    // game carries over into the next.
    EXPECT_EQ(r.currentChair, kNoChair);
    EXPECT_EQ(r.startScores, (std::array<std::int64_t, 4>{}));
    EXPECT_EQ(r.rows[2], CardRow{});
}

TEST_F(StudGameTest, FreeSceneOffersStartOrShowsTheLock)
{
    ASSERT_TRUE(scene(kStatusFree, studbytes::freeScene(50, 0, 0)));
    // A free table has no maximum yet, so the stakes line shows 0 beside the cell score.
    EXPECT_EQ(view.log, (std::vector<std::string>{"decimal 0", "stakes 0 50", "start buttons 1",
                                                  "timer 200 chair 2 30"}));
    view.log.clear();
    ASSERT_TRUE(scene(kStatusFree, studbytes::freeScene(50, 0, 1)));
    // With the table locked the start button is withdrawn and no start count-down begins.
    EXPECT_EQ(view.log, (std::vector<std::string>{"decimal 0", "stakes 0 50", "lock button 1", "start buttons 0"}));
    view.log.clear();
    view.lookingOn = true;
    ASSERT_TRUE(scene(kStatusFree, studbytes::freeScene(50, 0, 0)));
    // A watcher gets the settings but neither button nor timer, since there is nothing for it to
    // start.
    EXPECT_EQ(view.log, (std::vector<std::string>{"decimal 0", "stakes 0 50"}));
}

TEST_F(StudGameTest, PlaySceneRestoresTheRound)
{
    // Chair c brings c + 2 cards, a round bet of 10 * (c + 1) and a total of 100 * (c + 1), so a
    // value read for the wrong chair shows at once.
    ASSERT_TRUE(scene(kStatusPlaying, studbytes::playScene(2)));
    const StudRound& r = game.round();
    EXPECT_EQ(r.gameStatus, kStatusPlaying);
    EXPECT_EQ(r.maxScore, 4000);
    EXPECT_EQ(r.followAmount, 40);
    EXPECT_EQ(r.currentChair, 2);
    // The amounts of the empty chair 3 are taken over as they stand, whereas its five cards are
    // not.
    EXPECT_EQ(r.roundStacks, (std::array<std::int64_t, 4>{10, 20, 30, 40}));
    EXPECT_EQ(r.totalStacks, (std::array<std::int64_t, 4>{100, 200, 300, 400}));
    EXPECT_EQ(r.rows[2].count, 4);
    EXPECT_EQ(r.rows[3].count, 0) << "an empty chair gets no cards";
    EXPECT_TRUE(view.logged("row 1 [0x11 0x12 0x13]"));
    EXPECT_TRUE(view.logged("raise texts 100|50|20"));
    EXPECT_TRUE(view.logged("peekable 2 1"));
    // Four cards, follow 40 above the own bet of 30 and 340 below the limit.
    EXPECT_TRUE(view.logged("buttons hand 1 raises 1 tray 1"));
    EXPECT_EQ(view.log.back(), "timer 201 chair 2 30");
}

TEST_F(StudGameTest, WatchersAreNotOfferedTurnsButMayPeekWhenAllowed)
{
    view.lookingOn = true;
    // Chair 2 is the current chair in this scene, so a player there would be offered buttons; for
    // a watcher none appear.
    ASSERT_TRUE(scene(kStatusPlaying, studbytes::playScene(2)));
    EXPECT_FALSE(view.logged("peekable 2 1"));
    EXPECT_TRUE(linesStartingWith("buttons").empty());
    view.lookonAllowed = true;
    view.log.clear();
    // The game reads the permission from the view at this call, so the test sets the field first.
    // The single expected line shows that nothing else is redrawn.
    game.onWatchModeChanged();
    EXPECT_EQ(view.log, (std::vector<std::string>{"peekable 2 1"}));
}

// One tick of a count-down: which timer, whose chair and how many seconds are left, then the
// expected return value and complete log. The watcher flag is part of the case because several
// ticks act for players and stay silent for watchers.
struct TickCase {
    const char* name;
    UINT timerId;
    WORD chair;
    UINT seconds;
    bool lookingOn;
    bool handled;
    std::vector<std::string> log;
};

class StudClockTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(StudClockTicks, ActAsTheCountDownsSay)
{
    const TickCase& param = GetParam();
    // No users and no round are set up, so the outcome depends on the tick, the own chair 2 and
    // the watcher flag.
    RecordingStudView view;
    view.lookingOn = param.lookingOn;
    StudGame game(view);
    EXPECT_EQ(game.handleClockTick(param.chair, param.seconds, param.timerId), param.handled);
    EXPECT_EQ(view.log, param.log);
}

// The start timer is quiet at 6 seconds and warns at 5. At zero the call returns false, whether it
// closed the client, folded or did nothing. The result timer acts at 2 seconds already, without
// waiting for zero.
INSTANTIATE_TEST_SUITE_P(
    Timers, StudClockTicks,
    ::testing::Values(
        TickCase{"StartQuiet", 200, 2, 6, false, true, {}},
        TickCase{"StartWarns", 200, 2, 5, false, true, {"sound GAME_WARN.wav"}},
        TickCase{"StartAtZeroCloses", 200, 2, 0, false, false, {"close"}},
        TickCase{"TurnWarnsForAnyChair", 201, 0, 3, false, true, {"sound GAME_WARN.wav"}},
        TickCase{"TurnDoesNotWarnAWatcher", 201, 0, 3, true, true, {}},
        TickCase{"OwnTurnAtZeroFolds", 201, 2, 0, false, false, {"kill 201", "hide buttons", "send 2 size 0"}},
        TickCase{"OtherTurnAtZeroDoesNothing", 201, 1, 0, false, false, {}},
        TickCase{"WatcherAtZeroDoesNotFold", 201, 2, 0, true, false, {}},
        TickCase{"ResultBringsStartBack", 202, 2, 2, false, true, {"start buttons 1", "timer 200 chair 2 30"}},
        TickCase{"ResultForAWatcher", 202, 2, 2, true, true, {}},
        TickCase{"OtherTimer", 203, 2, 2, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the state must refuse: a wrong size, or a chair, count or card
// byte the game cannot have.
struct RefusedCase {
    const char* name;
    bool isScene;
    // A scene status when isScene is set, otherwise a sub command.
    WORD subOrStatus;
    // A function, so that the record is built when the case runs and each case can patch its own
    // copy.
    std::function<Bytes()> record;
};

// Works on its own copy of the bytes and returns it, which lets a case change one field inside a
// single expression.
Bytes patched(Bytes b, std::size_t offset, std::uint64_t value, std::size_t width)
{
    put(b, offset, value, width);
    return b;
}

Bytes resized(Bytes b, std::size_t size)
{
    // A longer record gets zero bytes at the end, a shorter one loses its tail.
    b.resize(size, 0);
    return b;
}

class StudRefusedRecords : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(StudRefusedRecords, ChangeNothing)
{
    const RefusedCase& param = GetParam();
    RecordingStudView view;
    view.users[0] = SeatUser{1, 100, u"a"};
    view.users[2] = SeatUser{2, 100, u"b"};
    StudGame game(view);
    // The round is brought to a running state with a bet on the table; on a fresh game, a refused
    // record that wrongly reset the round could pass unnoticed.
    Bytes start = studbytes::roundStart();
    ASSERT_TRUE(game.handleGameMessage(kSubRoundStart, start.data(), start.size()));
    Bytes bet = studbytes::betNotice(0, 2, 60, 60);
    ASSERT_TRUE(game.handleGameMessage(kSubBetNotice, bet.data(), bet.size()));
    // Has to be a copy: a reference would compare the round with itself below.
    const StudRound before = game.round();
    view.log.clear();

    Bytes record = param.record();
    bool accepted = param.isScene
        ? game.handleGameScene(static_cast<BYTE>(param.subOrStatus), record.data(), record.size())
        : game.handleGameMessage(param.subOrStatus, record.data(), record.size());
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(game.round() == before) << "a refused record changed the round";
    // The message part runs when the check fails, so front() is reached just when the log has a
    // line.
    EXPECT_TRUE(view.log.empty()) << "a refused record reached the view: " << view.log.front();
}

// Sizes must match exactly, so one byte more is refused like one byte less. The patched offsets
// follow the record layout: 34 is the second card of chair 2 in a round start, 17 its first card
// in a deal notice (13 + 2 * 2), and 10 its card count in a play scene.
INSTANTIATE_TEST_SUITE_P(
    Records, StudRefusedRecords,
    ::testing::Values(
        RefusedCase{"StartShort", false, 100, [] { return resized(studbytes::roundStart(), 55); }},
        RefusedCase{"StartBadCard", false, 100, [] { return patched(studbytes::roundStart(), 34, 0x4E, 1); }},
        RefusedCase{"StartBadChair", false, 100, [] { return patched(studbytes::roundStart(), 4, 7, 2); }},
        RefusedCase{"BetLong", false, 101, [] { return resized(studbytes::betNotice(), 41); }},
        RefusedCase{"BetChair4", false, 101, [] { return studbytes::betNotice(4, 2); }},
        RefusedCase{"BetNextChair300", false, 101, [] { return studbytes::betNotice(1, 300); }},
        RefusedCase{"FoldShort", false, 102, [] { return resized(studbytes::foldNotice(), 15); }},
        RefusedCase{"FoldChair65534", false, 102, [] { return studbytes::foldNotice(0xFFFE); }},
        RefusedCase{"DealLong", false, 103, [] { return resized(studbytes::dealNotice(), 33); }},
        RefusedCase{"DealCount200", false, 103, [] { return studbytes::dealNotice(200); }},
        RefusedCase{"DealFirstChair4", false, 103, [] { return studbytes::dealNotice(1, 4); }},
        RefusedCase{"DealBadCard", false, 103, [] { return patched(studbytes::dealNotice(1), 17, 0x0E, 1); }},
        RefusedCase{"EndShort", false, 104, [] { return resized(studbytes::roundEnd(), 47); }},
        RefusedCase{"EndAgainBadCard", false, 105, [] { return patched(studbytes::roundEnd(), 41, 0xF1, 1); }},
        RefusedCase{"Sub106", false, 106, [] { return Bytes(16, 0); }},
        RefusedCase{"Sub99", false, 99, [] { return Bytes{}; }},
        RefusedCase{"Sub108", false, 108, [] { return Bytes(4, 0); }},
        RefusedCase{"LockLong", false, 107, [] { return resized(studbytes::lockState(true), 5); }},
        RefusedCase{"FreeSceneShort", true, 0, [] { return resized(studbytes::freeScene(), 15); }},
        RefusedCase{"PlaySceneLong", true, 100, [] { return resized(studbytes::playScene(), 137); }},
        RefusedCase{"PlaySceneCount9", true, 100, [] { return patched(studbytes::playScene(), 10, 9, 1); }},
        RefusedCase{"PlaySceneChair4", true, 100, [] { return studbytes::playScene(4); }},
        RefusedCase{"PlaySceneBadCard", true, 100, [] { return patched(studbytes::playScene(), 13, 0x0F, 1); }},
        RefusedCase{"UnknownStatus", true, 50, [] { return studbytes::freeScene(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StudGameTest, LockStateSetsTheLockButtons)
{
    // The server's state alone changes the round and the button; here no request was sent before
    // it.
    ASSERT_TRUE(message(kSubLockState, studbytes::lockState(true)));
    EXPECT_TRUE(game.round().locked);
    EXPECT_EQ(view.log, (std::vector<std::string>{"lock button 1"}));
    ASSERT_TRUE(message(kSubLockState, studbytes::lockState(false)));
    EXPECT_FALSE(game.round().locked);
}

TEST_F(StudGameTest, HostileStacksDoNotWrapWhenCollected)
{
    startRound();
    const std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    // The highest amount is a legal bet for the reader, so it is accepted and stored as chair 1's
    // round bet.
    ASSERT_TRUE(message(kSubBetNotice, studbytes::betNotice(1, 2, highest, 0)));
    ASSERT_TRUE(message(kSubDealNotice, studbytes::dealNotice(1)));
    // Collecting adds this bet to the ante of 25, and the total stops at the highest value where a
    // plain sum would overflow.
    EXPECT_EQ(game.round().totalStacks[1], highest);
}

} // namespace
