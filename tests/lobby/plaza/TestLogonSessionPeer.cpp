// The logon session end to end: the real socket against the scripted logon
// peer (tests/peers/logon_peer.py) with the demonstration hall, logging on
// by account and by game id as the plaza page does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include "ClientSocket.h"
#include "IniFile.h"

#include "Global.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "LogonForm.h"
#include "LogonSession.h"
#include "LogonSessionRig.h"
#include "RememberedAccounts.h"
#include "ScriptPeer.h"
#include "SocketTestSupport.h"
#include "WireBytes.h"

namespace {

// The peer on a free port with the demonstration hall.
class DemoHallPeer {
public:
    DemoHallPeer()
    {
        EnsureApplication();
        m_port = WORD(m_peer.StartAndReadPort(QStringLiteral(JV_PYTHON),
                                              {QStringLiteral(JV_SOURCE_DIR "/tests/peers/logon_peer.py"), "--scenario",
                                               QStringLiteral(JV_SOURCE_DIR "/tests/peers/demo_hall.json")}));
    }
    WORD port() const { return m_port; }

private:
    ScriptPeer m_peer;
    WORD m_port = 0;
};

// A lobby's logon pieces on a program folder of its own, with the real
// socket and the machine's own serial.
struct PeerLobby {
    explicit PeerLobby(WORD port)
        : programFolder(prepare(port)),
          units(programFolder + u"jolvogame"),
          commonServices(programFolder),
          form(units, proxy, ReadLogonFormSettings(CINIFile(programFolder + u"jolvogame.ini"), commonServices)),
          session(view, form, LogonSessionContext {units, commonServices, options, programFolder, {}}, socket)
    {
        units.GetServerListManager().SetListSink(&listView);
        view.form = &form;
        form.SelectServer(0);
    }

    CString prepare(WORD port)
    {
        folder.write("jolvogame.ini", "[System]\nLOGIN_IP_0=127.0.0.1\nLOGIN_IP_NAME_0=本机\nLOGON_PORT="
                                          + std::to_string(port) + "\n");
        return CString::FromUtf8(folder.path().string() + "/");
    }

    // Accepts the form, connects and runs the event loop until the logon
    // dialog is shown again or the logon has finished.
    bool LogOn()
    {
        if (!form.Accept().accepted || !session.ConnectToLogon())
            return false;
        const auto ended = [this] {
            const auto& events = view.events;
            return std::find(events.begin(), events.end(), "logon dialog") != events.end() || session.IsLoggedOn();
        };
        return WaitUntil(ended) && session.IsLoggedOn();
    }

    TempFolder folder;
    CString programFolder;
    CGlobalUnits units;
    CGlobal commonServices;
    CGlobalOption options;
    RecordingListSink listView;
    ProxySettings proxy;
    LogonForm form;
    RecordingSessionView view;
    ClientSocket socket;
    LogonSession session;
};

class LogonSessionPeerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseOwnRegistry();
        ASSERT_NE(peer.port(), 0) << "the peer did not start";
    }
    DemoHallPeer peer;
};

void ExpectDemoUserWithTheHall(PeerLobby& lobby)
{
    const tagLobbyUser& user = lobby.units.GetUserRecord();
    EXPECT_EQ(user.userId, 1001u);
    EXPECT_EQ(user.gameId, 100001u);
    EXPECT_EQ(user.gameCoins, 500000);
    EXPECT_EQ(wire::fieldText(user.account, 32), u"demo");
    EXPECT_EQ(wire::fieldText(user.passToken, 33), u"3f2a9c4e1b7d6a5f8e0c2b4d6f8a1c3e");
    CServerListManager& model = lobby.units.GetServerListManager();
    EXPECT_NE(model.FindKindItem(10011), nullptr);
    EXPECT_NE(model.FindServerItem(10012, 1), nullptr);
    EXPECT_TRUE(CheckServerList(model, lobby.listView).empty());
    EXPECT_EQ(lobby.view.events.back(), "enable web");
    EXPECT_EQ(std::count(lobby.view.events.begin(), lobby.view.events.end(), "phone check"), 1);
}

TEST_F(LogonSessionPeerTest, LogsOnByAccount)
{
    PeerLobby lobby(peer.port());
    lobby.form.SetAccountText(u"demo");
    lobby.form.SetPasswordBoxText(u"demo1234");
    ASSERT_TRUE(lobby.LogOn()) << ::testing::PrintToString(lobby.view.events);
    ExpectDemoUserWithTheHall(lobby);
    EXPECT_EQ(wire::fieldText(lobby.units.GetUserRecord().imName, 32), u"demo");

    // The account is remembered under its game id, the next logon by id
    // can use it.
    const std::vector<RememberedAccount> remembered = ListRememberedAccounts();
    EXPECT_TRUE(std::any_of(remembered.begin(), remembered.end(), [](const RememberedAccount& entry) {
        return entry.gameId == 100001 && entry.account == u"demo";
    }));
}

TEST_F(LogonSessionPeerTest, LogsOnByGameId)
{
    PeerLobby lobby(peer.port());
    lobby.form.SetLogonMode(kLogonByGameId);
    lobby.form.SetGameIdText(u"100001");
    lobby.form.SetPasswordBoxText(u"demo1234");
    ASSERT_TRUE(lobby.LogOn()) << ::testing::PrintToString(lobby.view.events);
    ExpectDemoUserWithTheHall(lobby);
}

TEST_F(LogonSessionPeerTest, WrongPasswordIsRefusedWithThePeersText)
{
    PeerLobby lobby(peer.port());
    lobby.form.SetAccountText(u"demo");
    lobby.form.SetPasswordBoxText(u"wrong");
    EXPECT_FALSE(lobby.LogOn());
    ASSERT_GE(lobby.view.events.size(), 3u);
    const std::vector<std::string> tail(lobby.view.events.end() - 3, lobby.view.events.end());
    EXPECT_EQ(tail, (std::vector<std::string> {"close wait", "box 帐号或密码错误，请重新输入！ | Jolvo游戏中心",
                                               "logon dialog"}));
    EXPECT_EQ(lobby.units.GetUserRecord().userId, 0u);
}

} // namespace
