// CComboBox: a drop-down list (CBS_DROPDOWNLIST) or a drop-down with an edit
// field (CBS_DROPDOWN) on a real Qt combo box. Items carry a 32-bit data
// word; FindString is a prefix search without regard to case. A selection
// the user makes sends CBN_SELCHANGE; one made by code sends nothing. The
// drop-down list sends CBN_DROPDOWN before it opens and, when it closes,
// CBN_SELENDOK (after the CBN_SELCHANGE of an item picked in it) or
// CBN_SELENDCANCEL, then CBN_CLOSEUP.
#pragma once

#include "CControlWnd.h"

class CComboBox : public CControlWnd {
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
    int GetLBText(int index, LPTSTR buffer) const;
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    int FindString(int startAfter, LPCTSTR text) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR text);
    BOOL LimitText(int maximum);
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;

protected:
    ControlCore* MakeCore() override;
};
