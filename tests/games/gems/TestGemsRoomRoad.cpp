// The gem-symbol room end to end: the whole lobby against the scripted
// logon server and the scripted room server playing the demonstration
// hall's gem-symbol room. The player logs on, opens the gem-symbol server
// (the lobby checks the program's version against the hall's), clicks a
// chair, and the room starts the real pellucine10 of the program folder,
// which asks for its scene; the room server then plays its games to it.
// The room server's record of the requests is checked: every one matched
// its record table.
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
#include "RoomViewItem.h"
#include "ScriptPeer.h"
#include "SessionTestFolder.h"

#include "VirtualKeys.h"
#include "XServer.h"

namespace {

constexpr DWORD kGemsKind = 10012;

std::vector<std::string> Lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

int Count(const std::vector<std::string>& lines, const std::string& wanted)
{
    int count = 0;
    for (const std::string& line : lines)
        count += line.find(wanted) != std::string::npos;
    return count;
}

class GemsRoomRoad : public LobbyRoadTest {
protected:
    // The gem-symbol room on a free port, then the logon server with the
    // demonstration hall whose gem-symbol server points at it.
    // The round's values given in `pace` replace the demonstration's.
    WORD StartServers(const QJsonObject& pace = QJsonObject())
    {
        QJsonObject document = ReadScenario(QStringLiteral(JV_DEMO_HALL));
        QJsonObject rooms = document["rooms"].toObject();
        QJsonObject room = rooms["gems"].toObject();
        QJsonObject round = room["round"].toObject();
        for (auto value = pace.begin(); value != pace.end(); ++value)
            round[value.key()] = value.value();
        room["round"] = round;
        rooms["gems"] = room;
        document["rooms"] = rooms;
        const QString roomScenario = m_folder.filePath("room.json");
        if (!WriteScenario(roomScenario, document))
            return 0;
        m_roomServer = std::make_unique<ScriptPeer>();
        const WORD roomPort = WORD(m_roomServer->StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_ROOM_PEER), "--scenario", roomScenario,
                                        "--room", "gems", "--port", "0", "--record", QString::fromStdString(m_record)}));
        if (roomPort == 0)
            return 0;
        PointServersAt(document, int(kGemsKind), roomPort);
        const QString scenario = m_folder.filePath("hall.json");
        if (!WriteScenario(scenario, document))
            return 0;
        return StartLogonServer(scenario);
    }
    void ClickChair(CRoomViewItem& room, WORD table, WORD chair)
    {
        const CPoint point = room.Grid().ChairCentre(table, chair);
        room.Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        room.Grid().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }

    SessionTestFolder m_session;
};

} // namespace

TEST_F(GemsRoomRoad, ThePlayerSitsAndTheRealClientPlaysTheRoom)
{
    ASSERT_TRUE(std::filesystem::exists(ProgramFolderPath() / "pellucine10"));
    const WORD logonPort = StartServers();
    ASSERT_NE(logonPort, 0) << "a test server did not start";
    StartLobbyAndLogOn(logonPort);

    Frame().SendMessage(kFrameOpenServer, kGemsKind, 1);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Room() && Room()->Session().GetState() == ROOM_SERVING; },
                                            20000))
        << "the gem-symbol room did not open (a refused client version?)";
    CRoomViewItem& room = *Room();
    ClickChair(room, 2, 3);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return room.Session().GetOwnUser()->GetRecord()->wTableID == 2; },
                                            20000));
    // The room starts pellucine10, which links and asks for its scene.
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return Count(Lines(m_record), "\"main\": 102, \"sub\": 1,") > 0; }, 30000))
        << "pellucine10 never asked for its scene";
    const std::vector<std::string> record = Lines(m_record);
    EXPECT_GE(Count(record, "{\"main\": 102, \"sub\": 1, \"hex\": \"00000000\", \"checked\": \"\"}"), 1);
    for (const std::string& line : record)
        EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
}

// Two games at a quick pace with pellucine10 on an X server of the test's
// own: in each betting time a chip and an area are clicked, the bet reaches
// the room server, and the result and the game's end follow; the table goes
// from playing to free twice.
TEST_F(GemsRoomRoad, TwoGamesPlayedByRealClicksSettle)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    QJsonObject pace;
    pace["freeSeconds"] = 2;
    pace["betSeconds"] = 8;
    pace["resultSeconds"] = 3;
    pace["games"] = 2;
    const WORD logonPort = StartServers(pace);
    ASSERT_NE(logonPort, 0) << "a test server did not start";
    StartLobbyAndLogOn(logonPort);

    Frame().SendMessage(kFrameOpenServer, kGemsKind, 1);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Room() && Room()->Session().GetState() == ROOM_SERVING; },
                                            20000));
    CRoomViewItem& room = *Room();
    // The lobby stays headless; the client it starts shows on the X server.
    setenv("DISPLAY", x.Display().toStdString().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    ClickChair(room, 2, 3);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return room.Session().GetOwnUser()->GetRecord()->wTableID == 2; },
                                            20000));
    std::string window;
    const bool shown = WindowTesting::ProcessUntil(
        [&] { return !(window = x.Output("search --onlyvisible --name Pellucine")).empty(); }, 20000);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ASSERT_TRUE(shown) << "the game window is not on the X screen";

    // The view fills the window's left 1024 x 738: chip 2 (500) at
    // (cx - 481, cy - 67), 52 square; area 0 from (cx + 278, cy + 232).
    const std::string bet = "\"sub\": 1, \"hex\": \"0000000000000000f401000000000000\"";
    int settled = 0;
    bool playing = false;
    auto watchTable = [&] {
        const bool now = room.Session().Tables().IsPlaying(2);
        settled += playing && !now;
        playing = now;
    };
    for (int game = 1; game <= 2; ++game) {
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { watchTable(); return playing; }, 20000))
            << "game " << game << " never opened its betting time";
        const bool placed = WindowTesting::ProcessUntil([&] {
            watchTable();
            x.Output("mousemove --window " + window + " 57 328 sleep 0.2 click 1 sleep 0.2 mousemove --window "
                     + window + " 832 660 sleep 0.2 click 1");
            return Count(Lines(m_record), bet) >= game;
        }, 7000);
        ASSERT_TRUE(placed) << "no bet of game " << game << " reached the room server:\n"
                            << ::testing::PrintToString(Lines(m_record));
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { watchTable(); return settled >= game; }, 20000))
            << "game " << game << " did not settle";
    }
    for (const std::string& line : Lines(m_record))
        EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
}
