// CSkinListCtrl: a report list in the skin's look: a heading row in the
// title bar's colours with frame-coloured separators, selected rows in the
// title bar's colours, and for a list it creates itself the skin's edit
// background and text colours for its rows (SetBkColor and SetTextColor
// still change them).
//
// What the programs call: Create or binding to a template list, and the
// rest of CListCtrl. A list bound to a template takes the look with the
// first message it handles and, at the latest, with its first column: the
// layer tells no one when a window is taken over.
#pragma once

#include "CListCtrl.h"

class CSkinListCtrl : public CListCtrl {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyLook();
};
