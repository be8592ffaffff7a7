// The logon server's replies: the success reply into the user's record with
// its items, the refusal text and the version notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "ByteBuilder.h"
#include "LogonReplies.h"
#include "WireBytes.h"

namespace {

using testbytes::appendItem;
using testbytes::Bytes;
using testbytes::put;
using testbytes::putText;
using testbytes::text;

// A success reply written from the reply table.
Bytes grantedRecord()
{
    // The put calls give an offset, a value and a width in bytes. Whatever they leave out stays
    // zero, so the three texts end in a NUL and gaps such as offset 24 read as zero.
    Bytes bytes(888, 0);
    put(bytes, 0, 1, 1);                        // gender
    put(bytes, 4, 70001, 4);                    // user id
    put(bytes, 8, 80001, 4);                    // game id
    put(bytes, 16, 0x0000001234567890ull, 8);   // game coins
    put(bytes, 28, 55, 4);                      // charm value
    put(bytes, 40, 2, 4);                       // administrator level
    putText(bytes, 44, u"record-account");
    putText(bytes, 174, u"record-group");
    putText(bytes, 238, u"platform-77");
    put(bytes, 366, 1, 2);                      // lock state
    put(bytes, 880, 1, 1);                      // information complete
    return bytes;
}

// Takes the field's width because a stored text is compared up to its end within the field, and
// copies it into a string of its own so that it compares directly with the expected literals.
std::u16string field(const WCHAR* characters, size_t width)
{
    return std::u16string(wire::fieldText(characters, width));
}

// A user record as it stands before the reply: some fields the reply does
// not carry, and texts the items must overwrite or keep.
tagLobbyUser userBefore()
{
    // The reply has no place for bankAmount and imName, so their values must come through
    // unchanged. passToken comes in an item of type 3 and not in the fixed record, so "old-token"
    // survives when no usable item arrives.
    tagLobbyUser user;
    user.bankAmount = 999;
    wire::copyToField(user.imName, 32, u"im-name");
    wire::copyToField(user.passToken, 33, u"old-token");
    return user;
}

// One reply and what the record must hold afterwards. The texts and the address count only when
// accepted is true, because the test returns early for a refused reply.
struct GrantedCase {
    // Becomes part of the test's name in GoogleTest, so it has to be unique and made of letters
    // and digits.
    const char* name;
    // A function rather than ready bytes, so a reply is built when its own test runs.
    std::function<Bytes()> message;
    bool accepted;
    std::u16string account;
    std::u16string passToken;
    std::u16string groupName;
    // No value means that the caller's address must stay unset, which also holds for an address
    // item without data.
    std::optional<std::u16string> webAddress;
};

class LogonGranted : public ::testing::TestWithParam<GrantedCase> {};

TEST_P(LogonGranted, StoresTheRecordThenTheItemsInOrder)
{
    const GrantedCase& param = GetParam();
    Bytes message = param.message();
    tagLobbyUser user = userBefore();
    // A snapshot for the refusal check below. That check compares the raw bytes of the record, so
    // a change to a field without an expectation of its own is noticed too.
    tagLobbyUser before = user;
    std::optional<CString> webAddress;

    bool accepted = StoreLogonGranted(message.data(), static_cast<WORD>(message.size()), user, webAddress);
    // ASSERT ends the test here on a mismatch, since the field checks below make no sense for a
    // reply that was wrongly taken or refused.
    ASSERT_EQ(accepted, param.accepted);
    if (!accepted) {
        EXPECT_EQ(std::memcmp(&user, &before, sizeof user), 0) << "a refused reply changed the record";
        EXPECT_FALSE(webAddress.has_value());
        return;
    }
    EXPECT_EQ(user.gender, 1);
    EXPECT_EQ(user.userId, 70001u);
    EXPECT_EQ(user.gameId, 80001u);
    EXPECT_EQ(user.gameCoins, 0x0000001234567890ll);
    EXPECT_EQ(user.charmValue, 55u);
    EXPECT_EQ(user.adminLevel, 2u);
    EXPECT_EQ(user.lockState, 1);
    EXPECT_EQ(user.infoComplete, 1);
    EXPECT_EQ(field(user.platformId, 64), u"platform-77");
    // These two values come from userBefore. They show that storing a reply fills in the fields it
    // carries and does not reset the record first.
    EXPECT_EQ(user.bankAmount, 999);
    EXPECT_EQ(field(user.imName, 32), u"im-name");
    EXPECT_EQ(field(user.account, 32), param.account);
    EXPECT_EQ(field(user.passToken, 33), param.passToken);
    EXPECT_EQ(field(user.groupName, 32), param.groupName);
    // The last unit of the field has to be NUL even when the text fills it: a pass token of 32
    // characters takes units 0 to 31 and leaves unit 32 for the terminator.
    EXPECT_EQ(user.account[31], 0);
    EXPECT_EQ(user.passToken[32], 0);
    // Once both sides agree on having a value, the test of webAddress alone is enough to
    // dereference the expected address as well.
    ASSERT_EQ(webAddress.has_value(), param.webAddress.has_value());
    if (webAddress) {
        EXPECT_EQ(webAddress->str(), *param.webAddress);
    }
}

// Appends the items behind the 888 bytes in the order given. The order matters to the cases, and a
// type may occur twice.
Bytes withItems(std::initializer_list<std::pair<WORD, Bytes>> items)
{
    Bytes bytes = grantedRecord();
    for (const auto& [type, data] : items)
        appendItem(bytes, type, data);
    return bytes;
}

// With its terminator this is 33 units or 66 bytes, exactly the size of the passToken field.
const std::u16string kToken32(32, u't');

// An item replaces a field only if its data fits: 66 bytes fill passToken while 68 are skipped,
// and an account of 32 characters plus NUL has 66 bytes, more than the 64 of its field. Data
// without a terminator overwrites just its own length, so "xy" over "record-account" gives
// "xycord-account". An unknown type such as 77 is stepped over and the next item still counts,
// whereas type 0 stops the walk and the account behind it is not seen.
INSTANTIATE_TEST_SUITE_P(
    Replies, LogonGranted,
    ::testing::Values(
        GrantedCase {"OneByteShort", [] { Bytes b = grantedRecord(); b.pop_back(); return b; }, false, {}, {}, {},
                     std::nullopt},
        GrantedCase {"Empty", [] { return Bytes {}; }, false, {}, {}, {}, std::nullopt},
        GrantedCase {"ExactRecordKeepsItsTexts", grantedRecord, true, u"record-account", u"old-token", u"record-group",
                     std::nullopt},
        GrantedCase {"AccountItemReplacesTheRecordText", [] { return withItems({{2, text(u"item-account")}}); }, true,
                     u"item-account", u"old-token", u"record-group", std::nullopt},
        GrantedCase {"SecondItemOfATypeWins",
                     [] { return withItems({{301, text(u"first")}, {301, text(u"second")}}); }, true,
                     u"record-account", u"old-token", u"second", std::nullopt},
        GrantedCase {"PassTokenOf66BytesFillsTheField", [] { return withItems({{3, text(kToken32)}}); }, true,
                     u"record-account", kToken32, u"record-group", std::nullopt},
        GrantedCase {"PassTokenOf68BytesIsSkipped",
                     [] { return withItems({{3, text(kToken32 + u"u")}}); }, true, u"record-account", u"old-token",
                     u"record-group", std::nullopt},
        GrantedCase {"AccountItemOver64BytesIsSkipped",
                     [] { return withItems({{2, text(std::u16string(32, u'a'))}}); }, true, u"record-account",
                     u"old-token", u"record-group", std::nullopt},
        GrantedCase {"ShortItemTextKeepsTheTailOfTheField",
                     [] { return withItems({{2, text(u"xy", false)}}); }, true, u"xycord-account", u"old-token",
                     u"record-group", std::nullopt},
        GrantedCase {"WebAddressIsReturned",
                     [] { return withItems({{1001, text(u"http://hall.invalid/")}}); }, true, u"record-account",
                     u"old-token", u"record-group", u"http://hall.invalid/"},
        GrantedCase {"EmptyWebAddressIsIgnored", [] { return withItems({{1001, {}}}); }, true, u"record-account",
                     u"old-token", u"record-group", std::nullopt},
        GrantedCase {"UnknownItemsAreSkipped", [] { return withItems({{77, {1, 2, 3}}, {2, text(u"after")}}); },
                     true, u"after", u"old-token", u"record-group", std::nullopt},
        GrantedCase {"TruncatedItemEndsTheWalkQuietly",
                     [] {
                         Bytes b = withItems({{301, text(u"kept")}, {2, text(u"lost")}});
                         // Leaves the second item one byte short. The whole item before it is
                         // still stored and the reply still counts as accepted.
                         b.pop_back();
                         return b;
                     },
                     true, u"record-account", u"old-token", u"kept", std::nullopt},
        GrantedCase {"TypeZeroEndsTheWalk", [] { return withItems({{0, {}}, {2, text(u"unseen")}}); }, true,
                     u"record-account", u"old-token", u"record-group", std::nullopt}),
    [](const ::testing::TestParamInfo<GrantedCase>& info) { return std::string(info.param.name); });

TEST(LogonGranted, RecordTextsWithoutTerminatorAreCutAtTheFieldEnd)
{
    Bytes message = grantedRecord();
    // 32 characters fill the 64 bytes of the account from offset 44 and leave no room for a NUL.
    // The stored text must give up its last character, so 31 remain.
    putText(message, 44, std::u16string(32, u'A'));
    // 64 characters take 128 bytes and end at offset 366, where the lock state begins. Reading
    // past the field would pull that value into the text.
    putText(message, 238, std::u16string(64, u'P'));
    tagLobbyUser user;
    std::optional<CString> webAddress;
    ASSERT_TRUE(StoreLogonGranted(message.data(), static_cast<WORD>(message.size()), user, webAddress));
    EXPECT_EQ(field(user.account, 32), std::u16string(31, u'A'));
    EXPECT_EQ(field(user.platformId, 64), std::u16string(63, u'P'));
}

TEST(LogonRefused, TextRunsToTheMessageEndOrTheFirstNul)
{
    struct Case {
        const char* name;
        Bytes message;
        bool accepted;
        std::u16string text;
    };
    auto refusal = [](const Bytes& tail) {
        Bytes bytes(4 + tail.size(), 0);
        // The code's bytes are all set, so a text read from the wrong offset would not match the
        // expected one.
        put(bytes, 0, 0xFFFFFFFF, 4);
        std::copy(tail.begin(), tail.end(), bytes.begin() + 4);
        return bytes;
    };
    // Four bytes of code are the least that is accepted; a code alone gives an empty text. In the
    // last case seven bytes follow the code, which makes three whole characters and one byte that
    // is dropped. The explicit length 5 keeps the NUL and "cd" inside the message of the case
    // before it.
    const Case cases[] = {
        {"three bytes", {1, 2, 3}, false, u""},
        {"code alone shows no box", refusal({}), true, u""},
        {"text without terminator", refusal(text(u"密码错误", false)), true, u"密码错误"},
        {"text cut at the first NUL", refusal(text(std::u16string_view(u"ab\0cd", 5), false)), true, u"ab"},
        {"odd size drops the last byte", refusal([] { Bytes t = text(u"abc", false); t.push_back('d'); return t; }()),
         true, u"abc"},
    };
    for (const Case& c : cases) {
        // The starting text shows that a message which is too short leaves the caller's string as
        // it was.
        CString message(u"untouched");
        bool accepted = ReadLogonRefused(c.message.data(), static_cast<WORD>(c.message.size()), message);
        EXPECT_EQ(accepted, c.accepted) << c.name;
        EXPECT_EQ(message.str(), accepted ? c.text : u"untouched") << c.name;
    }
}

TEST(VersionNotice, NeedsTwoBytesAndReadsTheSecond)
{
    struct Case {
        Bytes message;
        bool accepted;
        bool mayContinue;
    };
    // The pair {1, 0} and {0, 1} shows that the second byte decides and the first does not. A 2
    // counts as yes just like a 1, and bytes after the second are ignored.
    const Case cases[] = {
        {{}, false, false}, {{1}, false, false}, {{1, 0}, true, false}, {{0, 1}, true, true}, {{0, 2, 9, 9}, true, true},
    };
    for (const Case& c : cases) {
        bool mayContinue = false;
        EXPECT_EQ(ReadVersionNotice(c.message.data(), static_cast<WORD>(c.message.size()), mayContinue), c.accepted);
        EXPECT_EQ(mayContinue, c.mayContinue);
    }
}

} // namespace
