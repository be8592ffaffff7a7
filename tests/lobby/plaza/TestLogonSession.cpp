// The plaza page's logon connection over a fake socket and a recording view:
// what each event of the connection makes the page show, send, store and
// remember.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "IniFile.h"
#include "RegKey.h"
#include "XOREncrypt.h"

#include "ByteBuilder.h"
#include "ListRecordBuilders.h"
#include "LogonCommands.h"
#include "LogonServerAddress.h"
#include "LogonSessionRig.h"
#include "RememberedAccounts.h"
#include "ServerListRecords.h"
#include "WireBytes.h"

namespace {

using testbytes::Bytes;
using Lines = std::vector<std::string>;

const std::string kCaption = "Jolvo游戏中心";
// Two servers, so that a failed connect has another one to move to. There is no LOGON_PORT line
// here; tests append further settings, which still fall under [System].
const std::string kLobbyIni = "[System]\n"
                              "LOGIN_IP_0=10.0.0.1\nLOGIN_IP_NAME_0=一号服务器\n"
                              "LOGIN_IP_1=10.0.0.2\nLOGIN_IP_NAME_1=二号服务器\n";

// The line that the recording view keeps for a message box: the text, a bar and the caption.
std::string Box(const std::string& text)
{
    return "box " + text + " | " + kCaption;
}

// The success reply: the fixed record with the fields the lobby reads, then
// the pass token and the web address as items.
Bytes GrantedReply(BYTE infoComplete = 1)
{
    Bytes bytes(888, 0);
    testbytes::put(bytes, 4, 1001, 4);
    testbytes::put(bytes, 8, 100001, 4);
    testbytes::put(bytes, 16, 500000, 8);
    testbytes::putText(bytes, 44, u"demo");
    // The blank and the ampersand are there to show the escaping in the page address, where they
    // become %20 and %26.
    testbytes::putText(bytes, 238, u"demo flat&1");
    // A zero here marks the profile as incomplete, which can make the page open the configured
    // profile address.
    testbytes::put(bytes, 880, infoComplete, 1);
    testbytes::appendItem(bytes, 3, testbytes::text(u"3f2a9c4e1b7d6a5f8e0c2b4d6f8a1c3e"));
    testbytes::appendItem(bytes, 1001, testbytes::text(u"http://127.0.0.1/hall/"));
    return bytes;
}

Bytes RefusalReply(std::u16string_view text)
{
    // Four zero bytes of code with the text directly behind them.
    Bytes bytes(4, 0);
    testbytes::putText(bytes, 4, text);
    return bytes;
}

Bytes TypesMessage()
{
    // Exactly one type record. A scenario below removes its last byte to get a list of a wrong
    // size.
    Bytes bytes(tagListTypeRecord::kWireSize, 0);
    WriteListTypeRecord(listrecords::Type(1, u"扑克游戏"), bytes.data());
    return bytes;
}

// A rig whose form has accepted a logon by account on the first server,
// and whose session has started connecting.
struct ConnectingRig : LogonSessionRig {
    explicit ConnectingRig(const std::string& lobbyIni = kLobbyIni, std::vector<int> randomNumbers = {1})
        : LogonSessionRig(lobbyIni, std::move(randomNumbers))
    {
        // The form has to be filled in and accepted before the connect, because the request sent
        // on the new link is built from it.
        form.SelectServer(0);
        form.SetAccountText(u"demo");
        form.SetPasswordBoxText(u"demo1234");
        form.Accept();
        session.ConnectToLogon();
        // Throws away the lines recorded while the connect was started, so that tests see only
        // what later events cause.
        view.Take();
    }

    // Plays a whole logon in the server's order: link up, success reply, one list message,
    // finished. The session counts as logged on once the last of them has been handled.
    void LogOn(const Bytes& granted = GrantedReply())
    {
        socket.DeliverConnectResult(0);
        socket.DeliverMessage(logon::kMainLogon, logon::kSubLogonGranted, granted);
        socket.DeliverMessage(logon::kMainServerList, logon::kSubListTypes, TypesMessage());
        socket.DeliverMessage(logon::kMainLogon, logon::kSubLogonFinished);
    }
};

class LogonSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the deletions below, so that they work on the tests' own registry.
        UseOwnRegistry();
        CRegKey root;
        // The open fails when nothing has been stored yet, and then there is nothing to delete.
        // Otherwise the accounts and server addresses left by an earlier test are removed, since
        // they would change what the next one finds.
        if (root.Open(HKEY_CURRENT_USER, u"Software\\Vexlorin\\JolvoGame") == ERROR_SUCCESS) {
            root.RecurseDeleteKey(u"UserInfo");
            root.RecurseDeleteKey(u"LogonServer");
        }
    }
};

// Each scenario plays the connection's events after the connect started and
// names what the view must show, in order.
struct Scenario {
    const char* name;
    std::function<void(ConnectingRig&)> play;
    Lines expected;
    // The defaults describe the common outcome of a failed attempt: not logged on, still on the
    // first server and no download started.
    bool loggedOn = false;
    int selectedServer = 0;
    Lines downloads = {};
};

const std::string kVerifying = "wait 正在验证用户登录信息...";
const std::string kReadingList = "wait 正在读取服务器列表信息...";
const std::string kQuestion = "ask 游戏大厅版本已经升级，推荐马上更新体验最新的功能，是否马上下载新版本？ | 游戏大厅";
// What the success reply alone causes. The first address comes from the web address item, the
// second carries the platform id "demo flat&1" in escaped form. The wait text about the server
// list appears here already, before a list message has arrived.
const Lines kGrantedLines = {"navigate http://127.0.0.1/hall/",
                             "navigate http://www.jolvo.example?flatid=demo%20flat%261", "repaint", kReadingList,
                             "phone check"};
// What the finished message adds; the logon dialog closes only after the main frame is shown.
const Lines kFinishedLines = {"close wait", "main frame", "close logon dialog", "enable web"};

Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(LogonSessionTest, EachEventOfTheConnectionShowsWhatThePageMust)
{
    // A refused or timed-out connect moves the form to server 1, while another error such as 10065
    // keeps server 0. These failures all close the wait box before the message box and bring the
    // logon dialog back last. The update scenarios end without the dialog, because a download has
    // been started instead.
    const Scenario scenarios[] = {
        {"refused, another server is picked",
         [](ConnectingRig& rig) { rig.socket.DeliverConnectResult(SOCKET_ERROR_REFUSED, u"连接被拒绝"); },
         {"close wait", Box("连接被拒绝"), "logon dialog", "pick server"}, false, 1},
        {"timed out, another server is picked",
         [](ConnectingRig& rig) { rig.socket.DeliverConnectResult(SOCKET_ERROR_TIMED_OUT, u"连接超时"); },
         {"close wait", Box("连接超时"), "logon dialog", "pick server"}, false, 1},
        {"unreachable, the server stays",
         [](ConnectingRig& rig) { rig.socket.DeliverConnectResult(10065, u"无法到达"); },
         {"close wait", Box("无法到达"), "logon dialog"}, false, 0},
        {"closed before any packet",
         [](ConnectingRig& rig) {
             rig.socket.DeliverConnectResult(0);
             // No message has come from the server yet, so the page explains the close with the
             // text about a busy server.
             rig.socket.DeliverPeerClose();
         },
         {kVerifying, "close wait", Box("服务器繁忙，请选择其他服务器登录！"), "logon dialog"}},
        {"closed after a packet",
         [](ConnectingRig& rig) {
             rig.socket.DeliverConnectResult(0);
             // One message of any use is enough to count as a packet, here a list configuration of
             // a single byte. The close after it brings back the dialog without a box.
             rig.socket.DeliverMessage(logon::kMainServerList, logon::kSubListConfig, {0});
             rig.socket.DeliverPeerClose();
         },
         {kVerifying, "close wait", "logon dialog"}},
        {"refusal with a text",
         [](ConnectingRig& rig) {
             rig.socket.DeliverConnectResult(0);
             rig.socket.DeliverMessage(logon::kMainLogon, logon::kSubLogonRefused, RefusalReply(u"密码错误"));
         },
         {kVerifying, "close wait", Box("密码错误"), "logon dialog"}},
        {"refusal without a text",
         [](ConnectingRig& rig) {
             rig.socket.DeliverConnectResult(0);
             rig.socket.DeliverMessage(logon::kMainLogon, logon::kSubLogonRefused, RefusalReply(u""));
         },
         {kVerifying, "close wait", "logon dialog"}},
        {"success to finished", [](ConnectingRig& rig) { rig.LogOn(); },
         Join({{kVerifying}, kGrantedLines, kFinishedLines}), true},
        {"closed after the logon finished",
         [](ConnectingRig& rig) {
             rig.LogOn();
             // The session has closed the link itself by now and the user is logged on, so this
             // close must not add a line or bring back the dialog.
             rig.socket.DeliverPeerClose();
         },
         Join({{kVerifying}, kGrantedLines, kFinishedLines}), true},
        {"version notice, update now",
         [](ConnectingRig& rig) {
             rig.socket.DeliverConnectResult(0);
             // The second byte lets the user go on, so the page asks first. The view answers yes
             // unless told otherwise, which starts the download.
             rig.socket.DeliverMessage(logon::kMainVersion, logon::kSubVersionNotice, {0, 1});
         },
         {kVerifying, kQuestion, "close wait"}, false, 0, {"游戏大厅 0 1"}},
        {"version notice, go on",
         [](ConnectingRig& rig) {
             // Declining keeps the link open and the logon runs on as usual. No list message is
             // sent here, which shows that the finished message does not depend on one.
             rig.view.answerYes = false;
             rig.socket.DeliverConnectResult(0);
             rig.socket.DeliverMessage(logon::kMainVersion, logon::kSubVersionNotice, {0, 1});
             rig.socket.DeliverMessage(logon::kMainLogon, logon::kSubLogonGranted, GrantedReply());
             rig.socket.DeliverMessage(logon::kMainLogon, logon::kSubLogonFinished);
         },
         Join({{kVerifying, kQuestion}, kGrantedLines, kFinishedLines}), true},
        {"version too old",
         [](ConnectingRig& rig) {
             rig.socket.DeliverConnectResult(0);
             // With a zero in the second byte there is no question: the download starts at once
             // and the logon ends.
             rig.socket.DeliverMessage(logon::kMainVersion, logon::kSubVersionNotice, {0, 0});
         },
         {kVerifying, "close wait"}, false, 0, {"游戏大厅 0 1"}},
        {"server list of a wrong size",
         [](ConnectingRig& rig) {
             rig.socket.DeliverConnectResult(0);
             Bytes cut = TypesMessage();
             // One byte short of a whole record. The message must be refused and no type may reach
             // the list.
             cut.pop_back();
             EXPECT_FALSE(rig.socket.DeliverMessage(logon::kMainServerList, logon::kSubListTypes, cut));
             EXPECT_EQ(rig.units.GetServerListManager().GetTypeItem(0), nullptr);
         },
         {kVerifying, "close wait", "logon dialog"}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // A new rig for each scenario keeps sockets, forms and views apart. SetUp runs once for
        // the whole loop, so it does not clear the registry between scenarios.
        ConnectingRig rig;
        scenario.play(rig);
        EXPECT_EQ(rig.view.Take(), scenario.expected);
        EXPECT_EQ(rig.session.IsLoggedOn(), scenario.loggedOn);
        EXPECT_EQ(rig.form.GetSelectedServer(), scenario.selectedServer);
        EXPECT_EQ(rig.downloads, scenario.downloads);
    }
}

TEST_F(LogonSessionTest, ConnectedLinkCarriesTheFormsRequest)
{
    ConnectingRig rig;
    rig.socket.DeliverConnectResult(0);
    // ASSERT, because the lines below index the first message. There must be exactly one, sent as
    // soon as the link is up.
    ASSERT_EQ(rig.socket.sent.size(), 1u);
    EXPECT_EQ(rig.socket.sent[0].mainCommand, logon::kMainLogon);
    EXPECT_EQ(rig.socket.sent[0].subCommand, logon::kSubLogonByAccount);
    // The full size of the request by account; the bytes themselves are compared in the tests of
    // the request builders.
    EXPECT_EQ(rig.socket.sent[0].data.size(), 456u);
}

TEST_F(LogonSessionTest, FinishedLogonStoresTheUserAndRemembersTheAccount)
{
    ConnectingRig rig;
    // Has to be set before LogOn, during which the password is stored.
    rig.form.SetRememberPassword(true);
    rig.LogOn();

    const tagLobbyUser& user = rig.units.GetUserRecord();
    EXPECT_EQ(user.userId, 1001u);
    EXPECT_EQ(user.gameId, 100001u);
    EXPECT_EQ(user.gameCoins, 500000);
    // The success reply has no such field; this name is set on the lobby's side.
    EXPECT_EQ(wire::fieldText(user.imName, 32), u"demo");
    EXPECT_EQ(std::u16string(rig.units.GetWebAddress()), u"http://127.0.0.1/hall/");
    EXPECT_EQ(rig.options.m_nAcountsRule, 3);

    // The type item and the built-in root were opened in the tree.
    CServerListManager& model = rig.units.GetServerListManager();
    // The pointer is used to find the node below, so a missing item has to end the test here.
    ASSERT_NE(model.GetTypeItem(0), nullptr);
    EXPECT_EQ(rig.listView.NodeOf(model.GetTypeItem(0))->expands, 1);
    EXPECT_EQ(rig.listView.NodeOf(model.GetInsideItem(0))->expands, 1);

    const std::vector<RememberedAccount> remembered = ListRememberedAccounts();
    ASSERT_EQ(remembered.size(), 1u);
    EXPECT_EQ(remembered[0].gameId, 100001u);
    EXPECT_EQ(remembered[0].account, u"demo");
    // The password is kept under the game id 100001 and not under the user id 1001, and it must
    // come back in plain form.
    const StoredPassword stored = LoadStoredPassword(100001);
    EXPECT_TRUE(stored.remembered);
    EXPECT_EQ(stored.password, u"demo1234");

    // The connection was closed once the logon had finished.
    EXPECT_EQ(rig.socket.calls.back(), "close");
    EXPECT_FALSE(rig.socket.connected);
}

TEST_F(LogonSessionTest, AcceptedUpdateForgetsTheUserAndARefusedOneKeepsIt)
{
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "update" : "blocked");
        ConnectingRig rig;
        rig.socket.DeliverConnectResult(0);
        // With 1 the page asks and the view's standard answer is yes, so the update is accepted.
        // With 0 the user has no choice and the logon is blocked.
        const BYTE mayContinue = accept ? 1 : 0;
        rig.socket.DeliverMessage(logon::kMainVersion, logon::kSubVersionNotice, {0, mayContinue});
        // No success reply has arrived, yet the record already holds the name from the logon
        // attempt. Accepting the update clears it, a blocked version leaves it, and the link is
        // closed in both cases.
        EXPECT_EQ(wire::fieldText(rig.units.GetUserRecord().imName, 32), accept ? u"" : u"demo");
        EXPECT_FALSE(rig.socket.connected);
    }
}

TEST_F(LogonSessionTest, SocketThatCannotBeBoundOrConnectedReopensTheDialog)
{
    {
        // The plain rig is used because ConnectingRig connects in its constructor, before the fake
        // socket could be told to fail.
        LogonSessionRig rig(kLobbyIni);
        rig.socket.acceptBind = false;
        EXPECT_FALSE(rig.session.ConnectToLogon());
        EXPECT_EQ(rig.view.Take(), (Lines {Box("网络组件接口创建失败，请重新下载游戏大厅！"), "logon dialog"}));
        // A failed bind must end the attempt before an address is tried.
        EXPECT_TRUE(rig.socket.connectAddresses.empty());
    }
    {
        LogonSessionRig rig(kLobbyIni);
        rig.socket.acceptConnect = false;
        EXPECT_FALSE(rig.session.ConnectToLogon());
        EXPECT_EQ(rig.view.Take(), (Lines {Box("服务器连接错误，可能是你的系统还没有成功连接上网络！"), "logon dialog"}));
    }
}

TEST_F(LogonSessionTest, ConnectAppliesTheProxyClosesAndUsesTheConfiguredPort)
{
    ConnectingRig rig(kLobbyIni + "LOGON_PORT=9123\n");
    // Closing comes before connecting, so a link left from an earlier attempt is gone first.
    // Binding is not part of this list and is counted separately below.
    EXPECT_EQ(rig.socket.calls, (Lines {"proxy", "close", "connect"}));
    ASSERT_EQ(rig.socket.connectAddresses.size(), 1u);
    EXPECT_EQ(rig.socket.connectAddresses[0], u"10.0.0.1");
    EXPECT_EQ(rig.socket.connectPorts[0], 9123);
    EXPECT_EQ(rig.socket.bindCount, 1);

    // A second attempt binds nothing again and uses the default port when
    // the file names none.
    ConnectingRig plain;
    // The constructor has connected once already, so this is the second attempt on the same
    // socket.
    plain.session.ConnectToLogon();
    EXPECT_EQ(plain.socket.connectPorts.back(), kDefaultLogonPort);
    EXPECT_EQ(plain.socket.bindCount, 1);
}

TEST_F(LogonSessionTest, CancelClosesTheWaitAndTheSocket)
{
    ConnectingRig rig;
    // Called while the connect is still pending, with no result delivered.
    rig.session.Cancel();
    EXPECT_EQ(rig.view.Take(), (Lines {"close wait", "logon dialog"}));
    EXPECT_EQ(rig.socket.calls.back(), "close");
}

TEST_F(LogonSessionTest, ServerNameMayStandForAnAddressKeptInTheRegistry)
{
    // Longer than the 63 characters kept for a name without a key, so the cases can tell the cut
    // from the uncut path.
    const CString longName(u'n', 70);
    {
        CRegKey key;
        // Each server name has a key of its own below kLogonServerKey, and the address lies in it
        // as cipher text.
        ASSERT_EQ(key.Create(HKEY_CURRENT_USER, CString(kLogonServerKey) + u"\\hall-a"), ERROR_SUCCESS);
        WCHAR cipher[256] = {};
        ASSERT_TRUE(CXOREncrypt::EncryptData(u"192.168.7.7", cipher, 256));
        key.SetStringValue(u"LogonServer", cipher);
        CRegKey empty;
        // A key without the value. The lookup then returns the server text whole, all 70
        // characters, unlike the case of a missing key, where it is cut to 63.
        ASSERT_EQ(empty.Create(HKEY_CURRENT_USER, CString(kLogonServerKey) + u"\\" + longName), ERROR_SUCCESS);
        CRegKey damaged;
        ASSERT_EQ(damaged.Create(HKEY_CURRENT_USER, CString(kLogonServerKey) + u"\\hall-b"), ERROR_SUCCESS);
        damaged.SetStringValue(u"LogonServer", u"not a cipher text");
    }
    struct Case {
        CString serverText;
        CString address;
    };
    const Case cases[] = {
        {u"hall-a", u"192.168.7.7"},             // the value, deciphered
        {u"10.0.0.9", u"10.0.0.9"},              // no key: the text itself
        {CString(u'm', 70), CString(u'm', 63)},  // no key: cut to 63 characters
        {longName, longName},                    // a key without the value: the whole text
        {u"hall-b", u""},                        // a value that does not decipher
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverText.ToUtf8());
        EXPECT_EQ(ResolveLogonServerAddress(c.serverText), c.address);
    }

    // The session connects to the resolved address.
    ConnectingRig rig("[System]\nLOGIN_IP_0=hall-a\nLOGIN_IP_NAME_0=甲\n");
    EXPECT_EQ(rig.socket.connectAddresses.back(), u"192.168.7.7");
}

TEST_F(LogonSessionTest, InstantMessagingIsStartedFromTheProgramFolderOnly)
{
    {
        ConnectingRig rig;
        // The content does not matter: the view records the start as a line and the test looks for
        // that line.
        rig.folder.write("IM/miranda.exe", "#!/bin/sh\n");
        rig.LogOn();
        // The started path is expected with its links resolved, since the temporary folder may
        // itself be reached through one.
        const std::string program = std::filesystem::canonical(rig.folder.path() / "IM/miranda.exe").string();
        const Lines events = rig.view.events;
        EXPECT_NE(std::find(events.begin(), events.end(), "start " + program), events.end());
        // The login file must hold the account name by the time the logon has finished.
        CINIFile login(rig.programFolder + u"IM/login.ini");
        EXPECT_EQ(login.GetKeyVal(u"login", u"username", u""), u"demo");
    }
    {
        // The name in the folder leads elsewhere: nothing is started.
        ConnectingRig rig;
        TempFolder elsewhere;
        elsewhere.write("miranda.exe", "#!/bin/sh\n");
        std::filesystem::create_directories(rig.folder.path() / "IM");
        // The path looks as if it lay in the program folder but resolves to a file outside it, so
        // a check of the name alone would let it through.
        std::filesystem::create_symlink(elsewhere.path() / "miranda.exe", rig.folder.path() / "IM/miranda.exe");
        rig.LogOn();
        // rfind with position 0 matches only at the start of the line, so this says that no line
        // begins with "start ".
        for (const std::string& line : rig.view.events)
            EXPECT_NE(line.rfind("start ", 0), 0u) << line;
    }
    {
        // A running window is raised; nothing is written or started.
        ConnectingRig rig;
        rig.view.instantMessagingRuns = true;
        rig.folder.write("IM/miranda.exe", "#!/bin/sh\n");
        rig.LogOn();
        const Lines events = rig.view.events;
        EXPECT_NE(std::find(events.begin(), events.end(), "raise instant messaging"), events.end());
        for (const std::string& line : events)
            EXPECT_NE(line.rfind("start ", 0), 0u) << line;
        EXPECT_FALSE(std::filesystem::exists(rig.folder.path() / "IM/login.ini"));
    }
}

// An address is opened if it is configured, POPUP_COMPLETE is 1 and the reply marks the profile as
// incomplete. A %ld is replaced by the user id, giving uid=1001, and an address without a
// placeholder is used as it is. One with %s is not opened.
TEST_F(LogonSessionTest, IncompleteProfilePopsUpTheConfiguredPage)
{
    struct Case {
        const char* settings;
        const char* opened; // nullptr: nothing opened
    };
    const Case cases[] = {
        {"COMPLETE_USRINFO=http://hall.example/info.aspx?uid=%ld\nPOPUP_COMPLETE=1\n",
         "open http://hall.example/info.aspx?uid=1001"},
        {"COMPLETE_USRINFO=http://hall.example/info.aspx\nPOPUP_COMPLETE=1\n", "open http://hall.example/info.aspx"},
        {"COMPLETE_USRINFO=http://hall.example/info.aspx?uid=%s\nPOPUP_COMPLETE=1\n", nullptr},
        {"COMPLETE_USRINFO=http://hall.example/info.aspx?uid=%ld\nPOPUP_COMPLETE=0\n", nullptr},
        {"POPUP_COMPLETE=1\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        ConnectingRig rig(kLobbyIni + c.settings);
        rig.socket.DeliverConnectResult(0);
        // The success reply alone is enough to open the page; the finished message is not sent
        // here.
        rig.socket.DeliverMessage(logon::kMainLogon, logon::kSubLogonGranted, GrantedReply(0));
        // The reply also causes navigation and wait lines, so only those that begin with "open "
        // are kept.
        Lines opened;
        for (const std::string& line : rig.view.Take())
            if (line.rfind("open ", 0) == 0)
                opened.push_back(line);
        EXPECT_EQ(opened, c.opened ? Lines {c.opened} : Lines {});
    }
}

TEST_F(LogonSessionTest, RecordThatDoesNotFitIsRefusedAndChangesNothing)
{
    struct Case {
        WORD mainCommand;
        WORD subCommand;
        size_t size;
    };
    // The first three sizes are one byte below the least that is accepted: 888, 4 and 2. The last
    // two are lists whose size does not fit their records.
    const Case cases[] = {
        {logon::kMainLogon, logon::kSubLogonGranted, 887},
        {logon::kMainLogon, logon::kSubLogonRefused, 3},
        {logon::kMainVersion, logon::kSubVersionNotice, 1},
        {logon::kMainServerList, logon::kSubListKinds, 145},
        {logon::kMainServerList, logon::kSubListServers, 83},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mainCommand) + "/" + std::to_string(c.subCommand));
        ConnectingRig rig;
        rig.socket.DeliverConnectResult(0);
        rig.view.Take();
        // The record's bytes as they lie in the units, padding included.
        std::vector<BYTE> before(sizeof(tagLobbyUser));
        std::memcpy(before.data(), &rig.units.GetUserRecord(), before.size());
        // Filled with a non-zero value, so that a field written in spite of the refusal would show
        // in the comparison.
        const std::vector<BYTE> data(c.size, 0x41);
        // The main command lies in the low word and the sub command in the high word.
        const DWORD command = DWORD(c.mainCommand) | (DWORD(c.subCommand) << 16);
        // Calls the handler directly and not through the socket, so only its own effect is seen:
        // it returns false and leaves the link, the view and the record alone. When the same
        // refusal happens to a message delivered by the socket, the page goes back to the logon
        // dialog.
        EXPECT_FALSE(rig.session.OnServerMessage(command, data.data(), static_cast<WORD>(c.size), &rig.socket));
        EXPECT_EQ(std::memcmp(before.data(), &rig.units.GetUserRecord(), before.size()), 0);
        EXPECT_TRUE(rig.view.Take().empty());
        EXPECT_TRUE(rig.socket.connected);
        EXPECT_TRUE(rig.downloads.empty());
    }
}

} // namespace
