// The bank's records between the room and its game server: the request
// (main 2 sub 118), the result (main 2 sub 119) and the record list (main 2
// sub 120). Amounts are signed 64-bit throughout.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "WinTypes.h"

enum BankOperation : BYTE {
    BANK_DEPOSIT = 0,
    BANK_WITHDRAW = 1,
    BANK_TRANSFER_CONFIRMED = 2,
    BANK_TRANSFER_CHECK = 3,
    BANK_CHANGE_PASSWORD = 4,
    BANK_QUERY_RECORDS = 5,
};

constexpr WORD SUB_USER_BANK_REQUEST = 118;

// What the bank dialog hands the room for a request.
struct BankDialogValues {
    std::u16string password;
    std::u16string newPassword;
    DWORD operation = 0;
    LONGLONG amount = 0;
    DWORD receiverId = 0;
};

constexpr size_t kBankDigestChars = 33;
constexpr size_t kBankRequestSize = 160;
constexpr size_t kBankRequestPasswordAt = 4;
constexpr size_t kBankRequestNewPasswordAt = 70;
constexpr size_t kBankRequestOperationAt = 136;
constexpr size_t kBankRequestAmountAt = 144;
constexpr size_t kBankRequestReceiverAt = 156;
static_assert(kBankRequestNewPasswordAt == kBankRequestPasswordAt + 2 * kBankDigestChars);
static_assert(kBankRequestOperationAt == kBankRequestNewPasswordAt + 2 * kBankDigestChars);
static_assert(kBankRequestSize == kBankRequestReceiverAt + 4);

// What goes into a request: the digests are the 32 hex digits of each
// password's MD5 (or empty, for a confirmed transfer's new password).
struct BankRequestFields {
    DWORD userId = 0;
    std::u16string_view passwordDigest;
    std::u16string_view newPasswordDigest;
    BYTE operation = 0;
    LONGLONG amount = 0;
    DWORD receiverId = 0;
};
std::vector<BYTE> BuildBankRequest(const BankRequestFields& fields);

// The MD5 digest of a password text as the bank request carries it.
std::u16string BankPasswordDigest(std::u16string_view password);

constexpr size_t kBankResultSize = 704;
constexpr size_t kBankResultErrorChars = 256;
constexpr size_t kBankResultNicknameChars = 32;
constexpr size_t kBankResultNoteAt = 634;
constexpr size_t kBankResultNoteChars = 35;
static_assert(kBankResultSize == kBankResultNoteAt + 2 * kBankResultNoteChars);
static_assert(528 == 16 + 2 * kBankResultErrorChars);
static_assert(kBankResultNoteAt == 570 + 2 * kBankResultNicknameChars);

struct BankResult {
    DWORD requesterId = 0;
    DWORD targetId = 0;
    DWORD transferNumber = 0;
    DWORD errorCode = 0;
    std::u16string errorText;
    LONGLONG requesterCoins = 0;
    LONGLONG requesterBank = 0;
    LONGLONG targetCoins = 0;
    LONGLONG targetBank = 0;
    LONGLONG amount = 0;
    BYTE operation = 0;
    std::u16string targetNickname;
    std::u16string note;
};
// Exactly 704 bytes, else false and `out` is untouched.
bool ReadBankResult(const BYTE* data, size_t size, BankResult& out);

constexpr size_t kBankRecordSize = 24;
struct BankRecord {
    DWORD giverId = 0;
    DWORD receiverId = 0;
    DWORD amount = 0;
    double time = 0;
};
static_assert(kBankRecordSize == 16 + sizeof(double));
// A whole number of 24-byte records, else false and `out` is untouched.
bool ReadBankRecords(const BYTE* data, size_t size, std::vector<BankRecord>& out);

// "%d-%d-%d %d:%d:%d" of an OLE date (days since 30 December 1899, the time
// of day as fraction); a date outside the convertible range gives -1 in
// every part.
std::u16string FormatOleDate(double date);

// An amount as decimal digits; the receipt shows the amount negated, which
// for the smallest 64-bit value is written out rather than overflowing.
std::u16string FormatAmount(LONGLONG amount);
std::u16string FormatNegatedAmount(LONGLONG amount);
