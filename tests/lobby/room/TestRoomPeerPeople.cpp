// The room and other people over a real socket against the scripted room
// server: its private message reaches a conversation, its invitation is
// accepted into a seat through the seat request, and the player's private
// message, invitation, find request and administrator request reach the
// server as their records (checked there); without the right no
// administrator request leaves at all.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include "ClientSocket.h"
#include "MD5Encrypt.h"
#include "WireBytes.h"

#include "RecordingPeopleView.h"
#include "RoomSessionRig.h"
#include "ScriptPeer.h"
#include "SocketTestSupport.h"
#include "TempFolder.h"
#include "UserMenuRules.h"

namespace {

bool Has(const std::vector<std::string>& events, const std::string& line)
{
    for (const auto& event : events)
        if (event == line)
            return true;
    return false;
}

class RoomPeerPeopleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        recordPath = folder.path().string() + "/requests.jsonl";
        port = WORD(peer.StartAndReadPort(
            QStringLiteral(JV_PYTHON),
            {QStringLiteral(JV_SOURCE_DIR "/tests/peers/room_peer.py"), "--scenario",
             QStringLiteral(JV_SOURCE_DIR "/tests/peers/demo_hall.json"), "--port", "0", "--record",
             QString::fromStdString(recordPath), "--people"}));
        ASSERT_NE(port, 0) << "the peer did not start";
        lobbyUser.userId = 1001;
        lobbyUser.gameId = 100001;
        wire::copyToField(lobbyUser.passToken, 33, u"3f2a9c4e1b7d6a5f8e0c2b4d6f8a1c3e");
        session.SetSocket(&socket);
        session.SetGameClientLink(&client);
        session.SetPeopleView(&people);
        view.session = &session;
        ASSERT_TRUE(session.BindSinks());
        ASSERT_TRUE(session.ConnectRoomServer(0x0100007F, port, {}));
        ASSERT_TRUE(WaitUntil([&] { return session.GetState() == ROOM_SERVING; }))
            << ::testing::PrintToString(view.events);
    }

    // The requests the peer recorded with that main and sub command.
    std::vector<std::string> Recorded(int main, int sub) const
    {
        std::ifstream in(recordPath);
        std::vector<std::string> lines;
        const std::string key = "\"main\": " + std::to_string(main) + ", \"sub\": " + std::to_string(sub) + ",";
        for (std::string line; std::getline(in, line);)
            if (line.find(key) != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    static std::string Hex(const std::string& line)
    {
        const size_t at = line.find("\"hex\": \"") + 8;
        return line.substr(at, line.find('"', at) - at);
    }

    static bool Checked(const std::string& line) { return line.find("\"checked\": \"\"") != std::string::npos; }

    TempFolder folder;
    std::string recordPath;
    ScriptPeer peer;
    WORD port = 0;
    tagLobbyUser lobbyUser;
    CServerOption serverOption {1, nullptr};
    RecordingRoomView view;
    RecordingClientLink client;
    RecordingPeopleView people;
    ClientSocket socket;
    RoomSession session {view, RoomSessionContext {lobbyUser, serverOption, {}, 0x06000001, u"SERIAL", 10011, false, {}}};
};

} // namespace

TEST_F(RoomPeerPeopleTest, TheServersPrivateMessageAndInvitationReachTheRoom)
{
    ASSERT_TRUE(WaitUntil([&] { return Has(people.events, "add 0 牛魔王: 你好，来一局？"); }))
        << ::testing::PrintToString(people.events);
    EXPECT_TRUE(Has(people.events, "show 0 2001 as 1001"));
    // The invitation to table 1 (the first) is asked and accepted: the
    // highest free chair goes through the seat request, and the server
    // seats the player there.
    ASSERT_TRUE(WaitUntil([&] {
        const tagUserData* own = session.GetOwnUser()->GetRecord();
        return own->wTableID == 0 && own->wChairID == 3;
    })) << ::testing::PrintToString(view.events);
    EXPECT_TRUE(view.Saw("box 65 [ 牛魔王 ] 邀请你加入第 [ 1 ] 游戏桌进行游戏，是否同意？"));
    // The server may seat the player before its record of the request is
    // written; the record follows.
    ASSERT_TRUE(WaitUntil([&] { return !Recorded(2, 1).empty(); }));
    const auto sits = Recorded(2, 1);
    ASSERT_EQ(sits.size(), 1u);
    EXPECT_TRUE(Checked(sits[0])) << sits[0];
}

TEST_F(RoomPeerPeopleTest, ThePlayersRequestsReachTheServerAsTheirRecords)
{
    // Seated by the invitation first, so that the player can invite.
    ASSERT_TRUE(WaitUntil([&] { return session.GetOwnUser()->GetRecord()->wTableID == 0; }));

    ASSERT_EQ(session.SendWhisper(1001, 2002, u"hi\r\n小红", 0x112233), RoomSession::WhisperSend::Sent);
    ASSERT_TRUE(WaitUntil([&] { return Has(people.events, "add 1 demo: hi\r\n小红 own"); }))
        << ::testing::PrintToString(people.events);
    ASSERT_TRUE(session.SendInvitation(2006));
    EXPECT_TRUE(session.FindUsers(u"nobody", 0).empty());
    ASSERT_TRUE(WaitUntil([&] { return view.Saw("system 玩家 [ nobody ] 不在本房间"); }))
        << ::testing::PrintToString(view.events);

    // Without master rights nothing of main 5 leaves; with the kick right
    // the kick does.
    EXPECT_FALSE(session.SendAdminCommand(kMenuKick, 2002));
    EXPECT_FALSE(session.SendWarning(2002, u"stop"));
    session.GetOwnUser()->GetRecord()->dwMasterRight = kMasterKick;
    EXPECT_TRUE(session.SendAdminCommand(kMenuKick, 2002));
    EXPECT_FALSE(session.SendAdminCommand(kMenuBan, 2002));
    ASSERT_TRUE(WaitUntil([&] { return !Recorded(5, 4).empty(); }));
    SpinEventLoop();

    const auto whispers = Recorded(2, 201);
    ASSERT_EQ(whispers.size(), 1u);
    EXPECT_TRUE(Checked(whispers[0])) << whispers[0];
    // 14 text bytes, padding, colour, sender 1001, target 2002.
    EXPECT_EQ(Hex(whispers[0]).substr(0, 32), "0e00000033221100e9030000d2070000");
    const auto invitations = Recorded(2, 301);
    ASSERT_EQ(invitations.size(), 1u);
    EXPECT_TRUE(Checked(invitations[0])) << invitations[0];
    EXPECT_EQ(Hex(invitations[0]), "00000000d6070000");
    const auto finds = Recorded(101, 710);
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_TRUE(Checked(finds[0])) << finds[0];
    const auto kicks = Recorded(5, 4);
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_TRUE(Checked(kicks[0])) << kicks[0];
    EXPECT_EQ(Hex(kicks[0]), "d2070000");
    EXPECT_TRUE(Recorded(5, 1).empty());
    EXPECT_TRUE(Recorded(5, 5).empty());
}

TEST_F(RoomPeerPeopleTest, TheMachineLockTakesOnlyTheSecondPasswordsDigest)
{
    // The digest the frame sends: MD5 of the second password, 32 hex digits.
    WCHAR wrong[CMD5Encrypt::kResultLength] = {};
    CMD5Encrypt::EncryptData(u"1234", wrong);
    session.SendMachineLock(wrong, u"SERIAL");
    ASSERT_TRUE(WaitUntil([&] { return view.Saw("box 64 二级密码错误！"); })) << ::testing::PrintToString(view.events);
    EXPECT_EQ(lobbyUser.lockState, 0);

    WCHAR right[CMD5Encrypt::kResultLength] = {};
    CMD5Encrypt::EncryptData(u"8888", right);
    session.SendMachineLock(right, u"SERIAL");
    ASSERT_TRUE(WaitUntil([&] { return lobbyUser.lockState == 1; })) << ::testing::PrintToString(view.events);
    session.SendMachineUnlock(right, u"SERIAL");
    ASSERT_TRUE(WaitUntil([&] { return lobbyUser.lockState == 0; })) << ::testing::PrintToString(view.events);
    ASSERT_TRUE(WaitUntil([&] { return Recorded(2, 7).size() == 1; }));
    for (const auto& line : Recorded(2, 6))
        EXPECT_TRUE(Checked(line)) << line;
    EXPECT_TRUE(Checked(Recorded(2, 7)[0]));
}

// The scripted private message and invitation come with the run's first
// logon only: a player who enters the room again is left to play.
TEST_F(RoomPeerPeopleTest, ThePrivateMessageAndTheInvitationComeOncePerRun)
{
    ASSERT_TRUE(WaitUntil([&] { return Has(people.events, "add 0 牛魔王: 你好，来一局？"); }));
    RecordingRoomView againView;
    RecordingClientLink againClient;
    RecordingPeopleView againPeople;
    ClientSocket againSocket;
    RoomSession again {againView,
                       RoomSessionContext {lobbyUser, serverOption, {}, 0x06000001, u"SERIAL", 10011, false, {}}};
    again.SetSocket(&againSocket);
    again.SetGameClientLink(&againClient);
    again.SetPeopleView(&againPeople);
    againView.session = &again;
    ASSERT_TRUE(again.BindSinks());
    ASSERT_TRUE(again.ConnectRoomServer(0x0100007F, port, {}));
    ASSERT_TRUE(WaitUntil([&] { return again.GetState() == ROOM_SERVING; }));
    // What the first entry got arrives within this time.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(againPeople.events.empty()) << ::testing::PrintToString(againPeople.events);
    for (const std::string& event : againView.events)
        EXPECT_EQ(event.find("邀请你加入"), std::string::npos) << event;
}
