// Control ids of the small-nine table view beyond the buttons the game's
// logic manages (GameSession.h), the view's own window timers, and the
// window messages the view and the side dialogs send to the game dialog.
#pragma once

#include <array>

#include "GameSession.h"
#include "WinTypes.h"

namespace smallnine {

enum ViewControlId : int {
    IDC_HISTORY_OLDER = 209,
    IDC_HISTORY_NEWER = 210,
    IDC_HAND_CARDS = 211, // 211 to 214, hand 0 first
    IDC_KEY_CARD = 215,
    IDC_LIST_UP = 225,
    IDC_LIST_DOWN = 226,
};

// The twenty buttons in the order the view creates them.
constexpr std::array<int, 20> kViewButtons = {
    203, 204, 205, 201, 200, 224, kButtonApply, kButtonCancel, kButtonSettings, IDC_HISTORY_OLDER,
    IDC_HISTORY_NEWER, kButtonAutoRub, kButtonManualRub, kButtonQueue1, kButtonQueue1 + 1, kButtonQueue1 + 2,
    kButtonQueue1 + 3, kButtonBank, IDC_LIST_UP, IDC_LIST_DOWN};

enum ViewTimer : UINT {
    kTimerWinBlink = 100,  // 500 ms
    kTimerBankerTip = 101, // 3000 ms
    kTimerDeckHint = 106,  // 2000 ms
};

constexpr UINT kWmUser = 0x0400;
constexpr UINT WM_GAME_BET = kWmUser + 200;
constexpr UINT WM_GAME_BANKER_QUEUE = kWmUser + 201;
constexpr UINT WM_GAME_SOUND_OR_SETTINGS = kWmUser + 202;
constexpr UINT WM_GAME_RUB_MODE = kWmUser + 203;
constexpr UINT WM_GAME_SHOW_BANK = kWmUser + 205;
// WM_USER + 206 and + 207 are the shared bank and settings dialogs' own
// messages (games/common).
constexpr UINT WM_GAME_TOGGLE_SETTINGS = kWmUser + 306;

} // namespace smallnine
