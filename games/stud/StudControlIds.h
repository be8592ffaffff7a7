// Control ids of the stud table view and the window messages it sends the
// game dialog (the program's main window).
#pragma once

#include "WinTypes.h"

namespace stud {

enum StudControlId : UINT {
    IDC_RAISE_FOUR = 101,
    IDC_FOLD = 102,
    IDC_FOLLOW = 103,
    IDC_SHOW_HAND = 104,
    IDC_START = 100,
    IDC_LEAVE = 105,
    IDC_RAISE_TWO = 106,
    IDC_RAISE_ONE = 107,
    IDC_UNLOCK = 116,   // shown while the table is locked
    IDC_LOCK = 117,     // shown while it is not
};

constexpr UINT kWmUser = 0x0400;
constexpr UINT WM_STUD_START = kWmUser + 100;
constexpr UINT WM_STUD_RAISE_FOUR = kWmUser + 101;
constexpr UINT WM_STUD_BET = kWmUser + 102;       // lParam the bet type
constexpr UINT WM_STUD_FOLD = kWmUser + 103;
constexpr UINT WM_STUD_SHOW_HAND = kWmUser + 104;
constexpr UINT WM_STUD_LEAVE = kWmUser + 105;
constexpr UINT WM_STUD_DEAL_FINISHED = kWmUser + 106;
constexpr UINT WM_STUD_RAISE_TWO = kWmUser + 110;
constexpr UINT WM_STUD_RAISE_ONE = kWmUser + 111;
constexpr UINT WM_STUD_PEEK_CARD = kWmUser + 112;
constexpr UINT WM_STUD_LOCK = kWmUser + 113;
constexpr UINT WM_STUD_UNLOCK = kWmUser + 114;

// The lock buttons take one click in this many milliseconds.
constexpr DWORD kLockGuardMilliseconds = 300;

} // namespace stud
