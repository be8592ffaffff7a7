// The bull-hand game dialog's logic: it reads every server message and
// scene of the game, keeps the status, the banker and the player's place in
// the banker queue, works out the table's buttons and turns the view's
// requests into client messages. It writes the table's model directly and
// reaches every window, timer, sound and the server through IGameHost, so
// the whole game runs without a window; CGameClientDlg is its host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CString.h"
#include "GameBankHost.h"
#include "GameLogic.h"
#include "Protocol.h"
#include "TableState.h"
#include "WinTypes.h"

namespace bullhand {

// What the game reads of a seated user.
struct SeatUser {
    DWORD userId = 0;
    std::u16string nickname;
    WORD chair = kNoChair;
    std::int64_t treasure = 0;
    std::int64_t bank = 0;
};

// Count-downs of the game (frame timers) and the dialog's own window timer.
enum GameTimer : UINT {
    kTimerScoreBoard = 302, // window timer, 1000 ms
    kTimerDealing = 303,
    kTimerBetting = 304,
    kTimerFree = 305,
    kTimerSettlement = 306,
};

class IGameHost : public IGameBankHost {
public:
    virtual ~IGameHost() = default;

    // The frame (Tablekit).
    virtual void SendData(WORD sub, const std::vector<BYTE>& data) = 0;
    virtual void SetGameStatus(BYTE status) = 0;
    virtual BYTE GetGameStatus() const = 0;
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

    // Texts and money (the shared game-client components).
    virtual CString GameText(const char16_t* key, const char16_t* builtIn) const = 0;
    virtual CString MoneyText(std::int64_t amount) const = 0;
    // The process-wide money scale (amounts in thousandths).
    virtual void SetMoneyScale(bool scale) = 0;

    // Sounds, by file name in the game's sound folder.
    virtual void PlayEffect(const std::u16string& file) = 0;
    virtual bool SoundFileExists(const std::u16string& file) const = 0;
    virtual void PlayMusic(const std::u16string& file) = 0;
    virtual void StopMusic() = 0;

    // The banker applicant list.
    virtual void AddApplicant(const std::u16string& nickname, std::int64_t amount, BYTE mark) = 0;
    virtual void RemoveApplicant(const std::u16string& nickname) = 0;
    virtual void UpdateApplicant(const std::u16string& nickname, std::int64_t amount) = 0;
    virtual void ClearApplicants() = 0;
    virtual int ApplicantCount() const = 0;

    virtual void ShowMessageBox(const CString& text) = 0;

    // The settings dialog and the settings button's picture.
    virtual void ToggleSettings(bool gameSound, bool music) = 0;
    virtual void SetSoundButtonImage(const char16_t* file) = 0;

    // The program's random sequence (chip scatter).
    virtual int Random() = 0;
};

// The banker-queue action of a named queue's button (the view's own apply
// button sends 1).
constexpr int kApplyToNamedQueue = 10;

class GameSession {
public:
    GameSession(IGameHost& host, TableState& table, int minIntervalTime);

    // Frame hooks.
    void ResetRoundState();
    bool HandleGameMessage(WORD sub, const BYTE* data, std::size_t size);
    bool HandleGameScene(BYTE status, const BYTE* data, std::size_t size);
    void OnGameClockTick(UINT id, UINT secondsLeft);
    void OnScoreBoardTick();

    // Requests of the view and the dialogs.
    // A WM_GAME_BET as it arrived: sent only when a click could have made it.
    void OnBet(WPARAM area, LPARAM amount);
    // The banker-queue message: an action of 0 cancels, kApplyToNamedQueue
    // applies to the named queue `queue`, any other applies.
    void OnBankerQueue(int action, BYTE queue);
    void OnKeepCards();
    void OnRubMode(bool automatic);
    void OnBankOrder(const BankInput* input);
    void OnSoundChanged(WPARAM gameSound, LPARAM music);
    void OnSoundOrSettings(WPARAM what, LPARAM detail);
    void OnHandSound(BYTE kind, BYTE subKind);

    void SetRoundStatus(BYTE status);
    void UpdateButtons();

    // State the dialog keeps.
    int m_musicTrack = 0;
    BYTE m_gameSound = 1;
    BYTE m_backMusic = 1;
    int m_minIntervalTime = 50;
    int m_scoreBoardCountdown = 0;
    std::int64_t m_myTotal = 0;
    std::int64_t m_applyCondition = 100000000;
    WORD m_bankerChair = kNoChair;
    BYTE m_applied = 0;
    BYTE m_bankerMayBank = 0;
    CGameLogic m_gameLogic;

    // The hand-type sound of a revealed hand, or empty for none.
    static std::u16string HandSoundName(BYTE kind, BYTE subKind);

private:
    bool OnRoundStart(std::size_t size);
    bool OnBetPlaced(const BYTE* data, std::size_t size);
    bool OnRoundEnd(const BYTE* data, std::size_t size);
    bool OnQueueChange(const BYTE* data, std::size_t size);
    bool OnBankerChange(const BYTE* data, std::size_t size);
    bool OnUserScore(const BYTE* data, std::size_t size);
    void OnHistory(const BYTE* data, std::size_t size);
    bool OnRoundResult(const BYTE* data, std::size_t size);
    void OnDealCards(const BYTE* data, std::size_t size);
    void OnBettingOpens(const BYTE* data, std::size_t size);
    void OnFreeTime();
    void OnBankerLeft(const BYTE* data, std::size_t size);
    void OnBankReply(const BYTE* data, std::size_t size);
    void OnQueueLength(const BYTE* data, std::size_t size);
    void OnApplicantScore(const BYTE* data, std::size_t size);

    void ApplySceneBase(const SceneBase& base);
    void RestoreSceneBets(const SlotAmounts& allBets, const SlotAmounts& myBets);
    void StopAllTimers();
    void ShowRoomRules(const SceneBase& base);
    void RefreshApplicantsOfSeatedUsers();
    void OpenScoreBoard(const RoundScores& scores);
    void PlayBettingMusic();
    void SetBankerDisplay(WORD chair, BYTE rounds, std::int64_t treasure);
    void Refuse(const char16_t* key, const char16_t* builtIn);
    std::optional<SeatUser> Me() const;
    ChipPile::RandomSource RandomSource();

    IGameHost& m_host;
    TableState& m_table;
    bool m_betSoundSeen = false;
    DWORD m_lastBetSoundTick = 0;
};

} // namespace bullhand
