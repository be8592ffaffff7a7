// The gem-symbol game dialog's logic: it reads every server message and
// scene, keeps the status and the betting count-down, sends the bet
// requests, plays the game's sounds and drives the result animation. It
// writes the table's model directly and reaches the frame, the timers, the
// sounds and the server through IGameHost, so the whole game runs without
// a window.
#pragma once

#include <cstdint>

#include "GameHost.h"
#include "Protocol.h"
#include "ResultAnimation.h"
#include "TableState.h"

namespace gems {

// The frame's game timer of the betting count-down.
constexpr UINT kTimerBetting = 101;

class GameSession {
public:
    GameSession(IGameHost& host, TableState& table);

    // Frame hooks.
    void ResetRoundState();
    bool OnGameClockTick(WORD chair, UINT secondsLeft, UINT id);
    bool HandleGameMessage(WORD sub, const BYTE* data, std::size_t size);
    bool HandleGameScene(BYTE status, const BYTE* data, std::size_t size);
    // A window timer of the dialog; false for one that is not the game's.
    bool OnTimer(UINT id) { return m_animation.OnTimer(id); }

    // Requests of the table.
    void OnBetRequest(BYTE area, std::int64_t amount);
    void OnCloseRequest();
    void OnSoundToggle();

    bool m_bSoundOn = true;
    BYTE m_cbBetSeconds = 0;
    ResultAnimation m_animation;

private:
    bool OnRoundResult(const BYTE* data, std::size_t size);
    bool OnBetPlaced(const BYTE* data, std::size_t size);
    bool OnRoundEnd(const BYTE* data, std::size_t size);
    bool OnBettingOpen(const BYTE* data, std::size_t size);
    void ApplyScene(const Scene& scene);
    void Sound(const char16_t* file);
    WORD MyViewChair() const;

    IGameHost& m_host;
    TableState& m_table;
};

} // namespace gems
