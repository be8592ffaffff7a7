/*
 * Holds a single count-down that Set starts or replaces, Advance lowers by one second a call, and
 * Kill or the tick reaching 0 clears.
 */
#include "GameClock.h"

void GameClock::Set(WORD chair, UINT id, UINT seconds)
{
    m_running = seconds > 0;
    m_chair = chair;
    m_id = id;
    m_secondsLeft = seconds;
}

bool GameClock::Kill(UINT id)
{
    if (!m_running || m_id != id)
        return false;
    Clear();
    return true;
}

void GameClock::Clear()
{
    // m_id is kept, so Id() still matches the last tick after the count-down has ended.
    m_running = false;
    m_chair = kNoChair;
    m_secondsLeft = 0;
}

std::optional<GameClock::Tick> GameClock::Advance()
{
    if (!m_running)
        return std::nullopt;
    --m_secondsLeft;
    // Copied before Clear resets the chair.
    const Tick tick{m_chair, m_secondsLeft, m_id};
    if (m_secondsLeft == 0)
        Clear();
    return tick;
}
