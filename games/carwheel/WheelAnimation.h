// The wheel's spin as a stepping model: a light runs round the 32 wheel
// positions, slowly, fast, slowing and a last slow step, and stops where the
// server's result position puts it; then the winning emblem blinks with its
// area lit. Each tick of the running phase's timer moves it one step; the
// owner runs the timers and draws from the view's copy of the step.
#pragma once

#include <cstdint>
#include <functional>

#include "WinTypes.h"

namespace carwheel {

// The dialog's wheel timers, one per phase.
enum WheelTimer : UINT {
    kWheelTimerStart = 298,   // 200 ms, the slow start
    kWheelTimerFast = 301,    // 70 ms, the fast run
    kWheelTimerSlowing = 303, // 300 ms
    kWheelTimerLast = 305,    // 1000 ms, the last slow steps
    kWheelTimerBlink = 304,   // 400 ms, the winning emblem blinks
};

UINT WheelTimerInterval(UINT timer);

// What one tick asks of the owner.
struct WheelTick {
    bool handled = false;  // the tick belonged to the running phase
    bool tickSound = false; // play the step sound (when sounds are on)
    UINT stopTimer = 0;     // 0 for none
    UINT startTimer = 0;    // 0 for none
};

class WheelAnimation {
public:
    using Random = std::function<int()>;

    // A new spin towards result position 0 to 31; returns the timer to start.
    UINT Start(BYTE resultPosition);
    WheelTick Tick(UINT timer, const Random& random);
    // The betting-open and result messages cut the fast and slowing phases
    // short; the round end cuts the fast run.
    void StopRunning();
    void StopFastRun();
    // The betting-open message also puts the light out.
    void Hide() { m_blink = false; }
    // The view's round clearing.
    void Clear();

    UINT RunningTimer() const { return m_running; }
    std::int64_t Step() const { return m_step; }
    std::int64_t ViewStep() const { return m_viewStep; }
    BYTE Result() const { return m_result; }
    BYTE FirstSlack() const { return m_firstSlack; }
    BYTE SecondSlack() const { return m_secondSlack; }
    bool Blink() const { return m_blink; }
    BYTE LitValue() const { return m_lit; }

    // What the view draws: the lit position (-1 for none), its emblem, and
    // the lit area 1 to 8 (0 for none).
    int LightPosition() const;
    int LightEmblem() const;
    int LitArea() const;

private:
    std::int64_t m_step = 0;
    std::int64_t m_viewStep = 0;
    BYTE m_result = 0;
    BYTE m_firstSlack = 0;
    BYTE m_secondSlack = 0;
    bool m_blink = false;
    BYTE m_lit = 0;
    UINT m_running = 0;
};

} // namespace carwheel
