// The road a new player takes, end to end: the whole lobby against the
// scripted logon server and the room server with the mahjong script. The
// player logs on, opens the mahjong room, clicks the free chair beside the
// scripted opponent, and the room starts the real duotiles12 from the
// program folder. On an X server of the test's own the client runs there
// and the round is played by real clicks in its window: the start button,
// three discards of the drawn tile (a flower drawn between them goes back
// by itself) and the win offered on the fifth draw; the room server's
// record of every request is checked, byte for byte.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ProcessFor.h"
#include "XServer.h"
#include "XTestKit.h"

#include "DlgLogon.h"
#include "FixedRound.h"
#include "GameFrame.h"
#include "GamePlazaApp.h"
#include "GlobalUnits.h"
#include "LobbyGlobals.h"
#include "LobbyHallTestSupport.h"
#include "LobbyRoadTest.h"
#include "LogonForm.h"
#include "RoomViewItem.h"
#include "ScriptPeer.h"
#include "SessionTestFolder.h"

#include "VirtualKeys.h"

namespace {

std::vector<std::string> Lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool Contains(const std::vector<std::string>& lines, const std::string& wanted)
{
    for (const std::string& line : lines)
        if (line.find(wanted) != std::string::npos)
            return true;
    return false;
}

class MahjongEndToEnd : public LobbyRoadTest {
protected:
    void TearDown() override
    {
        LobbyRoadTest::TearDown();
        if (!m_platform.empty())
            setenv("QT_QPA_PLATFORM", m_platform.c_str(), 1);
    }
    // The mahjong room's server on a free port, playing the room's fixed
    // round (the shuffled deal made known), then the logon server with the
    // demonstration hall whose mahjong server points at it.
    WORD StartServers()
    {
        QJsonObject document = ReadScenario(QStringLiteral(JV_DEMO_HALL));
        QJsonObject rooms = document["rooms"].toObject();
        QJsonObject room = rooms["mahjong"].toObject();
        room["round"] = MahjongFixedRound(room["round"].toObject());
        rooms["mahjong"] = room;
        document["rooms"] = rooms;
        const QString roomScenario = m_folder.filePath("room.json");
        if (!WriteScenario(roomScenario, document))
            return 0;
        m_roomServer = std::make_unique<ScriptPeer>();
        const WORD roomPort = WORD(m_roomServer->StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_ROOM_PEER), "--scenario", roomScenario, "--room", "mahjong",
                                        "--port", "0", "--record", QString::fromStdString(m_record)}));
        if (roomPort == 0)
            return 0;
        PointServersAt(document, 10021, roomPort);
        const QString scenario = m_folder.filePath("hall.json");
        if (!WriteScenario(scenario, document))
            return 0;
        return StartLogonServer(scenario);
    }
    bool Recorded(const std::string& wanted, int milliseconds = 20000)
    {
        return WindowTesting::ProcessUntil([&] { return Contains(Lines(m_record), wanted); }, milliseconds);
    }
    // A click in the client's window, then time for the request to travel.
    void ClickClient(const XServer& x, const std::string& window, int px, int py)
    {
        x.Output("mousemove --window " + window + " " + std::to_string(px) + " " + std::to_string(py)
                 + " sleep 0.3 click 1");
    }

    SessionTestFolder m_session;
    std::string m_platform;
};

} // namespace

TEST_F(MahjongEndToEnd, ANewPlayerSitsAndPlaysARoundToAWin)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    const WORD logonPort = StartServers();
    ASSERT_NE(logonPort, 0) << "a test server did not start";
    StartLobbyAndLogOn(logonPort);

    Frame().SendMessage(kFrameOpenServer, 10021, 1);
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return Room() && Room()->Session().GetState() == ROOM_SERVING; }, 20000));
    CRoomViewItem& room = *Room();

    // The client the room starts runs on the X server; the lobby stays headless.
    m_platform = std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "offscreen";
    setenv("DISPLAY", x.Display().toStdString().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const CPoint chair = room.Grid().ChairCentre(0, 1);
    room.Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(chair.x, chair.y));
    room.Grid().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(chair.x, chair.y));
    ASSERT_TRUE(Recorded("\"main\": 102, \"sub\": 1,", 30000)) << "duotiles12 never asked for its scene";
    std::string window;
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return !(window = xkit::FindWindow("Quemora")).empty(); }, 20000))
        << "the game window is not on the X screen";
    ProcessFor(500);

    // The start button: ((784 + 80) / 2, 738 - 12 - 135), 80 x 34.
    ClickClient(x, window, 472, 608);
    ASSERT_TRUE(Recorded("\"main\": 102, \"sub\": 2,")) << "no ready report from the start button";
    // The player is the banker: the drawn tile (0x35) apart at the right of
    // the hand; then the wall's 0x36, a flower (swapped by the client
    // itself), 0x37, each discarded with a click on it.
    ProcessFor(800);
    for (const char* hex : {"\"35\"", "\"36\"", "\"37\""}) {
        ClickClient(x, window, 715, 655);
        ASSERT_TRUE(Recorded(std::string("\"main\": 100, \"sub\": 1, \"hex\": ") + hex)) << hex;
        ProcessFor(600);
    }
    EXPECT_TRUE(Recorded("\"main\": 100, \"sub\": 5, \"hex\": \"42\""));
    // The 0x05 drawn wins: the panel's win button, the panel lying 41 high
    // above (690, 606), its buttons 48 x 26 with the win button at x 15.
    ClickClient(x, window, 690 - 173 + 15 + 24, 606 - 41 + 6 + 13);
    ASSERT_TRUE(Recorded("\"main\": 100, \"sub\": 3, \"hex\": \"4000\"")) << "no win request from the click";
    for (const std::string& line : Lines(m_record))
        EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
}
