// The frame's count-down, its own messages and the start arguments.
#include <gtest/gtest.h>

#include "FrameMessages.h"
#include "GameClock.h"
#include "LobbyChannelPeer.h"
#include "RoomToken.h"

using lobby_peer::Bytes;
using lobby_peer::Record;

namespace {

// Exercises three separate pieces with no window or running peer: a clock stepped by hand, the
// builders and parsers of fixed-size byte records, and the parser of the start arguments. The
// record tests check built bytes and parse good ones back, then hand the parsers malformed bytes,
// which must give an empty result instead of a partly filled one. No state is shared between the
// tests, so they can run in any order.
TEST(GameClock, CountsDownToZeroThenEnds)
{
    GameClock clock;
    EXPECT_FALSE(clock.Advance());
    clock.Set(2, 304, 3);
    EXPECT_EQ(clock.Chair(), 2);
    EXPECT_EQ(clock.SecondsLeft(), 3u);
    std::vector<UINT> left;
    // The clock moves only when Advance is called. From 3 the calls report 2, 1 and 0, and the
    // fourth returns nothing, which ends the loop; the starting 3 itself is never reported.
    while (const auto tick = clock.Advance()) {
        EXPECT_EQ(tick->chair, 2);
        EXPECT_EQ(tick->id, 304u);
        left.push_back(tick->secondsLeft);
    }
    EXPECT_EQ(left, (std::vector<UINT>{2, 1, 0}));
    EXPECT_FALSE(clock.Running());
    EXPECT_EQ(clock.Chair(), kNoChair);
}

TEST(GameClock, ANewCountDownReplacesTheRunningOne)
{
    GameClock clock;
    clock.Set(1, 303, 23);
    clock.Set(4, 305, 8);
    // Kill goes by the id of the count-down now running, so a stale id returns false and leaves
    // chair 4's count-down alone.
    EXPECT_FALSE(clock.Kill(303)) << "303 was replaced";
    EXPECT_EQ(clock.Chair(), 4);
    EXPECT_TRUE(clock.Kill(305));
    EXPECT_FALSE(clock.Running());
    clock.Set(1, 303, 0);
    EXPECT_FALSE(clock.Running()) << "0 seconds start nothing";
}

TEST(FrameMessages, ChatRoundTripsAndLiesAreRefused)
{
    FrameChat chat{RGB(255, 0, 0), 7001, 0, u"你好 table"};
    const Bytes record = BuildChat(chat);
    ASSERT_EQ(record.size(), kChatSize);
    // The length at offset 12 counts UTF-16 units without the closing NUL: two Chinese characters,
    // a space and the five letters of "table" make 8.
    EXPECT_EQ(record[12], 8);
    const auto read = ParseChat(record.data(), record.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, chat.text);
    EXPECT_EQ(read->colour, RGB(255, 0, 0));
    EXPECT_EQ(read->senderId, 7001u);

    EXPECT_TRUE(BuildChat({0, 0, 0, u""}).empty());
    EXPECT_TRUE(BuildChat({0, 0, 0, CString(std::u16string(128, u'x').c_str())}).empty());
    // The text starts at offset 16, leaving 256 of the 272 bytes, or 128 units. One is kept for
    // the NUL, so 127 is the longest text; 128 units or none give no record.
    EXPECT_EQ(BuildChat({0, 0, 0, CString(std::u16string(127, u'x').c_str())}).size(), kChatSize);

    // Apart from the short one, each record has the right size and breaks a single rule, so a
    // refusal can be put down to that rule.
    const struct {
        const char* what;
        Bytes bytes;
    } bad[] = {
        {"short", Bytes(271, 0)},
        {"length 0", Record(272).text(16, u"ab").bytes},
        {"length 128", Record(272).u16(12, 128).text(16, std::u16string(127, u'a')).bytes},
        {"no NUL at the length", Record(272).u16(12, 1).text(16, u"ab").bytes},
        {"NUL inside the length", Record(272).u16(12, 3).text(16, u"a").bytes},
    };
    for (const auto& c : bad)
        EXPECT_FALSE(ParseChat(c.bytes.data(), c.bytes.size())) << c.what;
}

TEST(FrameMessages, StatusRequestAndLookonRecords)
{
    EXPECT_EQ(BuildSceneRequest(true), (Bytes{1, 0, 0, 0}));
    const Bytes status{102, 1, 0, 0};
    const auto s = ParseGameStatus(status.data(), status.size());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->status, 102);
    EXPECT_TRUE(s->allowLookon);
    EXPECT_FALSE(ParseGameStatus(status.data(), 3));
    const Bytes rule = BuildLookonRule({7005, true});
    // The id is stored low byte first: 7005 is 0x1B5D, hence 5D 1B 00 00, and the flag starts at
    // offset 4.
    EXPECT_EQ(rule, (Bytes{0x5D, 0x1B, 0, 0, 1, 0, 0, 0}));
    const auto r = ParseLookonRule(rule.data(), rule.size());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->userId, 7005u);
    EXPECT_FALSE(ParseLookonRule(rule.data(), 7));
}

TEST(RoomToken, ArgumentsOfTheStartLine)
{
    // Only the token decides whether parsing succeeds. A server type with trailing letters or too
    // large a number falls back to 0 and keeps the token, while a missing, empty, 65-character or
    // wrongly spelled token refuses the whole line. The arguments may come in either order, and
    // their names are case-sensitive.
    const struct {
        std::vector<std::u16string> words;
        const char16_t* token;   // null: refused
        LONG serverType;
    } cases[] = {
        {{u"/RoomToken:jvroom_12_0", u"/ServerType:5"}, u"jvroom_12_0", 5},
        {{u"/ServerType:-3", u"/RoomToken:A.b-c"}, u"A.b-c", -3},
        {{u"/RoomToken:abc"}, u"abc", 0},
        {{u"/RoomToken:abc", u"/ServerType:5x"}, u"abc", 0},
        {{u"/RoomToken:abc", u"/ServerType:99999999999"}, u"abc", 0},
        {{}, nullptr, 0},
        {{u"/ServerType:5"}, nullptr, 0},
        {{u"/RoomToken:"}, nullptr, 0},
        {{u"/RoomToken:../x"}, nullptr, 0},
        {{u"/RoomToken:a b"}, nullptr, 0},
        {{u"/roomtoken:abc"}, nullptr, 0},
        {{u"/RoomToken:" + std::u16string(65, u'a')}, nullptr, 0},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseRoomTokenArguments(c.words);
        if (!c.token) {
            // The case without words has no words[0] to print, so it is tested for first.
            EXPECT_FALSE(parsed) << (c.words.empty() ? "" : std::string(c.words[0].begin(), c.words[0].end()));
            continue;
        }
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->token, CString(c.token));
        EXPECT_EQ(parsed->serverType, c.serverType);
    }
}

}
