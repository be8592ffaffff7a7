// CGameClientDlg: the bull-hand game window. The frame dialog gives it the
// channel to the room, the chat pane, the count-downs and the sounds; the
// game's rules live in GameSession, to which this dialog is the host: it
// lends the session the frame, the view, the bank and settings dialogs and
// the game's texts, and hands it the view's requests.
#pragma once

#include <memory>

#include "BankHostAdapter.h"
#include "GameClientView.h"
#include "GameSession.h"

class CGameSetDlg;

namespace bullhand {

class CGameClientDlg : public CBankHostAdapter<IGameHost> {
public:
    CGameClientDlg();
    ~CGameClientDlg() override;

    GameSession& Session() { return m_session; }
    CGameClientView& View() { return m_gameView; }

    // Frame hooks.
    bool SetupGameWindow() override;
    void ResetRoundState() override;
    void ShowGameSettings() override;
    bool OnGameClockTick(WORD chair, UINT secondsLeft, UINT id) override;
    void OnWatchModeChanged(bool lookonMode, bool allowLookon, WORD watchedChair) override;
    bool HandleGameMessage(WORD sub, const void* data, WORD size) override;
    bool HandleGameScene(BYTE status, bool lookon, const void* data, WORD size) override;

    // IGameHost, beyond what the frame answers itself
    BYTE GetGameStatus() const override;
    std::optional<SeatUser> UserAt(WORD chair) const override;
    void InsertChatLine(const CString& text) override;
    DWORD TickCount() const override;
    CString GameText(const char16_t* key, const char16_t* builtIn) const override;
    CString MoneyText(std::int64_t amount) const override;
    void SetMoneyScale(bool scale) override;
    void PlayEffect(const std::u16string& file) override;
    bool SoundFileExists(const std::u16string& file) const override;
    void PlayMusic(const std::u16string& file) override;
    void StopMusic() override;
    void AddApplicant(const std::u16string& nickname, std::int64_t amount, BYTE mark) override;
    void RemoveApplicant(const std::u16string& nickname) override;
    void UpdateApplicant(const std::u16string& nickname, std::int64_t amount) override;
    void ClearApplicants() override;
    int ApplicantCount() const override;
    void ShowMessageBox(const CString& text) override;
    void ToggleSettings(bool gameSound, bool music) override;
    void SetSoundButtonImage(const char16_t* file) override;
    int Random() override;

protected:
    void OnTimer(UINT_PTR id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CString SoundPath(const std::u16string& file) const;

    CGameClientView m_gameView;
    GameSession m_session;
    std::unique_ptr<CGameSetDlg> m_setDlg;
};

} // namespace bullhand
