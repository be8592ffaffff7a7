// The lobby never keeps the X server, its keyboard or its pointer from
// other programs: the real lobby program starts on the test's own X server
// while a second client of that server takes and gives back the keyboard
// and the pointer over and over (which fails while anyone else holds an
// active grab, and blocks while anyone holds the server). The only grab the
// lobby makes is the boss key's, passively on the root window: the server
// makes it active for as long as the key is held, and not a moment after.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "XServer.h"
#include "XTestKit.h"

#include <xcb/xcb.h>

namespace {

using namespace std::chrono_literals;

// A client of the test's server that checks whether another client holds a
// grab.
class GrabWatcher {
public:
    explicit GrabWatcher(const std::string& display) : m_connection(xcb_connect(display.c_str(), nullptr))
    {
        if (!xcb_connection_has_error(m_connection))
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~GrabWatcher() { xcb_disconnect(m_connection); }

    bool Connected() const { return m_root != 0; }

    // "" when the keyboard and the pointer could both be taken; else what
    // held them. A server held by another client blocks the requests, so
    // the answers are awaited with a bound, past which `release` ends the
    // holder and the answers come.
    std::string Check(const std::function<void()>& release)
    {
        auto answer = std::async(std::launch::async, [this] { return TakeAndGiveBack(); });
        if (answer.wait_for(10s) == std::future_status::ready)
            return answer.get();
        release();
        answer.wait();
        return "the server: no answer for 10 s";
    }

private:
    std::string TakeAndGiveBack()
    {
        xcb_grab_keyboard_reply_t* keyboard = xcb_grab_keyboard_reply(
            m_connection,
            xcb_grab_keyboard(m_connection, 0, m_root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            nullptr);
        xcb_grab_pointer_reply_t* pointer = xcb_grab_pointer_reply(
            m_connection,
            xcb_grab_pointer(m_connection, 0, m_root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                             XCB_NONE, XCB_CURRENT_TIME),
            nullptr);
        std::string held;
        if (!keyboard || keyboard->status != XCB_GRAB_STATUS_SUCCESS)
            held += "the keyboard (status " + std::to_string(keyboard ? keyboard->status : -1) + ") ";
        if (!pointer || pointer->status != XCB_GRAB_STATUS_SUCCESS)
            held += "the pointer (status " + std::to_string(pointer ? pointer->status : -1) + ")";
        std::free(keyboard);
        std::free(pointer);
        xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
        xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        return held;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
};

constexpr char kLogonTitle[] = "游戏登录";

TEST(NoGrab, TheLobbyHoldsNoGrabFromItsStartThroughTheLogonDialogAndTheBossKey)
{
    JV_SKIP_WITHOUT_X_SERVER();
    GrabWatcher watcher(XServer::Shared().Display().toStdString());
    ASSERT_TRUE(watcher.Connected());

    QTemporaryDir session;
    QTemporaryDir config;
    QProcess lobby;
    QProcessEnvironment environment = XServer::Shared().ProgramEnvironment();
    environment.insert(QStringLiteral("JV_SESSION_DIR"), session.path() + QStringLiteral("/session"));
    environment.insert(QStringLiteral("JV_CONFIG_DIR"), config.path());
    lobby.setProcessEnvironment(environment);
    lobby.start(QStringLiteral(JV_HALL_DIR "/jolvogame"), {});
    ASSERT_TRUE(lobby.waitForStarted(20000));
    const auto endLobby = [&] { lobby.kill(); };

    // From the start, while libraries load and windows are made, until the
    // logon dialog is on the screen.
    int checks = 0;
    const bool shown = test_wait::WaitUntil(
        [&] {
            if (!xkit::FindWindow(kLogonTitle).empty() || lobby.state() != QProcess::Running)
                return true;
            EXPECT_EQ(watcher.Check(endLobby), "") << "while the lobby starts";
            ++checks;
            return false;
        },
        60000, 0);
    ASSERT_EQ(lobby.state(), QProcess::Running) << "the lobby ended";
    ASSERT_TRUE(shown) << "no logon dialog";
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(watcher.Check(endLobby), "") << "at the logon dialog";
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_GT(checks, 0);

    // The boss key, pressed and let go: its grab ends with the key.
    ASSERT_TRUE(XServer::Shared().Run({"key", "alt+q"}));
    std::this_thread::sleep_for(200ms);
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(watcher.Check(endLobby), "") << "after the boss key";
        std::this_thread::sleep_for(20ms);
    }

    lobby.kill();
    lobby.waitForFinished(10000);
}

} // namespace
