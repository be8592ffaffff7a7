// The car-emblem game dialog's logic: it reads every server message and
// scene, keeps the status, the banker, the player's place in the banker
// queue and the limits, runs the wheel's steps, works out the table's
// buttons and turns the view's and dialogs' requests into client messages.
// Every window, timer, sound and the server are reached through IGameHost,
// so the whole game runs without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CString.h"
#include "GameBankHost.h"
#include "Protocol.h"
#include "TableState.h"
#include "WheelAnimation.h"
#include "WinTypes.h"

namespace carwheel {

struct SeatUser {
    DWORD userId = 0;
    std::u16string nickname;
    WORD chair = kNoChair;
    std::int64_t treasure = 0;
    std::int64_t bank = 0;
};

// The frame's count-downs, and the view's own timers.
enum GameTimer : UINT {
    kTimerFree = 100,
    kTimerBetting = 101,
};
enum ViewTimer : UINT {
    kViewTimerBankerTip = 101, // 3000 ms
    kViewTimerFlash = 103,     // 1000 ms
    kViewTimerEndPanel = 104,  // 5000 ms
};

class IGameHost : public IGameBankHost {
public:
    virtual ~IGameHost() = default;

    virtual void SendData(WORD sub, const std::vector<BYTE>& data) = 0;
    virtual void SetGameStatus(BYTE status) = 0;
    virtual BYTE GetGameStatus() const = 0;
    virtual WORD GetMeChairID() const = 0;
    virtual WORD SwitchViewChairID(WORD chair) const = 0;
    virtual bool IsLookonMode() const = 0;
    virtual std::optional<SeatUser> UserAt(WORD chair) const = 0;
    virtual void SetGameTimer(UINT id, UINT seconds) = 0;
    virtual void KillGameTimer(UINT id) = 0;
    virtual void StartWindowTimer(UINT id, UINT milliseconds) = 0;
    virtual void StopWindowTimer(UINT id) = 0;
    virtual void StartViewTimer(UINT id, UINT milliseconds) = 0;
    virtual void RedrawTable() = 0;

    virtual CString GameText(const char16_t* key, const char16_t* builtIn) const = 0;
    virtual void ShowMessageBox(const CString& text) = 0;

    virtual void PlayEffect(const std::u16string& file) = 0;
    virtual void PlayMusic(const std::u16string& file) = 0;
    virtual void StopMusic() = 0;

    virtual void AddApplicant(const std::u16string& nickname, std::int64_t amount) = 0;
    virtual void RemoveApplicant(const std::u16string& nickname) = 0;
    virtual void UpdateApplicant(const std::u16string& nickname, std::int64_t amount) = 0;


    virtual int Random() = 0;
};

class GameSession {
public:
    GameSession(IGameHost& host, TableState& table);

    void ResetRoundState();
    bool HandleGameMessage(WORD sub, const BYTE* data, std::size_t size);
    bool HandleGameScene(BYTE status, const BYTE* data, std::size_t size);
    bool OnGameClockTick(UINT id, UINT secondsLeft);
    void OnWheelTimer(UINT id);

    // A WM_GAME_BET as it arrived: sent only when a click could have made it.
    void OnBetRequest(WPARAM area, LPARAM amount);
    void OnBankerQueueRequest(bool apply);
    void OnBankOrder(const BankInput* input);
    void OnSoundChanged(WPARAM sound, LPARAM music);

    void RefreshBetControls();
    // What the player may still bet this round: the own limit less the own bets.
    std::int64_t OwnRoom() const;

    const WheelAnimation& Wheel() const { return m_wheel; }

    bool m_sound = true;
    bool m_music = true;
    int m_musicCounter = 0;
    WORD m_bankerChair = kNoChair;
    bool m_applicant = false;
    bool m_cancelPending = false;
    std::int64_t m_applyLimit = 100000000;
    BYTE m_bettingSeconds = 0;
    std::int64_t m_accumulated = 0;

private:
    bool OnWheelResult(const BYTE* data, std::size_t size);
    bool OnBetPlaced(const BYTE* data, std::size_t size);
    bool OnRoundEnd(const BYTE* data, std::size_t size);
    bool OnBankerQueue(const BYTE* data, std::size_t size);
    bool OnBankerChange(const BYTE* data, std::size_t size);
    bool OnScoreChanged(const BYTE* data, std::size_t size);
    bool OnBettingOpen(const BYTE* data, std::size_t size);
    void OnSeatScore(const BYTE* data, std::size_t size);
    void OnBankReply(const BYTE* data, std::size_t size);
    bool OnBankerForcedOut(const BYTE* data, std::size_t size);

    void SetOwnLimit(std::int64_t limit);
    void SetStatus(BYTE status);
    void StartMusic();
    void StopWheelTimers(bool slowingToo);
    void UpdateQueueRow(WORD chair, std::int64_t treasure);
    std::optional<SeatUser> Me() const;
    bool Effect(const char16_t* file);

    IGameHost& m_host;
    TableState& m_table;
    WheelAnimation m_wheel;
};

} // namespace carwheel
