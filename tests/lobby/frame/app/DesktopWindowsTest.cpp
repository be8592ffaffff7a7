// The lobby on a desktop as a user meets it: the real lobby program on the
// test's X server, under the window manager XServer.h starts (or on a bare
// server), against the scripted logon server and the demonstration hall's
// web pages. Nothing here focuses, raises or moves a window: the keys go
// wherever the desktop has put the keyboard, and a click goes where the
// pointer is, as a user's would. The only requests made of the window
// manager are a taskbar's (a window's iconify and activate requests), and a
// check that does not find its window fails.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FileLines.h"
#include "ScriptPeer.h"
#include "WaitUntil.h"
#include "XServer.h"
#include "XTestKit.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kLogonTitle = "游戏登录";
constexpr const char* kFrameTitle = "游戏大厅";
// The account as the logon request carries it, UTF-16 in hex.
constexpr const char* kDemoAccountHex = "640065006d006f00";
// What the hall's home page links as its stylesheet: the engine asks for it
// once it has the page and lays it out.
constexpr const char* kHomePageStylesheet = "/style.css";

// A request that must change nothing leaves no state to wait for: after
// it, the window manager and the lobby are given this long to act on it
// before the test looks whether anything changed.
constexpr auto kSettleTime = 1s;

class DesktopWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_record = m_folder.filePath(QStringLiteral("logon-requests.hex")).toStdString();
        m_served = m_folder.filePath(QStringLiteral("web-requests.txt")).toStdString();
        QDir().mkpath(m_folder.filePath(QStringLiteral("session")));
        QFile::setPermissions(m_folder.filePath(QStringLiteral("session")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(m_folder.filePath(QStringLiteral("config")));
    }

    void TearDown() override
    {
        if (m_lobby.state() != QProcess::NotRunning) {
            m_lobby.kill();
            m_lobby.waitForFinished(10000);
        }
    }

    // The hall's web pages (the server writes the path of each request it
    // answers to m_served), the logon server and the lobby's settings
    // pointing at both; then the lobby itself.
    void StartLobby()
    {
        const int webPort = m_web.StartAndReadPort(
            QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import functools, http.server, sys\n"
                            "class Pages(http.server.SimpleHTTPRequestHandler):\n"
                            "    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,"
                            " '.aspx': 'text/html; charset=utf-8'}\n"
                            "    def log_message(self, *args): pass\n"
                            "    def log_request(self, *args):\n"
                            "        with open(sys.argv[2], 'a') as served: print(self.path, file=served)\n"
                            "server = http.server.ThreadingHTTPServer(('127.0.0.1', 0),"
                            " functools.partial(Pages, directory=sys.argv[1]))\n"
                            "print('PORT', server.server_port, flush=True)\n"
                            "server.serve_forever()\n"),
             QStringLiteral(JV_SOURCE_DIR "/data/web"), QString::fromStdString(m_served)});
        ASSERT_NE(webPort, 0) << "the web pages' server did not start";
        const QString webAddress = QStringLiteral("http://127.0.0.1:%1").arg(webPort);
        qputenv("JV_DEMO_WEB", webAddress.toUtf8());
        const int logonPort = m_logonServer.StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_LOGON_PEER), QStringLiteral("--scenario"),
                                        QStringLiteral(JV_DEMO_HALL), QStringLiteral("--record"),
                                        QString::fromStdString(m_record)});
        ASSERT_NE(logonPort, 0) << "the logon server did not start";
        std::ofstream(JV_DESKTOP_HALL "/jolvogame.ini", std::ios::binary | std::ios::trunc)
            << "[System]\nLOGIN_IP_0=127.0.0.1\nLOGIN_IP_NAME_0=本机\nLOGON_PORT=" << logonPort
            << "\n[Global]\nWEB_BASE_URL=" << webAddress.toStdString() << "\n";

        QProcessEnvironment environment = XServer::Shared().ProgramEnvironment();
        environment.insert(QStringLiteral("JV_SESSION_DIR"), m_folder.filePath(QStringLiteral("session")));
        environment.insert(QStringLiteral("JV_CONFIG_DIR"), m_folder.filePath(QStringLiteral("config")));
        m_lobby.setProcessEnvironment(environment);
        m_lobby.setProcessChannelMode(QProcess::ForwardedChannels);
        m_lobby.start(QStringLiteral(JV_DESKTOP_HALL "/jolvogame"), {});
        ASSERT_TRUE(m_lobby.waitForStarted(20000));
    }

    static unsigned long Id(const std::string& window) { return window.empty() ? 0 : std::stoul(window); }

    // The window holding the keyboard: the window manager's active window,
    // or the X input focus on a bare server.
    static unsigned long KeyboardWindow() { return XServer::Shared().KeyboardWindow(); }

    bool LogonArrived() const
    {
        for (const std::string& line : test_files::Lines(m_record))
            if (line.find(kDemoAccountHex) != std::string::npos)
                return true;
        return false;
    }

    // Whether the web engine has asked for the home page's stylesheet.
    bool HomePageLaidOut() const
    {
        for (const std::string& path : test_files::Lines(m_served))
            if (path == kHomePageStylesheet)
                return true;
        return false;
    }

    // The logon typed with the keyboard alone, as a user types it into the
    // dialog the desktop shows: the account, Tab, the password, Enter.
    void TypeLogon()
    {
        const XServer& x = XServer::Shared();
        ASSERT_TRUE(x.Run({"key", "ctrl+a", "BackSpace"}));
        ASSERT_TRUE(x.Run({"type", "--delay", "60", "demo"}));
        ASSERT_TRUE(x.Run({"key", "Tab"}));
        ASSERT_TRUE(x.Run({"type", "--delay", "60", "demo1234"}));
        ASSERT_TRUE(x.Run({"key", "Return"}));
    }

    // `upper` lies above `lower` in the window manager's stacking order;
    // a window the window manager does not manage fails.
    static void ExpectAbove(unsigned long upper, unsigned long lower, const char* problem)
    {
        for (unsigned long window : {upper, lower})
            ASSERT_TRUE(xkit::Manages(window)) << problem << ": the window manager does not manage " << window;
        EXPECT_TRUE(xkit::StackedAbove(upper, lower)) << problem;
    }

    // A modal box without a sizing border, minimise or maximise box: it
    // says it is modal, its size is fixed, it offers the window manager
    // only moving and closing (_MOTIF_WM_HINTS functions: kwin and mutter
    // give a window only what it offers), and the window manager offers
    // neither maximising nor resizing it.
    static void ExpectAFixedModalBox(unsigned long box)
    {
        const XServer& x = XServer::Shared();
        const std::string id = std::to_string(box);
        EXPECT_NE(x.Property(id, "_NET_WM_STATE").find("_NET_WM_STATE_MODAL"), std::string::npos)
            << "the box does not say it is modal: " << x.Property(id, "_NET_WM_STATE");
        const QString hints = QString::fromStdString(x.Property(id, "WM_NORMAL_HINTS"));
        const QRegularExpressionMatch smallest =
            QRegularExpression(QStringLiteral("minimum size: (\\d+) by (\\d+)")).match(hints);
        const QRegularExpressionMatch largest =
            QRegularExpression(QStringLiteral("maximum size: (\\d+) by (\\d+)")).match(hints);
        ASSERT_TRUE(smallest.hasMatch() && largest.hasMatch()) << "no fixed size: " << hints.toStdString();
        EXPECT_EQ(smallest.captured(1) + "x" + smallest.captured(2), largest.captured(1) + "x" + largest.captured(2))
            << hints.toStdString();
        // flags (functions given), functions: move and close alone.
        std::string motifLine = x.Property(id, "_MOTIF_WM_HINTS");
        if (const auto equals = motifLine.find('='); equals != std::string::npos)
            motifLine[equals] = '#';
        const std::vector<unsigned long> motif = xkit::NumbersIn(motifLine);
        ASSERT_GE(motif.size(), 2u) << "no _MOTIF_WM_HINTS";
        EXPECT_TRUE(motif[0] & 1u) << "the box states no functions";
        EXPECT_EQ(motif[1], 0x24u) << "the box offers more than moving and closing";
        const std::string actions = x.Property(id, "_NET_WM_ALLOWED_ACTIONS");
        ASSERT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos)
            << "the window manager says nothing of what the box allows: " << actions;
        for (const char* refused : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                    "_NET_WM_ACTION_RESIZE"})
            EXPECT_EQ(actions.find(refused), std::string::npos) << refused << " offered: " << actions;
    }

    QTemporaryDir m_folder;
    std::string m_record;
    std::string m_served;
    ScriptPeer m_web;
    ScriptPeer m_logonServer;
    QProcess m_lobby;
};

TEST_F(DesktopWindowsTest, TheLogonDialogHoldsTheKeyboardAndALogonTypedReachesTheServer)
{
    JV_SKIP_WITHOUT_X_SERVER();
    StartLobby();
    ASSERT_FALSE(xkit::AwaitWindow(kLogonTitle, 60000).empty()) << "no logon dialog";
    // The web engine starts and lays out the home page behind the dialog.
    ASSERT_TRUE(test_wait::WaitUntil([&] { return HomePageLaidOut(); }, 30000))
        << "the home page behind the logon dialog never loaded";
    const unsigned long dialog = Id(xkit::FindWindow(kLogonTitle));
    ASSERT_NE(dialog, 0u) << "the logon dialog went away";
    EXPECT_EQ(KeyboardWindow(), dialog) << "the logon dialog does not hold the keyboard ("
                                        << XServer::Shared().WindowManager().toStdString() << ")";
    TypeLogon();
    EXPECT_TRUE(test_wait::WaitUntil([&] { return LogonArrived(); }, 20000))
        << "the logon typed never reached the server";
}

TEST_F(DesktopWindowsTest, AnOwnedBoxStaysAboveTheFrameAndAnswersEnter)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    if (x.WindowManager().isEmpty())
        GTEST_SKIP() << "the frame is closed through the window manager";
    StartLobby();
    ASSERT_FALSE(xkit::AwaitWindow(kLogonTitle, 60000).empty()) << "no logon dialog";
    TypeLogon();
    ASSERT_TRUE(test_wait::WaitUntil([&] { return LogonArrived(); }, 20000));
    ASSERT_TRUE(test_wait::WaitUntil([] { return xkit::FindWindow(kLogonTitle).empty(); }, 20000))
        << "the logon dialog stayed";
    // The frame is the active window once the player is logged on.
    const unsigned long frame = Id(xkit::AwaitWindow(kFrameTitle));
    ASSERT_NE(frame, 0u) << "no frame";
    ASSERT_TRUE(test_wait::WaitUntil([&] { return KeyboardWindow() == frame; }, 20000))
        << "the frame is not active: the keyboard is in "
        << x.Output("getwindowname " + std::to_string(KeyboardWindow())) << " (" << KeyboardWindow() << ")";

    // The desktop's close of the frame: the lobby asks what the player means.
    ASSERT_TRUE(x.Run({"key", "alt+F4"}));
    unsigned long box = 0;
    ASSERT_TRUE(test_wait::WaitUntil([&] { return (box = KeyboardWindow()) != 0 && box != frame; }, 10000))
        << "no question took the keyboard";
    EXPECT_EQ(xkit::WindowIdIn(x.Property(std::to_string(box), "WM_TRANSIENT_FOR")), frame)
        << "the question is not tied to the frame";
    ExpectAFixedModalBox(box);
    for (unsigned long window : {frame, box})
        EXPECT_EQ(x.Property(std::to_string(window), "_NET_WM_STATE").find("DEMANDS_ATTENTION"), std::string::npos)
            << window << " asks for attention it has: the program raised it";

    // A click on the frame beside the box.
    ASSERT_TRUE(x.Run({"mousemove", "--window", QString::number(frame), "40", "300", "click", "1"}));
    // The click must change nothing, so there is nothing to wait for.
    std::this_thread::sleep_for(kSettleTime);
    ExpectAbove(box, frame, "the question fell behind the frame");
    EXPECT_EQ(KeyboardWindow(), box) << "the click on the frame took the keyboard from the question";

    // The frame minimised, as from the taskbar: the question goes with it,
    // and comes back with it above it.
    const auto iconic = [&](unsigned long window) {
        return x.Property(std::to_string(window), "WM_STATE").find("Iconic") != std::string::npos;
    };
    ASSERT_TRUE(x.Run({"windowminimize", QString::number(frame)}));
    EXPECT_TRUE(test_wait::WaitUntil([&] { return iconic(frame) && iconic(box); }, 5000))
        << "the question stayed on the desktop";
    ASSERT_TRUE(x.Run({"windowactivate", QString::number(frame)}));
    EXPECT_TRUE(test_wait::WaitUntil([&] { return !iconic(frame) && !iconic(box); }, 5000))
        << "the question did not come back";
    // Given the time to stack the restored pair and hand the keyboard on;
    // the checks below say what is wrong when they do not.
    test_wait::WaitUntil([&] { return xkit::StackedAbove(box, frame) && KeyboardWindow() == box; }, 5000);
    ExpectAbove(box, frame, "the restored question is behind the frame");
    EXPECT_EQ(KeyboardWindow(), box) << "the restored frame took the keyboard from its question";

    // The box's own iconify request, as a window manager's button or a
    // taskbar makes it: the box never goes alone, leaving the frame held
    // with nothing on the screen to answer.
    ASSERT_TRUE(x.Run({"windowminimize", QString::number(box)}));
    // Whether the box refuses the request or takes the frame with it, the
    // pair may look as it did before; only a box gone alone is a fault.
    std::this_thread::sleep_for(kSettleTime);
    EXPECT_TRUE(!iconic(box) || iconic(frame)) << "the question went alone, the held frame stayed";
    if (iconic(frame)) {
        ASSERT_TRUE(x.Run({"windowactivate", QString::number(frame)}));
        EXPECT_TRUE(test_wait::WaitUntil([&] { return !iconic(frame) && !iconic(box); }, 5000))
            << "the question did not come back";
    }
    EXPECT_TRUE(test_wait::WaitUntil([&] { return KeyboardWindow() == box; }, 5000))
        << "the question lost the keyboard";

    // Enter answers the question: it goes.
    ASSERT_TRUE(x.Run({"key", "Return"}));
    EXPECT_TRUE(test_wait::WaitUntil([&] { return !xkit::Manages(box); }, 10000))
        << "Enter did not answer the question";
}

TEST_F(DesktopWindowsTest, TheFrameKeepsItsSmallestSizeUnderTheWindowManager)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    if (x.WindowManager().isEmpty())
        GTEST_SKIP() << "a bare server keeps no size hints";
    StartLobby();
    ASSERT_FALSE(xkit::AwaitWindow(kLogonTitle, 60000).empty()) << "no logon dialog";
    TypeLogon();
    ASSERT_TRUE(test_wait::WaitUntil([] { return xkit::FindWindow(kLogonTitle).empty(); }, 30000))
        << "the logon dialog stayed";
    const std::string id = xkit::AwaitWindow(kFrameTitle);
    ASSERT_FALSE(id.empty()) << "no frame";
    EXPECT_NE(x.Property(id, "WM_NORMAL_HINTS").find("minimum size: 1024 by 720"), std::string::npos);

    // A request to make it smaller, as another program or a key binding of
    // the window manager could make: it stays at its smallest size.
    x.Run({"windowsize", QString::fromStdString(id), "600", "400"});
    // The frame must keep its size, so there is nothing to wait for.
    std::this_thread::sleep_for(kSettleTime);
    const auto geometry = xkit::GeometryOf(id);
    ASSERT_TRUE(geometry) << "no geometry of the frame";
    EXPECT_GE(geometry->width, 1024) << geometry->said;
    EXPECT_GE(geometry->height, 720) << geometry->said;
}

} // namespace
