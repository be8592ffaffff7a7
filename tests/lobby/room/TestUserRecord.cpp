// The user record's two wire forms: the head and items that the room server
// sends, and the channel form that the room writes for its game client.
// The bytes are written from the record table here, not from the reader.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "ByteOrder.h"
#include "UserRecord.h"
#include "WireBytes.h"

using testbytes::appendItem;
using testbytes::Bytes;
using testbytes::put;
using testbytes::text;

namespace {

// Builds the common starting point of the reader tests: an 80-byte head whose fields sit at
// literal offsets. A test then overwrites single fields, such as the user id at 4 or the master
// order at 25, and appends its items behind byte 79. Changing a value here changes what several
// tests expect.
Bytes HeadWithEveryField()
{
    Bytes b(80, 0);
    put(b, 0, 0x1234, 2);
    put(b, 2, 1, 1);
    put(b, 3, 0xEE, 1); // padding carries a filler: a reader at a wrong offset shows
    put(b, 4, 777, 4);
    put(b, 8, 88888, 4);
    put(b, 12, 9, 4);
    put(b, 16, 0x11, 4);
    put(b, 20, 0x22, 4);
    put(b, 24, 3, 1);
    put(b, 25, 1, 1);
    put(b, 26, 5, 2);
    put(b, 28, 2, 2);
    put(b, 30, 140, 2);
    put(b, 32, 3, 1);
    // Bytes 33 to 39 fill the gap between the one-byte status at 32 and the eight-byte score at
    // 40.
    for (size_t i = 33; i < 40; ++i)
        put(b, i, 0xEE, 1);
    // A negative score has its upper bytes set as well, so it comes back as -12 only when all
    // eight bytes are read as one signed number.
    put(b, 40, static_cast<ULONGLONG>(-12), 8);
    // This amount does not fit in 32 bits, so a reader that took only four bytes would return a
    // different number.
    put(b, 48, 123456789012LL, 8);
    put(b, 56, 10, 4);
    put(b, 60, 11, 4);
    put(b, 64, 12, 4);
    put(b, 68, 13, 4);
    put(b, 72, 14, 4);
    for (size_t i = 76; i < 80; ++i)
        put(b, i, 0xEE, 1);
    return b;
}

// Gives the text of a fixed-size field as an owned string that compares with a literal. The second
// argument is the field's capacity in characters, 32 for the names and 128 for the signature, not
// the length of the text.
std::u16string Field(const WCHAR* field, size_t chars)
{
    return std::u16string(wire::fieldText(field, chars));
}

} // namespace

// Masking is off here, so user 777 shows its real values although it is not the player, whose id
// in the mask is 1.
TEST(UserRecordRead, TakesEveryHeadFieldFromItsOffset)
{
    UserMaskContext mask {false, 1, 0};
    tagUserData r;
    ASSERT_TRUE(ReadUserRecord(HeadWithEveryField().data(), 80, mask, r));
    EXPECT_EQ(r.wFaceID, 0x1234);
    EXPECT_EQ(r.cbGender, 1);
    EXPECT_EQ(r.dwUserID, 777u);
    EXPECT_EQ(r.dwGameID, 88888u);
    EXPECT_EQ(r.dwGroupID, 9u);
    EXPECT_EQ(r.dwMasterRight, 0x11u);
    EXPECT_EQ(r.dwUserRight, 0x22u);
    EXPECT_EQ(r.cbMemberOrder, 3);
    EXPECT_EQ(r.cbMasterOrder, 1);
    EXPECT_EQ(r.wTableID, 5);
    EXPECT_EQ(r.wChairID, 2);
    EXPECT_EQ(r.wNetDelay, 140);
    EXPECT_EQ(r.cbUserStatus, 3);
    EXPECT_EQ(r.score.lScore, -12);
    EXPECT_EQ(r.score.lGameCoins, 123456789012LL);
    EXPECT_EQ(r.score.dwWinCount, 10u);
    EXPECT_EQ(r.score.dwLostCount, 11u);
    EXPECT_EQ(r.score.dwDrawCount, 12u);
    EXPECT_EQ(r.score.dwFleeCount, 13u);
    EXPECT_EQ(r.score.dwExperience, 14u);
    // The head has no place for a bank amount, so the record keeps its initial zero.
    EXPECT_EQ(r.lBankAmount, 0);
}

// 79 bytes is one short of the head. The record starts with id 42 while the head carries 777, so a
// reader that stored fields before checking the size would be caught.
TEST(UserRecordRead, AShortHeadIsRefusedAndChangesNothing)
{
    UserMaskContext mask {true, 1, 0};
    tagUserData r;
    r.dwUserID = 42;
    Bytes head = HeadWithEveryField();
    EXPECT_FALSE(ReadUserRecord(head.data(), 79, mask, r));
    EXPECT_EQ(r.dwUserID, 42u);
    EXPECT_TRUE(mask.antiCheat);
}

// One row: an item to append to the head, then the four record fields it could touch. The fields
// an item is not meant for are expected at their defaults, so a value stored in the wrong place
// shows too.
struct ItemCase {
    const char* name;
    WORD type;
    Bytes data;
    // What the record shows afterwards.
    std::u16string nickname;
    BYTE relation;
    DWORD gift;
    BYTE extra;
};

class UserRecordItems : public ::testing::TestWithParam<ItemCase> {};

// The read must succeed for every row, also for those whose item is skipped: an item of a wrong
// size costs only itself, not the whole record.
TEST_P(UserRecordItems, ItemsWithinTheirLimitsAreTakenOthersSkipped)
{
    const ItemCase& c = GetParam();
    Bytes b = HeadWithEveryField();
    appendItem(b, c.type, c.data);
    UserMaskContext mask {false, 1, 0};
    tagUserData r;
    ASSERT_TRUE(ReadUserRecord(b.data(), b.size(), mask, r));
    EXPECT_EQ(Field(r.szNickname, 32), c.nickname);
    EXPECT_EQ(r.cbRelation, c.relation);
    EXPECT_EQ(r.dwGiftValue, c.gift);
    EXPECT_EQ(r.cbExtraByte, c.extra);
}

// Limits are tested from both sides: 64 against 66 bytes for the nickname (32 characters plus the
// NUL that text adds by default), 1 against 2 for the relation, 4 against 5 for the gift value.
// The gift bytes 10 27 00 00 are little-endian 0x2710, which is 10000.
INSTANTIATE_TEST_SUITE_P(
    Items, UserRecordItems,
    ::testing::Values(
        ItemCase {"Nickname", 2, text(u"Ada"), u"Ada", 0, 0, 0},
        // 64 bytes, 32 characters without terminator: 31 characters are kept.
        ItemCase {"NicknameOf64Bytes", 2, text(std::u16string(32, u'n'), false), std::u16string(31, u'n'), 0, 0, 0},
        ItemCase {"NicknameOver64BytesIsSkipped", 2, text(std::u16string(32, u'n')), u"", 0, 0, 0},
        ItemCase {"Relation", 304, Bytes {1}, u"", 1, 0, 0},
        ItemCase {"RelationOfTwoBytesIsSkipped", 304, Bytes {2, 0}, u"", 0, 0, 0},
        ItemCase {"GiftValue", 216, Bytes {0x10, 0x27, 0, 0}, u"", 0, 10000, 0},
        ItemCase {"GiftValueOfFiveBytesIsSkipped", 216, Bytes {1, 0, 0, 0, 0}, u"", 0, 0, 0},
        ItemCase {"ExtraByte", 218, Bytes {7}, u"", 0, 0, 7},
        ItemCase {"BankAmountIsNeverRead", 305, Bytes(8, 1), u"", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A broken last item does not fail the record: the read returns true and the nickname that came
// before it is kept.
TEST(UserRecordRead, ATruncatedItemEndsTheWalkWithoutReadingPastTheMessage)
{
    Bytes b = HeadWithEveryField();
    appendItem(b, 2, text(u"Ann"));
    put(b, b.size(), 40, 2); // claims 40 bytes, carries 2
    put(b, b.size(), 304, 2);
    put(b, b.size(), 1, 2);
    UserMaskContext mask {false, 1, 0};
    tagUserData r;
    ASSERT_TRUE(ReadUserRecord(b.data(), b.size(), mask, r));
    EXPECT_EQ(Field(r.szNickname, 32), u"Ann");
    EXPECT_EQ(r.cbRelation, 0);
}

// User 777 is not the player 1000, so its record is masked. Its master order of 1 must not lift
// the masking, since only the player's own record can do that; the flag is checked again after the
// read.
TEST(UserRecordRead, AnAntiCheatRoomMasksEveryoneButThePlayer)
{
    Bytes other = HeadWithEveryField();
    // The real texts arrive as items behind the head, so masking has to hold against them as well
    // as against the head's fields.
    appendItem(other, 2, text(u"Real"));
    appendItem(other, 217, text(u"Second"));
    appendItem(other, 215, text(u"Sig"));
    UserMaskContext mask {true, 1000, 0};
    tagUserData r;
    ASSERT_TRUE(ReadUserRecord(other.data(), other.size(), mask, r));
    EXPECT_EQ(Field(r.szNickname, 32), kMaskedUserName);
    EXPECT_EQ(Field(r.szSecondName, 32), kMaskedUserName);
    EXPECT_EQ(Field(r.szSignature, 128), u"");
    EXPECT_EQ(r.dwGameID, 0u);
    EXPECT_EQ(r.wFaceID, 0);
    EXPECT_EQ(r.score.lGameCoins, 0);
    EXPECT_EQ(r.wNetDelay, 0);
    // The seat and status stay real, so the grid and the rules keep working.
    EXPECT_EQ(r.wTableID, 5);
    EXPECT_EQ(r.wChairID, 2);
    EXPECT_EQ(r.cbUserStatus, 3);
    EXPECT_TRUE(mask.antiCheat);

    Bytes own = HeadWithEveryField();
    put(own, 4, 1000, 4);
    // The master order is set to 0 so that the flag stays on. The record is then unmasked only
    // because its user id is the player's.
    put(own, 25, 0, 1);
    appendItem(own, 2, text(u"Me"));
    ASSERT_TRUE(ReadUserRecord(own.data(), own.size(), mask, r));
    EXPECT_EQ(Field(r.szNickname, 32), u"Me");
    EXPECT_EQ(r.dwGameID, 88888u);
    EXPECT_TRUE(mask.antiCheat);
}

// The reader writes to the mask it is given, and the caller passes the same one to each read. The
// own record therefore has to come first here: afterwards user 777 shows game id 88888 instead of
// the masked 0.
TEST(UserRecordRead, ThePlayersOwnMasterOrderClearsTheAntiCheatFlagForGood)
{
    Bytes own = HeadWithEveryField();
    put(own, 4, 1000, 4);
    put(own, 25, 2, 1);
    UserMaskContext mask {true, 1000, 0};
    tagUserData r;
    ASSERT_TRUE(ReadUserRecord(own.data(), own.size(), mask, r));
    EXPECT_FALSE(mask.antiCheat);
    Bytes other = HeadWithEveryField();
    ASSERT_TRUE(ReadUserRecord(other.data(), other.size(), mask, r));
    EXPECT_EQ(r.dwGameID, 88888u);
}

namespace {

struct WrittenItem {
    WORD type;
    Bytes data;
};

// Splits a written record into its items. Each has a two-byte data size, a two-byte type and then
// the data, and the size leaves out those four header bytes. The nickname "Ada" takes 8 bytes with
// its NUL, so the item after it starts at 80 + 4 + 8 = 92. The sizes are taken as they stand, so
// pass only a complete record.
std::vector<WrittenItem> ItemsOf(const BYTE* out, size_t size)
{
    std::vector<WrittenItem> items;
    size_t at = 80;
    while (at + 4 <= size) {
        const WORD dataSize = ReadU16(out, at);
        const WORD type = ReadU16(out, at + 2);
        items.push_back({type, Bytes(out + at + 4, out + at + 4 + dataSize)});
        at += 4 + dataSize;
    }
    return items;
}

} // namespace

// The written bytes are checked at literal offsets, which are the same ones the reader's head
// uses.
TEST(UserRecordWrite, TheChannelFormCarriesTheHeadAndTheItemsInOrder)
{
    tagUserData r;
    r.wFaceID = 4;
    r.cbGender = 1;
    r.dwUserID = 1000;
    r.dwGameID = 51000;
    r.wTableID = 3;
    r.wChairID = 1;
    r.cbUserStatus = US_READY;
    r.score.lGameCoins = 99;
    r.score.dwExperience = 5;
    r.lBankAmount = 1234;
    r.dwGiftValue = 77;
    r.cbRelation = 1;
    wire::copyToField(r.szNickname, 32, u"Ada");
    wire::copyToField(r.szSecondName, 32, u"Lady");
    static BYTE out[kChannelUserRecordCapacity];
    const size_t size = WriteChannelUserRecord(r, out);

    EXPECT_EQ(ReadU16(out, 0), 4);
    EXPECT_EQ(out[2], 1);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(ReadU32(out, 4), 1000u);
    EXPECT_EQ(ReadU32(out, 8), 51000u);
    EXPECT_EQ(ReadU16(out, 26), 3);
    EXPECT_EQ(ReadU16(out, 28), 1);
    EXPECT_EQ(out[32], US_READY);
    EXPECT_EQ(ReadI64(out, 48), 99);
    EXPECT_EQ(ReadU32(out, 72), 5u);

    const auto items = ItemsOf(out, size);
    // All seven items are written even though the group name and the signature were never set.
    ASSERT_EQ(items.size(), 7u);
    // The order is fixed and does not follow the type numbers: 305 comes before 217.
    const WORD order[] = {2, 304, 301, 216, 215, 305, 217};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(items[i].type, order[i]) << i;
    EXPECT_EQ(items[0].data, text(u"Ada"));
    EXPECT_EQ(items[1].data, Bytes {1});
    EXPECT_EQ(items[2].data, text(u""));
    EXPECT_EQ(items[3].data, (Bytes {77, 0, 0, 0}));
    // An empty signature still travels: the NUL alone.
    EXPECT_EQ(items[4].data, (Bytes {0, 0}));
    // The bank amount does travel in this form, as eight bytes, while the reader ignores an item
    // of type 305.
    EXPECT_EQ(ReadI64(items[5].data.data(), 0), 1234);
    EXPECT_EQ(items[6].data, text(u"Lady"));
}

// Every text is longer than its field and is cut to fill it, so a name takes 64 bytes with its NUL
// and the signature 256. The sum lists the head, seven item headers and the data in written order,
// 569 bytes in total.
TEST(UserRecordWrite, TheLongestFieldsStillFitTheChannelRecord)
{
    tagUserData r;
    wire::copyToField(r.szNickname, 32, std::u16string(40, u'x'));
    wire::copyToField(r.szSignature, 128, std::u16string(200, u's'));
    wire::copyToField(r.szGroupName, 32, std::u16string(40, u'g'));
    wire::copyToField(r.szSecondName, 32, std::u16string(40, u'z'));
    static BYTE out[kChannelUserRecordCapacity];
    const size_t size = WriteChannelUserRecord(r, out);
    EXPECT_EQ(ItemsOf(out, size).size(), 7u);
    EXPECT_EQ(size, 80u + 7 * 4 + 64 + 1 + 64 + 4 + 256 + 8 + 64);
}
