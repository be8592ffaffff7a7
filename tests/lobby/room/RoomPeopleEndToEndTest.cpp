// Other people end to end: the whole lobby against the scripted logon and
// room servers on 127.0.0.1, with the room server's people messages. The
// server's private message opens a conversation that the player answers
// from its window; its invitation seats the player; the user list's right
// click opens the user menu, whose friend and unwelcome marks reach the
// companion store and the seating check; the find-user dialog finds users
// by nickname and game id and asks the server for one who is absent; the
// administrator account's kick and warning reach the server, and a player
// without master rights sees none of those items; the account is locked to
// the machine and freed with the second password. The room server checks
// every request against its record table.
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "CMenu.h"
#include "DlgInputPassWd.h"
#include "DlgLogon.h"
#include "FileLines.h"
#include "FindUserDlg.h"
#include "GameFrame.h"
#include "GamePlazaApp.h"
#include "GlobalUnits.h"
#include "LobbyGlobals.h"
#include "LobbyHallTestSupport.h"
#include "ManagerDialogs.h"
#include "Messagedlg.h"
#include "PlazaViewItem.h"
#include "RoomPeople.h"
#include "RoomViewItem.h"
#include "ScriptPeer.h"
#include "WindowLayer.h"
#include "SessionTestFolder.h"
#include "TextCodec.h"
#include "ShortMessageWnd.h"
#include "UserMenuRules.h"

#include "Global.h"
#include "MouseMessages.h"
#include "VirtualKeys.h"
#include "WindowApi.h"

namespace {

// Answers every lobby message box with OK, and the second-password dialog
// with the password the test gives, keeping what they showed.
class DialogAnswers {
public:
    DialogAnswers()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            // The lobby's boxes carry its caption, the room's the server's name.
            const CString captions[2] = {CGlobal::instance().GetMessageCaption(),
                                         roomCaption ? roomCaption() : CString()};
            for (const CString& caption : captions) {
                HWND window = caption.IsEmpty() ? nullptr : FindWindow(nullptr, caption);
                auto* box = window ? dynamic_cast<CMessagedlg*>(CWnd::FromHandle(window)) : nullptr;
                if (box && !m_answered.count(window)) {
                    m_answered.insert(window);
                    texts.push_back(box->GetText());
                    box->EndDialog(IDOK);
                }
            }
            if (HWND window = FindWindow(nullptr, kSecondPasswordTitle)) {
                auto* prompt = dynamic_cast<CDlgInputPassWd*>(CWnd::FromHandle(window));
                if (prompt && !m_answered.count(window)) {
                    m_answered.insert(window);
                    prompt->GetDlgItem(IDC_SECOND_PASSWORD)->SetWindowText(secondPassword.c_str());
                    prompt->SendMessage(WM_COMMAND, IDOK, 0);
                }
            }
        });
        m_poll.start(2);
    }
    bool Saw(const char16_t* text) const
    {
        for (const CString& shown : texts)
            if (shown.Find(text) != -1)
                return true;
        return false;
    }
    // Every answered box's text, one a line, for a failure's message.
    std::string Shown() const
    {
        std::string all;
        for (const CString& shown : texts)
            all += Utf16ToUtf8(shown.view()) + "\n";
        return all;
    }
    std::vector<CString> texts;
    std::u16string secondPassword;
    // The open room's message caption (the server's name), asked at each
    // look: the room can show a box before the test has seen it open.
    std::function<CString()> roomCaption;

private:
    QTimer m_poll;
    std::set<HWND> m_answered;
};

using test_files::Lines;

struct ShownItem {
    UINT id;
    bool greyed;
};

class RoomPeopleEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        g_GlobalUnits.GetUserRecord() = tagLobbyUser {};
        m_record = m_folder.filePath("room-requests.jsonl").toStdString();
        setenv("JV_TEST_CLIENT_LOG", m_folder.filePath("client.log").toStdString().c_str(), 1);
        setenv("JV_TEST_CLIENT_MODE", "play", 1);
    }

    void TearDown() override
    {
        MenuTesting::SetChooser(nullptr);
        if (m_application) {
            if (HWND frame = FindPlazaFrame())
                DestroyWindow(frame);
            WindowTesting::ProcessPendingMessages();
            m_application->ExitInstance();
            m_application.reset();
        }
        WindowTesting::ResetQuitRequest();
        g_GlobalUnits.GetUserRecord() = tagLobbyUser {};
        m_roomServer.reset();
        m_logonServer.reset();
        unsetenv("JV_TEST_CLIENT_LOG");
        unsetenv("JV_TEST_CLIENT_MODE");
    }

    // Both servers, the room server with its people messages, the hall's
    // first bull-hand server pointing at it; then the lobby logs on with
    // the account and opens that room.
    void OpenRoomAs(const std::u16string& account, const std::u16string& password)
    {
        m_roomServer = std::make_unique<ScriptPeer>();
        const WORD roomPort = WORD(m_roomServer->StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_ROOM_PEER), "--scenario", QStringLiteral(JV_DEMO_HALL),
                                        "--port", "0", "--record", QString::fromStdString(m_record), "--people"}));
        ASSERT_NE(roomPort, 0);
        QFile source(QStringLiteral(JV_DEMO_HALL));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QJsonObject document = QJsonDocument::fromJson(source.readAll()).object();
        QJsonObject hall = document["hall"].toObject();
        QJsonArray servers = hall["servers"].toArray();
        QJsonObject first = servers[0].toObject();
        first["port"] = roomPort;
        servers[0] = first;
        hall["servers"] = servers;
        document["hall"] = hall;
        const QString scenario = m_folder.filePath("hall.json");
        QFile target(scenario);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(QJsonDocument(document).toJson());
        target.close();
        m_logonServer = std::make_unique<ScriptPeer>();
        const WORD logonPort = WORD(m_logonServer->StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_LOGON_PEER), "--scenario", scenario}));
        ASSERT_NE(logonPort, 0);

        WriteLobbyIni("FLASH_PLATFORM=0\nENABLECHAT=1\nLOGIN_IP_0=127.0.0.1\nLOGIN_IP_NAME_0=本机\nLOCKMACHINE_INDEX=4\n"
                      "LOGON_PORT=" + std::to_string(logonPort) + "\n");
        m_application = std::make_unique<CGamePlazaApp>();
        ASSERT_TRUE(m_application->InitInstance());
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Logon().GetSafeHwnd() && Logon().IsWindowVisible(); }));
        Type(kAccountBoxId, account);
        Type(kLogonPasswordEdit, password);
        WindowTesting::InjectKey(VK_RETURN);
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] { return Frame().GetPlazaPage().IsLoggedOn() && Frame().GetServerTree().GetCount() > 0; }, 20000));
        m_answers = std::make_unique<DialogAnswers>();
        m_answers->roomCaption = [] {
            HWND window = FindPlazaFrame();
            auto* frame = window ? dynamic_cast<CGameFrame*>(CWnd::FromHandle(window)) : nullptr;
            auto* room = frame ? dynamic_cast<CRoomViewItem*>(frame->GetViewWindow()) : nullptr;
            return room ? room->MessageCaption() : CString();
        };
        Frame().SendMessage(kFrameOpenServer, 10011, 1);
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Room() != nullptr; }, 20000));
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] { return Room() && Room()->Session().GetState() == ROOM_SERVING; }, 20000));
    }

    CGameFrame& Frame()
    {
        if (m_application->m_pMainWnd == nullptr)
            throw std::runtime_error("the lobby has no main window");
        return *dynamic_cast<CGameFrame*>(m_application->m_pMainWnd);
    }
    CDlgLogon& Logon() { return Frame().GetPlazaPage().GetLogonDialog(); }
    CRoomViewItem* Room() { return dynamic_cast<CRoomViewItem*>(Frame().GetViewWindow()); }
    IUserItem* User(DWORD id) { return Room()->Session().Users().FindByUserId(id); }

    void Type(UINT controlId, const std::u16string& text)
    {
        CWnd* control = Logon().GetDlgItem(int(controlId));
        ASSERT_NE(control, nullptr);
        control->SetWindowText(u"");
        control->SetFocus();
        WindowTesting::InjectText(text);
    }

    // The requests of main/sub the room server recorded.
    std::vector<std::string> Recorded(int main, int sub) const
    {
        std::vector<std::string> found;
        const std::string key = "\"main\": " + std::to_string(main) + ", \"sub\": " + std::to_string(sub) + ",";
        for (const std::string& line : Lines(m_record))
            if (line.find(key) != std::string::npos)
                found.push_back(line);
        return found;
    }
    // Every request the room server recorded, one a line, for a failure's
    // message: a second logon there means the link was lost and made again.
    std::string RecordedRequests() const
    {
        std::string all;
        for (const std::string& line : Lines(m_record))
            all += line.substr(0, 120) + "\n";
        return all;
    }
    static bool Checked(const std::string& line) { return line.find("\"checked\": \"\"") != std::string::npos; }

    // A right click on the user's row of the room's user list; the menu it
    // opens shows its items and chooses `command` (0: dismissed).
    std::vector<ShownItem> RightClickUser(DWORD userId, UINT command)
    {
        std::vector<ShownItem> shown;
        CUserListView& list = Room()->UserList();
        IUserItem* user = User(userId);
        CRect client;
        list.GetClientRect(&client);
        CPoint at(-1, -1);
        for (int y = 0; y < client.Height() && at.y < 0; ++y) {
            const int row = list.HitTest(CPoint(30, y));
            if (row >= 0 && reinterpret_cast<IUserItem*>(list.GetItemData(row)) == user)
                at = CPoint(30, y);
        }
        if (at.y < 0)
            return shown;
        MenuTesting::SetChooser([&](HMENU menu) {
            int choice = -1;
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                const UINT id = GetMenuItemID(menu, i);
                shown.push_back({id, (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_GRAYED) != 0});
                if (command != 0 && id == command)
                    choice = i;
            }
            return choice;
        });
        WindowTesting::InjectMouse(list.m_hWnd, WM_RBUTTONDOWN, at, MK_RBUTTON);
        WindowTesting::InjectMouse(list.m_hWnd, WM_RBUTTONUP, at);
        WindowTesting::ProcessPendingMessages();
        MenuTesting::SetChooser(nullptr);
        return shown;
    }
    static bool Has(const std::vector<ShownItem>& items, UINT id)
    {
        for (const ShownItem& item : items)
            if (item.id == id)
                return true;
        return false;
    }

    SessionTestFolder m_session;
    QTemporaryDir m_folder;
    std::string m_record;
    std::unique_ptr<ScriptPeer> m_roomServer;
    std::unique_ptr<ScriptPeer> m_logonServer;
    std::unique_ptr<CGamePlazaApp> m_application;
    std::unique_ptr<DialogAnswers> m_answers;
};

} // namespace

TEST_F(RoomPeopleEndToEnd, APlayerTalksIsInvitedMarksPeopleAndFindsThem)
{
    OpenRoomAs(u"demo", u"demo1234");
    CRoomViewItem& room = *Room();
    CRoomPeople& people = *room.People();

    // The server's private message opens a conversation; its invitation to
    // table 1 is accepted and seats the player there.
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] {
        return people.Conversation(0) && people.Conversation(0)->ViewText().Find(u"你好，来一局？") != -1;
    }, 20000)) << m_answers->Shown() << RecordedRequests();
    CShortMessage& window = *people.Conversation(0);
    EXPECT_TRUE(window.IsWindowVisible());
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return room.Session().GetOwnUser()->GetRecord()->wTableID == 0; }, 20000)) << m_answers->Shown();
    EXPECT_TRUE(m_answers->Saw(u"邀请你加入第 [ 1 ] 游戏桌进行游戏"));

    // The answer, typed into the window the player clicks into and sent
    // with Ctrl+Enter, comes back as the server's echo.
    WindowTesting::Click(window.GetDlgItem(IDC_WHISPER_INPUT)->m_hWnd, POINT{5, 5});
    ASSERT_EQ(::GetFocus(), window.GetDlgItem(IDC_WHISPER_INPUT)->m_hWnd);
    // The desktop's keyboard follows the activation.
    ASSERT_TRUE(WindowTesting::ProcessUntil([] {
        QWidget* typedInto = QApplication::focusWidget();
        return typedInto && WindowLayer::ControlWindowOf(typedInto) == ::GetFocus();
    }));
    WindowTesting::InjectText(u"好啊，马上来");
    window.SendMessage(WM_COMMAND, IDC_WHISPER_SEND, 0);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return window.ViewText().Find(u"好啊，马上来") != -1; }, 10000));
    ASSERT_EQ(Recorded(2, 201).size(), 1u);
    EXPECT_TRUE(Checked(Recorded(2, 201)[0])) << Recorded(2, 201)[0];

    // A player without master rights sees no administrator item.
    const std::vector<ShownItem> menu = RightClickUser(2002, kMenuFriend);
    ASSERT_FALSE(menu.empty());
    for (UINT admin : {1174u, 1175u, 1176u, 1177u, 1178u, 1179u, 1180u, 1181u})
        EXPECT_FALSE(Has(menu, admin)) << admin;
    ICompanionManager* companions = g_GlobalUnits.GetCompanionManager();
    ASSERT_NE(companions, nullptr);
    EXPECT_EQ(User(2002)->GetRecord()->cbRelation, 1);
    const tagCompanionItem* friendItem = companions->FindCompanion(User(2002)->GetRecord()->dwGameID);
    ASSERT_NE(friendItem, nullptr);
    EXPECT_EQ(friendItem->dwCompanionType, 1u);

    // Marked unwelcome, the same user keeps the player from sitting at her
    // table.
    RightClickUser(2002, kMenuUnwelcome);
    EXPECT_EQ(User(2002)->GetRecord()->cbRelation, 2);
    EXPECT_EQ(companions->FindCompanion(User(2002)->GetRecord()->dwGameID)->dwCompanionType, 2u);
    m_answers->texts.clear();
    room.Session().SitDown(0, 1);
    EXPECT_TRUE(m_answers->Saw(u"你设置了不与不受欢迎的玩家游戏，此桌有你不欢迎的玩家 [ 小红 ] ！"));

    // The find dialog: by nickname and by game id in the room, and from the
    // server for someone absent.
    RightClickUser(2001, kMenuFindUser);
    CFindUserDlg& find = people.FindDialog();
    ASSERT_NE(find.m_hWnd, nullptr);
    find.GetDlgItem(IDC_FIND_NICKNAME)->SetWindowText(u"小红");
    find.SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(find.Results().size(), 1u);
    EXPECT_EQ(find.Results()[0], User(2002));
    find.GetDlgItem(IDC_FIND_NICKNAME)->SetWindowText(u"");
    find.GetDlgItem(IDC_FIND_GAME_ID)->SetWindowText(u"2001");
    find.SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(find.Results().size(), 1u);
    EXPECT_EQ(find.Results()[0], User(2001));
    EXPECT_TRUE(Recorded(101, 710).empty());
    find.GetDlgItem(IDC_FIND_NICKNAME)->SetWindowText(u"远方的客人");
    find.GetDlgItem(IDC_FIND_GAME_ID)->SetWindowText(u"");
    find.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(find.Results().empty());
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Recorded(101, 710).size() == 1; }, 10000));
    EXPECT_TRUE(Checked(Recorded(101, 710)[0])) << Recorded(101, 710)[0];
}

TEST_F(RoomPeopleEndToEnd, TheAdministratorWarnsAndKicksAUser)
{
    OpenRoomAs(u"admin", u"admin1234");
    CRoomPeople& people = *Room()->People();
    const std::vector<ShownItem> menu = RightClickUser(2002, kMenuKick);
    for (UINT admin : {1174u, 1175u, 1176u, 1177u, 1178u, 1179u, 1180u, 1181u})
        EXPECT_TRUE(Has(menu, admin)) << admin;
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Recorded(5, 4).size() == 1; }, 10000));
    EXPECT_NE(Recorded(5, 4)[0].find("\"hex\": \"d2070000\""), std::string::npos) << Recorded(5, 4)[0];
    EXPECT_TRUE(Checked(Recorded(5, 4)[0]));

    RightClickUser(2002, kMenuWarning);
    CManagerSendWarning& warning = people.WarningDialog();
    ASSERT_NE(warning.m_hWnd, nullptr);
    EXPECT_EQ(warning.TargetUserId(), 2002u);
    warning.GetDlgItem(IDC_WARNING_TEXT)->SetWindowText(u"请注意言行");
    warning.SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Recorded(5, 1).size() == 1; }, 10000));
    EXPECT_TRUE(Checked(Recorded(5, 1)[0])) << Recorded(5, 1)[0];

    // Each of the other tools opens.
    RightClickUser(2002, kMenuUserRights);
    EXPECT_NE(people.UserRightDialog().m_hWnd, nullptr);
    RightClickUser(2002, kMenuSystemMessage);
    EXPECT_NE(people.MessageDialog().m_hWnd, nullptr);
    RightClickUser(2002, kMenuRoomConfig);
    EXPECT_NE(people.ServerDialog().m_hWnd, nullptr);
}

TEST_F(RoomPeopleEndToEnd, TheAccountIsLockedRefusedAWrongPasswordAndUnlocked)
{
    OpenRoomAs(u"demo", u"demo1234");
    const UINT lockButton = 1004 + 3;
    m_answers->secondPassword = u"1234";
    Frame().SendMessage(WM_COMMAND, lockButton, 0);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return m_answers->Saw(u"二级密码错误！"); }, 10000));
    EXPECT_EQ(g_GlobalUnits.GetUserRecord().lockState, 0);

    m_answers->secondPassword = u"8888";
    Frame().SendMessage(WM_COMMAND, lockButton, 0);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return g_GlobalUnits.GetUserRecord().lockState == 1; }, 10000));
    EXPECT_TRUE(m_answers->Saw(u"此账号只能在本机进行游戏或者登陆银行！"));

    Frame().SendMessage(WM_COMMAND, lockButton, 0);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return g_GlobalUnits.GetUserRecord().lockState == 0; }, 10000));
    EXPECT_TRUE(m_answers->Saw(u"请输入二级密码进行解锁。"));
    ASSERT_EQ(Recorded(2, 6).size(), 2u);
    ASSERT_EQ(Recorded(2, 7).size(), 1u);
    for (const std::string& line : Recorded(2, 6))
        EXPECT_TRUE(Checked(line)) << line;
}
