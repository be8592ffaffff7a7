// The main road end to end: the whole lobby (its application object, its
// frame, its logon dialog) against the scripted logon server and the
// scripted room server on 127.0.0.1. The player logs on, opens the first
// bull-hand server, clicks a chair, and the room starts the game client of
// the program folder (the real torvane10 when it is there, else the tests'
// own client under that name), which plays the frame's opening; the room
// server then plays its scripted round. The room server's record of the
// requests and the client's log of its channel are checked, and a room
// link lost in the middle of the game stops the client and leaves the lobby
// working.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "ProcessFor.h"
#include "SystemMetrics.h"

#include "DlgLogon.h"
#include "FileLines.h"
#include "GameFrame.h"
#include "GamePlazaApp.h"
#include "IniFile.h"
#include "GlobalUnits.h"
#include "LobbyGlobals.h"
#include "LobbyHallTestSupport.h"
#include "Messagedlg.h"
#include "PlazaViewItem.h"
#include "RoomControlIds.h"
#include "RoomViewItem.h"
#include "ScriptPeer.h"
#include "ServerItemView.h"
#include "SessionTestFolder.h"

#include "Global.h"
#include "VirtualKeys.h"
#include "ByteOrder.h"
#include "WindowStyles.h"

namespace {

// Where the room's item area starts when the user list's band ends at q:
// 4 pixels under the list, which stops the skin's band height above q.
int ItemAreaTop(int q)
{
    return q - CINIFile(CINIFile::GetAppPath() + u"Images/skin.ini").GetKeyVal(u"HALL", u"ROOM_USERLIST_HEIGHT", 78) + 4;
}

// Answers every message box the lobby shows with OK and keeps its text.
class MessageBoxAnswers {
public:
    MessageBoxAnswers()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            HWND window = FindWindow(nullptr, CGlobal::instance().GetMessageCaption());
            if (!window && !roomCaption.IsEmpty())
                window = FindWindow(nullptr, roomCaption);
            auto* box = window ? dynamic_cast<CMessagedlg*>(CWnd::FromHandle(window)) : nullptr;
            if (!box || m_answered.count(window))
                return;
            m_answered.insert(window);
            texts.push_back(box->GetText());
            box->EndDialog(IDOK);
        });
        m_poll.start(1);
    }
    bool Saw(const char16_t* text) const
    {
        for (const CString& shown : texts)
            if (shown == CString(text))
                return true;
        return false;
    }
    std::vector<CString> texts;
    // The open room's boxes carry its server's name.
    CString roomCaption;

private:
    QTimer m_poll;
    std::set<HWND> m_answered;
};

// Stands in for the large photo loader: keeps the requests it is sent.
class PhotoLoaderRecorder : public CWnd {
public:
    std::vector<CopyDataNotice> notices;

    BOOL CreateWindowNow()
    {
        return CreateEx(0, u"PhotoLoaderRecorder", u"FACEDOWNLOAD", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }

protected:
    BOOL OnCopyData(CWnd*, COPYDATASTRUCT* data) override
    {
        const auto* bytes = static_cast<const unsigned char*>(data->lpData);
        notices.push_back({data->dwData, data->cbData, std::vector<unsigned char>(bytes, bytes + data->cbData)});
        return TRUE;
    }
};

using test_files::Lines;

bool Contains(const std::vector<std::string>& lines, const std::string& wanted)
{
    for (const std::string& line : lines)
        if (line.find(wanted) != std::string::npos)
            return true;
    return false;
}

class RoomEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        g_GlobalUnits.GetUserRecord() = tagLobbyUser{};
        m_record = m_folder.filePath("room-requests.jsonl").toStdString();
        m_clientLog = m_folder.filePath("client.log").toStdString();
        setenv("JV_TEST_CLIENT_LOG", m_clientLog.c_str(), 1);
        setenv("JV_TEST_CLIENT_MODE", "play", 1);
    }

    void TearDown() override
    {
        m_answers.reset();
        m_photos.reset();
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
        unsetenv("JV_TEST_CLIENT_LOG");
        unsetenv("JV_TEST_CLIENT_MODE");
    }

    // The room server on a free port, then the logon server with the
    // demonstration hall whose first bull-hand server points at it.
    WORD StartServers()
    {
        QFile source(QStringLiteral(JV_DEMO_HALL));
        if (!source.open(QIODevice::ReadOnly))
            return 0;
        QJsonObject document = QJsonDocument::fromJson(source.readAll()).object();
        // The bull-hand round sent at once instead of at a player's pace.
        QJsonObject rooms = document["rooms"].toObject();
        QJsonObject bullhand = rooms["bullhand"].toObject();
        QJsonObject round = bullhand["round"].toObject();
        round.remove("bettingSeconds");
        bullhand["round"] = round;
        rooms["bullhand"] = bullhand;
        document["rooms"] = rooms;
        const QString roomScenario = m_folder.filePath("room.json");
        QFile roomTarget(roomScenario);
        if (!roomTarget.open(QIODevice::WriteOnly))
            return 0;
        roomTarget.write(QJsonDocument(document).toJson());
        roomTarget.close();
        m_roomServer = std::make_unique<ScriptPeer>();
        const WORD roomPort = WORD(m_roomServer->StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_ROOM_PEER), "--scenario", roomScenario,
                                        "--port", "0", "--record", QString::fromStdString(m_record)}));
        if (roomPort == 0)
            return 0;
        QJsonObject hall = document["hall"].toObject();
        QJsonArray servers = hall["servers"].toArray();
        QJsonObject first = servers[0].toObject();
        first["port"] = roomPort;
        servers[0] = first;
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

    void StartLobbyAndLogOn(WORD logonPort, bool chat = true)
    {
        WriteLobbyIni(std::string("FLASH_PLATFORM=0\n") + (chat ? "ENABLECHAT=1\n" : "") + "LOGIN_IP_0=127.0.0.1\nLOGIN_IP_NAME_0=本机\nLOGON_PORT="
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

    // Logs on, answers the lobby's boxes from then on (m_answers), puts a
    // recorder in the large photo loader's place (m_photos) and opens the
    // first bull-hand server: the room logs on and serves.
    void OpenTheFirstRoom()
    {
        const WORD logonPort = StartServers();
        ASSERT_NE(logonPort, 0) << "a test server did not start";
        ASSERT_NO_FATAL_FAILURE(StartLobbyAndLogOn(logonPort));
        m_answers = std::make_unique<MessageBoxAnswers>();
        if (HWND loader = FindWindow(nullptr, u"FACEDOWNLOAD"))
            DestroyWindow(loader);
        m_photos = std::make_unique<PhotoLoaderRecorder>();
        ASSERT_TRUE(m_photos->CreateWindowNow());
        Frame().SendMessage(kFrameOpenServer, 10011, 1);
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] { return Room() && Room()->Session().GetState() == ROOM_SERVING; }, 20000))
            << ::testing::PrintToString(m_answers->texts.size());
        m_answers->roomCaption = Room()->MessageCaption();
    }

    // A click on chair 1 of table 3 seats the player; the room starts the
    // game client of the program folder, which asks for its scene.
    // `ownClient` says whether that is the tests' own client, which logs
    // what it is sent.
    void SitAtTheThirdTable(CRoomViewItem& room, bool& ownClient)
    {
        ClickChair(room, 2, 1);
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] { return room.Session().GetOwnUser()->GetRecord()->wTableID == 2; }, 20000));
        const std::filesystem::path client = ProgramFolderPath() / "torvane10";
        ownClient = std::filesystem::is_symlink(client)
            && std::filesystem::read_symlink(client).filename() == "room_test_client";
        // The scripted round runs once the client has asked for its scene: a
        // betting client such as torvane10 never says it is ready.
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] { return Contains(Lines(m_record), "\"main\": 102, \"sub\": 1,"); }, 30000))
            << "the client never asked for its scene";
    }

    // A session of its own, so that no other test's windows are found.
    SessionTestFolder m_session;
    QTemporaryDir m_folder;
    std::string m_record;
    std::string m_clientLog;
    std::unique_ptr<ScriptPeer> m_roomServer;
    std::unique_ptr<ScriptPeer> m_logonServer;
    std::unique_ptr<CGamePlazaApp> m_application;
    std::unique_ptr<MessageBoxAnswers> m_answers;
    std::unique_ptr<PhotoLoaderRecorder> m_photos;
};

} // namespace

// The player opens the first bull-hand server: the room logs on and shows
// the tables and the users, and asks for every arriving user's photo.
TEST_F(RoomEndToEndTest, TheRoomShowsItsTablesAndUsersAndAsksForTheirPhotos)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstRoom());
    CRoomViewItem& room = *Room();
    EXPECT_TRUE(room.IsWindowVisible());
    EXPECT_EQ(room.Session().Users().GetUserCount(), 8);
    EXPECT_EQ(room.UserList().GetItemCount(), 8);
    EXPECT_TRUE(room.Session().Tables().IsLocked(4));
    // The grid's pointer over a chair is the program's own.
    EXPECT_NE(m_application->LoadCursor(131), nullptr);
    // Code 1, the user id at byte 20 of 72 bytes, nothing else.
    ASSERT_EQ(m_photos->notices.size(), 8u);
    for (const CopyDataNotice& notice : m_photos->notices) {
        EXPECT_EQ(notice.dataWord, 1u);
        ASSERT_EQ(notice.size, 72u);
        const DWORD userId = ReadU32(notice.bytes.data(), 20);
        EXPECT_NE(room.Session().Users().FindByUserId(userId), nullptr) << userId;
        std::vector<unsigned char> rest = notice.bytes;
        WriteU32(rest.data(), 20, 0);
        EXPECT_EQ(rest, std::vector<unsigned char>(72, 0));
    }
}

// The splitter keeps to 2/5 of the width or more; the chat pane fills what
// the list and the input leave; the splitter's button folds the side panel
// away and brings it back.
TEST_F(RoomEndToEndTest, TheSplitterKeepsItsBoundsAndTheChatPaneFillsWhatIsLeft)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstRoom());
    CRoomViewItem& room = *Room();
    CRect client;
    room.GetClientRect(&client);
    room.OnSplitterEvent(&room.Splitter(), room_controls::kSplitter, client.Width() / 5, 0);
    EXPECT_EQ(PlaceIn(room, room.Splitter()).left, client.Width() * 2 / 5);
    EXPECT_EQ(PlaceIn(room, room.Grid()).Width(), client.Width() * 2 / 5);
    // The chat pane lies under the user list's band and the item area,
    // which starts 4 pixels under the list, and ends where it would
    // without the items.
    const int q = client.Height() * 3 / 7;
    const int chatTop = std::max(q + 38, ItemAreaTop(q) + RoomBankItemsWindows::ItemAreaHeight());
    EXPECT_EQ(PlaceIn(room, room.ChatPane()).top, chatTop);
    EXPECT_EQ(PlaceIn(room, room.ChatPane()).bottom, client.Height() - 62);
    // Folded away, then back at 78 % of the width, or as far left of that
    // as the user list needs to show its columns whole beside its scroll
    // bar.
    room.OnSplitterButton(&room.Splitter(), nullptr);
    EXPECT_EQ(PlaceIn(room, room.Splitter()).left, client.Width() - 7);
    room.OnSplitterButton(&room.Splitter(), nullptr);
    int columns = 0;
    for (int i = 0; i < room.UserList().GetColumnCount(); ++i)
        columns += room.UserList().GetColumnWidth(i);
    const int listNeed = columns + GetSystemMetrics(SM_CXVSCROLL) + 4;
    EXPECT_EQ(PlaceIn(room, room.Splitter()).left, std::min(client.Width() * 78 / 100, client.Width() - 8 - listNeed));
    EXPECT_GE(PlaceIn(room, room.UserList()).Width(), listNeed);
}

// The emoticon picker puts its text into the chat input; the makers'
// address after "/:" shows their line instead of going out.
TEST_F(RoomEndToEndTest, TheEmoticonPickerTypesIntoTheChatInputAndTheMakersAddressShowsTheirLine)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstRoom());
    CRoomViewItem& room = *Room();
    room.SendMessage(WM_COMMAND, room_controls::kExpression, 0);
    ASSERT_TRUE(room.Expressions().IsWindowVisible());
    WindowTesting::Click(room.Expressions().m_hWnd, CPoint(3 * CExpression::kCell + 10, 10));
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] {
        CString typed;
        room.ChatInput().GetWindowText(typed);
        return typed == CString(u"/得意");
    }));
    EXPECT_FALSE(room.Expressions().IsWindowVisible());

    room.ChatInput().SetWindowText(u"/:www.vexlorin.example");
    room.SendChatInput();
    CString typed;
    room.ChatInput().GetWindowText(typed);
    EXPECT_EQ(typed, CString(u"/:www.vexlorin.example"));
    CString pane;
    room.ChatPane().GetWindowText(pane);
    EXPECT_NE(pane.str().find(u"制作：Vexlorin 出品 · Jolvo 游戏大厅"), std::u16string::npos);
    // Nothing went out as chat: what the room sends reaches the room
    // server's record well within this time.
    ProcessFor(500);
    EXPECT_FALSE(Contains(Lines(m_record), "{\"main\": 2, \"sub\": 200,"));
}

// A click on a chair of table 3: the sit request, the seat, the client and
// the scripted round; the start button (a child of the grid) asks to start
// with the player's table and chair. The room server records every request
// byte for byte.
TEST_F(RoomEndToEndTest, ThePlayerSitsAndTheClientPlaysARound)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstRoom());
    CRoomViewItem& room = *Room();
    bool ownClient = false;
    ASSERT_NO_FATAL_FAILURE(SitAtTheThirdTable(room, ownClient));
    if (ownClient) {
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] { return Contains(Lines(m_record), "\"main\": 102, \"sub\": 2,"); }, 30000))
            << "the tests' client never said it was ready";
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Contains(Lines(m_clientLog), "3/5 0"); }, 20000));
        const std::vector<std::string> log = Lines(m_clientLog);
        EXPECT_TRUE(Contains(log, "2/1 188"));
        EXPECT_TRUE(Contains(log, "4/1 0"));
        EXPECT_TRUE(Contains(log, "cmd 102/101"));
        EXPECT_TRUE(Contains(log, "1/2 65 cmd 100/109"));
        EXPECT_TRUE(Contains(log, "1/2 60 cmd 100/102"));
        EXPECT_TRUE(Contains(log, "3/4 0"));
    }
    room.Grid().SendMessage(WM_COMMAND, room_controls::kStartButton, 0);
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return Contains(Lines(m_record), "{\"main\": 101, \"sub\": 3, \"hex\": \"02000100\""); }, 10000));

    const std::vector<std::string> record = Lines(m_record);
    EXPECT_TRUE(Contains(record, "{\"main\": 2, \"sub\": 1, \"hex\": \"02000100000002000000\", \"checked\": \"\"}"));
    EXPECT_TRUE(Contains(record, "{\"main\": 102, \"sub\": 1, \"hex\": \"00000000\", \"checked\": \"\"}"));
    EXPECT_TRUE(Contains(record, "{\"main\": 2, \"sub\": 202,"));
    EXPECT_FALSE(Contains(record, "{\"main\": 2, \"sub\": 200,"));
    for (const std::string& line : record)
        EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
}

// The room server goes away in the middle of the game: the client is
// stopped, the player told, the photo loader told to drop its queue, and
// the lobby goes on with its plaza page.
TEST_F(RoomEndToEndTest, ALostLinkStopsTheClientAndLeavesTheLobbyWorking)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstRoom());
    CRoomViewItem& room = *Room();
    bool ownClient = false;
    ASSERT_NO_FATAL_FAILURE(SitAtTheThirdTable(room, ownClient));
    const size_t asked = m_photos->notices.size();

    room.Session().GetOwnUser()->GetRecord()->cbUserStatus = US_PLAY;
    m_roomServer.reset();
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Room() == nullptr; }, 30000));
    EXPECT_TRUE(m_answers->Saw(u"由于网络问题，您已经与服务器断开连接，请重新连接"));
    // Code 3, 72 zeros.
    ASSERT_GT(m_photos->notices.size(), asked);
    EXPECT_EQ(m_photos->notices.back().dataWord, 3u);
    EXPECT_EQ(m_photos->notices.back().bytes, std::vector<unsigned char>(72, 0));
    if (ownClient) {
        EXPECT_TRUE(WindowTesting::ProcessUntil([&] { return Contains(Lines(m_clientLog), "4/2 0"); }, 10000));
    }
    EXPECT_TRUE(IsWindowVisible(FindPlazaFrame()));
    EXPECT_EQ(Frame().GetViewWindow(), static_cast<CWnd*>(&Frame().GetPlazaPage()));
}

TEST_F(RoomEndToEndTest, WithoutEnableChatTheRoomHidesItsInputAndItsChatPaneIsTaller)
{
    const WORD logonPort = StartServers();
    ASSERT_NE(logonPort, 0) << "a test server did not start";
    StartLobbyAndLogOn(logonPort, false);
    MessageBoxAnswers answers;
    Frame().SendMessage(kFrameOpenServer, 10011, 1);
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return Room() && Room()->Session().GetState() == ROOM_SERVING; }, 20000));
    CRoomViewItem& room = *Room();
    EXPECT_FALSE(room.ChatInput().IsWindowVisible());
    EXPECT_FALSE(room.ChatTarget().IsWindowVisible());
    EXPECT_FALSE(room.GetDlgItem(room_controls::kSendChat)->IsWindowVisible());
    EXPECT_FALSE(room.GetDlgItem(room_controls::kExpression)->IsWindowVisible());
    EXPECT_TRUE(room.ChatPane().IsWindowVisible());
    CRect client;
    room.GetClientRect(&client);
    CRect pane;
    room.ChatPane().GetWindowRect(&pane);
    const int q = client.Height() * 3 / 7;
    const int chatTop = std::max(q + 38, ItemAreaTop(q) + RoomBankItemsWindows::ItemAreaHeight());
    EXPECT_EQ(pane.Height(), client.Height() - 6 - chatTop);
}

// Renders the room for the documentation. Disabled: run once by hand with
// GTEST_ALSO_RUN_DISABLED_TESTS=1, GTEST_FILTER='*Screenshot' and
// JV_SCREENSHOT_DIR set (options on the command line would reach the lobby).
TEST_F(RoomEndToEndTest, DISABLED_Screenshot)
{
    const WORD logonPort = StartServers();
    ASSERT_NE(logonPort, 0);
    StartLobbyAndLogOn(logonPort);
    MessageBoxAnswers answers;
    Frame().SendMessage(kFrameOpenServer, 10011, 1);
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return Room() && Room()->Session().GetState() == ROOM_SERVING; }, 20000));
    CRoomViewItem& room = *Room();
    ClickChair(room, 2, 1);
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return room.Session().GetOwnUser()->GetRecord()->wTableID == 2; }, 20000));
    room.Session().SendChatMessage(0, u"大家好，我来了！", 0x008000);
    Frame().SetWindowPos(static_cast<HWND>(nullptr), 0, 0, 1280, 800, SWP_NOZORDER);
    ProcessFor(1500);
    const char* folder = std::getenv("JV_SCREENSHOT_DIR");
    const std::string base = std::string(folder ? folder : ".") + "/";
    ASSERT_TRUE(WindowTesting::CaptureWindow(FindPlazaFrame()).save(QString::fromStdString(base + "room-tables.png")));
    // The chat corner with the emoticon picker open.
    room.ChatInput().SetWindowText(u"今晚手气不错/得意");
    room.SendMessage(WM_COMMAND, room_controls::kExpression, 0);
    ProcessFor(300);
    CRect pane;
    room.UserList().GetWindowRect(&pane);
    const QImage corner = WindowTesting::CaptureScreen(CRect(pane.left - 260, pane.top + 180, 1280, 800));
    ASSERT_TRUE(corner.save(QString::fromStdString(base + "room-chat.png")));
}
