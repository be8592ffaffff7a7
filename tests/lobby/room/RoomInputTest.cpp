// The room as a player meets it with a mouse and a keyboard: the whole
// lobby (the probe program, RoomInputProbe.cpp) runs on the test's own X
// server against the scripted logon and room servers, and xdotool clicks,
// double clicks, right clicks and types. The room server's record shows
// what the room sent; the probe says what the grid made of the input.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include "../../support/LobbyProbeTest.h"
#include "XServer.h"
#include "XTestKit.h"

namespace {

using lobby_probe::Place;
using lobby_probe::Requests;
using lobby_probe::WaitForRequests;

// The room's probe: at the end of its input it closes the room, and so its
// game client, before it ends.
class LobbyProbe : public lobby_probe::ProbeProgram {
public:
    LobbyProbe(const QString& sessionFolder, const QString& configFolder, const QStringList& arguments = {})
        : ProbeProgram(QStringLiteral(JV_ROOM_INPUT_PROBE), sessionFolder, configFolder, arguments)
    {
    }
    ~LobbyProbe() { EndInput(10000); }

    // The number the probe last said after `prefix`, -1 when it said none.
    int Number(const std::string& prefix) const
    {
        int value = -1;
        for (const std::string& line : Heard()) {
            if (line.rfind(prefix + " ", 0) == 0)
                value = std::atoi(line.c_str() + prefix.size() + 1);
        }
        return value;
    }
};

bool Xdotool(const QStringList& arguments)
{
    return XServer::Shared().Run(arguments);
}

bool MoveTo(const Place& place)
{
    return Xdotool({"mousemove", QString::number(place.x), QString::number(place.y)});
}

bool ClickAt(const Place& place, int button = 1, int repeat = 1)
{
    return MoveTo(place)
        && Xdotool({"click", "--repeat", QString::number(repeat), "--delay", "80", QString::number(button)});
}

class RoomInputTest : public lobby_probe::LobbyProbeTest {
protected:
    // The servers of the demonstration hall, its first bull-hand server
    // pointing at the room server. `adjust` may change the hall first (both
    // servers read it).
    bool StartServers(const std::function<void(QJsonObject&)>& adjust = nullptr)
    {
        QJsonObject document = DemoHall();
        if (adjust)
            adjust(document);
        return StartHallServers(
            document, {}, [](int index, const QJsonObject&) { return index == 0; }, JV_ROOM_INPUT_HALL);
    }
};

} // namespace

TEST_F(RoomInputTest, ClicksDoubleClicksRightClicksKeysAndTheChatInputReachTheRoom)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers()) << "a test server did not start";
    LobbyProbe lobby(m_folder.filePath("session"), m_folder.filePath("config"));
    ASSERT_NE(lobby.WaitFor("READY", 60000), "") << "the lobby never showed the room";

    // A double click on a table, beside its chairs.
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("table-0"), 1, 2));
    EXPECT_EQ(lobby.WaitFor("DOUBLE", 5000), "DOUBLE 0");

    // A right click on a chair names the table and the chair.
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("chair-2-3"), 3));
    EXPECT_EQ(lobby.WaitFor("RIGHT", 5000), "RIGHT 2 3");

    // A press on one chair released over another asks for no seat.
    ASSERT_TRUE(MoveTo(lobby.PlaceOf("chair-2-1")));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    ASSERT_TRUE(MoveTo(lobby.PlaceOf("chair-2-2")));
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    QThread::msleep(600);
    EXPECT_TRUE(Requests(m_record, 2, 1).empty());

    // The keys scroll the grid once it has the focus: End to the bottom,
    // Home back, the arrows one line.
    const int bottom = lobby.Number("MAXSCROLL");
    ASSERT_GT(bottom, 0) << "the grid does not scroll in this frame";
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("table-0")));
    ASSERT_TRUE(Xdotool({"key", "End"}));
    EXPECT_EQ(lobby.WaitFor("SCROLL", 5000), "SCROLL " + std::to_string(bottom));
    ASSERT_TRUE(Xdotool({"key", "Home"}));
    EXPECT_EQ(lobby.WaitFor("SCROLL", 5000), "SCROLL 0");
    ASSERT_TRUE(Xdotool({"key", "Down"}));
    EXPECT_EQ(lobby.WaitFor("SCROLL", 5000), "SCROLL 10");
    ASSERT_TRUE(Xdotool({"key", "Up"}));
    EXPECT_EQ(lobby.WaitFor("SCROLL", 5000), "SCROLL 0");

    // A line typed into the chat input goes out with Enter.
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("input")));
    ASSERT_TRUE(Xdotool({"type", "--delay", "30", "hello room"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    ASSERT_TRUE(WaitForRequests(m_record, 2, 200, 1, 10000)) << "no chat request";
    // "hello room" in UTF-16 after the 16-byte head.
    EXPECT_NE(Requests(m_record, 2, 200)[0].find("680065006c006c006f00200072006f006f006d000000"), std::string::npos)
        << Requests(m_record, 2, 200)[0];

    // A quick phrase picked from the input's list with the mouse goes out
    // at once, once the chat's three seconds between lines have passed.
    QThread::msleep(3200);
    const Place input = lobby.PlaceOf("input");
    ASSERT_TRUE(ClickAt({input.x + input.width - 8, input.y + input.height / 2}));
    QThread::msleep(400);
    ASSERT_TRUE(ClickAt({input.x + 40, input.y + input.height + 10}));
    ASSERT_TRUE(WaitForRequests(m_record, 2, 200, 2, 10000)) << "no quick phrase";
    EXPECT_NE(Requests(m_record, 2, 200)[1].find("eb5fb97027541162497b8476b1823f515f4e228c864e01ff0000"),
              std::string::npos)
        << Requests(m_record, 2, 200)[1];

    // Last, since the game client it starts takes the keyboard and covers
    // the room: the first click after the pick in the list, on an empty
    // chair of table 3, sits the player there.
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("chair-2-1")));
    ASSERT_TRUE(WaitForRequests(m_record, 2, 1, 1, 10000)) << "no sit request\n" << lobby.Said();
    EXPECT_NE(Requests(m_record, 2, 1)[0].find("\"hex\": \"02000100000002000000\""), std::string::npos)
        << Requests(m_record, 2, 1)[0];
    EXPECT_EQ(lobby.WaitFor("SEAT", 10000), "SEAT 2 1");
}

namespace {

// Whether the probe's answer holds every word of `wanted`.
bool Holds(const std::string& state, const std::vector<std::string>& wanted)
{
    for (const std::string& word : wanted)
        if ((" " + state + " ").find(" " + word + " ") == std::string::npos)
            return false;
    return true;
}

// Asks the probe what the player sees until the answer holds `wanted`
// (every word of it), for up to `limit` ms; the last answer.
std::string StateShowing(LobbyProbe& lobby, const std::vector<std::string>& wanted, int limit = 8000)
{
    std::string state;
    test_wait::WaitUntil(
        [&] {
            lobby.Tell("STATE");
            state = lobby.WaitFor("STATE", 3000);
            return Holds(state, wanted);
        },
        limit);
    return state;
}

// Where the probe says things are now.
void Refresh(LobbyProbe& lobby)
{
    lobby.Tell("WHERE");
    lobby.WaitFor("WHERE END", 5000);
}

} // namespace

// The roads the frame gives to the room the player is in: the room's
// options button opens the options at their table password page; after
// the hall button has shown the plaza page, the room button (named after
// the game) and a double click on the room's server in the tree bring the
// same room back, without a second logon.
TEST_F(RoomInputTest, TheOptionsButtonTheRoomButtonAndTheServersDoubleClickReachTheOpenRoom)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers()) << "a test server did not start";
    LobbyProbe lobby(m_folder.filePath("session"), m_folder.filePath("config"));
    ASSERT_NE(lobby.WaitFor("READY", 60000), "") << "the lobby never showed the room";
    Refresh(lobby);
    EXPECT_TRUE(Holds(StateShowing(lobby, {"view=room"}), {"view=room", "roomtab=百人牛牛", "room=open"}));

    ASSERT_TRUE(ClickAt(lobby.PlaceOf("options-button")));
    EXPECT_TRUE(Holds(StateShowing(lobby, {"options=password"}), {"options=password"})) << lobby.Said();
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    EXPECT_TRUE(Holds(StateShowing(lobby, {"options=none"}), {"options=none"}));

    ASSERT_TRUE(ClickAt(lobby.PlaceOf("hall-button")));
    EXPECT_TRUE(Holds(StateShowing(lobby, {"view=plaza"}), {"view=plaza", "roomtab=百人牛牛", "room=open"}));
    Refresh(lobby);
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("room-button")));
    EXPECT_TRUE(Holds(StateShowing(lobby, {"view=room"}), {"view=room"}));

    // The room folded the list panel away again: the hall button moved.
    Refresh(lobby);
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("hall-button")));
    ASSERT_TRUE(Holds(StateShowing(lobby, {"view=plaza"}), {"view=plaza"}));
    Refresh(lobby);
    const Place server = lobby.PlaceOf("server-10011-1");
    ASSERT_GT(server.width, 0) << lobby.Said();
    ASSERT_TRUE(ClickAt({server.x + server.width / 2, server.y + server.height / 2}, 1, 2));
    EXPECT_TRUE(Holds(StateShowing(lobby, {"view=room"}), {"view=room", "room=open"}));
    QThread::msleep(1500);
    EXPECT_EQ(Requests(m_record, 1, 2).size(), 1u) << "the room logged on again";
}

// The frame has no dialog manager: Tab and Shift+Tab take the keyboard
// through the shown room's controls, and Enter in the chat input still
// sends the line after the keyboard came back to it.
TEST_F(RoomInputTest, TabAndShiftTabMoveBetweenTheRoomsControlsAndEnterStillSends)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers()) << "a test server did not start";
    LobbyProbe lobby(m_folder.filePath("session"), m_folder.filePath("config"));
    ASSERT_NE(lobby.WaitFor("READY", 60000), "") << "the lobby never showed the room";
    auto focus = [&] {
        lobby.Tell("FOCUS");
        return lobby.WaitFor("FOCUS", 5000);
    };
    auto focusBecomes = [&](const std::string& wanted) {
        std::string said;
        test_wait::WaitUntil([&] { return (said = focus()) == wanted; }, 3000);
        return said;
    };

    ASSERT_TRUE(ClickAt(lobby.PlaceOf("input")));
    ASSERT_EQ(focusBecomes("FOCUS input"), "FOCUS input");
    // The chat target was made just before the input.
    ASSERT_TRUE(Xdotool({"key", "shift+Tab"}));
    EXPECT_EQ(focusBecomes("FOCUS target"), "FOCUS target");
    ASSERT_TRUE(Xdotool({"key", "Tab"}));
    EXPECT_EQ(focusBecomes("FOCUS input"), "FOCUS input");
    ASSERT_TRUE(Xdotool({"key", "Tab"}));
    EXPECT_EQ(focusBecomes("FOCUS other"), "FOCUS other") << "Tab left the input";
    ASSERT_TRUE(Xdotool({"key", "shift+Tab"}));
    ASSERT_EQ(focusBecomes("FOCUS input"), "FOCUS input");

    ASSERT_TRUE(Xdotool({"type", "--delay", "30", "hello room"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    ASSERT_TRUE(WaitForRequests(m_record, 2, 200, 1, 10000)) << "no chat request";
    EXPECT_NE(Requests(m_record, 2, 200)[0].find("680065006c006c006f00200072006f006f006d000000"), std::string::npos)
        << Requests(m_record, 2, 200)[0];
}

// A room server that takes the connection and says nothing: the wait
// window says the room is connecting, a second double click on the server
// starts no second connection, and the window's cancel gives the room up.
TEST_F(RoomInputTest, ASilentRoomServerShowsTheWaitWindowUntilThePlayerCancels)
{
    JV_SKIP_WITHOUT_X_SERVER();
    // The kernel takes the connections; nobody ever answers them.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    ASSERT_TRUE(StartServers([&](QJsonObject& document) {
        QJsonObject hall = document["hall"].toObject();
        QJsonArray servers = hall["servers"].toArray();
        QJsonObject second = servers[1].toObject();
        second["port"] = int(silent.serverPort());
        servers[1] = second;
        hall["servers"] = servers;
        document["hall"] = hall;
    })) << "a test server did not start";
    LobbyProbe lobby(m_folder.filePath("session"), m_folder.filePath("config"));
    ASSERT_NE(lobby.WaitFor("READY", 60000), "") << "the lobby never showed the room";
    // The room folds the server tree away; the hall button brings it back.
    Refresh(lobby);
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("hall-button")));
    ASSERT_TRUE(Holds(StateShowing(lobby, {"view=plaza"}), {"view=plaza"}));
    Refresh(lobby);
    const Place server = lobby.PlaceOf("server-10011-2");
    ASSERT_GT(server.width, 0) << lobby.Said();
    const Place at {server.x + server.width / 2, server.y + server.height / 2};

    ASSERT_TRUE(ClickAt(at, 1, 2));
    const std::vector<std::string> waiting = {"wait=正在连接游戏房间，请稍候...", "room=entering"};
    EXPECT_TRUE(Holds(StateShowing(lobby, waiting), waiting)) << lobby.Said();
    QThread::msleep(700);
    ASSERT_TRUE(ClickAt(at, 1, 2));
    QThread::msleep(1500);
    EXPECT_TRUE(Holds(StateShowing(lobby, waiting), waiting));
    int connections = 0;
    while (silent.waitForNewConnection(200)) {
        while (QTcpSocket* connection = silent.nextPendingConnection()) {
            ++connections;
            connection->deleteLater();
        }
    }
    EXPECT_EQ(connections, 1);

    Refresh(lobby);
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("wait-cancel")));
    const std::vector<std::string> cancelled = {"wait=hidden", "room=none", "view=plaza"};
    EXPECT_TRUE(Holds(StateShowing(lobby, cancelled), cancelled)) << lobby.Said();
}

// In a room of 100 chairs a table has no chair areas: a click where a
// smaller table draws a chair finds the table only, and asks for no seat.
TEST_F(RoomInputTest, AClickOnATableOfAHundredChairsFindsNoChair)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers([](QJsonObject& document) {
        QJsonObject rooms = document["rooms"].toObject();
        QJsonObject room = rooms["bullhand"].toObject();
        room["chairs"] = 100;
        rooms["bullhand"] = room;
        document["rooms"] = rooms;
    })) << "a test server did not start";
    LobbyProbe lobby(m_folder.filePath("session"), m_folder.filePath("config"));
    ASSERT_NE(lobby.WaitFor("READY", 60000), "") << "the lobby never showed the room";
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("chair-2-1")));
    EXPECT_EQ(lobby.WaitFor("LEFT", 5000), "LEFT 2 65535 5");
    QThread::msleep(600);
    EXPECT_TRUE(Requests(m_record, 2, 1).empty());
}

// The room with the game client it started, for the documentation.
// Disabled: run once by hand with GTEST_ALSO_RUN_DISABLED_TESTS=1 and
// JV_SCREENSHOT_DIR set.
TEST_F(RoomInputTest, DISABLED_ScreenshotWithGameClient)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers());
    LobbyProbe lobby(m_folder.filePath("session"), m_folder.filePath("config"), {"1280x1024"});
    ASSERT_NE(lobby.WaitFor("READY", 60000), "");
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("chair-2-1")));
    ASSERT_EQ(lobby.WaitFor("SEAT", 10000), "SEAT 2 1");
    // The scripted round plays out in the client meanwhile.
    QThread::msleep(9000);
    const char* folder = std::getenv("JV_SCREENSHOT_DIR");
    lobby.Tell("GRAB " + std::string(folder ? folder : ".") + "/room-with-game-client.png");
    EXPECT_EQ(lobby.WaitFor("GRAB", 10000), "GRABBED");
}
