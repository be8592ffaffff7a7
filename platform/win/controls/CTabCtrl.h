// CTabCtrl: a row of tabs along the top of the control, drawn by the
// control itself (or by the parent with TCS_OWNERDRAWFIXED, through
// WM_DRAWITEM), so that a class deriving from it may paint it in its own
// way. A click or the arrow keys choose a tab: the parent is asked first
// (TCN_SELCHANGING, which it may refuse) and told after (TCN_SELCHANGE);
// SetCurSel from code tells nobody. Each tab has a text and a data word.
#pragma once

#include "CControlWnd.h"

constexpr DWORD TCS_FIXEDWIDTH = 0x0400;
constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;
constexpr DWORD TCS_FOCUSNEVER = 0x8000;

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
constexpr UINT TCIF_PARAM = 0x0008;

constexpr UINT TCHT_NOWHERE = 0x0001;
constexpr UINT TCHT_ONITEMICON = 0x0002;
constexpr UINT TCHT_ONITEMLABEL = 0x0004;
constexpr UINT TCHT_ONITEM = TCHT_ONITEMICON | TCHT_ONITEMLABEL;

constexpr UINT TCN_FIRST = UINT(-550);
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

constexpr UINT ODT_TAB = 101;

struct TCITEM {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPTSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

struct TCHITTESTINFO {
    POINT pt;
    UINT flags;
};

class TabCore;

class CTabCtrl : public CControlWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The index the tab got (at most the count), -1 on failure.
    int InsertItem(int index, LPCTSTR text);
    int InsertItem(int index, const TCITEM* item);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL GetItem(int index, TCITEM* item) const;
    BOOL SetItem(int index, const TCITEM* item);
    // The previous selection, -1 for none or a bad index.
    int SetCurSel(int index);
    int GetCurSel() const;
    BOOL GetItemRect(int index, RECT* rect) const;
    // The tab under a client point, -1 for none.
    int HitTest(TCHITTESTINFO* info) const;
    // The size of every tab with TCS_FIXEDWIDTH (the height always); the
    // previous size.
    CSize SetItemSize(CSize size);
    // The least width of a tab; -1 gives the default. The previous one.
    int SetMinTabWidth(int width);
    // The part of the control below the tabs (`larger` FALSE), or the
    // control's rectangle that gives `rect` as that part (TRUE).
    void AdjustRect(BOOL larger, RECT* rect) const;

protected:
    ControlCore* MakeCore() override;
};
