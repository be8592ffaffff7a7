// What a player sees of the lobby on the desktop: the whole lobby (the
// probe program, RoomPanesProbe.cpp) on the test's own X server against the
// scripted logon and room servers, started anew for each test. In the room
// the frame is restored to its normal size and maximised again with the
// mouse on its own button, and at each size the room's panes must be whole;
// the lobby's windows carry the titles, icon and class the desktop shows,
// read with xprop and xdotool as a desktop reads them. No window is
// focused, raised or moved by the test.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include "../../support/LobbyProbeTest.h"
#include "XServer.h"
#include "XTestKit.h"

namespace {

using lobby_probe::Place;

class PanesProbe : public lobby_probe::ProbeProgram {
public:
    PanesProbe(const QString& sessionFolder, const QString& configFolder)
        : ProbeProgram(QStringLiteral(JV_ROOM_PANES_PROBE), sessionFolder, configFolder, {})
    {
    }
    ~PanesProbe() { EndInput(10000); }

    // Asks for the places of the panes; false when the probe did not answer.
    bool Panes()
    {
        Tell("PANES");
        return WaitFor("PANES END", 5000) != "";
    }
    int Number(const std::string& prefix) const
    {
        int value = -1;
        for (const std::string& line : Heard())
            if (line.rfind(prefix + " ", 0) == 0)
                value = std::atoi(line.c_str() + prefix.size() + 1);
        return value;
    }
};

bool ClickAt(const Place& place)
{
    return XServer::Shared().Run({"mousemove", QString::number(place.x + place.width / 2),
                                  QString::number(place.y + place.height / 2)})
        && XServer::Shared().Run({"click", "1"});
}

bool Within(const Place& inner, const Place& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
        && inner.y + inner.height <= outer.y + outer.height;
}

std::string Show(const Place& place)
{
    return std::to_string(place.x) + "," + std::to_string(place.y) + " " + std::to_string(place.width) + "x"
        + std::to_string(place.height);
}

// The room's panes at the size the frame has now: every one on the
// screen inside the room, the right panel's whole.
void ExpectWholePanes(PanesProbe& lobby, const std::string& size)
{
    SCOPED_TRACE(size);
    ASSERT_TRUE(lobby.Panes()) << lobby.Said();
    const Place room = lobby.PlaceOf("room");
    const Place splitter = lobby.PlaceOf("splitter");
    ASSERT_GT(room.width, 0) << lobby.Said();
    for (const char* name : {"grid", "userlist", "bar", "chat", "input", "send"}) {
        const Place pane = lobby.PlaceOf(name);
        EXPECT_GT(pane.width, 0) << name << " is not shown";
        EXPECT_TRUE(Within(pane, room)) << name << " " << Show(pane) << " is cut by the room " << Show(room);
    }
    const Place list = lobby.PlaceOf("userlist");
    // Every column in view, beside the list's scroll bar.
    EXPECT_GE(list.width, lobby.Number("COLUMNS") + 17) << "the user list cuts its columns";
    EXPECT_GE(lobby.PlaceOf("bar").x, splitter.x + splitter.width);
    const Place input = lobby.PlaceOf("input");
    const Place send = lobby.PlaceOf("send");
    EXPECT_GE(input.width, 120) << "the chat input is " << input.width << " pixels wide";
    EXPECT_LE(input.x + input.width, send.x);
    EXPECT_GE(lobby.PlaceOf("chat").width, list.width - 1);
}

class RoomPanesTest : public lobby_probe::LobbyProbeTest {
protected:
    bool StartServers()
    {
        return StartHallServers(
            DemoHall(), {}, [](int index, const QJsonObject&) { return index == 0; }, JV_ROOM_PANES_HALL);
    }
    // The servers and the lobby, up to its logon dialog.
    void StartAtTheLogon()
    {
        ASSERT_TRUE(StartServers()) << "a test server did not start";
        m_lobby = std::make_unique<PanesProbe>(m_folder.filePath("session"), m_folder.filePath("config"));
        ASSERT_NE(m_lobby->WaitFor("LOGON", 60000), "") << "the logon dialog never showed\n" << m_lobby->Said();
    }
    // The same, then logged on and in the room, the frame maximised.
    void EnterTheRoom()
    {
        ASSERT_NO_FATAL_FAILURE(StartAtTheLogon());
        m_lobby->Tell("GO");
        ASSERT_NE(m_lobby->WaitFor("READY", 60000), "") << "the lobby never showed the room\n" << m_lobby->Said();
    }
    // Clicks the frame's maximise button and waits until the frame is
    // `frameWidth` wide with the room laid out in it.
    bool ClickMaximiseUntilTheFrameIs(int frameWidth)
    {
        return ClickAt(m_lobby->PlaceOf("maximise-button")) && test_wait::WaitUntil(
                   [&] {
                       const Place frame = m_lobby->Panes() ? m_lobby->PlaceOf("frame") : Place();
                       return frame.width == frameWidth && m_lobby->PlaceOf("room").width == frame.width - 8 - 5;
                   },
                   10000);
    }

    std::unique_ptr<PanesProbe> m_lobby;
};

} // namespace

// The logon dialog, the first window, carries the program's icon.
TEST_F(RoomPanesTest, TheLogonDialogCarriesTheProgramsIcon)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_NO_FATAL_FAILURE(StartAtTheLogon());
    const std::string logon = xkit::AwaitWindow("游戏登录");
    ASSERT_NE(logon, "") << "no window is named as the logon dialog";
    EXPECT_NE(XServer::Shared().Property(logon, "_NET_WM_ICON").find("_NET_WM_ICON(CARDINAL)"), std::string::npos)
        << XServer::Shared().Property(logon, "_NET_WM_ICON");
}

// Maximised on the 1280 x 1024 screen the room has the frame's width, the
// list panel folded away to the splitter at its left edge; restored to its
// normal size with its own button, then maximised again, the room's panes
// stay whole and the tables stand several to a row again.
TEST_F(RoomPanesTest, TheRoomIsWholeMaximisedRestoredAndMaximisedAgain)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_NO_FATAL_FAILURE(EnterTheRoom());
    PanesProbe& lobby = *m_lobby;
    ExpectWholePanes(lobby, "maximised");
    const Place maximised = lobby.PlaceOf("room");
    const Place maximisedFrame = lobby.PlaceOf("frame");
    EXPECT_EQ(maximised.x, maximisedFrame.x + 8);
    EXPECT_EQ(maximised.width, maximisedFrame.width - 8 - 5);
    const Place maximisedSplitter = lobby.PlaceOf("splitter");

    ASSERT_TRUE(ClickMaximiseUntilTheFrameIs(1024)) << "the frame was not restored to 1024 pixels\n" << lobby.Said();
    ExpectWholePanes(lobby, "restored");
    if (const char* grab = std::getenv("JV_ROOM_PANES_GRAB")) {
        lobby.Tell(std::string("GRAB ") + grab);
        lobby.WaitFor("GRAB", 5000);
    }
    EXPECT_EQ(lobby.PlaceOf("frame").height, 720);

    ASSERT_TRUE(ClickMaximiseUntilTheFrameIs(maximisedFrame.width)) << "the frame was not maximised again\n"
                                                                    << lobby.Said();
    ExpectWholePanes(lobby, "maximised again");
    EXPECT_EQ(lobby.PlaceOf("room").width, maximised.width);
    EXPECT_EQ(lobby.PlaceOf("splitter").x, maximisedSplitter.x);
    EXPECT_GT(lobby.PlaceOf("table-1").x, lobby.PlaceOf("table-0").x) << "the tables stand in one column";
}

// The options dialog opens centred on the frame it is opened over, within
// what a window manager's title bar and borders around the dialog (the
// frame has none) move its inside.
TEST_F(RoomPanesTest, TheOptionsDialogOpensCentredOnTheFrame)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_NO_FATAL_FAILURE(EnterTheRoom());
    PanesProbe& lobby = *m_lobby;
    ASSERT_TRUE(lobby.Panes()) << lobby.Said();
    lobby.Tell("OPTIONS");
    ASSERT_NE(lobby.WaitFor("OPTIONS OPEN", 5000), "") << lobby.Said();
    const std::string options = xkit::AwaitWindow("配置选项");
    ASSERT_NE(options, "") << "no options dialog";
    const auto geometry = xkit::GeometryOf(options);
    ASSERT_TRUE(geometry) << "the options dialog has no geometry";
    constexpr int kDecoration = 32;
    const Place frame = lobby.PlaceOf("frame");
    EXPECT_NEAR(geometry->x + geometry->width / 2, frame.x + frame.width / 2, kDecoration) << geometry->said;
    EXPECT_NEAR(geometry->y + geometry->height / 2, frame.y + frame.height / 2, kDecoration) << geometry->said;
    lobby.Tell("CLOSE OPTIONS");
    EXPECT_NE(lobby.WaitFor("OPTIONS CLOSED", 5000), "");
}

// A private conversation is titled with the partner's and the room's
// names, from the first character.
TEST_F(RoomPanesTest, APrivateConversationIsTitledWithThePartnersAndTheRoomsNames)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_NO_FATAL_FAILURE(EnterTheRoom());
    PanesProbe& lobby = *m_lobby;
    lobby.Tell("WHISPER");
    ASSERT_EQ(lobby.WaitFor("WHISPER", 5000), "WHISPERING") << lobby.Said();
    const std::string whisper = xkit::AwaitWindow("－");
    ASSERT_NE(whisper, "") << "no conversation window";
    EXPECT_NE(XServer::Shared().Property(whisper, "_NET_WM_NAME").find("= \"[ "), std::string::npos)
        << XServer::Shared().Property(whisper, "_NET_WM_NAME");
}

// A game client that the room starts has the program of the kind's command
// line as its first argument, with the Windows suffix ("torvane10.exe").
// Started so without a room, it says so in its own box: that window is
// classed by the program, torvane10.
TEST(GameClientOnTheDesktop, IsClassedByItsProgram)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const QString program = QStringLiteral(JV_HALL_PROGRAM_FOLDER "/torvane10");
    if (!QFile::exists(program))
        GTEST_SKIP() << "the bull-hand client is not built";
    QProcess client;
    client.setProcessEnvironment(XServer::Shared().ProgramEnvironment());
    client.start(QStringLiteral("bash"), {"-c", "exec -a torvane10.exe \"$0\"", program});
    ASSERT_TRUE(client.waitForStarted(10000));
    const std::string box = xkit::AwaitWindow("游戏客户端");
    const std::string wmClass = box.empty() ? std::string()
                                            : QString::fromStdString(XServer::Shared().Property(box, "WM_CLASS"))
                                                  .trimmed()
                                                  .toStdString();
    client.kill();
    client.waitForFinished(10000);
    ASSERT_NE(box, "") << "the client showed no box";
    EXPECT_EQ(wmClass, "WM_CLASS(STRING) = \"torvane10\", \"torvane10\"");
}
