// The road of the demonstration hall's small-nine room end to end: the
// whole lobby against the scripted logon server and the scripted room
// server with its small-nine game script. The player logs on, opens the
// small-nine server, sits at the table of its banker, and the room starts
// the real twocard10 of the program folder, which links, asks for its
// scene and plays the scripted round; the room server's record of every
// request shows them well formed.
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "DlgLogon.h"
#include "GameFrame.h"
#include "GamePlazaApp.h"
#include "GlobalUnits.h"
#include "LobbyGlobals.h"
#include "LobbyHallTestSupport.h"
#include "LobbyRoadTest.h"
#include "PlazaViewItem.h"
#include "ProcessFor.h"
#include "RoomViewItem.h"
#include "ScriptPeer.h"
#include "ServerItemView.h"
#include "SessionTestFolder.h"

#include "VirtualKeys.h"
#include "XServer.h"
#include "XTestKit.h"

namespace {

constexpr WORD kSmallnineKind = 10034;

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

class SmallnineEndToEnd : public LobbyRoadTest {
protected:
    // The demonstration hall with its small-nine server on the room
    // server's port, and the round sent at once instead of at a player's pace.
    QString Scenario(WORD roomPort)
    {
        return Scenario(roomPort, QJsonObject());
    }
    // The same with the round's values replaced by those given; a round
    // with "bettingSeconds" plays at a player's pace.
    QString Scenario(WORD roomPort, const QJsonObject& pace)
    {
        QJsonObject document = ReadScenario(QStringLiteral(JV_DEMO_HALL));
        PointServersAt(document, kSmallnineKind, roomPort);
        QJsonObject rooms = document["rooms"].toObject();
        QJsonObject room = rooms["smallnine"].toObject();
        QJsonObject round = room["round"].toObject();
        round.remove("bettingSeconds");
        for (auto value = pace.begin(); value != pace.end(); ++value)
            round[value.key()] = value.value();
        room["round"] = round;
        rooms["smallnine"] = room;
        document["rooms"] = rooms;
        const QString path = m_folder.filePath("hall.json");
        return WriteScenario(path, document) ? path : QString();
    }

    WORD StartServers(const QJsonObject& pace = QJsonObject())
    {
        // The room server reads the scenario only for its room: the port
        // it listens on is picked first and written into the hall after.
        const QString firstScenario = Scenario(0, pace);
        if (firstScenario.isEmpty())
            return 0;
        m_roomServer = std::make_unique<ScriptPeer>();
        const WORD roomPort = WORD(m_roomServer->StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_ROOM_PEER), "--scenario", firstScenario, "--room",
                                        "smallnine", "--port", "0", "--record", QString::fromStdString(m_record)}));
        if (roomPort == 0)
            return 0;
        const QString scenario = Scenario(roomPort, pace);
        return StartLogonServer(scenario);
    }


    // Opens the small-nine server and sits at the banker's table (table 1,
    // chair 1 is the banker's; the player takes chair 3).
    void SitAtTheBankersTable()
    {
        Frame().SendMessage(kFrameOpenServer, kSmallnineKind, 1);
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] { return Room() && Room()->Session().GetState() == ROOM_SERVING; }, 20000));
        CRoomViewItem& room = *Room();
        const CPoint chair = room.Grid().ChairCentre(0, 2);
        room.Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(chair.x, chair.y));
        room.Grid().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(chair.x, chair.y));
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] { return room.Session().GetOwnUser()->GetRecord()->wTableID == 0; }, 20000));
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] { return Contains(Lines(m_record), "{\"main\": 102, \"sub\": 1, \"hex\": \"00000000\""); }, 30000))
            << "twocard10 never asked for its scene; the room got:\n" << ::testing::PrintToString(Lines(m_record));
    }
    void ExpectEveryRequestWellFormed()
    {
        for (const std::string& line : Lines(m_record))
            EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
    }

    SessionTestFolder m_session;
};

} // namespace

TEST_F(SmallnineEndToEnd, ThePlayerSitsAtTheBankersTableAndTwocard10PlaysTheRound)
{
    const WORD logonPort = StartServers();
    ASSERT_NE(logonPort, 0) << "a test server did not start";
    StartLobbyAndLogOn(logonPort);
    ASSERT_TRUE(std::filesystem::exists(ProgramFolderPath() / "twocard10")) << "twocard10 is not in the program folder";

    SitAtTheBankersTable();
    // The round is played to the client; it keeps its link until the room goes.
    ProcessFor(1500);
    ExpectEveryRequestWellFormed();
}

// The round at a player's pace, with twocard10 on an X server of the
// test's own: a chip and a click on ShunMen during betting reach the room
// server as the bet request, which it books and echoes; the deal, the
// reveal and the settlement follow.
TEST_F(SmallnineEndToEnd, ABetByRealClicksReachesTheRoomServer)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    QJsonObject pace;
    pace["bettingSeconds"] = 8;
    pace["freeSeconds"] = 1;
    pace["revealSeconds"] = 2;
    pace["settleSeconds"] = 1;
    pace["rounds"] = 1;
    const WORD logonPort = StartServers(pace);
    ASSERT_NE(logonPort, 0) << "a test server did not start";
    StartLobbyAndLogOn(logonPort);
    // The lobby stays headless; the client it starts shows on the X server.
    setenv("DISPLAY", x.Display().toStdString().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    SitAtTheBankersTable();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string window;
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return !(window = xkit::FindWindow("Ver")).empty(); },
                                            15000))
        << "the game window is not on the X screen";
    // The second chip (10000) at (cx - 100, cy + 172), 48 square; ShunMen
    // from (cx - 347, cy - 233). Clicked until betting has opened.
    const std::string bet = "{\"main\": 100, \"sub\": 1, \"hex\": \"01000000000000001027000000000000\"";
    const bool placed = WindowTesting::ProcessUntil([&] {
        x.Output("mousemove --window " + window + " 316 565 sleep 0.2 click 1 sleep 0.2 mousemove --window " + window
                 + " 150 300 sleep 0.2 click 1");
        return Contains(Lines(m_record), bet);
    }, 12000);
    EXPECT_TRUE(placed) << "no bet request reached the room server:\n" << ::testing::PrintToString(Lines(m_record));
    // The deal, the reveal and the settlement go by; the client lives on.
    ProcessFor(4000);
    ExpectEveryRequestWellFormed();
}
