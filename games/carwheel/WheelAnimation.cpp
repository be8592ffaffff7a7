/*
 * Steps a light round the wheel through four timed phases and then a blinking one. Start stores
 * the result and names the first timer; each Tick of the running timer advances the step and, at a
 * phase's end, tells the owner which timer to stop and which to start. The drawing getters read a
 * separate view step, which stays put while the blink phase counts on.
 */
#include "WheelAnimation.h"

#include "Protocol.h"

namespace carwheel {

UINT WheelTimerInterval(UINT timer)
{
    switch (timer) {
    case kWheelTimerStart: return 200;
    case kWheelTimerFast: return 70;
    case kWheelTimerSlowing: return 300;
    case kWheelTimerLast: return 1000;
    case kWheelTimerBlink: return 400;
    default: return 0;
    }
}

UINT WheelAnimation::Start(BYTE resultPosition)
{
    m_step = 0;
    m_viewStep = 0;
    m_result = static_cast<BYTE>(resultPosition % kWheelPositions);
    m_firstSlack = 0;
    m_secondSlack = 0;
    m_lit = 0;
    m_blink = true;
    m_running = kWheelTimerStart;
    return m_running;
}

WheelTick WheelAnimation::Tick(UINT timer, const Random& random)
{
    WheelTick tick;
    if (timer == 0 || timer != m_running)
        return tick;
    tick.handled = true;
    ++m_step;
    const std::int64_t r = m_result;
    if (timer == kWheelTimerBlink) {
        // The view keeps the stop step; only the blink follows the ticks.
        if (m_step >= r + 15) {
            m_blink = true;
            tick.stopTimer = timer;
            m_running = 0;
        } else {
            m_blink = (m_step % 2) != 0;
        }
        return tick;
    }
    m_viewStep = m_step;
    tick.tickSound = true;
    UINT next = 0;
    switch (timer) {
    case kWheelTimerStart:
        if (m_step == 5) {
            next = kWheelTimerFast;
            m_firstSlack = static_cast<BYTE>(random() % 3 + 8);
        }
        break;
    case kWheelTimerFast:
        // The exact match works because each phase's end lies ahead of its start: this one falls
        // at r + 70 to r + 72, the next at r + 79 or r + 80, the last at r + 81.
        if (m_step == r - m_firstSlack + 80) {
            m_secondSlack = static_cast<BYTE>(random() % 2);
            next = kWheelTimerSlowing;
        }
        break;
    case kWheelTimerSlowing:
        if (m_step == r - m_secondSlack + 80)
            next = kWheelTimerLast;
        break;
    case kWheelTimerLast:
        // For r = 10 the spin ends at step 91: the light is at 90 % 32 = 26, emblem 26 % 8 = 2,
        // and m_lit = 11 gives area 10 % 8 + 1 = 3, the same emblem counted from 1.
        if (m_step == r + 81) {
            m_step = r;
            m_lit = static_cast<BYTE>(r + 1);
            next = kWheelTimerBlink;
        }
        break;
    default: break;
    }
    if (next != 0) {
        tick.stopTimer = timer;
        tick.startTimer = next;
        m_running = next;
    }
    return tick;
}

// Later ticks of the cut phase come back unhandled; stopping the timer itself is left to the
// owner.
void WheelAnimation::StopRunning()
{
    if (m_running == kWheelTimerFast || m_running == kWheelTimerSlowing)
        m_running = 0;
}

void WheelAnimation::StopFastRun()
{
    if (m_running == kWheelTimerFast)
        m_running = 0;
}

void WheelAnimation::Clear()
{
    m_viewStep = 0;
    m_blink = false;
    m_lit = 0;
}

int WheelAnimation::LightPosition() const
{
    if (m_viewStep <= 0 || !m_blink)
        return -1;
    return static_cast<int>((m_viewStep - 1) % kWheelPositions);
}

int WheelAnimation::LightEmblem() const
{
    const int position = LightPosition();
    return position < 0 ? -1 : position % kAreaCount;
}

int WheelAnimation::LitArea() const
{
    if (LightPosition() < 0 || m_lit == 0)
        return 0;
    return (m_lit - 1) % kAreaCount + 1;
}

} // namespace carwheel
