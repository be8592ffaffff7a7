// One gem-symbol game on the recording host, with what a refused message
// must leave as it was.
#pragma once

#include <functional>
#include <tuple>

#include "FakeHost.h"
#include "GameSession.h"

namespace gems_test {

struct Game {
    FakeHost host;
    gems::TableState table;
    gems::GameSession session{host, table};

    Game() { table.LayoutTableView(1024, 738); }

    bool Message(WORD sub, const std::vector<BYTE>& bytes)
    {
        return session.HandleGameMessage(sub, bytes.data(), bytes.size());
    }
    bool Scene(BYTE status, const std::vector<BYTE>& bytes)
    {
        return session.HandleGameScene(status, bytes.data(), bytes.size());
    }
    // Runs window timers as the dialog's window would, the earliest due
    // first, until none is left or the limit is reached; returns the ticks.
    int RunTimers(int limit, const std::function<void(UINT)>& afterTick = {});

    auto Print() const
    {
        const gems::TableState& t = table;
        const gems::ResultAnimation& a = session.m_animation;
        return std::make_tuple(host.status, host.gameTimers, host.windowTimers, host.sounds.size(),
            host.chat.size(), host.sent.size(), host.redraws, session.m_cbBetSeconds, session.m_bSoundOn,
            std::make_tuple(t.m_lGameWin, t.m_lLightStep, t.m_cbGoldShown, t.m_cbExtraArea, t.m_bTopUpMode,
                t.m_bBlinkDark, t.m_bShowLights, t.m_lMyTotalBet, t.m_lMyAreaBet, t.m_lCurrentChip,
                t.m_lAreaLimit, t.m_lTableFigure),
            std::make_tuple(t.m_bGameOver, t.m_lChipValue, t.m_bAllLamps, t.m_lExtraStep, t.m_cbWinArea,
                t.m_dwAreaNumber, t.m_lReelShown, t.m_cbRingMode, t.m_bLightStopped, t.m_wMyViewChair,
                t.m_betButtonsEnabled, t.m_soundOnButtonShown),
            std::make_tuple(a.m_lStepCount, a.m_cbLightLamp, a.m_lReelCounter, a.m_cbGoldFrame, a.m_cbMyWinMark,
                a.m_cbRingMode, a.m_cbExtraLeft, a.m_cbExtraLamp, a.m_cbReelStop));
    }
};

inline int Game::RunTimers(int limit, const std::function<void(UINT)>& afterTick)
{
    // Each timer's next due time, in milliseconds of the test's clock.
    std::map<UINT, long> due;
    long now = 0;
    int ticks = 0;
    while (ticks < limit && !host.windowTimers.empty()) {
        for (auto it = due.begin(); it != due.end();)
            it = host.windowTimers.count(it->first) ? std::next(it) : due.erase(it);
        for (const auto& [id, ms] : host.windowTimers)
            if (!due.count(id))
                due[id] = now + ms;
        auto next = due.begin();
        for (auto it = due.begin(); it != due.end(); ++it)
            if (it->second < next->second)
                next = it;
        const UINT id = next->first;
        now = next->second;
        next->second = now + host.windowTimers[id];
        session.OnTimer(id);
        ++ticks;
        if (afterTick)
            afterTick(id);
    }
    return ticks;
}

} // namespace gems_test
