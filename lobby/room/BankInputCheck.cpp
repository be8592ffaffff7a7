/*
 * Turns what the player typed on a bank page into either the values of a request or a refusal,
 * keeping no state between calls. CheckBankPage parses the numbers, tests them against the
 * balances passed in and stops at the first rule broken, so one notice and one control to focus
 * come back at a time. Transfer, password change and withdrawal leave the switch by break and meet
 * the shared bank-password test after it, while deposit and records return before it.
 */
#include "BankInputCheck.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "BankRecords.h"

namespace {

constexpr size_t kPasswordChars = 32;
constexpr size_t kShortestNewPassword = 6;
constexpr const char16_t* kLengthNotice = u"为了您的密码安全，密码长度必须在5位以上";

// Digits, blanks and signs pass through as ASCII; any other character ends
// the number just as it would end the C library's reading.
std::string asciiNumber(std::u16string_view text)
{
    std::string number;
    for (char16_t c : text) {
        if (c == u',')
            continue;
        number.push_back(c < 0x80 ? static_cast<char>(c) : '#');
    }
    return number;
}

// Passwords are cut to their first 32 UTF-16 units before any comparison, so two entries that
// differ only beyond that point count as equal.
std::u16string firstChars(const std::u16string& text)
{
    return text.substr(0, kPasswordChars);
}

std::u16string rangeNotice(LONGLONG limit)
{
    const std::string digits = std::to_string(limit);
    return u"你输入的值必须在1和" + std::u16string(digits.begin(), digits.end()) + u"之间";
}

// An amount from 1 to `limit`, else the notice: the empty-source text when
// nothing is there to move, the range otherwise.
bool checkAmount(LONGLONG amount, LONGLONG limit, const char16_t* emptyNotice, BankCheckResult& result)
{
    if (amount >= 1 && amount <= limit)
        return true;
    // With a limit of 500, both 0 and 501 get the range 1 to 500; a limit of 0 or less has no
    // valid range to quote.
    result.notice = limit <= 0 ? std::u16string(emptyNotice) : rangeNotice(limit);
    result.focus = IDC_BANK_AMOUNT;
    result.selectAll = true;
    return false;
}

BankCheckResult refuse(const char16_t* notice, UINT focus)
{
    // The empty flags keep their false defaults, so a refusal made here leaves the player's text
    // in the edits.
    BankCheckResult result;
    result.notice = notice;
    result.focus = focus;
    return result;
}

} // namespace

LONGLONG ReadBankAmount(std::u16string_view text)
{
    const std::string number = asciiNumber(text);
    errno = 0;
    return std::strtoll(number.c_str(), nullptr, 10);
}

DWORD ReadBankReceiver(std::u16string_view text)
{
    const LONGLONG value = ReadBankAmount(text);
    // strtoll holds a number too long for 64 bits at the limit, so it fails this upper bound
    // instead of being cut down to another user's id.
    if (value < 1 || value > std::numeric_limits<LONG>::max())
        return 0;
    return static_cast<DWORD>(value);
}

BankCheckResult CheckBankPage(BankPage page, const BankPageInput& input, LONGLONG inHand, LONGLONG inBank)
{
    BankCheckResult result;
    switch (page) {
    case BankPage::Transfer: {
        const LONGLONG amount = ReadBankAmount(input.amount);
        const DWORD receiver = ReadBankReceiver(input.receiver);
        if (receiver == 0)
            return refuse(u"接收用户ID不正确", IDC_BANK_RECEIVER);
        if (!checkAmount(amount, inBank, u"你的存储数目为0,不能进行转账操作!", result))
            return result;
        // Set before the bank password is looked at, so a transfer refused for a missing password
        // still has both edits emptied.
        result.emptyAmount = result.emptyReceiver = true;
        result.receiverId = receiver;
        result.operation = BANK_TRANSFER_CHECK;
        result.amount = amount;
        break;
    }
    case BankPage::Password: {
        // The current password is only compared in this case; whether it was typed at all is
        // tested after the switch.
        const std::u16string old = firstChars(input.password);
        const std::u16string fresh = firstChars(input.newPassword);
        const std::u16string again = firstChars(input.newPasswordAgain);
        if (fresh.empty())
            return refuse(u"新密码不能为空，请重新填写", IDC_BANK_NEW_PASSWORD);
        if (fresh.size() < kShortestNewPassword)
            return refuse(kLengthNotice, IDC_BANK_NEW_PASSWORD);
        if (again.empty())
            return refuse(u"确认密码不能为空，请重新填写", IDC_BANK_NEW_PASSWORD_AGAIN);
        if (again.size() < kShortestNewPassword)
            return refuse(kLengthNotice, IDC_BANK_NEW_PASSWORD_AGAIN);
        if (fresh != again)
            return refuse(u"你输入的两次密码不一致，请重新填写", IDC_BANK_NEW_PASSWORD_AGAIN);
        if (fresh == old)
            return refuse(u"您输入的新密码和旧密相同，请重新填写", IDC_BANK_NEW_PASSWORD);
        result.operation = BANK_CHANGE_PASSWORD;
        result.newPassword = fresh;
        break;
    }
    case BankPage::Deposit: {
        const LONGLONG amount = ReadBankAmount(input.amount);
        if (!checkAmount(amount, inHand, u"你的当前数目为0,不能进行存储操作!", result))
            return result;
        result.emptyAmount = true;
        result.amount = amount;
        result.operation = BANK_DEPOSIT;
        // Returning here skips the password test, so a deposit leaves the optional password unset
        // and the dialog's value is not replaced.
        return result;
    }
    case BankPage::Withdraw: {
        const LONGLONG amount = ReadBankAmount(input.amount);
        if (!checkAmount(amount, inBank, u"你的存储数目为0,不能进行提取操作!", result))
            return result;
        result.emptyAmount = true;
        result.amount = amount;
        result.operation = BANK_WITHDRAW;
        break;
    }
    case BankPage::Records:
        result.operation = BANK_QUERY_RECORDS;
        return result;
    }
    // The pages that move coins out of the bank or change its password ask
    // for the bank password last.
    const std::u16string password = firstChars(input.password);
    result.emptyPassword = true;
    if (password.empty()) {
        result.notice = u"保险箱密码不能为空，请重新输入密码！";
        result.focus = IDC_BANK_PASSWORD;
        result.selectAll = false;
        // Keeps a refused change from replacing the dialog's new password. Operation and amount
        // stay filled in, so Passed() must be asked before they are used.
        result.newPassword.reset();
        return result;
    }
    result.password = password;
    return result;
}
