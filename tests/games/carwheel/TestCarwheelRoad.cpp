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
#include "PlazaViewItem.h"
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

class CarwheelRoad : public ::testing::Test {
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
        QFile source(QStringLiteral(JV_DEMO_HALL));
        if (!source.open(QIODevice::ReadOnly))
            return 0;
        QJsonObject document = QJsonDocument::fromJson(source.readAll()).object();
        QJsonObject hall = document["hall"].toObject();
        QJsonArray servers = hall["servers"].toArray();
        for (int i = 0; i < servers.size(); ++i) {
            QJsonObject server = servers[i].toObject();
            if (server["kind"].toInt() == kCarEmblemKind) {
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

    CGameFrame& Frame() { return *dynamic_cast<CGameFrame*>(m_application->m_pMainWnd); }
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
        [&] { return Contains(Lines(m_record), "\"main\": 100, \"sub\": 1,"); }, 30000))
        << "carrowel10 never asked for its scene";
    // The room's betting time opens after five free seconds: the table plays.
    EXPECT_TRUE(WindowTesting::ProcessUntil([&] { return room.Session().Tables().IsPlaying(2); }, 15000))
        << "the room's round never started";
    WindowTesting::ProcessUntil([] { return false; }, 1000);
    const std::vector<std::string> record = Lines(m_record);
    EXPECT_TRUE(Contains(record, "{\"main\": 100, \"sub\": 1, \"hex\": \"00000000\", \"checked\": \"\"}"));
    for (const std::string& line : record)
        EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
}
