// The registration form's checks, in their order, driven through its OK
// command inside its own modal loop.
#include <string>

#include <QImage>

#include <gtest/gtest.h>

#include "CrtRandom.h"
#include "Global.h"
#include "WindowTesting.h"

#include "DlgRegister.h"
#include "LobbyDialogTestSupport.h"
#include "LogonDialogsTestSupport.h"

namespace {

// Fills in the registration form from inside its own DoModal: each test gives ScriptedDialog a
// steps lambda that works on the live form and copies what it sees into locals, and most
// expectations run on those locals once DoModal has returned. The table rows all pass through one
// parameterized test, where a null expected text means the form is accepted. A wrong code and the
// window's shape have tests of their own. In the tests that press OK, message boxes go to a
// MessageRecorder, so none waits for a click.
struct RegistrationCase {
    const char* name;
    const char16_t* account;
    const char16_t* nickname;
    const char16_t* password;
    const char16_t* confirmation;
    const char16_t* phone;
    const char16_t* expected;   // null: accepted
    UINT focus;                 // 0: the focus does not move
};

class RegisterCheckTest : public ::testing::TestWithParam<RegistrationCase> {};

TEST_P(RegisterCheckTest, ChecksInOrder)
{
    const RegistrationCase& input = GetParam();
    MessageRecorder messages;
    ScriptedDialog<CDlgRegister> dialog;
    dialog.SetMessageBox(messages.Box());
    HWND focusAfter = nullptr;
    HWND focusBefore = nullptr;
    HWND expectedFocus = nullptr;
    dialog.steps = [&](CDlgRegister& form) {
        form.SetDlgItemText(int(kRegisterAccountEdit), input.account);
        form.SetDlgItemText(int(kRegisterNicknameEdit), input.nickname);
        form.SetDlgItemText(int(kRegisterPasswordEdit), input.password);
        form.SetDlgItemText(int(kRegisterConfirmEdit), input.confirmation);
        // The code typed is the one this form drew, so the code check cannot fail and the row's
        // own fault decides the outcome.
        form.SetDlgItemText(int(kRegisterCodeEdit), form.GetCode());
        form.SetDlgItemText(int(kRegisterPhoneEdit), input.phone);
        // The focus starts on the code field, which no row names as its target. A move to the
        // faulty field is therefore visible, and so is an unwanted move in the rows with focus 0.
        form.GetDlgItem(int(kRegisterCodeEdit))->SetFocus();
        focusBefore = ::GetFocus();
        if (input.focus)
            expectedFocus = form.GetDlgItem(int(input.focus))->GetSafeHwnd();
        // SendMessage returns only after the form has handled OK, so the focus read next is the
        // one the checks left behind.
        form.SendMessage(WM_COMMAND, IDOK);
        focusAfter = ::GetFocus();
    };
    const INT_PTR result = dialog.DoModal();

    if (!input.expected) {
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(messages.shown.empty());
        // The account is stored trimmed, "  abcd  " becoming "abcd", while the phone is compared
        // exactly as typed, "138x" included.
        EXPECT_EQ(dialog.GetEntry().account, CString(CString(input.account).Trim()));
        EXPECT_EQ(dialog.GetEntry().password, CString(input.confirmation));
        EXPECT_EQ(dialog.GetEntry().mobilePhone, CString(input.phone));
        return;
    }
    // A refused form stays open, so OK must not have supplied the modal result. Exactly one box
    // also means that the checks stop at the first fault.
    EXPECT_EQ(result, kNotEnded);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, input.expected);
    EXPECT_EQ(messages.shown[0].caption, CGlobal::instance().GetMessageCaption().GetString());
    EXPECT_EQ(focusAfter, input.focus ? expectedFocus : focusBefore);
}

constexpr const char16_t* kBadLength = u"帐号名字不能为空，且长度在3-12位，请重新输入注册帐号！";
constexpr const char16_t* kBadAccount = u"非法的帐号名字，请重新输入注册帐号！";
constexpr const char16_t* kBadPhone = u"手机号必须为数字！";

// Each refused row departs from a good form in one respect, so the expected text points at a
// single check. The short password is repeated in the confirmation, 12345 twice, to keep the
// comparison of the two out of play. The kBadPhone rows leave the focus where it was, unlike the
// empty phone.
INSTANTIATE_TEST_SUITE_P(
    Input, RegisterCheckTest,
    ::testing::Values(
        RegistrationCase {"four_characters", u"abcd", u"昵称", u"123456", u"123456", u"13800000000", nullptr, 0},
        RegistrationCase {"three_characters", u"abc", u"昵称", u"123456", u"123456", u"138", kBadLength, kRegisterAccountEdit},
        RegistrationCase {"thirteen_characters", u"abcdefghijklm", u"昵称", u"123456", u"123456", u"138", kBadLength,
                          kRegisterAccountEdit},
        RegistrationCase {"trimmed_to_four", u"  abcd  ", u"昵称", u"123456", u"123456", u"138", nullptr, 0},
        RegistrationCase {"space_inside", u"ab cd", u"昵称", u"123456", u"123456", u"138", kBadAccount, kRegisterAccountEdit},
        RegistrationCase {"semicolon_inside", u"ab;cd", u"昵称", u"123456", u"123456", u"138", kBadAccount,
                          kRegisterAccountEdit},
        RegistrationCase {"no_nickname", u"abcd", u"", u"123456", u"123456", u"138", u"用户昵称不能为空，请重新输入用户昵称！",
                          kRegisterNicknameEdit},
        RegistrationCase {"nickname_is_account", u"abcd", u"abcd", u"123456", u"123456", u"138",
                          u"用户昵称和账号不能相同，请重新输入！", kRegisterNicknameEdit},
        RegistrationCase {"five_character_password", u"abcd", u"昵称", u"12345", u"12345", u"138",
                          u"游戏密码不能为空，且长度必须大于6位，请重新输入游戏密码！", kRegisterPasswordEdit},
        RegistrationCase {"confirmation_differs", u"abcd", u"昵称", u"123456", u"123457", u"138",
                          u"游戏密码与确认密码不一致，请重新输入确认密码！", kRegisterConfirmEdit},
        RegistrationCase {"no_phone", u"abcd", u"昵称", u"123456", u"123456", u"", u"手机号不能为空，请重新输入手机号！",
                          kRegisterPhoneEdit},
        RegistrationCase {"digits_then_letter", u"abcd", u"昵称", u"123456", u"123456", u"138x", nullptr, 0},
        RegistrationCase {"letters_only", u"abcd", u"昵称", u"123456", u"123456", u"abc", kBadPhone, 0},
        RegistrationCase {"zeros_only", u"abcd", u"昵称", u"123456", u"123456", u"000", kBadPhone, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Cuts the row of code digits out of a capture of the form, from the left edge of the first digit
// to the right edge of the last, at the first one's height. The rectangles arrive in screen
// coordinates and must be made relative to the form before they can index the picture.
QImage DigitStrip(CDlgRegister& form)
{
    CRect first;
    CRect last;
    form.GetDlgItem(int(kRegisterCodeDigitIds.front()))->GetWindowRect(&first);
    form.GetDlgItem(int(kRegisterCodeDigitIds.back()))->GetWindowRect(&last);
    form.ScreenToClient(&first);
    form.ScreenToClient(&last);
    return WindowTesting::CaptureWindow(form.GetSafeHwnd())
        .copy(first.left, first.top, last.right - first.left, first.Height());
}

TEST(RegisterCode, WrongCodeDrawsNewDigitsWithoutABox)
{
    // A fixed seed keeps the two draws repeatable; with a random one the same code could come up
    // twice and fail the comparison below.
    CrtSrand(7);
    MessageRecorder messages;
    ScriptedDialog<CDlgRegister> dialog;
    dialog.SetMessageBox(messages.Box());
    CString before;
    CString after;
    CString field;
    QImage stripBefore;
    QImage stripAfter;
    dialog.steps = [&](CDlgRegister& form) {
        form.SetDlgItemText(int(kRegisterAccountEdit), u"abcd");
        form.SetDlgItemText(int(kRegisterNicknameEdit), u"昵称");
        form.SetDlgItemText(int(kRegisterPasswordEdit), u"123456");
        form.SetDlgItemText(int(kRegisterConfirmEdit), u"123456");
        form.SetDlgItemText(int(kRegisterPhoneEdit), u"138");
        before = form.GetCode();
        stripBefore = DigitStrip(form);
        // Any four digits other than the drawn ones.
        CString wrong = before;
        // Raises the first digit by one and wraps 9 to 0: "4821" becomes "5821" and "9035" becomes
        // "0035". The result is still four digits and can never equal the drawn code.
        wrong.SetAt(0, WCHAR(u'0' + (before[0] - u'0' + 1) % 10));
        form.SetDlgItemText(int(kRegisterCodeEdit), wrong);
        form.SendMessage(WM_COMMAND, IDOK);
        // Lets the repaint happen before the second capture, which could otherwise still show the
        // old digits.
        WindowTesting::ProcessPendingMessages();
        after = form.GetCode();
        form.GetDlgItemText(int(kRegisterCodeEdit), field);
        stripAfter = DigitStrip(form);
        for (size_t position = 0; position < 4; ++position)
            EXPECT_EQ(form.GetShownDigit(position), after[int(position)] - u'0');
    };
    EXPECT_EQ(dialog.DoModal(), kNotEnded);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(field, CString(u"请在此输入验证码"));
    ASSERT_EQ(after.GetLength(), 4);
    // Must hold before the pictures are compared, since equal codes would give equal strips.
    ASSERT_NE(before, after);
    EXPECT_NE(stripBefore, stripAfter);
}

TEST(RegisterShape, WindowTakesThePictureSizeAndShape)
{
    ScriptedDialog<CDlgRegister> dialog;
    CRect window;
    // Measured while the form is open; the size must then agree with the picture's, 420 by 400.
    dialog.steps = [&](CDlgRegister& form) { form.GetWindowRect(&window); };
    dialog.DoModal();
    EXPECT_EQ(dialog.GetPictureSize(), CSize(420, 400));
    EXPECT_EQ(window.Width(), 420);
    EXPECT_EQ(window.Height(), 400);
}

}
