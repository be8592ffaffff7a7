// The result animation as the dialog's window timers step it: the first
// light's fast and slow runs and blink, the extra lights, the reels and the
// gold flash, written as tables of steps.
#include <gtest/gtest.h>

#include "GameFixture.h"

using namespace gems;
using namespace gems_test;

namespace {

// The state right after one window timer tick: the timer that fired, the animation's step count,
// and the table fields that drive the drawing. The defaulted comparison lets a test check a whole
// row at once, so a field added here must also be filled in Play and in the expected rows.
struct Step {
    UINT timer;
    std::int64_t count, lightStep;
    bool dark, stopped, shown;
    std::array<std::int64_t, 4> extra;
    BYTE gold;
    bool operator==(const Step&) const = default;
};

// GoogleTest prints a Step through this operator when a comparison fails. The gold frame is cast
// to int because a BYTE would be written as a character.
std::ostream& operator<<(std::ostream& out, const Step& s)
{
    return out << "timer " << s.timer << " S " << s.count << " light " << s.lightStep << " dark " << s.dark
               << " stopped " << s.stopped << " shown " << s.shown << " extra " << s.extra[0] << "," << s.extra[1]
               << "," << s.extra[2] << "," << s.extra[3] << " gold " << int(s.gold);
}

struct Animation {
    Game game;
    std::vector<Step> steps;

    // Starts the animation through the session's message handler, not by calling Start. At most
    // four extra lamps fit: a fifth would be written to byte 211, over the count of extra lights,
    // and its area number to byte 4.
    Animation(BYTE lamp, BYTE ringMode, std::vector<BYTE> extraLamps, BYTE myMark = 0, std::array<BYTE, 3> reels = {1, 5, 10})
    {
        RecordBytes r(215);
        r.u8(4, 3);
        // The marks of all 200 chairs are cleared first, as the filler 0xA5 would otherwise stand
        // in them as a nonzero mark. The player's own mark then goes to byte 5 + 3 = 8.
        for (int chair = 0; chair < 200; ++chair)
            r.u8(5 + chair, 0);
        r.u8(5 + kMyChair, myMark).u8(205, lamp).u8(206, ringMode).u8(211, BYTE(extraLamps.size()));
        // Light k gets area number k in byte k and its lamp in byte 207 + k, so the areas expected
        // later are 0, 1, 2, 3.
        for (std::size_t k = 0; k < extraLamps.size(); ++k)
            r.u8(k, BYTE(k)).u8(207 + k, extraLamps[k]);
        for (int i = 0; i < 3; ++i)
            r.u8(212 + i, reels[i]);
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so a refused
        // message is reported here and the test goes on.
        EXPECT_TRUE(game.Message(kSubRoundResult, r.bytes()));
    }
    // Runs to the end; false when the animation did not end.
    bool Play(int limit = 2000)
    {
        // RunTimers calls this after OnTimer, so a Step holds what the tick left behind, not what
        // it found.
        game.RunTimers(limit, [this](UINT id) {
            const TableState& t = game.table;
            steps.push_back({id, game.session.m_animation.m_lStepCount, t.m_lLightStep, t.m_bBlinkDark,
                t.m_bLightStopped, t.m_bShowLights, t.m_lExtraStep, t.m_cbGoldShown});
        });
        // RunTimers stops either at the limit or when no timer is left; an empty timer map tells
        // the two apart.
        return game.host.windowTimers.empty();
    }
    int Count(UINT timer) const
    {
        return int(std::count_if(steps.begin(), steps.end(), [timer](const Step& s) { return s.timer == timer; }));
    }
    // The light timers in order of running, with successive ticks of one timer merged. The gold
    // flash is left out because it ticks in between the others and would split a phase in two.
    std::vector<UINT> Phases() const
    {
        std::vector<UINT> phases;
        for (const Step& s : steps)
            if (s.timer != kTimerGoldFlash && (phases.empty() || phases.back() != s.timer))
                phases.push_back(s.timer);
        return phases;
    }
};

TEST(GemsAnimation, TheFirstLightRunsSlowsStopsBlinksAndEnds)
{
    // Lamp 1 has target step 1 + 80 = 81. The fast run takes S = 1 to 76, the slow run S = 77 to
    // 82 and the blink S = 83 to 102, 102 ticks in all. While the light moves its step is S - 1.
    Animation run(1, 0, {});
    ASSERT_TRUE(run.Play());
    EXPECT_EQ(run.Phases(), (std::vector<UINT>{301, 303, 304}));
    EXPECT_EQ(run.Count(301), 76) << "3.04 s at 40 ms";
    EXPECT_EQ(run.Count(303), 6) << "1.8 s at 300 ms";
    EXPECT_EQ(run.Count(304), 20);
    const std::array<std::int64_t, 4> none{};
    const struct {
        std::size_t tick;
        // Tick indexes start at 0, so tick 82 is S = 83, the first blink tick. Darkness alternates
        // from there to S = 92, then the light stays lit until S = 102 clears both the stopped and
        // the shown flag.
        Step step;
    } table[] = {
        {0, {301, 1, 0, false, false, true, none, 0}},
        {1, {301, 2, 1, false, false, true, none, 0}},
        {75, {301, 76, 75, false, false, true, none, 0}},
        {76, {303, 77, 76, false, false, true, none, 0}},
        {81, {303, 82, 81, false, false, true, none, 0}},
        {82, {304, 83, 81, true, true, true, none, 0}},
        {83, {304, 84, 81, false, true, true, none, 0}},
        {91, {304, 92, 81, false, true, true, none, 0}},
        {92, {304, 93, 81, false, true, true, none, 0}},
        {100, {304, 101, 81, false, true, true, none, 0}},
        {101, {304, 102, 81, false, false, false, none, 0}},
    };
    ASSERT_EQ(run.steps.size(), 102u);
    for (const auto& row : table)
        EXPECT_EQ(run.steps[row.tick], row.step) << "tick " << row.tick;
    EXPECT_EQ(run.steps.back().lightStep % kLampCount, 0) << "lamp number 1 rests on lamp index 0";
    EXPECT_EQ(run.game.host.redraws, 76 + 6 + 10) << "no redraw after the tenth blink";
    // One sound for each step of the moving light, 76 fast and 6 slow; the blink adds none.
    EXPECT_EQ(std::count(run.game.host.sounds.begin(), run.game.host.sounds.end(), u"car_dd.wav"), 82);
}

TEST(GemsAnimation, EveryLampNumberRestsOneLampBefore)
{
    // The light rests on (lamp + 80) % 27. As 81 is three full rounds, that is one lamp back: 14
    // gives 94 % 27 = 13, and 0 wraps to 26. Numbers past the ring are not reduced first, so 255
    // runs 330 fast ticks and stops at 335 % 27 = 11.
    const struct {
        BYTE lamp;
        int index;
    } cases[] = {{0, 26}, {1, 0}, {14, 13}, {27, 26}, {28, 0}, {255, 11}};
    for (const auto& c : cases) {
        Animation run(c.lamp, 0, {});
        ASSERT_TRUE(run.Play());
        EXPECT_EQ(run.steps.back().lightStep % kLampCount, c.index) << int(c.lamp);
        EXPECT_EQ(run.Count(301), c.lamp + 75);
    }
}

TEST(GemsAnimation, ReelsSpinInRingModeZeroAndStandStillOtherwise)
{
    Animation spin(4, 0, {}, 0, {1, 5, 10});
    // Set after the constructor has started the animation, so the spin begins from known counters
    // far from the stops.
    spin.game.session.m_animation.m_lReelCounter = {100, 200, 300};
    ASSERT_TRUE(spin.Play());
    // While running fast the reels stand 2 and 4 symbols apart.
    EXPECT_EQ(spin.game.session.m_animation.m_lReelCounter, (std::array<std::int64_t, 3>{12, 16, 21}));
    EXPECT_EQ(spin.game.table.m_lReelShown, (std::array<std::int64_t, 3>{12, 16, 21}));
    // The final values are the stops plus one round of 11 symbols: 12, 16 and 21 stand for symbols
    // 1, 5 and 10.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(spin.game.table.m_lReelShown[i] % kSymbolCount, (std::array<int, 3>{1, 5, 10}[i]));

    Game fast;
    fast.session.m_animation.m_lReelCounter = {100, 200, 300};
    ASSERT_TRUE(fast.Message(kSubRoundResult, [] {
        RecordBytes r(215);
        r.u8(211, 0).u8(206, 0).u8(205, 4);
        return r.bytes();
    }()));
    // A single fast tick moves the shown reels 1, 3 and 5 past the preset counters.
    fast.session.OnTimer(kTimerFastRun);
    EXPECT_EQ(fast.table.m_lReelShown, (std::array<std::int64_t, 3>{101, 203, 305}));

    Animation still(4, 1, {}, 0, {2, 3, 4});
    // These values differ from the stops 2, 3 and 4, so a reel that moved to its stop would be
    // noticed.
    still.game.table.m_lReelShown = {7, 8, 9};
    ASSERT_TRUE(still.Play());
    EXPECT_EQ(still.game.table.m_lReelShown, (std::array<std::int64_t, 3>{7, 8, 9}));
    EXPECT_EQ(still.game.session.m_animation.m_lReelCounter, (std::array<std::int64_t, 3>{7, 8, 9}))
        << "the counters jump to the new stops, so the next spin goes on from there";
}

TEST(GemsAnimation, FourExtraLightsRunInTurnAndOnlyTheLastBlinks)
{
    const std::vector<BYTE> lamps = {10, 20, 5, 15};
    Animation run(2, 0, lamps, 1);
    ASSERT_TRUE(run.Play());
    EXPECT_EQ(run.Phases(), (std::vector<UINT>{301, 303, 304, 305, 306, 307, 308, 312}));
    // Timers 305 to 308 move the four extra lights. None of their ticks may leave the table dark,
    // since blinking waits for the last light.
    for (const Step& s : run.steps)
        if (s.timer >= kTimerSecondLight && s.timer <= kTimerSecondLight + 3) {
            EXPECT_FALSE(s.dark) << s;
        }
    // Each light starts one past the light before (the second three lamps
    // past the first) and rests on its own lamp.
    const ResultAnimation& a = run.game.session.m_animation;
    EXPECT_EQ(a.TargetStep(0), 82);
    // A target is the first step from the light's start whose remainder by 27 is its lamp less
    // one. Lamp 5 needs remainder 4; starting at 101, past 100, that is 108 + 4 = 112.
    EXPECT_EQ(std::vector<std::int64_t>({a.TargetStep(1), a.TargetStep(2), a.TargetStep(3), a.TargetStep(4)}),
        (std::vector<std::int64_t>{90, 100, 112, 122}));
    const Step& last = run.steps.back();
    EXPECT_EQ(last.extra, (std::array<std::int64_t, 4>{90, 100, 112, 122}));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(last.extra[k] % kLampCount, (lamps[k] + 26) % kLampCount);
    EXPECT_EQ(run.Count(305), 90 - 85 + 1) << "from step 85 to 90";
    EXPECT_EQ(run.Count(312), 21) << "eleven blinks, then ten quiet ticks until the end";
    // S runs ten ahead of the extra lights' steps because the first light's blink ticks count too.
    // The last light stops at S = 132, and 21 blink ticks bring it to 153.
    EXPECT_EQ(last.count, 122 + 31);
    EXPECT_FALSE(last.shown);
    EXPECT_EQ(run.game.table.m_cbExtraArea, (std::array<BYTE, 4>{0, 1, 2, 3}));
}

TEST(GemsAnimation, EachExtraCountBlinksWithItsLastLight)
{
    // The blink timer is 308 plus the number of extra lights, whatever lamps they rest on.
    const struct {
        std::vector<BYTE> lamps;
        UINT blink;
    } cases[] = {{{20}, 309}, {{20, 2}, 310}, {{20, 2, 9}, 311}, {{20, 2, 9, 13}, 312}};
    for (const auto& c : cases) {
        Animation run(5, 0, c.lamps);
        ASSERT_TRUE(run.Play());
        EXPECT_EQ(run.Phases().back(), c.blink);
        EXPECT_EQ(run.Count(c.blink), 21);
        // L is the lamp number here, not the target step: for lamp 5 the blink covers S = 87 to
        // 97, eleven ticks instead of the twenty of a run without extra lights.
        EXPECT_EQ(run.Count(304), 11) << "the first light's blink hands over at S = L + 92";
    }
}

TEST(GemsAnimation, TheGoldFlashStartsWhenTheLastLightStops)
{
    const struct {
        std::vector<BYTE> lamps;
        UINT startedBy;
    } cases[] = {{{}, 303}, {{15}, 305}, {{15, 20}, 306}};
    for (const auto& c : cases) {
        Animation run(3, 0, c.lamps, 1);
        ASSERT_TRUE(run.Play());
        const auto first = std::find_if(run.steps.begin(), run.steps.end(), [](const Step& s) { return s.timer == 313; });
        // This must be an ASSERT, as the reverse search below starts from the tick just before
        // this one.
        ASSERT_NE(first, run.steps.end());
        // The tick before the first frame belongs to the phase whose end started it.
        const auto before = std::find_if(std::make_reverse_iterator(first), run.steps.rend(),
            [&](const Step& s) { return s.timer == c.startedBy; });
        EXPECT_NE(before, run.steps.rend());
        std::vector<int> frames;
        for (const Step& s : run.steps)
            if (s.timer == 313)
                frames.push_back(s.gold);
        // Five frames are shown, and a sixth tick sets the frame back to 0.
        EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 0}));
    }
    // With no mark at the player's chair the flash timer never ticks.
    Animation lost(3, 0, {15});
    ASSERT_TRUE(lost.Play());
    EXPECT_EQ(lost.Count(313), 0);
}

TEST(GemsAnimation, ALightWhoseLampIsNotAheadGoesOnceMoreRound)
{
    // The second light one lamp past the first, a third on the same lamp as
    // the second, a lamp number past the ring: every light still ends on its
    // own lamp and the animation ends.
    const struct {
        BYTE lamp;
        std::vector<BYTE> extra;
    } cases[] = {{10, {10}}, {10, {11}}, {10, {12}}, {10, {15, 15}}, {10, {15, 15, 15, 15}}, {200, {3, 250}}};
    // Lamp 10 rests at step 90 and the next light starts at 93. Extra lamp 12 would need step 92,
    // already passed, so it stops at 119. Two lights on lamp 15 stop at 95 and 122, a full round
    // apart.
    for (const auto& c : cases) {
        Animation run(c.lamp, 0, c.extra);
        ASSERT_TRUE(run.Play()) << int(c.lamp);
        const Step& last = run.steps.back();
        for (std::size_t k = 0; k < c.extra.size(); ++k) {
            EXPECT_EQ(last.extra[k] % kLampCount, (c.extra[k] + 26) % kLampCount) << int(c.lamp) << " light " << k;
            // Each light must stop within 27 steps of its start, so it makes no needless extra
            // round. The first extra light starts three past the first light's target, the later
            // ones one past the light before.
            const std::int64_t start = k == 0 ? run.game.session.m_animation.TargetStep(0) + 3 : last.extra[k - 1] + 1;
            EXPECT_GE(last.extra[k], start);
            EXPECT_LT(last.extra[k], start + kLampCount);
        }
    }
}

TEST(GemsAnimation, ABettingStartHidesTheRunThatGoesOnUnseen)
{
    Animation run(1, 0, {}, 1);
    // These ten ticks bypass Play and are not recorded, so every recorded step comes after the
    // betting start.
    for (int i = 0; i < 10; ++i)
        run.game.session.OnTimer(kTimerFastRun);
    ASSERT_TRUE(run.game.Message(kSubBettingOpen, RecordBytes(160).bytes()));
    EXPECT_FALSE(run.game.table.m_bShowLights);
    EXPECT_EQ(run.game.host.windowTimers.count(kTimerFastRun), 1u);
    ASSERT_TRUE(run.Play());
    EXPECT_EQ(run.Count(313), 6) << "the gold flash it starts shows";
    for (const Step& s : run.steps)
        EXPECT_FALSE(s.shown) << s;
    EXPECT_FALSE(run.game.table.m_bResultKept) << "a run nobody saw leaves no mark";
}

// The lights of a run seen to its end stay on the table, marking the lamps
// and areas that won, until the next betting starts.
TEST(GemsAnimation, TheResultStaysMarkedUntilTheNextBetting)
{
    Animation run(1, 0, {5});
    EXPECT_FALSE(run.game.table.m_bResultKept) << "not while the lights run";
    ASSERT_TRUE(run.Play());
    EXPECT_TRUE(run.game.table.m_bResultKept);
    EXPECT_EQ(run.game.table.m_lLightStep % kLampCount, 0);
    // The first light rests at step 81, so the extra one starts at 84 and reaches lamp 5 at step
    // 85, where 85 % 27 = 4.
    EXPECT_EQ(run.game.table.m_lExtraStep[0] % kLampCount, 4);
    ASSERT_TRUE(run.game.Message(kSubRoundEnd, RecordBytes(88).bytes()));
    EXPECT_TRUE(run.game.table.m_bResultKept) << "the game's end keeps it";
    ASSERT_TRUE(run.game.Message(kSubBettingOpen, RecordBytes(160).bytes()));
    EXPECT_FALSE(run.game.table.m_bResultKept);
}

TEST(GemsAnimation, ANewResultTakesTheKeptOneAway)
{
    Animation run(1, 0, {});
    ASSERT_TRUE(run.Play());
    ASSERT_TRUE(run.game.table.m_bResultKept);
    // Start is called directly, so it must clear the kept mark itself, without help from the
    // message handling. It also turns the lights back on, which the end of the last run had
    // switched off.
    run.game.session.m_animation.Start(RoundResult{}, kMyChair);
    EXPECT_FALSE(run.game.table.m_bResultKept);
    EXPECT_TRUE(run.game.table.m_bShowLights);
}

TEST(GemsAnimation, OtherTimersAreNotTheGames)
{
    Game game;
    const auto before = game.Print();
    // The ids 300, 302 and 314 lie right beside ids the animation uses, so a range check in place
    // of exact ids would be caught. A foreign id must return false and leave everything in Print
    // unchanged.
    for (UINT id : {0u, 101u, 300u, 302u, 314u, 9999u})
        EXPECT_FALSE(game.session.OnTimer(id)) << id;
    EXPECT_EQ(game.Print(), before);
}

} // namespace
