// The car-emblem road end to end: the whole lobby (its application object,
// its frame, its logon dialog) against the scripted logon server and the
// scripted room server playing the car-emblem room. The player logs on,
// opens the car-emblem server, clicks a chair, and the room starts the real
// carrowel10 of the program folder, which passes the lobby's version check,
// links and asks for its scene; the room's scripted round starts at the
// table; the room server's record shows every request it got well formed.
#include <filesystem>
#include <fstream>
#include <memory>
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
#include "RoomViewItem.h"
#include "ScriptPeer.h"
#include "SessionTestFolder.h"
#include "VirtualKeys.h"
#include "XServer.h"

namespace {

constexpr int kCarEmblemKind = 10031;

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

class CarwheelRoad : public LobbyRoadTest {
protected:
    // The car-emblem room's server on a free port, then the logon server
    // with the demonstration hall whose car-emblem server points at it.
    // The round's values given in `pace` replace the demonstration's.
    WORD StartServers(const QJsonObject& pace = QJsonObject())
    {
        QJsonObject document = ReadScenario(QStringLiteral(JV_DEMO_HALL));
        QJsonObject rooms = document["rooms"].toObject();
        QJsonObject room = rooms["carwheel"].toObject();
        QJsonObject round = room["round"].toObject();
        for (auto value = pace.begin(); value != pace.end(); ++value)
            round[value.key()] = value.value();
        room["round"] = round;
        rooms["carwheel"] = room;
        document["rooms"] = rooms;
        const QString roomScenario = m_folder.filePath("room.json");
        if (!WriteScenario(roomScenario, document))
            return 0;
        m_roomServer = std::make_unique<ScriptPeer>();
        const WORD roomPort = WORD(m_roomServer->StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_ROOM_PEER), "--scenario", roomScenario,
                                        "--room", "carwheel", "--port", "0", "--record",
                                        QString::fromStdString(m_record)}));
        if (roomPort == 0)
            return 0;
        PointServersAt(document, kCarEmblemKind, roomPort);
        const QString scenario = m_folder.filePath("hall.json");
        if (!WriteScenario(scenario, document))
            return 0;
        return StartLogonServer(scenario);
    }

    SessionTestFolder m_session;
};

} // namespace

TEST_F(CarwheelRoad, ThePlayerSitsAndTheClientPlaysTheRoom)
{
    const WORD logonPort = StartServers();
    ASSERT_NE(logonPort, 0) << "a test server did not start";
    StartLobbyAndLogOn(logonPort);

    Frame().SendMessage(kFrameOpenServer, kCarEmblemKind, 1);
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return Room() && Room()->Session().GetState() == ROOM_SERVING; }, 20000))
        << "the car-emblem room did not open";
    CRoomViewItem& room = *Room();
    const CPoint chair = room.Grid().ChairCentre(2, 1);
    room.Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(chair.x, chair.y));
    room.Grid().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(chair.x, chair.y));
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return room.Session().GetOwnUser()->GetRecord()->wTableID == 2; }, 20000));
    ASSERT_TRUE(std::filesystem::exists(ProgramFolderPath() / "carrowel10"));
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return Contains(Lines(m_record), "\"main\": 102, \"sub\": 1,"); }, 30000))
        << "carrowel10 never asked for its scene";
    // The room's betting time opens after five free seconds: the table plays.
    EXPECT_TRUE(WindowTesting::ProcessUntil([&] { return room.Session().Tables().IsPlaying(2); }, 15000))
        << "the room's round never started";
    WindowTesting::ProcessUntil([] { return false; }, 1000);
    const std::vector<std::string> record = Lines(m_record);
    EXPECT_TRUE(Contains(record, "{\"main\": 102, \"sub\": 1, \"hex\": \"00000000\", \"checked\": \"\"}"));
    for (const std::string& line : record)
        EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
}

// Two rounds at a quick pace with carrowel10 on an X server of the test's
// own: in each betting time a chip and an area are clicked, the bet reaches
// the room server, and the wheel's result and the settlement follow; the
// table goes from playing to free twice.
TEST_F(CarwheelRoad, TwoRoundsPlayedByRealClicksSettle)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    QJsonObject pace;
    pace["freeSeconds"] = 2;
    pace["bettingSeconds"] = 8;
    pace["wheelSeconds"] = 3;
    pace["rounds"] = 2;
    const WORD logonPort = StartServers(pace);
    ASSERT_NE(logonPort, 0) << "a test server did not start";
    StartLobbyAndLogOn(logonPort);

    Frame().SendMessage(kFrameOpenServer, kCarEmblemKind, 1);
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return Room() && Room()->Session().GetState() == ROOM_SERVING; }, 20000));
    CRoomViewItem& room = *Room();
    // The lobby stays headless; the client it starts shows on the X server.
    setenv("DISPLAY", x.Display().toStdString().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const CPoint chair = room.Grid().ChairCentre(2, 1);
    room.Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(chair.x, chair.y));
    room.Grid().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(chair.x, chair.y));
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return room.Session().GetOwnUser()->GetRecord()->wTableID == 2; }, 20000));
    std::string window;
    const bool shown = WindowTesting::ProcessUntil(
        [&] { return !(window = x.Output("search --onlyvisible --name Carrowel")).empty(); }, 20000);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ASSERT_TRUE(shown) << "the game window is not on the X screen";

    // The table's view fills the window's left 1040 x 738; the third chip
    // (10000) at (c - 501, d - 67), 52 square; area 3 the top row of the
    // second column.
    constexpr int kC = 520, kD = 369;
    const std::string bet = "\"sub\": 1, \"hex\": \"03000000000000001027000000000000\"";
    auto bets = [&] {
        int count = 0;
        for (const std::string& line : Lines(m_record))
            count += line.find(bet) != std::string::npos;
        return count;
    };
    int settled = 0;
    bool playing = false;
    auto watchTable = [&] {
        const bool now = room.Session().Tables().IsPlaying(2);
        settled += playing && !now;
        playing = now;
    };
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { watchTable(); return playing; }, 20000))
            << "round " << round << " never opened its betting time";
        const bool placed = WindowTesting::ProcessUntil([&] {
            watchTable();
            x.Output("mousemove --window " + window + " " + std::to_string(kC - 501 + 26) + " "
                     + std::to_string(kD - 67 + 26) + " sleep 0.2 click 1 sleep 0.2 mousemove --window " + window
                     + " " + std::to_string(kC - 64) + " " + std::to_string(kD - 110) + " sleep 0.2 click 1");
            return bets() >= round;
        }, 8000);
        ASSERT_TRUE(placed) << "no bet of round " << round << " reached the room server:\n"
                            << ::testing::PrintToString(Lines(m_record));
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { watchTable(); return settled >= round; }, 20000))
            << "round " << round << " did not settle";
    }
    for (const std::string& line : Lines(m_record))
        EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
}
