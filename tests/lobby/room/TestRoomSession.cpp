// The room's connection logic against a recording socket, view and client
// link: the logon flow, the size rules of the server's messages (a refused
// message changes nothing), the seating rules, and when the game client is
// started and stopped.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "ByteOrder.h"
#include "RoomCommands.h"
#include "RoomSessionRig.h"
#include "WireBytes.h"

using testbytes::Bytes;
using testbytes::put;

namespace {

// The length word counts bytes with the nul: "hello" gives 2 * 5 + 2 = 12, for a message of 4 + 12
// = 16 bytes.
Bytes SystemMessage(WORD flags, std::u16string_view text)
{
    Bytes b(4, 0);
    put(b, 0, flags, 2);
    put(b, 2, 2 * text.size() + 2, 2);
    testbytes::putText(b, 4, text);
    put(b, 4 + 2 * text.size(), 0, 2);
    return b;
}

// The four bytes are the table as a little-endian word, then the lock flag and the playing flag.
Bytes TableStatus(WORD table, BYTE locked, BYTE playing)
{
    Bytes b(4, 0);
    put(b, 0, table, 2);
    put(b, 2, locked, 1);
    put(b, 3, playing, 1);
    return b;
}

} // namespace

TEST(RoomSessionLogon, TheLogonRoadReachesServingAndSendsItsRequests)
{
    RoomSessionRig rig;
    // The balance starts at zero so that the 777 of the logon answer can be told from what was
    // there before.
    rig.lobbyUser.bankAmount = 0;
    wire::copyToField(rig.lobbyUser.passToken, 33, u"TOKEN");
    ASSERT_TRUE(rig.session.ConnectRoomServer(0x0100007F, 9100, {}));
    EXPECT_EQ(rig.session.GetState(), ROOM_CONNECTING);
    // Result code 0 means connected. The session then takes up the socket and sends its logon
    // (1/2) at once, without another call.
    rig.session.OnConnectResult(0, u"", &rig.socket);
    EXPECT_EQ(rig.session.GetState(), ROOM_LOGGING_ON);
    const auto logon = rig.socket.SentWith(1, 2);
    ASSERT_EQ(logon.size(), 1u);
    EXPECT_EQ(logon[0].data.size(), 336u);
    EXPECT_EQ(ReadU32(logon[0].data.data(), 8), 1000u);
    EXPECT_EQ(ReadU16(logon[0].data.data(), 12), u'T');

    // The balance is the 64-bit number at offset 8. It goes to the lobby user first, because the
    // player has no record in the room yet.
    Bytes success(16, 0);
    put(success, 8, 777, 8);
    EXPECT_TRUE(rig.Deliver(1, 100, success));
    EXPECT_EQ(rig.session.GetState(), ROOM_LOGON_ACCEPTED);
    EXPECT_EQ(rig.lobbyUser.bankAmount, 777);
    ASSERT_EQ(rig.socket.SentWith(101, 700).size(), 1u);

    // Offset 4 holds the number of tables and offset 6 the chairs at each, here 8 and 4. The
    // closing 3/104 completes the room's information.
    Bytes info(16, 0);
    put(info, 4, 8, 2);
    put(info, 6, 4, 2);
    EXPECT_TRUE(rig.Deliver(3, 100, info));
    EXPECT_TRUE(rig.Deliver(3, 104));
    EXPECT_EQ(rig.session.GetState(), ROOM_INFO_COMPLETE);
    // Id 1000 is the player's own, the one sent in the logon. His new record must take the balance
    // kept since then.
    EXPECT_TRUE(rig.UserComes(1000, 0xFFFF, 0xFFFF, 1, u"me"));
    EXPECT_EQ(rig.session.GetOwnUser()->GetRecord()->lBankAmount, 777);
    rig.client.launchAnswer = 0;
    EXPECT_TRUE(rig.Deliver(1, 102));
    EXPECT_EQ(rig.session.GetState(), ROOM_SERVING);
    EXPECT_EQ(rig.socket.SentWith(2, 202).size(), 1u);
    // No seat, no client: the server hears that there is none.
    EXPECT_TRUE(rig.client.calls.empty());
    EXPECT_EQ(rig.socket.SentWith(101, 702).size(), 1u);
}

TEST(RoomSessionLogon, ARefusalShowsItsTextAndGivesTheRoomUp)
{
    RoomSessionRig rig;
    // A refusal is a four-byte code followed by its text.
    Bytes refusal(4, 0);
    put(refusal, 0, 100, 4);
    testbytes::putText(refusal, 4, u"full");
    // The answer is true because the message was well formed; that the logon failed shows only in
    // the state, the closed socket and the removed room.
    EXPECT_TRUE(rig.Deliver(1, 101, refusal));
    EXPECT_EQ(rig.session.GetState(), ROOM_LINK_LOST);
    EXPECT_EQ(rig.socket.closeCount, 1);
    EXPECT_TRUE(rig.view.Saw("box 64 full"));
    EXPECT_TRUE(rig.view.Saw("match sign-up"));
    EXPECT_TRUE(rig.view.Saw("remove room"));
}

TEST(RoomSessionLogon, AGridThatCannotBeMadeOffersTheDownload)
{
    RoomSessionRig rig;
    rig.view.gridCreates = false;
    Bytes info(16, 0);
    // The size is right here, yet the answer is false: the handler also fails when the view cannot
    // make the table grid.
    EXPECT_FALSE(rig.Deliver(3, 100, info));
    EXPECT_TRUE(rig.view.Saw("download"));
    EXPECT_TRUE(rig.view.Saw("remove room"));
}

// Messages whose size breaks their rule: each is refused and leaves the
// room as it was.
struct SizeCase {
    const char* name;
    WORD main, sub;
    size_t size;
};

class RoomSessionSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RoomSessionSizes, AMessageOfTheWrongSizeIsRefusedWithoutEffect)
{
    const SizeCase& c = GetParam();
    RoomSessionRig rig;
    rig.ServeRoom();
    // A second user seated at table 1 gives a wrongly accepted message something to change. The
    // counts taken next are compared after delivery.
    rig.UserComes(2000, 1, 0, 2, u"other");
    const size_t eventsBefore = rig.view.events.size();
    const size_t sentBefore = rig.socket.sent.size();
    const size_t callsBefore = rig.client.calls.size();
    const LONG usersBefore = rig.session.Users().GetUserCount();
    // The head becomes the id of the seated user, so a handler that acted before checking the size
    // would find him. Cases of three bytes have no room for it and stay zero.
    Bytes data(c.size, 0);
    // A plausible head, so that only the size is wrong.
    if (c.size >= 4)
        put(data, 0, 2000, 4);
    EXPECT_FALSE(rig.Deliver(c.main, c.sub, data));
    EXPECT_EQ(rig.view.events.size(), eventsBefore);
    EXPECT_EQ(rig.socket.sent.size(), sentBefore);
    EXPECT_EQ(rig.client.calls.size(), callsBefore);
    EXPECT_EQ(rig.session.Users().GetUserCount(), usersBefore);
    EXPECT_EQ(rig.session.GetState(), ROOM_SERVING);
    EXPECT_EQ(rig.session.Users().FindByUserId(2000)->GetRecord()->wTableID, 1);
}

// Most sizes miss their limit by one byte, such as 79 against 80 or 5121 against 5120. The
// challenge case differs: its four bytes are the right size, and it is refused because the room is
// not a challenge room. Twelve bytes of online counts are one and a half records of eight.
INSTANTIATE_TEST_SUITE_P(
    Rules, RoomSessionSizes,
    ::testing::Values(SizeCase {"LogonFailureUnder4", 1, 101, 3}, SizeCase {"UserComeUnder80", 2, 100, 79},
                      SizeCase {"StatusUnder12", 2, 101, 11}, SizeCase {"ScoreUnder56", 2, 102, 55},
                      SizeCase {"RightNoticeNot552", 2, 105, 551}, SizeCase {"TwoNoticesNot1024", 2, 109, 1023},
                      SizeCase {"OperationResultOver264", 2, 110, 265}, SizeCase {"WhisperTooShort", 2, 201, 15},
                      SizeCase {"ChallengeOutsideChallengeRoom", 2, 115, 4},
                      SizeCase {"ServerInfoUnder16", 3, 100, 15}, SizeCase {"ColumnsOdd", 3, 103, 3},
                      SizeCase {"TableListOdd", 4, 100, 3}, SizeCase {"TableStatusUnder4", 4, 101, 3},
                      SizeCase {"TableExtraUnder82", 4, 102, 81}, SizeCase {"SystemMessageOf4", 10, 100, 4},
                      SizeCase {"OnlineCountsOf12", 11, 100, 12}, SizeCase {"GameMessageOver5120", 100, 5, 5121}),
    [](const auto& info) { return std::string(info.param.name); });

// A column list longer than the client and the find dialog take is not
// the server's fault: the room keeps its first 32 records, counted as 32.
TEST(RoomSessionMessages, AColumnListOver32RecordsIsKeptCut)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    // A word with the count, then 36 bytes a record: 2 + 36 * 33 = 1190 bytes arrive and 2 + 36 *
    // 32 = 1154 are kept.
    Bytes columns(2 + 36 * 33, 0);
    put(columns, 0, 33, 2);
    // Each record starts with its own number, so the comparison below would notice a record
    // dropped from the front or out of order.
    for (size_t i = 0; i < 33; ++i)
        put(columns, 2 + 36 * i, 10 + i, 2);
    EXPECT_TRUE(rig.Deliver(3, 103, columns));
    const std::vector<BYTE>& kept = rig.session.Columns();
    ASSERT_EQ(kept.size(), 1154u);
    EXPECT_EQ(ReadU16(kept.data(), 0), 32);
    // The comparison skips the first two bytes because the count there is rewritten from 33 to 32.
    EXPECT_TRUE(std::equal(kept.begin() + 2, kept.end(), columns.begin() + 2));
    EXPECT_TRUE(rig.view.Saw("columns 1154"));
    EXPECT_EQ(rig.socket.closeCount, 0);
    EXPECT_EQ(rig.session.GetState(), ROOM_SERVING);
}

TEST(RoomSessionMessages, SystemMessageFlagsActInOrder)
{
    {
        RoomSessionRig rig;
        rig.ServeRoom();
        // Both messages carry bit 0x0001. With 0x8000 set the text goes out as a message and not
        // as a system line.
        EXPECT_TRUE(rig.Deliver(10, 100, SystemMessage(0x8001, u"hello")));
        EXPECT_TRUE(rig.view.Saw("message hello"));
        EXPECT_FALSE(rig.view.Saw("system hello"));
    }
    {
        RoomSessionRig rig;
        rig.ServeRoom();
        // 0x1003 is 0x0001, 0x0002 and 0x1000 together: the text appears as a system line and in a
        // box, then the room closes. Removing the room must be the last event, after the texts are
        // shown.
        EXPECT_TRUE(rig.Deliver(10, 100, SystemMessage(0x1003, u"bye")));
        EXPECT_TRUE(rig.view.Saw("system bye"));
        EXPECT_TRUE(rig.view.Saw("box 64 bye"));
        EXPECT_EQ(rig.socket.closeCount, 1);
        EXPECT_EQ(rig.client.calls.back(), "stop");
        // A close ordered by the server leaves ROOM_CONNECTING, unlike a refused logon or a lost
        // link, which leave ROOM_LINK_LOST.
        EXPECT_EQ(rig.session.GetState(), ROOM_CONNECTING);
        EXPECT_EQ(rig.view.events.back(), "remove room");
    }
}

TEST(RoomSessionMessages, OperationResultWithoutTextShowsTheFallback)
{
    RoomSessionRig rig;
    Bytes result(8, 0);
    // The code 6 in the first word sets the lobby user's lock state to 1. The text after the head
    // is empty, so the fallback is shown in its place.
    put(result, 0, 6, 2);
    EXPECT_TRUE(rig.Deliver(2, 110, result));
    EXPECT_EQ(rig.lobbyUser.lockState, 1);
    EXPECT_TRUE(rig.view.Saw("box 64 操作失败，请稍后重试。"));
}

TEST(RoomSessionMessages, OnlineCountsGoToTheTreeWithTheirSum)
{
    RoomSessionRig rig;
    // Each record is eight bytes, the kind as a word at 0 and its count at 4. Two records give one
    // line per kind and a total of 30 + 12 = 42.
    Bytes counts(16, 0);
    put(counts, 0, 20025, 2);
    put(counts, 4, 30, 4);
    put(counts, 8, 20026, 2);
    put(counts, 12, 12, 4);
    EXPECT_TRUE(rig.Deliver(11, 100, counts));
    EXPECT_TRUE(rig.view.Saw("kind online 20025 30"));
    EXPECT_TRUE(rig.view.Saw("total online 42"));
}

TEST(RoomSessionMessages, ChatLinesNameTheirSendersAndSkipTheUnwelcome)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    rig.UserComes(2000, 0xFFFF, 0xFFFF, 1, u"bob");
    // The head is 16 bytes: the text's length in bytes with its nul at 0, the sender at 8 and the
    // target at 12. Target 0 speaks to the whole room, and a user id makes it a whisper.
    auto chat = [&](DWORD sender, DWORD target, std::u16string_view text) {
        Bytes b(16, 0);
        put(b, 0, 2 * text.size() + 2, 2);
        put(b, 8, sender, 4);
        put(b, 12, target, 4);
        testbytes::putText(b, 16, text);
        put(b, 16 + 2 * text.size(), 0, 2);
        return rig.Deliver(2, 200, b);
    };
    EXPECT_TRUE(chat(2000, 0, u"hi all"));
    EXPECT_TRUE(rig.view.Saw("chat bob: hi all"));
    EXPECT_TRUE(chat(2000, 1000, u"psst"));
    EXPECT_TRUE(rig.view.Saw("whisper bob>me: psst"));
    // Relation 2 silences a sender. His line is still taken as a valid message, so the answer
    // stays true and only the display is skipped; a sender not in the room is treated alike.
    rig.session.Users().FindByUserId(2000)->GetRecord()->cbRelation = 2;
    EXPECT_TRUE(chat(2000, 0, u"ignored"));
    EXPECT_FALSE(rig.view.Saw("chat bob: ignored"));
    EXPECT_TRUE(chat(3000, 0, u"stranger"));
    EXPECT_FALSE(rig.view.Saw("chat : stranger"));
}

TEST(RoomSessionUsers, AKnownUserArrivingAgainOnlyRefreshesItsRow)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    rig.UserComes(2000, 1, 0, 2, u"bob");
    const int refreshes = rig.view.listRefreshes;
    // The second arrival names another seat and nickname. The record and the chair must stay at
    // table 1, chair 0, since moves come through status changes, and the count stays at two: the
    // player and bob.
    rig.UserComes(2000, 3, 3, 2, u"changed");
    EXPECT_EQ(rig.session.Users().GetUserCount(), 2);
    EXPECT_EQ(rig.session.Users().FindByUserId(2000)->GetRecord()->wTableID, 1);
    EXPECT_EQ(rig.view.listRefreshes, refreshes + 1);
    EXPECT_EQ(rig.session.Tables().GetChairUser(1, 0), rig.session.Users().FindByUserId(2000));
}

TEST(RoomSessionUsers, AUserLeavingThePlayersTableIsToldToTheClientFirst)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    rig.StatusChanges(1000, 2, 0, US_SIT);
    rig.UserComes(2000, 2, 1, US_READY, u"bob");
    // Seating the two users also calls the client. Clearing here makes calls[0] the first call
    // caused by the departure.
    rig.client.calls.clear();
    EXPECT_TRUE(rig.StatusChanges(2000, 2, 1, US_NULL));
    ASSERT_FALSE(rig.client.calls.empty());
    // The departure must reach the client before the record goes, since afterwards neither the
    // user list nor the chair knows the user.
    EXPECT_EQ(rig.client.calls[0], "status 2000 0");
    EXPECT_EQ(rig.session.Users().FindByUserId(2000), nullptr);
    EXPECT_EQ(rig.session.Tables().GetChairUser(2, 1), nullptr);
}

TEST(RoomSessionUsers, TableStatusSetsThePlayersAndTellsTheClient)
{
    RoomSessionRig rig;
    rig.ServeRoom(5, 4);
    rig.StatusChanges(1000, 2, 0, US_READY);
    // An offline player sits at the same table to show that the start of a game sets the ready
    // player to playing but does not bring the offline one back.
    rig.UserComes(2000, 2, 1, US_OFFLINE, u"bob");
    rig.client.calls.clear();
    EXPECT_TRUE(rig.Deliver(4, 101, TableStatus(2, 0, 1)));
    EXPECT_EQ(rig.session.GetOwnUser()->GetRecord()->cbUserStatus, US_PLAY);
    EXPECT_EQ(rig.session.Users().FindByUserId(2000)->GetRecord()->cbUserStatus, US_OFFLINE);
    EXPECT_TRUE(rig.session.Tables().IsPlaying(2));
    EXPECT_EQ(rig.client.calls, (std::vector<std::string> {"started"}));
    // Table 5 of a room with tables 0 to 4 is ignored.
    EXPECT_TRUE(rig.Deliver(4, 101, TableStatus(5, 1, 1)));
    EXPECT_EQ(rig.client.calls.size(), 1u);
}

// ---------------------------------------------------------------- seats

TEST(RoomSessionSeats, AClickSitsDownAndASecondClickWhilePendingIsTooFast)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    rig.session.NotifyTableLeftClick(3, 1);
    auto sits = rig.socket.SentWith(2, 1);
    ASSERT_EQ(sits.size(), 1u);
    // Table 3 and chair 1 as words, an empty word, then length 2 for the nul alone, a zero byte
    // and the nul.
    EXPECT_EQ(sits[0].data, (Bytes {3, 0, 1, 0, 0, 0, 2, 0, 0, 0}));
    // The player is shown in the chair before the server has answered, so each way a request can
    // fail has to take him out again.
    EXPECT_EQ(rig.session.Tables().GetChairUser(3, 1), rig.session.GetOwnUser());
    EXPECT_TRUE(rig.view.Saw("timer 1 50000"));

    // The second click sends nothing and also gives up the first seat: the chair is emptied and
    // the pending table cleared, while the one request already sent stays the only one.
    rig.session.NotifyTableLeftClick(4, 2);
    EXPECT_TRUE(rig.view.Saw("box 64 对不起，您的操作过快，请稍后再试。"));
    EXPECT_EQ(rig.session.Tables().GetChairUser(3, 1), nullptr);
    EXPECT_EQ(rig.socket.SentWith(2, 1).size(), 1u);
    EXPECT_EQ(rig.session.PendingTable(), kNoTable);
}

TEST(RoomSessionSeats, TheServerSeatingThePlayerClearsThePendingSeat)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    rig.session.SitDown(3, 1);
    // The server's status for the same seat confirms the request, so nothing is pending any more
    // when the timer fires.
    rig.StatusChanges(1000, 3, 1, US_SIT);
    EXPECT_EQ(rig.session.PendingTable(), kNoTable);
    // The 50-second check stands up a player still only seated.
    rig.session.OnTimer(kSeatCheckTimer);
    EXPECT_EQ(rig.socket.SentWith(2, 3).size(), 1u);
    // A ready player is left alone.
    rig.StatusChanges(1000, 3, 1, US_READY);
    rig.session.OnTimer(kSeatCheckTimer);
    // The count is a running total, so staying at 1 means that the second timer sent no further
    // request to stand up.
    EXPECT_EQ(rig.socket.SentWith(2, 3).size(), 1u);
}

TEST(RoomSessionSeats, TheOwnChairStandsUpUnlessPlaying)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    rig.StatusChanges(1000, 3, 1, US_READY);
    rig.session.NotifyTableLeftClick(3, 1);
    EXPECT_EQ(rig.socket.SentWith(2, 3).size(), 1u);
    // The server never answers the first request here, so the player still holds the chair, now
    // playing, and the same click must leave the total at 1.
    rig.StatusChanges(1000, 3, 1, US_PLAY);
    rig.session.NotifyTableLeftClick(3, 1);
    EXPECT_EQ(rig.socket.SentWith(2, 3).size(), 1u);
}

TEST(RoomSessionSeats, ARefusedSeatUndoesTheOptimisticDisplay)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    rig.session.SitDown(3, 1);
    // The refusal is bare text without a head. It reverses what SitDown did ahead of the answer,
    // both the chair and the pending table.
    EXPECT_TRUE(rig.Deliver(2, 103, testbytes::text(u"taken")));
    EXPECT_EQ(rig.session.Tables().GetChairUser(3, 1), nullptr);
    EXPECT_EQ(rig.session.PendingTable(), kNoTable);
    EXPECT_TRUE(rig.view.Saw("box 64 taken"));
}

TEST(RoomSessionSeats, ALockedTableAsksThePasswordAndSendsItWithTheRule)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    rig.Deliver(4, 101, TableStatus(3, 1, 0));
    // Entering the room has already sent a table rule, so the test looks for one more than before
    // and reads the last.
    const size_t rulesBefore = rig.socket.SentWith(2, 202).size();
    ASSERT_TRUE(rig.session.SitDown(3, 1));
    EXPECT_TRUE(rig.view.Saw("password prompt"));
    const auto rules = rig.socket.SentWith(2, 202);
    ASSERT_EQ(rules.size(), rulesBefore + 1);
    // Byte 0 says that a password is in force and offset 32 starts its text. The server gets the
    // password twice, here and in the seat request.
    EXPECT_EQ(rules.back().data[0], 1);
    EXPECT_EQ(ReadU16(rules.back().data.data(), 32), u's');
    const auto sit = rig.socket.SentWith(2, 1).back();
    // The view's password has six characters: 2 * (6 + 1) = 14 bytes after the 8-byte head.
    EXPECT_EQ(sit.data.size(), 8u + 14);
    EXPECT_EQ(ReadU16(sit.data.data(), 8), u's');
}

TEST(RoomSessionSeats, ACancelledPasswordSendsNothing)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    rig.Deliver(4, 101, TableStatus(3, 1, 0));
    // The view now reports the prompt as cancelled. SitDown must give up before it sends a seat
    // request.
    rig.view.passwordGiven = false;
    EXPECT_FALSE(rig.session.SitDown(3, 1));
    EXPECT_TRUE(rig.socket.SentWith(2, 1).empty());
}

TEST(RoomSessionSeats, AQueueRoomSendsTheServerChoiceForAnyEmptyChair)
{
    RoomSessionRig rig;
    // The third argument makes this a queue room. The clicked seat, table 5 and chair 2, is not
    // sent; both words are 0xFFFF, which leaves the choice to the server.
    rig.ServeRoom(10, 4, 1);
    rig.session.NotifyTableLeftClick(5, 2);
    const auto sits = rig.socket.SentWith(2, 1);
    ASSERT_EQ(sits.size(), 1u);
    EXPECT_EQ(sits[0].data, (Bytes {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 2, 0, 0, 0}));
}

TEST(RoomSessionSeats, TheAutomaticSeatPrefersTablesWithPlayers)
{
    RoomSessionRig rig;
    rig.ServeRoom(6, 4);
    // One seated user at table 4 and nobody elsewhere: a search that simply took the first free
    // chair would send table 0.
    rig.UserComes(2000, 4, 0, US_READY, u"bob");
    rig.session.AutoJoinTable();
    const auto sits = rig.socket.SentWith(2, 1);
    ASSERT_EQ(sits.size(), 1u);
    EXPECT_EQ(ReadU16(sits[0].data.data(), 0), 4);
}

TEST(RoomSessionSeats, ChatIsRefusedLocallyWithinThreeSeconds)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    EXPECT_TRUE(rig.session.SendChatMessage(0, u"one", 0));
    EXPECT_FALSE(rig.session.SendChatMessage(0, u"two", 0));
    EXPECT_TRUE(rig.view.Saw("coloured 您说话速度太快了，请稍侯片刻....\n"));
    EXPECT_EQ(rig.socket.SentWith(2, 200).size(), 1u);
    // The wait ends when this timer fires, not by a clock, so the test can fire it by hand and
    // speak again at once.
    rig.session.OnTimer(kChatFloodTimer);
    EXPECT_TRUE(rig.session.SendChatMessage(0, u"three", 0));
    EXPECT_EQ(rig.socket.SentWith(2, 200).size(), 2u);
}

// ---------------------------------------------------------------- client rules

struct StartCase {
    const char* name;
    bool startOnRequest;
    WORD kind;
    WORD face;
    // The player's seat and status before and after.
    WORD fromTable, fromChair;
    BYTE fromStatus;
    WORD toTable, toChair;
    BYTE toStatus;
    std::vector<std::string> calls;
};

class RoomSessionClientRules : public ::testing::TestWithParam<StartCase> {};

TEST_P(RoomSessionClientRules, TheOwnStatusStartsAndStopsTheClient)
{
    const StartCase& c = GetParam();
    RoomSessionRig rig(c.startOnRequest, c.kind);
    rig.view.tableFace = c.face;
    rig.ServeRoom();
    // The player enters the room free and without a seat, so a case that starts so needs no first
    // move.
    if (c.fromTable != kNoTable || c.fromStatus != US_FREE)
        rig.StatusChanges(1000, c.fromTable, c.fromChair, c.fromStatus);
    // Taking the first seat may itself launch or stop the client; only what the second change
    // causes is to be compared.
    rig.client.calls.clear();
    rig.StatusChanges(1000, c.toTable, c.toChair, c.toStatus);
    // Status and other calls to the client are left out, but the order of launch and stop is kept,
    // as a restart must stop before it launches.
    std::vector<std::string> lifecycle;
    for (const std::string& call : rig.client.calls)
        if (call == "launch" || call == "stop")
            lifecycle.push_back(call);
    EXPECT_EQ(lifecycle, c.calls);
}

// With startOnRequest off, a new seat restarts the client on its own, and kind 20046 does so even
// with it on. Otherwise the table face decides: face 1 launches on sitting down, face 2 waits
// unless the player looks on, and face 3 only stops the client when the table changes. A new
// status on the same seat does neither.
INSTANTIATE_TEST_SUITE_P(
    Table, RoomSessionClientRules,
    ::testing::Values(
        StartCase {"OffSitRestarts", false, 20025, 1, kNoTable, kNoChair, US_FREE, 2, 1, US_SIT, {"stop", "launch"}},
        StartCase {"OffSameSeatNothing", false, 20025, 1, 2, 1, US_SIT, 2, 1, US_READY, {}},
        StartCase {"KindThatRestartsAlways", true, 20046, 2, kNoTable, kNoChair, US_FREE, 2, 1, US_SIT,
                   {"stop", "launch"}},
        StartCase {"OnFaceOneLaunches", true, 20025, 1, kNoTable, kNoChair, US_FREE, 2, 1, US_SIT, {"launch"}},
        StartCase {"OnFaceTwoSitDoesNotLaunch", true, 20025, 2, kNoTable, kNoChair, US_FREE, 2, 1, US_SIT, {}},
        StartCase {"OnFaceTwoLookOnLaunches", true, 20025, 2, kNoTable, kNoChair, US_FREE, 2, 1, US_LOOKON,
                   {"launch"}},
        StartCase {"OnFaceTwoOtherChairRestarts", true, 20025, 2, 2, 1, US_SIT, 2, 3, US_SIT, {"stop", "launch"}},
        StartCase {"OnFaceThreeOtherTableStops", true, 20025, 3, 2, 1, US_SIT, 4, 0, US_SIT, {"stop"}},
        StartCase {"StandingUpNeverLaunches", false, 20025, 1, 2, 1, US_SIT, kNoTable, kNoChair, US_FREE, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoomSessionClient, TheServersStartSignalLaunchesOnceExceptOnFaceOne)
{
    struct Case {
        bool startOnRequest;
        WORD face;
        int launches;
    } cases[] = {{false, 1, 0}, {false, 3, 1}, {false, 2, 0}, {true, 2, 1}};
    for (const Case& c : cases) {
        RoomSessionRig rig(c.startOnRequest);
        rig.view.tableFace = c.face;
        rig.ServeRoom();
        rig.client.calls.clear();
        // The signal is delivered twice, so a case that expects one launch also shows that a
        // repeat does not launch again.
        EXPECT_TRUE(rig.Deliver(101, 4));
        EXPECT_TRUE(rig.Deliver(101, 4));
        int launches = 0;
        for (const std::string& call : rig.client.calls) {
            launches += call == "launch";
            // Searching backwards from position 0 can match only at the start of the string, so
            // this tests for the prefix "relay".
            EXPECT_NE(call.rfind("relay", 0), 0u) << "the start signal is never relayed";
        }
        EXPECT_EQ(launches, c.launches) << "face " << c.face;
    }
}

TEST(RoomSessionClient, GameMessagesGoToTheClientLink)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    EXPECT_TRUE(rig.Deliver(100, 100, Bytes(10, 1)));
    EXPECT_TRUE(rig.Deliver(102, 7, Bytes(3, 1)));
    // 101/711 is accepted but not relayed, which is why four messages leave three calls, while
    // 101/800 goes through.
    EXPECT_TRUE(rig.Deliver(101, 711, Bytes(3, 1)));
    EXPECT_TRUE(rig.Deliver(101, 800, Bytes(3, 1)));
    EXPECT_EQ(rig.client.calls, (std::vector<std::string> {"relay 100/100", "relay 102/7", "relay 101/800"}));
}

TEST(RoomSessionClient, ALinkLostInAGameStopsTheClientAndTellsThePlayer)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    rig.StatusChanges(1000, 2, 1, US_PLAY);
    rig.client.calls.clear();
    // The view's answer of 2 declines what the player is asked; the answer 1 set further down
    // accepts.
    rig.view.messageAnswer = 2;
    rig.session.OnLinkClosed(&rig.socket, true);
    EXPECT_EQ(rig.client.calls, (std::vector<std::string> {"stop"}));
    EXPECT_TRUE(rig.view.Saw("system 由于网络问题，您已经与服务器断开连接，请重新连接"));
    EXPECT_EQ(rig.session.GetState(), ROOM_LINK_LOST);
    // Losing the link empties the user list, the player's own record included, so the click below
    // must work without an own user.
    EXPECT_EQ(rig.session.GetOwnUser(), nullptr);
    EXPECT_EQ(rig.session.Users().GetUserCount(), 0);
    // The room was serving: it stays, and a click on a seat offers to reconnect.
    EXPECT_FALSE(rig.view.Saw("remove room"));
    rig.view.messageAnswer = 1;
    rig.session.NotifyTableLeftClick(1, 1);
    EXPECT_TRUE(rig.view.Saw("box 68 与游戏服务器的连接已经中断，是否重新连接？"));
}

// The room server's notices as the player reads them, in a challenge room:
// the two boxes (2/109), the captain's line (2/112), the room's box (2/113),
// the challenge states (2/115) and the prize list (2/116), whose records
// without a winner are left out.
TEST(RoomSessionMessages, TheServersNoticesShowTheirTexts)
{
    RoomSessionRig rig;
    // The logon is walked by hand because the room information needs 0x20 in the word at offset 2,
    // which makes this a challenge room and lets 2/115 through.
    rig.session.ConnectRoomServer(0x0100007F, 9100, {});
    rig.session.OnConnectResult(0, u"", &rig.socket);
    rig.Deliver(1, 100, Bytes(16, 0));
    Bytes info(16, 0);
    put(info, 0, 20025, 2);
    put(info, 2, 0x20, 2);
    put(info, 4, 10, 2);
    put(info, 6, 4, 2);
    rig.Deliver(3, 100, info);
    rig.Deliver(3, 104);
    rig.UserComes(1000, 0xFFFF, 0xFFFF, 1, u"me");
    rig.Deliver(1, 102);
    // The logon leaves events and requests of its own. Without clearing both, the exact comparison
    // and the count of answers below would include them.
    rig.view.events.clear();
    rig.socket.sent.clear();

    // The record is two fixed halves of 512 bytes, so the second text starts at 512 however short
    // the first is.
    Bytes two(1024, 0);
    testbytes::putText(two, 0, u"第一条");
    testbytes::putText(two, 512, u"第二条");
    EXPECT_TRUE(rig.Deliver(2, 109, two));
    Bytes captain(4, 0);
    put(captain, 0, 1000, 4);
    const Bytes captainText = testbytes::text(u"你成为了队长");
    captain.insert(captain.end(), captainText.begin(), captainText.end());
    EXPECT_TRUE(rig.Deliver(2, 112, captain));
    EXPECT_TRUE(rig.Deliver(2, 113, testbytes::text(u"房间公告")));
    for (DWORD state : {0u, 1u, 2u, 3u}) {
        Bytes challenge(4, 0);
        put(challenge, 0, state, 4);
        EXPECT_TRUE(rig.Deliver(2, 115, challenge)) << state;
    }
    // Ten records of 44 bytes: the winner's id, then ten prizes of four bytes. Only the records at
    // 44 and 9 * 44 = 396 have a winner; the second keeps its zero prizes, and they are listed as
    // zeros.
    Bytes prizes(440, 0);
    put(prizes, 44, 2002, 4);
    for (int prize = 0; prize < 10; ++prize)
        put(prizes, 44 + 4 + 4 * prize, prize + 1, 4);
    put(prizes, 9 * 44, 7, 4);
    EXPECT_TRUE(rig.Deliver(2, 116, prizes));

    // The whole list is compared, so order counts and an extra line fails. The last two literals
    // have no comma between them and form one event, as both winners come in a single line.
    const std::vector<std::string> expected {
        "plain 第一条",
        "plain 第二条",
        "coloured 你成为了队长",
        "box 64 房间公告",
        "coloured 游戏房间状态为[未开启]",
        "box 4 成为队长需要消耗道具跟一定数量的金币，你确定要进入吗",
        "coloured 游戏房间状态更改为[等待中]",
        "coloured 游戏状态为[挑战中]",
        "coloured 打BOSS胜利，奖品如下\n：userid:2002 --1, 2, 3, 4, 5, 6, 7, 8, 9, 10, \n"
        "打BOSS胜利，奖品如下\n：userid:7 --0, 0, 0, 0, 0, 0, 0, 0, 0, 0, \n",
    };
    EXPECT_EQ(rig.view.events, expected);
    // The captain is the player: his record takes the captain's order and
    // right; the challenge he agreed to is answered with his id.
    EXPECT_EQ(rig.session.GetOwnUser()->GetRecord()->cbMasterOrder, 1);
    EXPECT_TRUE(rig.session.GetOwnUser()->GetRecord()->dwMasterRight & 0x20);
    const auto answers = rig.socket.SentWith(2, 111);
    ASSERT_EQ(answers.size(), 1u);
    // 1000 is 0x03E8, sent low byte first as E8 03 00 00.
    EXPECT_EQ(answers[0].data, Bytes({0xE8, 0x03, 0, 0}));
}
