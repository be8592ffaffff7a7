// The channel's records read from bytes laid out by their tables.
#include <gtest/gtest.h>

#include "ChannelProtocol.h"
#include "LobbyChannelPeer.h"

using lobby_peer::Bytes;
using lobby_peer::Record;

namespace {

// Starts from a valid packet of 10 bytes, 8 of head and 2 of data, and checks that wrong variants
// are refused and that building gives back the same bytes.
TEST(ChannelPacket, HeadIsCheckedWhole)
{
    const Bytes good = Record(10).u16(0, 1).u16(2, 10).u16(4, 3).u16(6, 2).u8(8, 0xAB).u8(9, 0xCD).bytes;
    const auto packet = ParseChannelPacket(1, good.data(), good.size());
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->main, 3);
    EXPECT_EQ(packet->sub, 2);
    // The parsed size counts the data alone: 10 - 8 = 2.
    ASSERT_EQ(packet->size, 2);
    EXPECT_EQ(packet->data[1], 0xCD);

    // The size word must equal the real length, so 9 and 11 both fail for 10 bytes. In "head cut"
    // the word says 7 and 7 bytes are there, so it is the minimum of 8 that refuses it.
    struct Case {
        const char* what;
        DWORD dataWord;
        Bytes bytes;
    } cases[] = {
        {"data word", 2, good},
        {"version", 1, Record(8).u16(0, 0).u16(2, 8).bytes},
        {"size word short", 1, Record(10).u16(0, 1).u16(2, 9).bytes},
        {"size word long", 1, Record(10).u16(0, 1).u16(2, 11).bytes},
        {"head cut", 1, Bytes{1, 0, 7, 0, 0, 0, 0}},
        {"too large", 1, Record(5137).u16(0, 1).u16(2, 5137).bytes},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ParseChannelPacket(c.dataWord, c.bytes.data(), c.bytes.size())) << c.what;
    // The limit is inclusive: 5136 bytes parse, while the 5137 of the last case do not.
    const Bytes largest = Record(5136).u16(0, 1).u16(2, 5136).bytes;
    EXPECT_TRUE(ParseChannelPacket(1, largest.data(), largest.size()));
    EXPECT_EQ(BuildChannelPacket(3, 2, good.data() + 8, 2), good);
    // 5129 data bytes and the head make 5137, one over the limit, and the builder reports that
    // with an empty result.
    EXPECT_TRUE(BuildChannelPacket(1, 1, largest.data(), 5129).empty());
}

TEST(ChannelRecords, ServerInformation)
{
    lobby_peer::ServerInfo info;
    // Four different bytes, so a wrong byte order cannot read back as the same number.
    info.userId = 0x01020304;
    info.gameId = 99;
    info.table = 7;
    info.chair = 3;
    info.kindId = 20025;
    info.serverId = 12;
    info.serverType = 5;
    info.chairCount = 100;
    info.kindName = u"牛牛";
    // This name has 33 characters. The record writer cuts it to 31 to keep a terminator in the
    // 32-character field, hence the 31 expected below.
    info.serverName = u"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三";
    const Bytes record = lobby_peer::ServerInfoRecord(info);
    const auto read = ParseServerInfo(record.data(), record.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->userId, 0x01020304u);
    EXPECT_EQ(read->tableId, 7);
    EXPECT_EQ(read->chairId, 3);
    EXPECT_EQ(read->kindId, 20025);
    EXPECT_EQ(read->serverType, 5);
    EXPECT_EQ(read->chairCount, 100);
    EXPECT_EQ(std::u16string(read->kindName), u"牛牛");
    EXPECT_EQ(std::u16string(read->serverName).size(), 31u);
    EXPECT_FALSE(ParseServerInfo(record.data(), 187));
    // Offset 18 holds the chair count. 100 was accepted above, so 101 is the first value too many.
    EXPECT_FALSE(ParseServerInfo(Record(188).u16(18, 101).bytes.data(), 188)) << "more chairs than the frame keeps";
    EXPECT_FALSE(ParseServerInfo(Record(188).u16(18, 0).bytes.data(), 188)) << "no chairs";
}

TEST(ChannelRecords, UserHeadAndItems)
{
    lobby_peer::User user;
    user.face = 12;
    user.gender = 1;
    user.userId = 7001;
    user.gameId = 5550;
    user.table = 3;
    user.chair = 2;
    user.status = 6;
    user.score = -5;
    // Needs more than 32 bits, so a reader that cuts the coins to 32 bits fails; the score of -5
    // does the same for a lost sign.
    user.gameCoins = 0x123456789A;
    user.bank = 777;
    user.nickname = u"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一";   // 31 characters
    user.signature = u"签名";
    const Bytes record = lobby_peer::UserRecord(user);
    const auto read = ParseChannelUser(record.data(), record.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->wFaceID, 12);
    EXPECT_EQ(read->cbGender, 1);
    EXPECT_EQ(read->dwUserID, 7001u);
    EXPECT_EQ(read->dwGameID, 5550u);
    EXPECT_EQ(read->wTableID, 3);
    EXPECT_EQ(read->wChairID, 2);
    EXPECT_EQ(read->cbUserStatus, 6);
    EXPECT_EQ(read->score.lScore, -5);
    EXPECT_EQ(read->score.lGameCoins, 0x123456789A);
    EXPECT_EQ(read->lBankAmount, 777);
    EXPECT_EQ(std::u16string(read->szNickname), user.nickname);
    EXPECT_EQ(std::u16string(read->szSignature), u"签名");

    // Items past their limits are skipped; a truncated item ends the walk.
    Bytes oversized = Record(80).u32(4, 1).bytes;
    // 66 bytes are room for 33 characters, more than the 64 bytes of the longest nickname item.
    // The short text "x" inside would show in szNickname if the item were read.
    const Bytes longName = Record(4 + 66).u16(0, 66).u16(2, 2).text(4, u"x").bytes;
    oversized.insert(oversized.end(), longName.begin(), longName.end());
    const Bytes relation = Record(6).u16(0, 2).u16(2, 304).u8(4, 1).bytes;
    oversized.insert(oversized.end(), relation.begin(), relation.end());
    // The item announces 40 bytes but 2 follow, so it runs past the end of the record and the
    // signature stays empty.
    const Bytes cut = Record(6).u16(0, 40).u16(2, 215).bytes;
    oversized.insert(oversized.end(), cut.begin(), cut.end());
    const auto skipped = ParseChannelUser(oversized.data(), oversized.size());
    Bytes fullName = Record(80).u32(4, 1).bytes;
    // Exactly 64 bytes without a terminator: the length is allowed, but the last character gives
    // way to the NUL.
    const Bytes name32 = Record(4 + 64).u16(0, 64).u16(2, 2).text(4, std::u16string(32, u'n')).bytes;
    fullName.insert(fullName.end(), name32.begin(), name32.end());
    const auto cutName = ParseChannelUser(fullName.data(), fullName.size());
    ASSERT_TRUE(cutName);
    EXPECT_EQ(std::u16string(cutName->szNickname), std::u16string(31, u'n')) << "32 characters keep 31 and a NUL";
    ASSERT_TRUE(skipped);
    EXPECT_EQ(skipped->szNickname[0], 0);
    EXPECT_EQ(skipped->cbRelation, 0) << "a relation item of 2 bytes is skipped";
    EXPECT_EQ(skipped->szSignature[0], 0);

    // The bytes are those of the valid record, so the length of 79, one less than the head, is the
    // reason for refusal.
    EXPECT_FALSE(ParseChannelUser(record.data(), 79));
    EXPECT_FALSE(ParseChannelUser(Record(80).bytes.data(), 80)) << "user id 0 is nobody";
    // The user id is set here, so this record fails for its size and not for belonging to nobody.
    EXPECT_FALSE(ParseChannelUser(Record(5121).u32(4, 1).bytes.data(), 5121));
}

TEST(ChannelRecords, StatusScoreAndGameMessage)
{
    const Bytes status = lobby_peer::UserStatusRecord(7001, 40, 3, 1);
    const auto s = ParseUserStatus(status.data(), status.size());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->userId, 7001u);
    EXPECT_EQ(s->netDelay, 40);
    EXPECT_EQ(s->status, 3);
    EXPECT_EQ(s->tableFace, 1);
    // The length has to fit the record: 9 is refused for a status of 8 bytes, and 55 below for a
    // score of 56.
    EXPECT_FALSE(ParseUserStatus(status.data(), 9));

    const Bytes score = lobby_peer::UserScoreRecord(7001, -9, 1234, 5678);
    const auto c = ParseUserScore(score.data(), score.size());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->score, -9);
    EXPECT_EQ(c->gameGold, 1234);
    EXPECT_EQ(c->bankAmount, 5678);
    EXPECT_FALSE(ParseUserScore(score.data(), 55));

    // The first 4 bytes are the command and do not count as data, so 6 bytes give a size of 2.
    const Bytes message = Record(6).u16(0, 102).u16(2, 113).u8(4, 1).u8(5, 2).bytes;
    const auto m = ParseGameMessage(message.data(), message.size());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->main, 102);
    EXPECT_EQ(m->sub, 113);
    EXPECT_EQ(m->size, 2);
    // Three bytes cannot hold the command. At the other end, 5125 is 4 + 5121, the data size that
    // the relay builder refuses too.
    EXPECT_FALSE(ParseGameMessage(message.data(), 3));
    EXPECT_FALSE(ParseGameMessage(Record(5125).bytes.data(), 5125));

    // The command goes in front of the data, low byte first: 102 becomes 102, 0 and 5 becomes 5,
    // 0.
    EXPECT_EQ(BuildServerRelay(102, 5, "ab", 2), (Bytes{102, 0, 5, 0, 'a', 'b'}));
    EXPECT_TRUE(BuildServerRelay(102, 5, Record(5121).bytes.data(), 5121).empty());
    // Written in place, the whole packet is the channel packet of the relay.
    for (const std::size_t size : {std::size_t(0), std::size_t(2), kGameMessageMaxData}) {
        const Bytes message = Record(size).bytes;
        std::vector<BYTE> packet(kServerRelayMaxPacket);
        // Writes head, command and data into the caller's buffer in one go and returns the length
        // used. Sizes 0, 2 and the maximum must match the packet built in two steps, relay first
        // and channel head around it.
        const std::size_t length = WriteServerRelayPacket(packet.data(), 102, 5, message.data(), size);
        const Bytes relay = BuildServerRelay(102, 5, message.data(), size);
        EXPECT_EQ(Bytes(packet.begin(), packet.begin() + long(length)),
                  BuildChannelPacket(Channel::kRelay, Channel::kRelayToServer, relay.data(), relay.size()))
            << size;
    }
    std::vector<BYTE> unwritten(kServerRelayMaxPacket + 8);
    // Data that is too long is reported as length 0, where the building functions return an empty
    // vector.
    EXPECT_EQ(WriteServerRelayPacket(unwritten.data(), 102, 5, Record(5121).bytes.data(), 5121), 0u);
    EXPECT_EQ(BuildSitDown(3, 0xFFFF), (Bytes{3, 0, 0xFF, 0xFF}));
}

}
