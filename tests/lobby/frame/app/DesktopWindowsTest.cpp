// The lobby on a desktop as a user meets it: the real lobby program on the
// test's X server, under the window manager XServer.h starts (or on a bare
// server), against the scripted logon server and the demonstration hall's
// web pages. Nothing here focuses, raises or moves a window: the keys go
// wherever the desktop has put the keyboard, and a click goes where the
// pointer is, as a user's would.
#include <algorithm>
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
#include "XServer.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kLogonTitle = "游戏登录";
constexpr const char* kFrameTitle = "游戏大厅";
// The account as the logon request carries it, UTF-16 in hex.
constexpr const char* kDemoAccountHex = "640065006d006f00";

// Polls `ready` every 100 ms for up to `limit`; whether it came true.
template <typename Ready>
bool WaitUntil(Ready ready, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// The window id in an xprop line such as "_NET_ACTIVE_WINDOW(WINDOW):
// window id # 0x400007", as a number; 0 without one.
unsigned long WindowIdIn(const std::string& line)
{
    const auto mark = line.find("# 0x");
    return mark == std::string::npos ? 0 : std::stoul(line.substr(mark + 2), nullptr, 16);
}

// The numbers of an xprop line listing windows or cardinals.
std::vector<unsigned long> NumbersIn(const std::string& line)
{
    std::vector<unsigned long> numbers;
    const auto start = line.find('#');
    if (start == std::string::npos)
        return numbers;
    const QString rest = QString::fromStdString(line.substr(start + 1));
    for (const QString& word : rest.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers.push_back(word.trimmed().toULong(nullptr, 0));
    return numbers;
}

class DesktopWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_record = m_folder.filePath(QStringLiteral("logon-requests.hex")).toStdString();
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

    // The hall's web pages, the logon server and the lobby's settings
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
                            "server = http.server.ThreadingHTTPServer(('127.0.0.1', 0),"
                            " functools.partial(Pages, directory=sys.argv[1]))\n"
                            "print('PORT', server.server_port, flush=True)\n"
                            "server.serve_forever()\n"),
             QStringLiteral(JV_SOURCE_DIR "/data/web")});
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

    static std::string Find(const std::string& title)
    {
        return XServer::Shared().Output("search --onlyvisible --name " + title);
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

    QTemporaryDir m_folder;
    std::string m_record;
    ScriptPeer m_web;
    ScriptPeer m_logonServer;
    QProcess m_lobby;
};

TEST_F(DesktopWindowsTest, TheLogonDialogHoldsTheKeyboardAndALogonTypedReachesTheServer)
{
    JV_SKIP_WITHOUT_X_SERVER();
    StartLobby();
    ASSERT_TRUE(WaitUntil([] { return !Find(kLogonTitle).empty(); }, 60s)) << "no logon dialog";
    // Long enough for the home page to have loaded behind the dialog.
    std::this_thread::sleep_for(5s);
    const unsigned long dialog = Id(Find(kLogonTitle));
    ASSERT_NE(dialog, 0u) << "the logon dialog went away";
    EXPECT_EQ(KeyboardWindow(), dialog) << "the logon dialog does not hold the keyboard ("
                                        << XServer::Shared().WindowManager().toStdString() << ")";
    TypeLogon();
    EXPECT_TRUE(WaitUntil([&] { return LogonArrived(); }, 20s)) << "the logon typed never reached the server";
}

TEST_F(DesktopWindowsTest, AnOwnedBoxStaysAboveTheFrameAndAnswersEnter)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    if (x.WindowManager().isEmpty())
        GTEST_SKIP() << "the frame is closed through the window manager";
    StartLobby();
    ASSERT_TRUE(WaitUntil([] { return !Find(kLogonTitle).empty(); }, 60s)) << "no logon dialog";
    TypeLogon();
    ASSERT_TRUE(WaitUntil([&] { return LogonArrived(); }, 20s));
    ASSERT_TRUE(WaitUntil([] { return Find(kLogonTitle).empty(); }, 20s)) << "the logon dialog stayed";
    // The frame is the active window once the player is logged on.
    unsigned long frame = 0;
    ASSERT_TRUE(WaitUntil([&] { return (frame = Id(Find(kFrameTitle))) != 0; }, 10s)) << "no frame";
    // Some window managers leave the keyboard nowhere when the dialog goes
    // while the program is slow (the sanitizer build): the player clicks the
    // frame then.
    if (!WaitUntil([&] { return KeyboardWindow() == frame; }, 10s))
        x.Run({"mousemove", "--window", QString::number(frame), "640", "400", "click", "1"});
    ASSERT_TRUE(WaitUntil([&] { return KeyboardWindow() == frame; }, 10s))
        << "the frame is not active: the keyboard is in "
        << x.Output("getwindowname " + std::to_string(KeyboardWindow())) << " (" << KeyboardWindow() << ")";

    // The desktop's close of the frame: the lobby asks what the player means.
    ASSERT_TRUE(x.Run({"key", "alt+F4"}));
    unsigned long box = 0;
    ASSERT_TRUE(WaitUntil([&] { return (box = KeyboardWindow()) != 0 && box != frame; }, 10s))
        << "no question took the keyboard";
    EXPECT_EQ(WindowIdIn(x.Property(std::to_string(box), "WM_TRANSIENT_FOR")), frame)
        << "the question is not tied to the frame";

    // A click on the frame beside the box.
    ASSERT_TRUE(x.Run({"mousemove", "--window", QString::number(frame), "40", "300", "click", "1"}));
    std::this_thread::sleep_for(1s);
    const std::vector<unsigned long> stacking = NumbersIn(x.Property("root", "_NET_CLIENT_LIST_STACKING"));
    const auto place = [&](unsigned long window) {
        return std::find(stacking.begin(), stacking.end(), window) - stacking.begin();
    };
    EXPECT_GT(place(box), place(frame)) << "the question fell behind the frame";
    EXPECT_EQ(KeyboardWindow(), box) << "the click on the frame took the keyboard from the question";

    // The frame minimised, as from the taskbar: the question goes with it,
    // and comes back with it above it.
    const auto iconic = [&](unsigned long window) {
        return x.Property(std::to_string(window), "WM_STATE").find("Iconic") != std::string::npos;
    };
    ASSERT_TRUE(x.Run({"windowminimize", QString::number(frame)}));
    EXPECT_TRUE(WaitUntil([&] { return iconic(frame) && iconic(box); }, 5s)) << "the question stayed on the desktop";
    ASSERT_TRUE(x.Run({"windowactivate", QString::number(frame)}));
    EXPECT_TRUE(WaitUntil([&] { return !iconic(frame) && !iconic(box); }, 5s)) << "the question did not come back";
    std::this_thread::sleep_for(500ms);
    const std::vector<unsigned long> restored = NumbersIn(x.Property("root", "_NET_CLIENT_LIST_STACKING"));
    EXPECT_GT(std::find(restored.begin(), restored.end(), box) - restored.begin(),
              std::find(restored.begin(), restored.end(), frame) - restored.begin())
        << "the restored question is behind the frame";

    // Enter answers the question: it goes.
    ASSERT_TRUE(x.Run({"key", "Return"}));
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::vector<unsigned long> clients = NumbersIn(x.Property("root", "_NET_CLIENT_LIST"));
            return std::find(clients.begin(), clients.end(), box) == clients.end();
        },
        10s))
        << "Enter did not answer the question";
}

TEST_F(DesktopWindowsTest, TheFrameKeepsItsSmallestSizeUnderTheWindowManager)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    if (x.WindowManager().isEmpty())
        GTEST_SKIP() << "a bare server keeps no size hints";
    StartLobby();
    ASSERT_TRUE(WaitUntil([] { return !Find(kLogonTitle).empty(); }, 60s)) << "no logon dialog";
    TypeLogon();
    ASSERT_TRUE(WaitUntil([] { return Find(kLogonTitle).empty(); }, 30s)) << "the logon dialog stayed";
    std::string id;
    ASSERT_TRUE(WaitUntil([&] { return !(id = Find(kFrameTitle)).empty(); }, 10s)) << "no frame";
    EXPECT_NE(x.Property(id, "WM_NORMAL_HINTS").find("minimum size: 1024 by 720"), std::string::npos);

    // A request to make it smaller, as another program or a key binding of
    // the window manager could make: it stays at its smallest size.
    x.Run({"windowsize", QString::fromStdString(id), "600", "400"});
    std::this_thread::sleep_for(1s);
    const QString geometry = QString::fromStdString(x.WholeOutput("getwindowgeometry --shell " + id));
    const QRegularExpressionMatch width = QRegularExpression(QStringLiteral("WIDTH=(\\d+)")).match(geometry);
    const QRegularExpressionMatch height = QRegularExpression(QStringLiteral("HEIGHT=(\\d+)")).match(geometry);
    ASSERT_TRUE(width.hasMatch() && height.hasMatch()) << geometry.toStdString();
    EXPECT_GE(width.captured(1).toInt(), 1024);
    EXPECT_GE(height.captured(1).toInt(), 720);
}

} // namespace
