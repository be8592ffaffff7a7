// CStatic: a text label drawn with the layer's device context, left, centred
// (SS_CENTER) or right aligned, in the colours its parent gives through
// WM_CTLCOLORSTATIC; with a hollow brush or a transparent background mode it
// leaves the parent's pixels under its text. With SS_NOTIFY a click sends
// STN_CLICKED.
#pragma once

#include "CControlWnd.h"

class CStatic : public CControlWnd {
public:
    using CWnd::Create;
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

protected:
    ControlCore* MakeCore() override;
};
