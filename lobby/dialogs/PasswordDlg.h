// CPasswordDlg: the small modal prompt in which the player types the
// password of a locked table (template 321: the password edit 1102, OK 1,
// the close button 2). It only collects the text; the room decides.
#pragma once

#include "CDialog.h"
#include "CString.h"

constexpr UINT IDD_TABLE_PASSWORD = 321;
constexpr UINT IDC_TABLE_PASSWORD = 1102;

class CPasswordDlg final : public CDialog {
public:
    CPasswordDlg();

    // The edit's text as last captured: after each character that reaches
    // the edit, and once more when the player confirms.
    CString m_strTablePassword;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void captureText();
};
