// CGameClientDlg: the small-nine game window. The frame dialog gives it the
// channel to the room, the chat pane, the count-downs and the sounds; the
// game's rules live in GameSession, to which this dialog is the host: it
// lends the session the frame, the view, the bank and settings dialogs and
// the game's texts, and hands it the view's requests.
#pragma once

#include <memory>

#include "BankHostAdapter.h"
#include "GameClientView.h"
#include "GameSession.h"

class CKindSetDlg;

namespace smallnine {

class CBankerRoundsDlg;

class CGameClientDlg : public CBankHostAdapter<IGameHost> {
public:
    CGameClientDlg();
    ~CGameClientDlg() override;

    GameSession& Session() { return m_session; }
    CGameClientView& View() { return m_gameView; }
    CBankerRoundsDlg* BankerRoundsDialog() const { return m_roundsDlg.get(); }
    CKindSetDlg* SettingsDialog() const { return m_setDlg.get(); }

    // Frame hooks.
    bool SetupGameWindow() override;
    void ResetRoundState() override;
    void ShowGameSettings() override;
    bool OnGameClockTick(WORD chair, UINT secondsLeft, UINT id) override;
    void OnWatchModeChanged(bool lookonMode, bool allowLookon, WORD watchedChair) override;
    bool HandleGameMessage(WORD sub, const void* data, WORD size) override;
    bool HandleGameScene(BYTE status, bool lookon, const void* data, WORD size) override;

    // IGameHost, beyond what the frame answers itself
    std::optional<SeatUser> UserAt(WORD chair) const override;
    void InsertChatLine(const CString& text) override;
    DWORD TickCount() const override;
    CString GameText(const char16_t* key, const char16_t* builtIn) const override;
    void PlaySound(const std::u16string& file) override;
    void PlayMusic(const std::u16string& file, bool repeat) override;
    void StopMusic() override;
    void ShowMessageBox(const CString& text) override;
    void ToggleSettings(bool gameSound, bool music) override;
    void SetSoundButtonImage(const char16_t* file) override;
    void StartDeal(const Hands& hands, BYTE keyCard, BYTE startSeat) override;
    void ShowHands(const Hands& hands) override;
    void ClearCards() override;
    void StopAnimations() override;
    void SetWinBlink(bool on) override;
    void Repaint() override;
    int Random() override;

protected:
    void OnTimer(UINT_PTR id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CString SoundPath(const std::u16string& file) const;
    // The view's buttons and notices after the session changed.
    void AfterSessionChange();

    CGameClientView m_gameView;
    GameSession m_session;
    std::unique_ptr<CKindSetDlg> m_setDlg;
    std::unique_ptr<CBankerRoundsDlg> m_roundsDlg;
};

} // namespace smallnine
