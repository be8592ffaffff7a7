// A dialog whose template names the standard classes gets the real
// controls: typing reaches the edit, Tab moves between the items, Space
// ticks the check box, Enter presses the default button (or the focused
// push button) and Escape cancels.
#include <functional>
#include <string>
#include <vector>

#include <QTimer>

#include <gtest/gtest.h>

#include "CButton.h"
#include "CDialog.h"
#include "CEdit.h"
#include "ControlMessages.h"
#include "StandardControls.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowTesting.h"

namespace {

// These ids tie the template's items to the calls that read them back; OK and Cancel use the
// standard IDOK and IDCANCEL, which CDialog handles itself.
constexpr UINT kNameEdit = 1001;
constexpr UINT kRemember = 1002;

// Rectangles are in dialog units, given as left, top, right, bottom. The order of the items is
// also the tab order: edit, check box, OK, Cancel. The key rows below count their Tabs by it, so
// moving an item changes what they reach.
DialogTemplate LogonLayout()
{
    auto item = [](const char16_t* className, UINT id, DWORD style, RECT rect, const char16_t* text) {
        return DialogItemTemplate{className, id, text, style | WS_VISIBLE | WS_TABSTOP, 0, rect};
    };
    DialogTemplate layout;
    layout.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    layout.width = 160;
    layout.height = 80;
    layout.caption = u"logon";
    layout.items = {
        item(u"Edit", kNameEdit, ES_AUTOHSCROLL, {10, 10, 150, 24}, u""),
        item(u"Button", kRemember, BS_AUTOCHECKBOX, {10, 30, 150, 42}, u"Remember"),
        item(u"Button", IDOK, BS_DEFPUSHBUTTON, {10, 60, 70, 74}, u"OK"),
        item(u"Button", IDCANCEL, BS_PUSHBUTTON, {80, 60, 140, 74}, u"Cancel"),
    };
    return layout;
}

// Keeps what the controls held when the dialog ended.
class LogonDialog : public CDialog {
public:
    using CDialog::CDialog;
    CString name;
    UINT remember = 0;

protected:
    // Reads the controls before the base class ends the dialog, because their windows are gone
    // once DoModal has returned. A cancelled dialog does not come through here, so its members
    // keep their initial values.
    void OnOK() override
    {
        GetDlgItemText(kNameEdit, name);
        remember = IsDlgButtonChecked(kRemember);
        CDialog::OnOK();
    }
};

// Runs `action` from inside the modal loop once the dialog is shown.
void WhenShown(LogonDialog& dialog, std::function<void()> action)
{
    // DoModal blocks, so the action has to be queued before it and run from the modal loop. If the
    // window is not visible yet, the timer is armed again with its own copy of the action. The
    // dialog is held by reference and must outlive the last timer.
    QTimer::singleShot(1, [&dialog, action] {
        if (dialog.m_hWnd && dialog.IsWindowVisible())
            action();
        else
            WhenShown(dialog, action);
    });
}

class StandardDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WindowTesting::HeadlessApplication();
        RegisterStandardControls();
        // The counter survives a repeated run of the suite in one process, so each set-up
        // registers a new id: 61000, then 61001.
        static UINT next = 61000;
        layoutId = next++;
        ASSERT_TRUE(RegisterDialogTemplate(layoutId, LogonLayout()));
    }
    static UINT layoutId;
};
UINT StandardDialogTest::layoutId = 0;

TEST_F(StandardDialogTest, TemplateItemsAreTheRealControls)
{
    LogonDialog dialog(layoutId);
    ASSERT_TRUE(dialog.Create(layoutId));
    EXPECT_NE(dynamic_cast<CEdit*>(CWnd::FromHandlePermanent(dialog.GetDlgItem(kNameEdit)->m_hWnd)), nullptr);
    auto* check = dynamic_cast<CButton*>(CWnd::FromHandlePermanent(dialog.GetDlgItem(kRemember)->m_hWnd));
    ASSERT_NE(check, nullptr);
    // Set through the object and read by id, which shows that both reach the same control.
    check->SetCheck(BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kRemember), UINT(BST_CHECKED));
    dialog.DestroyWindow();
    WindowTesting::ProcessPendingMessages();
}

TEST_F(StandardDialogTest, KeysDriveTheDialogThroughItsControls)
{
    struct Row {
        const char* name;
        std::vector<std::pair<UINT, std::u16string>> keys;   // after typing the name
        INT_PTR result;
        UINT remember;
    };
    // In the second row one Tab moves from the edit to the check box, Space ticks it, and Enter
    // there still presses the default OK. In the last row three Tabs pass the check box and OK and
    // land on Cancel, so Enter gives IDCANCEL instead.
    const Row rows[] = {
        {"Enter in the edit presses the default button", {{VK_RETURN, u"\r"}}, IDOK, BST_UNCHECKED},
        {"Tab, Space ticks the box, then Enter", {{VK_TAB, u"\t"}, {VK_SPACE, u" "}, {VK_RETURN, u"\r"}}, IDOK,
         BST_CHECKED},
        {"Escape cancels", {{VK_ESCAPE, u"\x1b"}}, IDCANCEL, BST_UNCHECKED},
        {"a click on cancel", {}, IDCANCEL, BST_UNCHECKED},
        {"Enter on the focused cancel button cancels",
         {{VK_TAB, u"\t"}, {VK_TAB, u"\t"}, {VK_TAB, u"\t"}, {VK_RETURN, u"\r"}}, IDCANCEL, BST_UNCHECKED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LogonDialog dialog(layoutId);
        bool editFocusedAtStart = false;
        WhenShown(dialog, [&] {
            // Sampled before any input can move the focus, and kept in a local because the window
            // no longer exists when it is checked.
            editFocusedAtStart = ::GetFocus() == dialog.GetDlgItem(kNameEdit)->m_hWnd;
            WindowTesting::InjectText(u"alice");
            for (const auto& [key, text] : row.keys)
                WindowTesting::InjectKey(key, text);
            // A row without keys stands for the mouse: the click alone must end the dialog.
            if (row.keys.empty())
                WindowTesting::Click(dialog.GetDlgItem(IDCANCEL)->m_hWnd, POINT{5, 5});
        });
        EXPECT_EQ(dialog.DoModal(), row.result);
        EXPECT_TRUE(editFocusedAtStart);
        if (row.result == IDOK) {
            EXPECT_EQ(dialog.name, CString(u"alice"));
            EXPECT_EQ(dialog.remember, row.remember);
        }
    }
}

}
