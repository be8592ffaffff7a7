// The gem-symbol records and the game's rules: every server message and
// scene with its exact size, the fields read at their offsets, the bet
// request byte for byte, the statuses, count-downs and sounds.
#include <gtest/gtest.h>

#include "BetRules.h"
#include "GameFixture.h"

using namespace gems;
using namespace gems_test;

namespace {

// Packs the record builders that the tests feed to a Game, whose session, table and host are then
// read back field by field. Message and Scene take raw bytes, so a test covers the size check, the
// parsing and the effect on state, timers and sounds in one call. Refusal tests compare Print()
// before and after, and a new Game per case keeps one case from colouring the next. The builders
// give neighbouring fields different values, so a read at a wrong offset shows up as a wrong
// number. The last test joins the steps in playing order: scene, betting start, bet, result, round
// end.
std::vector<BYTE> BettingOpenBytes(BYTE seconds = 20)
{
    RecordBytes r(160);
    r.u8(0, seconds);
    // The chips are 100 to 800, eight bytes each from offset 8, so the last one ends at 72 where
    // the table figures begin.
    for (int k = 0; k < 8; ++k)
        r.i64(8 + 8 * k, 100 * (k + 1));
    for (int i = 0; i < 3; ++i)
        r.i64(72 + 8 * i, 7000 + i);
    // Bytes 96 to 119 are not written here: the figures end at 96 and the area limit starts at
    // 120. A parser that packed the fields without this gap would miss the limit.
    r.i64(120, 50000);
    for (int k = 0; k < 8; ++k)
        r.u32(128 + 4 * k, 40 + k);
    return r.bytes();
}

std::vector<BYTE> BetPlacedBytes(WORD chair, std::int64_t total)
{
    RecordBytes r(80);
    r.u16(0, chair).i64(8, total);
    // The whole total sits on area 2 and the other areas are zero, so the area amounts add up to
    // the total at offset 8. Eight amounts from offset 16 end exactly at 80, the record's size.
    for (int k = 0; k < 8; ++k)
        r.i64(16 + 8 * k, k == 2 ? total : 0);
    return r.bytes();
}

std::vector<BYTE> ResultBytes(BYTE lamp, BYTE ringMode, BYTE extraCount, BYTE myMark = 0)
{
    // This record is packed without gaps: extra areas 0-3, winning area 4, one mark per chair
    // 5-204, lamp 205, ring 206, extra lamps 207-210, extra count 211, reel stops 212-214.
    RecordBytes r(215);
    for (int k = 0; k < 4; ++k)
        r.u8(0 + k, BYTE(4 + k));
    r.u8(4, 6);
    // All 200 marks are cleared before the player's own is written. In the other order the loop
    // would wipe myMark out again.
    for (int chair = 0; chair < 200; ++chair)
        r.u8(5 + chair, 0);
    r.u8(5 + kMyChair, myMark);
    r.u8(205, lamp).u8(206, ringMode);
    for (int k = 0; k < 4; ++k)
        r.u8(207 + k, BYTE(10 + 3 * k));
    r.u8(211, extraCount);
    r.u8(212, 1).u8(213, 5).u8(214, 10);
    return r.bytes();
}

std::vector<BYTE> RoundEndBytes(std::int64_t result, std::int64_t win)
{
    // Only the two amounts are written; the rest of the 88 bytes keeps the filler, so the tests
    // that use this builder rest on offsets 8 and 16 alone.
    return RecordBytes(88).i64(8, result).i64(16, win).bytes();
}

// A scene from the offsets of its status's record.
std::vector<BYTE> SceneBytes(BYTE status)
{
    // The betting scene carries one more byte, the seconds left, at 72. The eight-byte amounts
    // after it stay aligned, so every later offset moves by 8: figures 72 to 80, limit 96 to 104,
    // total 272 to 280.
    const bool betting = status == kStatusBetting;
    // A betting scene's last field ends at 280 + 8 = 288. A free scene's ends at 280 and has eight
    // bytes to spare, and a result scene adds the win at 288, which makes 296.
    RecordBytes r(status == kStatusResult ? 296 : 288);
    r.u8(0, 15);
    for (int k = 0; k < 8; ++k)
        r.i64(8 + 8 * k, 10 * (k + 3));
    if (betting)
        r.u8(72, 9);
    for (int i = 0; i < 3; ++i)
        r.i64((betting ? 80 : 72) + 8 * i, 900 + i);
    r.i64(betting ? 104 : 96, 2500);
    for (int k = 0; k < 8; ++k)
        r.u32((betting ? 184 : 176) + 4 * k, 60 + k);
    // Area 5 alone holds 300, equal to the total written below, so a shifted read would put the
    // bet on another area.
    for (int k = 0; k < 8; ++k)
        r.i64((betting ? 216 : 208) + 8 * k, k == 5 ? 300 : 0);
    r.i64(betting ? 280 : 272, 300);
    if (status == kStatusResult)
        r.i64(288, 1234);
    return r.bytes();
}

// Pairs a sub-command with the one record length it accepts.
struct SizeRule {
    WORD sub;
    std::size_t size;
};

TEST(GemsRecords, EveryMessageOfAnotherSizeIsRefusedAndChangesNothing)
{
    const SizeRule rules[] = {{kSubRoundResult, 215}, {kSubBetPlaced, 80}, {kSubRoundEnd, 88}, {kSubBettingOpen, 160}};
    for (const auto& rule : rules) {
        // An empty record, one byte short, one byte long and one whole eight-byte field too long:
        // the length must match exactly, so a longer record is refused as well as a truncated one.
        for (std::size_t size : {std::size_t(0), rule.size - 1, rule.size + 1, rule.size + 8}) {
            Game game;
            // The held time is 12 while every byte sent is 0x11 (17), so a time taken from a
            // refused record would differ from the one held before.
            game.session.m_cbBetSeconds = 12;
            const auto before = game.Print();
            const std::vector<BYTE> bytes(size, 0x11);
            EXPECT_FALSE(game.Message(rule.sub, bytes)) << rule.sub << " size " << size;
            EXPECT_EQ(game.Print(), before) << rule.sub << " size " << size;
        }
    }
}

TEST(GemsRecords, EverySceneOfAnotherSizeOrStatusIsRefusedAndChangesNothing)
{
    const struct {
        BYTE status;
        std::size_t size;
    } rules[] = {{kStatusFree, 288}, {kStatusBetting, 288}, {kStatusResult, 296}};
    for (const auto& rule : rules) {
        for (std::size_t size : {std::size_t(0), rule.size - 1, rule.size + 1}) {
            Game game;
            const auto before = game.Print();
            EXPECT_FALSE(game.Scene(rule.status, std::vector<BYTE>(size, 0x22))) << int(rule.status) << " " << size;
            EXPECT_EQ(game.Print(), before);
        }
    }
    // Each unknown status is tried with both lengths that known scenes use, so it is the status
    // and not the size that causes the refusal.
    for (BYTE status : {BYTE(1), BYTE(99), BYTE(102), BYTE(255)}) {
        Game game;
        const auto before = game.Print();
        EXPECT_FALSE(game.Scene(status, std::vector<BYTE>(288, 0))) << int(status);
        EXPECT_FALSE(game.Scene(status, std::vector<BYTE>(296, 0))) << int(status);
        EXPECT_EQ(game.Print(), before);
    }
}

TEST(GemsRecords, UnknownSubCommandsAreIgnoredAndAnswerTrue)
{
    Game game;
    const auto before = game.Print();
    // The bytes are a well-formed betting start, so a sub-command wrongly routed to that handler
    // would be accepted and change the state. An unknown sub-command answers true, unlike a known
    // one of the wrong size, which answers false.
    for (WORD sub : {WORD(0), WORD(1), WORD(103), WORD(108), WORD(110), WORD(0xFFFF)})
        EXPECT_TRUE(game.Message(sub, BettingOpenBytes()));
    EXPECT_EQ(game.Print(), before);
}

TEST(GemsRecords, BettingOpenFillsTheTableAndStartsTheClockWithTheTimeKnownBefore)
{
    Game game;
    game.session.m_cbBetSeconds = 25;
    // Leftovers of an earlier round are planted first, since on a fresh table a betting start that
    // forgot to clear them would look the same as one that did.
    game.table.m_lMyAreaBet[3] = 77;
    game.table.m_lMyTotalBet = 77;
    game.table.m_lGameWin = 5;
    game.table.m_bGameOver = game.table.m_bShowLights = game.table.m_bBlinkDark = game.table.m_bLightStopped = true;
    game.table.m_lCurrentChip = 999;
    game.host.windowTimers = {{301, 40}, {304, 100}, {308, 20}, {312, 100}, {313, 500}};
    ASSERT_TRUE(game.Message(kSubBettingOpen, BettingOpenBytes(20)));

    EXPECT_EQ(game.host.status, kStatusBetting);
    // The clock gets the 25 held before the message, not the 20 in the record. The handler has to
    // start the timer before it stores the new time, or the value would be lost.
    EXPECT_EQ(game.host.gameTimers, (std::map<UINT, UINT>{{101, 25}}));
    EXPECT_EQ(game.host.gameTimerChair, kMyChair);
    EXPECT_EQ(game.session.m_cbBetSeconds, 20);
    EXPECT_EQ(game.table.m_lChipValue, (ChipValues{100, 200, 300, 400, 500, 600, 700, 800}));
    EXPECT_EQ(game.table.m_lTableFigure, (TableFigures{7000, 7001, 7002}));
    EXPECT_EQ(game.table.m_lAreaLimit, 50000);
    EXPECT_EQ(game.table.m_dwAreaNumber, (AreaNumbers{40, 41, 42, 43, 44, 45, 46, 47}));
    EXPECT_EQ(game.table.m_lMyAreaBet, AreaAmounts{});
    EXPECT_EQ(game.table.m_lMyTotalBet, 0);
    EXPECT_EQ(game.table.m_lGameWin, 0);
    EXPECT_EQ(game.table.m_lCurrentChip, 999) << "the player's chip choice stays";
    EXPECT_FALSE(game.table.m_bGameOver || game.table.m_bShowLights || game.table.m_bBlinkDark
        || game.table.m_bLightStopped);
    EXPECT_TRUE(game.table.m_betButtonsEnabled);
    EXPECT_EQ(game.table.m_wMyViewChair, kMyViewChair);
    // The blinks, extra lights and gold flash stop; a fast run goes on unseen.
    EXPECT_EQ(game.host.windowTimers, (std::map<UINT, UINT>{{301, 40}, {313, 500}}));
    EXPECT_EQ(game.host.sounds, std::vector<std::u16string>{u"PLACE_JETTON.wav"});

    // The time it carried is the next betting start's.
    ASSERT_TRUE(game.Message(kSubBettingOpen, BettingOpenBytes(30)));
    EXPECT_EQ(game.host.gameTimers[101], 20u);
}

// A new session holds zero seconds, and the record's 20 is only kept for the following start, so
// the first clock has nothing to run on.
TEST(GemsRecords, BettingOpenBeforeAnySceneRunsAZeroSecondClock)
{
    Game game;
    ASSERT_TRUE(game.Message(kSubBettingOpen, BettingOpenBytes(20)));
    EXPECT_EQ(game.host.gameTimers[101], 0u);
}

TEST(GemsRecords, BetNoticesChangeOnlyThePlayersOwnBets)
{
    Game game;
    const auto before = game.Print();
    EXPECT_TRUE(game.Message(kSubBetPlaced, BetPlacedBytes(kMyChair + 1, 500)));
    EXPECT_EQ(game.Print(), before) << "another chair's bet changes nothing, not even a sound";

    EXPECT_TRUE(game.Message(kSubBetPlaced, BetPlacedBytes(kMyChair, 500)));
    EXPECT_EQ(game.table.m_lMyTotalBet, 500);
    EXPECT_EQ(game.table.m_lMyAreaBet, (AreaAmounts{0, 0, 500, 0, 0, 0, 0, 0}));
    EXPECT_EQ(game.host.sounds, std::vector<std::u16string>{u"ADD_GOLD.wav"});
}

TEST(GemsRecords, ResultStartsTheAnimationFromItsFields)
{
    Game game;
    // The betting clock, a window timer and old extra steps are set beforehand to show that the
    // result stops the first two and clears the last before its own run begins.
    game.host.status = kStatusBetting;
    game.host.gameTimers[101] = 20;
    game.host.windowTimers[303] = 300;
    game.table.m_lExtraStep = {5, 6, 7, 8};
    ASSERT_TRUE(game.Message(kSubRoundResult, ResultBytes(12, 0, 2, 1)));

    const ResultAnimation& a = game.session.m_animation;
    EXPECT_EQ(game.host.status, kStatusResult);
    EXPECT_TRUE(game.host.gameTimers.empty());
    EXPECT_EQ(game.host.windowTimers, (std::map<UINT, UINT>{{301, 40}}));
    EXPECT_EQ(a.m_cbExtraLeft, 2);
    // All four lamp numbers are copied whatever the count says, while the extra areas below stop
    // at the count of 2 and leave zeros after it.
    EXPECT_EQ(a.m_cbExtraLamp, (std::array<BYTE, 4>{10, 13, 16, 19}));
    EXPECT_EQ(a.m_cbReelStop, (std::array<BYTE, 3>{1, 5, 10}));
    EXPECT_EQ(game.table.m_cbExtraArea, (std::array<BYTE, 4>{4, 5, 0, 0})) << "only the first two are read";
    EXPECT_EQ(a.m_lStepCount, 0);
    EXPECT_EQ(a.m_cbLightLamp, 12);
    EXPECT_EQ(game.table.m_cbWinArea, 6);
    EXPECT_EQ(a.m_cbRingMode, 0);
    EXPECT_EQ(game.table.m_cbRingMode, 0);
    EXPECT_EQ(a.m_cbMyWinMark, 1);
    EXPECT_FALSE(game.table.m_bAllLamps);
    EXPECT_EQ(game.table.m_lExtraStep, (std::array<std::int64_t, 4>{}));
    EXPECT_TRUE(game.table.m_bShowLights);
    EXPECT_EQ(game.table.m_wMyViewChair, kMyViewChair);
    EXPECT_EQ(game.host.sounds, std::vector<std::u16string>{u"GAME_START.wav"});
}

TEST(GemsRecords, AllLampsWhenTheFirstLightStopsOnTheTopCentreLamp)
{
    // The lamp that lights everything depends on the ring: 25 when the mode is 0, 3 for any other
    // mode tried, so 7 acts like 1. Each number is also tried on the wrong ring, where it must not
    // count.
    const struct {
        BYTE ringMode, lamp;
        bool allLamps;
    } cases[] = {{0, 25, true}, {1, 3, true}, {7, 3, true}, {0, 3, false}, {1, 25, false}, {0, 24, false}};
    for (const auto& c : cases) {
        Game game;
        ASSERT_TRUE(game.Message(kSubRoundResult, ResultBytes(c.lamp, c.ringMode, 0)));
        EXPECT_EQ(game.table.m_bAllLamps, c.allLamps) << int(c.ringMode) << " " << int(c.lamp);
        // Lamp number N rests on lamp index N - 1: the top-centre lamp of its ring.
        if (c.allLamps) {
            // Adding 26 modulo 27 subtracts one without going negative: lamp 25 gives (25 + 26) %
            // 27 = 24 and lamp 3 gives 2. CentreLamp() is read after the message because the
            // answer depends on the ring mode that the message stored.
            EXPECT_EQ((c.lamp + 26) % 27, game.table.CentreLamp());
        }
    }
}

TEST(GemsRecords, HostileResultsAreRefusedOrReadSafely)
{
    // More extra lights than the table holds: refused, nothing changes.
    for (BYTE count : {BYTE(5), BYTE(200), BYTE(255)}) {
        Game game;
        const auto before = game.Print();
        EXPECT_FALSE(game.Message(kSubRoundResult, ResultBytes(1, 0, count))) << int(count);
        EXPECT_EQ(game.Print(), before);
    }
    // A chair the record holds no mark for has not won.
    for (WORD chair : {WORD(199), WORD(200), WORD(214), WORD(kNoChair)}) {
        Game game;
        game.host.meChair = chair;
        RecordBytes r(215);
        // The extra count is the one field that has to be valid here, because a count above four
        // gets the record refused before the mark matters. The marks keep the filler, which is
        // what chair 199 then reads.
        r.u8(211, 0);
        EXPECT_TRUE(game.Message(kSubRoundResult, r.bytes()));
        EXPECT_EQ(game.session.m_animation.m_cbMyWinMark, chair == 199 ? kFiller : 0) << chair;
    }
}

TEST(GemsRecords, RoundEndShowsTheResultAndSoundsOnlyForAWin)
{
    // The win field is 4321 in every case, so the sound follows the sign of the result and not the
    // win. It also plays with the sound switched off. The last result does not fit in 32 bits, so
    // the chat line must be formatted from the full 64-bit value.
    const struct {
        std::int64_t result;
        bool soundOn;
        bool score;
        const char16_t* line;
    } cases[] = {
        {250, true, true, u"\n 本局输赢：250"},
        {250, false, true, u"\n 本局输赢：250"},
        {0, true, false, u"\n 本局输赢：0"},
        {-9000000000LL, true, false, u"\n 本局输赢：-9000000000"},
    };
    for (const auto& c : cases) {
        Game game;
        game.host.status = kStatusResult;
        game.session.m_bSoundOn = c.soundOn;
        ASSERT_TRUE(game.Message(kSubRoundEnd, RoundEndBytes(c.result, 4321)));
        EXPECT_EQ(game.host.status, kStatusFree);
        EXPECT_EQ(game.table.m_lGameWin, 4321);
        EXPECT_TRUE(game.table.m_bGameOver);
        EXPECT_EQ(game.host.chat, std::vector<std::u16string>{c.line});
        EXPECT_EQ(game.host.sounds, c.score ? std::vector<std::u16string>{u"SCORE.WAV"} : std::vector<std::u16string>{});
    }
}

TEST(GemsRecords, ScenesRestoreTheTableFromTheirOwnOffsets)
{
    // Only the betting scene starts a clock, with the 9 seconds left from its byte 72. The 15 at
    // offset 0 is stored for the next betting start, as every scene does.
    const struct {
        BYTE status;
        std::int64_t gameWin;
        std::vector<std::u16string> sounds;
        std::map<UINT, UINT> gameTimers;
    } cases[] = {
        {kStatusFree, 0, {}, {}},
        {kStatusBetting, 0, {u"PLACE_JETTON.wav"}, {{101, 9}}},
        {kStatusResult, 1234, {u"GAME_START.wav"}, {}},
    };
    for (const auto& c : cases) {
        Game game;
        // The buttons are enabled beforehand so that the check below proves the scene switches
        // them off, even in the middle of betting.
        game.table.m_betButtonsEnabled = true;
        game.table.m_bTopUpMode = true;
        ASSERT_TRUE(game.Scene(c.status, SceneBytes(c.status))) << int(c.status);
        EXPECT_EQ(game.session.m_cbBetSeconds, 15);
        EXPECT_EQ(game.table.m_lChipValue, (ChipValues{30, 40, 50, 60, 70, 80, 90, 100}));
        EXPECT_EQ(game.table.m_lCurrentChip, 30) << "chip 0, whose button is hidden";
        EXPECT_EQ(game.table.m_lTableFigure, (TableFigures{900, 901, 902}));
        EXPECT_EQ(game.table.m_lAreaLimit, 2500);
        EXPECT_EQ(game.table.m_dwAreaNumber, (AreaNumbers{60, 61, 62, 63, 64, 65, 66, 67}));
        EXPECT_EQ(game.table.m_lMyAreaBet, (AreaAmounts{0, 0, 0, 0, 0, 300, 0, 0}));
        EXPECT_EQ(game.table.m_lMyTotalBet, 300);
        EXPECT_EQ(game.table.m_lGameWin, c.gameWin);
        EXPECT_FALSE(game.table.m_betButtonsEnabled) << "a player who arrives waits for the next game";
        EXPECT_EQ(game.table.m_wMyViewChair, kMyViewChair);
        EXPECT_EQ(game.host.sounds, c.sounds);
        EXPECT_EQ(game.host.gameTimers, c.gameTimers);
        EXPECT_TRUE(game.host.windowTimers.empty()) << "the result animation is not replayed";
        EXPECT_EQ(game.host.status, kStatusFree) << "the frame sets the scene's status";
    }
}

TEST(GemsRecords, TheBetRequestIsSentByteForByteOnlyDuringBetting)
{
    // The area is byte 0, followed by seven zero bytes, and the amount is a little-endian signed
    // 64-bit value at offset 8. So 1000 (0x3E8) goes out as E8 03, -250 as 06 followed by seven
    // FF, and 3000000000 (0xB2D05E00) as 00 5E D0 B2.
    const struct {
        BYTE area;
        std::int64_t amount;
        std::vector<BYTE> bytes;
    } cases[] = {
        {3, 1000, {3, 0, 0, 0, 0, 0, 0, 0, 0xE8, 0x03, 0, 0, 0, 0, 0, 0}},
        {0, -250, {0, 0, 0, 0, 0, 0, 0, 0, 0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {11, 10, {11, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0}},
        {7, 3000000000LL, {7, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x5E, 0xD0, 0xB2, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildBetRequest(c.area, c.amount), c.bytes);
        Game game;
        // One Game goes through all three statuses and then the betting status, so the single
        // request found at the end also shows that the dropped ones were not queued up and sent
        // late.
        for (BYTE status : {BYTE(kStatusFree), BYTE(kStatusResult), BYTE(7)}) {
            game.host.status = status;
            game.session.OnBetRequest(c.area, c.amount);
        }
        EXPECT_TRUE(game.host.sent.empty()) << "dropped outside betting";
        game.host.status = kStatusBetting;
        game.session.OnBetRequest(c.area, c.amount);
        ASSERT_EQ(game.host.sent.size(), 1u);
        EXPECT_EQ(game.host.sent[0].sub, 1);
        EXPECT_EQ(game.host.sent[0].data, c.bytes);
    }
}

TEST(GemsSession, TheBettingClockWarnsAndStops)
{
    // At 6 seconds the clock is silent, at 5 it warns, and at 0 it warns, plays the stop sound and
    // disables the bet buttons. Switching the sound off mutes all of these but must not keep the
    // buttons alive. Another timer's id changes nothing, yet the tick still answers true.
    const struct {
        UINT id, seconds;
        bool soundOn;
        std::vector<std::u16string> sounds;
        bool buttonsAfter;
    } cases[] = {
        {101, 6, true, {}, true},
        {101, 5, true, {u"GAME_WARN.WAV"}, true},
        {101, 1, false, {}, true},
        {101, 0, true, {u"GAME_WARN.WAV", u"STOP_JETTON.wav"}, false},
        {101, 0, false, {}, false},
        {102, 0, true, {}, true},
    };
    for (const auto& c : cases) {
        Game game;
        game.table.m_betButtonsEnabled = true;
        game.session.m_bSoundOn = c.soundOn;
        EXPECT_TRUE(game.session.OnGameClockTick(kMyChair, c.seconds, c.id));
        EXPECT_EQ(game.host.sounds, c.sounds) << c.id << " " << c.seconds;
        EXPECT_EQ(game.table.m_betButtonsEnabled, c.buttonsAfter) << c.id << " " << c.seconds;
    }
}

TEST(GemsSession, SoundToggleAndRoundResetAndClose)
{
    Game game;
    game.session.OnSoundToggle();
    EXPECT_FALSE(game.session.m_bSoundOn);
    EXPECT_FALSE(game.table.m_soundOnButtonShown) << "\"SET.PNG\" shows";
    // The betting start is handled in full with the sound off; only its sound is left out.
    EXPECT_TRUE(game.Message(kSubBettingOpen, BettingOpenBytes()));
    EXPECT_TRUE(game.host.sounds.empty());

    ResultAnimation& a = game.session.m_animation;
    // Each field gets a nonzero value so that the reset is visible. The reel counters are set too,
    // because they are the ones that must survive it.
    a.m_cbGoldFrame = 3;
    a.m_cbMyWinMark = a.m_cbRingMode = a.m_cbExtraLeft = 2;
    a.m_cbExtraLamp = {1, 2, 3, 4};
    a.m_cbReelStop = {5, 6, 7};
    a.m_lReelCounter = {8, 9, 10};
    game.session.ResetRoundState();
    EXPECT_TRUE(game.session.m_bSoundOn);
    EXPECT_FALSE(game.table.m_soundOnButtonShown) << "the buttons are left as they are";
    EXPECT_EQ(std::make_tuple(a.m_cbGoldFrame, a.m_cbMyWinMark, a.m_cbRingMode, a.m_cbExtraLeft), std::make_tuple(0, 0, 0, 0));
    EXPECT_EQ(a.m_cbExtraLamp, (std::array<BYTE, 4>{}));
    EXPECT_EQ(a.m_cbReelStop, (std::array<BYTE, 3>{}));
    EXPECT_EQ(a.m_lReelCounter, (std::array<std::int64_t, 3>{8, 9, 10})) << "the reels spin on from where they were";

    // The reset turned the sound on while the button still showed it as off. A press flips the
    // sound and not the button, so this one switches it off again and a second press is needed
    // before the two agree.
    game.session.OnSoundToggle();
    EXPECT_FALSE(game.session.m_bSoundOn);
    game.session.OnSoundToggle();
    EXPECT_TRUE(game.session.m_bSoundOn);
    EXPECT_TRUE(game.table.m_soundOnButtonShown);

    EXPECT_FALSE(game.host.closed);
    game.session.OnCloseRequest();
    EXPECT_TRUE(game.host.closed);
}

TEST(GemsSession, AWholeGameFromTheSceneToTheEnd)
{
    Game game;
    ASSERT_TRUE(game.Scene(kStatusFree, SceneBytes(kStatusFree)));
    // The scene leaves the status to the frame, which this fixture does not run, so the test sets
    // it by hand.
    game.host.status = kStatusFree;
    EXPECT_EQ(BetOnArea(game.table, 0, 100000), std::nullopt) << "the buttons wait for the betting start";

    ASSERT_TRUE(game.Message(kSubBettingOpen, BettingOpenBytes(20)));
    // The record says 20, but the clock runs on the 15 that the scene stored.
    EXPECT_EQ(game.host.gameTimers[101], 15u) << "the scene's betting time";
    // Chip 2 is worth 300 in the betting-start record, 0x12C, which is the 2C 01 in the request
    // checked below.
    ASSERT_TRUE(ChooseChip(game.table, 2));
    const auto ask = BetOnArea(game.table, 5, 100000);
    ASSERT_TRUE(ask);
    game.session.OnBetRequest(ask->area, ask->amount);
    ASSERT_EQ(game.host.sent.size(), 1u);
    EXPECT_EQ(game.host.sent[0].data, (std::vector<BYTE>{5, 0, 0, 0, 0, 0, 0, 0, 0x2C, 0x01, 0, 0, 0, 0, 0, 0}));
    // The request alone does not change the totals; they come from this notice. The builder books
    // its amount on area 2 and not on the area 5 just bet on, so only the total is compared.
    ASSERT_TRUE(game.Message(kSubBetPlaced, BetPlacedBytes(kMyChair, 300)));
    EXPECT_EQ(game.table.m_lMyTotalBet, 300);

    game.session.OnGameClockTick(kMyChair, 0, kTimerBetting);
    EXPECT_FALSE(game.table.m_betButtonsEnabled);
    ASSERT_TRUE(game.Message(kSubRoundResult, ResultBytes(8, 0, 1, 1)));
    // Fires the animation's window timers until none are left, with 5000 as the limit, so that the
    // end of the run can be checked without waiting in real time.
    EXPECT_GT(game.RunTimers(5000), 0);
    EXPECT_TRUE(game.host.windowTimers.empty());
    EXPECT_FALSE(game.table.m_bShowLights);
    // The one extra light has lamp number 10, so it must rest on index (10 + 26) % 27 = 9. The
    // step goes on counting over full laps, which is why it is reduced by the lamp count first.
    EXPECT_EQ(game.table.m_lExtraStep[0] % kLampCount, (10 + 26) % kLampCount);

    ASSERT_TRUE(game.Message(kSubRoundEnd, RoundEndBytes(600, 900)));
    EXPECT_EQ(game.host.status, kStatusFree);
    // The round end set the status back to free, so this request is dropped and the count stays at
    // the one bet sent earlier.
    game.session.OnBetRequest(1, 300);
    EXPECT_EQ(game.host.sent.size(), 1u) << "no bet after the game";
}

} // namespace
