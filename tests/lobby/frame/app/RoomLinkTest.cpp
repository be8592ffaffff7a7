// A room link that ends, as the player meets it with a mouse: the whole
// lobby (the probe program, RoomLinkProbe.cpp) runs on the test's own X
// server against the scripted logon server and a room server that breaks
// the protocol or closes the link (room_peer.py --hostile). xdotool double
// clicks the server in the tree and answers the room's message box; the
// room server's record shows every logon the room sent.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LobbyProbeTest.h"
#include "XServer.h"
#include "XTestKit.h"

namespace {

using lobby_probe::Lines;
using lobby_probe::Place;

constexpr char kServerName[] = "牛牛一号房";
constexpr char kPacketFailed[] = "由于网络数据包处理失败，网络中断了";
constexpr char kNetworkLost[] = "由于网络问题，您已经与服务器断开连接，请重新连接";

class RoomLinkProbe : public lobby_probe::ProbeProgram {
public:
    RoomLinkProbe(const QString& sessionFolder, const QString& configFolder)
        : ProbeProgram(QStringLiteral(JV_ROOM_LINK_PROBE), sessionFolder, configFolder, {})
    {
    }
    ~RoomLinkProbe() { EndInput(10000); }

    // Asks until the answer to `command` starts with `wanted` (the answer's
    // own prefix is `answer`), for up to `limit` ms; the last answer.
    std::string AskUntil(const std::string& command, const std::string& answer, const std::string& wanted,
                         int limit = 10000)
    {
        std::string said;
        test_wait::WaitUntil(
            [&] {
                Tell(command);
                said = WaitFor(answer, 3000);
                return said.rfind(wanted, 0) == 0;
            },
            limit);
        return said;
    }

    // The room's message box: its text once it is on the screen, "" when
    // none came within `limit` ms.
    std::string RoomBox(int limit = 10000)
    {
        std::string said;
        const bool shown = test_wait::WaitUntil(
            [&] {
                Tell(std::string("BOX ") + kServerName);
                said = WaitFor("BOX ", 3000);
                return !said.empty() && said != "BOX NONE";
            },
            limit);
        return shown ? said.substr(4) : std::string();
    }
};

bool ClickAt(const Place& place, int repeat = 1)
{
    const XServer& x = XServer::Shared();
    return place.width > 0
        && x.Run({"mousemove", QString::number(place.x + place.width / 2), QString::number(place.y + place.height / 2)})
        && x.Run({"click", "--repeat", QString::number(repeat), "--delay", "80", "1"});
}

// Clicks `place` once a shown window titled `caption` covers it. The probe
// tells where a box's buttons are as soon as the box is shown, and the
// window manager maps the box a moment later; a user clicks what is on the
// screen.
bool ClickOnShownWindow(const std::string& caption, const Place& place, int limit = 10000)
{
    const auto covered = [&] {
        const auto geometry = xkit::GeometryOf(xkit::FindWindow("^" + caption + "$"));
        return geometry && place.x >= geometry->x && place.y >= geometry->y
            && place.x + place.width <= geometry->x + geometry->width
            && place.y + place.height <= geometry->y + geometry->height;
    };
    return test_wait::WaitUntil(covered, limit) && ClickAt(place);
}

// A real double click on the server in the tree, where the probe says it is.
bool DoubleClickServer(RoomLinkProbe& lobby)
{
    // Asked until the tree has settled where the frame laid it out.
    Place said;
    bool answered = true;
    test_wait::WaitUntil(
        [&] {
            lobby.Tell("WHERE");
            answered = !lobby.WaitFor("WHERE END", 5000).empty();
            const Place now = lobby.PlaceOf("server-10011-1");
            const bool settled = now.width > 0 && now.x == said.x && now.y == said.y;
            said = now;
            return !answered || settled;
        },
        10000, 200);
    return answered && ClickAt(said, 2);
}

class RoomLinkTest : public lobby_probe::LobbyProbeTest {
protected:
    // The demonstration hall's servers, its first bull-hand server pointing
    // at a room server of that hostile mode.
    bool StartServers(const std::string& hostile)
    {
        return StartHallServers(
            DemoHall(), {"--hostile", QString::fromStdString(hostile)},
            [](int index, const QJsonObject&) { return index == 0; }, JV_ROOM_LINK_HALL);
    }

    // How many room logons (1/2) the room server has taken.
    size_t Logons() const
    {
        size_t count = 0;
        for (const std::string& line : Lines(m_record))
            count += line.find("\"main\": 1, \"sub\": 2,") != std::string::npos;
        return count;
    }

    bool WaitForLogons(size_t count, int limit) const
    {
        return test_wait::WaitUntil([&] { return Logons() >= count; }, limit, 50);
    }
};

// The lobby itself ends the link for a message it refuses: a head whose
// size is smaller than a head, before the logon finishes, or a seat notice
// one byte short while the room serves. After the notice is answered, the
// player leaves what is left of the room, and a double click on the same
// server opens it again: the room logs on anew and serves.
class DroppedRoomTest : public RoomLinkTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DroppedRoomTest, TheSameServerOpensAgainByADoubleClick)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers(GetParam())) << "a test server did not start";
    RoomLinkProbe lobby(m_folder.filePath("session"), m_folder.filePath("config"));
    ASSERT_NE(lobby.WaitFor("LOGGED ON", 60000), "") << "the lobby never logged on";

    ASSERT_TRUE(DoubleClickServer(lobby));
    ASSERT_TRUE(WaitForLogons(1, 10000)) << "no room logon\n" << lobby.Said();
    ASSERT_EQ(lobby.RoomBox(), kPacketFailed) << lobby.Said();
    ASSERT_TRUE(ClickOnShownWindow(kServerName, lobby.PlaceOf("box-ok")));
    // A room that served keeps its window without a link; the player
    // leaves it with its exit button.
    std::string state = lobby.AskUntil("STATE", "STATE", "STATE room=none", 3000);
    if (state.rfind("STATE room=open link=6", 0) == 0) {
        lobby.Tell("WHERE");
        lobby.WaitFor("WHERE END", 5000);
        ASSERT_TRUE(ClickAt(lobby.PlaceOf("room-exit")));
        state = lobby.AskUntil("STATE", "STATE", "STATE room=none");
    }
    ASSERT_EQ(state.rfind("STATE room=none", 0), 0u) << state;

    ASSERT_TRUE(DoubleClickServer(lobby));
    EXPECT_TRUE(WaitForLogons(2, 10000)) << "the room did not log on again\n" << lobby.Said();
    EXPECT_EQ(lobby.AskUntil("STATE", "STATE", "STATE room=open link=5"), "STATE room=open link=5 wait=hidden");
    EXPECT_EQ(Logons(), 2u);
}

INSTANTIATE_TEST_SUITE_P(RefusedMessages, DroppedRoomTest, ::testing::Values("bad-head", "short-status"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(name.find('-'), 1);
                             return name;
                         });

// The room server closes the link each time the room has logged on: every
// close asks the player, OK reconnects once, and cancel leaves the room
// without a link, reconnecting no more.
TEST_F(RoomLinkTest, EveryCloseByTheServerAsksThePlayerAndOnlyOkReconnects)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers("close-served")) << "a test server did not start";
    RoomLinkProbe lobby(m_folder.filePath("session"), m_folder.filePath("config"));
    ASSERT_NE(lobby.WaitFor("LOGGED ON", 60000), "") << "the lobby never logged on";

    ASSERT_TRUE(DoubleClickServer(lobby));
    ASSERT_EQ(lobby.RoomBox(), kNetworkLost) << lobby.Said();
    ASSERT_TRUE(ClickOnShownWindow(kServerName, lobby.PlaceOf("box-ok")));

    ASSERT_TRUE(WaitForLogons(2, 10000)) << "OK did not reconnect; the box now: \"" << lobby.RoomBox(100) << "\"\n"
                                         << lobby.Said();
    ASSERT_EQ(lobby.RoomBox(), kNetworkLost) << "the second close asked nothing\n" << lobby.Said();
    EXPECT_EQ(Logons(), 2u) << "the room reconnected before the player answered";
    ASSERT_TRUE(ClickOnShownWindow(kServerName, lobby.PlaceOf("box-cancel")));

    // The box goes with the answer; a reconnect would leave the room
    // linking or serving instead of without a link.
    EXPECT_TRUE(test_wait::WaitUntil([&] { return lobby.RoomBox(0).empty(); }, 5000)) << "the box stayed";
    EXPECT_EQ(lobby.AskUntil("STATE", "STATE", "STATE room=open link=6"), "STATE room=open link=6 wait=hidden");
    EXPECT_EQ(Logons(), 2u) << "cancel reconnected";
}

} // namespace
