// CGameSetDlg: the sound settings (template 217). Modeless, created hidden
// and owned by the game dialog, which keeps the two flags: the dialog shows
// them, and on confirm sends WM_GAME_SOUND_CHANGED (game sound in wParam,
// music in lParam) to its parent. Cancel, close, Enter and Escape close it
// without sending anything.
#pragma once

#include "CDialog.h"
#include "CSkinImage.h"
#include "DialogButtons.h"

class CGameSetDlg : public CDialog {
public:
    explicit CGameSetDlg(CWnd* parent = nullptr, const WCHAR* skinKey = u"torvane10");
    ~CGameSetDlg() override;

    BOOL Create(CWnd* parent);
    void ShowSettings(bool show, BYTE gameSound, CWnd* owner, BYTE music);
    void OnConfirm();

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The message the choice goes to the parent with.
    UINT m_changedMessage = 0x0400 + 207;

    CSkinImage m_ImageBack;
    DialogButtons m_buttons;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnPaint() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;
    LRESULT OnNcHitTest(CPoint screenPoint) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BYTE CheckState(UINT id) const;

    CString m_skinFolder;
    COLORREF m_groundColour = RGB(255, 255, 255);
    CBrush m_groundBrush;
};
