// CButton: push buttons (default ones too), check boxes, radio buttons with
// their groups, group boxes and owner-drawn buttons. The button draws itself
// with the layer's device context; an owner-drawn button asks its parent
// with WM_DRAWITEM, with ODS_SELECTED while it is held down, ODS_FOCUS while
// it has the focus and ODS_DISABLED while it is disabled. A click (mouse up
// inside after a press, the space bar, BM_CLICK) sends BN_CLICKED.
#pragma once

#include "CControlWnd.h"

class CButton : public CControlWnd {
public:
    using CWnd::Create;
    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetCheck() const;
    void SetCheck(int check);
    UINT GetState() const;
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);

protected:
    ControlCore* MakeCore() override;
};
