// The stud game dialog's state and what each server message, scene, button
// and count-down does to it, without a window: the dialog forwards its
// hooks here and implements IStudGameView. A record of the wrong size, or
// with a chair, count or card byte the game cannot have, is refused before
// anything changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "BetRules.h"
#include "StudGameView.h"
#include "StudRecords.h"

namespace stud {

// Count-downs of the frame.
constexpr UINT kTimerStart = 200;   // free table: press start or leave
constexpr UINT kTimerTurn = 201;    // a chair's turn
constexpr UINT kTimerResult = 202;  // the end display before start comes back
constexpr UINT kTimerStartSeconds = 30;
constexpr UINT kTimerTurnSeconds = 30;
constexpr UINT kTimerResultSeconds = 3;
constexpr UINT kWarnSeconds = 5;

constexpr std::size_t kNameLength = 32;

struct StudRound {
    std::int64_t maxScore = 0;
    std::int64_t followAmount = 0;
    std::int64_t turnMaximum = 0;
    std::int64_t cellScore = 0;
    std::array<bool, kChairCount> playing{};
    WORD currentChair = kNoChair;
    std::array<std::int64_t, kChairCount> startScores{};
    int turnCount = 0;
    bool decimalMode = false;
    bool showHandDeclared = false;
    std::array<std::u16string, kChairCount> names;
    RoundEndRecord lastEnd;
    BYTE gameStatus = kStatusFree;
    bool locked = false;
    // What the view shows of each chair: its two chip stacks and its cards,
    // counting the cards still in flight.
    std::array<std::int64_t, kChairCount> roundStacks{};
    std::array<std::int64_t, kChairCount> totalStacks{};
    std::array<CardRow, kChairCount> rows{};
    bool operator==(const StudRound&) const = default;
};

class StudGame {
public:
    explicit StudGame(IStudGameView& view) : m_view(view) {}

    const StudRound& round() const { return m_round; }

    // The frame's hooks.
    bool handleGameMessage(WORD subCommand, const BYTE* data, std::size_t size);
    bool handleGameScene(BYTE status, const BYTE* data, std::size_t size);
    bool handleClockTick(WORD chair, UINT secondsLeft, UINT timerId);
    void resetRoundState();
    void onWatchModeChanged();

    // The view's buttons.
    void onStartClicked();
    void onBetClicked(int betType);
    void onFoldClicked();
    void onDealFinished();
    void onPeekCard();
    void onLockClicked(bool lock);

    // The own chair's inputs to the betting rules.
    BetInputs betInputs() const;

private:
    // A notice of the round, read whole before anything changes, so that a
    // refused one leaves everything as it was; then the window flashes, the
    // deal in flight lands first where `landDeal` says so, and the notice
    // applies. Whether the notice was taken.
    template <class Record>
    bool takeNotice(const std::optional<Record>& record, bool landDeal, void (StudGame::*apply)(const Record&))
    {
        if (!record)
            return false;
        m_view.flashWindow();
        if (landDeal)
            m_view.finishDeal();
        (this->*apply)(*record);
        return true;
    }

    void applyRoundStart(const RoundStartRecord& record);
    void applyBet(const BetNoticeRecord& record);
    void applyFold(const FoldNoticeRecord& record);
    void applyDeal(const DealNoticeRecord& record);
    void applyRoundEnd(const RoundEndRecord& record);
    void applyFreeScene(const FreeSceneRecord& record);
    void applyPlayScene(const PlaySceneRecord& record);

    void showRoundResult();
    void showBetButtons();
    void queueCard(WORD chair, BYTE card);
    void setStacks(WORD chair, std::int64_t roundBet, std::int64_t earlierTotal);
    void clearRow(WORD chair);
    void setTurnTimer(WORD chair);
    bool isOwnChair(WORD chair) const;

    IStudGameView& m_view;
    StudRound m_round;
};

} // namespace stud
