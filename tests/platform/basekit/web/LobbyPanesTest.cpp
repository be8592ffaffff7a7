// The lobby's web panes with the web engine module: the plaza page's five
// navigation buttons move its page, the keys a page keeps for itself never
// close the web pop-up while the page has the focus, and the web-page
// dialog shows its page over its client area.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <QUrl>

#include <gtest/gtest.h>

#include "FilePaths.h"
#include "DlgWebCtrl.h"
#include "Global.h"
#include "HtmlBrower.h"
#include "PageServer.h"
#include "PageTestSupport.h"
#include "ProcessFor.h"
#include "VirtualKeys.h"
#include "WebTestSupport.h"

namespace {

// Before the test environment makes the application.
const bool g_softwarePages = [] {
    LeaveTheEnvironmentsDisplay();
    return true;
}();

}

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);

class LobbyPanesTest : public ::testing::Test {
protected:
    // One server for the program. The common services read the web base
    // address once, as the program starts: the server takes the port named
    // in the program folder's settings, and where it cannot, it names its
    // own there and the program starts again to read it.
    static PageServer& Server()
    {
        static PageServer* server = [] {
            const QUrl base(QString::fromStdU16String(CGlobal::instance().GetWebBaseAddress().GetString()));
            auto* made = new PageServer(base.host() == u"127.0.0.1" ? quint16(base.port(0)) : quint16(0));
            made->Add("/", {BlockPage("white", "red", "<p>home</p>")});
            made->Add("/news.aspx", {BlockPage("white", "blue", "<p>news</p>")});
            made->Add("/help.aspx", {BlockPage("white", "yellow", "<p>help</p>")});
            made->Add("/flash/60003.aspx", {BlockPage("white", "lime", "<p>game</p>")});
            if (QUrl(QString::fromStdString(made->Address())) != base && !std::getenv("JV_WEB_PANES_AGAIN")) {
                std::ofstream(std::filesystem::path(NativePath(GetProgramFolder())) / "jolvogame.ini") << Ini(*made);
                setenv("JV_WEB_PANES_AGAIN", "1", 1);
                std::ifstream commandLine("/proc/self/cmdline");
                std::vector<std::string> words;
                for (std::string word; std::getline(commandLine, word, '\0');)
                    words.push_back(word);
                std::vector<char*> arguments;
                for (std::string& word : words)
                    arguments.push_back(word.data());
                arguments.push_back(nullptr);
                ::execv("/proc/self/exe", arguments.data());
            }
            return made;
        }();
        return *server;
    }
    static std::string Ini(const PageServer& server)
    {
        return std::string(kLobbyIni) + "[Global]\nWEB_BASE_URL=" + server.Address() + "\n";
    }
    void SetUp() override
    {
        rig = std::make_unique<PageRig>(Ini(Server()));
        EndAtOnceWhenTheProgramExits();
    }
    void TearDown() override { rig.reset(); }
    CString Address(const std::string& path) { return CString(QString::fromStdString(Server().Address(path)).toStdU16String().c_str()); }
    void Press(UINT id)
    {
        CWnd* button = rig->page->GetDlgItem(int(id));
        WindowTesting::Click(button->GetSafeHwnd(), CentreOf(*button));
    }

    std::unique_ptr<PageRig> rig;
};

TEST_F(LobbyPanesTest, TheFiveNavigationButtonsMoveThePage)
{
    CPlazaViewItem& page = *rig->page;
    CHtmlBrower& view = page.GetWebView();
    // Each page is left to end its load before the next, as a player
    // would: a page left before its load has ended may not keep its place
    // in the engine's history.
    auto settle = [] { ProcessFor(500); };
    ASSERT_TRUE(ShowsColour(view, kRed));   // the web base address, shown at creation
    settle();
    page.ShowWebPage(Address("/news.aspx"), true);
    ASSERT_TRUE(ShowsColour(view, kBlue));
    settle();
    page.ShowWebPage(Address("/help.aspx"), false);
    ASSERT_TRUE(ShowsColour(view, kYellow));
    settle();

    const struct {
        UINT button;
        QRgb shown;
    } steps[] = {
        {kWebBackButtonId, kBlue},
        {kWebBackButtonId, kRed},
        {kWebForwardButtonId, kBlue},
        {kWebRefreshButtonId, kBlue},
        {kWebForwardButtonId, kYellow},
        {kWebHomeButtonId, kRed},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        const int newsLoads = Server().CountOf("/news.aspx");
        Press(step.button);
        EXPECT_TRUE(ShowsColour(view, step.shown));
        settle();
        if (step.button == kWebRefreshButtonId) {
            EXPECT_TRUE(WindowTesting::ProcessUntil([&] { return Server().CountOf("/news.aspx") == newsLoads + 1; }));
        }
    }
    // Home dropped the pages ahead.
    EXPECT_FALSE(view.CanGoForward());

    // Stop ends a load that never answers.
    Server().Add("/never", {"", "", true});
    page.ShowWebPage(Address("/never"), false);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Server().CountOf("/never") == 1; }, 15000));
    Press(kWebStopButtonId);
    EXPECT_TRUE(WindowTesting::ProcessUntil([&] { return Server().HangsEnded() == 1; }));
}

TEST_F(LobbyPanesTest, ThePageKeysNeverCloseThePopUp)
{
    CHtml& popUp = rig->page->GetWebPopUp();
    rig->page->ShowWebPopUp(Address("/flash/60003.aspx"));
    WindowTesting::ProcessPendingMessages();
    ASSERT_TRUE(popUp.IsWindowVisible());
    ASSERT_TRUE(ShowsColour(*popUp.GetBrowser(), kGreen));
    const HWND pageWindow = popUp.GetBrowser()->GetDlgItem(kWebPageControlId)->GetSafeHwnd();
    for (UINT key : {UINT(VK_ESCAPE), UINT(VK_SPACE), UINT(VK_F4), UINT(0x74)}) {
        SCOPED_TRACE(key);
        WindowTesting::Click(pageWindow, POINT{300, 200});
        WindowTesting::InjectKey(key);
        WindowTesting::ProcessPendingMessages();
        EXPECT_TRUE(popUp.IsWindowVisible());
    }
    popUp.SendMessage(WM_CLOSE);
    WindowTesting::ProcessPendingMessages();
    EXPECT_FALSE(popUp.IsWindowVisible());
}

TEST_F(LobbyPanesTest, TheWebDialogShowsThePageOverItsClientArea)
{
    ScriptedDialog<CDlgWebCtrl> dialog;
    dialog.SetWebInfo(Address("/news.aspx"), 600, 350);
    dialog.steps = [&](CDialog& d) {
        CHtmlBrower* pane = dialog.GetBrowser();
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(ShowsColour(*pane, kBlue));
        EXPECT_FALSE(pane->OpenButton().IsWindowVisible());
        CRect client;
        d.GetClientRect(&client);
        ASSERT_NE(pane->PageWidget(), nullptr);
        EXPECT_EQ(pane->PageWidget()->size(), QSize(client.Width(), client.Height()));
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

}
