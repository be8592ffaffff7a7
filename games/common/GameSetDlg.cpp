/*
 * Shows the two sound switches the caller passes in and reports the choice only on confirm.
 * ShowSettings loads the boxes, the player toggles them, and OnConfirm reads both, sends them to
 * the parent and closes; cancelling leaves the parent untold. The ground colour flows from
 * OnPaint, which samples the picture, to OnCtlColor.
 */
#include "GameSetDlg.h"

#include "ControlMessages.h"
#include "DrawingConstants.h"
#include "GameCommonTemplates.h"

namespace {

constexpr COLORREF kTransparent = RGB(255, 0, 255);

}

CGameSetDlg::CGameSetDlg(CWnd* parent, const WCHAR* skinKey)
    : CDialog(IDD_GAME_SET, parent), m_skinFolder(GameSkinFolder(skinKey))
{
    RegisterGameCommonTemplates();
}

CGameSetDlg::~CGameSetDlg()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CGameSetDlg::Create(CWnd* parent)
{
    return CDialog::Create(IDD_GAME_SET, parent);
}

int CGameSetDlg::OnCreate(LPCREATESTRUCT cs)
{
    if (CDialog::OnCreate(cs) == -1)
        return -1;
    m_ImageBack.SetLoadInfo((m_skinFolder + u"GameSet.png").GetString(), true);
    m_buttons.Create(this, m_skinFolder);
    return 0;
}

BOOL CGameSetDlg::OnInitDialog()
{
    return CDialog::OnInitDialog();
}

void CGameSetDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (!m_ImageBack.IsNull()) {
        m_ImageBack.TransparentBlt(&dc, 0, 0, client.Width(), client.Height(), kTransparent);
        m_groundColour = dc.GetPixel(50, 50);
    }
}

HBRUSH CGameSetDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    const int id = control ? control->GetDlgCtrlID() : 0;
    if (id == int(IDC_SET_GAME_SOUND) || id == int(IDC_SET_MUSIC) || id == int(IDC_DLG_CLOSE)) {
        dc->SetBkMode(TRANSPARENT);
        // CreateSolidBrush needs an object without a handle, so the former brush is deleted first.
        m_groundBrush.DeleteObject();
        m_groundBrush.CreateSolidBrush(m_groundColour);
        return static_cast<HBRUSH>(m_groundBrush.GetSafeHandle());
    }
    return CDialog::OnCtlColor(dc, control, kind);
}

LRESULT CGameSetDlg::OnNcHitTest(CPoint)
{
    // The surface counts as caption, so the dialog can be dragged although its template has no
    // title bar.
    return HTCAPTION;
}

BOOL CGameSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(DWORD(wParam)) == BN_CLICKED) {
        switch (LOWORD(DWORD(wParam))) {
        case IDC_DLG_OK: OnConfirm(); return TRUE;
        case IDC_DLG_CANCEL:
        case IDC_DLG_CLOSE: OnCancel(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CGameSetDlg::ShowSettings(bool show, BYTE gameSound, CWnd* owner, BYTE music)
{
    if (!m_hWnd)
        return;
    if (!show) {
        ShowWindow(SW_HIDE);
        return;
    }
    // Each show overwrites the boxes with the caller's flags, which drops ticks left from a
    // cancelled visit.
    if (GetDlgItem(IDC_SET_GAME_SOUND))
        CheckDlgButton(IDC_SET_GAME_SOUND, gameSound ? BST_CHECKED : BST_UNCHECKED);
    if (GetDlgItem(IDC_SET_MUSIC))
        CheckDlgButton(IDC_SET_MUSIC, music ? BST_CHECKED : BST_UNCHECKED);
    CenterWindow(owner);
    ShowWindow(SW_SHOW);
}

BYTE CGameSetDlg::CheckState(UINT id) const
{
    // A box missing from the dialog counts as on, so confirming does not switch off a sound the
    // player had no box for.
    if (!GetDlgItem(int(id)))
        return 1;
    return IsDlgButtonChecked(int(id)) == BST_CHECKED ? 1 : 0;
}

void CGameSetDlg::OnConfirm()
{
    const BYTE gameSound = CheckState(IDC_SET_GAME_SOUND);
    const BYTE music = CheckState(IDC_SET_MUSIC);
    if (CWnd* parent = GetParent())
        parent->SendMessage(m_changedMessage, gameSound, music);
    // The qualified call is needed: a plain OnOK() would reach this class's override, which
    // cancels.
    CDialog::OnOK();
}

void CGameSetDlg::OnOK()
{
    // Enter closes the dialog without applying the boxes.
    OnCancel();
}
