// The plaza page: what its initialisation makes, where its layout puts
// things, and its commands and logon replies carried out on its windows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Global.h"

#include "ByteBuilder.h"
#include "GlobalAttemper.h"
#include "PageTestSupport.h"

namespace {

// Exercises a plaza page that PageRig builds afresh for each case, with a server chosen, an
// account typed and the logon form accepted. The tests act through commands, button clicks and the
// fake socket's deliveries, then read back places, visibility, texts, addresses and pixels. For
// the layout test, Item finds a child's handle by its id and PlaceIn turns the child's screen
// rectangle into page coordinates. The wait window is reached through the global g_GlobalAttemper
// and the skin file lies in a shared program folder, so neither belongs to a single rig.
CRect PlaceIn(CWnd& parent, HWND child)
{
    CRect rect;
    GetWindowRect(child, &rect);
    parent.ScreenToClient(&rect);
    return rect;
}

HWND Item(CPlazaViewItem& page, UINT id)
{
    CWnd* item = page.GetDlgItem(int(id));
    // A missing control gives a null handle instead of a null dereference, so the caller's
    // expectation can report it.
    return item ? item->GetSafeHwnd() : nullptr;
}

TEST(PlazaPageTest, InitialisationMakesTheViewTheButtonsAndTheHiddenWindows)
{
    PageRig rig;
    CPlazaViewItem& page = *rig.page;
    EXPECT_TRUE(page.IsInitialised());
    EXPECT_EQ(page.GetViewWindow(), page.GetSafeHwnd());
    EXPECT_EQ(page.GetDlgCtrlID(), int(kPlazaPageId));

    ASSERT_EQ(Item(page, kPlazaWebViewId), page.GetWebViewWindow());
    EXPECT_EQ(page.GetWebView().GetAddress(), CGlobal::instance().GetWebBaseAddress());
    EXPECT_EQ(page.GetWebView().GetErrURL(), CGlobal::instance().GetWebBaseAddress());
    EXPECT_TRUE(page.GetWebView().IsWindowEnabled());

    const struct {
        UINT id;
        bool visible;
        const char* tip;
    } buttons[] = {
        {101, true, "后退"}, {102, true, "刷新"}, {103, true, "主页"}, {104, true, "前进"},
        {105, true, "停止"}, {106, false, ""},    {107, false, ""},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.id);
        CWnd* button = page.GetDlgItem(int(b.id));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(bool(button->IsWindowVisible()), b.visible);
        CString tip;
        page.GetToolTip().GetText(tip, button);
        EXPECT_EQ(tip.ToUtf8(), b.tip);
    }
    // Only the five visible buttons, 101 to 105, are registered with the tooltip; the hidden 106
    // and 107 give back an empty text above.
    EXPECT_EQ(page.GetToolTip().GetToolCount(), 5);

    for (const WCHAR* title : {u"FaceLoadDlg", u"FACEDOWNLOAD"}) {
        const HWND loader = FindWindow(nullptr, title);
        ASSERT_NE(loader, nullptr);
        EXPECT_FALSE(IsWindowVisible(loader));
    }
    ASSERT_NE(page.GetWebPopUp().GetSafeHwnd(), nullptr);
    EXPECT_FALSE(page.GetWebPopUp().IsWindowVisible());
    EXPECT_TRUE(rig.LogonDialogShown());
    EXPECT_FALSE(page.IsLoggedOn());
}

TEST(PlazaPageTest, TheLayoutFollowsTheSkinValuesOfTheHallSection)
{
    // The expected places can be worked out from the keys. With LISTLEFT=8 and LISTTOP=60 the
    // photo lands at 18, 80. The web view keeps its top at 28 and takes the page height less
    // WEBTOP and WEBBOTTOM: 628 - 40 - 10 = 578, so its bottom is 606. WEBBUTTON_YPOS=12 puts the
    // buttons' top at 7; they stay 64 wide and 68 apart.
    const struct {
        const char* name;
        std::string skinIni;
        CRect photo, web, home, back, forward, stop, refresh;
    } cases[] = {
        {"defaults", "", {13, 65, 93, 89}, {0, 28, 700, 624}, {0, 1, 64, 27}, {68, 1, 132, 27},
         {136, 1, 200, 27}, {204, 1, 268, 27}, {272, 1, 336, 27}},
        {"skin values", "[HALL]\nLISTTOP=60\nLISTLEFT=8\nWEBTOP=40\nWEBBOTTOM=10\nWEBBUTTON_YPOS=12\n",
         {18, 80, 98, 104}, {0, 28, 700, 606}, {0, 7, 64, 33}, {68, 7, 132, 33},
         {136, 7, 200, 33}, {204, 7, 268, 33}, {272, 7, 336, 33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the rig, so the file is in place when the page is made. The empty text of
        // the first case removes it instead, which is how the defaults are reached.
        WriteProgramFile("Images/skin.ini", c.skinIni);
        PageRig rig;
        CPlazaViewItem& page = *rig.page;
        // Two resizes in a row: the places must follow from the last height, 628, with nothing
        // carried over from 620.
        page.MoveWindow(0, 0, 700, 620);
        page.MoveWindow(0, 0, 700, 628);
        EXPECT_EQ(PlaceIn(page, Item(page, 106)), c.photo);
        EXPECT_EQ(PlaceIn(page, page.GetWebViewWindow()), c.web);
        EXPECT_EQ(PlaceIn(page, Item(page, 103)), c.home);
        EXPECT_EQ(PlaceIn(page, Item(page, 101)), c.back);
        EXPECT_EQ(PlaceIn(page, Item(page, 104)), c.forward);
        EXPECT_EQ(PlaceIn(page, Item(page, 105)), c.stop);
        EXPECT_EQ(PlaceIn(page, Item(page, 102)), c.refresh);
    }
    // Removes the skin file again, so that later tests in this folder get the default layout.
    WriteProgramFile("Images/skin.ini", "");
}

TEST(PlazaPageTest, ConnectUsesTheServerTextAndCancelReopensTheLogonDialog)
{
    PageRig rig;
    // Hidden first, because the rig leaves this dialog open; its being visible after the cancel
    // would otherwise prove nothing.
    rig.page->GetLogonDialog().ShowWindow(SW_HIDE);
    rig.page->PostConnectRequest();
    WindowTesting::ProcessPendingMessages();

    // No LogonServer key in the registry names this server: its text is the
    // address, on the default port.
    ASSERT_EQ(rig.socket.connectAddresses.size(), 1u);
    EXPECT_EQ(rig.socket.connectAddresses[0], u"logon.jolvo.example");
    EXPECT_EQ(rig.socket.connectPorts[0], 8068);
    ASSERT_TRUE(rig.WaitWindowShown());
    EXPECT_EQ(g_GlobalAttemper.GetWaitWindow().GetText(), CString(u"正在连接服务器，请稍候..."));
    EXPECT_EQ(g_GlobalAttemper.GetWaitWindow().GetOwnerWindow(), rig.page->GetSafeHwnd());
    EXPECT_FALSE(rig.LogonDialogShown());

    // Closes may already have been counted while connecting, so only the difference made by the
    // cancel is checked.
    const int closesBefore = rig.socket.closeCount;
    rig.Command(kPlazaCancelConnectCommand);
    WindowTesting::ProcessPendingMessages();
    EXPECT_FALSE(rig.WaitWindowShown());
    EXPECT_EQ(rig.socket.closeCount, closesBefore + 1);
    EXPECT_TRUE(rig.LogonDialogShown());

    // 32772 shows the dialog again without touching the logged-on state.
    rig.page->GetLogonDialog().ShowWindow(SW_HIDE);
    rig.Command(kPlazaShowLogonCommand);
    EXPECT_TRUE(rig.LogonDialogShown());
}

TEST(PlazaPageTest, ARefusalShowsItsTextAndReopensTheLogonDialog)
{
    const struct {
        const char* name;
        std::u16string text;
        std::vector<std::string> boxes;
    } cases[] = {
        {"with text", u"帐号或密码错误！", {"帐号或密码错误！"}},
        {"without text", u"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageRig rig;
        // Has to exist before the refusal is delivered, since the message box runs until the
        // watcher's timer ends it. It ignores a text equal to the last one it answered, so each
        // case gets a new watcher.
        BoxWatcher boxes(CGlobal::instance().GetMessageCaption());
        rig.page->GetLogonDialog().ShowWindow(SW_HIDE);
        rig.Command(kPlazaConnectCommand);
        // Result 0 lets the logon go on: one packet is sent and the wait window changes its text.
        rig.socket.DeliverConnectResult(0);
        ASSERT_EQ(rig.socket.sent.size(), 1u);
        EXPECT_EQ(g_GlobalAttemper.GetWaitWindow().GetText(), CString(u"正在验证用户登录信息..."));

        // In the refusal, the text starts after four leading bytes, which are zero here.
        testbytes::Bytes refusal(4, 0);
        const testbytes::Bytes text = testbytes::text(c.text, false);
        refusal.insert(refusal.end(), text.begin(), text.end());
        const int closesBefore = rig.socket.closeCount;
        EXPECT_TRUE(rig.socket.DeliverMessage(1, 101, refusal));
        EXPECT_EQ(boxes.texts, c.boxes);
        EXPECT_FALSE(rig.WaitWindowShown());
        EXPECT_EQ(rig.socket.closeCount, closesBefore + 1);
        EXPECT_TRUE(rig.LogonDialogShown());
    }
}

TEST(PlazaPageTest, TheWebButtonsNavigateTheView)
{
    PageRig rig;
    CPlazaViewItem& page = *rig.page;
    CHtmlBrower& view = page.GetWebView();
    const CString home = CGlobal::instance().GetWebBaseAddress();
    page.ShowWebPage(u"http://www.jolvo.example/news.aspx", true);
    page.ShowWebPage(u"http://www.jolvo.example/help.aspx", false);

    // The history starts as home, news, help, with help showing. Two steps back reach home and a
    // third stays there. After forward to news, the home button adds home behind it and drops
    // help, so forward has nowhere to go and back shows news again.
    const struct {
        UINT button;
        CString shown;
    } steps[] = {
        {kWebBackButtonId, u"http://www.jolvo.example/news.aspx"},
        {kWebBackButtonId, home},
        {kWebBackButtonId, home}, // the oldest page: nothing further back
        {kWebForwardButtonId, u"http://www.jolvo.example/news.aspx"},
        {kWebRefreshButtonId, u"http://www.jolvo.example/news.aspx"},
        {kWebStopButtonId, u"http://www.jolvo.example/news.aspx"},
        {kWebHomeButtonId, home},
        {kWebForwardButtonId, home}, // home dropped the pages ahead
        {kWebBackButtonId, u"http://www.jolvo.example/news.aspx"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        CWnd* button = page.GetDlgItem(int(step.button));
        WindowTesting::Click(button->GetSafeHwnd(), CentreOf(*button));
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(view.GetAddress(), step.shown);
    }
}

TEST(PlazaPageTest, AnAddressNoBrowserIsGivenShowsTheErrorPage)
{
    PageRig rig;
    // The file address is not opened; the view ends at the web base address, which the first test
    // also finds set as its error address.
    rig.page->ShowWebPage(u"file:///etc/passwd", true);
    EXPECT_EQ(rig.page->GetWebView().GetAddress(), CGlobal::instance().GetWebBaseAddress());
}

TEST(PlazaPageTest, TheStripIsTintedByTheColourScheme)
{
    PageRig rig;
    CPlazaViewItem& page = *rig.page;
    ASSERT_NE(page.GetTintedStrip(), nullptr);
    WindowTesting::ProcessPendingMessages();
    // The point 500, 10 lies right of the last button, which ends at 336, and above the web view,
    // which starts at 28, so it shows the bare strip.
    const COLORREF plain = WindowTesting::PixelAt(page.GetSafeHwnd(), POINT{500, 10});
    // Below the strip the page is the dialog's own background.
    EXPECT_NE(WindowTesting::PixelAt(page.GetSafeHwnd(), POINT{500, 10}),
              WindowTesting::PixelAt(page.GetSafeHwnd(), POINT{2, 30}));

    page.SetSkinColor(120, 0, 40);
    WindowTesting::ProcessPendingMessages();
    EXPECT_NE(WindowTesting::PixelAt(page.GetSafeHwnd(), POINT{500, 10}), plain);
    page.SetSkinColor(0, 0, 0);
    WindowTesting::ProcessPendingMessages();
    // Going back to 0, 0, 0 must restore the first colour exactly, which would fail if each tint
    // were laid over the one before.
    EXPECT_EQ(WindowTesting::PixelAt(page.GetSafeHwnd(), POINT{500, 10}), plain);
}

} // namespace
