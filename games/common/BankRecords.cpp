/*
 * Converts between the bank dialog's data and fixed-size byte records, and checks typed input
 * before an order is made. BuildBankOrder writes a digest in place of the typed password, and
 * ParseBankReply reads a reply field by field at set offsets. The amount parser and the balance
 * check work on plain values and touch no record.
 */
#include "BankRecords.h"

#include <cstring>
#include <limits>

#include "ByteOrder.h"
#include "GameClientText.h"
#include "MD5Encrypt.h"

namespace {

constexpr std::size_t kOrderUserId = 0;
constexpr std::size_t kOrderPassword = 4;
constexpr std::size_t kOrderDeposit = 70;
constexpr std::size_t kOrderAmount = 72;
// Ties the offsets together: 4 + 2 * 33 = 70, so the digest with its 33 two-byte units ends right
// where the deposit flag begins. A changed length stops the build.
static_assert(kOrderPassword + 2 * CMD5Encrypt::kResultLength == kOrderDeposit);
static_assert(kOrderAmount + 8 + 8 == kBankOrderSize);

constexpr std::size_t kReplyUserId = 0;
constexpr std::size_t kReplyResult = 4;
constexpr std::size_t kReplyMessage = 8;
constexpr std::size_t kReplyMessageCharacters = 256;
constexpr std::size_t kReplyCash = 520;
constexpr std::size_t kReplyBank = 528;
static_assert(kReplyMessage + 2 * kReplyMessageCharacters == kReplyCash);
static_assert(kReplyBank + 8 + 16 == kBankReplySize);

constexpr std::size_t kPasswordCharacters = 31;

}

std::vector<BYTE> BuildBankOrder(DWORD userId, const tagBankInput& input)
{
    // Zero-filled, so byte 71 and the last 8 bytes, which nothing below writes, go out as 0.
    std::vector<BYTE> order(kBankOrderSize, 0);
    WriteU32(order.data(), kOrderUserId, userId);
    // The digest covers what was typed, at most 31 characters.
    WCHAR password[kPasswordCharacters + 1] = {};
    for (std::size_t i = 0; i < kPasswordCharacters && input.szPassword[i] != 0; ++i)
        password[i] = input.szPassword[i];
    WCHAR digest[CMD5Encrypt::kResultLength] = {};
    CMD5Encrypt::EncryptData(password, digest);
    for (int i = 0; i < CMD5Encrypt::kResultLength; ++i)
        WriteU16(order.data(), kOrderPassword + 2 * i, WORD(digest[i]));
    // The record's flag is the reverse of the input's: 1 means deposit.
    WriteU8(order.data(), kOrderDeposit, input.cbWithdraw ? 0 : 1);
    WriteI64(order.data(), kOrderAmount, input.lAmount);
    return order;
}

std::optional<BankReply> ParseBankReply(const void* data, std::size_t size)
{
    // The exact size is required, which keeps each fixed offset below inside the data.
    if (!data || size != kBankReplySize)
        return std::nullopt;
    const auto* bytes = static_cast<const BYTE*>(data);
    BankReply reply;
    reply.userId = ReadU32(bytes, kReplyUserId);
    reply.result = ReadU32(bytes, kReplyResult);
    std::u16string message;
    // Ends at the first zero or after 256 units, so a completely filled field needs no terminator.
    for (std::size_t i = 0; i < kReplyMessageCharacters; ++i) {
        const WCHAR unit = WCHAR(ReadU16(bytes, kReplyMessage + 2 * i));
        if (unit == 0)
            break;
        message.push_back(unit);
    }
    reply.message = CString(message.c_str(), int(message.size()));
    reply.cash = ReadI64(bytes, kReplyCash);
    reply.bank = ReadI64(bytes, kReplyBank);
    return reply;
}

// Reads leading digits only: "12a3" gives 12, while an empty text or "-5" gives 0.
std::int64_t ParseAmountText(const CString& text)
{
    std::int64_t value = 0;
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < text.GetLength(); ++i) {
        const WCHAR c = text[i];
        if (c < u'0' || c > u'9')
            break;
        const int digit = c - u'0';
        // Compares before multiplying, so the product can't overflow: after 922337203685477580 a 7
        // still fits exactly, while an 8 returns the largest value.
        if (value > (kLargest - digit) / 10)
            return kLargest;
        value = value * 10 + digit;
    }
    return value;
}

// For a withdrawal, a missing password is reported ahead of a short balance; a deposit needs no
// password. An amount equal to the balance passes.
BankRefusal CheckBankInput(const tagBankInput& input, std::int64_t bank, std::int64_t cash)
{
    if (input.cbWithdraw) {
        if (input.szPassword[0] == 0)
            return BankRefusal::NoPassword;
        if (input.lAmount > bank)
            return BankRefusal::OverBank;
        return BankRefusal::None;
    }
    return input.lAmount > cash ? BankRefusal::OverCash : BankRefusal::None;
}

CString BankRefusalText(BankRefusal refusal, int kindId)
{
    switch (refusal) {
    case BankRefusal::NoPassword:
        return GetGameText(kindId, u"请输入密码", u"[提示]:请输入密码!");
    case BankRefusal::OverBank:
        return GetGameText(kindId, u"存款不足", u"[提示]:您没有这么多银行存款供取出!");
    case BankRefusal::OverCash:
        return GetGameText(kindId, u"余额不足", u"[提示]:您没有这么多账户余额供存入!");
    // None has no message, so it yields an empty text.
    default:
        return CString();
    }
}
