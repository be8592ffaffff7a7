// CTabCtrlLogon: the logon dialog's mode tabs (by account, by game id),
// painted whole by the class: a band in the dialog's background colour
// above a pale page, and each tab as a pale card with cut top corners. The
// selected tab shows its text lower and in red; the others are closed at
// the bottom by a line and show the skin's text colour.
#pragma once

#include "CTabCtrl.h"

class CTabCtrlLogon : public CTabCtrl {
public:
    // Reads the background colour (LOGON_BKCOLOR of section HALL in
    // Images/skin.ini of the program folder).
    CTabCtrlLogon();

    COLORREF BackgroundColour() const { return m_background; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    void PaintTab(CDC& dc, int index);

    COLORREF m_background;
};
