// The in-game bank's records: the request the bank dialog hands to the game
// dialog (in process), the order the game dialog sends to the game server
// (88 bytes) and the result the server sends back (552 bytes), and the
// dialog's own checks before a request leaves it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "CString.h"
#include "WinTypes.h"

// The request of WM_GAME_BANK_ORDER, zero-filled before use.
struct tagBankInput {
    WCHAR szPassword[32];   // as typed, at most 31 characters; empty for a deposit
    std::int64_t lAmount;
    BYTE cbWithdraw;        // 1 withdraw from the bank, 0 deposit into it
};

constexpr std::size_t kBankOrderSize = 88;
constexpr std::size_t kBankReplySize = 552;

// tagBankOrder: u32 user id, WCHAR[33] MD5 hex of the password at 4, u8
// deposit flag at 70 (the inverse of the input's withdraw flag), amount at
// 72, zero elsewhere.
std::vector<BYTE> BuildBankOrder(DWORD userId, const tagBankInput& input);

// tagBankReply.
struct BankReply {
    DWORD userId = 0;
    DWORD result = 0;       // 0 success
    CString message;        // read up to its NUL within 256 characters
    std::int64_t cash = 0;  // game coins in hand after the operation
    std::int64_t bank = 0;  // bank balance after the operation
};
std::optional<BankReply> ParseBankReply(const void* data, std::size_t size);

// The amount edit's text as a number: digits up to the first other
// character, an empty text is 0, a value past the 64-bit range stops at the
// largest value.
std::int64_t ParseAmountText(const CString& text);

// Why the bank dialog keeps a request to itself.
enum class BankRefusal {
    None,
    NoPassword,   // a withdrawal without password
    OverBank,     // a withdrawal above the bank balance
    OverCash,     // a deposit above the game coins in hand
};
BankRefusal CheckBankInput(const tagBankInput& input, std::int64_t bank, std::int64_t cash);
// The refusal's text from the game texts of the kind.
CString BankRefusalText(BankRefusal refusal, int kindId);
