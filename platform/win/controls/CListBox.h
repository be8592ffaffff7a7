// CListBox: a list of texts on a real Qt list view, one selection or several
// (LBS_MULTIPLESEL, LBS_EXTENDEDSEL), sorted with LBS_SORT, each item with a
// 32-bit data word; with LBS_OWNERDRAWFIXED or ..VARIABLE the parent measures
// and draws the items. With LBS_NOTIFY a selection the user makes sends
// LBN_SELCHANGE and a double click LBN_DBLCLK; selections made by code send
// nothing.
#pragma once

#include "CControlWnd.h"

class CListBox : public CControlWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    int GetText(int index, LPTSTR buffer) const;
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    int FindString(int startAfter, LPCTSTR text) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR text);
    int GetTopIndex() const;
    int SetTopIndex(int index);
    int GetItemHeight(int index) const;
    int SetItemHeight(int index, UINT height);

protected:
    ControlCore* MakeCore() override;
};
