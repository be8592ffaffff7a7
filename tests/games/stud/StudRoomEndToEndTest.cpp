// The road a new user takes to a stud table: the whole lobby against the
// scripted logon server and the scripted room server of the demonstration
// hall's stud room. The player logs on, opens the stud server, clicks the
// free chair of the first table, and the room starts the real studpoker
// from the program folder. The player presses start and then plays the
// game the room's script deals (follows, a show hand) to its end; the room
// server's record holds every request of the client, each checked by the
// script, with the exact bytes of the bets.
#include <cstdlib>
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
#include "ProcessFor.h"
#include "RoomViewItem.h"
#include "ScriptPeer.h"
#include "SessionTestFolder.h"
#include "BetRules.h"
#include "StudControlIds.h"

#include "VirtualKeys.h"

namespace {

constexpr WORD kStudKind = 10001;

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

class StudRoomEndToEndTest : public LobbyRoadTest {
protected:
    // The stud room's server on a free port, its script without pauses,
    // then the logon server with the hall's stud server pointing at it.
    WORD StartServers()
    {
        QJsonObject document = ReadScenario(QStringLiteral(JV_DEMO_HALL));
        QJsonObject rooms = document["rooms"].toObject();
        QJsonObject stud = rooms["stud"].toObject();
        QJsonObject round = stud["round"].toObject();
        round["stepSeconds"] = 0;
        stud["round"] = round;
        rooms["stud"] = stud;
        document["rooms"] = rooms;
        const QString roomScenario = m_folder.filePath("room.json");
        if (!WriteScenario(roomScenario, document))
            return 0;
        m_roomServer = std::make_unique<ScriptPeer>();
        const WORD roomPort = WORD(m_roomServer->StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_ROOM_PEER), "--scenario", roomScenario, "--room", "stud",
                                        "--port", "0", "--record", QString::fromStdString(m_record)}));
        if (roomPort == 0)
            return 0;
        PointServersAt(document, kStudKind, roomPort);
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
    bool AwaitRecord(const std::string& wanted, int count, int milliseconds = 20000)
    {
        return WindowTesting::ProcessUntil([&] { return Count(Lines(m_record), wanted) >= count; }, milliseconds);
    }
    // A press of one of the game window's buttons, as its view reports it.
    void Press(HWND game, UINT message, LPARAM lParam = 0) { ::PostMessage(game, message, 0, lParam); }

    SessionTestFolder m_session;
};

} // namespace

TEST_F(StudRoomEndToEndTest, ANewUserSitsAtAStudTableAndPlaysAGameToItsEnd)
{
    const WORD logonPort = StartServers();
    ASSERT_NE(logonPort, 0) << "a test server did not start";
    StartLobbyAndLogOn(logonPort);

    Frame().SendMessage(kFrameOpenServer, kStudKind, 1);
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return Room() && Room()->Session().GetState() == ROOM_SERVING; }, 20000));
    CRoomViewItem& room = *Room();
    ClickChair(room, 0, 2);
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return room.Session().GetOwnUser()->GetRecord()->wChairID == 2; }, 20000));
    ASSERT_TRUE(AwaitRecord("\"main\": 102, \"sub\": 1,", 1, 30000)) << "studpoker never asked for its scene";
    HWND game = nullptr;
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return (game = FindWindow(nullptr, u"游戏大厅：梭哈游戏 -- Ver：1.2.0.0")) != nullptr; }, 10000))
        << "no stud game window";

    // Start, then a follow in the first betting round (nothing to follow:
    // 0), a follow in the second (the scripted raise of two cells, made by
    // the better face-up cards that open that round: 200), a follow in the
    // third (0 again) and a show hand in the fourth.
    Press(game, stud::WM_STUD_START);
    ASSERT_TRUE(AwaitRecord("\"main\": 102, \"sub\": 2,", 1)) << "no ready";
    ProcessFor(2500);
    Press(game, stud::WM_STUD_BET, stud::kBetFollow);
    ASSERT_TRUE(AwaitRecord("{\"main\": 100, \"sub\": 1, \"hex\": \"0000000000000000\", \"checked\": \"\"}", 1));
    ProcessFor(1500);
    Press(game, stud::WM_STUD_BET, stud::kBetFollow);
    ASSERT_TRUE(AwaitRecord("{\"main\": 100, \"sub\": 1, \"hex\": \"c800000000000000\", \"checked\": \"\"}", 1));
    ProcessFor(1500);
    Press(game, stud::WM_STUD_BET, stud::kBetFollow);
    ASSERT_TRUE(AwaitRecord("{\"main\": 100, \"sub\": 1, \"hex\": \"0000000000000000\", \"checked\": \"\"}", 2));
    ProcessFor(1500);
    // Limit 5000 less the ante and the 200 of the rounds before: 4700.
    Press(game, stud::WM_STUD_SHOW_HAND);
    ASSERT_TRUE(AwaitRecord("{\"main\": 100, \"sub\": 1, \"hex\": \"5c12000000000000\", \"checked\": \"\"}", 1));
    // The end comes with the last cards; start comes back after it.
    ProcessFor(5500);
    Press(game, stud::WM_STUD_START);
    ASSERT_TRUE(AwaitRecord("\"main\": 102, \"sub\": 2,", 2)) << "no second ready after the end";
    for (const std::string& line : Lines(m_record))
        EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
    Press(game, stud::WM_STUD_LEAVE);
}
