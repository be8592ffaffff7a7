// The game's rules against a recording host: the round's messages and
// scenes, the bet, queue and bank requests with their refusals, and bad
// records that change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "FakeHost.h"

using namespace smallnine;
using namespace smallnine_test;

namespace {

constexpr WORD kMe = 2;
constexpr WORD kBanker = 4;

// The test framework builds a new fixture for each test, so no bets, queue entries or timers carry
// over from one test to the next.
class SmallnineRound : public ::testing::Test {
protected:
    // The values matter to later tests: the ids 7001 and 7002 tell bank replies apart, the names
    // match the queue messages, and my 200000000 coins exceed the 100000000 that the scene asks of
    // an applicant.
    SmallnineRound()
    {
        host.Seat(kMe, 7001, u"me", 200000000);
        host.Seat(kBanker, 7002, u"banker", 900000000);
    }

    // True does not mean that the message changed anything. Bad deals, a queue count of the wrong
    // size and unknown message numbers also return true, so tests of refusals must look at the
    // state as well.
    bool Message(WORD sub, const Record& record) { return session.HandleGameMessage(sub, record.data(), record.size()); }

    // A free-time scene with a banker on chair 4, the chips 100 to 5000000.
    Record FreeScene(BYTE queueMode = 0, LONG queueLimit = 0)
    {
        Record scene(128);
        // The fields are, in order, the coins needed to apply, the personal bet limit, the queue
        // limit and the banker's money. A queue limit of 0 means no limit.
        scene.I64(0, 100000000).I64(16, 5000000).U32(28, DWORD(queueLimit)).I64(40, 50000000);
        const std::int64_t chips[6] = {100, 1000, 10000, 100000, 1000000, 5000000};
        for (std::size_t i = 0; i < 6; ++i)
            scene.I64(48 + 8 * i, chips[i]);
        // Betting lasts 20 seconds with a ceiling of 1000000, and 6 seconds of the free time are
        // left.
        scene.U16(96, kBanker).U8(99, queueMode).U8(102, 20).I64(104, 1000000).U8(120, 6);
        return scene;
    }

    // A failed ASSERT leaves only this helper; the calling test runs on.
    void Scene(const Record& scene, BYTE status = 0)
    {
        ASSERT_TRUE(session.HandleGameScene(status, scene.data(), scene.size()));
    }

    // The ceiling sent here replaces the one from the scene, so a test can set a small room for
    // bets. The length of the betting clock still comes from the scene, which therefore has to be
    // handled first.
    void OpenBetting(std::int64_t ceiling = 1000000)
    {
        ASSERT_TRUE(Message(kSubBettingOpen, Record(24).I64(8, ceiling)));
    }

    Record Queue(const std::u16string& name, bool joins, std::int64_t money = 300000000)
    {
        Record record(120);
        record.Text(2, name).U8(66, joins ? 1 : 0).I64(72, money);
        // The twelve chair entries, three for each of four queues, must be set explicitly: left at
        // zero they would read as chair 0.
        for (std::size_t i = 0; i < 12; ++i)
            record.U16(96 + 2 * i, kNoChair);
        return record;
    }

    FakeHost host;
    // The session refers to the host, so it is declared after it and destroyed before it. The 50
    // is the interval that the bet sound has to wait out.
    GameSession session{host, 50};
};

} // namespace

TEST_F(SmallnineRound, SceneSetsTheTableAndWritesTheRoomRules)
{
    Scene(FreeScene(0, 3));
    EXPECT_EQ(session.m_bankerChair, kBanker);
    EXPECT_EQ(session.m_bankerViewChair, 5);
    EXPECT_EQ(session.m_bankerMoney, 50000000);
    EXPECT_EQ(session.m_bettingSeconds, 20);
    EXPECT_EQ(session.m_doors.MyBetCeiling(), 1000000);
    ASSERT_EQ(host.chat.size(), 1u);
    // Amounts are grouped by four digits: 100000000 becomes 1,0000,0000 and 5000000 becomes
    // 500,0000.
    EXPECT_EQ(host.chat[0], u"[提示]:本房间设置如下:\r申请做庄家需 1,0000,0000游戏币.\r庄排队数限制 3人.个人下注限制 500,0000.");
    // The free clock starts with the seconds left in the scene, so a player who enters midway sees
    // the remaining time.
    EXPECT_EQ(host.gameTimers[kTimerFree], 6u);
    EXPECT_EQ(host.sounds, (std::vector<std::u16string>{u"PLACE_JETTON.wav"}));
    // A text file whose format does not fit its arguments is not used.
    host.texts[u"坐庄条件"] = u"%d %d %s";
    Scene(FreeScene());
    // The built-in wording is used in place of the misfit text, and the limit of 0 is written as a
    // word instead of a number.
    EXPECT_EQ(host.chat[1], u"[提示]:本房间设置如下:\r申请做庄家需 1,0000,0000游戏币.\r庄排队数限制 无限制.个人下注限制 500,0000.");
}

TEST_F(SmallnineRound, BadScenesStoreTheStatusAndChangeNothingElse)
{
    Scene(FreeScene());
    const auto chat = host.chat.size();
    // In turn: one byte short, a free scene sent under the betting status, and a status that has
    // no scene. Each is refused for its size or status before any card matters.
    EXPECT_FALSE(session.HandleGameScene(0, FreeScene().data(), 127));
    EXPECT_FALSE(session.HandleGameScene(102, FreeScene().data(), 128));
    EXPECT_FALSE(session.HandleGameScene(7, FreeScene().data(), 128));
    Record dealt(240); // hands of zero bytes are no cards
    EXPECT_FALSE(session.HandleGameScene(100, dealt.data(), 240));
    // 100 is the status of the last refused scene, so the status is stored before the record is
    // checked.
    EXPECT_EQ(host.status, 100);
    EXPECT_EQ(host.chat.size(), chat);
    EXPECT_EQ(session.m_bankerChair, kBanker);
}

TEST_F(SmallnineRound, BetsAreBookedAndRequestsRespectTheRoomLeft)
{
    Scene(FreeScene());
    // The ceiling of 1000 less my 600 placed below leaves a room of 400.
    OpenBetting(1000);
    EXPECT_EQ(session.m_gameStatus, kStatusBetting);
    EXPECT_EQ(host.gameTimers[kTimerBetting], 20u);
    EXPECT_TRUE(Message(kSubBetPlaced, Record(16).U16(0, kMe).U8(2, 1).I64(8, 600)));
    EXPECT_EQ(session.m_doors.MyBet(1), 600);
    // Area 6 is slot 3. Another player's bet raises the door's total but neither my bet there nor
    // the amount taken from my room.
    EXPECT_TRUE(Message(kSubBetPlaced, Record(16).U16(0, kBanker).U8(2, 6).I64(8, 5000)));
    EXPECT_EQ(session.m_doors.AllBet(3), 5000);
    EXPECT_EQ(session.m_doors.MyBet(3), 0);

    session.OnBetRequest(3, 500); // room 400
    session.OnBetRequest(3, 1000); // a chip, above the room
    EXPECT_TRUE(host.sent.empty());
    session.OnBetRequest(3, 100);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].sub, kSubBetRequest);
    // Sending a request books nothing: my room is still 400 at the end of the test. Only the
    // server's bet message counts as a bet.
    EXPECT_EQ(host.sent[0].data, BuildBetRequest(3, 100));
    session.OnBetRequest(3, 400); // the whole room, but no chip makes it
    session.OnBetRequest(3, -100);
    session.OnBetRequest(3, 0);
    EXPECT_EQ(host.sent.size(), 1u);
    // The chips allowed: room 400, so only the 100 chip.
    EXPECT_TRUE(session.m_buttons[203].enabled);
    EXPECT_FALSE(session.m_buttons[204].enabled);

    // Bad bet records are refused and book nothing.
    EXPECT_FALSE(Message(kSubBetPlaced, Record(15)));
    // A record of the right size returns true even when it is dropped for its area or amount; only
    // a wrong size returns false.
    EXPECT_TRUE(Message(kSubBetPlaced, Record(16).U16(0, kMe).U8(2, 2).I64(8, 600)));
    EXPECT_TRUE(Message(kSubBetPlaced, Record(16).U16(0, kMe).U8(2, 1).I64(8, -600)));
    // Both checks are needed. Had the two bad records been booked, their 600 and -600 would cancel
    // out in the room, but not on door 1.
    EXPECT_EQ(session.m_doors.MyBet(1), 600);
    EXPECT_EQ(session.m_doors.GetMyBetRoom(), 400);
}

// A bet reaches the dialog as the view's message, which any program of the
// session can post: it goes out only as a click could have made it, during
// betting, from a seated player who is not the banker, as a chip that fits
// both the player's room and the banker's.
TEST_F(SmallnineRound, APostedBetGoesOutOnlyAsAClickCouldMakeIt)
{
    const struct {
        const char* what;
        // Changes the table after betting has opened; an empty function leaves it as it is.
        std::function<void(FakeHost&, GameSession&)> before;
        // Door and amount keep the full width of a window message. Cut to 32 bits, 0x100000003
        // would become door 3 and the wide amount 10000, both valid, so the range has to be
        // checked before any narrowing.
        WPARAM door;
        LPARAM amount;
        bool sent;
    } cases[] = {
        {"a chip within both rooms", {}, 3, 10000, true},
        {"no chip is worth 1", {}, 3, 1, false},
        {"between the doors", {}, 2, 10000, false},
        {"a door wider than 32 bits", {}, WPARAM(0x100000003), 10000, false},
        {"an amount wider than 32 bits", {}, 3, LPARAM((std::int64_t(1) << 32) + 10000), false},
        {"a chip above the banker's room", {}, 3, 100000, false},
        {"after the betting clock ran out", [](FakeHost&, GameSession& g) { g.OnGameClockTick(kTimerBetting, 0); },
         3, 10000, false},
        {"looking on", [](FakeHost& h, GameSession&) { h.lookon = true; }, 3, 10000, false},
        {"as the banker", [](FakeHost& h, GameSession&) { h.myChair = kBanker; }, 3, 10000, false},
    };
    for (const auto& c : cases) {
        // A new table for each row keeps one row's change, such as looking on, from being the
        // reason that the next is refused.
        FakeHost table;
        table.Seat(kMe, 7001, u"me", 200000000);
        table.Seat(kBanker, 7002, u"banker", 900000000);
        GameSession game{table, 50};
        Record scene = FreeScene();
        // With 50000 coins the banker can cover the 10000 chip but not the 100000 one, although
        // the player's own room of 1000000 would allow both.
        scene.I64(40, 50000); // the banker's room
        ASSERT_TRUE(game.HandleGameScene(kStatusFree, scene.data(), scene.size()));
        const Record open = Record(24).I64(8, 1000000);
        ASSERT_TRUE(game.HandleGameMessage(kSubBettingOpen, open.data(), open.size()));
        if (c.before)
            c.before(table, game);
        table.sent.clear();
        game.OnBetRequest(c.door, c.amount);
        EXPECT_EQ(table.sent.size(), c.sent ? 1u : 0u) << c.what;
        if (c.sent && !table.sent.empty()) {
            EXPECT_EQ(table.sent[0].data, BuildBetRequest(BYTE(c.door), c.amount)) << c.what;
        }
    }
}

TEST_F(SmallnineRound, BankerBetsNothingAndNoBankerOnlyUpdatesButtons)
{
    host.myChair = kBanker;
    Scene(FreeScene());
    OpenBetting();
    session.OnBetRequest(1, 100);
    host.myChair = kMe;
    // Set directly, without a message, so that the missing banker is the only thing that changes.
    // Door 1 and the 100 chip would otherwise make a valid bet.
    session.m_bankerChair = kNoChair;
    session.OnBetRequest(1, 100);
    EXPECT_TRUE(host.sent.empty());
}

TEST_F(SmallnineRound, BetSoundWaitsForTheInterval)
{
    Scene(FreeScene());
    OpenBetting();
    // Drops the sounds of the scene and the opening, leaving only what the bets play.
    host.sounds.clear();
    const Record bet = Record(16).U16(0, kBanker).U8(2, 1).I64(8, 100);
    Message(kSubBetPlaced, bet); // first: sets the time only
    host.tick += 50;
    Message(kSubBetPlaced, bet); // not later than the interval
    host.tick += 1;
    Message(kSubBetPlaced, bet);
    // The third bet comes 51 after the first but only 1 after the second. That it sounds shows
    // that a silent bet does not restart the wait.
    EXPECT_EQ(host.sounds, (std::vector<std::u16string>{u"ADD_GOLD.wav"}));
}

TEST_F(SmallnineRound, RoundEndWritesTheSettlementOnlyWithScoreOrBets)
{
    Scene(FreeScene());
    OpenBetting();
    host.sounds.clear();
    Record end(56);
    end.U8(9, 0x22).I64(16, 7000).I64(40, 300);
    EXPECT_TRUE(Message(kSubRoundEnd, end));
    EXPECT_EQ(host.sounds.back(), u"GAME_END.wav");
    EXPECT_EQ(host.chat.size(), 1u); // the room rules only
    EXPECT_EQ(session.m_history.Count(), 1);
    EXPECT_EQ(session.m_winFlags, 0x22);
    EXPECT_TRUE(host.blinking);
    EXPECT_EQ(host.windowTimers[kTimerScoreBoard], 1000u);

    // Now my score is not zero: the text appears, with the minus sign kept outside the groups of
    // four, and the losing sound replaces the neutral one.
    end.I64(24, -12345678);
    EXPECT_TRUE(Message(kSubRoundEnd, end));
    EXPECT_EQ(host.chat.back(), u"[提示]:游戏结束，结算如下:\r庄家得分:300\r您的得分:-1234,5678");
    EXPECT_EQ(host.sounds.back(), u"GAME_LOST.wav");
    EXPECT_FALSE(Message(kSubRoundEnd, Record(55)));
    // Both full records were added to the history and the short one was not.
    EXPECT_EQ(session.m_history.Count(), 2);

    // Four ticks are enough to close the score board, and closing it must also stop its timer.
    for (int tick = 0; tick < 4; ++tick)
        session.OnScoreBoardTick();
    EXPECT_FALSE(session.m_scoreBoardShown);
    EXPECT_EQ(host.windowTimers.count(kTimerScoreBoard), 0u);
}

TEST_F(SmallnineRound, DealStartsTheAnimationAndRefusesBadCards)
{
    Scene(FreeScene());
    Record deal(9);
    for (std::size_t i = 0; i < 8; ++i)
        deal.U8(i, BYTE(0x11 + i));
    // Key 0x08 selects seat 3, as (8 - 1) mod 4. The hands run from 0x11 to 0x18, so the last card
    // of hand 3 is 0x18.
    deal.U8(8, 0x08);
    EXPECT_TRUE(Message(kSubDeal, deal));
    EXPECT_EQ(host.deals, 1);
    EXPECT_EQ(host.dealSeat, 3);
    EXPECT_EQ(host.dealt[3][1], 0x18);
    EXPECT_EQ(host.gameTimers[kTimerDealt], 16u);
    deal.U8(8, 0x00);
    EXPECT_TRUE(Message(kSubDeal, deal));
    // The key is made valid again, so the bad hand card alone is the reason for this refusal.
    deal.U8(8, 0x31).U8(0, 0xEE);
    EXPECT_TRUE(Message(kSubDeal, deal));
    EXPECT_TRUE(Message(kSubDeal, Record(8)));
    // All three bad deals returned true, so the unchanged count is what shows that no animation
    // started.
    EXPECT_EQ(host.deals, 1);
}

TEST_F(SmallnineRound, BettingCloseAndMusic)
{
    Scene(FreeScene());
    OpenBetting();
    OpenBetting();
    // The third opening plays nothing but still raises the counter to 3, so the choice of track
    // follows the rounds and not the tracks played.
    session.m_backMusic = false;
    OpenBetting();
    EXPECT_EQ(host.music, (std::vector<std::u16string>{u"PLACE_JETTON_0.mp3", u"PLACE_JETTON_1.mp3"}));
    EXPECT_EQ(session.m_musicCounter, 3);
    // Music on outside betting changes the picture only.
    session.OnGameClockTick(kTimerBetting, 0);
    // The session leaves betting by itself when the clock reaches zero, without waiting for a
    // server message.
    EXPECT_EQ(session.m_gameStatus, kStatusDealt);
    EXPECT_EQ(host.sounds.back(), u"STOP_JETTON.wav");
    session.OnSoundChanged(1, 1);
    EXPECT_EQ(host.soundImage, u"BackSoundC.PNG");
    EXPECT_EQ(host.music.back(), u"stop");
    session.OnSoundChanged(1, 0);
    EXPECT_EQ(host.soundImage, u"BackSoundO.PNG");
}

TEST_F(SmallnineRound, QueueMessagesKeepTheApplicantListAndMyApplication)
{
    Scene(FreeScene(0, 3));
    EXPECT_TRUE(Message(kSubBankerQueue, Queue(u"ann", true)));
    EXPECT_TRUE(Message(kSubBankerQueue, Queue(u"me", true)));
    EXPECT_TRUE(Message(kSubBankerQueue, Queue(u"banker", true)));
    // Three joins give two entries, because the sitting banker is not listed as an applicant.
    EXPECT_EQ(session.m_applicants.Count(), 2);
    EXPECT_TRUE(session.m_applied);
    EXPECT_FALSE(session.m_buttons[kButtonApply].visible);
    EXPECT_TRUE(session.m_buttons[kButtonCancel].visible);
    EXPECT_FALSE(Message(kSubBankerQueue, Record(119)));
    EXPECT_EQ(session.m_applicants.Count(), 2);

    // The message names a chair while the list goes by name: chair 2 is "me", the second entry
    // after "ann".
    EXPECT_TRUE(Message(kSubApplicantScore, Record(16).U16(0, kMe).I64(8, 150000000)));
    EXPECT_EQ(session.m_applicants.At(1).money, 150000000);
    // The same message refreshes an applicant's coins and the banker's number of rounds.
    EXPECT_TRUE(Message(kSubUserScore, Record(40).U16(0, kMe).I64(8, 170000000).U16(16, kBanker).U8(18, 4)));
    EXPECT_EQ(session.m_applicants.At(1).money, 170000000);
    EXPECT_EQ(session.m_bankerRounds, 4);

    EXPECT_TRUE(Message(kSubBankerQueue, Queue(u"me", false)));
    EXPECT_FALSE(session.m_applied);
    EXPECT_EQ(session.m_applicants.Count(), 1);
    EXPECT_TRUE(Message(kSubQueueCount, Record(4).U32(0, 9)));
    EXPECT_EQ(session.m_queueCounts[0], 9u);
    EXPECT_TRUE(Message(kSubQueueCount, Record(5).U32(0, 1)));
    // The record with one byte too many returned true as well, but its count of 1 was not stored.
    EXPECT_EQ(session.m_queueCounts[0], 9u);
    EXPECT_TRUE(Message(kSubClearApplicants, Record(0)));
    EXPECT_EQ(session.m_applicants.Count(), 0);
}

TEST_F(SmallnineRound, QueueRequestsAndTheirRefusals)
{
    Scene(FreeScene(0, 3));
    session.OnBankerQueueRequest(1, 0);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].data, (std::vector<BYTE>{1, 0, 0}));
    // Three applicants reach the room's limit of 3.
    for (const char16_t* name : {u"a", u"b", u"c"})
        Message(kSubBankerQueue, Queue(name, true));
    session.OnBankerQueueRequest(1, 0); // general queue full at 3
    EXPECT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.chat.back(), u"[提示]:抱歉，庄排队人数达到了限制人数，请稍后申请!");

    // Too few coins: not even a cancel is sent.
    host.users[kMe].money = 5;
    session.OnBankerQueueRequest(0, 0);
    EXPECT_EQ(host.sent.size(), 1u);
    // The coins are restored so that looking on is the only reason left to refuse the next
    // request.
    host.users[kMe].money = 200000000;
    host.lookon = true;
    session.OnBankerQueueRequest(1, 0);
    host.lookon = false;
    EXPECT_EQ(host.sent.size(), 1u);
}

TEST_F(SmallnineRound, NamedQueuesCompareTheirCountLessOne)
{
    Scene(FreeScene(1, 3));
    Record counts = Queue(u"x", true);
    // These are the counts of queues 3 and 4. The record counts its queues from 0 and the session
    // from 1, so the third count becomes m_queueCounts[3]; entry 0 belongs to the general queue.
    counts.U32(80 + 4 * 2, 3).U32(80 + 4 * 3, 4);
    Message(kSubBankerQueue, counts);
    EXPECT_EQ(session.m_applicants.Count(), 0); // named queues keep no list
    EXPECT_EQ(session.m_queueCounts[3], 3u);
    // Queue 3 holds 3, and 3 less one is below the limit of 3, so the request goes out. Queue 4
    // holds 4, and 4 less one reaches the limit, so the request below is refused.
    session.OnQueueButton(3);
    EXPECT_EQ(session.m_shownQueue, 3);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].data, (std::vector<BYTE>{1, 3, 0}));
    session.OnBankerQueueRequest(10, 4);
    EXPECT_EQ(host.sent.size(), 1u);
    // A queue number outside 1 to 4 reads no count past the queues.
    session.OnBankerQueueRequest(10, 77);
    // The unknown queue goes out as queue 0, and the first argument 10 as the join flag 1.
    EXPECT_EQ(host.sent.back().data, (std::vector<BYTE>{1, 0, 0}));
    // In queue mode 206 is hidden and the named buttons show outside status 100.
    EXPECT_FALSE(session.m_buttons[kButtonApply].visible);
    EXPECT_TRUE(session.m_buttons[kButtonQueue1].visible);
    // The end of the betting clock brings the dealt status, in which the named buttons are hidden.
    session.OnGameClockTick(kTimerBetting, 0);
    EXPECT_FALSE(session.m_buttons[kButtonQueue1].visible);
}

TEST_F(SmallnineRound, BankerStepsDownOnce)
{
    host.myChair = kBanker;
    Scene(FreeScene());
    // The banker cannot join a queue; only a request to leave goes out.
    session.OnBankerQueueRequest(1, 0);
    EXPECT_TRUE(host.sent.empty());
    session.OnBankerQueueRequest(0, 2);
    ASSERT_EQ(host.sent.size(), 1u);
    // The queue number 2 is dropped: stepping down goes out with queue 0.
    EXPECT_EQ(host.sent[0].data, (std::vector<BYTE>{0, 0, 0}));
    EXPECT_TRUE(session.m_stepDownRequested);
    // While the request is pending, the button is hidden and disabled, so the banker cannot ask a
    // second time.
    EXPECT_FALSE(session.m_buttons[kButtonCancel].visible);
    EXPECT_FALSE(session.m_buttons[kButtonCancel].enabled);
    Message(kSubBankerQueue, Queue(u"banker", false));
    EXPECT_FALSE(session.m_stepDownRequested);
    // The server's answer clears the pending request and the banker's seat in the view, but
    // m_bankerChair keeps its value. Code that asks whether a banker is shown must use the view
    // chair.
    EXPECT_EQ(session.m_bankerViewChair, kNoChair);
    EXPECT_EQ(session.m_bankerChair, kBanker);
}

TEST_F(SmallnineRound, ABankerLeavingTheViewLeavesNoRoomForChips)
{
    Scene(FreeScene());
    OpenBetting();
    EXPECT_TRUE(session.m_buttons[203].enabled);
    Message(kSubBankerQueue, Queue(u"banker", false));
    // The buttons are worked out again explicitly. m_bankerChair is still set at this point, so
    // the chips must go dark because of the empty view chair.
    session.UpdateButtons();
    for (int id : kChipButtons)
        EXPECT_FALSE(session.m_buttons[id].enabled) << id;
}

TEST_F(SmallnineRound, BankerChangeAndBankerLeft)
{
    Scene(FreeScene());
    Message(kSubBankerQueue, Queue(u"me", true));
    EXPECT_TRUE(Message(kSubBankerChange, Record(32).U8(0, 1).U16(4, kMe).I64(16, 200000000)));
    EXPECT_TRUE(session.m_bankerChangeTip);
    EXPECT_EQ(session.m_bankerChair, kMe);
    EXPECT_TRUE(session.m_cancelStepsDown);
    // Becoming the banker takes me off the list of applicants.
    EXPECT_EQ(session.m_applicants.Count(), 0);
    EXPECT_TRUE(Message(kSubBankerChange, Record(32).U16(4, kBanker)));
    // The bank passing from me to another player ends my application.
    EXPECT_FALSE(session.m_applied);
    EXPECT_TRUE(session.m_cancelStepsDown); // follows only while I have applied
    EXPECT_FALSE(Message(kSubBankerChange, Record(24)));
    EXPECT_EQ(session.m_bankerChair, kBanker);

    EXPECT_TRUE(Message(kSubBankerLeft, Record(40).I64(16, 321)));
    EXPECT_EQ(host.chat.back(), u"[提示]：当前庄家离开，游戏结束!");
    EXPECT_EQ(session.m_bankerChair, kNoChair);
    // The leaving message clears the chair but still brings a final amount of money, and it moves
    // the session on to settlement.
    EXPECT_EQ(session.m_bankerMoney, 321);
    EXPECT_EQ(session.m_gameStatus, kStatusSettlement);
}

TEST_F(SmallnineRound, BankOrdersAndRefusals)
{
    Scene(FreeScene());
    BankInput input;
    input.password = u"p";
    input.amount = 500;
    input.withdraw = false;
    OpenBetting();
    // Only deposits have to wait for the free time; the same input as a withdrawal passes a few
    // lines below.
    session.OnBankOrder(&input); // a deposit during a round
    EXPECT_EQ(host.boxes.back(), u"[提示]：游戏已开始，请在空闲时间进行存入银行操作!");
    EXPECT_TRUE(host.bankOrders.empty());
    input.withdraw = true;
    session.OnBankOrder(&input); // a withdrawal during a round
    // The third field of the order is false for a withdrawal, the reverse of the input's withdraw
    // flag.
    EXPECT_EQ(host.bankOrders, (std::vector<BankOrder>{{7001, u"p", false, 500}}));

    host.myChair = kBanker;
    session.OnBankOrder(&input);
    EXPECT_EQ(host.boxes.back(), u"[提示]：庄家不允许进行银行操作!");
    // The permission lifts the general refusal but not the one for deposits. The round is still
    // running, yet the banker's text is the one shown, so that check comes before the one for the
    // round.
    session.m_bankerMayBank = true;
    input.withdraw = false;
    session.OnBankOrder(&input);
    EXPECT_EQ(host.boxes.back(), u"[提示]：庄家不允许存钱操作!");
    EXPECT_EQ(host.bankOrders.size(), 1u);
    // The three refused orders each made the bank usable again, which gives 3, while the accepted
    // withdrawal added nothing. An order without input counts like a refusal.
    const int allowed = host.bankAllowed;
    session.OnBankOrder(nullptr);
    EXPECT_EQ(host.bankAllowed, allowed + 1);
    EXPECT_EQ(allowed, 3);

    host.myChair = kMe;
    // A reply for another user's id is ignored, as is one that is a byte short; only a full record
    // with my id 7001 reaches the bank window.
    Message(kSubBankReply, Record(552).U32(0, 7002));
    Message(kSubBankReply, Record(551).U32(0, 7001));
    EXPECT_EQ(host.bankReplies, 0);
    Message(kSubBankReply, Record(552).U32(0, 7001));
    EXPECT_EQ(host.bankReplies, 1);
}

TEST_F(SmallnineRound, RubModeHistoryAndRoundResult)
{
    Scene(FreeScene());
    session.OnRubMode(false);
    EXPECT_FALSE(session.m_autoReveal);
    EXPECT_EQ(host.chat.back(), u"[提示]:搓牌方式改为手动!");
    // The start of a round locks the rub mode: the next request changes nothing and only writes a
    // text.
    Message(kSubRoundStart, Record(48));
    session.OnRubMode(true);
    EXPECT_FALSE(session.m_autoReveal);
    EXPECT_EQ(host.chat.back(), u"[提示]:发牌时不能设置搓牌方式，请稍后设置!");
    EXPECT_FALSE(Message(kSubRoundStart, Record(47)));

    const BYTE past[] = {0x02, 0x08, 0x20};
    EXPECT_TRUE(session.HandleGameMessage(kSubHistory, past, 3));
    // An empty history is accepted and does not clear the three entries already there.
    EXPECT_TRUE(session.HandleGameMessage(kSubHistory, nullptr, 0));
    EXPECT_EQ(session.m_history.Count(), 3);
    // None of the bytes sent is zero, so the stored mask is not simply a copy of the byte.
    EXPECT_EQ(session.m_history.At(0).mask, 0);

    EXPECT_TRUE(Message(kSubRoundResult, Record(128).I64(8, 40).I64(16, 5).I64(24, 6)));
    EXPECT_EQ(session.m_myRounds, 2);
    // The total takes the first of the three results; the other two, 5 and 6, are not added to it.
    EXPECT_EQ(session.m_myTotal, 40);
    EXPECT_FALSE(Message(kSubRoundResult, Record(127)));
    EXPECT_EQ(session.m_myRounds, 2);
    // Message numbers without an effect here count as handled even with no data at all.
    EXPECT_TRUE(session.HandleGameMessage(107, nullptr, 0));
    EXPECT_TRUE(session.HandleGameMessage(999, nullptr, 0));
}
