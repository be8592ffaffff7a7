// The dialog manager's keys: Enter, Escape, the close box, Tab and the
// arrow keys, on a modeless dialog shown on the headless screen.
#include <memory>

#include "DialogTestSupport.h"
#include "VirtualKeys.h"
#include "WindowApi.h"

namespace {

// Focus and command checks both compare these ids, so each control needs its own.
constexpr UINT kEditName = 1004;
constexpr UINT kEditNotes = 1005;
constexpr UINT kCheckRemember = 1006;
constexpr UINT kButtonApply = 1010;
constexpr UINT kButtonOther = 1011;
constexpr UINT kRadioFirst = 1020;
constexpr UINT kRadioSecond = 1021;
constexpr UINT kRadioThird = 1022;
constexpr UINT kLabel = 1030;

// Edits, a check box, a radio group, a label and three push buttons, with
// the apply button as the default unless `defaultApply` is false.
DialogTemplate KeysLayout(bool defaultApply)
{
    DialogTemplate layout;
    // WS_VISIBLE has to be in the template, because a modeless dialog is shown on creation only
    // when its style says so.
    layout.style = WS_POPUP | WS_VISIBLE | DS_SETFONT;
    layout.width = 200;
    layout.height = 120;
    layout.caption = u"keys";
    // The order of the items is the Tab order the tests expect, so moving one changes their
    // results. WS_GROUP on the first radio button opens the arrow-key group, and WS_GROUP on the
    // apply button closes it after the third.
    layout.items = {
        Item(u"Static", kLabel, 0, {4, 4, 60, 12}, u"name"),
        Item(u"Edit", kEditName, WS_TABSTOP, {60, 4, 190, 16}),
        Item(u"Edit", kEditNotes, WS_TABSTOP | kTestMultiLine, {60, 20, 190, 40}),
        Item(u"Button", kCheckRemember, WS_TABSTOP | kTestAutoCheckBox, {4, 44, 80, 54}),
        Item(u"Button", kRadioFirst, WS_TABSTOP | WS_GROUP | kTestAutoRadio, {4, 58, 60, 68}),
        Item(u"Button", kRadioSecond, kTestAutoRadio, {64, 58, 120, 68}),
        Item(u"Button", kRadioThird, kTestAutoRadio, {124, 58, 180, 68}),
        Item(u"Button", kButtonApply, WS_TABSTOP | WS_GROUP | (defaultApply ? kTestDefaultPushButton : 0),
             {4, 100, 50, 114}),
        Item(u"Button", kButtonOther, WS_TABSTOP, {54, 100, 100, 114}),
        Item(u"Button", IDCANCEL, WS_TABSTOP, {104, 100, 150, 114}),
    };
    return layout;
}

// Open builds a fresh dialog and TearDown destroys it. Tests that loop over rows call both for
// each row, so no focus, style or recorded command carries over to the next one.
class DialogManagerTest : public ::testing::Test {
protected:
    void Open(bool defaultApply = true)
    {
        dialog = std::make_unique<RecordingDialog>();
        ASSERT_TRUE(dialog->CreateIndirect(KeysLayout(defaultApply)));
        WindowTesting::ProcessPendingMessages();
    }

    void TearDown() override
    {
        // Resetting an empty pointer does nothing, so the framework may call this again after a
        // test has already done so. The messages are processed afterwards so that none of this
        // dialog's are left for the next.
        dialog.reset();
        WindowTesting::ProcessPendingMessages();
    }

    int FocusId() const
    {
        CWnd* focus = CWnd::GetFocus();
        // No control here has the id -1, so a missing focus shows up as a failed comparison
        // instead of a null access.
        return focus ? focus->GetDlgCtrlID() : -1;
    }

    std::unique_ptr<RecordingDialog> dialog;
};

// RecordingDialog stores the id of each command and reports it as handled without passing it on,
// so even IDOK and IDCANCEL leave the window standing. Comparing the whole list also catches a
// command sent twice.
TEST_F(DialogManagerTest, EnterAndEscapeSendTheButtonCommands)
{
    struct Row {
        const char* name;
        bool defaultApply;
        UINT focusId;   // 0: the dialog itself
        UINT key;
        std::vector<int> commands;
    };
    const Row rows[] = {
        {"Enter gives the default button", true, kEditName, VK_RETURN, {int(kButtonApply)}},
        {"Enter without a default button gives IDOK", false, kEditName, VK_RETURN, {IDOK}},
        {"Enter on a push button gives that button", true, kButtonOther, VK_RETURN, {int(kButtonOther)}},
        {"Enter on a check box gives the default", true, kCheckRemember, VK_RETURN, {int(kButtonApply)}},
        {"Enter with the dialog focused gives the default", true, 0, VK_RETURN, {int(kButtonApply)}},
        {"a multi-line edit keeps Enter", true, kEditNotes, VK_RETURN, {}},
        {"Escape gives IDCANCEL", true, kEditName, VK_ESCAPE, {IDCANCEL}},
        {"Escape in a multi-line edit gives IDCANCEL", true, kEditNotes, VK_ESCAPE, {IDCANCEL}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open(row.defaultApply);
        // An id of 0 puts the focus on the dialog window, where no control can claim the key.
        CWnd* target = row.focusId ? dialog->GetDlgItem(int(row.focusId)) : dialog.get();
        ASSERT_NE(target, nullptr);
        target->SetFocus();
        // Cleared after the focus is set, so that only commands caused by the key are compared.
        dialog->commands.clear();
        WindowTesting::InjectKey(row.key);
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(dialog->commands, row.commands);
        EXPECT_TRUE(IsWindow(dialog->m_hWnd)) << "a recording dialog never ends";
        TearDown();
    }
}

// A disabled default button is not the same as none: without a default, Enter gives IDOK, but here
// it must give nothing at all.
TEST_F(DialogManagerTest, ADisabledDefaultButtonGivesNoCommand)
{
    Open();
    dialog->GetDlgItem(int(kButtonApply))->EnableWindow(FALSE);
    dialog->GetDlgItem(int(kEditName))->SetFocus();
    WindowTesting::InjectKey(VK_RETURN);
    WindowTesting::ProcessPendingMessages();
    EXPECT_TRUE(dialog->commands.empty());
}

TEST_F(DialogManagerTest, SetDefIdMovesTheDefaultButton)
{
    Open();
    dialog->SetDefID(kButtonOther);
    // The answer packs two words: the button's id in the low one and DC_HASDEFID in the high one.
    EXPECT_EQ(dialog->GetDefID(), MAKELONG(WORD(kButtonOther), DC_HASDEFID));
    // The low four bits of the style hold the button type. The old default must fall back to 0, a
    // plain push button, while the new one takes the default type, so that there is one default at
    // a time.
    EXPECT_EQ(dialog->GetDlgItem(int(kButtonApply))->GetStyle() & 0x000F, 0u);
    EXPECT_EQ(dialog->GetDlgItem(int(kButtonOther))->GetStyle() & 0x000F, kTestDefaultPushButton);
    // The focus goes to an edit because a focused push button would answer Enter with its own
    // command and hide which button is the default.
    dialog->GetDlgItem(int(kEditName))->SetFocus();
    WindowTesting::InjectKey(VK_RETURN);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(dialog->commands, std::vector<int>{int(kButtonOther)});
}

// Both ways of closing must arrive as one IDCANCEL command, the same as Escape gives.
TEST_F(DialogManagerTest, TheCloseBoxGivesIdCancel)
{
    struct Row {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Row rows[] = {{"WM_CLOSE", WM_CLOSE, 0}, {"the system close command", WM_SYSCOMMAND, SC_CLOSE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open();
        dialog->SendMessage(row.message, row.wParam, 0);
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(dialog->commands, std::vector<int>{IDCANCEL});
        EXPECT_TRUE(IsWindow(dialog->m_hWnd)) << "closing is the cancel command's business";
        TearDown();
    }
}

TEST_F(DialogManagerTest, TabVisitsTheTabStopsInTemplateOrder)
{
    Open();
    ASSERT_EQ(FocusId(), int(kEditName)) << "initialisation focuses the first tab stop";
    // The second radio button has no tab stop; the label is not one either.
    const int forward[] = {int(kEditNotes), int(kCheckRemember), int(kRadioFirst), int(kButtonApply),
                           int(kButtonOther), IDCANCEL, int(kEditName)};
    // The list starts after the edit that has the focus and ends on it again, so the walk covers
    // one full round including the wrap.
    for (int expected : forward) {
        WindowTesting::InjectKey(VK_TAB);
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(FocusId(), expected);
    }
    // Hidden and disabled controls are passed over; Shift+Tab goes back.
    dialog->GetDlgItem(int(kEditNotes))->ShowWindow(SW_HIDE);
    dialog->GetDlgItem(int(kCheckRemember))->EnableWindow(FALSE);
    WindowTesting::InjectKey(VK_TAB);
    WindowTesting::ProcessPendingMessages();
    // The focus was back on the name edit. The next two stops are now hidden and disabled, so one
    // Tab goes straight to the first radio button.
    EXPECT_EQ(FocusId(), int(kRadioFirst));
    // Shift counts as held from here until it is recorded as released, which covers both Tab
    // presses below. The fixture does not reset it, so the release must stay in the test.
    RecordKeyState(VK_SHIFT, true);
    WindowTesting::InjectKey(VK_TAB);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(FocusId(), int(kEditName));
    WindowTesting::InjectKey(VK_TAB);
    WindowTesting::ProcessPendingMessages();
    RecordKeyState(VK_SHIFT, false);
    EXPECT_EQ(FocusId(), IDCANCEL) << "Shift+Tab wraps round to the last tab stop";
    EXPECT_TRUE(dialog->commands.empty());
}

TEST_F(DialogManagerTest, TabSelectsTheWholeTextOfAnEdit)
{
    Open();
    // The cast holds because the test environment registers TestControl for the "Edit" class.
    auto* notes = static_cast<TestControl*>(dialog->GetDlgItem(int(kEditNotes)));
    // The control counts each selection message whatever its range. The count is taken before the
    // key, so selections made while opening do not matter.
    int before = notes->selectAllCount;
    WindowTesting::InjectKey(VK_TAB);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(FocusId(), int(kEditNotes));
    EXPECT_EQ(notes->selectAllCount, before + 1);
}

// Down and Right step forward and Up and Left step back. From the third radio button Down returns
// to the first, and from there Up goes to the third, never out to the apply button.
TEST_F(DialogManagerTest, ArrowKeysMoveWithinTheGroup)
{
    Open();
    dialog->GetDlgItem(int(kRadioFirst))->SetFocus();
    struct Step {
        UINT key;
        UINT focus;
    };
    const Step steps[] = {
        {VK_DOWN, kRadioSecond}, {VK_RIGHT, kRadioThird}, {VK_DOWN, kRadioFirst},   // wraps inside the group
        {VK_UP, kRadioThird},    {VK_LEFT, kRadioSecond},
    };
    for (const Step& step : steps) {
        WindowTesting::InjectKey(step.key);
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(FocusId(), int(step.focus));
    }
    // An edit keeps its arrow keys.
    dialog->GetDlgItem(int(kEditName))->SetFocus();
    WindowTesting::InjectKey(VK_DOWN);
    WindowTesting::ProcessPendingMessages();
    // The edit's dialog code includes DLGC_WANTARROWS, so the dialog manager must leave the key to
    // it.
    EXPECT_EQ(FocusId(), int(kEditName));
}

TEST_F(DialogManagerTest, InitialisationReturningFalseLeavesTheFocusAlone)
{
    // Open is not used here because the result and the hook must be set before the window is
    // created. The hook moves the focus during OnInitDialog, and the FALSE it returns must keep
    // the dialog from giving the focus to the first tab stop.
    dialog = std::make_unique<RecordingDialog>();
    dialog->initResult = FALSE;
    dialog->onInit = [](RecordingDialog& self) { self.GetDlgItem(int(kButtonOther))->SetFocus(); };
    ASSERT_TRUE(dialog->CreateIndirect(KeysLayout(true)));
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(FocusId(), int(kButtonOther));
}

}
