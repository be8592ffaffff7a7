// CGameClientDlg: the stud game window. The frame dialog gives it the
// channel to the room, the chat pane, the count-downs and the sounds; the
// game's rules live in StudGame, to which this dialog lends the frame and
// the table view, turning the game's chairs into view seats (the player
// sits at the bottom, seat 2). The view's buttons reach it as window
// messages.
#pragma once

#include <array>
#include <optional>

#include "GameClientView.h"
#include "GameFrameDlg.h"
#include "StudGame.h"
#include "StudSeatTable.h"

namespace stud {

class CGameClientDlg : public CGameFrameDlg, public IStudGameView {
public:
    CGameClientDlg();
    ~CGameClientDlg() override;

    StudGame& Game() { return m_game; }
    CGameClientView& View() { return m_gameView; }

    // Frame hooks.
    bool SetupGameWindow() override;
    void ResetRoundState() override;
    void ShowGameSettings() override;
    bool OnGameClockTick(WORD chair, UINT secondsLeft, UINT id) override;
    void OnWatchModeChanged(bool lookonMode, bool allowLookon, WORD watchedChair) override;
    bool HandleGameMessage(WORD sub, const void* data, WORD size) override;
    bool HandleGameScene(BYTE status, bool lookon, const void* data, WORD size) override;

    // IStudGameView
    const SeatUser* seatUser(WORD chair) const override;
    WORD ownChair() const override;
    bool isLookingOn() const override;
    bool isLookonAllowed() const override;
    bool isDealing() const override;
    WORD timerChair() const override;
    void flashWindow() override;
    void activateGameFrame() override;
    void setGameStatus(BYTE status) override;
    void setGameTimer(WORD chair, UINT timerId, UINT seconds) override;
    void killGameTimer(UINT timerId) override;
    void playSound(std::u16string_view file) override;
    void insertSystemString(const CString& text) override;
    void closeClient() override;
    void finishDeal() override;
    void queueDealCard(WORD chair, BYTE card) override;
    void setCardRow(WORD chair, const CardRow& row) override;
    void setRowPeekable(WORD chair, bool peekable) override;
    void setStacks(WORD chair, std::int64_t roundBet, std::int64_t earlierTotal) override;
    void setSeatStartScore(WORD chair, std::int64_t score) override;
    void setStakes(std::int64_t maxScore, std::int64_t cellScore) override;
    void setDecimalMode(bool decimalMode) override;
    void setLockButton(bool locked) override;
    void animateAnte(WORD chair) override;
    void animateBet(WORD chair) override;
    void animateCollect(WORD chair) override;
    void animatePayout(WORD chair, WORD targetChair) override;
    void showAllInBanner(bool shown) override;
    void setRaiseButtonTexts(const std::array<CString, 3>& texts) override;
    void showBetButtons(const BetButtonStates& states) override;
    void hideBetButtons() override;
    void enableFollow() override;
    void showStartButtons(bool shown) override;
    void addHistoryResult(WORD chair, DWORD userId, const std::u16string& name, std::int64_t change) override;
    void sendData(WORD subCommand, const std::vector<BYTE>& data) override;
    void sendUserReady() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CGameClientView m_gameView;
    StudSeatTable m_seats;
    StudGame m_game;
    // The raise buttons' font: 13 pixels written upwards, alive as long as
    // the buttons use it.
    CFont m_raiseFont;
    // The users as the game last asked for them.
    mutable std::array<std::optional<SeatUser>, kChairCount> m_users;
};

} // namespace stud
