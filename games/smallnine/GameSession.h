// The small-nine game dialog's logic: it reads every server message and
// scene of the game, keeps the round's status, the banker, the banker
// queues and the applicant list, works out the table's buttons and turns
// the player's requests into client messages. It keeps the table's model
// itself and reaches every window, timer, sound and the server through
// IGameHost, so the whole game runs without a window.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BankerApplicants.h"
#include "GameBankHost.h"
#include "BetDoors.h"
#include "CString.h"
#include "Protocol.h"
#include "RoundHistory.h"
#include "WinTypes.h"

namespace smallnine {

struct SeatUser {
    DWORD userId = 0;
    std::u16string nickname;
    std::int64_t money = 0; // game coins in hand
    std::int64_t bank = 0;
};

enum GameTimer : UINT {
    kTimerScoreBoard = 302, // window timer, 1000 ms
    kTimerDealt = 303,
    kTimerBetting = 304,
    kTimerFree = 305,
    kTimerSettlement = 306,
};

// Buttons of the table view.
enum ButtonId : int {
    kButtonApply = 206,
    kButtonCancel = 207,
    kButtonAutoRub = 216,
    kButtonManualRub = 217,
    kButtonQueue1 = 218, // to 221 for queue 4
    kButtonBank = 223,
    kButtonSettings = 228,
};
// Chip buttons of chips 1 to 6.
constexpr std::array<int, kChipCount> kChipButtons = {203, 204, 205, 201, 200, 224};

struct ButtonState {
    bool enabled = false;
    bool visible = true;
};

class IGameHost : public IGameBankHost {
public:
    virtual ~IGameHost() = default;
    virtual void SendData(WORD sub, const std::vector<BYTE>& data) = 0;
    virtual void SetGameStatus(BYTE status) = 0;
    virtual WORD GetMeChairID() const = 0;
    virtual WORD SwitchViewChairID(WORD chair) const = 0;
    virtual bool IsLookonMode() const = 0;
    virtual std::optional<SeatUser> UserAt(WORD chair) const = 0;
    virtual void InsertChatLine(const CString& text) = 0;
    virtual void SetGameTimer(UINT id, UINT seconds) = 0;
    virtual void KillGameTimer(UINT id) = 0;
    virtual void StartWindowTimer(UINT id, UINT milliseconds) = 0;
    virtual void StopWindowTimer(UINT id) = 0;
    virtual DWORD TickCount() const = 0;
    virtual CString GameText(const char16_t* key, const char16_t* builtIn) const = 0;
    // Sounds by file name in the game's sound folder; music by its file.
    virtual void PlaySound(const std::u16string& file) = 0;
    virtual void PlayMusic(const std::u16string& file, bool repeat) = 0;
    virtual void StopMusic() = 0;
    virtual void ShowMessageBox(const CString& text) = 0;
    virtual void ToggleSettings(bool gameSound, bool music) = 0;
    virtual void SetSoundButtonImage(const char16_t* file) = 0;
    // The view's windows: card controls and their animations.
    virtual void StartDeal(const Hands& hands, BYTE keyCard, BYTE startSeat) = 0;
    virtual void ShowHands(const Hands& hands) = 0;
    virtual void ClearCards() = 0;
    virtual void StopAnimations() = 0;
    virtual void SetWinBlink(bool on) = 0;
    virtual void Repaint() = 0;
    virtual int Random() = 0;
};

// (6 for the card 0x31, else the card's value) minus 1, modulo 4.
BYTE GetStartSeat(BYTE keyCard);

// The banker-queue action of a named queue's button (the view's own apply
// button sends 1).
constexpr WPARAM kApplyToNamedQueue = 10;

class GameSession {
public:
    GameSession(IGameHost& host, int minIntervalTime);

    // Frame hooks.
    void ResetRoundState();
    bool HandleGameMessage(WORD sub, const BYTE* data, std::size_t size);
    bool HandleGameScene(BYTE status, const BYTE* data, std::size_t size);
    void OnGameClockTick(UINT id, UINT secondsLeft);
    void OnScoreBoardTick();

    // Requests of the view and the dialogs.
    // A WM_GAME_BET as it arrived: sent only when a click could have made it.
    void OnBetRequest(WPARAM area, LPARAM amount);
    // The banker-queue message: an action of 0 cancels, kApplyToNamedQueue
    // applies to the named queue `queue`, any other applies.
    void OnBankerQueueRequest(WPARAM action, LPARAM queue);
    void OnRubMode(bool automatic);
    void OnBankOrder(const BankInput* input);
    void OnSoundChanged(WPARAM gameSound, LPARAM music);
    void OnToggleSettings();
    void OnSoundOrSettings(WPARAM what);
    // A named queue button: the panel shows that queue, then the request.
    void OnQueueButton(BYTE queue);

    void UpdateButtons();

    // The table's model, as the view draws it.
    BetDoors m_doors;
    RoundHistory m_history;
    BankerApplicants m_applicants;
    BYTE m_gameStatus = kStatusFree;
    BYTE m_winFlags = kNoWinFlags;
    WORD m_bankerViewChair = kNoChair;
    std::int64_t m_bankerMoney = 0;
    BYTE m_bankerRounds = 0;
    std::int64_t m_bankerTotal = 0;
    BYTE m_queueMode = 0;
    LONG m_queueLimit = 0;
    std::array<DWORD, 5> m_queueCounts{};
    BYTE m_shownQueue = 0;
    BYTE m_bankerQueueType = 0;
    BYTE m_myQueue = 0;
    QueueChairs m_queueChairs{};
    bool m_autoReveal = true;
    bool m_scoreBoardShown = false;
    std::array<std::int64_t, 3> m_roundScores{};
    bool m_deckHint = false;
    WORD m_myViewChair = kNoChair;
    std::map<int, ButtonState> m_buttons;
    bool m_bankerChangeTip = false;
    // The cancel button shows "step down" rather than "cancel the application".
    bool m_cancelStepsDown = false;

    // The dialog's state.
    bool m_backMusic = true;
    int m_musicCounter = 0;
    bool m_gameSound = true;
    BYTE m_bettingSeconds = 15;
    int m_minIntervalTime = 50;
    int m_scoreBoardCountdown = 0;
    bool m_bankerMayBank = false;
    WORD m_myRounds = 1;
    std::int64_t m_myTotal = 0;
    std::int64_t m_applyCondition = 100000000;
    WORD m_bankerChair = kNoChair;
    bool m_applied = false;
    bool m_stepDownRequested = false;

private:
    bool OnBetPlaced(const BYTE* data, std::size_t size);
    bool OnRoundEnd(const BYTE* data, std::size_t size);
    bool OnBankerQueue(const BYTE* data, std::size_t size);
    bool OnBankerChange(const BYTE* data, std::size_t size);
    bool OnUserScore(const BYTE* data, std::size_t size);
    bool OnRoundResult(const BYTE* data, std::size_t size);
    void OnDeal(const BYTE* data, std::size_t size);
    void OnBettingOpen(const BYTE* data, std::size_t size);
    void OnFreeTime();
    void OnBankerLeft(const BYTE* data, std::size_t size);
    void OnBankReply(const BYTE* data, std::size_t size);
    void OnApplicantScore(const BYTE* data, std::size_t size);

    void ChangeGameStatus(BYTE status);
    void KillRoundTimers();
    void ApplySceneBase(const SceneBase& base);
    void RestoreSceneBets(const SlotAmounts& allBets, const SlotAmounts& myBets);
    void ShowRoomRules(const SceneBase& base);
    void SetBankerState(WORD chair, BYTE rounds, std::int64_t total);
    void SetWinFlags(BYTE flags);
    void ShowScoreBoard(std::int64_t mine, std::int64_t banker);
    void Play(const char16_t* file);
    void Notice(const char16_t* key, const char16_t* builtIn);
    void SetButton(int id, bool enabled, bool visible);
    void SetButtonEnabled(int id, bool enabled);
    void AddBet(bool mine, int area, std::int64_t amount);
    void UpdateApplicantMoney(const std::u16string& name, std::int64_t money);
    std::optional<SeatUser> Me() const;
    bool IAmBanker() const;

    IGameHost& m_host;
    bool m_betSoundSeen = false;
    DWORD m_lastBetSoundTick = 0;
};

} // namespace smallnine
