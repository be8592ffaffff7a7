/*
 * Each routine handles one control in the direction the exchange object gives, and does nothing
 * without an exchange or a dialog. Only a failed binding marks the exchange as failed, which makes
 * UpdateData return FALSE.
 */
#include "DataExchange.h"

#include "CDialog.h"

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    // A member that already has a window is skipped, so repeated UpdateData calls do not bind it
    // twice.
    if (!exchange || !exchange->m_pDlgWnd || control.m_hWnd)
        return;
    if (!control.SubclassDlgItem(UINT(id), exchange->m_pDlgWnd))
        exchange->Fail();
}

void DDX_Text(CDataExchange* exchange, int id, CString& value)
{
    if (!exchange || !exchange->m_pDlgWnd)
        return;
    if (exchange->m_bSaveAndValidate)
        exchange->m_pDlgWnd->GetDlgItemText(id, value);
    else
        exchange->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Check(CDataExchange* exchange, int id, int& value)
{
    if (!exchange || !exchange->m_pDlgWnd)
        return;
    if (exchange->m_bSaveAndValidate)
        value = int(exchange->m_pDlgWnd->IsDlgButtonChecked(id));
    else
        exchange->m_pDlgWnd->CheckDlgButton(id, UINT(value));
}
