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
#include "ProcessFor.h"
#include "RoomViewItem.h"
#include "ScriptPeer.h"
#include "SessionTestFolder.h"
#include "VirtualKeys.h"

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
    WORD StartServers()
    {
        m_roomServer = std::make_unique<ScriptPeer>();
        const WORD roomPort = WORD(m_roomServer->StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_ROOM_PEER), "--scenario", QStringLiteral(JV_DEMO_HALL),
                                        "--room", "carwheel", "--port", "0", "--record",
                                        QString::fromStdString(m_record)}));
        if (roomPort == 0)
            return 0;
        QJsonObject document = ReadScenario(QStringLiteral(JV_DEMO_HALL));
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
    ProcessFor(1000);
    const std::vector<std::string> record = Lines(m_record);
    EXPECT_TRUE(Contains(record, "{\"main\": 102, \"sub\": 1, \"hex\": \"00000000\", \"checked\": \"\"}"));
    for (const std::string& line : record)
        EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
}
