// The bank dialog's checks of the player's input, page by page, apart from
// the window: what the player typed goes in, and out comes either the
// request the room is to send or the notice to show and the control to
// focus. Amounts are signed 64-bit and compared as such.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "WinTypes.h"

// The pages in page-number order; the tab button of page n is 3048 + n.
enum class BankPage : int { Transfer = 0, Password = 1, Deposit = 2, Withdraw = 3, Records = 4 };
constexpr int kBankPageCount = 5;

// Controls of the pages.
constexpr UINT IDC_BANK_AMOUNT_IN_BANK = 2051;
constexpr UINT IDC_BANK_AMOUNT_IN_HAND = 2052;
constexpr UINT IDC_BANK_WHOLE_AMOUNT = 2053;
constexpr UINT IDC_BANK_AMOUNT = 2054;
constexpr UINT IDC_BANK_RECEIVER = 1033;
constexpr UINT IDC_BANK_PASSWORD = 2056;
constexpr UINT IDC_BANK_NEW_PASSWORD = 2057;
constexpr UINT IDC_BANK_NEW_PASSWORD_AGAIN = 2058;
constexpr UINT IDC_BANK_RECORD_LIST = 2066;

// The texts of a page's edits as the player left them.
struct BankPageInput {
    std::u16string amount;
    std::u16string receiver;
    std::u16string password;
    std::u16string newPassword;
    std::u16string newPasswordAgain;
};

struct BankCheckResult {
    // Empty when the request may be sent; else the notice to show.
    std::u16string notice;
    UINT focus = 0;          // the control to focus after the notice
    bool selectAll = false;  // its whole text selected
    // Edits the check empties, whether it passes or not.
    bool emptyAmount = false;
    bool emptyReceiver = false;
    bool emptyPassword = false;
    // What the request carries when it passes.
    DWORD operation = 0;
    LONGLONG amount = 0;
    DWORD receiverId = 0;
    std::optional<std::u16string> password;     // replaces the dialog's when set
    std::optional<std::u16string> newPassword;  // likewise

    bool Passed() const { return notice.empty(); }
};

// The amount edit's text with every "," removed, read as a signed 64-bit
// decimal number the way the C library reads one: leading blanks and a
// sign allowed, reading stops at the first other character, a value beyond
// 64 bits stays at the nearest limit; empty or no digits give 0.
LONGLONG ReadBankAmount(std::u16string_view text);

// The receiver edit's text as a user id: a decimal number from 1 to the
// largest signed 32-bit value, else 0 (which the check refuses).
DWORD ReadBankReceiver(std::u16string_view text);

// The OK button's check of `page` against the coins in hand and in the
// bank. The records page passes without a request of its own (its
// operation is set when the page is chosen).
BankCheckResult CheckBankPage(BankPage page, const BankPageInput& input, LONGLONG inHand, LONGLONG inBank);
