// CScrollBar: a scroll bar control (SBS_HORZ or SBS_VERT), drawn by the
// control itself: two arrows, the track and a thumb as long as the page is
// a part of the range. Clicks and drags tell the parent with WM_HSCROLL or
// WM_VSCROLL (SB_LINEUP/DOWN on the arrows, SB_PAGEUP/DOWN beside the
// thumb, SB_THUMBTRACK while dragging with the thumb's position, then
// SB_THUMBPOSITION and SB_ENDSCROLL); as on the platform, the parent moves
// the position itself. The methods go through the window scroll calls with
// SB_CTL, so a replacement of those calls sees them too.
#pragma once

#include "CControlWnd.h"
#include "ScrollFunctions.h"

constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

class CScrollBar : public CControlWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    BOOL SetScrollInfo(LPCSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL);
    int SetScrollPos(int position, BOOL redraw = TRUE);
    int GetScrollPos() const;
    void SetScrollRange(int least, int greatest, BOOL redraw = TRUE);
    void GetScrollRange(int* least, int* greatest) const;
    // The greatest position the page allows.
    int GetScrollLimit();
    void ShowScrollBar(BOOL show = TRUE);
    BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH);

protected:
    ControlCore* MakeCore() override;
};
