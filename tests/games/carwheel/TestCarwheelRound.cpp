// The car-emblem game's rules as a player meets them: statuses and
// count-downs, bets and their refusals, the banker queue and its buttons,
// bank orders, sounds and music, the wheel driven from the result message,
// and bad messages that change nothing.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "GameSession.h"

using namespace carwheel;
using namespace carwheel_test;

namespace {

constexpr WORD kMe = 2;
constexpr WORD kBanker = 5;

struct Game {
    FakeHost host;
    TableState table;
    GameSession session{host, table};

    Game()
    {
        host.Seat(kMe, 7001, u"me", 200000000, 40);
        host.Seat(kBanker, 7002, u"banker", 900000000);
    }

    bool Message(WORD sub, RecordBytes record) { return session.HandleGameMessage(sub, record.data(), record.size()); }

    bool BettingOpen(BYTE seconds, std::int64_t limit)
    {
        RecordBytes r(64);
        r.u8(0, seconds);
        for (std::size_t i = 0; i < 6; ++i)
            r.i64(8 + 8 * i, kDenominations[i]);
        r.i64(56, limit);
        return Message(kSubBettingOpen, r);
    }
    bool BankerChange(WORD chair, BYTE rounds = 1, std::int64_t score = 0)
    {
        RecordBytes r(32);
        r.u16(0, chair).u8(2, rounds).i64(8, score);
        return Message(kSubBankerChange, r);
    }
    bool Bet(WORD chair, BYTE area, std::int64_t amount)
    {
        RecordBytes r(24);
        r.u16(0, chair).i64(8, amount).u8(16, area);
        return Message(kSubBetPlaced, r);
    }
    bool Applicant(const std::u16string& name, std::int64_t treasure, bool joins)
    {
        RecordBytes r(80);
        r.text(0, name, 32).i64(64, treasure).u8(72, joins ? 1 : 0);
        return Message(kSubBankerQueue, r);
    }
    bool Result(BYTE position)
    {
        RecordBytes r(16);
        r.u8(8, position);
        return Message(kSubWheelResult, r);
    }
    bool RoundEnd(std::int64_t change, BYTE freeSeconds = 12)
    {
        RecordBytes r(80);
        r.i64(0, 6000000).u8(8, freeSeconds).u8(24, 3).i64(32, change).i64(40, 77).i64(48, 5000);
        r.history(56, 76, {1, 2, 3});
        return Message(kSubRoundEnd, r);
    }
};

// What a refused message must leave as it was.
struct Fingerprint {
    BYTE status, phase;
    std::size_t sent, effects, music, applicants;
    std::int64_t limit, current, total, bankerScore;
    WORD banker;
    bool applicant;
    std::map<UINT, UINT> gameTimers, windowTimers;
    History history;
    bool operator==(const Fingerprint&) const = default;
};
Fingerprint Print(const Game& g)
{
    return {g.host.status,         g.table.phase,       g.host.sent.size(),   g.host.effects.size(),
            g.host.music.size(),   g.host.applicants.size(), g.table.ownLimit, g.table.currentChip,
            g.table.OwnTotalBet(), g.table.bankerScore, g.session.m_bankerChair, g.session.m_applicant,
            g.host.gameTimers,     g.host.windowTimers, g.table.history};
}

TEST(CarwheelRound, BettingCountDownUsesTheSecondsOfThePreviousMessage)
{
    Game g;
    ASSERT_TRUE(g.BankerChange(kBanker));
    ASSERT_TRUE(g.BettingOpen(25, 5000000));
    EXPECT_EQ(g.host.gameTimers.at(kTimerBetting), 0u);
    EXPECT_EQ(g.host.status, kStatusBetting);
    EXPECT_EQ(g.table.phase, kPhaseBetting);
    EXPECT_EQ(g.table.ownLimit, 5000000);
    ASSERT_TRUE(g.BettingOpen(30, 5000000));
    EXPECT_EQ(g.host.gameTimers.at(kTimerBetting), 25u);
    EXPECT_EQ(g.host.effects, (std::vector<std::u16string>{u"PLACE_JETTON.wav", u"GAME_START.wav",
                                                             u"PLACE_JETTON.wav", u"GAME_START.wav"}));
    EXPECT_EQ(g.host.music, (std::vector<std::u16string>{u"PLACE_JETTON_0.mp3", u"PLACE_JETTON_1.mp3"}));
}

TEST(CarwheelRound, ChipButtonsNeedABankerOtherThanMeAndTheBettingTime)
{
    Game g;
    g.table.currentChip = 1000;
    ASSERT_TRUE(g.BettingOpen(20, 5000000));
    // No banker: every chip is off and none is chosen.
    EXPECT_EQ(g.table.currentChip, 0);
    for (const UINT id : kChipButtons)
        EXPECT_FALSE(g.table.Button(id).enabled);
    ASSERT_TRUE(g.BankerChange(kBanker));
    EXPECT_TRUE(g.table.bankerTipShown);
    EXPECT_EQ(g.host.viewTimers.at(kViewTimerBankerTip), 3000u);
    EXPECT_TRUE(g.table.Button(kChipButtons[4]).enabled);
    EXPECT_FALSE(g.table.Button(kChipButtons[5]).enabled);
    // My own bets use the room up.
    ASSERT_TRUE(g.Bet(kMe, 0, 4500000));
    EXPECT_EQ(g.table.ownBets[0], 4500000);
    EXPECT_FALSE(g.table.Button(kChipButtons[4]).enabled);
    EXPECT_TRUE(g.table.Button(kChipButtons[3]).enabled);
    ASSERT_TRUE(g.Bet(kMe, 7, 500000));
    for (const UINT id : kChipButtons)
        EXPECT_FALSE(g.table.Button(id).enabled);
    // Someone else's bet lays chips but is not mine; the area shows what
    // its chips are worth.
    ASSERT_TRUE(g.Bet(4, 3, 5000001));
    EXPECT_EQ(g.table.ownBets[3], 0);
    EXPECT_EQ(g.table.areaTotals[3], 5000000);
    EXPECT_EQ(g.host.effects.back(), u"ADD_GOLD_EX.wav");
    ASSERT_TRUE(g.Bet(4, 3, 5000000));
    EXPECT_EQ(g.host.effects.back(), u"ADD_GOLD.wav");
    // As the banker, nothing to bet with.
    g.host.myChair = kBanker;
    g.session.RefreshBetControls();
    EXPECT_EQ(g.table.currentChip, 0);
}

TEST(CarwheelRound, BetRequestsOnlyInTheBettingTimeAndNotByTheBanker)
{
    Game g;
    ASSERT_TRUE(g.BankerChange(kBanker));
    g.session.OnBetRequest(3, 1000);
    EXPECT_TRUE(g.host.sent.empty());
    ASSERT_TRUE(g.BettingOpen(20, 5000000));
    g.session.OnBetRequest(3, 1000);
    ASSERT_EQ(g.host.sent.size(), 1u);
    EXPECT_EQ(g.host.sent[0], (SentMessage{kSubBetRequest, BuildBetRequest(3, 1000)}));
    // Areas off the table, amounts no chip makes, bets above the own limit
    // and parameters that only their low 32 bits would make a bet are never sent.
    const std::vector<std::pair<WPARAM, LPARAM>> refused = {
        {0, 100}, {9, 100}, {255, 100}, {WPARAM(0x100000001), 100},
        {1, 0}, {1, -100}, {1, 1}, {1, 999}, {1, 5000001}, {1, 10000000}, {1, LPARAM((std::int64_t(1) << 32) + 100)}};
    for (const auto& [area, amount] : refused)
        g.session.OnBetRequest(area, amount);
    EXPECT_EQ(g.host.sent.size(), 1u);
    g.host.lookon = true;
    g.session.OnBetRequest(3, 1000);
    g.host.lookon = false;
    g.host.myChair = kBanker;
    g.session.OnBetRequest(3, 1000);
    EXPECT_EQ(g.host.sent.size(), 1u);
}

TEST(CarwheelRound, BankerQueueRequestsAndButtons)
{
    Game g;
    g.session.RefreshBetControls();
    EXPECT_TRUE(g.table.Button(kButtonApply).enabled);
    g.session.OnBankerQueueRequest(true);
    ASSERT_EQ(g.host.sent.size(), 1u);
    EXPECT_EQ(g.host.sent[0], (SentMessage{kSubBankerApply, {1}}));
    ASSERT_TRUE(g.Applicant(u"me", 200000000, true));
    EXPECT_TRUE(g.session.m_applicant);
    EXPECT_FALSE(g.table.Button(kButtonApply).shown);
    EXPECT_TRUE(g.table.Button(kButtonCancel).shown);
    EXPECT_STREQ(reinterpret_cast<const char*>(g.table.cancelImage), reinterpret_cast<const char*>(u"BT_CANCEL_APPLY.PNG"));
    EXPECT_EQ(g.host.applicants, (std::vector<ApplicantRow>{{u"me", 200000000}}));

    // I become the banker: I leave the queue list, the bank button goes.
    ASSERT_TRUE(g.BankerChange(kMe));
    EXPECT_TRUE(g.host.applicants.empty());
    EXPECT_FALSE(g.table.Button(kButtonBank).enabled);
    EXPECT_FALSE(g.table.Button(kButtonBank).shown);
    EXPECT_EQ(std::u16string(g.table.cancelImage), u"BT_CANCEL_BANKER.PNG");
    g.session.OnBankerQueueRequest(true);
    EXPECT_EQ(g.host.sent.size(), 1u);

    // Stepping down works even when my coins fell below the apply limit.
    g.host.users[kMe].treasure = 10;
    g.session.OnBankerQueueRequest(false);
    ASSERT_EQ(g.host.sent.size(), 2u);
    EXPECT_EQ(g.host.sent[1].data, std::vector<BYTE>{0});
    EXPECT_TRUE(g.session.m_cancelPending);
    EXPECT_FALSE(g.table.Button(kButtonCancel).shown);
    EXPECT_FALSE(g.table.Button(kButtonCancel).enabled);
    // But applying needs the coins.
    ASSERT_TRUE(g.BankerChange(kBanker));
    EXPECT_FALSE(g.session.m_applicant);
    ASSERT_TRUE(g.Applicant(u"me", 10, false));
    EXPECT_FALSE(g.session.m_cancelPending);
    g.session.OnBankerQueueRequest(true);
    EXPECT_EQ(g.host.sent.size(), 2u);
    EXPECT_FALSE(g.table.Button(kButtonApply).enabled);

    // Looking on, nothing is sent.
    g.host.users[kMe].treasure = 200000000;
    g.host.lookon = true;
    g.session.OnBankerQueueRequest(true);
    EXPECT_EQ(g.host.sent.size(), 2u);
}

TEST(CarwheelRound, TheBankerIsNotListedAsAnApplicant)
{
    Game g;
    ASSERT_TRUE(g.BankerChange(kBanker));
    ASSERT_TRUE(g.Applicant(u"banker", 5, true));
    ASSERT_TRUE(g.Applicant(u"other", 6, true));
    EXPECT_EQ(g.host.applicants, (std::vector<ApplicantRow>{{u"other", 6}}));
    RecordBytes seat(16);
    seat.u16(0, 9).i64(8, 1);
    g.host.Seat(9, 1, u"other", 0);
    ASSERT_TRUE(g.Message(kSubSeatScore, seat));
    EXPECT_EQ(g.host.applicants[0].amount, 1);
}

TEST(CarwheelRound, BankOrdersAreRefusedToTheBankerAndDepositsDuringAGame)
{
    Game g;
    const BankInput deposit{u"pw", 500, false};
    const BankInput withdraw{u"pw", 700, true};
    g.session.OnBankOrder(&deposit);
    ASSERT_EQ(g.host.bankOrders.size(), 1u);
    EXPECT_EQ(g.host.bankOrders[0], (BankOrderCall{7001, u"pw", true, 500}));
    g.host.status = kStatusBetting;
    g.session.OnBankOrder(&deposit);
    EXPECT_EQ(g.host.bankOrders.size(), 1u);
    EXPECT_EQ(g.host.boxes.back(), u"游戏已开始，请在空闲时间进行存入银行操作!");
    EXPECT_EQ(g.host.bankAllowed, 1);
    g.session.OnBankOrder(&withdraw);
    ASSERT_EQ(g.host.bankOrders.size(), 2u);
    EXPECT_FALSE(g.host.bankOrders[1].deposit);
    g.session.OnBankOrder(nullptr);
    EXPECT_EQ(g.host.bankAllowed, 2);
    ASSERT_TRUE(g.BankerChange(kMe));
    g.session.OnBankOrder(&withdraw);
    EXPECT_EQ(g.host.bankOrders.size(), 2u);
    EXPECT_EQ(g.host.boxes.back(), u"庄家不允许进行银行操作!");

    RecordBytes reply(552);
    reply.u32(0, 7001);
    ASSERT_TRUE(g.Message(kSubBankReply, reply));
    reply.u32(0, 7002);
    ASSERT_TRUE(g.Message(kSubBankReply, reply));
    EXPECT_EQ(g.host.bankReplies, std::vector<std::size_t>{552});
}

TEST(CarwheelRound, TheResultSpinsTheWheelAndTheRoundEndSettles)
{
    Game g;
    g.host.randoms = {2, 1};
    ASSERT_TRUE(g.BankerChange(kBanker));
    ASSERT_TRUE(g.BettingOpen(20, 5000000));
    EXPECT_TRUE(g.table.Button(kChipButtons[0]).enabled);
    ASSERT_TRUE(g.Result(0));
    EXPECT_EQ(g.host.status, kStatusWheel);
    EXPECT_FALSE(g.table.Button(kChipButtons[0]).enabled);
    EXPECT_EQ(g.table.currentChip, 0);
    EXPECT_EQ(g.table.phase, kPhaseWheel);
    EXPECT_EQ(g.host.gameTimers.count(kTimerBetting), 0u);
    EXPECT_EQ(g.host.windowTimers, (std::map<UINT, UINT>{{kWheelTimerStart, 200}}));
    EXPECT_EQ(g.host.music.back(), u"stop");
    // A bet's flash still on the wheel goes once the running light shows.
    g.table.flash = 5;
    int ticks = 0;
    while (!g.host.windowTimers.empty() && ticks < 500) {
        g.session.OnWheelTimer(g.host.windowTimers.begin()->first);
        if (ticks == 0)
            EXPECT_EQ(g.table.flash, 0) << "the light's first step takes the flash's place";
        ++ticks;
    }
    // 81 steps to the stop and 15 blink ticks.
    EXPECT_EQ(ticks, 81 + 15);
    EXPECT_EQ(std::count(g.host.effects.begin(), g.host.effects.end(), u"car_dd.wav"), 81);
    EXPECT_EQ(g.session.Wheel().LightPosition(), 16);
    EXPECT_EQ(g.session.Wheel().LitArea(), 1);

    ASSERT_TRUE(g.RoundEnd(-300));
    EXPECT_EQ(g.host.status, kStatusFree);
    EXPECT_EQ(g.table.phase, kPhaseFree);
    EXPECT_EQ(g.host.gameTimers.at(kTimerFree), 12u);
    EXPECT_EQ(g.host.effects.back(), u"GAME_LOST.wav");
    EXPECT_EQ(g.session.m_accumulated, -300);
    EXPECT_TRUE(g.table.endPanelShown);
    EXPECT_EQ(g.table.endSecondScore, 77);
    EXPECT_EQ(g.table.bankerScore, 5000);
    EXPECT_EQ(g.table.history.count, 3);
    EXPECT_EQ(g.table.ownLimit, 6000000);
    ASSERT_TRUE(g.RoundEnd(500));
    EXPECT_EQ(g.session.m_accumulated, 200);
    EXPECT_EQ(g.host.effects.back(), u"GAME_WIN.wav");
    ASSERT_TRUE(g.RoundEnd(0));
    EXPECT_EQ(g.host.effects.back(), u"GAME_END.wav");
}

TEST(CarwheelRound, SoundsAndMusicFollowTheSettings)
{
    Game g;
    ASSERT_TRUE(g.BankerChange(kBanker));
    g.session.OnSoundChanged(0, 0);
    EXPECT_EQ(g.host.music, std::vector<std::u16string>{u"stop"});
    ASSERT_TRUE(g.BettingOpen(20, 100));
    EXPECT_TRUE(g.host.effects.empty());
    EXPECT_EQ(g.host.music.size(), 1u);
    // Music on outside the betting time only sets the flag.
    g.host.status = kStatusFree;
    g.session.OnSoundChanged(1, 1);
    EXPECT_EQ(g.host.music.size(), 1u);
    ASSERT_TRUE(g.BettingOpen(20, 100));
    EXPECT_EQ(g.host.music.back(), u"PLACE_JETTON_1.mp3");
    g.session.OnSoundChanged(1, 0);
    EXPECT_EQ(g.host.music.back(), u"stop");
    // The music has its own switch: with the effects off it still plays.
    g.session.OnSoundChanged(0, 1);
    EXPECT_EQ(g.host.music.back(), u"PLACE_JETTON_2.mp3");
    g.session.OnSoundChanged(1, 1);

    g.table.currentChip = 100;
    EXPECT_TRUE(g.session.OnGameClockTick(kTimerBetting, 1));
    EXPECT_EQ(g.table.currentChip, 100);
    EXPECT_TRUE(g.session.OnGameClockTick(kTimerBetting, 0));
    EXPECT_EQ(g.table.currentChip, 0);
    EXPECT_EQ(g.host.effects.back(), u"STOP_JETTON.wav");
}

TEST(CarwheelRound, ScenesRestoreTheTable)
{
    Game g;
    RecordBytes r(224);
    r.i64(8, 3000000).u8(48, 6).i64(56, 50000000).u16(72, kBanker).u8(74, 20).u8(128, 9);
    for (std::size_t i = 0; i < 6; ++i)
        r.i64(80 + 8 * i, kDenominations[i] * 2);
    for (std::size_t i = 0; i < 8; ++i)
        r.i64(152 + 8 * i, 0);
    r.i64(152, 1000000);
    r.history(129, 149, {8, 8});
    g.host.status = kStatusBetting;
    ASSERT_TRUE(g.session.HandleGameScene(kStatusBetting, r.data(), r.size()));
    EXPECT_EQ(g.host.gameTimers.at(kTimerBetting), 9u);
    EXPECT_EQ(g.table.phase, kPhaseBetting);
    EXPECT_EQ(g.session.m_applyLimit, 50000000);
    EXPECT_EQ(g.table.bankerViewSeat, WORD((kBanker + 3) % 8));
    EXPECT_EQ(g.table.ownBets[0], 1000000);
    EXPECT_EQ(g.table.chipValues[0], 200);
    EXPECT_EQ(g.table.currentChip, 200);
    // 2000000 left: chips up to 1000000 are on.
    EXPECT_TRUE(g.table.Button(kChipButtons[4]).enabled);
    EXPECT_FALSE(g.table.Button(kChipButtons[5]).enabled);
    EXPECT_EQ(g.host.bankAmounts.back(), (std::array<std::int64_t, 3>{40, 200000000, 1}));
}

// Every message and scene with a wrong size, or hostile contents, is refused
// and changes nothing.
TEST(CarwheelRound, BadMessagesChangeNothing)
{
    Game g;
    ASSERT_TRUE(g.BankerChange(kBanker));
    ASSERT_TRUE(g.BettingOpen(20, 5000000));
    ASSERT_TRUE(g.Bet(kMe, 1, 1000));
    const Fingerprint before = Print(g);
    const std::pair<WORD, std::size_t> subs[] = {{100, 16}, {101, 24}, {102, 80}, {103, 80},
                                                 {104, 32}, {105, 40}, {109, 64}, {115, 8}};
    const std::vector<BYTE> zeros(600, 0);
    for (const auto& [sub, size] : subs) {
        EXPECT_FALSE(g.session.HandleGameMessage(sub, zeros.data(), size - 1)) << sub;
        EXPECT_FALSE(g.session.HandleGameMessage(sub, zeros.data(), size + 1)) << sub;
    }
    EXPECT_TRUE(g.session.HandleGameMessage(111, zeros.data(), 15));
    EXPECT_TRUE(g.session.HandleGameMessage(110, zeros.data(), 551));
    EXPECT_TRUE(g.session.HandleGameMessage(999, zeros.data(), 4));
    for (const BYTE status : {BYTE(0), BYTE(100), BYTE(101)})
        EXPECT_FALSE(g.session.HandleGameScene(status, zeros.data(), SceneSize(status) - 1));
    EXPECT_FALSE(g.session.HandleGameScene(102, zeros.data(), 216));

    EXPECT_FALSE(g.Result(40));
    EXPECT_FALSE(g.Bet(kMe, 8, 100));
    EXPECT_FALSE(g.Bet(kMe, 200, 100));
    EXPECT_FALSE(g.Bet(kMe, 1, -5));
    EXPECT_FALSE(g.Bet(kMe, 1, std::numeric_limits<std::int64_t>::max()));
    RecordBytes end(80);
    end.history(56, 76, {3, 0});
    EXPECT_FALSE(g.Message(kSubRoundEnd, end));
    EXPECT_EQ(Print(g), before);
    EXPECT_EQ(g.table.ownBets[1], 1000);
}

} // namespace
