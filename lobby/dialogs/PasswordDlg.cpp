/*
 * Shows the table password prompt and keeps a copy of the typed text in m_strTablePassword, where
 * it can be read after the window is gone. The constructor registers the layout, OnInitDialog
 * prepares the edit, and captureText copies its text on character messages and again on OK.
 */
#include "PasswordDlg.h"

#include "ControlMessages.h"
#include "DialogConstants.h"
#include "DialogTemplate.h"
#include "WindowMessages.h"
#include "WindowStyles.h"

namespace {

bool RegisterLayout()
{
    // The static registers the template on the first call and keeps that result for later prompts.
    static const bool registered = RegisterDialogTemplate(
        IDD_TABLE_PASSWORD,
        DialogTemplate {.style = WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME,
                        .width = 180,
                        .height = 62,
                        .caption = u"桌子密码",
                        .faceName = u"MS Shell Dlg",
                        .pointSize = 8,
                        .items = {
                            {u"Static", 0xFFFF, u"此桌已加锁，请输入桌子密码：", WS_VISIBLE, 0, {10, 8, 170, 18}},
                            {u"Edit", IDC_TABLE_PASSWORD, u"", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, 0,
                             {10, 21, 170, 34}},
                            {u"Button", IDOK, u"确定", WS_VISIBLE | WS_TABSTOP | 1, 0, {66, 42, 114, 56}},
                            {u"Button", IDCANCEL, u"取消", WS_VISIBLE | WS_TABSTOP, 0, {122, 42, 170, 56}},
                        }});
    // A refused registration still counts as success if a template with this id is already there.
    return registered || FindDialogTemplate(IDD_TABLE_PASSWORD) != nullptr;
}

} // namespace

// The comma expression registers the template before the base class receives its id.
CPasswordDlg::CPasswordDlg() : CDialog((RegisterLayout(), IDD_TABLE_PASSWORD))
{
}

BOOL CPasswordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* edit = GetDlgItem(IDC_TABLE_PASSWORD)) {
        // Limits typing to 32 characters.
        edit->SendMessage(EM_LIMITTEXT, 32, 0);
        GotoDlgCtrl(edit);
    }
    CenterWindow();
    // FALSE tells the dialog code that the focus was set here; TRUE would let it choose the
    // control.
    return FALSE;
}

void CPasswordDlg::captureText()
{
    if (CWnd* edit = GetDlgItem(IDC_TABLE_PASSWORD))
        edit->GetWindowText(m_strTablePassword);
}

BOOL CPasswordDlg::PreTranslateMessage(MSG* msg)
{
    // The base class goes first and its answer is returned unchanged; the capture only watches.
    // After typing "abc" the copy can still be "ab", which OnOK makes good.
    const BOOL handled = CDialog::PreTranslateMessage(msg);
    if (msg->message == WM_CHAR) {
        CWnd* edit = GetDlgItem(IDC_TABLE_PASSWORD);
        if (edit && msg->hwnd == edit->m_hWnd)
            captureText();
    }
    return handled;
}

void CPasswordDlg::OnOK()
{
    // Taken again here: the character typed last has not reached the edit
    // when its own message is pre-translated, and a click on OK types none.
    captureText();
    CDialog::OnOK();
}
