// What the stud game state asks of the game dialog that drives it: the
// frame's answers (users, own chair, watching, the running count-down) and
// the effects on the table view, the timers, the sounds and the server.
// Chairs are game chairs; the dialog maps them to view seats.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "BetRules.h"
#include "CString.h"
#include "WinTypes.h"

namespace stud {

// The user sitting at a chair, as the frame knows it.
struct SeatUser {
    DWORD userId = 0;
    std::int64_t treasure = 0;  // coins in hand
    std::u16string nickname;
};

// A card row as the state keeps it: the first card is shown only when
// firstShown is set, the others always.
struct CardRow {
    std::array<BYTE, 5> cards{};
    int count = 0;
    bool firstShown = false;
    bool operator==(const CardRow&) const = default;
};

class IStudGameView {
public:
    virtual ~IStudGameView() = default;

    // The frame's answers.
    virtual const SeatUser* seatUser(WORD chair) const = 0;  // null for an empty chair
    virtual WORD ownChair() const = 0;
    virtual bool isLookingOn() const = 0;
    virtual bool isLookonAllowed() const = 0;
    virtual bool isDealing() const = 0;          // cards still in flight
    virtual WORD timerChair() const = 0;         // chair of the running count-down

    // The window and the frame.
    virtual void flashWindow() = 0;
    virtual void activateGameFrame() = 0;
    virtual void setGameStatus(BYTE status) = 0;
    virtual void setGameTimer(WORD chair, UINT timerId, UINT seconds) = 0;
    virtual void killGameTimer(UINT timerId) = 0;
    virtual void playSound(std::u16string_view file) = 0;
    virtual void insertSystemString(const CString& text) = 0;
    virtual void closeClient() = 0;

    // The table view.
    virtual void finishDeal() = 0;
    virtual void queueDealCard(WORD chair, BYTE card) = 0;
    virtual void setCardRow(WORD chair, const CardRow& row) = 0;
    virtual void setRowPeekable(WORD chair, bool peekable) = 0;
    virtual void setStacks(WORD chair, std::int64_t roundBet, std::int64_t earlierTotal) = 0;
    virtual void setSeatStartScore(WORD chair, std::int64_t score) = 0;
    virtual void setStakes(std::int64_t maxScore, std::int64_t cellScore) = 0;
    virtual void setDecimalMode(bool decimalMode) = 0;
    virtual void setLockButton(bool locked) = 0;
    virtual void animateAnte(WORD chair) = 0;
    virtual void animateBet(WORD chair) = 0;
    virtual void animateCollect(WORD chair) = 0;
    virtual void animatePayout(WORD chair, WORD targetChair) = 0;
    virtual void showAllInBanner(bool shown) = 0;
    virtual void setRaiseButtonTexts(const std::array<CString, 3>& texts) = 0;
    virtual void showBetButtons(const BetButtonStates& states) = 0;  // also shows fold, always enabled
    virtual void hideBetButtons() = 0;                               // and the chip tray
    virtual void enableFollow() = 0;
    virtual void showStartButtons(bool shown) = 0;                   // start (focused) and leave
    virtual void addHistoryResult(WORD chair, DWORD userId, const std::u16string& name, std::int64_t change) = 0;

    // The server.
    virtual void sendData(WORD subCommand, const std::vector<BYTE>& data) = 0;
    virtual void sendUserReady() = 0;
};

} // namespace stud
