// The room's windows on a desktop as a user meets them: the whole lobby (the
// probe program, RoomDesktopProbe.cpp) on the test's X server under its
// window manager (openbox, and icewm in a second run), against the scripted
// logon and room servers, started anew for each test. With the room
// server's people messages a private conversation opens and an invitation
// box comes in front of it, as they come to a player. The player types the
// logon with real keys, so that the desktop knows the player's last input
// as a window manager's focus rules read it. The keys go wherever the
// desktop has put the keyboard and a click goes where the pointer is;
// nothing here focuses, raises or moves a window, and a check that does not
// find its window fails.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <QJsonObject>

#include <gtest/gtest.h>

#include "../../support/LobbyProbeTest.h"
#include "WaitUntil.h"
#include "XServer.h"
#include "XTestKit.h"

namespace {

using namespace std::chrono_literals;
using lobby_probe::Place;

// The room's name, the caption of the boxes it asks with.
constexpr const char* kRoomBoxTitle = "^牛牛一号房$";
// A private conversation's title: "[ partner ] － [ room ]".
constexpr const char* kConversationTitle = "^\\[ 牛魔王 \\] － \\[ 牛牛一号房 \\]$";
constexpr const char* kOptionsTitle = "^配置选项$";

// A click or keys that must change nothing leave no state to wait for:
// the window manager and the lobby are given this long to act on them
// before the test looks whether anything changed.
constexpr auto kSettleTime = 1s;

class DesktopProbe : public lobby_probe::ProbeProgram {
public:
    DesktopProbe(const QString& sessionFolder, const QString& configFolder)
        : ProbeProgram(QStringLiteral(JV_ROOM_DESKTOP_PROBE), sessionFolder, configFolder, {})
    {
    }
    ~DesktopProbe() { EndInput(10000); }

    bool Where()
    {
        Tell("WHERE");
        return WaitFor("WHERE END", 5000) != "";
    }
    // The value of `key` in a fresh STATE line; "?" when the probe said none.
    std::string State(const std::string& key)
    {
        Tell("STATE");
        const std::string line = WaitFor("STATE", 5000);
        const std::string wanted = " " + key + "=";
        const size_t at = line.find(wanted);
        if (at == std::string::npos)
            return "?";
        const size_t from = at + wanted.size();
        const size_t end = line.find(' ', from);
        return line.substr(from, end == std::string::npos ? std::string::npos : end - from);
    }
    bool StateBecomes(const std::string& key, const std::string& value, int limit = 10000)
    {
        return test_wait::WaitUntil([&] { return State(key) == value; }, limit, 100);
    }
};

const XServer& X() { return XServer::Shared(); }

unsigned long Id(const std::string& window) { return window.empty() ? 0 : std::stoul(window); }

unsigned long KeyboardWindow() { return X().KeyboardWindow(); }

std::string NameOf(unsigned long window) { return X().Output("getwindowname " + std::to_string(window)); }

bool ClickAt(int x, int y)
{
    return X().Run({"mousemove", QString::number(x), QString::number(y)}) && X().Run({"click", "1"});
}

bool ClickInside(const Place& place) { return ClickAt(place.x + place.width / 2, place.y + place.height / 2); }

class RoomDesktopTest : public lobby_probe::LobbyProbeTest {
protected:
    // Every case is a window manager's: which window is in front, what it
    // closes, what it holds.
    void SetUp() override
    {
        JV_SKIP_WITHOUT_X_SERVER();
        if (X().WindowManager().isEmpty())
            GTEST_SKIP() << "a bare server has no window in front";
        LobbyProbeTest::SetUp();
    }

    // The servers, the room server with or without its people messages, and
    // the lobby, up to the room serving.
    void EnterTheRoom(bool withPeople)
    {
        const QStringList roomArguments = withPeople ? QStringList {QStringLiteral("--people")} : QStringList {};
        ASSERT_TRUE(StartHallServers(
            DemoHall(), roomArguments, [](int index, const QJsonObject&) { return index == 0; },
            JV_ROOM_DESKTOP_HALL))
            << "a test server did not start";
        m_lobby = std::make_unique<DesktopProbe>(m_folder.filePath("session"), m_folder.filePath("config"));
        ASSERT_NE(m_lobby->WaitFor("LOGON", 90000), "") << "the logon dialog never showed\n" << m_lobby->Said();
        // The logon typed into the dialog the desktop put in front.
        const unsigned long logon = Id(xkit::AwaitWindow("^游戏登录$"));
        ASSERT_NE(logon, 0u) << "no logon dialog on the desktop";
        ASSERT_TRUE(test_wait::WaitUntil([&] { return KeyboardWindow() == logon; }, 20000))
            << "the logon dialog does not hold the keyboard: " << NameOf(KeyboardWindow());
        for (const QStringList& keys : {QStringList {"key", "ctrl+a", "BackSpace"},
                                        QStringList {"type", "--delay", "60", "demo"}, QStringList {"key", "Tab"},
                                        QStringList {"type", "--delay", "60", "demo1234"},
                                        QStringList {"key", "Return"}})
            ASSERT_TRUE(X().Run(keys));
        ASSERT_NE(m_lobby->WaitFor("READY", 60000), "") << "the lobby never showed the room\n" << m_lobby->Said();
        m_frame = Id(xkit::AwaitWindow("^游戏大厅"));
        ASSERT_NE(m_frame, 0u) << "no frame";
    }

    // With the people messages: the conversation opens and the invitation
    // box comes in front of it holding the keyboard.
    void AwaitTheInvitationInFront()
    {
        m_conversation = Id(xkit::AwaitWindow(kConversationTitle, 20000));
        ASSERT_NE(m_conversation, 0u) << "no private conversation opened";
        m_box = Id(xkit::AwaitWindow(kRoomBoxTitle, 20000));
        ASSERT_NE(m_box, 0u) << "no invitation box";
        ASSERT_TRUE(test_wait::WaitUntil([&] { return KeyboardWindow() == m_box; }, 10000))
            << "the invitation box does not hold the keyboard: " << NameOf(KeyboardWindow());
    }

    // The invitation declined with Escape, by a player who would rather
    // not play now.
    void DeclineTheInvitation()
    {
        ASSERT_NO_FATAL_FAILURE(AwaitTheInvitationInFront());
        ASSERT_TRUE(X().Run({"key", "Escape"}));
        ASSERT_TRUE(test_wait::WaitUntil([&] { return !xkit::Manages(m_box); }, 10000))
            << "Escape did not answer the invitation";
    }

    std::unique_ptr<DesktopProbe> m_lobby;
    unsigned long m_frame = 0;
    unsigned long m_conversation = 0;
    unsigned long m_box = 0;
};

} // namespace

// What the player types goes to the invitation box in front, not into the
// conversation behind it, and Escape there answers it.
TEST_F(RoomDesktopTest, TheInvitationInFrontTakesTheKeysNotTheConversationBehindIt)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheRoom(true));
    ASSERT_NO_FATAL_FAILURE(AwaitTheInvitationInFront());
    DesktopProbe& lobby = *m_lobby;
    ASSERT_EQ(lobby.State("whisper"), "shown") << lobby.Said();

    ASSERT_TRUE(X().Run({"type", "--delay", "60", "abc"}));
    std::this_thread::sleep_for(kSettleTime);
    EXPECT_EQ(lobby.State("whisper-text"), "") << "the keys for the box went into the conversation behind it";
    EXPECT_EQ(KeyboardWindow(), m_box) << "typing took the keyboard from the box";

    ASSERT_TRUE(X().Run({"key", "Escape"}));
    EXPECT_TRUE(test_wait::WaitUntil([&] { return !xkit::Manages(m_box); }, 10000))
        << "Escape did not answer the invitation";
    EXPECT_EQ(lobby.State("seat"), "65535-65535") << "a declined invitation seated the player";
    EXPECT_EQ(lobby.State("whisper"), "shown");
}

// With a conversation open, the options dialog opened from the room's lock
// button holds the whole program: a click in the user list selects nobody,
// typing into the conversation writes nothing, and Escape goes to the
// dialog, which closes, leaving the conversation open.
TEST_F(RoomDesktopTest, AModalDialogOverAnOpenConversationHoldsTheFrameAndTheConversation)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheRoom(true));
    ASSERT_NO_FATAL_FAILURE(DeclineTheInvitation());
    DesktopProbe& lobby = *m_lobby;
    ASSERT_TRUE(lobby.Where()) << lobby.Said();
    const Place lock = lobby.PlaceOf("lock");
    const Place users = lobby.PlaceOf("userlist");
    const Place whisperInput = lobby.PlaceOf("whisper-input");
    ASSERT_GT(lock.width, 0) << lobby.Said();
    ASSERT_GT(users.width, 0) << lobby.Said();
    ASSERT_GT(whisperInput.width, 0) << lobby.Said();
    ASSERT_EQ(lobby.State("selected"), "none");

    ASSERT_TRUE(ClickInside(lock));
    const unsigned long options = Id(xkit::AwaitWindow(kOptionsTitle));
    ASSERT_NE(options, 0u) << "the lock button opened no options dialog";
    ASSERT_TRUE(test_wait::WaitUntil([&] { return KeyboardWindow() == options; }, 10000))
        << "the options dialog does not hold the keyboard: " << NameOf(KeyboardWindow());
    EXPECT_NE(X().Property(std::to_string(options), "_NET_WM_STATE").find("_NET_WM_STATE_MODAL"), std::string::npos)
        << "the options dialog does not say it is modal";

    // A click on the user list's first rows, under its header.
    const int firstRows = users.y + 40;
    ASSERT_TRUE(ClickAt(users.x + users.width / 3, firstRows));
    // Neither click may change anything, so there is nothing to wait for.
    std::this_thread::sleep_for(kSettleTime);
    EXPECT_EQ(lobby.State("selected"), "none") << "the held frame's user list took a click";
    ASSERT_TRUE(ClickInside(whisperInput));
    ASSERT_TRUE(X().Run({"type", "--delay", "60", "xyz"}));
    std::this_thread::sleep_for(kSettleTime);
    EXPECT_EQ(lobby.State("whisper-text"), "") << "the held conversation took the keys";
    EXPECT_TRUE(test_wait::WaitUntil([&] { return KeyboardWindow() == options; }, 5000))
        << "the held windows kept the keyboard from the options dialog: " << NameOf(KeyboardWindow());

    ASSERT_TRUE(X().Run({"key", "Escape"}));
    EXPECT_TRUE(test_wait::WaitUntil([&] { return !xkit::Manages(options); }, 10000))
        << "Escape did not reach the options dialog";
    EXPECT_EQ(lobby.State("whisper"), "shown") << "the conversation went with the dialog";

    // Free again, the same click selects a user: it was on a row.
    ASSERT_TRUE(test_wait::WaitUntil([&] { return KeyboardWindow() != options && KeyboardWindow() != 0; }, 5000));
    ASSERT_TRUE(ClickAt(users.x + users.width / 3, firstRows));
    EXPECT_TRUE(test_wait::WaitUntil([&] { return lobby.State("selected") != "none"; }, 5000))
        << "the click was on no row of the list";
}

// The player leaves the room by its exit button: the conversation of the
// room, whose messages could no longer be sent, goes with it.
TEST_F(RoomDesktopTest, TheConversationGoesWhenThePlayerLeavesTheRoom)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheRoom(true));
    ASSERT_NO_FATAL_FAILURE(DeclineTheInvitation());
    DesktopProbe& lobby = *m_lobby;
    ASSERT_EQ(lobby.State("whisper"), "shown") << lobby.Said();
    ASSERT_TRUE(lobby.Where()) << lobby.Said();
    const Place exit = lobby.PlaceOf("exit");
    ASSERT_GT(exit.width, 0) << lobby.Said();

    ASSERT_TRUE(ClickInside(exit));
    ASSERT_TRUE(lobby.StateBecomes("room", "none")) << "the exit button left no room";
    EXPECT_TRUE(test_wait::WaitUntil([] { return xkit::FindWindow(kConversationTitle).empty(); }, 10000))
        << "the conversation outlived its room";
}

// The player sits down, the room starts the game client, and the player
// closes it again from the desktop: the keys typed then go into the room's
// chat input, which had them before.
TEST_F(RoomDesktopTest, TheKeyboardComesBackToTheChatWhenTheGameClientEnds)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheRoom(false));
    DesktopProbe& lobby = *m_lobby;
    ASSERT_TRUE(lobby.Where()) << lobby.Said();
    const Place chair = lobby.PlaceOf("free-chair");
    const Place chatInput = lobby.PlaceOf("chat-input");
    ASSERT_GT(chair.x, 0) << lobby.Said();
    ASSERT_GT(chatInput.width, 0) << lobby.Said();
    // The player's own words first, where the player clicked to write them.
    ASSERT_TRUE(ClickInside(chatInput));
    ASSERT_TRUE(X().Run({"type", "--delay", "60", "hi"}));
    ASSERT_TRUE(lobby.StateBecomes("chat-text", "hi")) << "the chat input took no keys";

    ASSERT_TRUE(ClickAt(chair.x, chair.y));
    ASSERT_TRUE(test_wait::WaitUntil([&] { return lobby.State("seat") != "65535-65535"; }, 10000))
        << "the click on a free chair seated nobody";
    std::string client;
    ASSERT_TRUE(test_wait::WaitUntil(
        [&] { return !(client = X().Output("search --onlyvisible --class torvane10")).empty(); }, 60000))
        << "the game client never showed";
    ASSERT_TRUE(test_wait::WaitUntil([&] { return KeyboardWindow() == Id(client); }, 20000))
        << "the game client is not in front: " << NameOf(KeyboardWindow());

    // The desktop's close of the client; a client that asks first is
    // answered yes.
    ASSERT_TRUE(X().Run({"key", "alt+F4"}));
    const bool closed = test_wait::WaitUntil([&] { return !xkit::Manages(Id(client)); }, 5000);
    if (!closed) {
        ASSERT_NE(KeyboardWindow(), Id(client)) << "the client neither closed nor asked";
        ASSERT_TRUE(X().Run({"key", "Return"}));
        ASSERT_TRUE(test_wait::WaitUntil([&] { return !xkit::Manages(Id(client)); }, 10000))
            << "the client did not close";
    }
    ASSERT_TRUE(test_wait::WaitUntil([&] { return KeyboardWindow() == m_frame; }, 10000))
        << "the frame did not come back in front: " << NameOf(KeyboardWindow());

    ASSERT_TRUE(X().Run({"type", "--delay", "60", "yo"}));
    EXPECT_TRUE(lobby.StateBecomes("chat-text", "hiyo"))
        << "the keys after the client ended were lost: " << lobby.State("chat-text") << ", the keyboard in "
        << lobby.State("focus");
}
