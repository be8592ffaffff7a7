// CGameClientView: the mahjong table. Its model is TableState; the view owns
// the pictures, the action and score panels and six buttons, lays the table
// out for its size, paints it in a fixed order and turns clicks and button
// commands into messages to the game dialog. It never sends to the server.
#pragma once

#include <array>

#include "CPngImage.h"
#include "CSkinButton.h"
#include "CSkinImage.h"
#include "ControlWnd.h"
#include "GameFrameView.h"
#include "GdiObjects.h"
#include "ScoreControl.h"
#include "TableState.h"

namespace mahjong {

class CGameClientView : public CGameFrameView, public ITableSink {
public:
    CGameClientView();
    ~CGameClientView() override;

    TableState& State() { return m_state; }
    CControlWnd& ActionPanel() { return m_actionPanel; }
    CScoreControl& ScorePanel() { return m_scorePanel; }
    CSkinButton* ButtonOf(int id);
    // Where the own hand's tile of an index lies (for tests and tools).
    CPoint HandTileCentre(int index) const;
    // Where the turn tips, a chair's banker flag and its ready badge are
    // drawn, in the view's client area.
    CRect TurnTipArea();
    CRect BankerFlagArea(WORD chair);
    CRect ReadyBadgeArea(WORD chair) const;

    // ITableSink
    void RepaintTable() override;
    void RepaintDiscardMarker() override;
    void StartViewTimer(UINT id, UINT milliseconds) override;
    void StopViewTimer(UINT id) override;
    void ButtonChanged(int id) override;
    void ActionPanelChanged() override;
    void ScoreSheetChanged() override;

    // Public for the benchmark and the screenshots.
    void DrawTableView(CDC* dc, int width, int height) override;
    void LayoutTableView(int width, int height) override;

    // Eight outlines in the outline colour, then the text.
    static void DrawOutlinedText(CDC* dc, const CString& text, COLORREF colour, COLORREF outline, int x, int y);

protected:
    void ResetTableView() override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void SendToDialog(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    CWnd* Dialog();
    void DrawChairs(CDC* dc, int width, int height);
    void DrawActions(CDC* dc, int width, int height);

    TableState m_state;
    CControlWnd m_actionPanel;
    CScoreControl m_scorePanel;
    std::array<CSkinButton, 6> m_buttons;
    CFont m_chipFont;
    // The names, balances and base bet, made once rather than at every repaint.
    CFont m_textFont;

    std::array<CPoint, kViewChairs> m_bankerFlagPoint;
    std::array<CPoint, kViewChairs> m_tingMarkCentre;
    std::array<CPoint, kViewChairs> m_trusteePoint;

    CSkinImage m_imageBack;
    CSkinImage m_imageCenter;
    CSkinImage m_imageWaitTip;
    CSkinImage m_imageOutCardTip;
    CSkinImage m_imageUserFlag;
    CSkinImage m_imageActionBack;
    CSkinImage m_imageTingFlag;
    CSkinImage m_imageTrustee;
    CPngImage m_imageActionAnimation;
    CPngImage m_imageDisc;
    CSkinImage m_imageArrow;
    CSkinImage m_imageChips;
};

} // namespace mahjong
