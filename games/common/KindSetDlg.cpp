/*
 * Varies the sound settings dialog for one game kind: the sound box takes its caption from the
 * game texts, and it and the close button get a white ground.
 */
#include "KindSetDlg.h"

#include "DrawingConstants.h"
#include "GameClientText.h"
#include "GameCommonTemplates.h"

CKindSetDlg::CKindSetDlg(CWnd* parent, const WCHAR* skinKey, int kindId, UINT gameSoundBoxId)
    : CGameSetDlg(parent, skinKey), m_kindId(kindId), m_gameSoundBoxId(gameSoundBoxId)
{
}

CKindSetDlg::~CKindSetDlg() = default;

BOOL CKindSetDlg::OnInitDialog()
{
    CGameSetDlg::OnInitDialog();
    if (CWnd* box = GetDlgItem(int(m_gameSoundBoxId)))
        box->SetWindowText(GetGameText(m_kindId, u"启用游戏音效", u"启用游戏音效"));
    return TRUE;
}

HBRUSH CKindSetDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    // The base runs first and its brush stands for the other controls; m_whiteBrush is made once
    // and reused, as its colour is fixed.
    const HBRUSH base = CGameSetDlg::OnCtlColor(dc, control, kind);
    const int id = control ? control->GetDlgCtrlID() : 0;
    if (id != int(m_gameSoundBoxId) && id != int(IDC_DLG_CLOSE))
        return base;
    dc->SetBkMode(TRANSPARENT);
    if (!m_whiteBrush.GetSafeHandle())
        m_whiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    return static_cast<HBRUSH>(m_whiteBrush.GetSafeHandle());
}
