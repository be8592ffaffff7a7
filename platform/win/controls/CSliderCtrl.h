// CSliderCtrl: a thumb on a channel between a least and a greatest
// position, drawn by the control itself so that a class deriving from it
// may paint it its own way. The user moves it with the arrow keys (a line),
// Page Up/Down (a page), Home/End, a click beside the thumb (a page towards
// the click) or by dragging the thumb; each move is told to the parent as
// WM_HSCROLL (WM_VSCROLL for TBS_VERT) with a TB_ code, the control's
// handle as lParam, and TB_ENDTRACK when the key or button is released.
// SetPos from code tells nobody.
#pragma once

#include "CControlWnd.h"

constexpr DWORD TBS_HORZ = 0x0000;
constexpr DWORD TBS_VERT = 0x0002;
constexpr DWORD TBS_NOTHUMB = 0x0080;

constexpr UINT TB_LINEUP = 0;
constexpr UINT TB_LINEDOWN = 1;
constexpr UINT TB_PAGEUP = 2;
constexpr UINT TB_PAGEDOWN = 3;
constexpr UINT TB_THUMBPOSITION = 4;
constexpr UINT TB_THUMBTRACK = 5;
constexpr UINT TB_TOP = 6;
constexpr UINT TB_BOTTOM = 7;
constexpr UINT TB_ENDTRACK = 8;

constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETPOS = WM_USER + 5;
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
constexpr UINT TBM_GETLINESIZE = WM_USER + 24;
constexpr UINT TBM_GETTHUMBRECT = WM_USER + 25;
constexpr UINT TBM_GETCHANNELRECT = WM_USER + 26;

class CSliderCtrl : public CControlWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The position moves into a new range.
    void SetRange(int least, int greatest, BOOL redraw = FALSE);
    void SetRangeMin(int least, BOOL redraw = FALSE);
    void SetRangeMax(int greatest, BOOL redraw = FALSE);
    void GetRange(int& least, int& greatest) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    // Kept within the range.
    void SetPos(int position);
    int GetPos() const;
    // The previous size.
    int SetPageSize(int size);
    int GetPageSize() const;
    int SetLineSize(int size);
    int GetLineSize() const;
    void GetThumbRect(LPRECT rect) const;
    void GetChannelRect(LPRECT rect) const;

protected:
    ControlCore* MakeCore() override;
};
