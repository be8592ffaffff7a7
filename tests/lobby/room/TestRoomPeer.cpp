// The room's connection logic end to end: the real client socket against the
// scripted room server (tests/peers/room_peer.py) with the demonstration
// hall. The peer writes its records from the record tables and checks every
// request it gets against them, so a layout mistake on either side shows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <QStringList>

#include "ClientSocket.h"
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
