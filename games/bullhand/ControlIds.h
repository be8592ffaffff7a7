// Control ids of the bull-hand table view and the window messages its
// parts send to the game dialog.
#pragma once

#include <array>

#include "WinTypes.h"

namespace bullhand {

enum ControlId : int {
    IDC_CHIP_7 = 200,
    IDC_CHIP_6 = 201,
    IDC_CHIP_1 = 202,
    IDC_CHIP_2 = 203,
    IDC_CHIP_3 = 204,
    IDC_CHIP_4 = 205,
    IDC_APPLY_BANKER = 206,
    IDC_CANCEL_BANKER = 207,
    IDC_CHIP_5 = 208,
    IDC_HISTORY_LEFT = 209,
    IDC_HISTORY_RIGHT = 210,
    IDC_KEY_CARD = 215,
    IDC_AUTO_REVEAL = 216,
    IDC_MANUAL_REVEAL = 217,
    IDC_QUEUE_1 = 218,
    IDC_QUEUE_2 = 219,
    IDC_QUEUE_3 = 220,
    IDC_QUEUE_4 = 221,
    IDC_KEEP_DECK = 222,
    IDC_BANK = 223,
    IDC_CHIP_8 = 224,
    IDC_HAND_CARDS = 225, // 225 to 229, hand 0 first
    IDC_LIST_UP = 230,
    IDC_LIST_DOWN = 231,
    IDC_SOUND = 233,
};

// The chip buttons in the order of the room's chip values.
constexpr std::array<int, 8> kChipButtons = {IDC_CHIP_1, IDC_CHIP_2, IDC_CHIP_3, IDC_CHIP_4,
                                             IDC_CHIP_5, IDC_CHIP_6, IDC_CHIP_7, IDC_CHIP_8};

// The buttons of the view, in the order the view creates them.
constexpr std::array<int, 23> kViewButtons = {
    IDC_CHIP_1, IDC_CHIP_2, IDC_CHIP_3, IDC_CHIP_4, IDC_CHIP_5, IDC_CHIP_6, IDC_CHIP_7, IDC_CHIP_8,
    IDC_APPLY_BANKER, IDC_CANCEL_BANKER, IDC_HISTORY_LEFT, IDC_HISTORY_RIGHT, IDC_AUTO_REVEAL,
    IDC_MANUAL_REVEAL, IDC_QUEUE_1, IDC_QUEUE_2, IDC_QUEUE_3, IDC_QUEUE_4, IDC_KEEP_DECK,
    IDC_LIST_UP, IDC_LIST_DOWN, IDC_BANK, IDC_SOUND};

constexpr UINT kWmUser = 0x0400;
constexpr UINT WM_GAME_BET = kWmUser + 200;
constexpr UINT WM_GAME_BANKER_QUEUE = kWmUser + 201;
constexpr UINT WM_GAME_SOUND_OR_SETTINGS = kWmUser + 202;
constexpr UINT WM_GAME_RUB_MODE = kWmUser + 203;
constexpr UINT WM_GAME_KEEP_CARDS = kWmUser + 204;
constexpr UINT WM_GAME_SHOW_BANK = kWmUser + 205;
// WM_USER + 206 and + 207 are the shared bank and settings dialogs' own
// messages (games/common).
constexpr UINT WM_GAME_HAND_SOUND = kWmUser + 209;

} // namespace bullhand
