// The channel reader's state and what it reports, message by message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChannelClient.h"
#include "ChannelTestPackets.h"
#include "LobbyChannelPeer.h"

using lobby_peer::Bytes;
using channel_test::Packet;
using channel_test::Seated;
using lobby_peer::Record;

namespace {

// Writes each callback down as a short text, so that one list comparison checks the kind, the
// order and the arguments of all calls. `answer` is what OnServerMessage returns, which lets a
// test play a game that refuses.
struct RecordingSink final : IChannelClientSink {
    std::vector<std::string> events;
    bool answer = true;
    void OnServerInfo(const ChannelServerInfo& info) override { events.push_back("info " + std::to_string(info.chairId)); }
    void OnUserCome(const tagUserData& user) override { events.push_back("come " + std::to_string(user.dwUserID)); }
    // A null user means that the user has left the table, written as "gone" after the old status.
    void OnUserStatus(DWORD id, const tagUserData* user, BYTE old) override
    {
        events.push_back("status " + std::to_string(id) + " " + std::to_string(old) + ">" +
                         (user ? std::to_string(user->cbUserStatus) : std::string("gone")));
    }
    void OnUserScore(const tagUserData& user) override { events.push_back("score " + std::to_string(user.score.lGameCoins)); }
    void OnGameStarted() override { events.push_back("start"); }
    void OnGameEnded() override { events.push_back("end"); }
    void OnConfigEnd() override { events.push_back("config end"); }
    void OnCloseRequested() override { events.push_back("close"); }
    bool OnServerMessage(WORD main, WORD sub, const BYTE*, WORD size) override
    {
        events.push_back("server " + std::to_string(main) + "/" + std::to_string(sub) + " " + std::to_string(size));
        return answer;
    }
};

// The sink is declared before the client because members are built in that order and the client is
// given a reference to the sink.
struct Reader : testing::Test {
    RecordingSink sink;
    ChannelClient client{sink};

    bool Take(const Bytes& packet) { return client.Receive(kChannelDataWord, packet.data(), packet.size()); }
    // Seats the own user 7001 at chair 1 and 7002 at chair 0, and adds 7003 as a looker-on (status
    // 5) at chair 0 too. A failed ASSERT_TRUE leaves just this helper, and the calling test goes
    // on.
    void SetUpTable()
    {
        lobby_peer::ServerInfo info;
        info.userId = 7001;
        info.table = 3;
        info.chair = 1;
        info.chairCount = 4;
        ASSERT_TRUE(Take(Packet(2, 1, lobby_peer::ServerInfoRecord(info))));
        ASSERT_TRUE(Take(Packet(3, 1, lobby_peer::UserRecord(Seated(7001, 1)))));
        ASSERT_TRUE(Take(Packet(3, 1, lobby_peer::UserRecord(Seated(7002, 0)))));
        ASSERT_TRUE(Take(Packet(3, 1, lobby_peer::UserRecord(Seated(7003, 0, 5)))));
        ASSERT_TRUE(Take(Packet(4, 1)));
    }
};

TEST_F(Reader, TheSetUpFillsTheTable)
{
    SetUpTable();
    EXPECT_EQ(sink.events, (std::vector<std::string>{"info 1", "come 7001", "come 7002", "come 7003", "config end"}));
    EXPECT_TRUE(client.ConfigComplete());
    ASSERT_TRUE(client.Me());
    EXPECT_EQ(client.Me()->dwUserID, 7001u);
    // 7003 came later with the same table and chair, so this fails if a looker-on can take over
    // the chair of a player.
    ASSERT_TRUE(client.Users().ByChair(3, 0));
    EXPECT_EQ(client.Users().ByChair(3, 0)->dwUserID, 7002u) << "the looker-on at chair 0 sits in no chair";
    EXPECT_FALSE(client.Users().ByChair(3, 2));
    EXPECT_FALSE(client.Users().ByChair(4, 0));
}

TEST_F(Reader, StatusScoreAndLeaving)
{
    SetUpTable();
    sink.events.clear();
    EXPECT_TRUE(Take(Packet(3, 2, lobby_peer::UserStatusRecord(7002, 9, 3, 0))));
    EXPECT_TRUE(Take(Packet(3, 3, lobby_peer::UserScoreRecord(7002, 1, 500, 0))));
    // Status 1 removes the user: the event reads "3>gone", and the lookups by id and by chair
    // below find nobody.
    EXPECT_TRUE(Take(Packet(3, 2, lobby_peer::UserStatusRecord(7002, 9, 1, 0))));
    // A status or score for an unknown id returns true but leaves no event, which the list below
    // proves by its absence.
    EXPECT_TRUE(Take(Packet(3, 2, lobby_peer::UserStatusRecord(9999, 9, 3, 0)))) << "a stranger's status is taken";
    EXPECT_TRUE(Take(Packet(3, 3, lobby_peer::UserScoreRecord(9999, 1, 500, 0))));
    EXPECT_TRUE(Take(Packet(3, 4)));
    EXPECT_TRUE(Take(Packet(3, 5)));
    EXPECT_EQ(sink.events, (std::vector<std::string>{"status 7002 2>3", "score 500", "status 7002 3>gone", "start", "end"}));
    EXPECT_FALSE(client.Users().ByUserId(7002));
    EXPECT_FALSE(client.Users().ByChair(3, 0));

    // The same user again replaces its record; a new server information
    // starts a new table.
    EXPECT_TRUE(Take(Packet(3, 1, lobby_peer::UserRecord(Seated(7001, 2)))));
    // 7001 moved from chair 1 to 2 without a second entry. With 7002 gone, the two users are 7001
    // and 7003.
    EXPECT_EQ(client.Users().All().size(), 2u);
    EXPECT_EQ(client.Me()->wChairID, 2);
    lobby_peer::ServerInfo info;
    info.userId = 7001;
    info.chairCount = 4;
    // A second server information empties the user list and takes back the completed set-up, which
    // then needs a new 4/1.
    EXPECT_TRUE(Take(Packet(2, 1, lobby_peer::ServerInfoRecord(info))));
    EXPECT_TRUE(client.Users().All().empty());
    EXPECT_FALSE(client.ConfigComplete());
}

TEST_F(Reader, ServerMessagesPassWithTheirCommand)
{
    SetUpTable();
    sink.events.clear();
    // Seven bytes are 4 of command and 3 of data, so the sink is told size 3. Mains 100 to 102
    // reach it, while 103 below is refused without an event.
    for (WORD main : {100, 101, 102})
        EXPECT_TRUE(Take(Packet(1, 2, Record(7).u16(0, main).u16(2, 113).bytes)));
    EXPECT_FALSE(Take(Packet(1, 2, Record(4).u16(0, 103).u16(2, 1).bytes)));
    sink.answer = false;
    // Unlike main 103, this message does reach the sink: "server 102/7 0" is recorded, and false
    // is the sink's own answer.
    EXPECT_FALSE(Take(Packet(1, 2, Record(4).u16(0, 102).u16(2, 7).bytes))) << "the game's refusal is the result";
    EXPECT_TRUE(Take(Packet(4, 2)) );
    EXPECT_EQ(sink.events, (std::vector<std::string>{"server 100/113 3", "server 101/113 3", "server 102/113 3",
                                                     "server 102/7 0", "close"}));
}

// Sends messages that each break a rule of length, content or direction to a reader with a
// complete table, then checks that events, users, columns and set-up are as before.
TEST_F(Reader, RefusedMessagesChangeNothing)
{
    // Before the server information, the set-up cannot end.
    EXPECT_FALSE(Take(Packet(4, 1)));
    SetUpTable();
    sink.events.clear();
    const std::size_t users = client.Users().All().size();
    const Bytes user = lobby_peer::UserRecord(Seated(7009, 3));
    // Many lengths are off by a single byte, such as 187 for 188 or 55 for 56, so a loose
    // comparison shows up. The cut user is the start of a valid record, which leaves its length as
    // the reason for refusal.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"server info short", Packet(2, 1, Bytes(187, 0))},
        {"columns short", Packet(2, 2, Bytes(1153, 0))},
        {"columns of 33", Packet(2, 2, Record(1154).u16(0, 33).bytes)},
        {"unknown config", Packet(2, 3)},
        {"user cut", Packet(3, 1, Bytes(user.begin(), user.begin() + 79))},
        {"user of nobody", Packet(3, 1, Bytes(80, 0))},
        {"status long", Packet(3, 2, Bytes(9, 0))},
        {"score short", Packet(3, 3, Bytes(55, 0))},
        {"start with data", Packet(3, 4, Bytes(1, 0))},
        {"unknown user message", Packet(3, 6)},
        {"config end with data", Packet(4, 1, Bytes(1, 0))},
        {"sit down from the room", Packet(4, 3, Bytes(4, 0))},
        {"relay to the server", Packet(1, 1, Bytes(4, 0))},
        {"game message of 3", Packet(1, 2, Bytes(3, 0))},
        {"ready from the room", Packet(0, 1)},
    };
    for (const auto& [what, packet] : cases)
        EXPECT_FALSE(Take(packet)) << what;
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(client.Users().All().size(), users);
    EXPECT_TRUE(client.Columns().empty());
    EXPECT_TRUE(client.ConfigComplete());

    // The same record with 32 in place of 33 is taken, so the limit includes 32, and the refusals
    // above have not blocked the reader.
    EXPECT_TRUE(Take(Packet(2, 2, Record(1154).u16(0, 32).bytes)));
    EXPECT_EQ(client.Columns().size(), 1154u);
}

TEST_F(Reader, TheTableKeepsABoundedNumberOfUsers)
{
    SetUpTable();
    std::size_t taken = client.Users().All().size();
    // Counting starts from the three users already seated. Ids from 10000 up do not meet theirs,
    // so each message adds one user until the list is full.
    for (std::uint32_t id = 10000; taken < kMaxTableUsers; ++id, ++taken)
        ASSERT_TRUE(Take(Packet(3, 1, lobby_peer::UserRecord(Seated(id, 3, 5)))));
    EXPECT_FALSE(Take(Packet(3, 1, lobby_peer::UserRecord(Seated(99999, 3, 5)))));
    // A replacement does not raise the count, so it has to pass even when the list is full.
    EXPECT_TRUE(Take(Packet(3, 1, lobby_peer::UserRecord(Seated(7002, 3))))) << "a known user is still replaced";
}

}
