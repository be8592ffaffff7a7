// CGameClientDlg: the gem-symbol game window. The frame dialog gives it the
// channel to the room, the chat pane, the betting clock and the sounds; the
// game's rules live in GameSession, to which this dialog is the host: it
// lends the session the frame, its window timers and the table view, and
// hands it the view's requests.
#pragma once

#include "GameClientView.h"
#include "GameFrameDlg.h"
#include "GameHost.h"
#include "GameSession.h"

namespace gems {

// The client area the table is laid out for: the table view of 1024 x 738
// beside the frame's side pane.
constexpr int kTableViewWidth = 1024;
constexpr int kTableViewHeight = 738;
constexpr int kFrameSidePane = 240;

class CGameClientDlg : public CGameFrameDlg, public IGameHost {
public:
    CGameClientDlg();
    ~CGameClientDlg() override;

    GameSession& Session() { return m_session; }
    CGameClientView& View() { return m_GameClientView; }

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
    void SetGameStatus(BYTE status) override;
    BYTE GetGameStatus() const override;
    WORD GetMeChairID() const override;
    WORD SwitchViewChairID(WORD chair) const override;
    void InsertSystemString(const std::u16string& text) override;
    void SetGameTimer(WORD chair, UINT id, UINT seconds) override;
    void KillGameTimer(UINT id) override;
    void StartWindowTimer(UINT id, UINT milliseconds) override;
    void StopWindowTimer(UINT id) override;
    void PlayGameSound(const std::u16string& file) override;
    void UpdateGameView() override;
    void CloseGameWindow() override;

protected:
    void OnTimer(UINT_PTR id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // After every message, scene, tick and request: the buttons and the
    // table show the model.
    void ShowTable();

    CGameClientView m_GameClientView;
    GameSession m_session;
};

} // namespace gems
