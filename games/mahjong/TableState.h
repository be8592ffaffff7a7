// What the mahjong table shows, apart from its windows: whose turn it is, the
// banker, the last discard, the ready and trustee marks, the base bet, the
// action animation and the discard marker, every tile drawer, the own hand,
// the action panel's offer, the score sheet and the buttons' states. The game
// session writes it through the setters; the view paints it and keeps its
// child windows in step when the sink is told.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ActionPanelModel.h"
#include "HandControl.h"
#include "ScoreSheet.h"
#include "TileDrawers.h"
#include "WinTypes.h"

namespace mahjong {

inline constexpr WORD kNoViewChair = 0xFFFF;
inline constexpr int kViewChairs = 2;
inline constexpr WORD kTopView = 0;
inline constexpr WORD kBottomView = 1;

// The view's own timers.
enum ViewTimer : UINT {
    kTimerActionAnimation = 101,
    kTimerDiscardMarker = 102,
};

// The view's buttons.
enum ViewButton : int {
    kButtonStart = 100,
    kButtonLeave = 102,
    kButtonTrustee = 104,
    kButtonChips12 = 105,
    kButtonChips8 = 106,
    kButtonChips4 = 107,
};

struct ButtonState {
    bool visible = false;
    bool enabled = true;
    std::u16string caption;
    std::u16string image; // file in the skin folder
};

class ITableSink {
public:
    virtual ~ITableSink() = default;
    virtual void RepaintTable() = 0;
    // Only the marker over the arrow chair's newest discard moved.
    virtual void RepaintDiscardMarker() = 0;
    virtual void StartViewTimer(UINT id, UINT milliseconds) = 0;
    virtual void StopViewTimer(UINT id) = 0;
    // A button's state, the action panel or the score sheet changed.
    virtual void ButtonChanged(int id) = 0;
    virtual void ActionPanelChanged() = 0;
    virtual void ScoreSheetChanged() = 0;
};

class TableState {
public:
    explicit TableState(ITableSink& sink);

    void Reset();

    void SetBankerChair(WORD chair);
    void SetTurnFlags(BYTE outCardTip, BYTE waitTip);
    void SetLastDiscard(WORD chair, TileCode tile);
    void SetArrowChair(WORD chair);
    void SetCurrentChair(WORD chair);
    void SetTrusteeFlag(WORD chair, BYTE flag);
    void SetBaseBet(std::int64_t bet);
    void ShowChairAction(WORD chair, BYTE code);
    void SetTingFlag(WORD chair, BYTE flag);
    void Redraw() { m_sink.RepaintTable(); }

    // Timers 101 and 102.
    void OnActionTimer();
    void OnMarkerTimer();
    void StartMarker();

    // The action panel and the score sheet.
    void ShowActions(TileCode tile, ActionMask mask, const tagGangChoices& choices);
    void HideActionPanel();
    void ShowScoreSheet(const tagScoreRecord& record, const ScoreMeldList& melds);
    void CloseScoreSheet();

    // Buttons.
    const ButtonState& Button(int id) const;
    void ShowButton(int id, bool visible);
    void EnableButton(int id, bool enabled);
    void SetButtonImage(int id, const std::u16string& file);
    void SetButtonCaption(int id, const std::u16string& caption);

    // Row of the action animation for a code: 1 pong, 2 kong, 3 ready, 4
    // win, 0 any chow.
    static int AnimationRow(BYTE code);

    // Marks.
    BYTE outCardTip = 0;
    BYTE waitTip = 0;
    std::array<BYTE, kViewChairs> tingFlags {};
    std::array<BYTE, kViewChairs> trusteeFlags {};
    WORD bankerChair = kNoViewChair;
    WORD currentChair = kNoViewChair;
    std::int64_t baseBet = 0;
    BYTE animationRunning = 0;
    BYTE animationFrame = 0;
    WORD arrowChair = kNoViewChair;
    BYTE markerFrame = 0;
    TileCode lastDiscardTile = 0;
    WORD lastDiscardChair = kNoViewChair;
    std::array<BYTE, kViewChairs> actionCodes {};

    // Drawers, by view chair.
    std::array<CHeapCard, kViewChairs> walls;
    CUserCard opponentHand;
    std::array<CTableCard, kViewChairs> openHands;
    std::array<std::array<CWeaveCard, kMaxMelds>, kViewChairs> melds;
    std::array<CWeaveHuaCard, kViewChairs> flowers;
    std::array<CDiscardCard, kViewChairs> discards;
    CCardControl hand;
    ActionPanelModel actionPanel;
    ScoreSheet scoreSheet;

private:
    ButtonState& MutableButton(int id);
    void StartAnimation();

    ITableSink& m_sink;
    std::array<ButtonState, 6> m_buttons;
};

} // namespace mahjong
