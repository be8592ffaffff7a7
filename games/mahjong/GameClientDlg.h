// CGameClientDlg: the mahjong game window. The frame dialog gives it the
// channel to the room, the chat pane, the count-downs and the sounds; the
// game's rules live in GameSession, to which this dialog is the host, and
// the player's commands reach it as window messages from the view, the hand
// and the action panel.
#pragma once

#include "GameClientView.h"
#include "GameFrameDlg.h"
#include "GameSession.h"

namespace mahjong {

class CGameClientDlg : public CGameFrameDlg, public IGameHost {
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

    // IGameHost
    void SendData(WORD sub, const std::vector<BYTE>& data) override;
    void SendUserReady() override;
    void SetGameStatus(BYTE status) override;
    WORD GetMeChairID() const override;
    WORD SwitchViewChairID(WORD chair) const override;
    bool IsLookonMode() const override;
    bool IsAllowLookon() const override;
    std::optional<SeatUser> UserAt(WORD chair) const override;
    void InsertSystemString(const CString& text) override;
    void SetGameTimer(WORD chair, UINT id, UINT seconds) override;
    void KillGameTimer(UINT id) override;
    void PlaySound(const std::u16string& file) override;
    void ActiveGameFrame() override;
    void FlashGameWindow() override;
    void CloseGameWindow() override;
    void FocusStartButton() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CGameClientView m_gameView;
    GameSession m_session;
};

} // namespace mahjong
