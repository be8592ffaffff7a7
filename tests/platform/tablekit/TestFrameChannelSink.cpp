// The game window's link to its room without a window: what the room says
// reaches the frame as the events of its sink, and the link refuses to send
// before it has a window and a room.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChannelTestPackets.h"
#include "FrameChannel.h"
#include "LobbyChannelPeer.h"

using lobby_peer::Bytes;
using channel_test::Packet;
using channel_test::Seated;
using lobby_peer::Record;

namespace {

struct RecordingFrame final : IFrameChannelSink {
    std::vector<std::string> events;
    bool answer = true;

    HWND ChannelWindow() const override { return nullptr; }
    bool AllowsLookOn() const override { return false; }
    void OnTableUsersChanged() override { events.push_back("users"); }
    void OnTableViewChanged() override { events.push_back("view"); }
    void OnFirstSetUpEnded() override { events.push_back("shown"); }
    void OnCloseRequested() override { events.push_back("close"); }
    bool OnFrameMessage(WORD sub, const BYTE*, WORD size) override
    {
        events.push_back("frame " + std::to_string(sub) + " " + std::to_string(size));
        return answer;
    }
    bool OnGameMessage(WORD sub, const BYTE*, WORD size) override
    {
        events.push_back("game " + std::to_string(sub) + " " + std::to_string(size));
        return answer;
    }
};

// The player 7001 at chair 1 of table 3.
Bytes ServerInfo()
{
    lobby_peer::ServerInfo info;
    info.userId = 7001;
    info.table = 3;
    info.chair = 1;
    info.chairCount = 4;
    return Packet(Channel::kConfig, Channel::kConfigServerInfo, lobby_peer::ServerInfoRecord(info));
}

struct LinkToTheRoom : testing::Test {
    RecordingFrame frame;
    FrameChannel channel{frame};

    bool Take(const Bytes& packet) { return channel.Receive(kChannelDataWord, packet.data(), packet.size()); }
};

struct TableCase {
    const char* name;
    // Taken after the server information and the player's own record.
    std::vector<Bytes> packets;
    std::vector<std::string> events;
};

class WhatTheTableSays : public LinkToTheRoom, public testing::WithParamInterface<TableCase> {};

TEST_P(WhatTheTableSays, ReachesTheFrameAsItsEvents)
{
    ASSERT_TRUE(Take(ServerInfo()));
    ASSERT_TRUE(Take(Packet(Channel::kUser, Channel::kUserCome, lobby_peer::UserRecord(Seated(7001, 1)))));
    frame.events.clear();
    for (const Bytes& packet : GetParam().packets)
        EXPECT_TRUE(Take(packet));
    EXPECT_EQ(frame.events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Channel, WhatTheTableSays,
    testing::Values(
        TableCase{"ServerInformation", {ServerInfo()}, {"users"}},
        TableCase{"UserComes",
                  {Packet(Channel::kUser, Channel::kUserCome, lobby_peer::UserRecord(Seated(7002, 0)))},
                  {"users", "view"}},
        TableCase{"UserStatus",
                  {Packet(Channel::kUser, Channel::kUserStatus, lobby_peer::UserStatusRecord(7001, 9, 3, 0))},
                  {"users", "view"}},
        TableCase{"UserScore",
                  {Packet(Channel::kUser, Channel::kUserScore, lobby_peer::UserScoreRecord(7001, 1, 500, 0))},
                  {"users", "view"}},
        TableCase{"GameStartsAndEnds",
                  {Packet(Channel::kUser, Channel::kUserGameStart), Packet(Channel::kUser, Channel::kUserGameEnd)},
                  {"view", "view"}},
        TableCase{"OnlyTheFirstSetUpShowsTheWindow",
                  {Packet(Channel::kControl, Channel::kControlConfigEnd),
                   Packet(Channel::kControl, Channel::kControlConfigEnd)},
                  {"shown"}},
        TableCase{"CloseNow", {Packet(Channel::kControl, Channel::kControlClose)}, {"close"}},
        TableCase{"ServerMessagesByTheirMainCommand",
                  {Packet(Channel::kRelay, Channel::kRelayFromServer, Record(7).u16(0, kMainGame).u16(2, 3).bytes),
                   Packet(Channel::kRelay, Channel::kRelayFromServer, Record(4).u16(0, kMainFrame).u16(2, 100).bytes),
                   Packet(Channel::kRelay, Channel::kRelayFromServer,
                          Record(4).u16(0, kMainRoomTable).u16(2, 1).bytes)},
                  {"game 3 3", "frame 100 0"}}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST_F(LinkToTheRoom, TheFramesRefusalOfAServerMessageIsTheResult)
{
    frame.answer = false;
    EXPECT_FALSE(Take(Packet(Channel::kRelay, Channel::kRelayFromServer, Record(4).u16(0, kMainGame).u16(2, 9).bytes)));
    EXPECT_FALSE(Take(Packet(Channel::kRelay, Channel::kRelayFromServer, Record(4).u16(0, kMainFrame).u16(2, 9).bytes)));
    EXPECT_EQ(frame.events, (std::vector<std::string>{"game 9 0", "frame 9 0"}));
}

TEST_F(LinkToTheRoom, WithoutAWindowNothingLinksOrIsSent)
{
    EXPECT_FALSE(channel.Link(std::make_unique<RoomTokenBlock>()));
    EXPECT_FALSE(channel.Linked());
    EXPECT_FALSE(channel.SendToRoom(Channel::kLink, Channel::kLinkReady, nullptr, 0));
    EXPECT_FALSE(channel.RelayToServer(kMainGame, 1, nullptr, 0));
    EXPECT_FALSE(channel.RoomAlive());
    EXPECT_FALSE(channel.FromRoom(1));
    channel.SendClosing();
    EXPECT_TRUE(frame.events.empty());
}

} // namespace
