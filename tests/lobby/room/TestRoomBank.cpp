// The room's bank: the request's bytes for every operation and for amounts
// beyond 32 bits, the results with the two-step transfer and its receipt,
// the record list and its dates, and refused results changing nothing.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BankRecords.h"
#include "ByteBuilder.h"
#include "ByteOrder.h"
#include "RecordingBankItemsView.h"
#include "RoomSessionRig.h"
#include "WireBytes.h"

using testbytes::Bytes;
using testbytes::put;

namespace {

// Drives the room's bank through its messages: requests go out as 2/118, results come back as
// 2/119 and the record list as 2/120. Each test builds the server's bytes by hand, delivers them
// to a session rig, and compares the user records and the events of a recording bank view. A
// transfer takes two rounds: a check request, its answer put to the player, then the transfer
// itself, so the session keeps the password digest between them. Other tests cover date texts and
// the lobby's copy of the player's amounts.
constexpr char16_t kDigestAbc[] = u"900150983cd24fb0d6963f7d28e17f72";
constexpr char16_t kDigestEmpty[] = u"d41d8cd98f00b204e9800998ecf8427e";

// Stops at the first zero unit or after the given number of units. Reading 33 units and getting a
// 32-character digest therefore also proves that a terminator follows it.
std::u16string textAt(const Bytes& b, size_t offset, size_t chars)
{
    std::u16string out;
    for (size_t i = 0; i < chars && ReadU16(b.data(), offset + 2 * i) != 0; ++i)
        out.push_back(static_cast<char16_t>(ReadU16(b.data(), offset + 2 * i)));
    return out;
}

struct ResultFields {
    // 1000 is the rig's own user id, so a result counts as the player's own unless a test changes
    // this.
    DWORD requester = 1000;
    DWORD target = 0;
    DWORD transferNumber = 0;
    DWORD error = 0;
    std::u16string errorText;
    LONGLONG coins = 0, bank = 0, targetCoins = 0, targetBank = 0, amount = 0;
    BYTE operation = 0;
    std::u16string targetName;
    std::u16string note;
};

// The 704-byte result, written from its record table.
Bytes BankResultBytes(const ResultFields& f)
{
    // Starting from zeros leaves the gaps between fields and the ends of the texts at zero. Byte
    // 569 after the operation is such a gap, and it puts the target name on an even offset.
    Bytes b(704, 0);
    put(b, 0, f.requester, 4);
    put(b, 4, f.target, 4);
    put(b, 8, f.transferNumber, 4);
    put(b, 12, f.error, 4);
    testbytes::putText(b, 16, f.errorText);
    // The cast keeps the bit pattern, so negative amounts reach the session unchanged as 64-bit
    // values.
    put(b, 528, static_cast<ULONGLONG>(f.coins), 8);
    put(b, 536, static_cast<ULONGLONG>(f.bank), 8);
    put(b, 544, static_cast<ULONGLONG>(f.targetCoins), 8);
    put(b, 552, static_cast<ULONGLONG>(f.targetBank), 8);
    put(b, 560, static_cast<ULONGLONG>(f.amount), 8);
    put(b, 568, f.operation, 1);
    testbytes::putText(b, 570, f.targetName);
    testbytes::putText(b, 634, f.note);
    return b;
}

// A served room with a bank view attached, which are the two things a bank request needs before it
// is sent.
struct BankRoom {
    BankRoom()
    {
        rig.ServeRoom();
        rig.session.SetBankItemsView(&bank);
    }
    std::vector<RecordingRoomSocket::Sent> Requests() const { return rig.socket.SentWith(2, 118); }
    // Valid only once ServeRoom has given the session its own user; the pointers are not checked
    // here.
    tagUserData& Own() { return *rig.session.GetOwnUser()->GetRecord(); }

    RoomSessionRig rig;
    RecordingBankItemsView bank;
};

constexpr LONGLONG kMin = std::numeric_limits<LONGLONG>::min();
constexpr LONGLONG kMax = std::numeric_limits<LONGLONG>::max();

} // namespace

TEST(RoomBankRequest, EveryOperationGoesOutAsThe160ByteRecord)
{
    // The receiver goes out only with operation 3. The other cases pass 77 and expect 0, so a
    // leftover receiver in the dialog cannot reach the server.
    struct Case {
        DWORD operation;
        LONGLONG amount;
        DWORD receiver;
        DWORD receiverSent;
    };
    const Case cases[] = {
        {0, 1, 77, 0},
        {1, 0x12345678ABLL, 77, 0},
        {3, -5, 4242, 4242},
        {4, kMax, 77, 0},
        {5, kMin, 77, 0},
        // Only the low byte of the dialog's operation goes out.
        {0x100 | 1, 300, 77, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        BankRoom room;
        ASSERT_TRUE(room.rig.session.SendBankRequest({u"abc", u"", c.operation, c.amount, c.receiver}));
        const auto sent = room.Requests();
        ASSERT_EQ(sent.size(), 1u);
        const Bytes& b = sent[0].data;
        ASSERT_EQ(b.size(), 160u);
        EXPECT_EQ(ReadU32(b.data(), 0), 1000u);
        EXPECT_EQ(textAt(b, 4, 33), kDigestAbc);
        // The digest field has 33 units of two bytes, from 4 to 70, so its last unit at 68 is the
        // terminator. The second digest fills 70 to 136 in the same way.
        EXPECT_EQ(ReadU16(b.data(), 4 + 64), 0u);
        EXPECT_EQ(textAt(b, 70, 33), kDigestEmpty);
        // The last case passes 0x101 and expects 1 here, with the following byte still zero.
        EXPECT_EQ(b[136], c.operation & 0xFF);
        // These seven bytes pad the operation up to the 8-byte amount at 144 and have to be zero,
        // not leftover memory.
        for (size_t i = 137; i < 144; ++i)
            EXPECT_EQ(b[i], 0) << i;
        EXPECT_EQ(ReadI64(b.data(), 144), c.amount);
        EXPECT_EQ(ReadU32(b.data(), 152), 0u);
        EXPECT_EQ(ReadU32(b.data(), 156), c.receiverSent);
    }
}

TEST(RoomBankRequest, WithoutAnOwnUserOrABankDialogTheRoomSaysSoAndSendsNothing)
{
    // Here the own user exists but no bank view is set, so the message appears in the room's own
    // view instead.
    RoomSessionRig noDialog;
    noDialog.ServeRoom();
    EXPECT_FALSE(noDialog.session.SendBankRequest({u"abc", u"", 0, 5, 0}));
    EXPECT_TRUE(noDialog.view.Saw("box 64 操作失败！"));
    EXPECT_TRUE(noDialog.socket.SentWith(2, 118).empty());

    // The reverse case: the bank view is set, but ServeRoom was not called and there is no own
    // user.
    RoomSessionRig noUser;
    RecordingBankItemsView bank;
    noUser.session.SetBankItemsView(&bank);
    EXPECT_FALSE(noUser.session.SendBankRequest({u"abc", u"", 0, 5, 0}));
    EXPECT_TRUE(noUser.socket.SentWith(2, 118).empty());
}

TEST(RoomBankResult, DepositAndWithdrawSetTheOwnAmountsBeyond32Bits)
{
    BankRoom room;
    ResultFields ok;
    // Both amounts lie outside the 32-bit range, so a cut to 32 bits on the way would change them;
    // the negative one also checks the sign.
    ok.coins = 5'000'000'000LL;
    ok.bank = -7'000'000'000LL;
    EXPECT_TRUE(room.rig.Deliver(2, 119, BankResultBytes(ok)));
    EXPECT_EQ(room.Own().score.lGameCoins, 5'000'000'000LL);
    EXPECT_EQ(room.Own().lBankAmount, -7'000'000'000LL);
    // The order counts: the success box comes first, then the dialog's amounts are refreshed.
    EXPECT_EQ(room.bank.events, (std::vector<std::string> {"box 银行操作: 银行操作成功！",
                                                            "bank info 5000000000 -7000000000"}));

    ResultFields failed = ok;
    failed.operation = 1;
    failed.error = 3;
    failed.errorText = u"余额不足";
    // A value unlike the stored one, so applying the amounts of a failed result would show up in
    // the check below.
    failed.coins = 1;
    room.bank.events.clear();
    EXPECT_TRUE(room.rig.Deliver(2, 119, BankResultBytes(failed)));
    EXPECT_EQ(room.Own().score.lGameCoins, 5'000'000'000LL);
    EXPECT_EQ(room.bank.events, (std::vector<std::string> {"box 银行操作出错: 余额不足"}));

    // Another requester's result is not the player's business.
    ResultFields other = ok;
    other.requester = 2000;
    other.coins = 9;
    room.bank.events.clear();
    // True means the message was accepted as well formed, even though nothing of it is applied.
    EXPECT_TRUE(room.rig.Deliver(2, 119, BankResultBytes(other)));
    EXPECT_EQ(room.Own().score.lGameCoins, 5'000'000'000LL);
    EXPECT_TRUE(room.bank.events.empty());
}

TEST(RoomBankResult, ResultsOfAnotherSizeAreRefusedAndChangeNothing)
{
    // One byte short, one byte over, nothing at all, and two whole results: 2 * 704 = 1408. Unlike
    // the record list, a result message holds exactly one record.
    for (size_t size : {0u, 703u, 705u, 1408u}) {
        SCOPED_TRACE(size);
        BankRoom room;
        ResultFields fields;
        fields.coins = 99;
        Bytes bytes = BankResultBytes(fields);
        bytes.resize(size);
        // The result carries 99 coins, so comparing with the amount from before shows whether any
        // part of it was applied.
        const LONGLONG coinsBefore = room.Own().score.lGameCoins;
        EXPECT_FALSE(room.rig.Deliver(2, 119, bytes));
        EXPECT_EQ(room.Own().score.lGameCoins, coinsBefore);
        EXPECT_TRUE(room.bank.events.empty());
    }
}

TEST(RoomBankResult, PasswordChangeAnswersInItsOwnBoxes)
{
    BankRoom room;
    ResultFields ok;
    ok.operation = 4;
    EXPECT_TRUE(room.rig.Deliver(2, 119, BankResultBytes(ok)));
    ResultFields failed = ok;
    failed.error = 1;
    failed.errorText = u"旧密码不对";
    EXPECT_TRUE(room.rig.Deliver(2, 119, BankResultBytes(failed)));
    // No "bank info" event follows the success box: a password change does not refresh the
    // amounts, which are zero in this result.
    EXPECT_EQ(room.bank.events,
              (std::vector<std::string> {"box 银行操作: 密码修改成功！", "box 密码修改出错: 旧密码不对"}));
}

TEST(RoomBankTransfer, AConfirmedCheckSendsTheTransferWithTheKeptDigest)
{
    BankRoom room;
    // Operation 3 only asks the server to check the receiver. The session keeps the digest from
    // this request, because the check's answer does not bring it back.
    ASSERT_TRUE(room.rig.session.SendBankRequest({u"abc", u"", 3, 6'000'000'000LL, 4242}));
    ResultFields check;
    check.operation = 3;
    check.target = 4242;
    check.amount = 6'000'000'000LL;
    check.targetName = u"小明";
    EXPECT_TRUE(room.rig.Deliver(2, 119, BankResultBytes(check)));
    EXPECT_EQ(room.bank.events,
              (std::vector<std::string> {"box 银行操作: 确认转给用户：小明(4242) 金额:6000000000"}));
    // The first request is the check; the second is sent from within the delivery of its answer,
    // once the player agrees.
    const auto sent = room.Requests();
    ASSERT_EQ(sent.size(), 2u);
    const Bytes& b = sent[1].data;
    ASSERT_EQ(b.size(), 160u);
    EXPECT_EQ(ReadU32(b.data(), 0), 1000u);
    EXPECT_EQ(textAt(b, 4, 33), kDigestAbc);
    // The second digest field is left blank here, whereas the check request carried the digest of
    // an empty text in it.
    for (size_t i = 70; i < 136; ++i)
        EXPECT_EQ(b[i], 0) << i;
    // The follow-up goes out as operation 2, the transfer itself. Amount and receiver are the same
    // in the request and in the check's answer, so this test does not tell which of them is used.
    EXPECT_EQ(b[136], 2);
    EXPECT_EQ(ReadI64(b.data(), 144), 6'000'000'000LL);
    EXPECT_EQ(ReadU32(b.data(), 156), 4242u);

    // The digest was used up: a repeated check answer asks nothing more.
    room.bank.events.clear();
    // The repeated answer is still accepted, but without a kept digest it opens no box and sends
    // no request, so one check cannot lead to two transfers.
    EXPECT_TRUE(room.rig.Deliver(2, 119, BankResultBytes(check)));
    EXPECT_TRUE(room.bank.events.empty());
    EXPECT_EQ(room.Requests().size(), 2u);
}

TEST(RoomBankTransfer, ACancelledOrUnaskedCheckSendsNothing)
{
    ResultFields check;
    check.operation = 3;
    check.target = 4242;
    check.amount = 10;

    BankRoom cancelled;
    // Sets what the confirmation box returns. With this answer the only request stays the check
    // itself.
    cancelled.bank.answer = 2;
    cancelled.rig.session.SendBankRequest({u"abc", u"", 3, 10, 4242});
    EXPECT_TRUE(cancelled.rig.Deliver(2, 119, BankResultBytes(check)));
    EXPECT_EQ(cancelled.Requests().size(), 1u);

    // A check answer that no request of this player started is not put to
    // the player.
    BankRoom unasked;
    EXPECT_TRUE(unasked.rig.Deliver(2, 119, BankResultBytes(check)));
    EXPECT_TRUE(unasked.bank.events.empty());
    EXPECT_TRUE(unasked.Requests().empty());

    // A check that comes back with an error shows the error box in place of the confirmation, and
    // no transfer follows.
    BankRoom refused;
    refused.rig.session.SendBankRequest({u"abc", u"", 3, 10, 4242});
    ResultFields error = check;
    error.error = 1;
    error.errorText = u"没有这个用户";
    EXPECT_TRUE(refused.rig.Deliver(2, 119, BankResultBytes(error)));
    EXPECT_EQ(refused.bank.events, (std::vector<std::string> {"box 银行操作出错: 没有这个用户"}));
    EXPECT_EQ(refused.Requests().size(), 1u);
}

TEST(RoomBankTransfer, ADoneTransferUpdatesTheTargetAndShowsTheReceipt)
{
    struct Case {
        LONGLONG amount;
        const char* shown;
    };
    // The receipt shows the amount with its sign turned, as seen by the giver: 6000000000 becomes
    // -6000000000 and -25 becomes 25, while zero gets no minus sign. Turning the smallest amount
    // gives 9223372036854775808, one more than a LONGLONG holds.
    const Case cases[] = {
        {6'000'000'000LL, "-6000000000"},
        {-25, "25"},
        {0, "0"},
        // Negating the smallest amount would overflow.
        {kMin, "9223372036854775808"},
        {kMax, "-9223372036854775807"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        BankRoom room;
        // The target has to be in the room before the result arrives, so that there is a record to
        // update and the lookup below finds one.
        room.rig.UserComes(4242, 0xFFFF, 0xFFFF, 1, u"xm");
        ResultFields done;
        done.operation = 2;
        done.target = 4242;
        done.transferNumber = 31;
        done.coins = 1;
        done.bank = 2;
        done.targetCoins = 8'000'000'000LL;
        done.targetBank = 3;
        done.amount = c.amount;
        done.targetName = u"xm";
        done.note = u"谢谢";
        EXPECT_TRUE(room.rig.Deliver(2, 119, BankResultBytes(done)));
        tagUserData* target = room.rig.session.Users().FindByUserId(4242)->GetRecord();
        EXPECT_EQ(target->score.lGameCoins, 8'000'000'000LL);
        EXPECT_EQ(target->lBankAmount, 3);
        EXPECT_EQ(room.Own().score.lGameCoins, 1);
        EXPECT_EQ(room.Own().lBankAmount, 2);
        // The receipt comes before the refreshed amounts. Its #31 is the server's transfer number,
        // which is separate from the receipt number checked next.
        EXPECT_EQ(room.bank.events, (std::vector<std::string> {"receipt me>xm " + std::string(c.shown) +
                                                                    " [谢谢] #31",
                                                                "bank info 1 2"}));
        // The receipt number is held to a range, not to one value: 0 to 99999. std::stoi throws on
        // a text that does not start with a number, which fails the test too.
        const int receiptNumber = std::stoi(room.bank.receiptNumber);
        EXPECT_GE(receiptNumber, 0);
        EXPECT_LT(receiptNumber, 100000);
    }
}

TEST(RoomBankTransfer, ATransferBetweenOthersStillUpdatesTheTargetInTheRoom)
{
    BankRoom room;
    room.rig.UserComes(4242, 0xFFFF, 0xFFFF, 1, u"xm");
    ResultFields done;
    // Neither the requester nor the target is the player, so only the target's amounts may change,
    // with no receipt or box.
    done.requester = 3000;
    done.operation = 2;
    done.target = 4242;
    done.targetCoins = 77;
    done.targetBank = 88;
    // Would show up in the player's own record if the requester's amounts were applied without
    // comparing ids.
    done.coins = 5;
    const LONGLONG coinsBefore = room.Own().score.lGameCoins;
    EXPECT_TRUE(room.rig.Deliver(2, 119, BankResultBytes(done)));
    EXPECT_EQ(room.rig.session.Users().FindByUserId(4242)->GetRecord()->lBankAmount, 88);
    EXPECT_EQ(room.Own().score.lGameCoins, coinsBefore);
    EXPECT_TRUE(room.bank.events.empty());
}

TEST(RoomBankRecords, WholeRecordsBecomeRowsAndAnyOtherSizeIsRefused)
{
    // Writes one 24-byte record. Bytes 12 to 15 stay zero as a gap before the 8-byte date.
    auto record = [](Bytes& b, size_t at, DWORD giver, DWORD receiver, DWORD amount, double time) {
        put(b, at, giver, 4);
        put(b, at + 4, receiver, 4);
        put(b, at + 8, amount, 4);
        ULONGLONG bits;
        // Copies the bits of the double; a cast would turn 0.5 into the integer 0.
        std::memcpy(&bits, &time, 8);
        put(b, at + 16, bits, 8);
    };
    Bytes two(48, 0);
    record(two, 0, 1000, 4242, 500, 0.5);
    // The amount is read as a signed 32-bit value, so 0xFFFFFFFF appears as -1. The date's
    // fraction 0.75 is 18 hours.
    record(two, 24, 4242, 1000, 0xFFFFFFFF, 45000.75);
    BankRoom room;
    EXPECT_TRUE(room.rig.Deliver(2, 120, two));
    EXPECT_EQ(room.bank.events, (std::vector<std::string> {"row 1000 4242 500 1899-12-30 12:0:0",
                                                            "row 4242 1000 -1 2023-3-15 18:0:0"}));

    room.bank.events.clear();
    Bytes fifty = two;
    // Two whole records and two bytes over: the list is refused as a whole, and not even the
    // complete records become rows.
    fifty.resize(50);
    EXPECT_FALSE(room.rig.Deliver(2, 120, fifty));
    EXPECT_TRUE(room.bank.events.empty());

    // Without a bank dialog the list is accepted and dropped.
    RoomSessionRig noDialog;
    noDialog.ServeRoom();
    EXPECT_TRUE(noDialog.Deliver(2, 120, two));
}

TEST(RoomBankRecords, OleDatesBecomeTheirCalendarTexts)
{
    struct Case {
        double date;
        const char16_t* text;
    };
    // The whole part counts days from 1899-12-30 and the fraction is the time of day, written
    // without leading zeros. Days 60 and 61 are February 28 and March 1, since 1900 was no leap
    // year. For -1.25 the day is -1 and the time 0.25, or 6 o'clock. 0.99999999 is under a
    // thousandth of a second short of midnight, so it rounds into the next day. Dates out of
    // range, NaN and infinity give -1 in each field.
    const Case cases[] = {
        {0.0, u"1899-12-30 0:0:0"},
        {0.5, u"1899-12-30 12:0:0"},
        {1.0, u"1899-12-31 0:0:0"},
        {2.0 + 1.0 / 86400.0, u"1900-1-1 0:0:1"},
        {36526.0, u"2000-1-1 0:0:0"},
        {60.0, u"1900-2-28 0:0:0"},
        {61.0, u"1900-3-1 0:0:0"},
        // Before the epoch the fraction is still the time of day.
        {-1.25, u"1899-12-29 6:0:0"},
        // A time that rounds to the next midnight.
        {0.99999999, u"1899-12-31 0:0:0"},
        {2958465.0, u"9999-12-31 0:0:0"},
        {2958466.0, u"-1--1--1 -1:-1:-1"},
        {-657435.0, u"-1--1--1 -1:-1:-1"},
        {std::numeric_limits<double>::quiet_NaN(), u"-1--1--1 -1:-1:-1"},
        {std::numeric_limits<double>::infinity(), u"-1--1--1 -1:-1:-1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatOleDate(c.date), c.text) << c.date;
}

// The frame's information block shows the lobby's record of the player: the
// player's own wins and bank results reach it, and the frame repaints; the
// score of another player changes none of it.
TEST(RoomOwnRecord, ThePlayersScoreAndBankResultsReachTheLobbysRecord)
{
    BankRoom room;
    ASSERT_TRUE(room.rig.UserComes(2000, 0xFFFF, 0xFFFF, 1, u"other"));
    // The room's record and the lobby's record are separate copies, so both start from the same
    // coins.
    room.Own().score.lGameCoins = 500'000;
    room.rig.lobbyUser.gameCoins = 500'000;
    room.rig.lobbyUser.bankAmount = 100'000;
    // The 56-byte score message carries the new totals, not the change: coins at 16 and bank at
    // 48.
    auto scoreNotice = [](DWORD user, LONGLONG coins, LONGLONG bank) {
        Bytes b(56, 0);
        put(b, 0, user, 4);
        put(b, 16, static_cast<ULONGLONG>(coins), 8);
        put(b, 48, static_cast<ULONGLONG>(bank), 8);
        return b;
    };
    ResultFields withdrawal;
    withdrawal.operation = 1;
    withdrawal.coins = 552'000;
    withdrawal.bank = 50'000;
    ResultFields received;
    received.operation = 2;
    // The player is the target here, so the target amounts are the ones to apply. The requester's
    // amounts stay zero, and taking the wrong pair would empty the player's record.
    received.requester = 2000;
    received.target = 1000;
    received.targetCoins = 552'000;
    received.targetBank = 60'000;
    struct Step {
        const char* name;
        WORD sub;
        Bytes message;
        LONGLONG coins;
        LONGLONG bank;
        bool repainted;
    };
    // The steps run in order on one room, and each expects the totals left by the one before:
    // 502,000 coins plus the 50,000 withdrawn make 552,000, and the bank falls from 100,000 to
    // 50,000. Reordering them breaks the expected values.
    const Step steps[] = {
        {"a win of 2,000", 102, scoreNotice(1000, 502'000, 100'000), 502'000, 100'000, true},
        {"another player's win", 102, scoreNotice(2000, 9, 0), 502'000, 100'000, false},
        {"a withdrawal of 50,000", 119, BankResultBytes(withdrawal), 552'000, 50'000, true},
        {"a transfer received", 119, BankResultBytes(received), 552'000, 60'000, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared for each step, so that an earlier repaint is not taken for one of this step.
        room.rig.view.events.clear();
        ASSERT_TRUE(room.rig.Deliver(2, step.sub, step.message));
        EXPECT_EQ(room.rig.lobbyUser.gameCoins, step.coins);
        EXPECT_EQ(room.rig.lobbyUser.bankAmount, step.bank);
        EXPECT_EQ(room.rig.view.Saw("user panel"), step.repainted);
    }
}
