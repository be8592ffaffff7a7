// The car-emblem records: every server message and scene at its exact size
// with its fields at their offsets, the requests byte for byte, and records
// of a wrong size or with out-of-range contents refused.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "Protocol.h"

using namespace carwheel;
using namespace carwheel_test;

namespace {

const ChipValues kChips = {100, 1000, 10000, 100000, 1000000, 10000000};

RecordBytes RoundEndRecord(const std::vector<BYTE>& history)
{
    RecordBytes r(80);
    r.i64(0, 7000000).u8(8, 15).u8(24, 4).i64(32, -2500).i64(40, 900).i64(48, 123456);
    r.history(56, 76, history);
    return r;
}

RecordBytes BettingOpenRecord(BYTE seconds, const ChipValues& chips, std::int64_t limit)
{
    RecordBytes r(64);
    r.u8(0, seconds);
    for (std::size_t i = 0; i < 6; ++i)
        r.i64(8 + 8 * i, chips[i]);
    return r.i64(56, limit);
}

struct SceneAt {
    BYTE status;
    std::size_t size, ownLimit, bankerRounds, applyLimit, bankerScore, bankerChair, bettingSeconds, chips,
        secondsLeft, history, historyCount, ownBets;
};
// The scene tables: 0 for a field the scene does not carry.
const SceneAt kScenes[] = {
    {0, 216, 8, 32, 40, 48, 56, 58, 64, 208, 112, 132, 136},
    {100, 224, 8, 48, 56, 0, 72, 74, 80, 128, 129, 149, 152},
    {101, 232, 8, 32, 40, 48, 56, 58, 64, 0, 120, 140, 144},
};

RecordBytes SceneRecord(const SceneAt& at, const std::vector<BYTE>& history)
{
    RecordBytes r(at.size);
    r.i64(at.ownLimit, 3000000).u8(at.bankerRounds, 6).i64(at.applyLimit, 50000000).u16(at.bankerChair, 5);
    if (at.bankerScore)
        r.i64(at.bankerScore, -777);
    r.u8(at.bettingSeconds, 20);
    for (std::size_t i = 0; i < 6; ++i)
        r.i64(at.chips + 8 * i, kChips[i]);
    if (at.secondsLeft)
        r.u8(at.secondsLeft, 9);
    for (std::size_t i = 0; i < 8; ++i)
        r.i64(at.ownBets + 8 * i, 100 * std::int64_t(i));
    r.history(at.history, at.historyCount, history);
    return r;
}

TEST(CarwheelRecords, ServerMessagesReadAtTheirOffsets)
{
    RecordBytes result(16);
    result.u8(8, 31);
    ASSERT_TRUE(ParseWheelResult(result.data(), 16));
    EXPECT_EQ(ParseWheelResult(result.data(), 16)->position, 31);

    RecordBytes bet(24);
    bet.u16(0, 3).i64(8, 5000001).u8(16, 7);
    const auto placed = ParseBetPlaced(bet.data(), 24);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->chair, 3);
    EXPECT_EQ(placed->amount, 5000001);
    EXPECT_EQ(placed->area, 7);

    const auto end = ParseRoundEnd(RoundEndRecord({1, 8, 3}).data(), 80);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->ownLimit, 7000000);
    EXPECT_EQ(end->freeSeconds, 15);
    EXPECT_EQ(end->bankerRounds, 4);
    EXPECT_EQ(end->ownChange, -2500);
    EXPECT_EQ(end->secondScore, 900);
    EXPECT_EQ(end->bankerScore, 123456);
    EXPECT_EQ(end->history.count, 3);
    EXPECT_EQ(end->history.areas[1], 8);

    RecordBytes applicant(80);
    applicant.text(0, u"玩家一", 32).i64(64, 88000000).u8(72, 1);
    const auto joined = ParseApplicant(applicant.data(), 80);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->nickname, u"玩家一");
    EXPECT_EQ(joined->treasure, 88000000);
    EXPECT_TRUE(joined->joins);

    RecordBytes change(32);
    change.u16(0, 0xFFFF).u8(2, 9).i64(8, -4200);
    const auto banker = ParseBankerChange(change.data(), 32);
    ASSERT_TRUE(banker);
    EXPECT_EQ(banker->chair, kNoChair);
    EXPECT_EQ(banker->rounds, 9);
    EXPECT_EQ(banker->score, -4200);

    RecordBytes score(40);
    score.u16(0, 4).i64(8, 123).u16(16, 6).i64(24, -99).u8(32, 2);
    const auto scored = ParseScoreChanged(score.data(), 40);
    ASSERT_TRUE(scored);
    EXPECT_EQ(scored->chair, 4);
    EXPECT_EQ(scored->treasure, 123);
    EXPECT_EQ(scored->bankerChair, 6);
    EXPECT_EQ(scored->bankerScore, -99);
    EXPECT_EQ(scored->bankerRounds, 2);

    const ChipValues chips = {200, 2000, 20000, 200000, 2000000, 20000000};
    const auto open = ParseBettingOpen(BettingOpenRecord(25, chips, 9000000).data(), 64);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->bettingSeconds, 25);
    EXPECT_EQ(open->chips, chips);
    EXPECT_EQ(open->ownLimit, 9000000);

    RecordBytes seat(16);
    seat.u16(0, 1).i64(8, 55);
    ASSERT_TRUE(ParseSeatScore(seat.data(), 16));
    EXPECT_EQ(ParseSeatScore(seat.data(), 16)->treasure, 55);

    RecordBytes reply(552);
    reply.u32(0, 7001);
    EXPECT_EQ(BankReplyUserId(reply.data(), 552), DWORD(7001));
}

TEST(CarwheelRecords, ScenesReadAtTheirOffsets)
{
    for (const SceneAt& at : kScenes) {
        SCOPED_TRACE(at.status);
        EXPECT_EQ(SceneSize(at.status), at.size);
        const auto scene = ParseScene(at.status, SceneRecord(at, {2, 4, 6, 8}).data(), at.size);
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->ownLimit, 3000000);
        EXPECT_EQ(scene->bankerRounds, 6);
        EXPECT_EQ(scene->applyLimit, 50000000);
        EXPECT_EQ(scene->bankerScore, at.bankerScore ? -777 : 0);
        EXPECT_EQ(scene->bankerChair, 5);
        EXPECT_EQ(scene->bettingSeconds, 20);
        EXPECT_EQ(scene->chips, kChips);
        EXPECT_EQ(scene->secondsLeft, at.secondsLeft ? 9 : 0);
        EXPECT_EQ(scene->history.count, 4);
        EXPECT_EQ(scene->history.areas[3], 8);
        EXPECT_EQ(scene->ownBets[7], 700);
    }
    EXPECT_EQ(SceneSize(102), 0u);
}

TEST(CarwheelRecords, RequestsAreBuiltByteForByte)
{
    EXPECT_EQ(BuildBetRequest(8, 10000000),
              (std::vector<BYTE>{8, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x96, 0x98, 0x00, 0, 0, 0, 0}));
    EXPECT_EQ(BuildBankerApply(true), std::vector<BYTE>{1});
    EXPECT_EQ(BuildBankerApply(false), std::vector<BYTE>{0});
}

// Each record one byte short and one byte long, and without data.
TEST(CarwheelRecords, WrongSizesAreRefused)
{
    const std::vector<BYTE> big(600, 1);
    for (const std::size_t size : {std::size_t(15), std::size_t(17)})
        EXPECT_FALSE(ParseWheelResult(big.data(), size));
    for (const std::size_t size : {std::size_t(23), std::size_t(25)})
        EXPECT_FALSE(ParseBetPlaced(big.data(), size));
    for (const std::size_t size : {std::size_t(79), std::size_t(81)}) {
        EXPECT_FALSE(ParseRoundEnd(big.data(), size));
        EXPECT_FALSE(ParseApplicant(big.data(), size));
    }
    for (const std::size_t size : {std::size_t(31), std::size_t(33)})
        EXPECT_FALSE(ParseBankerChange(big.data(), size));
    for (const std::size_t size : {std::size_t(39), std::size_t(41)})
        EXPECT_FALSE(ParseScoreChanged(big.data(), size));
    for (const std::size_t size : {std::size_t(63), std::size_t(65)})
        EXPECT_FALSE(ParseBettingOpen(big.data(), size));
    for (const std::size_t size : {std::size_t(15), std::size_t(17)})
        EXPECT_FALSE(ParseSeatScore(big.data(), size));
    for (const std::size_t size : {std::size_t(551), std::size_t(553)})
        EXPECT_FALSE(BankReplyUserId(big.data(), size));
    for (const SceneAt& at : kScenes) {
        EXPECT_FALSE(ParseScene(at.status, big.data(), at.size - 1));
        EXPECT_FALSE(ParseScene(at.status, big.data(), at.size + 1));
        EXPECT_FALSE(ParseScene(at.status, nullptr, at.size));
    }
    EXPECT_FALSE(ParseScene(102, big.data(), 216));
    EXPECT_FALSE(ParseWheelResult(nullptr, 16));
}

TEST(CarwheelRecords, OutOfRangeContentsAreRefused)
{
    RecordBytes result(16);
    result.u8(8, 32);
    EXPECT_FALSE(ParseWheelResult(result.data(), 16));

    RecordBytes bet(24);
    bet.u16(0, 1).i64(8, 100).u8(16, 8);
    EXPECT_FALSE(ParseBetPlaced(bet.data(), 24));
    bet.u8(16, 0).i64(8, -100);
    EXPECT_FALSE(ParseBetPlaced(bet.data(), 24));

    // An entry naming no area, inside the count, spoils the history.
    EXPECT_FALSE(ParseRoundEnd(RoundEndRecord({1, 0, 3}).data(), 80));
    EXPECT_FALSE(ParseRoundEnd(RoundEndRecord({1, 9}).data(), 80));
    EXPECT_FALSE(ParseScene(0, SceneRecord(kScenes[0], {5, 200}).data(), 216));

    // A history count above 20 is taken as 20.
    RecordBytes full = RoundEndRecord(std::vector<BYTE>(20, 2));
    full.u8(76, 200);
    const auto end = ParseRoundEnd(full.data(), 80);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->history.count, 20);

    ChipValues chips = kChips;
    chips[3] = 0;
    EXPECT_FALSE(ParseBettingOpen(BettingOpenRecord(20, chips, 1000).data(), 64));
    RecordBytes scene = SceneRecord(kScenes[1], {1});
    scene.i64(152 + 8 * 2, -1);
    EXPECT_FALSE(ParseScene(100, scene.data(), 224));
}

} // namespace
