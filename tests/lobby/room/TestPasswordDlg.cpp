// The table password prompt: OK gives the edit's text (an empty one too),
// cancel refuses.
#include <QTimer>

#include <gtest/gtest.h>

#include "PasswordDlg.h"
#include "WindowMessages.h"
#include "WindowTesting.h"

namespace {

// Runs the prompt; `act` runs on the prompt once it is shown.
INT_PTR RunPrompt(CPasswordDlg& prompt, const std::function<void(CPasswordDlg&)>& act)
{
    QTimer::singleShot(50, [&] { act(prompt); });
    return prompt.DoModal();
}

} // namespace

TEST(PasswordDlg, OkGivesTheEditsTextAsItIsThen)
{
    // The text is taken when OK is pressed, not only from the characters
    // seen before: a click on OK types none.
    CPasswordDlg prompt;
    const INT_PTR result = RunPrompt(prompt, [](CPasswordDlg& dialog) {
        dialog.GetDlgItem(IDC_TABLE_PASSWORD)->SetWindowText(u"8888");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(prompt.m_strTablePassword, CString(u"8888"));
}

TEST(PasswordDlg, OkWithoutTypingGivesAnEmptyTextAndCancelRefuses)
{
    CPasswordDlg empty;
    EXPECT_EQ(RunPrompt(empty, [](CPasswordDlg& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); }), IDOK);
    EXPECT_TRUE(empty.m_strTablePassword.IsEmpty());

    CPasswordDlg cancelled;
    EXPECT_EQ(RunPrompt(cancelled, [](CPasswordDlg& dialog) {
                  dialog.GetDlgItem(IDC_TABLE_PASSWORD)->SetWindowText(u"12");
                  dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
              }),
              IDCANCEL);
}
