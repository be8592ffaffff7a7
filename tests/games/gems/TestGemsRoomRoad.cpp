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
    // The gem-symbol room's server on a free port, then the logon server
    // with the demonstration hall whose gem-symbol server points at it.
    WORD StartServers()
    {
        m_roomServer = std::make_unique<ScriptPeer>();
        const WORD roomPort = WORD(m_roomServer->StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_ROOM_PEER), "--scenario", QStringLiteral(JV_DEMO_HALL),
                                        "--room", "gems", "--port", "0", "--record",
                                        QString::fromStdString(m_record)}));
        if (roomPort == 0)
            return 0;
        QJsonObject document = ReadScenario(QStringLiteral(JV_DEMO_HALL));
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
