// The frame's count-down: at most one runs, shown at one chair. The frame
// ticks it once a second; each tick gives the seconds left, down to 0, and
// the count-down ends after the tick that reached 0.
#pragma once

#include <optional>

#include "UserData.h"
#include "WinTypes.h"

class GameClock {
public:
    struct Tick {
        WORD chair = kNoChair;
        UINT secondsLeft = 0;
        UINT id = 0;
    };

    // Starts a count-down, replacing the running one. 0 seconds starts
    // nothing (and stops the running one).
    void Set(WORD chair, UINT id, UINT seconds);
    // Stops the count-down when it has this id; false when it has not.
    bool Kill(UINT id);
    void Clear();

    // One second passed: the tick to report, nothing when none runs.
    std::optional<Tick> Advance();

    bool Running() const { return m_running; }
    WORD Chair() const { return m_running ? m_chair : kNoChair; }
    UINT SecondsLeft() const { return m_running ? m_secondsLeft : 0; }
    UINT Id() const { return m_id; }

private:
    bool m_running = false;
    WORD m_chair = kNoChair;
    UINT m_id = 0;
    UINT m_secondsLeft = 0;
};
