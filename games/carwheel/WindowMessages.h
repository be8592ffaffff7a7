// The window messages the car-emblem table view and its side dialogs send
// to the game dialog (the program's main window).
#pragma once

#include "WinTypes.h"

namespace carwheel {

constexpr UINT kWmUser = 0x0400;
// wParam the area 1 to 8, lParam the chip amount (32 bits, sign-extended).
constexpr UINT WM_CARWHEEL_BET = kWmUser + 200;
// wParam 1 to apply for the banker seat, 0 to cancel.
constexpr UINT WM_CARWHEEL_BANKER_QUEUE = kWmUser + 201;
// wParam game sound on (1), lParam music on (1).
constexpr UINT WM_CARWHEEL_SOUND_CHANGED = kWmUser + 202;
constexpr UINT WM_CARWHEEL_SHOW_BANK = kWmUser + 203;
// wParam the address of the order the bank dialog is sending, which only
// CGameBankDlg::TakeOrder reads, or 0.
constexpr UINT WM_CARWHEEL_BANK_ORDER = kWmUser + 204;
constexpr UINT WM_CARWHEEL_TOGGLE_SETTINGS = kWmUser + 205;
// Answered with 0 and nothing else.
constexpr UINT WM_CARWHEEL_IGNORED = kWmUser + 206;
constexpr UINT WM_CARWHEEL_IGNORED_TOO = kWmUser + 1087;

// The game texts' section.
constexpr int kTextSection = 10031;
// The resource folder key of the pictures and sounds.
constexpr char16_t kResourceKey[] = u"carrowel10";

} // namespace carwheel
