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

class GemsRoomRoad : public ::testing::Test {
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
    // The gem-symbol room on a free port, then the logon server with the
    // demonstration hall whose gem-symbol server points at it.
    WORD StartServers()
    {
        m_roomServer = std::make_unique<ScriptPeer>();
        const WORD roomPort = WORD(m_roomServer->StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_ROOM_PEER), "--scenario", QStringLiteral(JV_DEMO_HALL),
                                        "--room", "gems", "--port", "0", "--record", QString::fromStdString(m_record)}));
        if (roomPort == 0)
            return 0;
        QFile source(QStringLiteral(JV_DEMO_HALL));
        if (!source.open(QIODevice::ReadOnly))
            return 0;
        QJsonObject document = QJsonDocument::fromJson(source.readAll()).object();
        QJsonObject hall = document["hall"].toObject();
        QJsonArray servers = hall["servers"].toArray();
        for (int i = 0; i < servers.size(); ++i) {
            QJsonObject server = servers[i].toObject();
            if (server["kind"].toInt() == int(kGemsKind)) {
                server["port"] = roomPort;
                servers[i] = server;
            }
        }
        hall["servers"] = servers;
        document["hall"] = hall;
        const QString scenario = m_folder.filePath("hall.json");
        QFile target(scenario);
        if (!target.open(QIODevice::WriteOnly))
            return 0;
        target.write(QJsonDocument(document).toJson());
        target.close();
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
    void ClickChair(CRoomViewItem& room, WORD table, WORD chair)
    {
        const CPoint point = room.Grid().ChairCentre(table, chair);
        room.Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        room.Grid().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }

    SessionTestFolder m_session;
    QTemporaryDir m_folder;
    std::string m_record;
    std::unique_ptr<ScriptPeer> m_roomServer;
    std::unique_ptr<ScriptPeer> m_logonServer;
    std::unique_ptr<CGamePlazaApp> m_application;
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
        [&] { return Count(Lines(m_record), "\"main\": 100, \"sub\": 1,") > 0; }, 30000))
        << "pellucine10 never asked for its scene";
    const std::vector<std::string> record = Lines(m_record);
    EXPECT_GE(Count(record, "{\"main\": 100, \"sub\": 1, \"hex\": \"00000000\", \"checked\": \"\"}"), 1);
    for (const std::string& line : record)
        EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
}
