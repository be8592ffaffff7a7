// The room's requests, checked byte for byte against the record tables.
#include <gtest/gtest.h>

#include "ByteOrder.h"
#include "RoomRequests.h"

TEST(RoomRequests, LogonRequestPutsItsFieldsAtTheirOffsets)
{
    // Text takes two bytes a character: the token starts at 12, so its fifth letter lies at 12 + 2
    // * 4 = 20 and its nul at 22. The serial starts at 78, that is 66 bytes or 33 characters after
    // the token, however short the token is.
    const auto b = BuildRoomLogonRequest({0x06000001, 1000, u"TOKEN", u"SER"});
    ASSERT_EQ(b.size(), 336u);
    EXPECT_EQ(ReadU32(b.data(), 0), 0x06000001u);
    EXPECT_EQ(ReadU32(b.data(), 4), 0u);
    EXPECT_EQ(ReadU32(b.data(), 8), 1000u);
    EXPECT_EQ(ReadU16(b.data(), 12), u'T');
    EXPECT_EQ(ReadU16(b.data(), 20), u'N');
    EXPECT_EQ(ReadU16(b.data(), 22), 0);
    EXPECT_EQ(ReadU16(b.data(), 78), u'S');
    EXPECT_EQ(ReadU16(b.data(), 82), u'R');
    EXPECT_EQ(ReadU16(b.data(), 84), 0);
}

struct SitCase {
    const char* name;
    WORD table, chair;
    std::u16string password;
    size_t size;
    // The length byte at offset 6 counts the nul as well: "abc" gives 2 * (3 + 1) = 8, and the
    // whole request is the 8-byte head plus those 8 bytes, 16.
    BYTE passwordBytes;
};

class SitRequest : public ::testing::TestWithParam<SitCase> {};

TEST_P(SitRequest, CarriesTheSeatAndThePasswordWithItsNul)
{
    const SitCase& c = GetParam();
    const auto b = BuildSitRequest(c.table, c.chair, c.password);
    ASSERT_EQ(b.size(), c.size);
    EXPECT_EQ(ReadU16(b.data(), 0), c.table);
    EXPECT_EQ(ReadU16(b.data(), 2), c.chair);
    EXPECT_EQ(ReadU16(b.data(), 4), 0);
    EXPECT_EQ(b[6], c.passwordBytes);
    EXPECT_EQ(b[7], 0);
    EXPECT_EQ(ReadU16(b.data(), b.size() - 2), 0);
    // With an empty password the two bytes at offset 8 are the nul itself, which the check of the
    // last two bytes already covers.
    if (!c.password.empty()) {
        EXPECT_EQ(ReadU16(b.data(), 8), c.password[0]);
    }
}

// The last two cases pin the cut: 32 and 40 characters both end as 32 plus a nul, 66 bytes.
INSTANTIATE_TEST_SUITE_P(
    Seats, SitRequest,
    ::testing::Values(SitCase {"QueueLetsTheServerChoose", 0xFFFF, 0xFFFF, u"", 10, 2},
                      SitCase {"WithPassword", 3, 1, u"abc", 16, 8},
                      SitCase {"LongestPassword", 3, 1, std::u16string(32, u'p'), 8 + 66, 66},
                      SitCase {"LongerPasswordIsCut", 3, 1, std::u16string(40, u'p'), 8 + 66, 66}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoomRequests, TableRuleCarriesTheLimitsAndThePassword)
{
    TableRuleFields f;
    f.passwordInForce = true;
    f.limitWin = true;
    f.limitScore = true;
    f.limitSameAddress = true;
    f.winRate = 4000;
    f.fleeRate = 2000;
    f.netDelay = 300;
    // A value over 32 bits and a negative one show that both scores travel as full signed 64-bit
    // numbers.
    f.maxScore = 1LL << 40;
    f.lessScore = -5;
    f.password = u"pw";
    const auto b = BuildTableRule(f);
    ASSERT_EQ(b.size(), 104u);
    // The six flags take one byte each. The four set above land at 0, 1, 3 and 5, so a swapped
    // pair would show in the two left at zero.
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(b[3], 1);
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(b[5], 1);
    EXPECT_EQ(ReadU16(b.data(), 6), 4000);
    EXPECT_EQ(ReadU16(b.data(), 8), 2000);
    EXPECT_EQ(ReadU16(b.data(), 10), 300);
    EXPECT_EQ(ReadU32(b.data(), 12), 0u);
    EXPECT_EQ(ReadI64(b.data(), 16), 1LL << 40);
    EXPECT_EQ(ReadI64(b.data(), 24), -5);
    EXPECT_EQ(ReadU16(b.data(), 32), u'p');
    EXPECT_EQ(ReadU16(b.data(), 34), u'w');
    EXPECT_EQ(ReadU16(b.data(), 36), 0);
}

TEST(RoomRequests, ChatTextIsCutTo510CharactersAndFillsTheWholeRecord)
{
    const auto b = BuildChatMessage(1000, 0, 0x0000FF, std::u16string(600, u'x'));
    // The text is 510 characters and a nul, 2 * 511 = 1022 bytes, after a 16-byte head, with two
    // more bytes behind it. The short line follows the same sum: 16 + 6 + 2 = 24.
    ASSERT_EQ(b.size(), 16u + 1022 + 2);
    EXPECT_EQ(ReadU16(b.data(), 0), 1022);
    EXPECT_EQ(ReadU32(b.data(), 4), 0x0000FFu);
    EXPECT_EQ(ReadU32(b.data(), 8), 1000u);
    EXPECT_EQ(ReadU32(b.data(), 12), 0u);
    EXPECT_EQ(ReadU16(b.data(), 16 + 2 * 509), u'x');
    EXPECT_EQ(ReadU16(b.data(), 16 + 2 * 510), 0);

    const auto shortLine = BuildChatMessage(1000, 7, 0, u"hi");
    EXPECT_EQ(shortLine.size(), 6u + 18);
    EXPECT_EQ(ReadU32(shortLine.data(), 12), 7u);
}

TEST(RoomRequests, MachineLockCarriesDigestAndSerial)
{
    const auto b = BuildMachineLockRequest(u"d41d8c", u"SN");
    ASSERT_EQ(b.size(), 332u);
    // The digest follows eight zero bytes, and the serial begins 66 bytes after it, at 74, though
    // this digest has only six characters.
    EXPECT_EQ(ReadU64(b.data(), 0), 0u);
    EXPECT_EQ(ReadU16(b.data(), 8), u'd');
    EXPECT_EQ(ReadU16(b.data(), 74), u'S');
    EXPECT_EQ(ReadU16(b.data(), 78), 0);
}
