// The wheel's spin step by step: where each phase ends for a result and the
// two slacks, where the light stops, the blinking and the interruptions.
#include <gtest/gtest.h>

#include <vector>

#include "WheelAnimation.h"

using namespace carwheel;

namespace {

struct PhaseEnd {
    UINT timer;
    std::int64_t step; // the step at which the timer stops
};

struct SpinCase {
    BYTE result;
    int firstRandom;  // gives the first slack (rand() mod 3 + 8)
    int secondRandom; // gives the second slack (rand() mod 2)
    std::vector<PhaseEnd> ends;
    int lightPosition, emblem, litArea;
    BYTE litValue;
};

// Runs a spin to its end, noting where each timer stopped.
std::vector<PhaseEnd> Spin(WheelAnimation& wheel, BYTE result, int firstRandom, int secondRandom, int& ticks)
{
    std::vector<int> randoms = {firstRandom, secondRandom};
    std::size_t next = 0;
    const WheelAnimation::Random random = [&] { return randoms[next++]; };
    std::vector<PhaseEnd> ends;
    UINT timer = wheel.Start(result);
    ticks = 0;
    while (timer != 0 && ticks < 1000) {
        const WheelTick tick = wheel.Tick(timer, random);
        ++ticks;
        EXPECT_TRUE(tick.handled);
        EXPECT_EQ(tick.tickSound, timer != kWheelTimerBlink);
        if (tick.stopTimer) {
            ends.push_back({timer, timer == kWheelTimerBlink ? wheel.Step() : wheel.ViewStep()});
            timer = tick.startTimer;
        }
    }
    return ends;
}

TEST(CarwheelWheel, EachPhaseEndsWhereTheResultPutsIt)
{
    const SpinCase cases[] = {
        {0, 2, 1, {{298, 5}, {301, 70}, {303, 79}, {305, 81}, {304, 15}}, 16, 0, 1, 1},
        {31, 0, 0, {{298, 5}, {301, 103}, {303, 111}, {305, 112}, {304, 46}}, 15, 7, 8, 32},
        {12, 1, 0, {{298, 5}, {301, 83}, {303, 92}, {305, 93}, {304, 27}}, 28, 4, 5, 13},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(int(c.result));
        WheelAnimation wheel;
        int ticks = 0;
        const auto ends = Spin(wheel, c.result, c.firstRandom, c.secondRandom, ticks);
        ASSERT_EQ(ends.size(), c.ends.size());
        for (std::size_t i = 0; i < ends.size(); ++i) {
            EXPECT_EQ(ends[i].timer, c.ends[i].timer);
            EXPECT_EQ(ends[i].step, c.ends[i].step);
        }
        EXPECT_EQ(wheel.RunningTimer(), 0u);
        EXPECT_EQ(wheel.ViewStep(), c.result + 81);
        EXPECT_EQ(wheel.LightPosition(), c.lightPosition);
        EXPECT_EQ(wheel.LightEmblem(), c.emblem);
        EXPECT_EQ(wheel.LitArea(), c.litArea);
        EXPECT_EQ(wheel.LitValue(), c.litValue);
        EXPECT_TRUE(wheel.Blink());
        // The light always stops on a position showing the result's emblem.
        EXPECT_EQ(wheel.LightEmblem(), c.result % 8);
    }
}

TEST(CarwheelWheel, TheWinningEmblemBlinksFourteenTicksThenStaysOn)
{
    WheelAnimation wheel;
    std::vector<int> randoms = {0, 0};
    std::size_t next = 0;
    const WheelAnimation::Random random = [&] { return randoms[next++ % 2]; };
    UINT timer = wheel.Start(3);
    // The run to the blinking takes 3 + 81 ticks; a wheel that never gets
    // there fails here instead of hanging the test.
    int ticks = 0;
    for (; timer != kWheelTimerBlink && ticks < 1000; ++ticks) {
        const WheelTick tick = wheel.Tick(timer, random);
        if (tick.startTimer)
            timer = tick.startTimer;
    }
    ASSERT_EQ(timer, kWheelTimerBlink) << "no blinking after " << ticks << " ticks";
    EXPECT_EQ(ticks, 3 + 81);
    EXPECT_EQ(WheelTimerInterval(timer), 400u);
    std::vector<bool> blinks;
    for (int i = 0; i < 14; ++i) {
        const WheelTick tick = wheel.Tick(timer, random);
        EXPECT_EQ(tick.stopTimer, 0u);
        blinks.push_back(wheel.Blink());
        EXPECT_EQ(wheel.ViewStep(), 3 + 81);
    }
    // Steps 4 to 17: lit on the odd ones.
    EXPECT_EQ(blinks, (std::vector<bool>{false, true, false, true, false, true, false, true, false, true, false,
                                         true, false, true}));
    EXPECT_EQ(wheel.Tick(timer, random).stopTimer, kWheelTimerBlink);
    EXPECT_TRUE(wheel.Blink());
    EXPECT_EQ(wheel.LitArea(), 4);
}

TEST(CarwheelWheel, InterruptionsStopTheRunningPhasesAndStrayTicksDoNothing)
{
    const WheelAnimation::Random zero = [] { return 0; };
    WheelAnimation wheel;
    EXPECT_EQ(wheel.Start(7), kWheelTimerStart);
    // A tick of a timer that is not running changes nothing.
    EXPECT_FALSE(wheel.Tick(kWheelTimerFast, zero).handled);
    EXPECT_EQ(wheel.Step(), 0);
    for (int i = 0; i < 5; ++i)
        wheel.Tick(kWheelTimerStart, zero);
    EXPECT_EQ(wheel.RunningTimer(), kWheelTimerFast);
    EXPECT_EQ(wheel.FirstSlack(), 8);
    wheel.StopFastRun();
    EXPECT_EQ(wheel.RunningTimer(), 0u);
    EXPECT_FALSE(wheel.Tick(kWheelTimerFast, zero).handled);
    EXPECT_EQ(wheel.Step(), 5);
    wheel.Hide();
    EXPECT_EQ(wheel.LightPosition(), -1);
    // Starting anew resets every count.
    wheel.Start(1);
    EXPECT_EQ(wheel.Step(), 0);
    EXPECT_EQ(wheel.LitValue(), 0);
    EXPECT_TRUE(wheel.Blink());
}

} // namespace
