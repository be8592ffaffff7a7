// The room's connection logic end to end: the real client socket against the
// scripted room server (tests/peers/room_peer.py) with the demonstration
// hall. The peer writes its records from the record tables and checks every
// request it gets against them, so a layout mistake on either side shows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "ClientSocket.h"
#include "GameClientLink.h"
#include "RoomCommands.h"
#include "WireBytes.h"

#include "RoomSessionRig.h"
#include "ScriptPeer.h"
#include "SocketTestSupport.h"
#include "TempFolder.h"

namespace {

class RoomPeerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        recordPath = folder.path().string() + "/requests.jsonl";
        port = WORD(peer.StartAndReadPort(
            QStringLiteral(JV_PYTHON),
            {QStringLiteral(JV_SOURCE_DIR "/tests/peers/room_peer.py"), "--scenario",
             QStringLiteral(JV_SOURCE_DIR "/tests/peers/demo_hall.json"), "--port", "0", "--record",
             QString::fromStdString(recordPath)}));
        ASSERT_NE(port, 0) << "the peer did not start";
        lobbyUser.userId = 1001;
        lobbyUser.gameId = 100001;
        wire::copyToField(lobbyUser.passToken, 33, u"3f2a9c4e1b7d6a5f8e0c2b4d6f8a1c3e");
        session.SetSocket(&socket);
        session.SetGameClientLink(&client);
        ASSERT_TRUE(session.BindSinks());
    }

    // Every request the peer recorded, one JSON line each.
    std::string Record() const
    {
        std::ifstream in(recordPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder folder;
    std::string recordPath;
    ScriptPeer peer;
    WORD port = 0;
    tagLobbyUser lobbyUser;
    CServerOption serverOption {1, nullptr};
    RecordingRoomView view;
    RecordingClientLink client;
    ClientSocket socket;
    RoomSession session {view, RoomSessionContext {lobbyUser, serverOption, {}, 0x06000001, u"SERIAL", 10011, false, {}}};
};

} // namespace

TEST_F(RoomPeerTest, LogsOnSeesTheRoomAndTakesASeat)
{
    view.session = &session;
    ASSERT_TRUE(session.ConnectRoomServer(0x0100007F, port, {}));
    ASSERT_TRUE(WaitUntil([&] { return session.GetState() == ROOM_SERVING; })) << ::testing::PrintToString(view.events);

    // The player and the seven users of the scenario, on their chairs.
    EXPECT_EQ(session.Users().GetUserCount(), 8);
    ASSERT_NE(session.GetOwnUser(), nullptr);
    EXPECT_EQ(session.GetOwnUser()->GetRecord()->dwGameID, 100001u);
    EXPECT_EQ(wire::fieldText(session.Users().FindByUserId(2001)->GetNickname(), 32), u"牛魔王");
    EXPECT_EQ(session.Users().FindByUserId(2003)->GetRecord()->score.lGameCoins, 2400000);
    EXPECT_EQ(session.Tables().GetChairUser(0, 2), session.Users().FindByUserId(2002));
    EXPECT_TRUE(session.Tables().IsPlaying(1));
    EXPECT_TRUE(session.Tables().IsLocked(4));
    EXPECT_EQ(lobbyUser.bankAmount, 100000);
    EXPECT_TRUE(view.Saw("system 欢迎来到百人牛牛一号房，坐到有庄家的桌子（1、4、6 号桌）即可下注！"));
    EXPECT_TRUE(view.Saw("chat 牛魔王: 大家好，很高兴见到各位！"));
    EXPECT_TRUE(view.Saw("columns 146"));

    session.NotifyTableLeftClick(2, 1);
    ASSERT_TRUE(WaitUntil([&] { return session.GetOwnUser()->GetRecord()->cbUserStatus == US_SIT; }));
    EXPECT_EQ(session.GetOwnUser()->GetRecord()->wTableID, 2);
    EXPECT_EQ(session.PendingTable(), kNoTable);
    // The client is told of the own seat, then started anew.
    EXPECT_EQ(client.calls, (std::vector<std::string> {"status 1001 2", "stop", "launch"}));

    // A chat line goes out and comes back from the server.
    ASSERT_TRUE(session.SendChatMessage(0, u"你好", 0xFF));
    ASSERT_TRUE(WaitUntil([&] { return view.Saw("chat demo: 你好"); }));

    // The locked table takes its password.
    session.NotifyTableLeftClick(2, 1);
    ASSERT_TRUE(WaitUntil([&] { return session.GetOwnUser()->GetRecord()->cbUserStatus == US_FREE; }));
    view.passwordToGive = u"8888";
    session.NotifyTableLeftClick(4, 0);
    ASSERT_TRUE(WaitUntil([&] { return session.GetOwnUser()->GetRecord()->wTableID == 4; }))
        << ::testing::PrintToString(view.events);

    SpinEventLoop();
    const std::string record = Record();
    // Every request matched its record table.
    std::istringstream lines(record);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
    EXPECT_NE(record.find("\"main\": 1, \"sub\": 2"), std::string::npos);
    EXPECT_NE(record.find("\"main\": 2, \"sub\": 202"), std::string::npos);
    EXPECT_NE(record.find("\"main\": 101, \"sub\": 700"), std::string::npos);
}

TEST_F(RoomPeerTest, AWrongTokenIsRefusedAndTheRoomGivenUp)
{
    wire::copyToField(lobbyUser.passToken, 33, u"wrong");
    view.session = &session;
    ASSERT_TRUE(session.ConnectRoomServer(0x0100007F, port, {}));
    ASSERT_TRUE(WaitUntil([&] { return view.Saw("remove room"); }));
    EXPECT_EQ(session.GetState(), ROOM_LINK_LOST);
    EXPECT_TRUE(view.Saw("box 64 用户信息校验失败，请重新登录！"));
}

namespace {

// The game client's side of the room for the deal test: every game message
// the room relays, kept whole.
class KeptGameMessages final : public IGameClientLink {
public:
    WORD LaunchGameClient() override { return 1; }
    void StopGameClient() override {}
    bool RelayGameMessage(DWORD command, const BYTE* data, WORD size) override
    {
        messages.push_back({command, std::vector<BYTE>(data, data + size)});
        return true;
    }
    void SendUserInfo(IUserItem*) override {}
    void SendUserStatus(DWORD, WORD, BYTE, WORD) override {}
    void SendUserScore(const UserScoreNotice&) override {}
    void SendGameStarted(bool) override {}

    // The data of the first relayed message main/sub; empty when none came.
    std::vector<BYTE> First(WORD main, WORD sub) const
    {
        for (const auto& [command, data] : messages)
            if (command == (DWORD(sub) << 16 | main))
                return data;
        return {};
    }

    std::vector<std::pair<DWORD, std::vector<BYTE>>> messages;
};

// One entry of the player into the room on `port`: seated at `table`,
// `chair`, the client asks for the scene and the room relays the round.
struct DealtEntry {
    explicit DealtEntry(WORD kind)
        : session {view, RoomSessionContext {lobbyUser, serverOption, {}, 0x06000001, u"SERIAL", kind, false, {}}}
    {
        lobbyUser.userId = 1001;
        lobbyUser.gameId = 100001;
        wire::copyToField(lobbyUser.passToken, 33, u"3f2a9c4e1b7d6a5f8e0c2b4d6f8a1c3e");
        session.SetSocket(&socket);
        session.SetGameClientLink(&client);
        view.session = &session;
    }

    tagLobbyUser lobbyUser;
    CServerOption serverOption {1, nullptr};
    RecordingRoomView view;
    KeptGameMessages client;
    ClientSocket socket;
    RoomSession session;
};

struct DealtRoom {
    const char* room;
    WORD kind;
    WORD table;
    WORD chair;
};

class RoomPeerDealTest : public ::testing::TestWithParam<DealtRoom> {};

} // namespace

// A player who comes back into a banker table's room is dealt other cards
// than on his last entry.
TEST_P(RoomPeerDealTest, EveryEntryIsDealtOtherCards)
{
    const DealtRoom& dealt = GetParam();
    EnsureApplication();
    TempFolder folder;
    // The demonstration hall with the room's round sent at once.
    QFile source(QStringLiteral(JV_SOURCE_DIR "/tests/peers/demo_hall.json"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QJsonObject hall = QJsonDocument::fromJson(source.readAll()).object();
    QJsonObject rooms = hall["rooms"].toObject();
    QJsonObject room = rooms[dealt.room].toObject();
    QJsonObject round = room["round"].toObject();
    round["bettingSeconds"] = 0;
    room["round"] = round;
    rooms[dealt.room] = room;
    hall["rooms"] = rooms;
    const QString scenario = QString::fromStdString(folder.path().string() + "/hall.json");
    QFile target(scenario);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly) && target.write(QJsonDocument(hall).toJson()) > 0);
    target.close();
    ScriptPeer peer;
    const WORD port = WORD(peer.StartAndReadPort(
        QStringLiteral(JV_PYTHON), {QStringLiteral(JV_SOURCE_DIR "/tests/peers/room_peer.py"), "--scenario", scenario,
                                    "--room", dealt.room, "--port", "0"}));
    ASSERT_NE(port, 0) << "the peer did not start";

    constexpr WORD kDeal = 109;
    std::vector<std::vector<BYTE>> deals;
    for (int entry = 0; entry < 3; ++entry) {
        DealtEntry player(dealt.kind);
        ASSERT_TRUE(player.session.BindSinks());
        ASSERT_TRUE(player.session.ConnectRoomServer(0x0100007F, port, {}));
        ASSERT_TRUE(WaitUntil([&] { return player.session.GetState() == ROOM_SERVING; }));
        player.session.NotifyTableLeftClick(dealt.table, dealt.chair);
        ASSERT_TRUE(WaitUntil([&] { return player.session.GetOwnUser()->GetRecord()->wTableID == dealt.table; }));
        player.session.Send(MDM_GAME_FRAME, 1, std::vector<BYTE>(4, 0));
        ASSERT_TRUE(WaitUntil([&] { return !player.client.First(MDM_GAME, kDeal).empty(); })) << entry;
        deals.push_back(player.client.First(MDM_GAME, kDeal));
    }
    EXPECT_NE(deals[0], deals[1]);
    EXPECT_NE(deals[1], deals[2]);
    EXPECT_NE(deals[0], deals[2]);
}

INSTANTIATE_TEST_SUITE_P(BankerTables, RoomPeerDealTest,
                         ::testing::Values(DealtRoom {"bullhand", 10011, 0, 1}, DealtRoom {"smallnine", 10034, 0, 1}),
                         [](const auto& info) { return std::string(info.param.room); });
