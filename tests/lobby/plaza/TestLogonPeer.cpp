// The scripted logon server (tests/peers/logon_peer.py) against the lobby's
// own request builders and reply readers, over a real socket. The peer was
// written from the protocol's record tables, not from these C++ records, so
// a field at a wrong offset on either side makes these tests fail.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include "ClientSocket.h"
#include "MD5Encrypt.h"

#include "LogonCommands.h"
#include "LogonReplies.h"
#include "LogonRequests.h"
#include "ServerListChecker.h"
#include "ServerListManager.h"
#include "ServerListMessage.h"
#include "ScriptPeer.h"
#include "SocketTestSupport.h"
#include "WireBytes.h"

namespace {

// Equal to the "current" version in SmallHall, so a logon with it draws no version notice unless
// the peer's behaviour asks for one.
constexpr DWORD kLobbyVersion = 0x00090000;
constexpr char16_t kSerial[] = u"0A1B2C3DDISK42";

// Returns the digest as text up to its terminator, the form in which the request builders take it.
std::u16string Digest(const std::u16string& password)
{
    WCHAR digest[CMD5Encrypt::kResultLength];
    CMD5Encrypt::EncryptData(password.c_str(), digest);
    return digest;
}

// The peer process on a free port, with a scenario written into its own
// temporary folder and the record of the requests it received.
class LogonPeer {
public:
    // Writes the scenario, starts the script and keeps the port it reports. Tests check port()
    // against 0 before they connect, as 0 stands for a peer that did not start.
    explicit LogonPeer(const std::string& scenarioJson, const QString& behaviour = {})
    {
        EnsureApplication();
        const QString scenario = m_folder.filePath("scenario.json");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the script that reads it is started.
        std::ofstream(scenario.toStdString(), std::ios::binary) << scenarioJson;
        QStringList arguments {QStringLiteral(JV_SOURCE_DIR "/tests/peers/logon_peer.py"), "--scenario", scenario,
                               "--record", recordPath()};
        // With no behaviour given, the option is left out altogether and the script uses its own
        // default.
        if (!behaviour.isEmpty())
            arguments << "--behaviour" << behaviour;
        m_port = WORD(m_peer.StartAndReadPort(QStringLiteral(JV_PYTHON), arguments));
    }

    WORD port() const { return m_port; }
    QString recordPath() const { return m_folder.filePath("requests.hex"); }

    // Every packet the peer received, as the hex lines it wrote.
    std::vector<std::string> RecordedPackets() const
    {
        std::vector<std::string> lines;
        // If the file cannot be opened, the loop does not run and the result is empty.
        std::ifstream in(recordPath().toStdString());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    // Declared before m_peer and therefore destroyed after it: the folder with the scenario and
    // the record stays until the peer object is gone.
    QTemporaryDir m_folder;
    ScriptPeer m_peer;
    WORD m_port = 0;
};

// QByteArray::toHex writes lower-case digits without separators. The peer's record lines must have
// the same form, because they are compared as text.
std::string Hex(const QByteArray& bytes)
{
    return bytes.toHex().toStdString();
}

// One logon connection as the plaza page makes it: connect, send one
// request, take every message until the logon has finished or the peer has
// closed the link.
struct Exchange {
    std::vector<SinkEvent> messages;
    bool closedByPeer = false;
    QByteArray sentPacket;

    // Filters by the full command, with the main command in the low word and the sub command in
    // the high word. Main 2 with sub 104, for instance, is 0x00680002. The order of arrival is
    // kept.
    std::vector<SinkEvent> Of(WORD mainCommand, WORD subCommand) const
    {
        std::vector<SinkEvent> found;
        for (const auto& message : messages)
            if (message.command == (DWORD(mainCommand) | (DWORD(subCommand) << 16)))
                found.push_back(message);
        return found;
    }
};

// Callbacks drive the exchange: a successful connect sends the request, and the finishing message
// or a closed link sets finished, which ends the wait. Everything the sink collected is then
// copied into the result.
Exchange RunLogon(const LogonPeer& peer, WORD subCommand, const QByteArray& request)
{
    Exchange exchange;
    // Declared before the socket, which is bound to its address, so that the socket is destroyed
    // first.
    RecordingSink sink;
    auto socket = std::make_unique<ClientSocket>();
    bool finished = false;
    // The request goes out from the connect callback because there is no link to send on before
    // it. A failed connect sends nothing.
    sink.onConnectResult = [&](IClientSocket* link, int error) {
        if (error == 0)
            link->SendData(logon::kMainLogon, subCommand, request.constData(), static_cast<WORD>(request.size()));
    };
    sink.onMessage = [&](IClientSocket*, DWORD command) {
        // Once true, finished stays true, so a message arriving behind the finishing one cannot
        // undo it.
        finished = finished || command == (DWORD(logon::kMainLogon) | (DWORD(logon::kSubLogonFinished) << 16));
        return true;
    };
    sink.onLinkClosed = [&](IClientSocket*, bool byPeer) {
        exchange.closedByPeer = byPeer;
        finished = true;
    };
    // The sink is bound before connecting, so the connect result has a receiver.
    EXPECT_TRUE(socket->BindSink(&sink));
    EXPECT_TRUE(socket->Connect(u"127.0.0.1", peer.port()));
    // A failed connect sets no flag in the callbacks above. Without this check such a test would
    // wait until the time limit.
    const auto connectFailed = [&] {
        const SinkEvent* result = sink.Last(SinkEvent::ConnectResult);
        return result != nullptr && result->error != 0;
    };
    EXPECT_TRUE(WaitUntil([&] { return finished || connectFailed(); }));
    socket->Close(false);
    exchange.messages = sink.Messages();
    // The packet is built again from the same command and request, not captured from the socket.
    // Tests compare it with what the peer recorded.
    exchange.sentPacket = Packet(logon::kMainLogon, subCommand, request);
    return exchange;
}

template <size_t N>
QByteArray Bytes(const std::array<BYTE, N>& record)
{
    // This QByteArray constructor copies the bytes, so the array may be a temporary, as it is in
    // the two functions below.
    return QByteArray(reinterpret_cast<const char*>(record.data()), qsizetype(N));
}

// Builds the 456-byte record, which carries the password both as a digest and as plain text. The
// version can be changed to provoke a notice from the peer.
QByteArray ByAccount(const std::u16string& account, const std::u16string& password, DWORD version = kLobbyVersion)
{
    const std::u16string digest = Digest(password);
    return Bytes(BuildLogonByAccount({version, account, digest, password, kSerial}));
}

// This record identifies the user by game ID and carries the digest but no plain password.
QByteArray ByUserId(DWORD gameId, const std::u16string& password)
{
    const std::u16string digest = Digest(password);
    return Bytes(BuildLogonByUserId({kLobbyVersion, gameId, digest, kSerial}));
}

// A hall of two types (one the hot-games type), two kinds, a station with a
// child station, servers under the kind and under both stations, a
// game-process entry, and two users.
std::string SmallHall(const std::string& extraServers = "")
{
    // The JSON is split right behind the third server so that more can be added there.
    // extraServers must be empty or begin with its own comma, otherwise the scenario is not valid
    // JSON.
    return R"({
      "refusalText": "密码错误",
      "webTokenPassword": "Kq7#Lm2@Zx9!Vp",
      "lobbyVersion": {"current": "0x00090000", "minimum": "0x00080000"},
      "users": [
        {"account": "demo", "password": "demo1234", "userId": 70001, "gameId": 80001, "gender": 1,
         "coins": 78187493520, "charm": 55, "adminLevel": 2, "group": "演示组",
         "platformId": "flat-77", "passToken": "0123456789abcdef0123456789abcdef",
         "lockState": 1, "infoComplete": 0, "webAddress": "http://127.0.0.1:1/hall/"},
        {"account": "guest", "password": "guest123", "userId": 70002, "gameId": 80002}
      ],
      "hall": {
        "types": [{"id": 1, "name": "扑克游戏"}, {"id": 9, "name": "热门游戏"}],
        "kinds": [
          {"type": 1, "id": 10011, "name": "百人牛牛", "program": "torvane10.exe", "version": [1, 2, 3, 4], "online": 7},
          {"type": 1, "id": 10034, "name": "小九", "program": "twocard10.exe", "online": 5}
        ],
        "stations": [
          {"kind": 10011, "id": 1, "parent": 0, "name": "初级场"},
          {"kind": 10011, "id": 2, "parent": 1, "name": "初级场二区"}
        ],
        "servers": [
          {"kind": 10011, "id": 1, "station": 1, "name": "一号房", "address": "10.1.2.3", "port": 9101, "online": 3},
          {"kind": 10011, "id": 2, "station": 2, "name": "二号房", "address": "127.0.0.1", "port": 9102, "online": 4},
          {"kind": 10034, "id": 1, "station": 0, "name": "小九房", "address": "127.0.0.1", "port": 9401, "online": 5})"
        + extraServers + R"(
        ],
        "processes": [{"type": 1, "kind": 20001, "name": "单机练习", "program": "practice.exe", "online": 9}]
      }
    })";
}

// The lobby's model with a recording view, fed through the plaza's own
// handler of main command 2, the hot kind 10011 copied under type 9.
struct ListModel {
    // Declared before the model, which holds a pointer to it, so the view outlives the model.
    RecordingListSink view;
    // The environment is fixed: no program counts as installed, and texts are the built-in ones,
    // so the captions the tests expect do not depend on the machine.
    CServerListManager model {[] {
        ServerListEnvironment environment;
        environment.isProgramInstalled = [](const WCHAR*) { return false; };
        environment.clientText = [](const WCHAR*, const WCHAR* builtInText) { return CString(builtInText); };
        return environment;
    }()};
    HotGameState hot;

    // The view is attached before the first message is fed, so it can follow the list from its
    // empty state.
    ListModel()
    {
        model.SetListSink(&view);
        hot.hotKindIds[0] = 10011;
    }

    // Feeds the list messages in order of arrival and skips those of other main commands. True
    // means that the handler accepted each of them and that CheckServerList then found nothing to
    // report between model and view.
    bool Feed(const Exchange& exchange)
    {
        for (const auto& message : exchange.messages) {
            if (LOWORD(message.command) != logon::kMainServerList)
                continue;
            if (!HandleServerListMessage(model, hot, HIWORD(message.command),
                                         reinterpret_cast<const BYTE*>(message.data.constData()),
                                         static_cast<WORD>(message.data.size())))
                return false;
        }
        return CheckServerList(model, view).empty();
    }
};

class LogonPeerTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps googletest from running the test body, so no test tries to
    // connect to port 0.
    void SetUp() override { ASSERT_NE(peer.port(), 0) << "the peer did not start"; }
    // Each test gets its own peer, so the record file holds the requests of that test alone.
    LogonPeer peer {SmallHall()};
};

TEST_F(LogonPeerTest, SuccessReplyFillsTheUserRecordAtTheTablesOffsets)
{
    const Exchange exchange = RunLogon(peer, logon::kSubLogonByAccount, ByAccount(u"demo", u"demo1234"));

    const auto granted = exchange.Of(logon::kMainLogon, logon::kSubLogonGranted);
    // Exactly one reply is required before granted[0] is used. A fatal check is needed, as the
    // code below would otherwise read from an empty vector.
    ASSERT_EQ(granted.size(), 1u);
    tagLobbyUser user;
    // An optional, so that a reply without a web address can be told from one with an empty
    // address.
    std::optional<CString> webAddress;
    ASSERT_TRUE(StoreLogonGranted(reinterpret_cast<const BYTE*>(granted[0].data.constData()),
                                  static_cast<WORD>(granted[0].data.size()), user, webAddress));
    EXPECT_EQ(user.gender, 1);
    EXPECT_EQ(user.userId, 70001u);
    EXPECT_EQ(user.gameId, 80001u);
    // The amount does not fit into 32 bits; cut to them it would read 878082192. The check
    // therefore covers the full width of the field.
    EXPECT_EQ(user.gameCoins, 78187493520);
    EXPECT_EQ(user.charmValue, 55u);
    EXPECT_EQ(user.adminLevel, 2u);
    // The two states differ in the scenario, 1 and 0, so reading one in place of the other would
    // fail.
    EXPECT_EQ(user.lockState, 1);
    EXPECT_EQ(user.infoComplete, 0);
    EXPECT_EQ(wire::fieldText(user.account, 32), u"demo");
    EXPECT_EQ(wire::fieldText(user.groupName, 32), u"演示组");
    EXPECT_EQ(wire::fieldText(user.platformId, 64), u"flat-77");
    // Item 3 of 66 bytes fills the pass token to its last character.
    EXPECT_EQ(wire::fieldText(user.passToken, 33), u"0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(webAddress.has_value());
    EXPECT_EQ(*webAddress, u"http://127.0.0.1:1/hall/");

    // The reply order of the logon connection: the record, the list, the end.
    ASSERT_FALSE(exchange.messages.empty());
    EXPECT_EQ(exchange.messages.front().command, DWORD(logon::kMainLogon) | (DWORD(logon::kSubLogonGranted) << 16));
    EXPECT_EQ(exchange.messages.back().command, DWORD(logon::kMainLogon) | (DWORD(logon::kSubLogonFinished) << 16));

    // The peer received exactly the bytes the lobby built.
    EXPECT_EQ(peer.RecordedPackets(), std::vector<std::string> {Hex(exchange.sentPacket)});
}

TEST_F(LogonPeerTest, ServerListBuildsTheTreeTheHallDescribes)
{
    // This logon uses the game ID of the second user, so the test also covers the other request
    // record. The hall does not depend on the user.
    const Exchange exchange = RunLogon(peer, logon::kSubLogonByUserId, ByUserId(80002, u"guest123"));
    ASSERT_EQ(exchange.Of(logon::kMainLogon, logon::kSubLogonGranted).size(), 1u);
    ListModel list;
    ASSERT_TRUE(list.Feed(exchange));
    CServerListManager& model = list.model;

    ASSERT_NE(model.FindTypeItem(1), nullptr);
    ASSERT_NE(model.FindTypeItem(9), nullptr);
    EXPECT_EQ(wire::fieldText(model.FindTypeItem(1)->GetRecord().typeName, 256), u"扑克游戏");

    const CListKind* bull = model.FindKindItem(10011);
    ASSERT_NE(bull, nullptr);
    // Kind 10011 exists twice in this model. The search over the whole model must return the one
    // under type 1, not the hot copy under type 9.
    EXPECT_EQ(bull->GetParentItem(), model.FindTypeItem(1));
    const tagListKindRecord& kind = bull->GetRecord();
    EXPECT_EQ(wire::fieldText(kind.kindName, 32), u"百人牛牛");
    EXPECT_EQ(wire::fieldText(kind.processName, 32), u"torvane10.exe");
    // The four numbers follow the order of the scenario's version list: major, minor, build,
    // revision. The extra parentheses keep the macro from splitting at the commas.
    EXPECT_EQ((std::array<int, 4> {kind.versionMajor, kind.versionMinor, kind.versionBuild, kind.versionRevision}),
              (std::array<int, 4> {1, 2, 3, 4}));
    EXPECT_EQ(kind.onlineCount, 7u);

    // Station 2 sits under station 1, and server 2 under station 2.
    const CListServer* second = model.FindServerItem(10011, 2);
    ASSERT_NE(second, nullptr);
    const auto* station2 = static_cast<const CListStation*>(second->GetParentItem());
    // The kind of the parent is asserted before its record is read. If the server had been hung
    // directly under its kind, the test would stop here.
    ASSERT_EQ(station2->GetItemKind(), ListItem_Station);
    EXPECT_EQ(station2->GetRecord().stationId, 2);
    EXPECT_EQ(station2->GetParentItem()->GetItemKind(), ListItem_Station);

    const tagListServerRecord& first = model.FindServerItem(10011, 1)->GetRecord();
    EXPECT_EQ(first.serverPort, 9101);
    EXPECT_EQ(first.serverAddress, 0x0302010Au); // 10.1.2.3, first octet in the low byte
    EXPECT_EQ(first.onlineCount, 3u);
    EXPECT_EQ(wire::fieldText(first.serverName, 32), u"一号房");
    // Station 0 in the scenario means no station, so the server sits directly under its kind.
    EXPECT_EQ(model.FindServerItem(10034, 1)->GetParentItem(), model.FindKindItem(10034));

    const CListProcess* process = model.GetProcessItem(0);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetRecord().kindId, 20001);
    EXPECT_EQ(process->GetRecord().onlineCount, 9u);
    EXPECT_EQ(wire::fieldText(process->GetRecord().processName, 32), u"practice.exe");

    // The hot kind appears a second time under type 9 with its servers.
    const CListType* hotType = model.FindTypeItem(9);
    // The search starts at type 9, so it has to find the copy and not the kind under type 1.
    const CListKind* hotCopy = hotType->SearchKindItem(10011);
    ASSERT_NE(hotCopy, nullptr);
    EXPECT_NE(hotCopy->SearchServerItem(10011, 1, false), nullptr);
    EXPECT_NE(hotCopy->SearchServerItem(10011, 2, false), nullptr);

    // Sub 104 summed the kinds, the hot copy counted twice: 7 + 5 + 7.
    EXPECT_EQ(wire::fieldText(model.GetInsideItem(0)->GetRecord().caption, 64), u"游戏大厅 [ 19 ]");
}

TEST(LogonPeerSplitTest, LongServerListArrivesInMessagesThatFitThePacket)
{
    std::string extra;
    // Adds 600 servers, ids 100 to 699, to the three in SmallHall. Each entry begins with a comma,
    // as the split in the JSON requires, and leaves out station and address.
    for (int id = 100; id < 700; ++id)
        extra += ",{\"kind\": 10034, \"id\": " + std::to_string(id) + R"(, "name": "房间)" + std::to_string(id)
            + R"(", "port": 9000, "online": 1})";
    LogonPeer peer(SmallHall(extra));
    ASSERT_NE(peer.port(), 0);
    const Exchange exchange = RunLogon(peer, logon::kSubLogonByAccount, ByAccount(u"guest", u"guest123"));

    const auto serverMessages = exchange.Of(logon::kMainServerList, logon::kSubListServers);
    // 194 records take 16296 bytes, and one more would make 16380, above the limit of 16376
    // checked below. 603 records therefore need at least four messages.
    ASSERT_GE(serverMessages.size(), 4u); // 603 records of 84 bytes, at most 194 a message
    for (const auto& message : serverMessages) {
        EXPECT_LE(message.data.size(), 16376);
        // A message holds whole records; none may be split between two messages.
        EXPECT_EQ(message.data.size() % 84, 0);
    }
    ListModel list;
    ASSERT_TRUE(list.Feed(exchange));
    // Id 699 is the last entry of the scenario, so finding it shows that the end of the list was
    // taken in as well.
    EXPECT_NE(list.model.FindServerItem(10034, 699), nullptr);
    // 603 servers and the hot copies of the two servers of kind 10011.
    EXPECT_NE(list.model.GetServerItem(604), nullptr);
    // 603 and 2 make 605 items, counted from 0, so 604 is the last index and 605 must give null.
    EXPECT_EQ(list.model.GetServerItem(605), nullptr);
}

// Answers that end the logon: a refusal text, a version notice, a close.
struct EndingCase {
    const char* name;
    const char* behaviour;
    std::u16string password;
    DWORD version;
    WORD expectedSub;            // of main 1 or 3; 0: no packet at all
    std::u16string refusalText;  // for sub 101
    bool mayContinue;            // for the version notice
};

class LogonPeerEndingTest : public ::testing::TestWithParam<EndingCase> {};

// Each ending must come from the peer closing the link and without a granted logon. The expected
// sub command then selects what else has to have arrived: nothing, a refusal with its text, or a
// version notice.
TEST_P(LogonPeerEndingTest, EndsAsTheScenarioAsks)
{
    const EndingCase& c = GetParam();
    LogonPeer peer(SmallHall(), c.behaviour);
    ASSERT_NE(peer.port(), 0);
    const Exchange exchange = RunLogon(peer, logon::kSubLogonByAccount, ByAccount(u"demo", c.password, c.version));

    EXPECT_TRUE(exchange.closedByPeer);
    EXPECT_TRUE(exchange.Of(logon::kMainLogon, logon::kSubLogonGranted).empty());
    if (c.expectedSub == 0) {
        // The link is closed without an answer, so not even a refusal may have been received.
        EXPECT_TRUE(exchange.messages.empty());
    } else if (c.expectedSub == logon::kSubLogonRefused) {
        const auto refused = exchange.Of(logon::kMainLogon, logon::kSubLogonRefused);
        ASSERT_EQ(refused.size(), 1u);
        CString text;
        ASSERT_TRUE(ReadLogonRefused(reinterpret_cast<const BYTE*>(refused[0].data.constData()),
                                     static_cast<WORD>(refused[0].data.size()), text));
        EXPECT_EQ(text.str(), c.refusalText);
    } else {
        const auto notices = exchange.Of(logon::kMainVersion, logon::kSubVersionNotice);
        ASSERT_EQ(notices.size(), 1u);
        // Starts as the opposite of the expected value, so a reader that returned true without
        // storing the flag would fail.
        bool mayContinue = !c.mayContinue;
        ASSERT_TRUE(ReadVersionNotice(reinterpret_cast<const BYTE*>(notices[0].data.constData()),
                                      static_cast<WORD>(notices[0].data.size()), mayContinue));
        EXPECT_EQ(mayContinue, c.mayContinue);
    }
}

// TooOld sends 0x00070000, below the minimum 0x00080000 of SmallHall. Blocked sends the current
// version and is stopped by the behaviour alone. Columns a row does not need, such as the refusal
// text for a notice, hold empty values that its branch does not read.
INSTANTIATE_TEST_SUITE_P(
    Endings, LogonPeerEndingTest,
    ::testing::Values(EndingCase {"WrongPassword", "logon", u"wrong", kLobbyVersion, logon::kSubLogonRefused, u"密码错误", false},
                      EndingCase {"Refuse", "refuse", u"demo1234", kLobbyVersion, logon::kSubLogonRefused, u"密码错误", false},
                      EndingCase {"CloseFirst", "close", u"demo1234", kLobbyVersion, 0, u"", false},
                      EndingCase {"TooOld", "logon", u"demo1234", 0x00070000, logon::kSubVersionNotice, u"", false},
                      EndingCase {"Blocked", "version-block", u"demo1234", kLobbyVersion, logon::kSubVersionNotice, u"", false}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST(LogonPeerNoticeTest, OlderButAcceptedVersionIsWarnedAndLogsOn)
{
    LogonPeer peer(SmallHall());
    ASSERT_NE(peer.port(), 0);
    // 0x00080005 lies between the minimum 0x00080000 and the current 0x00090000. The peer must
    // send the notice and still let the logon go on.
    const Exchange exchange = RunLogon(peer, logon::kSubLogonByAccount, ByAccount(u"demo", u"demo1234", 0x00080005));
    const auto notices = exchange.Of(logon::kMainVersion, logon::kSubVersionNotice);
    ASSERT_EQ(notices.size(), 1u);
    // Starts as false because true is expected, so the value must come from the notice.
    bool mayContinue = false;
    ASSERT_TRUE(ReadVersionNotice(reinterpret_cast<const BYTE*>(notices[0].data.constData()),
                                  static_cast<WORD>(notices[0].data.size()), mayContinue));
    EXPECT_TRUE(mayContinue);
    EXPECT_EQ(exchange.Of(logon::kMainLogon, logon::kSubLogonGranted).size(), 1u);
}

TEST(LogonPeerRegisterTest, RegistrationLogsTheNewAccountOn)
{
    LogonPeer peer(SmallHall());
    ASSERT_NE(peer.port(), 0);
    const std::u16string digest = Digest(u"secret99");
    // The account does not exist in SmallHall, so a granted logon for it shows that the peer took
    // the new user from this request.
    const auto request = BuildRegisterRequest({kLobbyVersion, 1, u"newcomer", u"新人", digest, kSerial, u"1", u"13800000000"});
    const Exchange exchange = RunLogon(peer, logon::kSubRegister, Bytes(request));

    const auto granted = exchange.Of(logon::kMainLogon, logon::kSubLogonGranted);
    ASSERT_EQ(granted.size(), 1u);
    tagLobbyUser user;
    std::optional<CString> webAddress;
    ASSERT_TRUE(StoreLogonGranted(reinterpret_cast<const BYTE*>(granted[0].data.constData()),
                                  static_cast<WORD>(granted[0].data.size()), user, webAddress));
    EXPECT_EQ(wire::fieldText(user.account, 32), u"newcomer");
    EXPECT_EQ(user.gender, 1);
    // The peer chooses the ID of a new user, so the test asks only that there is one.
    EXPECT_NE(user.userId, 0u);
}

// The web-token logon sends the placeholder password for the account the
// web answer named; the hall accepts it.
TEST_F(LogonPeerTest, PlaceholderPasswordIsAcceptedByAccount)
{
    // The password is the scenario's webTokenPassword and not the one listed for the user demo, so
    // the grant rests on that entry alone.
    const Exchange exchange = RunLogon(peer, logon::kSubLogonByAccount, ByAccount(u"demo", u"Kq7#Lm2@Zx9!Vp"));
    EXPECT_EQ(exchange.Of(logon::kMainLogon, logon::kSubLogonGranted).size(), 1u);
}

// The peer's own checks: a request that breaks the tables is refused with
// a text that names what is wrong.
TEST_F(LogonPeerTest, MalformedRequestsAreRefused)
{
    struct Case {
        const char* name;
        WORD sub;
        QByteArray request;
        const char16_t* reason;
    };
    // One byte is cut from the end of a valid 456-byte record, so the length is all that is wrong
    // with it.
    QByteArray shortRequest = ByAccount(u"demo", u"demo1234").left(455);
    QByteArray badDigest = ByAccount(u"demo", u"demo1234");
    // The digest starts at 68, behind the version (4 bytes) and the account (64 bytes). Its first
    // character becomes a z, which is not a hex digit, while the length stays valid.
    badDigest[68] = 'z';
    QByteArray noSerial = ByUserId(80002, u"guest123");
    // Clears the whole serial field, 256 bytes from offset 74, without shortening the record, so
    // the length check still passes.
    for (int i = 74; i < 74 + 256; ++i)
        noSerial[i] = 0;
    // The reasons are the peer's own texts and are compared in full, so a change of wording in the
    // script has to be made here too.
    const Case cases[] = {
        {"short", logon::kSubLogonByAccount, shortRequest, u"bad request: logon by account is 455 bytes, not 456"},
        {"digest", logon::kSubLogonByAccount, badDigest, u"bad request: password digest is not 32 hex digits"},
        {"serial", logon::kSubLogonByUserId, noSerial, u"bad request: machine serial is empty or not printable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the fixture's one peer, each over a new connection, so the peer must go on
        // serving after it has refused a request.
        const Exchange exchange = RunLogon(peer, c.sub, c.request);
        const auto refused = exchange.Of(logon::kMainLogon, logon::kSubLogonRefused);
        ASSERT_EQ(refused.size(), 1u);
        CString text;
        ASSERT_TRUE(ReadLogonRefused(reinterpret_cast<const BYTE*>(refused[0].data.constData()),
                                     static_cast<WORD>(refused[0].data.size()), text));
        EXPECT_EQ(text.str(), std::u16string(c.reason));
    }
}

} // namespace
