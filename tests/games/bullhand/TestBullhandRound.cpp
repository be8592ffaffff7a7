// The game dialog's logic through whole rounds: statuses, count-downs,
// buttons, requests and their refusals, sounds and chat lines.
#include <gtest/gtest.h>

#include <functional>

#include "ControlIds.h"
#include "FakeTable.h"
#include "RecordBytes.h"

using namespace bullhand;
using namespace bullhand_test;

namespace {

constexpr WORD kMe = 2;
constexpr WORD kBanker = 4;

// The test framework builds a fresh fixture for each TEST_F, so no bets, logs or timers carry
// over. The fake comes first because the table and the session are built on it.
struct Round : testing::Test {
    FakeTable fake;
    TableState table{fake};
    GameSession session{fake, table, 50};

    Round()
    {
        fake.myChair = kMe;
        fake.Seat(kMe, 7001, u"me", 5000000, 300);
        fake.Seat(kBanker, 7002, u"banker", 90000000);
        // A third player whose bets and queue moves must not be taken for the own player's or the
        // banker's.
        fake.Seat(6, 7003, u"other", 2000);
    }
    bool Message(WORD sub, const RecordBytes& record)
    {
        return session.HandleGameMessage(sub, record.data(), record.size());
    }
    bool Scene(BYTE status, const SceneFields& fields)
    {
        // The length always fits the status here, so these tests get past the size check and
        // exercise what the scene does.
        const RecordBytes record = SceneRecord(SceneSize(status), fields);
        return session.HandleGameScene(status, record.data(), record.size());
    }
    // The ceiling equals the own player's 5000000 coins. Fields not set here keep the defaults of
    // SceneFields, and tests change single ones on the returned copy.
    SceneFields WithBanker()
    {
        SceneFields f;
        f.bankerChair = kBanker;
        f.betCeiling = 5000000;
        return f;
    }
    RecordBytes Bet(WORD chair, BYTE area, std::int64_t amount)
    {
        // The setters return a reference to the temporary, so the move carries its bytes into the
        // result before the temporary ends with this statement.
        return std::move(RecordBytes(16).u16(0, chair).u8(2, area).i64(8, amount));
    }
    RecordBytes QueueChangeRecord(const std::u16string& name, bool joins, std::int64_t treasure = 100)
    {
        RecordBytes r(120);
        r.u8(0, 0).text(2, name, 32).u8(66, joins ? 1 : 0).i64(72, treasure);
        for (std::size_t i = 0; i < 4; ++i)
            r.u32(80 + 4 * i, 0);
        // The twelve chair places get 0xFFFF because a zero would read as chair number 0.
        for (std::size_t i = 0; i < 12; ++i)
            r.u16(96 + 2 * i, 0xFFFF);
        return r;
    }
    RecordBytes BankerChangeRecord(WORD chair)
    {
        return std::move(RecordBytes(24).u8(0, 1).u8(1, 0).u16(4, chair).i64(8, 90000000));
    }
};

TEST_F(Round, AFullRoundFromFreeTimeToSettlement)
{
    ASSERT_TRUE(Scene(kStatusFree, WithBanker()));
    EXPECT_EQ(fake.gameTimers.at(kTimerFree), 9u);
    EXPECT_EQ(fake.effects.back(), u"PLACE_JETTON.wav");
    EXPECT_EQ(session.m_bankerChair, kBanker);

    // From here the session sets its own clock and music; the message itself is a single byte. The
    // room for a bet is a tenth of the ceiling, 5000000 / 10 = 500000, which the fifth chip just
    // fits and the sixth exceeds.
    ASSERT_TRUE(Message(kSubBettingOpens, RecordBytes(1).u8(0, 1)));
    EXPECT_EQ(fake.status, kStatusBetting);
    EXPECT_EQ(fake.gameTimers.at(kTimerBetting), 20u);
    EXPECT_EQ(fake.music.back(), u"PLACE_JETTON_0.mp3");
    EXPECT_EQ(session.m_musicTrack, 1);
    EXPECT_EQ(table.m_myBetCeiling, 5000000);
    EXPECT_TRUE(table.Button(IDC_CHIP_5).enabled) << "500000 fits a tenth of 5000000";
    EXPECT_FALSE(table.Button(IDC_CHIP_6).enabled);

    // Two steps, as for a player: the chip button stores its value, 10000, in m_selectedChip, and
    // the click on the area passes that value to OnBet.
    table.OnChipCommand(IDC_CHIP_3);
    session.OnBet(2, table.m_selectedChip);
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(fake.sent[0].sub, kSubBetRequest);
    EXPECT_EQ(fake.sent[0].data, BuildBetRequest(2, 10000));
    EXPECT_EQ(table.m_allBets, SlotAmounts{}) << "nothing is booked before the server echoes the bet";

    ASSERT_TRUE(Message(kSubBetPlaced, Bet(kMe, 2, 10000)));
    ASSERT_TRUE(Message(kSubBetPlaced, Bet(6, 4, 1000)));
    // Slots do not follow the area numbers: area 2 is booked in slot 0 and area 4 in slot 3, while
    // area 1 uses slot 1. Pile() below takes the area number, not the slot.
    EXPECT_EQ(table.m_myBets[0], 10000);
    EXPECT_EQ(table.m_allBets[3], 1000);
    EXPECT_EQ(table.Pile(2).Sprites().size(), 1u);

    ASSERT_TRUE(Message(kSubRoundStart, RecordBytes(48)));
    EXPECT_EQ(fake.status, kStatusDealing);
    EXPECT_EQ(fake.music.back(), u"stop");
    EXPECT_FALSE(table.Button(IDC_CHIP_1).visible);
    EXPECT_FALSE(table.Button(IDC_AUTO_REVEAL).enabled);

    RecordBytes deal(61);
    deal.u8(0, 0x13);
    ASSERT_TRUE(Message(kSubDealCards, deal));
    EXPECT_EQ(table.m_startSeat, 2);
    EXPECT_EQ(fake.gameTimers.at(kTimerDealing), 23u);
    EXPECT_EQ(fake.viewTimers.at(IDT_DEAL_START), 1000u);

    ASSERT_TRUE(Message(kSubRoundResult, RecordBytes(128).i64(8, 10000).i64(24, -9000)));
    EXPECT_EQ(session.m_myTotal, 10000);
    // The banker's coins match the score: 90000000 - 9000 = 89991000. This message, not the round
    // result before it, moves the status to settlement and writes the history entry.
    ASSERT_TRUE(Message(kSubRoundEnd,
                        RecordBytes(56).u8(9, 0x02).i64(24, 10000).i64(32, 89991000).i64(40, -9000).u8(48, 3)));
    EXPECT_EQ(fake.status, kStatusSettlement);
    EXPECT_EQ(table.m_winFlags, 0x02);
    EXPECT_EQ(table.HistoryCount(), 1);
    EXPECT_EQ(table.HistoryEntryShown(0)[1], 0x02) << "my bet mask of area 2";
    EXPECT_EQ(table.m_showScoreBoard, 1);
    EXPECT_EQ(fake.windowTimers.at(kTimerScoreBoard), 1000u);
    EXPECT_EQ(fake.gameTimers.at(kTimerSettlement), 5u);
    EXPECT_EQ(fake.chat.back(), u"[提示]:游戏结束，结算如下:\r庄家得分:$-9000\r您的得分:$10000");
    EXPECT_EQ(table.m_bankerRounds, 3);
    EXPECT_EQ(fake.effects.back(), u"GAME_END.wav");
    EXPECT_EQ(fake.bankAmounts.back(), (std::array<std::int64_t, 3>{300, 5000000, 0}));
    // The test makes the timer's ticks itself. By the fourth one the board is closed and its
    // window timer removed, so it does not go on firing.
    for (int i = 0; i < 4; ++i)
        session.OnScoreBoardTick();
    EXPECT_EQ(table.m_showScoreBoard, 0);
    EXPECT_FALSE(fake.windowTimers.count(kTimerScoreBoard));

    // Free time comes with an empty record. It resets the win flags and the booked bets, so the
    // next round starts from nothing.
    ASSERT_TRUE(Message(kSubFreeTime, RecordBytes(0)));
    EXPECT_EQ(fake.status, kStatusFree);
    EXPECT_EQ(table.m_winFlags, kNoWinFlags);
    EXPECT_EQ(table.m_allBets, SlotAmounts{});
}

TEST_F(Round, ASettlementWithoutOwnScorePrintsNoLine)
{
    Scene(kStatusBetting, WithBanker());
    // The scene has already printed the room rules, so the count is taken after it.
    const std::size_t lines = fake.chat.size();
    ASSERT_TRUE(Message(kSubRoundEnd, RecordBytes(56).u8(9, 0).i64(24, 0).i64(32, 1).i64(40, 0).u8(48, 1)));
    EXPECT_EQ(fake.chat.size(), lines);
    // The score board opens even when the own score is zero; only the chat line depends on it.
    EXPECT_EQ(table.m_showScoreBoard, 1);
}

TEST_F(Round, RoomRulesLineFromTheScene)
{
    SceneFields f;
    f.applyCondition = 1000;
    // A limit of -1 is printed as no limit, while a number such as 6 is printed with the word for
    // persons after it.
    f.queueLimit = -1;
    f.bankerGames = 10;
    f.betLimit = 500000;
    Scene(kStatusFree, f);
    ASSERT_EQ(fake.chat.size(), 1u);
    EXPECT_EQ(fake.chat[0], u"[提示]:本房间设置如下:\r申请做庄家需 $1000游戏币.\r庄排队数限制 无限制.\r每次坐庄局数 10.\r"
                            u"个人下注限制 $500000.");
    // Each scene prints its rules again, so the log is emptied to make entry 0 the line of the
    // second scene.
    fake.chat.clear();
    f.queueLimit = 6;
    Scene(kStatusFree, f);
    EXPECT_NE(fake.chat[0].find(u"庄排队数限制 6人."), std::u16string::npos);
}

TEST_F(Round, AFileTextWithWrongPlaceholdersFallsBackToTheBuiltIn)
{
    // The replacement asks for three values, which does not match what the line supplies. The
    // built-in text is used for this line, here with the default condition of 1000.
    fake.texts[u"坐庄条件"] = u"need %d %s %s";
    Scene(kStatusFree, SceneFields{});
    EXPECT_NE(fake.chat[0].find(u"申请做庄家需 $1000游戏币."), std::u16string::npos);
}

TEST_F(Round, BetsAreRefusedForTheBankerWithoutBankerAndOverTheRoom)
{
    Scene(kStatusBetting, WithBanker());
    // The limit is inclusive: a tenth of 5000000 is 500000, so 500001 is refused and 500000 goes
    // out.
    session.OnBet(1, 500001);
    EXPECT_TRUE(fake.sent.empty()) << "over a tenth of the ceiling";
    session.OnBet(1, 500000);
    EXPECT_EQ(fake.sent.size(), 1u);

    SceneFields none = WithBanker();
    none.bankerChair = kNoChair;
    Scene(kStatusBetting, none);
    session.OnBet(1, 100);
    // The log is not cleared between the cases, so a count that stays at 1 means that this bet was
    // not sent.
    EXPECT_EQ(fake.sent.size(), 1u);

    SceneFields mine = WithBanker();
    mine.bankerChair = kMe;
    Scene(kStatusBetting, mine);
    session.OnBet(1, 100);
    EXPECT_EQ(fake.sent.size(), 1u);
    EXPECT_FALSE(table.Button(IDC_CHIP_1).enabled) << "the banker has no chips";
}

// A bet reaches the dialog as the view's message, which any program of the
// session can post: it goes out only as a click could have made it, while
// betting is open for a seated player who is not the banker, as a chip that
// fits both the player's room and the banker's.
TEST(PostedBet, GoesOutOnlyAsAClickCouldMakeIt)
{
    constexpr std::int64_t kBankerCoins = 2000000; // room 200000; the player's is 500000
    // The two wide values would turn into a valid area 2 and a valid chip of 100000 if cut to 32
    // bits. They must therefore be checked at full width, before any narrowing.
    const struct {
        const char* what;
        std::function<void(FakeTable&, GameSession&)> before;
        WPARAM area;
        LPARAM amount;
        bool sent;
    } cases[] = {
        {"a chip within both rooms", {}, 2, 100000, true},
        {"no chip is worth 1", {}, 2, 1, false},
        {"the banker's whole room, which no chip is", {}, 2, 200000, false},
        {"a chip above the banker's room", {}, 2, 500000, false},
        {"an area wider than 32 bits", {}, WPARAM(0x100000002), 100000, false},
        {"an amount wider than 32 bits", {}, 2, LPARAM((std::int64_t(1) << 32) + 100000), false},
        {"after the betting clock ran out", [](FakeTable&, GameSession& s) { s.OnGameClockTick(kTimerBetting, 0); },
         2, 100000, false},
        {"looking on", [](FakeTable& f, GameSession&) { f.lookon = true; }, 2, 100000, false},
        {"as the banker", [](FakeTable& f, GameSession&) { f.myChair = kBanker; }, 2, 100000, false},
    };
    // Every case gets its own fake, table and session, because a setup such as the expired clock
    // changes the status for good.
    for (const auto& c : cases) {
        FakeTable fake;
        TableState table{fake};
        GameSession session{fake, table, 50};
        fake.myChair = kMe;
        fake.Seat(kMe, 7001, u"me", 5000000);
        fake.Seat(kBanker, 7002, u"banker", kBankerCoins);
        SceneFields fields;
        fields.bankerChair = kBanker;
        fields.betCeiling = 5000000;
        const RecordBytes scene = SceneRecord(SceneSize(kStatusBetting), fields);
        ASSERT_TRUE(session.HandleGameScene(kStatusBetting, scene.data(), scene.size()));
        // An empty function tests false, so rows without a setup skip this. The setup runs after
        // the scene, so looking on and the own chair have to be checked when the bet arrives, not
        // remembered from the scene.
        if (c.before)
            c.before(fake, session);
        // Leaves only what OnBet itself sends to be counted.
        fake.sent.clear();
        session.OnBet(c.area, c.amount);
        EXPECT_EQ(fake.sent.size(), c.sent ? 1u : 0u) << c.what;
        if (c.sent && !fake.sent.empty()) {
            EXPECT_EQ(fake.sent[0].data, BuildBetRequest(BYTE(c.area), c.amount)) << c.what;
        }
    }
}

TEST_F(Round, ALookerOnsOwnChairBetCountsAsAnothers)
{
    Scene(kStatusBetting, WithBanker());
    // A looker-on shares the chair number of the player being watched, so a matching chair alone
    // does not make a bet the own one. It still counts in the total of the table.
    fake.lookon = true;
    Message(kSubBetPlaced, Bet(kMe, 1, 100));
    EXPECT_EQ(table.m_myBets[1], 0);
    EXPECT_EQ(table.m_allBets[1], 100);
}

TEST_F(Round, BetSoundIsThrottled)
{
    Scene(kStatusBetting, WithBanker());
    fake.effects.clear();
    Message(kSubBetPlaced, Bet(6, 1, 100));
    EXPECT_TRUE(fake.effects.empty()) << "the first bet only sets the clock";
    fake.tick += 50;
    Message(kSubBetPlaced, Bet(6, 1, 100));
    EXPECT_TRUE(fake.effects.empty());
    // 51 ticks after the first bet the sound plays, while 50 were too few. The silent second bet
    // must not restart the clock, or the gap would now be a single tick.
    fake.tick += 1;
    Message(kSubBetPlaced, Bet(6, 1, 100));
    EXPECT_EQ(fake.effects, std::vector<std::u16string>{u"ADD_GOLD.wav"});
}

TEST_F(Round, ApplyNeedsTheConditionExactly)
{
    SceneFields f = WithBanker();
    // Exactly the player's coins: owning the same amount as the condition is enough, and one coin
    // less, as tested below, is not.
    f.applyCondition = 5000000;
    Scene(kStatusFree, f);
    EXPECT_TRUE(table.Button(IDC_APPLY_BANKER).enabled);
    EXPECT_TRUE(table.Button(IDC_APPLY_BANKER).visible);
    // The first argument is nonzero to apply and 0 to cancel; the second is the queue number, 0
    // for the single list.
    session.OnBankerQueue(1, 0);
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(fake.sent[0].data, BuildQueueRequest(true, 0));

    f.applyCondition = 5000001;
    Scene(kStatusFree, f);
    EXPECT_FALSE(table.Button(IDC_APPLY_BANKER).enabled);
    session.OnBankerQueue(0, 0);
    EXPECT_EQ(fake.sent.size(), 1u) << "below the condition not even a cancel is sent";
}

TEST_F(Round, ASingleListAtItsLimitRefusesWithAChatLine)
{
    SceneFields f = WithBanker();
    f.queueLimit = 1;
    Scene(kStatusFree, f);
    // One applicant reaches the limit of 1. The single list refuses as soon as the count equals
    // the limit, unlike the named queues.
    Message(kSubQueueChange, QueueChangeRecord(u"other", true));
    session.UpdateButtons(); // another's join leaves the buttons to the next update
    EXPECT_FALSE(table.Button(IDC_APPLY_BANKER).enabled) << "the list is full";
    session.OnBankerQueue(1, 0);
    EXPECT_TRUE(fake.sent.empty());
    EXPECT_EQ(fake.chat.back(), u"[提示]:抱歉，庄排队人数达到了限制人数，请稍后申请!");
}

TEST_F(Round, NamedQueuesRefuseOnlyAboveTheLimit)
{
    SceneFields f = WithBanker();
    f.queueMode = 1;
    f.queueLimit = 2;
    Scene(kStatusFree, f);
    EXPECT_FALSE(table.Button(IDC_APPLY_BANKER).visible);
    RecordBytes change = QueueChangeRecord(u"other", true);
    // The record's counts start with queue 1 at byte 80, while m_queueCounts is indexed by queue
    // number, so the 3 at byte 84 lands in index 2. With a limit of 2, queue 1 holding 2 stays
    // open and queue 2 holding 3 is closed.
    change.u32(80, 2).u32(84, 3);
    Message(kSubQueueChange, change);
    EXPECT_EQ(table.m_queueCounts[2], 3);
    session.UpdateButtons();
    EXPECT_TRUE(table.Button(IDC_QUEUE_1).enabled);
    EXPECT_FALSE(table.Button(IDC_QUEUE_2).enabled);
    EXPECT_TRUE(fake.applicants.empty()) << "named queues keep no applicant rows";
    session.OnBankerQueue(10, 1);
    // Both calls ask to join, but only the one for queue 1 is sent.
    session.OnBankerQueue(10, 2);
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(fake.sent[0].data, BuildQueueRequest(true, 1));
}

TEST_F(Round, QueueMembershipFollowsTheServersNicknames)
{
    Scene(kStatusFree, WithBanker());
    Message(kSubQueueChange, QueueChangeRecord(u"banker", true));
    EXPECT_TRUE(fake.applicants.empty()) << "the banker's own name is not listed";
    // The session knows its own application by the nickname in the message, so m_applied follows
    // what the server reports.
    Message(kSubQueueChange, QueueChangeRecord(u"me", true, 5000000));
    EXPECT_EQ(session.m_applied, 1);
    EXPECT_EQ(fake.applicants.size(), 1u);
    EXPECT_TRUE(table.Button(IDC_CANCEL_BANKER).visible);
    EXPECT_FALSE(table.Button(IDC_APPLY_BANKER).visible);
    // Cancelling only sends the request. The applicant row and m_applied stay until the server's
    // leave message comes back.
    session.OnBankerQueue(0, 0);
    EXPECT_EQ(fake.sent.back().data, BuildQueueRequest(false, 0));
    Message(kSubQueueChange, QueueChangeRecord(u"me", false));
    EXPECT_EQ(session.m_applied, 0);
    EXPECT_TRUE(fake.applicants.empty());
    Message(kSubQueueChange, QueueChangeRecord(u"banker", false));
    EXPECT_EQ(table.m_bankerViewChair, kNoChair);
    EXPECT_EQ(session.m_bankerChair, kBanker) << "a leave clears the display only";
}

TEST_F(Round, TheBankersCancelHidesTheButtonUntilTheServerAnswers)
{
    Scene(kStatusFree, WithBanker());
    // The player joins the list first, so that m_applied is set and the later change of banker has
    // something to reset.
    Message(kSubQueueChange, QueueChangeRecord(u"me", true, 5000000));
    Message(kSubBankerChange, BankerChangeRecord(kMe));
    EXPECT_EQ(session.m_bankerChair, kMe);
    EXPECT_TRUE(table.m_cancelShowsStepDown);
    session.OnBankerQueue(1, 0);
    EXPECT_TRUE(fake.sent.empty()) << "the banker does not apply";
    session.OnBankerQueue(0, 0);
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_FALSE(table.Button(IDC_CANCEL_BANKER).visible);
    EXPECT_EQ(table.m_cancelRequested, 1);
    // A fresh button update must not bring the button back: m_cancelRequested keeps it hidden
    // while the request is open.
    session.UpdateButtons();
    EXPECT_FALSE(table.Button(IDC_CANCEL_BANKER).visible);
    Message(kSubBankerChange, BankerChangeRecord(kBanker));
    EXPECT_EQ(session.m_applied, 0) << "a banker who stepped down leaves the queue";
    EXPECT_EQ(table.m_showBankerChangeTip, 1);
}

TEST_F(Round, KeepDeckOnlyForTheBankerAtSettlement)
{
    SceneFields f = WithBanker();
    f.bankerChair = kMe;
    Scene(kStatusSettlement, f);
    EXPECT_TRUE(table.Button(IDC_KEEP_DECK).visible);
    // The request has no body, and the button disappears after one press. In free time the same
    // call sends nothing, even for the banker.
    session.OnKeepCards();
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(fake.sent[0].sub, kSubKeepDeck);
    EXPECT_TRUE(fake.sent[0].data.empty());
    EXPECT_FALSE(table.Button(IDC_KEEP_DECK).visible);
    Scene(kStatusFree, f);
    session.OnKeepCards();
    EXPECT_EQ(fake.sent.size(), 1u);
}

TEST_F(Round, BankOrdersAndTheirRefusals)
{
    Scene(kStatusBetting, WithBanker());
    // The members are password, amount and whether to withdraw. The order passed on carries the
    // opposite flag, deposit.
    const BankInput deposit{u"", 100, false};
    const BankInput withdraw{u"secret", 200, true};
    session.OnBankOrder(&deposit);
    EXPECT_EQ(fake.messageBoxes.back(), u"[提示]：游戏已开始，请在空闲时间进行存入银行操作!");
    EXPECT_EQ(fake.bankAllowed, 1);
    // Only deposits wait for free time; a player who is not the banker may withdraw while betting
    // is open.
    session.OnBankOrder(&withdraw);
    ASSERT_EQ(fake.bankOrders.size(), 1u);
    EXPECT_EQ(fake.bankOrders[0].userId, 7001u);
    EXPECT_FALSE(fake.bankOrders[0].deposit);
    EXPECT_EQ(fake.bankOrders[0].amount, 200);
    EXPECT_EQ(fake.bankOrders[0].password, u"secret");

    SceneFields f = WithBanker();
    f.bankerChair = kMe;
    Scene(kStatusFree, f);
    session.OnBankOrder(&withdraw);
    EXPECT_EQ(fake.messageBoxes.back(), u"[提示]：庄家不允许进行银行操作!");
    EXPECT_FALSE(table.Button(IDC_BANK).visible);
    // With this rule set the banker sees the bank button and may withdraw, but a deposit is still
    // refused, even in free time.
    f.bankerMayBank = 1;
    Scene(kStatusFree, f);
    EXPECT_TRUE(table.Button(IDC_BANK).visible);
    session.OnBankOrder(&deposit);
    EXPECT_EQ(fake.messageBoxes.back(), u"[提示]：庄家不允许存钱操作!");
    session.OnBankOrder(&withdraw);
    EXPECT_EQ(fake.bankOrders.size(), 2u);
    // A null order has to be tolerated and adds no order.
    session.OnBankOrder(nullptr);
    EXPECT_EQ(fake.bankOrders.size(), 2u);
}

TEST_F(Round, BankRepliesOnlyForTheOwnUser)
{
    Scene(kStatusFree, WithBanker());
    // The user id stands at the start of the record. 7002 is the banker and 7001 the own player;
    // the length is right in both cases, so the id alone decides.
    Message(kSubBankReply, RecordBytes(552).u32(0, 7002));
    EXPECT_TRUE(fake.bankReplies.empty());
    Message(kSubBankReply, RecordBytes(552).u32(0, 7001));
    EXPECT_EQ(fake.bankReplies.size(), 1u);
}

TEST_F(Round, RubModeIsRefusedWhileDealing)
{
    Scene(kStatusDealing, WithBanker());
    // False asks for manual reveal. While cards are being dealt the setting stays at 1 and only a
    // chat line answers; in free time the same call changes it to 0.
    session.OnRubMode(false);
    EXPECT_EQ(table.m_autoReveal, 1);
    EXPECT_EQ(fake.chat.back(), u"[提示]:发牌时不能设置搓牌方式，请稍后设置!");
    Scene(kStatusFree, WithBanker());
    session.OnRubMode(false);
    EXPECT_EQ(table.m_autoReveal, 0);
    EXPECT_EQ(fake.chat.back(), u"[提示]:搓牌方式改为手动!");
}

TEST_F(Round, BettingClosesWhenTheCountDownRunsOut)
{
    Scene(kStatusBetting, WithBanker());
    table.OnChipCommand(IDC_CHIP_1);
    session.OnGameClockTick(kTimerBetting, 1);
    EXPECT_EQ(fake.status, kStatusBetting);
    // The session closes betting by its own clock at zero, without waiting for the server's round
    // start, and drops the selected chip so that it cannot be bet afterwards.
    session.OnGameClockTick(kTimerBetting, 0);
    EXPECT_EQ(fake.status, kStatusDealing);
    EXPECT_EQ(table.m_selectedChip, 0);
    EXPECT_FALSE(table.Button(IDC_CHIP_1).visible);
    EXPECT_EQ(fake.effects.back(), u"GAME_START.wav");
}

TEST_F(Round, TheBankerLeavingEndsTheGameAtOnce)
{
    Scene(kStatusBetting, WithBanker());
    Message(kSubBetPlaced, Bet(6, 1, 100));
    // The hint is switched on beforehand so that the check at the end shows it being cleared.
    table.ShowDeckHint(true);
    Message(kSubBankerLeft, RecordBytes(40).i64(8, 0).i64(24, 0));
    EXPECT_EQ(fake.status, kStatusSettlement);
    EXPECT_EQ(session.m_bankerChair, kNoChair);
    EXPECT_EQ(table.m_allBets, SlotAmounts{});
    // A round broken off this way leaves no history entry, and its bets are cleared at once
    // instead of at the next free time.
    EXPECT_EQ(table.HistoryCount(), 0);
    EXPECT_EQ(fake.chat.back(), u"[提示]：当前庄家离开，游戏结束!");
    EXPECT_EQ(fake.gameTimers.at(kTimerSettlement), 5u);
    EXPECT_FALSE(fake.gameTimers.count(kTimerBetting));
    EXPECT_EQ(table.m_showDeckHint, 0);
}

TEST_F(Round, HistoryMessageAppendsEveryByte)
{
    // One byte makes one entry. All 30 are kept but 21 are shown, and an entry's own-bet mask is 0
    // because the bytes do not carry it.
    std::vector<BYTE> bytes(30, 0x03);
    session.HandleGameMessage(kSubHistory, bytes.data(), bytes.size());
    EXPECT_EQ(table.HistoryCount(), 30);
    EXPECT_EQ(table.HistoryShownCount(), 21);
    EXPECT_EQ(table.HistoryEntryShown(0)[1], 0);
}

TEST_F(Round, SoundsFollowTheSettings)
{
    Scene(kStatusBetting, WithBanker());
    // The first argument 1 selects the music. Switching it back on starts the betting track again
    // at once, without waiting for the next phase.
    session.OnSoundChanged(1, 0);
    EXPECT_EQ(fake.music.back(), u"stop");
    EXPECT_EQ(fake.soundButtonImage, u"BackSoundO.PNG");
    session.OnSoundChanged(1, 1);
    EXPECT_EQ(fake.music.back(), u"PLACE_JETTON_0.mp3");
    EXPECT_EQ(fake.soundButtonImage, u"BackSoundC.PNG");
    session.OnSoundChanged(0, 1);
    fake.effects.clear();
    session.OnSoundOrSettings(100, 0);
    EXPECT_TRUE(fake.effects.empty());
    session.OnSoundOrSettings(0, 0);
    EXPECT_EQ(fake.settingsToggles.back(), (std::pair<bool, bool>{false, true}));
}

TEST(HandSounds, NamesByKind)
{
    // Kind 1 ignores the second argument. Kind 2 uses it as the points from 0 to 9, and 0 sounds
    // the same as kind 1. Values outside the known ones give an empty name.
    EXPECT_EQ(GameSession::HandSoundName(1, 7), u"没牛");
    EXPECT_EQ(GameSession::HandSoundName(2, 0), u"没牛");
    EXPECT_EQ(GameSession::HandSoundName(2, 1), u"牛丁");
    EXPECT_EQ(GameSession::HandSoundName(2, 9), u"牛九");
    EXPECT_EQ(GameSession::HandSoundName(2, 10), u"");
    EXPECT_EQ(GameSession::HandSoundName(3, 0), u"牛牛");
    EXPECT_EQ(GameSession::HandSoundName(4, 0), u"");
}

TEST_F(Round, HandSoundPlaysOnlyAnExistingFile)
{
    session.OnHandSound(3, 0);
    EXPECT_TRUE(fake.effects.empty());
    // The file is added between two equal calls, so its existence has to be checked on each call.
    // The name from HandSoundName gets .wav added before the lookup.
    fake.soundFiles.insert(u"牛牛.wav");
    session.OnHandSound(3, 0);
    EXPECT_EQ(fake.effects.back(), u"牛牛.wav");
}

} // namespace
