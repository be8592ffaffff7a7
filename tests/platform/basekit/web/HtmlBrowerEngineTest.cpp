// The web view with the web engine module: pages shown inside and painted,
// the history and the stop and refresh of a load, the error page, links
// that leave the program, the page's input through the window layer, and
// the profile's cookies across restarts of the program.
#include <csignal>
#include <cstdlib>
#include <memory>

#include <QProcess>

#include <gtest/gtest.h>

#include "PageServer.h"
#include "ProcessFor.h"
#include "TempFolder.h"
#include "WebEngineStart.h"
#include "WebTestSupport.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);

class WebEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        setenv("JV_CONFIG_DIR", (m_config.path() / "config").c_str(), 1);
        setenv("JV_SESSION_DIR", m_session.path().c_str(), 1);
        LeaveTheEnvironmentsDisplay();
        WindowTesting::HeadlessApplication();
    }

private:
    TempFolder m_config;
    TempFolder m_session;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new WebEnvironment);

class HtmlBrowerEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EndAtOnceWhenTheProgramExits();
        ASSERT_TRUE(frame.CreateFrame(400, 300));
        ASSERT_TRUE(pane.Create(WS_VISIBLE, CRect(0, 0, 400, 300), &frame, kTestPaneId));
    }
    void TearDown() override { frame.DestroyWindow(); }

    void Navigate(const std::string& address) { pane.Navigate(CString(QString::fromStdString(address).toStdU16String().c_str())); }
    std::string Address() const { return QString::fromStdU16String(pane.GetAddress().GetString()).toStdString(); }
    HWND PageWindow() { return pane.GetDlgItem(kWebPageControlId)->GetSafeHwnd(); }

    PageServer server;
    TestFrame frame;
    CHtmlBrower pane;
};

// The program's first address waits for its shown windows to be on the
// screen: the pane stays blank, without the button, and the page follows.
// Only the process's first address waits, so the test runs first.
TEST_F(HtmlBrowerEngineTest, AnAddressSentBeforeTheWindowsAreShownWaitsForThemWithoutTheButton)
{
    if (WebEngineMayStart())
        GTEST_SKIP() << "an earlier test has started the engine";
    server.Add("/home", {BlockPage("white", "red")});
    Navigate(server.Address("/home"));
    EXPECT_EQ(pane.PageWidget(), nullptr);
    EXPECT_FALSE(pane.OpenButton().IsWindowVisible());
    EXPECT_EQ(Address(), server.Address("/home"));
    ASSERT_TRUE(ShowsColour(pane, kRed));
    EXPECT_TRUE(WebEngineMayStart());
    EXPECT_FALSE(pane.OpenButton().IsWindowVisible());
    EXPECT_EQ(server.CountOf("/home"), 1);
}

TEST_F(HtmlBrowerEngineTest, ShowsThePageInsideInPlaceOfTheButton)
{
    server.Add("/home", {BlockPage("white", "red")});
    Navigate(server.Address("/home"));
    ASSERT_TRUE(ShowsColour(pane, kRed));
    EXPECT_FALSE(pane.OpenButton().IsWindowVisible());
    // Nothing of the page's window shows under the page, and it keeps no
    // pixels of its own.
    ASSERT_NE(WindowLayer::StateOf(PageWindow()), nullptr);
    EXPECT_EQ(WindowLayer::StateOf(PageWindow())->surface, nullptr);
    // The layer's own capture of the frame shows the page as painted.
    const QImage frameImage = WindowTesting::CaptureWindow(frame.GetSafeHwnd());
    EXPECT_GE(CountColour(frameImage, kRed), 4000);
    EXPECT_EQ(Address(), server.Address("/home"));
}

TEST_F(HtmlBrowerEngineTest, BackForwardRefreshAndHomeMoveThroughThePages)
{
    server.Add("/home", {BlockPage("white", "red")});
    server.Add("/next", {BlockPage("white", "blue")});
    Navigate(server.Address("/home"));
    ASSERT_TRUE(ShowsColour(pane, kRed));
    EXPECT_FALSE(pane.CanGoBack());
    Navigate(server.Address("/next"));
    ASSERT_TRUE(ShowsColour(pane, kBlue));
    ASSERT_TRUE(pane.CanGoBack());

    pane.GoBack();
    EXPECT_TRUE(ShowsColour(pane, kRed));
    EXPECT_TRUE(WindowTesting::ProcessUntil([&] { return pane.CanGoForward(); }));
    pane.GoForward();
    EXPECT_TRUE(ShowsColour(pane, kBlue));
    EXPECT_EQ(Address(), server.Address("/next"));

    const int loads = server.CountOf("/next");
    pane.Refresh();
    EXPECT_TRUE(WindowTesting::ProcessUntil([&] { return server.CountOf("/next") == loads + 1; }));

    Navigate(server.Address("/home"));
    EXPECT_TRUE(ShowsColour(pane, kRed));
    EXPECT_FALSE(pane.CanGoForward());
}

TEST_F(HtmlBrowerEngineTest, APageThatCannotLoadShowsTheErrorPage)
{
    server.Add("/error", {BlockPage("white", "lime")});
    pane.SetErrURL(CString(QString::fromStdString(server.Address("/error")).toStdU16String().c_str()));
    quint16 closedPort = 0;
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        closedPort = closed.serverPort();
    }
    Navigate("http://127.0.0.1:" + std::to_string(closedPort) + "/home");
    EXPECT_TRUE(ShowsColour(pane, kGreen));
    EXPECT_EQ(Address(), server.Address("/error"));

    // An address no browser is given shows the error page at once.
    Navigate("file:///etc/passwd");
    EXPECT_TRUE(ShowsColour(pane, kGreen));
    EXPECT_EQ(Address(), server.Address("/error"));
}

// A hall that is down fails its error page too (the web base address,
// given without its "/"): the view shows the engine's own error page then,
// and does not load its error page over and over.
TEST_F(HtmlBrowerEngineTest, AnErrorPageThatFailsTooIsTriedOnce)
{
    server.Add("/", {"", "", false, true});
    server.Add("/home", {"", "", false, true});
    pane.SetErrURL(CString(QString::fromStdString(server.Address()).toStdU16String().c_str()));
    Navigate(server.Address("/home"));
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return server.CountOf("/") >= 1; }, 15000));
    ProcessFor(2000);
    EXPECT_LE(server.CountOf("/"), 2);   // the engine may retry a dropped answer once
}

TEST_F(HtmlBrowerEngineTest, StopEndsALoadThatNeverAnswers)
{
    server.Add("/error", {BlockPage("white", "lime")});
    server.Add("/never", {"", "", true});
    pane.SetErrURL(CString(QString::fromStdString(server.Address("/error")).toStdU16String().c_str()));
    Navigate(server.Address("/never"));
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return server.CountOf("/never") == 1; }, 15000));
    pane.Stop();
    EXPECT_TRUE(WindowTesting::ProcessUntil([&] { return server.HangsEnded() == 1; }));
    // A stopped load is not a failed one: no error page.
    ProcessFor(300);
    EXPECT_EQ(server.CountOf("/error"), 0);
}

TEST_F(HtmlBrowerEngineTest, LinksToANewWindowGoToTheDesktopAndOtherSchemesNowhere)
{
    TempFolder folder;
    RecordingOpener opener(folder.path());
    const std::string outside = server.Address("/outside");
    server.Add("/links", {"<html><body style='margin:0;background:white'>"
                          "<a target=_blank href='" + outside + "?a=1&b=2'>"
                          "<div style='width:200px;height:100px;background:red'></div></a>"
                          "<a href='file:///etc/passwd'><div style='margin-top:50px;width:200px;height:100px;"
                          "background:blue'></div></a>"
                          // Script opens no window, not even one for outside.
                          "<script>window.open('" + outside + "?script');</script></body></html>"});
    Navigate(server.Address("/links"));
    ASSERT_TRUE(ShowsColour(pane, kBlue));

    // Clicks sent as the layer's mouse messages reach the page.
    WindowTesting::Click(PageWindow(), POINT{100, 200});
    ProcessFor(500);
    EXPECT_EQ(opener.Opened(200), "");
    EXPECT_EQ(Address(), server.Address("/links"));

    WindowTesting::Click(PageWindow(), POINT{100, 50});
    EXPECT_EQ(opener.Opened(), outside + "?a=1&b=2");
    EXPECT_EQ(server.CountOf("/outside"), 0);
    EXPECT_EQ(Address(), server.Address("/links"));
}

TEST_F(HtmlBrowerEngineTest, TypingAndTheWheelReachThePage)
{
    server.Add("/input", {"<html><body style='margin:0;background:white;height:3000px'>"
                          "<input id=field style='width:200px;height:40px'>"
                          "<div id=mark style='width:200px;height:100px;background:red'></div>"
                          "<script>"
                          "field.oninput = () => { if (field.value == 'ok') mark.style.background = 'blue'; };"
                          "window.onscroll = () => { document.body.style.background = 'yellow'; };"
                          "</script></body></html>"});
    Navigate(server.Address("/input"));
    ASSERT_TRUE(ShowsColour(pane, kRed));

    WindowTesting::Click(PageWindow(), POINT{100, 20});
    ProcessFor(200);
    WindowTesting::InjectText(u"ok");
    EXPECT_TRUE(ShowsColour(pane, kBlue, 4000, 5000));

    WindowTesting::InjectWheel(PageWindow(), POINT{200, 200}, -120);
    EXPECT_TRUE(ShowsColour(pane, kYellow, 4000, 5000));
}

// Runs one step of the profile test in a process of its own, with a
// configuration folder apart from this process's (whose engine holds its
// own profile open).
std::string RunStep(const std::filesystem::path& config, const char* step, const std::string& address)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"JV_CONFIG_DIR"_qs, QString::fromStdString(config.string()));
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(JV_TEST_BIN_DIR "/web/web_profile_step"), {QString::fromUtf8(step), QString::fromStdString(address)});
    WindowTesting::ProcessUntil([&] { return process.state() == QProcess::NotRunning; }, 60000);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << step << " " << address;
    return process.readAllStandardOutput().trimmed().toStdString();
}

// A program of the tests shows its page whatever becomes of the X server
// that its environment names: here one that stops answering, as a busy or
// vanishing server of another program does.
TEST(WebDisplayTest, APageShowsWhileTheEnvironmentsXServerAnswersNothing)
{
    QProcess xvfb;
    xvfb.start(u"Xvfb"_qs, {u"-displayfd"_qs, u"1"_qs, u"-nolisten"_qs, u"tcp"_qs});
    if (!xvfb.waitForStarted(5000))
        GTEST_SKIP() << "no Xvfb";
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return xvfb.canReadLine(); }, 10000));
    const QString display = u":"_qs + QString::fromUtf8(xvfb.readLine()).trimmed();
    ::kill(pid_t(xvfb.processId()), SIGSTOP);

    TempFolder config;
    PageServer server;
    server.Add("/look", {BlockPage("white", "lime")});
    QProcess step;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"JV_CONFIG_DIR"_qs, QString::fromStdString(config.path().string()));
    environment.insert(u"DISPLAY"_qs, display);
    step.setProcessEnvironment(environment);
    step.start(QString::fromUtf8(JV_TEST_BIN_DIR "/web/web_profile_step"),
               {u"visit"_qs, QString::fromStdString(server.Address("/look"))});
    WindowTesting::ProcessUntil([&] { return step.state() == QProcess::NotRunning; }, 30000);
    if (step.state() != QProcess::NotRunning) {
        step.kill();
        step.waitForFinished(5000);
    }
    ::kill(pid_t(xvfb.processId()), SIGCONT);
    xvfb.kill();
    xvfb.waitForFinished(5000);
    EXPECT_EQ(step.readAllStandardOutput().trimmed().toStdString(), "shown");
}

TEST(WebProfileTest, CookiesSetByAPageOutliveTheProgramUntilTheyAreCleared)
{
    TempFolder config;
    auto RunStep = [&](const char* step, const std::string& address) { return ::RunStep(config.path(), step, address); };
    PageServer server;
    server.Add("/logon", {BlockPage("white", "lime", "<script>document.cookie = 'GameID=7; path=/';</script>"),
                          "Set-Cookie: UserID=42; Path=/\r\nSet-Cookie: Accounts=demo; Path=/\r\n"});
    server.Add("/look", {BlockPage("white", "lime")});

    ASSERT_EQ(RunStep("visit", server.Address("/logon")), "shown");
    ASSERT_EQ(RunStep("visit", server.Address("/look")), "shown");
    const std::string kept = server.Requests().back().cookies;
    EXPECT_NE(kept.find("UserID=42"), std::string::npos) << kept;
    EXPECT_NE(kept.find("GameID=7"), std::string::npos) << kept;
    EXPECT_NE(kept.find("Accounts=demo"), std::string::npos) << kept;

    struct stat info {};
    ASSERT_EQ(::stat((config.path() / "web").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    EXPECT_EQ(RunStep("clear", "javascript:alert(1)"), "not cleared");
    EXPECT_EQ(RunStep("clear", server.Address()), "cleared");
    ASSERT_EQ(RunStep("visit", server.Address("/look")), "shown");
    const std::string cleared = server.Requests().back().cookies;
    for (const char* gone : {"UserID=42", "GameID=7", "Accounts=demo"})
        EXPECT_EQ(cleared.find(gone), std::string::npos) << cleared;
}

}
