// The web-page dialog: where it stands, what its pane shows and opens, and
// how it ends.
#include <string>

#include <QTimer>

#include <gtest/gtest.h>

#include "CWinApp.h"
#include "DlgWebCtrl.h"
#include "LobbyDialogTestSupport.h"
#include "ShellTestFolder.h"
#include "VirtualKeys.h"

namespace {

// The lobby's main window, told when the dialog closes.
class DlgWebCtrlTest : public ::testing::Test {
protected:
    // The dialog finds the window to notify through m_pMainWnd, so the recorder has to be created
    // and registered before a test opens a dialog. Its own creation messages are handled here,
    // ahead of the test.
    void SetUp() override
    {
        ASSERT_TRUE(mainWindow.CreateFrame(Rect(0, 0, 300, 200)));
        application.m_pMainWnd = &mainWindow;
        WindowTesting::ProcessPendingMessages();
    }

    // The pointer is cleared first, so the application doesn't refer to the window while it is
    // being destroyed.
    void TearDown() override
    {
        application.m_pMainWnd = nullptr;
        mainWindow.DestroyWindow();
    }

    CWinApp application;
    CommandRecorder mainWindow;
};

TEST_F(DlgWebCtrlTest, StandsWhereTheFrameWantsItWithThePaneOverItsClientArea)
{
    const struct {
        const char* name;
        const WCHAR* address;
        const WCHAR* title;
        const WCHAR* shownTitle;
        bool button;
    } cases[] = {
        {"bank page", u"http://www.jolvo.example/bank.aspx", u"银行", u"银行", true},
        {"no address, no title", u"", u"", u"网页", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialog<CDlgWebCtrl> dialog;
        dialog.SetWebInfo(c.address, 600, 350);
        dialog.SetTitle(c.title);
        // The pane is made together with the dialog's window, so there is none to ask for before
        // DoModal.
        EXPECT_EQ(dialog.GetBrowser(), nullptr);
        dialog.steps = [&](CDialog& d) {
            CRect window;
            d.GetWindowRect(&window);
            // The size passed to SetWebInfo is that of the whole window: 60 + 600 = 660 across and
            // 200 + 350 = 550 down.
            EXPECT_EQ(window, CRect(60, 200, 660, 550));
            CString title;
            d.GetWindowText(title);
            // An empty title is replaced by a default one, as the second case shows.
            EXPECT_EQ(title, CString(c.shownTitle));

            CHtmlBrower* pane = dialog.GetBrowser();
            ASSERT_NE(pane, nullptr);
            EXPECT_EQ(d.GetDlgItem(kWebPaneId), pane);
            EXPECT_TRUE(pane->IsWindowVisible());
            EXPECT_TRUE(pane->IsWindowEnabled());
            EXPECT_EQ(pane->GetAddress(), CString(c.address));
            // The button is shown when there is an address to open and hidden when the address is
            // empty. The cast turns the BOOL into a bool so that it compares with the table's
            // value.
            EXPECT_EQ(bool(pane->OpenButton().IsWindowVisible()), c.button);

            CRect client, paneRect;
            d.GetClientRect(&client);
            pane->GetWindowRect(&paneRect);
            // GetWindowRect gives screen coordinates and GetClientRect starts at the client area's
            // own origin, so the pane's rectangle is converted before the two are compared.
            d.ScreenToClient(&paneRect);
            EXPECT_EQ(paneRect, client);

            // A new size is followed by the pane.
            d.SetWindowPos(static_cast<const CWnd*>(nullptr), 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
            d.GetClientRect(&client);
            pane->GetWindowRect(&paneRect);
            d.ScreenToClient(&paneRect);
            EXPECT_EQ(paneRect, client);
        };
        // The steps don't close the dialog, so kNotEnded shows that neither the resize nor the
        // checks ended it by themselves.
        EXPECT_EQ(dialog.DoModal(), kNotEnded);
    }
}

TEST_F(DlgWebCtrlTest, EnterIsIgnoredAndEveryCloseGivesOneAndTellsTheMainWindow)
{
    const struct {
        const char* name;
        std::function<void(CDialog&)> steps;
    } cases[] = {
        {"escape", [](CDialog&) { WindowTesting::InjectKey(VK_ESCAPE); }},
        {"close box", [](CDialog& d) { d.PostMessage(WM_CLOSE); }},
        {"enter, then escape",
         [](CDialog& d) {
             // Enter normally presses a dialog's default button. It is handled to the end before
             // the visibility check, since otherwise the check would run before Enter could have
             // closed anything.
             WindowTesting::InjectKey(VK_RETURN);
             WindowTesting::ProcessPendingMessages();
             EXPECT_TRUE(d.IsWindowVisible());
             WindowTesting::InjectKey(VK_ESCAPE);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all cases, so an earlier case's notification would spoil the
        // count of one.
        mainWindow.received.clear();
        ScriptedDialog<CDlgWebCtrl> dialog;
        dialog.SetWebInfo(u"http://www.jolvo.example/bank.aspx", 600, 350);
        dialog.steps = c.steps;
        EXPECT_EQ(dialog.DoModal(), kWebDialogResult);
        // The notification may still be waiting in the queue when DoModal returns, so the queue is
        // emptied before counting.
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(mainWindow.Of(kWebDialogClosedMessage).size(), 1u);
    }
}

TEST_F(DlgWebCtrlTest, TheButtonOpensTheAddressInTheDesktopBrowser)
{
    ShellTestFolder folder;
    // The recorder has to exist before the click, because it points JV_URL_OPENER at its script.
    // It is declared after the folder and so destroyed before it, and its destructor clears the
    // variable again.
    OpenerRecorder opener(folder.Path());
    ScriptedDialog<CDlgWebCtrl> dialog;
    // The address contains ? and &, which a shell would treat specially, so the comparison below
    // shows that it reaches the opener whole, as a single argument.
    dialog.SetWebInfo(u"https://www.jolvo.example/bank.aspx?id=7&t=ab", 600, 350);
    dialog.steps = [&](CDialog&) {
        // The captured dialog is used because the steps receive a plain CDialog, which has no
        // GetBrowser.
        CButton& button = dialog.GetBrowser()->OpenButton();
        WindowTesting::Click(button, CentreOf(button));
    };
    dialog.DoModal();
    EXPECT_EQ(opener.Opened(), "https://www.jolvo.example/bank.aspx?id=7&t=ab");
}

TEST(HtmlBrowerTest, OnlyWebAddressesReachTheOpener)
{
    ShellTestFolder folder;
    OpenerRecorder opener(folder.Path());
    FrameStandIn parent;
    ASSERT_TRUE(parent.CreateFrame(Rect(0, 0, 400, 300)));
    CHtmlBrower pane;
    ASSERT_TRUE(pane.Create(WS_VISIBLE, Rect(0, 0, 400, 300), &parent, kWebPaneId));

    // Navigate accepts these addresses, but OpenInBrowser refuses them: the empty one, a local
    // file and a script.
    for (const WCHAR* address : {u"", u"file:///etc/passwd", u"javascript:alert(1)"}) {
        pane.Navigate(address);
        EXPECT_FALSE(pane.OpenInBrowser());
    }
    EXPECT_FALSE(opener.HasRun());

    // The same pane then opens a web address, so the refusals above come from the address and not
    // from the pane or the opener's setup.
    pane.Navigate(u"http://www.jolvo.example/pay.aspx");
    EXPECT_TRUE(pane.OpenInBrowser());
    EXPECT_EQ(opener.Opened(), "http://www.jolvo.example/pay.aspx");
    parent.DestroyWindow();
}

// Where no desktop opener is installed, the button says that the page could
// not be opened instead of doing nothing.
TEST(HtmlBrowerTest, TheButtonSaysSoWhenNoOpenerIsInstalled)
{
    ShellTestFolder folder;
    // The folder is new and holds no file of this name, so starting the opener must fail whatever
    // the desktop has installed.
    setenv("JV_URL_OPENER", (folder.Path() / "no-such-opener").c_str(), 1);
    FrameStandIn parent;
    ASSERT_TRUE(parent.CreateFrame(Rect(0, 0, 400, 300)));
    CHtmlBrower pane;
    ASSERT_TRUE(pane.Create(WS_VISIBLE, Rect(0, 0, 400, 300), &parent, kWebPaneId));
    pane.Navigate(u"http://www.jolvo.example/pay.aspx");

    CString shownTitle;
    // The message box runs a loop of its own and holds up the code after the click. A timer still
    // fires inside that loop, so it can read the box's title and close it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CWnd* box = CWnd::GetActiveWindow();
        // Nothing is done while no window is active or the parent itself is. Once a title has been
        // taken, the box has already been told to close and mustn't be told again.
        if (!box || box->GetSafeHwnd() == parent.GetSafeHwnd() || !shownTitle.IsEmpty())
            return;
        box->GetWindowText(shownTitle);
        box->PostMessage(WM_CLOSE);
    });
    poll.start(20);
    CButton& button = pane.OpenButton();
    WindowTesting::Click(button, CentreOf(button));
    WindowTesting::ProcessPendingMessages();
    // The variable belongs to the whole process and would otherwise reach later tests.
    unsetenv("JV_URL_OPENER");
    // If no box appears the title stays empty and this fails.
    EXPECT_EQ(shownTitle, CString(u"网页"));
    parent.DestroyWindow();
}

}
