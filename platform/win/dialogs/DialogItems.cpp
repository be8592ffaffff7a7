// The calls on a dialog's controls by id.
#include "CDialog.h"
#include "ControlMessages.h"
#include "DialogText.h"


int CDialog::GetDlgItemText(int id, LPTSTR buffer, int capacity) const
{
    CWnd* control = GetDlgItem(id);
    if (!buffer || capacity <= 0)
        return 0;
    // Capacity is at least 1 here, so the terminator fits and the caller gets an empty string.
    if (!control) {
        buffer[0] = u'\0';
        return 0;
    }
    return control->GetWindowText(buffer, capacity);
}

int CDialog::GetDlgItemText(int id, CString& text) const
{
    // Emptied first, so a missing control yields "" and length 0, not the caller's earlier text.
    text.Empty();
    if (CWnd* control = GetDlgItem(id))
        control->GetWindowText(text);
    return text.GetLength();
}

void CDialog::SetDlgItemText(int id, LPCTSTR text)
{
    // A missing control is passed over silently, so SetDlgItemInt and DDX_Text report no failure
    // for it either.
    if (CWnd* control = GetDlgItem(id))
        control->SetWindowText(text);
}

UINT CDialog::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    CString text;
    // Has no value when the control is missing or its text does not parse. Both cases return 0, so
    // only `translated` tells them from a real zero.
    std::optional<UINT> value;
    if (GetDlgItem(id)) {
        GetDlgItemText(id, text);
        value = ParseDialogInt(text.view(), isSigned != FALSE);
    }
    if (translated)
        *translated = value.has_value();
    return value.value_or(0);
}

void CDialog::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    std::u16string text = FormatDialogInt(value, isSigned != FALSE);
    SetDlgItemText(id, text.c_str());
}

void CDialog::CheckDlgButton(int id, UINT check)
{
    if (CWnd* control = GetDlgItem(id))
        control->SendMessage(BM_SETCHECK, WPARAM(check), 0);
}

UINT CDialog::IsDlgButtonChecked(int id) const
{
    CWnd* control = GetDlgItem(id);
    // A missing button reads as 0, the same as an unchecked one, and DDX_Check stores that 0 in
    // its member.
    return control ? UINT(control->SendMessage(BM_GETCHECK, 0, 0)) : 0;
}

LRESULT CDialog::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A result of 0 may be the control's own answer or mean that no control has this id.
    CWnd* control = GetDlgItem(id);
    return control ? control->SendMessage(message, wParam, lParam) : 0;
}
