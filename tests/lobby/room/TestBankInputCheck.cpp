// The bank dialog's checks of what the player typed, page by page: the
// notices and their order, the focused control, what is emptied, and the
// request that passes, with amounts beyond 32 bits and hostile numbers.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "BankInputCheck.h"
#include "BankRecords.h"

namespace {

// The largest value is both what an overlong number reads as and, less one, the balance of a
// refusal row.
constexpr LONGLONG kMax = std::numeric_limits<LONGLONG>::max();
// Past 4,294,967,296, so an amount cut to 32 bits anywhere would come out as 705,032,704 and fail
// the comparison.
constexpr LONGLONG kBeyond32 = 5'000'000'000LL;

// The arguments go by position and default to empty: a deposit needs only the amount, while a
// password change passes two empty texts first to reach the old password, the new one and its
// repetition.
BankPageInput in(const char16_t* amount, const char16_t* receiver = u"", const char16_t* password = u"",
                 const char16_t* fresh = u"", const char16_t* again = u"")
{
    return BankPageInput{amount, receiver, password, fresh, again};
}

TEST(BankAmount, ReadsTheWayTheDialogReadsIt)
{
    // Commas are skipped, and leading spaces and a sign are accepted. Reading ends at the first
    // other character, so "12abc" gives 12 and the fullwidth three in the last row also ends the
    // number at 12. Text without leading digits gives 0, and a number too large for 64 bits stops
    // at the nearest limit instead of wrapping.
    const struct {
        const char16_t* text;
        LONGLONG value;
    } cases[] = {
        {u"", 0},
        {u"1,000", 1000},
        {u"12abc", 12},
        {u"abc", 0},
        {u"  -42", -42},
        {u"+7", 7},
        {u"5,000,000,000", kBeyond32},
        {u"99999999999999999999999", kMax},
        {u"-99999999999999999999999", std::numeric_limits<LONGLONG>::min()},
        {u"12３4", 12},
    };
    // On failure the message adds the text's length, which several rows share ("1,000" and "12abc"
    // both have 5), so the expected value is needed to find the row.
    for (const auto& c : cases)
        EXPECT_EQ(ReadBankAmount(c.text), c.value) << std::u16string(c.text).size();
}

TEST(BankReceiver, OnlyAPositive32BitIdNamesAUser)
{
    // 2147483647 is the largest signed 32-bit number; one more gives 0, the same answer as for
    // negative, non-numeric and empty text.
    EXPECT_EQ(ReadBankReceiver(u"1002"), 1002u);
    EXPECT_EQ(ReadBankReceiver(u"2147483647"), 2147483647u);
    EXPECT_EQ(ReadBankReceiver(u"2147483648"), 0u);
    EXPECT_EQ(ReadBankReceiver(u"-5"), 0u);
    EXPECT_EQ(ReadBankReceiver(u"x1"), 0u);
    EXPECT_EQ(ReadBankReceiver(u""), 0u);
}

// One refused input with the balances it is checked against. The name becomes part of the test's
// name, so it must be unique and hold only letters and digits.
struct RefusalCase {
    const char* name;
    BankPage page;
    BankPageInput input;
    LONGLONG inHand;
    LONGLONG inBank;
    const char16_t* notice;
    UINT focus;
};

class BankRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(BankRefusal, ShowsItsNoticeAndFocusesTheControl)
{
    const RefusalCase& c = GetParam();
    const BankCheckResult result = CheckBankPage(c.page, c.input, c.inHand, c.inBank);
    EXPECT_FALSE(result.Passed());
    EXPECT_EQ(result.notice, std::u16string(c.notice));
    EXPECT_EQ(result.focus, c.focus);
    // A refusal hands over no password, even in the rows where one was typed.
    EXPECT_FALSE(result.password.has_value());
    EXPECT_FALSE(result.newPassword.has_value());
}

// Several rows break two rules at once to fix which is reported first: the receiver comes before
// the amount, the new password before its repetition, and the repetition's length before its
// mismatch. Transfers and withdrawals are limited by the bank, deposits by the hand. The
// overflowing withdrawal reads as the 64-bit maximum, so a bank of one less still refuses it; a
// bank holding the full maximum would not show this.
const RefusalCase kRefusals[] = {
    {"TransferWithoutReceiverEvenWithABadAmount", BankPage::Transfer, in(u"0", u"", u"pw"), 10, 10,
     u"接收用户ID不正确", IDC_BANK_RECEIVER},
    {"TransferToANegativeReceiver", BankPage::Transfer, in(u"5", u"-1002", u"pw"), 10, 10, u"接收用户ID不正确",
     IDC_BANK_RECEIVER},
    {"TransferFromAnEmptyBank", BankPage::Transfer, in(u"5", u"1002", u"pw"), 10, 0,
     u"你的存储数目为0,不能进行转账操作!", IDC_BANK_AMOUNT},
    {"TransferBeyondTheBank", BankPage::Transfer, in(u"5000000001", u"1002", u"pw"), 0, kBeyond32,
     u"你输入的值必须在1和5000000000之间", IDC_BANK_AMOUNT},
    {"TransferOfLettersOnly", BankPage::Transfer, in(u"abc", u"1002", u"pw"), 0, 10, u"你输入的值必须在1和10之间",
     IDC_BANK_AMOUNT},
    {"WithdrawFromAnEmptyBank", BankPage::Withdraw, in(u"5", u"", u"pw"), 10, 0, u"你的存储数目为0,不能进行提取操作!",
     IDC_BANK_AMOUNT},
    {"WithdrawANegativeAmount", BankPage::Withdraw, in(u"-5", u"", u"pw"), 10, 10, u"你输入的值必须在1和10之间",
     IDC_BANK_AMOUNT},
    {"WithdrawAnOverflowingAmount", BankPage::Withdraw, in(u"99999999999999999999", u"", u"pw"), 0, kMax - 1,
     u"你输入的值必须在1和9223372036854775806之间", IDC_BANK_AMOUNT},
    {"DepositWithNothingInHand", BankPage::Deposit, in(u"5"), 0, 10, u"你的当前数目为0,不能进行存储操作!",
     IDC_BANK_AMOUNT},
    {"DepositBeyondTheHand", BankPage::Deposit, in(u"11"), 10, 0, u"你输入的值必须在1和10之间", IDC_BANK_AMOUNT},
    {"WithdrawWithoutPassword", BankPage::Withdraw, in(u"5", u"", u""), 0, 10, u"保险箱密码不能为空，请重新输入密码！",
     IDC_BANK_PASSWORD},
    {"NewPasswordEmpty", BankPage::Password, in(u"", u"", u"old", u"", u""), 0, 0, u"新密码不能为空，请重新填写",
     IDC_BANK_NEW_PASSWORD},
    {"NewPasswordOfFive", BankPage::Password, in(u"", u"", u"old", u"abcde", u"abcde"), 0, 0,
     u"为了您的密码安全，密码长度必须在5位以上", IDC_BANK_NEW_PASSWORD},
    {"AgainEmpty", BankPage::Password, in(u"", u"", u"old", u"abcdef", u""), 0, 0, u"确认密码不能为空，请重新填写",
     IDC_BANK_NEW_PASSWORD_AGAIN},
    {"AgainShort", BankPage::Password, in(u"", u"", u"old", u"abcdef", u"abc"), 0, 0,
     u"为了您的密码安全，密码长度必须在5位以上", IDC_BANK_NEW_PASSWORD_AGAIN},
    {"AgainDiffersInCase", BankPage::Password, in(u"", u"", u"old", u"abcdef", u"ABCDEF"), 0, 0,
     u"你输入的两次密码不一致，请重新填写", IDC_BANK_NEW_PASSWORD_AGAIN},
    {"NewEqualsOld", BankPage::Password, in(u"", u"", u"abcdef", u"abcdef", u"abcdef"), 0, 0,
     u"您输入的新密码和旧密相同，请重新填写", IDC_BANK_NEW_PASSWORD},
    {"PasswordChangeWithoutOld", BankPage::Password, in(u"", u"", u"", u"abcdef", u"abcdef"), 0, 0,
     u"保险箱密码不能为空，请重新输入密码！", IDC_BANK_PASSWORD},
};
INSTANTIATE_TEST_SUITE_P(Pages, BankRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BankCheck, AMissingPasswordStillEmptiesTheAmountAndReceiver)
{
    // Amount and receiver are valid here, so the missing password is the sole reason for the
    // refusal.
    const BankCheckResult result = CheckBankPage(BankPage::Transfer, in(u"5", u"1002", u""), 0, 10);
    EXPECT_FALSE(result.Passed());
    EXPECT_TRUE(result.emptyAmount);
    EXPECT_TRUE(result.emptyReceiver);
    EXPECT_TRUE(result.emptyPassword);
}

TEST(BankCheck, TheWholeBankOrHandIsAcceptedBeyond32Bits)
{
    // The upper limit is inclusive: the amount equals the balance, and the other balance is 0 to
    // show that it plays no part.
    const BankCheckResult transfer = CheckBankPage(BankPage::Transfer, in(u"5,000,000,000", u"1002", u"pw"), 0, kBeyond32);
    ASSERT_TRUE(transfer.Passed());
    EXPECT_EQ(transfer.operation, BANK_TRANSFER_CHECK);
    EXPECT_EQ(transfer.amount, kBeyond32);
    EXPECT_EQ(transfer.receiverId, 1002u);
    // The password is optional, and an unset one never equals a string, so this also checks that
    // it is present.
    EXPECT_EQ(transfer.password, std::u16string(u"pw"));

    const BankCheckResult deposit = CheckBankPage(BankPage::Deposit, in(u"5000000000"), kBeyond32, 0);
    ASSERT_TRUE(deposit.Passed());
    EXPECT_EQ(deposit.operation, BANK_DEPOSIT);
    EXPECT_EQ(deposit.amount, kBeyond32);
    // A deposit asks for no password: it keeps the one of the last request.
    EXPECT_FALSE(deposit.password.has_value());
    EXPECT_FALSE(deposit.emptyPassword);

    // With 1 in the bank, 1 is both the lowest and the highest amount allowed, which leaves the
    // password to decide.
    const BankCheckResult withdraw = CheckBankPage(BankPage::Withdraw, in(u"1"), 0, 1);
    EXPECT_FALSE(withdraw.Passed());  // no password typed
    const BankCheckResult withdrawn = CheckBankPage(BankPage::Withdraw, in(u"1", u"", u"pw"), 0, 1);
    ASSERT_TRUE(withdrawn.Passed());
    EXPECT_EQ(withdrawn.operation, BANK_WITHDRAW);
    EXPECT_EQ(withdrawn.receiverId, 0u);
}

TEST(BankCheck, APasswordChangeOfSixCharactersPassesAndOnlyThe32FirstCount)
{
    // The two texts agree in their first 32 characters and differ only after them, so the check
    // passes only if both are cut before they are compared.
    const std::u16string longNew = std::u16string(32, u'n') + u"tail";
    const std::u16string longAgain = std::u16string(32, u'n') + u"other";
    const BankCheckResult result =
        CheckBankPage(BankPage::Password, in(u"", u"", u"old", longNew.c_str(), longAgain.c_str()), 0, 0);
    ASSERT_TRUE(result.Passed());
    EXPECT_EQ(result.operation, BANK_CHANGE_PASSWORD);
    EXPECT_EQ(result.newPassword, std::u16string(32, u'n'));
    EXPECT_EQ(result.amount, 0);
    // Six characters is the shortest new password that passes, since the refusal rows turn down
    // five.
    EXPECT_TRUE(CheckBankPage(BankPage::Password, in(u"", u"", u"old", u"abcdef", u"abcdef"), 0, 0).Passed());
}

} // namespace
