// CEdit: a text field on a real Qt line edit (a plain-text editor with
// ES_MULTILINE), so selection, the clipboard and input methods work as
// users expect. ES_PASSWORD hides the text, ES_NUMBER takes digits only,
// LimitText caps what the user may type (text set by code is kept whole, as
// the platform does), ES_READONLY refuses edits. Every change of the text,
// by the user or by SetWindowText, sends EN_CHANGE.
#pragma once

#include "CControlWnd.h"

class CEdit : public CControlWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void LimitText(int maximum = 0);
    void SetLimitText(UINT maximum) { LimitText(int(maximum)); }
    UINT GetLimitText() const;
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void SetSel(DWORD selection, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    DWORD GetSel() const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void SetPasswordChar(WCHAR character);
    WCHAR GetPasswordChar() const;
    int GetLineCount() const;
    void LineScroll(int lines, int characters = 0);
    int GetFirstVisibleLine() const;
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);

protected:
    ControlCore* MakeCore() override;
};
