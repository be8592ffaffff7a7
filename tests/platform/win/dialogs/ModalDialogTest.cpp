// DoModal and modeless dialogs: the result of EndDialog, the owner disabled
// while the loop runs, timers flowing inside it, a worker's modal dialog,
// and modeless dialogs created hidden or shown as the template says.
#include <atomic>
#include <memory>
#include <thread>

#include "CWinApp.h"
#include "DialogMessageBox.h"
#include "DialogTestSupport.h"
#include "ProcessFor.h"
#include "UiThread.h"
#include "WindowLayer.h"
#include "WindowWidget.h"
#include "VirtualKeys.h"
#include "WindowApi.h"

namespace {

constexpr UINT kEditAmount = 1002;

// Without extra style the template is not visible. DoModal shows its window all the same, while a
// modeless dialog needs WS_VISIBLE passed in here.
DialogTemplate ModalLayout(DWORD extraStyle = 0)
{
    DialogTemplate layout;
    layout.style = WS_POPUP | WS_CAPTION | DS_SETFONT | extraStyle;
    layout.width = 150;
    layout.height = 80;
    layout.caption = u"modal";
    // The edit comes first and so receives the initial focus. OK is the default button, which
    // makes Enter in the edit give IDOK.
    layout.items = {
        Item(u"Edit", kEditAmount, WS_TABSTOP, {10, 10, 140, 24}),
        Item(u"Button", IDOK, WS_TABSTOP | kTestDefaultPushButton, {10, 60, 60, 74}),
        Item(u"Button", IDCANCEL, WS_TABSTOP, {80, 60, 130, 74}),
    };
    return layout;
}

// A plain top-level window to own the dialogs.
class OwnerWindow : public CWnd {
public:
    int ticks = 0;

protected:
    void OnTimer(UINT_PTR) override { ++ticks; }
};

// Each test gets its own visible, enabled owner, which lets it check that a dialog disables the
// owner while it runs and enables it afterwards.
class ModalDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, u"Owner", u"owner", WS_POPUP | WS_VISIBLE, RECT{100, 100, 700, 600}, nullptr, 0));
    }

    void TearDown() override
    {
        owner.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
    }

    OwnerWindow owner;
};

// DoModal blocks, so each action is scheduled beforehand and runs from inside the dialog's loop. A
// window destroyed without EndDialog has no result of its own and gives -1.
TEST_F(ModalDialogTest, DoModalReturnsWhatEndsTheDialog)
{
    struct Row {
        const char* name;
        std::function<void(RecordingDialog&)> action;
        INT_PTR result;
    };
    const Row rows[] = {
        {"EndDialog's value", [](RecordingDialog& d) { d.EndDialog(42); }, 42},
        {"Enter: OK", [](RecordingDialog&) { WindowTesting::InjectKey(VK_RETURN); }, IDOK},
        {"Escape: cancel", [](RecordingDialog&) { WindowTesting::InjectKey(VK_ESCAPE); }, IDCANCEL},
        {"the close box: cancel", [](RecordingDialog& d) { d.PostMessage(WM_CLOSE); }, IDCANCEL},
        {"a click on cancel",
         [](RecordingDialog& d) { WindowTesting::Click(d.GetDlgItem(IDCANCEL)->m_hWnd, POINT{3, 3}); }, IDCANCEL},
        {"the window destroyed", [](RecordingDialog& d) { d.DestroyWindow(); }, -1},
    };
    // One registration serves all rows, since they differ only in what ends the dialog.
    UINT id = RegisterTestTemplate(ModalLayout());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingDialog dialog(id, &owner);
        // Commands must reach CDialog here. If they were only recorded, OK and cancel would not
        // end the dialog and DoModal would keep running.
        dialog.recordOnly = false;
        bool ownerDisabledInside = false;
        // The handle exists before the window is shown, so both are checked before the action may
        // run.
        RunWhen([&] { return dialog.m_hWnd && dialog.IsWindowVisible(); },
                [&] {
                    // Sampled before the action, which may already end the dialog and release the
                    // owner.
                    ownerDisabledInside = !owner.IsWindowEnabled();
                    row.action(dialog);
                });
        EXPECT_EQ(dialog.DoModal(), row.result);
        EXPECT_TRUE(ownerDisabledInside);
        EXPECT_TRUE(owner.IsWindowEnabled());
        EXPECT_EQ(dialog.m_hWnd, nullptr) << "DoModal destroys its window";
        EXPECT_EQ(dialog.initCount, 1);
    }
}

// Two loops are nested: the outer dialog's loop runs the first action, which opens the inner
// window and stays in that call until Enter answers it. Only then does the action end the outer
// dialog.
TEST_F(ModalDialogTest, AnOwnerlessDialogOrBoxHoldsTheDialogOverTheMainWindow)
{
    // The program's main window is under a modal dialog, as the lobby's
    // frame is under its logon dialog; a box or dialog opened without an
    // owner then holds that dialog, and gives it back the activation.
    static CWinApp application(u"owners");
    application.m_pMainWnd = &owner;
    struct Row {
        const char* name;
        // Both kinds of window are wrapped to return INT_PTR, so a box's answer and a dialog's
        // result are compared the same way.
        std::function<INT_PTR()> open;   // from inside the outer dialog
        const char16_t* caption;
    };
    UINT innerId = RegisterTestTemplate(ModalLayout());
    const Row rows[] = {
        {"AfxMessageBox", [] { return INT_PTR(AfxMessageBox(u"text", MB_OK)); }, u"owners"},
        {"a dialog without a parent", [innerId] { return CDialog(innerId).DoModal(); }, u"modal"},
    };
    UINT outerId = RegisterTestTemplate(ModalLayout());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDialog outer(outerId, &owner);
        bool outerHeld = false;
        bool mainHeld = false;
        bool outerBack = false;
        INT_PTR inner = 0;
        RunWhen([&] { return outer.m_hWnd && outer.IsWindowVisible(); },
                [&] {
                    CWnd* outerWindow = &outer;
                    // Scheduled before the inner window opens, because that call does not return
                    // until this action has pressed Enter.
                    RunWhen([&, outerWindow] {
                                CWnd* active = CWnd::GetActiveWindow();
                                // An active window other than the outer dialog means that the
                                // inner one has taken over.
                                return active && active != outerWindow;
                            },
                            [&] {
                                // Both states are read while the inner window is open, since
                                // closing it enables the outer dialog again.
                                outerHeld = !outer.IsWindowEnabled();
                                mainHeld = !owner.IsWindowEnabled();
                                WindowTesting::InjectKey(VK_RETURN);
                            });
                    inner = row.open();
                    // Checked between the two closings: the inner window is gone and the outer
                    // dialog has not ended yet.
                    outerBack = outer.IsWindowEnabled() && CWnd::GetActiveWindow() == &outer;
                    outer.EndDialog(IDCANCEL);
                });
        EXPECT_EQ(outer.DoModal(), IDCANCEL);
        EXPECT_EQ(inner, IDOK);
        EXPECT_TRUE(outerHeld) << "the dialog over the main window took clicks behind the box";
        EXPECT_TRUE(mainHeld);
        EXPECT_TRUE(outerBack) << "the dialog got the activation back";
        EXPECT_TRUE(owner.IsWindowEnabled());
    }
    // The application object is static and outlives the fixture's owner window, so the pointer
    // must not stay behind.
    application.m_pMainWnd = nullptr;
}

TEST_F(ModalDialogTest, TheDesktopActivatingTheHeldOwnerActivatesTheDialog)
{
    UINT id = RegisterTestTemplate(ModalLayout());
    RecordingDialog dialog(id, &owner);
    dialog.recordOnly = false;
    bool dialogStayedActive = false;
    RunWhen([&] { return dialog.m_hWnd && dialog.IsWindowVisible(); },
            [&] {
                // The user clicks the owner on the desktop.
                WindowLayer::StateOf(owner.m_hWnd)->widget->activateWindow();
                // The activation is given time to pass through the message loop, so the check sees
                // where it settles and not a passing state.
                ProcessFor(200);
                dialogStayedActive = CWnd::GetActiveWindow() == &dialog;
                dialog.EndDialog(IDCANCEL);
            });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialogStayedActive);
    // Once the dialog is closed, the owner may hold the activation again.
    EXPECT_EQ(CWnd::GetActiveWindow(), &owner);
}

// EndDialog is called from within OnInitDialog, before the window would be shown. Its value must
// still come back from DoModal, and no show notification may arrive.
TEST_F(ModalDialogTest, EndDialogDuringInitialisationNeverShowsTheDialog)
{
    RecordingDialog dialog(RegisterTestTemplate(ModalLayout()), &owner);
    dialog.onInit = [&](RecordingDialog& self) { self.EndDialog(7); };
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_EQ(dialog.shownCount, 0);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ModalDialogTest, AnUnknownTemplateGivesMinusOne)
{
    // Test templates are numbered upwards from 50000, so this id stays unregistered unless
    // thousands are added.
    RecordingDialog dialog(59999, &owner);
    EXPECT_EQ(dialog.DoModal(), -1);
    // A dialog that could not be created must not leave its owner disabled.
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ModalDialogTest, TimersKeepRunningInsideDoModal)
{
    // The owner's timer ticks while the dialog's loop runs; the dialog's
    // own timer ends it after its third tick.
    owner.SetTimer(1, 5);
    RecordingDialog dialog(RegisterTestTemplate(ModalLayout()), &owner);
    int dialogTicks = 0;
    dialog.onInit = [](RecordingDialog& self) { self.SetTimer(9, 5); };
    // The dialog ends only when both timers have been seen. If the owner's first tick comes late,
    // the dialog goes on past three ticks, which is why the check below is for at least three.
    dialog.onTimer = [&](RecordingDialog& self, UINT_PTR id) {
        if (id == 9)
            ++dialogTicks;
        if (dialogTicks >= 3 && owner.ticks > 0)
            self.EndDialog(3);
    };
    EXPECT_EQ(dialog.DoModal(), 3);
    EXPECT_GE(dialogTicks, 3);
    EXPECT_GT(owner.ticks, 0);
    owner.KillTimer(1);
}

// The focus is read inside the loop, because the dialog and its controls are gone once DoModal
// returns.
TEST_F(ModalDialogTest, TheFirstTabStopHasTheFocusInsideTheLoop)
{
    RecordingDialog dialog(RegisterTestTemplate(ModalLayout()), &owner);
    int focusInside = 0;
    RunWhen([&] { return dialog.m_hWnd && dialog.IsWindowVisible(); },
            [&] {
                CWnd* focus = CWnd::GetFocus();
                focusInside = focus ? focus->GetDlgCtrlID() : -1;
                dialog.EndDialog(IDOK);
            });
    dialog.DoModal();
    EXPECT_EQ(focusInside, int(kEditAmount));
}

// DoModal is called on a worker, but the initialisation must run on the user-interface thread,
// which meanwhile processes messages in ProcessUntil.
TEST_F(ModalDialogTest, AWorkersDoModalRunsOnTheUserInterfaceThread)
{
    RecordingDialog dialog(RegisterTestTemplate(ModalLayout()), &owner);
    dialog.recordOnly = false;
    std::atomic<bool> done = false;
    // A plain variable is enough: the worker writes it before setting the atomic flag, and it is
    // read only after the join.
    INT_PTR result = 0;
    bool initOnUiThread = false;
    dialog.onInit = [&](RecordingDialog&) { initOnUiThread = IsUserInterfaceThread(); };
    RunWhen([&] { return dialog.m_hWnd && dialog.IsWindowVisible(); },
            [] { WindowTesting::InjectKey(VK_ESCAPE); });
    std::thread worker([&] {
        result = dialog.DoModal();
        done = true;
    });
    EXPECT_TRUE(WindowTesting::ProcessUntil([&] { return done.load(); }, 20000));
    worker.join();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(initOnUiThread);
}

TEST_F(ModalDialogTest, AModelessDialogIsShownOnlyWhenItsTemplateSaysSo)
{
    struct Row {
        const char* name;
        DWORD style;
        bool visible;
    };
    const Row rows[] = {{"hidden", 0, false}, {"visible", WS_VISIBLE, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingDialog dialog;
        // Each row registers its own template, because the style under test is part of the layout
        // and an id cannot be registered again with another one.
        ASSERT_TRUE(dialog.Create(RegisterTestTemplate(ModalLayout(row.style)), &owner));
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(dialog.IsWindowVisible() != FALSE, row.visible);
        EXPECT_EQ(dialog.initCount, 1);
        EXPECT_TRUE(owner.IsWindowEnabled()) << "a modeless dialog leaves its owner enabled";
        EXPECT_EQ(dialog.GetOwner(), &owner);
        // EndDialog hides a modeless dialog and keeps its window.
        dialog.ShowWindow(SW_SHOW);
        dialog.EndDialog(IDOK);
        EXPECT_FALSE(dialog.IsWindowVisible());
        EXPECT_TRUE(IsWindow(dialog.m_hWnd));
    }
}

TEST_F(ModalDialogTest, AChildDialogLiesInItsParent)
{
    DialogTemplate layout = ModalLayout(WS_VISIBLE);
    // The popup and caption styles are replaced, not added to, since a child dialog lies inside
    // its parent's client area.
    layout.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
    layout.x = 10;
    layout.y = 8;
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(RegisterTestTemplate(layout), &owner));
    EXPECT_EQ(dialog.GetParent(), &owner);
    EXPECT_TRUE(dialog.IsWindowVisible());
    RECT rect;
    dialog.GetWindowRect(&rect);
    // The window rectangle is in screen coordinates and has to be made relative to the owner
    // before it can be compared with the template's position.
    owner.ScreenToClient(&rect);
    // The expected pixels follow from base units of 6 by 13: x is 10 * 6 / 4 = 15 and y is 8 * 13
    // / 8 = 13, while the size of 150 by 80 units becomes 225 by 130.
    EXPECT_EQ(rect.left, 15);
    EXPECT_EQ(rect.top, 13);
    EXPECT_EQ(rect.right - rect.left, 225);
    EXPECT_EQ(rect.bottom - rect.top, 130);
}

}
