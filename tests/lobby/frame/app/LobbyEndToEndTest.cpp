// The whole lobby against the scripted logon server on 127.0.0.1: started
// through its application object, logged on by typing into the logon
// dialog, and checked by what the server tree shows. The server list comes
// from a copy of the demonstration hall with online counts of its own.
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "CControlWnd.h"
#include "DlgLogon.h"
#include "GameFrame.h"
#include "GamePlazaApp.h"
#include "GlobalUnits.h"
#include "LobbyGlobals.h"
#include "LobbyHallTestSupport.h"
#include "Messagedlg.h"
#include "PlazaViewItem.h"
#include "RememberedAccounts.h"
#include "ScriptPeer.h"
#include "ServerItemView.h"

#include "Global.h"
#include "Profile.h"
#include "VirtualKeys.h"

namespace {

// Online counts given to the demonstration hall's servers: one of each
// load word (under 50 free, under 100 busy, from 100 full).
const int kServerOnline[] = {30, 75, 120, 0, 0, 0, 0};

// A program started for one test, stopped with it.
// Answers every message box the lobby shows with OK and keeps its text.
class MessageBoxAnswers {
public:
    MessageBoxAnswers()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            // The common services' caption, or the frame's own ("STR12").
            for (const CString& caption : {CString(CGlobal::instance().GetMessageCaption()), CString(u"游戏大厅")}) {
                HWND window = FindWindow(nullptr, caption);
                auto* box = window ? dynamic_cast<CMessagedlg*>(CWnd::FromHandle(window)) : nullptr;
                if (!box || m_answered.count(window))
                    continue;
                m_answered.insert(window);
                texts.push_back(box->GetText());
                box->EndDialog(IDOK);
            }
        });
        m_poll.start(1);
    }
    std::vector<CString> texts;

private:
    QTimer m_poll;
    std::set<HWND> m_answered;
};

class LobbyEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scenarioFolder.isValid());
        g_GlobalUnits.GetUserRecord() = tagLobbyUser{};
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
        m_logonServer.reset();
    }

    // The demonstration hall with our online counts, served with
    // `behaviour`; the port, 0 when the server did not start.
    WORD StartLogonServer(const char* behaviour = "logon")
    {
        QFile source(QStringLiteral(JV_DEMO_HALL));
        if (!source.open(QIODevice::ReadOnly))
            return 0;
        QJsonObject document = QJsonDocument::fromJson(source.readAll()).object();
        QJsonObject hall = document["hall"].toObject();
        QJsonArray servers = hall["servers"].toArray();
        for (int i = 0; i < servers.size() && i < int(std::size(kServerOnline)); ++i) {
            QJsonObject server = servers[i].toObject();
            server["online"] = kServerOnline[i];
            servers[i] = server;
        }
        hall["servers"] = servers;
        document["hall"] = hall;
        const QString scenario = m_scenarioFolder.filePath("hall.json");
        QFile target(scenario);
        if (!target.open(QIODevice::WriteOnly))
            return 0;
        target.write(QJsonDocument(document).toJson());
        target.close();
        m_logonServer = std::make_unique<ScriptPeer>();
        if (!m_logonServer->Start(QStringLiteral("python3"), {QStringLiteral(JV_LOGON_PEER), "--scenario", scenario,
                                                            "--behaviour", behaviour}))
            return 0;
        return m_logonServer->ReadPort();
    }

    // The lobby up to its logon dialog, with jolvogame.ini's `systemKeys`.
    void StartLobby(const std::string& systemKeys)
    {
        WriteLobbyIni("FLASH_PLATFORM=0\n" + systemKeys);
        m_application = std::make_unique<CGamePlazaApp>();
        ASSERT_TRUE(m_application->InitInstance());
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return LogonWindowShown(); }));
    }

    CGameFrame& Frame() { return *dynamic_cast<CGameFrame*>(m_application->m_pMainWnd); }
    CDlgLogon& Logon() { return Frame().GetPlazaPage().GetLogonDialog(); }
    bool LogonWindowShown() { return Logon().GetSafeHwnd() && Logon().IsWindowVisible(); }

    void Type(UINT controlId, const std::u16string& text)
    {
        CWnd* control = Logon().GetDlgItem(int(controlId));
        ASSERT_NE(control, nullptr);
        control->SetWindowText(u"");
        control->SetFocus();
        WindowTesting::InjectText(text);
    }

    // Types the account (or, by game id, the id) and the password and
    // presses Enter.
    void LogOn(const std::u16string& account, const std::u16string& password, bool byGameId = false)
    {
        if (byGameId)
            Logon().SendMessage(WM_COMMAND, MAKEWPARAM(kLogonByGameIdButton, BN_CLICKED), 0);
        Type(byGameId ? UINT(kGameIdBoxId) : UINT(kAccountBoxId), account);
        Type(kLogonPasswordEdit, password);
        WindowTesting::InjectKey(VK_RETURN);
    }

    // The logon has finished: the whole server list has arrived.
    bool TreeFilled() { return Frame().GetPlazaPage().IsLoggedOn() && Frame().GetServerTree().GetCount() > 0; }

    // Every caption of the tree, depth first.
    std::vector<CString> TreeCaptions()
    {
        std::vector<CString> captions;
        CServerItemView& tree = Frame().GetServerTree();
        std::vector<HTREEITEM> pending{tree.GetRootItem()};
        while (!pending.empty()) {
            HTREEITEM item = pending.back();
            pending.pop_back();
            for (; item; item = tree.GetNextSiblingItem(item)) {
                captions.push_back(tree.GetItemText(item));
                if (HTREEITEM child = tree.GetChildItem(item))
                    pending.push_back(child);
            }
        }
        return captions;
    }

    bool HasCaption(const char16_t* caption)
    {
        for (const CString& shown : TreeCaptions()) {
            if (shown == CString(caption))
                return true;
        }
        return false;
    }

    std::string LogonServerKeys(WORD port, const char* address = "127.0.0.1")
    {
        return std::string("LOGIN_IP_0=") + address + "\nLOGIN_IP_NAME_0=本机\nLOGON_PORT=" + std::to_string(port)
            + "\n";
    }

    // Logs on as the demonstration player with SHOW_ONLINE_COUNT set as
    // given and checks the hall's captions in the tree.
    void ExpectHallAfterLogon(const char* showOnlineCount, const std::vector<const char16_t*>& captions)
    {
        const WORD port = StartLogonServer();
        ASSERT_NE(port, 0);
        StartLobby(LogonServerKeys(port) + "SHOW_ONLINE_COUNT=" + showOnlineCount + "\n");
        MessageBoxAnswers answers;
        LogOn(u"demo", u"demo1234");
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return TreeFilled(); }, 20000));
        EXPECT_EQ(g_GlobalUnits.GetUserRecord().userId, 1001u);
        EXPECT_FALSE(LogonWindowShown());
        EXPECT_TRUE(IsWindowVisible(FindPlazaFrame()));
        for (const char16_t* caption : captions)
            EXPECT_TRUE(HasCaption(caption)) << QString::fromStdU16String(caption).toStdString();
        EXPECT_TRUE(HasCaption(u"扑克游戏"));
        EXPECT_TRUE(answers.texts.empty());
    }

    QTemporaryDir m_scenarioFolder;
    std::unique_ptr<ScriptPeer> m_logonServer;
    std::unique_ptr<CGamePlazaApp> m_application;
};

TEST_F(LobbyEndToEndTest, LogsOnByAccountAndShowsOnlineCounts)
{
    ExpectHallAfterLogon("1", {u"牛牛一号房 [ 30 ]", u"牛牛二号房 [ 75 ]", u"梭哈一号房 [ 120 ]", u"麻将一号房 [ 0 ]"});
}

TEST_F(LobbyEndToEndTest, LogsOnByAccountAndShowsLoadWords)
{
    ExpectHallAfterLogon("0", {u"牛牛一号房【空闲】", u"牛牛二号房【忙碌】", u"梭哈一号房【火爆】", u"麻将一号房【空闲】"});
}

TEST_F(LobbyEndToEndTest, LogsOnByGameId)
{
    const WORD port = StartLogonServer();
    ASSERT_NE(port, 0);
    StartLobby(LogonServerKeys(port));
    LogOn(u"100002", u"guest123", true);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return TreeFilled(); }, 20000));
    EXPECT_EQ(g_GlobalUnits.GetUserRecord().userId, 1002u);
}

TEST_F(LobbyEndToEndTest, SwitchingAccountLogsOffAndTheLogonDialogComesBack)
{
    const WORD port = StartLogonServer();
    ASSERT_NE(port, 0);
    StartLobby(LogonServerKeys(port));
    MessageBoxAnswers answers;
    LogOn(u"demo", u"demo1234");
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return TreeFilled(); }, 20000));
    ASSERT_TRUE(g_GlobalUnits.IsLoggedOn());

    // The player presses the frame's switch-account button and confirms.
    CWnd* button = Frame().GetDlgItem(int(FrameId::kSwitchAccount));
    ASSERT_NE(button, nullptr);
    Frame().SendMessage(WM_COMMAND, MAKEWPARAM(UINT(FrameId::kSwitchAccount), BN_CLICKED),
                        LPARAM(HandleValue(button->GetSafeHwnd())));
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return LogonWindowShown(); }, 20000))
        << "the logon dialog did not come back";
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0], CString(u"确实要注销当前用户，切换用户帐号吗？ "));
    EXPECT_FALSE(g_GlobalUnits.IsLoggedOn());
    EXPECT_EQ(g_GlobalUnits.GetUserRecord().userId, 0u);

    // And logs on again as the other demonstration player.
    LogOn(u"guest", u"guest123");
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return g_GlobalUnits.IsLoggedOn() && g_GlobalUnits.GetUserRecord().userId == 1002u; }, 20000));
}

TEST_F(LobbyEndToEndTest, ARefusalOrAClosedLinkIsShownAndTheDialogComesBack)
{
    struct Row {
        const char* behaviour;
        std::u16string password;
        const char16_t* shown;
    };
    const Row rows[] = {
        {"logon", u"wrong-password", u"帐号或密码错误，请重新输入！"},
        {"close", u"demo1234", u"服务器繁忙，请选择其他服务器登录！"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.behaviour);
        const WORD port = StartLogonServer(row.behaviour);
        ASSERT_NE(port, 0);
        StartLobby(LogonServerKeys(port));
        MessageBoxAnswers answers;
        LogOn(u"demo", row.password);
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return !answers.texts.empty() && LogonWindowShown(); }, 20000));
        EXPECT_EQ(answers.texts, std::vector<CString>{CString(row.shown)});
        EXPECT_FALSE(g_GlobalUnits.IsLoggedOn());
        TearDown();
    }
}

TEST_F(LobbyEndToEndTest, ARefusedConnectionMovesToAnotherServer)
{
    // The first server is a loopback address nobody listens on; after each
    // refusal the lobby picks a server at random, so the second one (the
    // logon server) is reached after a few tries.
    const WORD port = StartLogonServer();
    ASSERT_NE(port, 0);
    StartLobby("LOGIN_IP_0=127.0.0.2\nLOGIN_IP_NAME_0=无人\nLOGIN_IP_1=127.0.0.1\nLOGIN_IP_NAME_1=本机\nLOGON_PORT="
               + std::to_string(port) + "\n");
    MessageBoxAnswers answers;
    auto* serverBox = static_cast<CComboBox*>(Logon().GetDlgItem(kServerBoxId));
    ASSERT_NE(serverBox, nullptr);
    serverBox->SetCurSel(0);
    for (int attempt = 0; attempt < 40 && !TreeFilled(); ++attempt) {
        const size_t shown = answers.texts.size();
        LogOn(u"demo", u"demo1234");
        WindowTesting::ProcessUntil([&] { return TreeFilled() || (answers.texts.size() > shown && LogonWindowShown()); },
                                    20000);
    }
    EXPECT_TRUE(TreeFilled());
    EXPECT_FALSE(answers.texts.empty());
}

// A remembered account with its password: the player opens the account
// box's list and closes it again (or picks the same account in it), clicks
// OK, and the logon server gets the remembered password's digest and
// lets the player in.
TEST_F(LobbyEndToEndTest, ARememberedPasswordSurvivesTheAccountList)
{
    for (const bool pickTheSame : {false, true}) {
        SCOPED_TRACE(pickTheSame ? "the same account picked" : "list opened and closed");
        AccountToRemember remembered;
        remembered.gameId = 100001;
        remembered.account = u"demo";
        remembered.password = u"demo1234";
        remembered.rememberPassword = true;
        RememberAccount(remembered);
        const WORD port = StartLogonServer();
        ASSERT_NE(port, 0);
        StartLobby(LogonServerKeys(port));
        MessageBoxAnswers answers;
        auto* accountBox = static_cast<CComboBox*>(Logon().GetDlgItem(kAccountBoxId));
        ASSERT_NE(accountBox, nullptr);
        CString shown;
        accountBox->GetWindowText(shown);
        ASSERT_EQ(shown, CString(u"demo"));

        CRect box;
        accountBox->GetClientRect(&box);
        WindowTesting::Click(accountBox->GetSafeHwnd(), POINT {box.right - 8, box.Height() / 2});
        WindowTesting::ProcessPendingMessages();
        ASSERT_TRUE(accountBox->GetDroppedState());
        if (pickTheSame) {
            auto* widget = qobject_cast<QComboBox*>(dynamic_cast<CControlWnd*>(accountBox)->Widget());
            ASSERT_NE(widget, nullptr);
            QAbstractItemView* list = widget->view();
            const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(list->viewport(), &event);
            }
        } else {
            accountBox->ShowDropDown(FALSE);
        }
        WindowTesting::ProcessPendingMessages();
        CWnd* ok = Logon().GetDlgItem(IDOK);
        CRect okRect;
        ok->GetClientRect(&okRect);
        WindowTesting::Click(ok->GetSafeHwnd(), okRect.CenterPoint());
        const bool filled = WindowTesting::ProcessUntil([&] { return TreeFilled() || !answers.texts.empty(); }, 20000)
                            && TreeFilled();
        ForgetAccount(100001);
        EXPECT_TRUE(filled);
        EXPECT_TRUE(answers.texts.empty()) << (answers.texts.empty() ? std::string() : answers.texts[0].ToUtf8());
        TearDown();
    }
}

// The SOCKS 5 proxy with a user and password, set in the panel or stored
// in the profile's OptionLogon section as the proxy settings are written
// there, password in the clear.
TEST_F(LobbyEndToEndTest, LogsOnThroughSocksFiveWithAPassword)
{
    const QString microsocks = QStandardPaths::findExecutable("microsocks", {"/usr/bin", "/usr/local/bin"});
    if (microsocks.isEmpty())
        GTEST_SKIP() << "microsocks is not installed";
    for (const bool fromProfile : {false, true}) {
        SCOPED_TRACE(fromProfile ? "stored in the profile" : "typed into the panel");
        const WORD port = StartLogonServer();
        ASSERT_NE(port, 0);
        // A free port for the proxy: bound and let go.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        const WORD proxyPort = probe.serverPort();
        probe.close();
        ScriptPeer proxy;
        ASSERT_TRUE(proxy.Start(microsocks, {"-i", "127.0.0.1", "-p", QString::number(proxyPort), "-u", "player",
                                             "-P", "secret"}));
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, proxyPort);
            return socket.waitForConnected(200);
        }));
        CString proxyPortText;
        proxyPortText.Format(u"%d", int(proxyPort));
        if (fromProfile) {
            WriteProfileInt(u"OptionLogon", u"ProxyType", PROXY_SOCKS5);
            WriteProfileInt(u"OptionLogon", u"ProxyPort", proxyPort);
            WriteProfileString(u"OptionLogon", u"ProxyServer", u"127.0.0.1");
            WriteProfileString(u"OptionLogon", u"ProxyName", u"player");
            WriteProfileString(u"OptionLogon", u"ProxyPass", u"secret");
        }

        StartLobby(LogonServerKeys(port));
        MessageBoxAnswers answers;
        CDlgLogon& logon = Logon();
        if (!fromProfile) {
            logon.SendMessage(WM_COMMAND, MAKEWPARAM(kLogonNetworkButton, BN_CLICKED), 0);
            auto* proxyType = static_cast<CComboBox*>(logon.GetDlgItem(kLogonProxyTypeBox));
            ASSERT_NE(proxyType, nullptr);
            proxyType->SetCurSel(2);
            logon.SetDlgItemText(int(kProxyServerEditId), u"127.0.0.1");
            logon.SetDlgItemText(int(kLogonProxyPortEdit), proxyPortText);
            logon.SetDlgItemText(int(kLogonProxyUserEdit), u"player");
            logon.SetDlgItemText(int(kLogonProxyPasswordEdit), u"secret");
        }
        LogOn(u"demo", u"demo1234");
        const bool filled = WindowTesting::ProcessUntil([&] { return TreeFilled(); }, 20000);
        WriteProfileString(u"OptionLogon", nullptr, nullptr);
        ASSERT_TRUE(filled);
        EXPECT_TRUE(answers.texts.empty());
        EXPECT_EQ(g_ProxySettings.type, BYTE(PROXY_SOCKS5));
        EXPECT_EQ(g_ProxySettings.password, CString(u"secret"));
        TearDown();
    }
}

}

namespace {

// Run by hand with --gtest_also_run_disabled_tests (GTEST_ALSO_RUN_DISABLED_TESTS=1)
// and JV_SCREENSHOT_DIR set: the frame after a logon to the demonstration
// hall, restored to its 1024 × 720 size.
TEST_F(LobbyEndToEndTest, DISABLED_ScreenshotOfTheHallAfterLogon)
{
    const WORD port = StartLogonServer();
    ASSERT_NE(port, 0);
    StartLobby(LogonServerKeys(port));
    MessageBoxAnswers answers;
    LogOn(u"demo", u"demo1234");
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return TreeFilled(); }, 20000));
    Frame().SendMessage(WM_COMMAND, 1002); // restore
    WindowTesting::ProcessPendingMessages();
    const QImage shown = WindowTesting::CaptureWindow(Frame());
    EXPECT_EQ(shown.size(), QSize(1024, 720));
    if (const char* folder = std::getenv("JV_SCREENSHOT_DIR")) {
        EXPECT_TRUE(shown.save(QString::fromStdString(std::string(folder) + "/frame-with-tree.png")));
    }
}

}
