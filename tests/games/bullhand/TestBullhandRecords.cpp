// The bull-hand records: every server message and scene with its size rule,
// the fields read at their offsets, and the requests built byte for byte.
#include <gtest/gtest.h>

#include "FakeTable.h"
#include "Protocol.h"
#include "RecordBytes.h"

using namespace bullhand;
using namespace bullhand_test;

namespace {

// What a refused or ignored message must leave as it was.
struct Fingerprint {
    BYTE status;
    int repaints;
    std::size_t chat, sent, effects, music, applicants, changedButtons;
    int historyTail;
    SlotAmounts allBets;
    WORD bankerChair;
    BYTE applied;
    std::array<int, 5> queueCounts;
    std::map<UINT, UINT> gameTimers, windowTimers, viewTimers;

    // The defaulted comparison covers each member, so a field added here is compared without
    // further work, but Print() has to supply it too.
    bool operator==(const Fingerprint&) const = default;
};

// The table is built from the fake, and the session from both. Members are constructed in
// declaration order, so this order must stay.
struct Game {
    FakeTable fake;
    TableState table{fake};
    GameSession session{fake, table, 50};

    Game()
    {
        fake.Seat(2, 7001, u"me", 5000000, 300);
        fake.Seat(4, 7002, u"banker", 90000000);
    }
    Fingerprint Print() const
    {
        // This fills the Fingerprint by position, so the values must follow its field order. Logs
        // and lists enter by their length only, while bets, queue counts and timers are compared
        // by value.
        return {fake.status, fake.repaints, fake.chat.size(), fake.sent.size(), fake.effects.size(),
                fake.music.size(), fake.applicants.size(), fake.changedButtons.size(), table.m_historyTail,
                table.m_allBets, session.m_bankerChair, session.m_applied, table.m_queueCounts,
                fake.gameTimers, fake.windowTimers, fake.viewTimers};
    }
};

// How HandleGameMessage answers a record of the wrong length: Refused returns false, Ignored
// returns true. In both cases the game must stay as it was.
enum class OnOtherSize { Refused, Ignored };

struct MessageRule {
    const char* name;
    WORD sub;
    std::size_t size;
    OnOtherSize rule;
};

class ServerMessageSize : public testing::TestWithParam<MessageRule> {};

TEST_P(ServerMessageSize, TakesOnlyItsOwnSize)
{
    const MessageRule& rule = GetParam();
    // The lengths are empty, one short, one long, and one far above any record in the table. For
    // the one-byte BettingOpens, one short is the empty case again.
    for (std::size_t size : {std::size_t(0), rule.size - 1, rule.size + 1, std::size_t(5120)}) {
        Game game;
        const Fingerprint before = game.Print();
        // The nonzero filler makes a wrongly accepted record show: fields read from it would
        // hardly match the starting state.
        std::vector<BYTE> bytes(size, 0x11);
        const bool result = game.session.HandleGameMessage(rule.sub, bytes.data(), bytes.size());
        EXPECT_EQ(result, rule.rule == OnOtherSize::Ignored) << rule.name << " of " << size << " bytes";
        // An ignored message returns true just like a handled one, so only the comparison of the
        // two prints proves that nothing was applied.
        EXPECT_TRUE(game.Print() == before) << rule.name << " of " << size << " bytes changed the game";
    }
    Game game;
    std::vector<BYTE> bytes(rule.size, 0);
    EXPECT_TRUE(game.session.HandleGameMessage(rule.sub, bytes.data(), bytes.size())) << rule.name;
}

// Ids and sizes are written as plain numbers, so changing a protocol constant by mistake fails
// here. In this list the ids up to 108 refuse a wrong size, and those from 109 on ignore it. The
// names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    EveryRecord, ServerMessageSize,
    testing::Values(MessageRule{"RoundStart", 100, 48, OnOtherSize::Refused},
                    MessageRule{"BetPlaced", 101, 16, OnOtherSize::Refused},
                    MessageRule{"RoundEnd", 102, 56, OnOtherSize::Refused},
                    MessageRule{"QueueChange", 103, 120, OnOtherSize::Refused},
                    MessageRule{"BankerChange", 104, 24, OnOtherSize::Refused},
                    MessageRule{"UserScore", 105, 32, OnOtherSize::Refused},
                    MessageRule{"RoundResult", 108, 128, OnOtherSize::Refused},
                    MessageRule{"DealCards", 109, 61, OnOtherSize::Ignored},
                    MessageRule{"BettingOpens", 110, 1, OnOtherSize::Ignored},
                    MessageRule{"BankerLeft", 112, 40, OnOtherSize::Ignored},
                    MessageRule{"BankReply", 113, 552, OnOtherSize::Ignored},
                    MessageRule{"QueueLength", 114, 4, OnOtherSize::Ignored},
                    MessageRule{"ApplicantScore", 115, 16, OnOtherSize::Ignored}),
    [](const testing::TestParamInfo<MessageRule>& info) { return std::string(info.param.name); });

TEST(ServerMessages, OtherSubIdsAreAcceptedAndChangeNothing)
{
    // The ids lie below, between and above those in the size table, up to the largest WORD. An
    // unknown id counts as accepted, whatever its bytes.
    for (WORD sub : {WORD(0), WORD(99), WORD(107), WORD(116), WORD(119), WORD(121), WORD(0xFFFF)}) {
        Game game;
        const Fingerprint before = game.Print();
        std::vector<BYTE> bytes(33, 0x42);
        EXPECT_TRUE(game.session.HandleGameMessage(sub, bytes.data(), bytes.size())) << sub;
        EXPECT_TRUE(game.Print() == before) << sub;
    }
}

TEST(ServerRecords, FieldsAreReadAtTheirOffsets)
{
    // The temporary record lives until the end of the full statement, so its data stays valid for
    // the parse call. The negative amount shows that the field is read as signed.
    const auto bet = ParseBetPlaced(RecordBytes(16).u16(0, 3).u8(2, 4).i64(8, -77).data(), 16);
    ASSERT_TRUE(bet);
    EXPECT_EQ(bet->chair, 3);
    EXPECT_EQ(bet->area, 4);
    EXPECT_EQ(bet->amount, -77);

    const auto end = ParseRoundEnd(
        RecordBytes(56).u8(9, 0x05).i64(24, 1200).i64(32, 9000).i64(40, -1200).u8(48, 7).data(), 56);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->winFlags, 0x05);
    EXPECT_EQ(end->myScore, 1200);
    EXPECT_EQ(end->bankerTreasure, 9000);
    EXPECT_EQ(end->bankerScore, -1200);
    EXPECT_EQ(end->bankerRounds, 7);

    // The name takes 32 units of two bytes from offset 2, so it ends at byte 65 and the join flag
    // follows at 66. Four counts start at 80 and twelve chairs at 96, which ends the record at
    // 120.
    RecordBytes queue(120);
    queue.u8(0, 1).text(2, u"玩家甲", 32).u8(66, 1).i64(72, 123456);
    for (std::size_t q = 0; q < 4; ++q) {
        queue.u32(80 + 4 * q, DWORD(10 + q));
        // Each chair holds its own running index, so a swapped row or column shows. Queue 2, place
        // 1 gets 2 * 3 + 1 = 7, stored at byte 96 + 14 = 110.
        for (std::size_t p = 0; p < 3; ++p)
            queue.u16(96 + 2 * (3 * q + p), WORD(q * 3 + p));
    }
    const auto change = ParseQueueChange(queue.data(), 120);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->mark, 1);
    EXPECT_EQ(change->nickname, u"玩家甲");
    EXPECT_TRUE(change->joins);
    EXPECT_EQ(change->treasure, 123456);
    EXPECT_EQ(change->queueCounts[3], 13u);
    EXPECT_EQ(change->queueChairs[2][1], 7);

    const auto banker = ParseBankerChange(RecordBytes(24).u8(0, 3).u8(1, 2).u16(4, 6).i64(8, 777).data(), 24);
    ASSERT_TRUE(banker);
    EXPECT_EQ(banker->bankerRounds, 3);
    EXPECT_EQ(banker->fromQueue, 2);
    EXPECT_EQ(banker->chair, 6);
    EXPECT_EQ(banker->treasure, 777);

    const auto score = ParseUserScore(
        RecordBytes(32).u16(0, 1).i64(8, 50).u16(16, 5).u8(18, 9).i64(24, 60).data(), 32);
    ASSERT_TRUE(score);
    EXPECT_EQ(score->chair, 1);
    EXPECT_EQ(score->treasure, 50);
    EXPECT_EQ(score->bankerChair, 5);
    EXPECT_EQ(score->bankerRounds, 9);
    EXPECT_EQ(score->bankerTreasure, 60);

    const auto result = ParseRoundResult(RecordBytes(128).i64(8, 11).i64(24, -11).data(), 128);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->myScore, 11);
    EXPECT_EQ(result->bankerScore, -11);
    const auto left = ParseBankerLeft(RecordBytes(40).i64(8, 12).i64(24, -12).data(), 40);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->myScore, 12);

    // One key card, 25 dealt cards from 1, ten kind bytes from 26 and 25 arranged cards from 36
    // add up to 61 bytes, with no padding between them.
    RecordBytes deal(61);
    deal.u8(0, 0x2D);
    for (std::size_t i = 0; i < 25; ++i)
        deal.u8(1 + i, BYTE(0x01 + i)).u8(36 + i, BYTE(0x31 + i % 13));
    for (std::size_t i = 0; i < 10; ++i)
        deal.u8(26 + i, BYTE(i));
    const auto cards = ParseDealCards(deal.data(), 61);
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->keyCard, 0x2D);
    // Row 4, column 4 is running index 24, the last dealt card. Likewise kinds[3][1] is index 3 *
    // 2 + 1 = 7, and arranged[1][0] is index 5.
    EXPECT_EQ(cards->dealt[4][4], 0x01 + 24);
    EXPECT_EQ(cards->kinds[3][1], 7);
    EXPECT_EQ(cards->arranged[1][0], 0x31 + 5);

    const auto applicant = ParseApplicantScore(RecordBytes(16).u16(0, 6).i64(8, 99).data(), 16);
    ASSERT_TRUE(applicant);
    EXPECT_EQ(applicant->chair, 6);
    EXPECT_EQ(applicant->treasure, 99);
}

TEST(ServerRecords, ANameWithoutTerminatorIsTakenWhole)
{
    RecordBytes queue(120);
    // All 32 units are filled, so no zero ends the name. The reader has to stop at the field's
    // width and not run on into the join flag at byte 66.
    for (std::size_t i = 0; i < 32; ++i)
        queue.u16(2 + 2 * i, u'名');
    const auto change = ParseQueueChange(queue.data(), 120);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->nickname.size(), 32u);
}

struct SceneRule {
    const char* name;
    BYTE status;
    std::size_t size;
};

class SceneSizes : public testing::TestWithParam<SceneRule> {};

TEST_P(SceneSizes, ASceneOfAnotherSizeIsRefusedButSetsTheStatus)
{
    const SceneRule& rule = GetParam();
    for (std::size_t size : {std::size_t(0), rule.size - 1, rule.size + 1}) {
        Game game;
        const SceneFields fields;
        std::vector<BYTE> bytes = SceneRecord(rule.size, fields).bytes();
        // Cuts the valid record or pads it with zeros, so the length is the only thing wrong with
        // it.
        bytes.resize(size, 0);
        EXPECT_FALSE(game.session.HandleGameScene(rule.status, bytes.data(), bytes.size())) << rule.name << size;
        // The status is set before the scene's length is judged, so it changes even when the scene
        // is refused. The rules line and the count-down must not follow.
        EXPECT_EQ(game.fake.status, rule.status);
        EXPECT_EQ(game.table.m_gameStatus, rule.status);
        EXPECT_TRUE(game.fake.chat.empty()) << "no room rules from a refused scene";
        EXPECT_TRUE(game.fake.gameTimers.empty());
    }
    Game game;
    const RecordBytes record = SceneRecord(rule.size, SceneFields{});
    EXPECT_TRUE(game.session.HandleGameScene(rule.status, record.data(), record.size()));
}

// The rows follow the course of a round, not the numbers: betting is 102, yet it comes before
// dealing, 100, and settlement, 101.
INSTANTIATE_TEST_SUITE_P(EveryStatus, SceneSizes,
                         testing::Values(SceneRule{"Free", 0, 144}, SceneRule{"Betting", 102, 240},
                                         SceneRule{"Dealing", 100, 272}, SceneRule{"Settlement", 101, 288}),
                         [](const testing::TestParamInfo<SceneRule>& info) { return std::string(info.param.name); });

TEST(Scenes, AnUnknownStatusIsRefused)
{
    Game game;
    // The record has the valid length of a free scene, so the refusal comes from the status alone.
    const RecordBytes record = SceneRecord(144, SceneFields{});
    EXPECT_FALSE(game.session.HandleGameScene(5, record.data(), record.size()));
    EXPECT_EQ(game.fake.status, 5);
}

TEST(Scenes, EveryFieldIsReadAtItsOffset)
{
    SceneFields f;
    f.applyCondition = 123;
    f.betLimit = 456;
    f.bankerGames = 8;
    f.chips[7] = 20000000;
    f.queueLimit = -3;
    f.bankerTreasure = 789;
    f.bankerChair = 4;
    f.bankerRounds = 2;
    f.queueMode = 1;
    f.bankerMayBank = 1;
    f.moneyScale = 1;
    f.betCeiling = 1000;
    f.secondsLeft = 17;
    f.myBets[5] = 55;
    f.allBets[3] = 66;
    f.myScore = -5;
    f.bankerScore = 5;
    // The settlement scene is used because it carries bets and scores along with the base fields,
    // so one record covers them together.
    const RecordBytes record = SceneRecord(288, f);
    const auto scene = ParseScene(101, record.data(), record.size());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->base.applyCondition, 123);
    EXPECT_EQ(scene->base.personalBetLimit, 456);
    EXPECT_EQ(scene->base.bankerGames, 8u);
    EXPECT_EQ(scene->base.chipValues[7], 20000000);
    EXPECT_EQ(scene->base.queueLimit, -3);
    EXPECT_EQ(scene->base.bankerTreasure, 789);
    EXPECT_EQ(scene->base.bankerChair, 4);
    EXPECT_EQ(scene->base.bankerRounds, 2);
    EXPECT_EQ(scene->base.queueMode, 1);
    EXPECT_EQ(scene->base.bankerMayBank, 1);
    EXPECT_EQ(scene->base.moneyScale, 1);
    EXPECT_EQ(scene->base.betCeiling, 1000);
    EXPECT_EQ(scene->base.secondsLeft, 17);
    EXPECT_EQ(scene->myBets[5], 55);
    EXPECT_EQ(scene->allBets[3], 66);
    EXPECT_EQ(scene->scores.myScore, -5);
    EXPECT_EQ(scene->scores.bankerScore, 5);
}

TEST(Requests, AreBuiltByteForByte)
{
    // The area fills byte 0, seven zero bytes follow, and the amount starts at byte 8 with its
    // lowest byte first. Its eight bytes all differ, so a wrong byte order cannot pass.
    EXPECT_EQ(BuildBetRequest(3, 0x0102030405060708),
              (std::vector<BYTE>{3, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));
    // The first byte is 1 to join and 0 to leave, the second is the queue number.
    EXPECT_EQ(BuildQueueRequest(true, 0), (std::vector<BYTE>{1, 0}));
    EXPECT_EQ(BuildQueueRequest(false, 0), (std::vector<BYTE>{0, 0}));
    EXPECT_EQ(BuildQueueRequest(true, 4), (std::vector<BYTE>{1, 4}));
}

} // namespace
