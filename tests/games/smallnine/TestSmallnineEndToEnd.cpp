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
#include "PlazaViewItem.h"
#include "RoomViewItem.h"
#include "ScriptPeer.h"
#include "ServerItemView.h"
#include "SessionTestFolder.h"

#include "VirtualKeys.h"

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

class SmallnineEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        g_GlobalUnits.GetUserRecord() = tagLobbyUser{};
        m_record = m_folder.filePath("room-requests.jsonl").toStdString();
    }
    void TearDown() override
    {
        if (m_application) {
            if (HWND frame = FindPlazaFrame())
                DestroyWindow(frame);
            WindowTesting::ProcessPendingMessages();
            m_application->ExitInstance();
            m_application.reset();
        }
        WindowTesting::ResetQuitRequest();
        g_GlobalUnits.GetUserRecord() = tagLobbyUser{};
        m_roomServer.reset();
        m_logonServer.reset();
    }

    // The demonstration hall with its small-nine server on the room
    // server's port, and the round sent at once instead of at a player's pace.
    QString Scenario(WORD roomPort)
    {
        QFile source(QStringLiteral(JV_DEMO_HALL));
        if (!source.open(QIODevice::ReadOnly))
            return QString();
        QJsonObject document = QJsonDocument::fromJson(source.readAll()).object();
        QJsonObject hall = document["hall"].toObject();
        QJsonArray servers = hall["servers"].toArray();
        for (int i = 0; i < servers.size(); ++i) {
            QJsonObject server = servers[i].toObject();
            if (server["kind"].toInt() == kSmallnineKind)
                server["port"] = roomPort;
            servers[i] = server;
        }
        hall["servers"] = servers;
        document["hall"] = hall;
        QJsonObject rooms = document["rooms"].toObject();
        QJsonObject room = rooms["smallnine"].toObject();
        QJsonObject round = room["round"].toObject();
        round.remove("bettingSeconds");
        room["round"] = round;
        rooms["smallnine"] = room;
        document["rooms"] = rooms;
        const QString path = m_folder.filePath("hall.json");
        QFile target(path);
        if (!target.open(QIODevice::WriteOnly))
            return QString();
        target.write(QJsonDocument(document).toJson());
        return path;
    }

    WORD StartServers()
    {
        // The room server reads the scenario only for its room: the port
        // it listens on is picked first and written into the hall after.
        const QString firstScenario = Scenario(0);
        if (firstScenario.isEmpty())
            return 0;
        m_roomServer = std::make_unique<ScriptPeer>();
        const WORD roomPort = WORD(m_roomServer->StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_ROOM_PEER), "--scenario", firstScenario, "--room",
                                        "smallnine", "--port", "0", "--record", QString::fromStdString(m_record)}));
        if (roomPort == 0)
            return 0;
        const QString scenario = Scenario(roomPort);
        m_logonServer = std::make_unique<ScriptPeer>();
        return WORD(m_logonServer->StartAndReadPort(QStringLiteral("python3"),
                                                    {QStringLiteral(JV_LOGON_PEER), "--scenario", scenario}));
    }

    void StartLobbyAndLogOn(WORD logonPort)
    {
        WriteLobbyIni("FLASH_PLATFORM=0\nENABLECHAT=1\nLOGIN_IP_0=127.0.0.1\nLOGIN_IP_NAME_0=本机\nLOGON_PORT="
                      + std::to_string(logonPort) + "\n");
        m_application = std::make_unique<CGamePlazaApp>();
        ASSERT_TRUE(m_application->InitInstance());
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Logon().GetSafeHwnd() && Logon().IsWindowVisible(); }));
        Type(kAccountBoxId, u"demo");
        Type(kLogonPasswordEdit, u"demo1234");
        WindowTesting::InjectKey(VK_RETURN);
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] { return Frame().GetPlazaPage().IsLoggedOn() && Frame().GetServerTree().GetCount() > 0; }, 20000));
    }

    CGameFrame& Frame()
    {
        if (m_application->m_pMainWnd == nullptr)
            throw std::runtime_error("the lobby has no main window");
        return *dynamic_cast<CGameFrame*>(m_application->m_pMainWnd);
    }
    CDlgLogon& Logon() { return Frame().GetPlazaPage().GetLogonDialog(); }
    CRoomViewItem* Room() { return dynamic_cast<CRoomViewItem*>(Frame().GetViewWindow()); }

    void Type(UINT controlId, const std::u16string& text)
    {
        CWnd* control = Logon().GetDlgItem(int(controlId));
        ASSERT_NE(control, nullptr);
        control->SetWindowText(u"");
        control->SetFocus();
        WindowTesting::InjectText(text);
    }

    SessionTestFolder m_session;
    QTemporaryDir m_folder;
    std::string m_record;
    std::unique_ptr<ScriptPeer> m_roomServer;
    std::unique_ptr<ScriptPeer> m_logonServer;
    std::unique_ptr<CGamePlazaApp> m_application;
};

} // namespace

TEST_F(SmallnineEndToEnd, ThePlayerSitsAtTheBankersTableAndTwocard10PlaysTheRound)
{
    const WORD logonPort = StartServers();
    ASSERT_NE(logonPort, 0) << "a test server did not start";
    StartLobbyAndLogOn(logonPort);
    ASSERT_TRUE(std::filesystem::exists(ProgramFolderPath() / "twocard10")) << "twocard10 is not in the program folder";

    Frame().SendMessage(kFrameOpenServer, kSmallnineKind, 1);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Room() && Room()->Session().GetState() == ROOM_SERVING; },
                                            20000));
    CRoomViewItem& room = *Room();
    // The banker sits at table 1, chair 1; the player takes chair 3 there.
    const CPoint chair = room.Grid().ChairCentre(0, 2);
    room.Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(chair.x, chair.y));
    room.Grid().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(chair.x, chair.y));
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return room.Session().GetOwnUser()->GetRecord()->wTableID == 0; },
                                            20000));
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return Contains(Lines(m_record), "{\"main\": 100, \"sub\": 1, \"hex\": \"00000000\""); }, 30000))
        << "twocard10 never asked for its scene; the room got:\n" << ::testing::PrintToString(Lines(m_record));
    // The round is played to the client; it keeps its link until the room goes.
    WindowTesting::ProcessUntil([] { return false; }, 1500);
    for (const std::string& line : Lines(m_record))
        EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
}
