// CCardControl: a small child window showing a row of cards from the card
// sheet, shaped to the cards (and to the hand over them) so the table shows
// through. The player rubs a covered hand open by dragging the card at
// position 1; SetAutoReveal swings the cards open by themselves. When the
// rub goes far enough, WM_CARD_REVEALED (wParam the control) is posted to
// the parent. The pictures are the game skin's "GAME_CARD.png" (13 columns,
// 5 rows; the back at column 2 of row 4) and "Hand.PNG", shared by every
// control of the program.
#pragma once

#include "CDC.h"
#include "CRgn.h"
#include "CWnd.h"
#include "CardControlLogic.h"

class CCardControl : public CWnd, public CardControlLogic {
public:
    explicit CCardControl(const WCHAR* skinKey = u"torvane10");
    ~CCardControl() override;

    // A hidden child window of the parent.
    BOOL Create(CWnd* parent, UINT id);

    // Moves the window's top-left corner to the point (parent coordinates)
    // with the control's full size, keeping its stacking place.
    void PlaceAt(CPoint point, bool reversed);
    int SetCards(const BYTE* cards, int count);
    void SetCovered(bool covered);
    void SetAutoReveal(bool on);
    void DragCover(int x, int y);
    void UpdateRegion();

    static int CardCellWidth();
    static int CardCellHeight();
    // The control's size: the first card's room, a card, and 100 pixels
    // each way for the spread and the drop.
    CSize ControlSize() const;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    void ApplyTimers(const Timers& timers);
    bool InSecondCard(CPoint point) const;
};
