// CDlgInputPassWd: the small modal dialog in which the player types the
// second password (template 148, a pop-up without caption: the password
// edit 1104, OK 1 and cancel 2). Its picture "lockbg.png" of the hall skin
// folder, when there, is its background and its shape (magenta is cut
// away). It only takes a text of 1 to 64 characters; the frame does the
// rest.
#pragma once

#include "CDialog.h"
#include "CPngImage.h"
#include "CString.h"

constexpr UINT IDD_INPUT_SECOND_PASSWORD = 148;
constexpr UINT IDC_SECOND_PASSWORD = 1104;
constexpr int kSecondPasswordMaxChars = 64;
// The window's title; the dialog has no caption that shows it.
inline constexpr char16_t kSecondPasswordTitle[] = u"二级密码";

class CDlgInputPassWd final : public CDialog {
public:
    CDlgInputPassWd();

    // The typed password, set on OK.
    CString m_strPassword;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    CPngImage m_background;
};
