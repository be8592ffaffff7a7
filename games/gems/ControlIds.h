// Command ids of the gem-symbol table's buttons and the window messages the
// table sends to the game dialog.
#pragma once

#include <array>

#include "WinTypes.h"

namespace gems {

enum ControlId : int {
    IDC_CHIP_0 = 200,
    IDC_CHIP_1 = 201,
    IDC_CHIP_2 = 202,
    IDC_CHIP_3 = 203,
    IDC_CHIP_4 = 204,
    IDC_ALL_IN = 205,
    IDC_AREA_7 = 206, // 206 to 213: areas 7 down to 0
    IDC_AREA_0 = 213,
    IDC_LEAVE = 218,
    IDC_SOUND = 219, // both sound buttons
    IDC_CHIP_5 = 221,
    IDC_CHIP_6 = 222,
    IDC_CHIP_7 = 223,
};

// The chip buttons in the order of the server's chip values.
constexpr std::array<int, 8> kChipButtons = {IDC_CHIP_0, IDC_CHIP_1, IDC_CHIP_2, IDC_CHIP_3,
                                             IDC_CHIP_4, IDC_CHIP_5, IDC_CHIP_6, IDC_CHIP_7};

// The area of an area button.
constexpr int AreaOfButton(int id) { return IDC_AREA_0 - id; }

constexpr UINT kWmUser = 0x0400;
// wParam: the area code (low byte); lParam: the amount, a signed 64-bit
// value, whole.
constexpr UINT WM_GAME_BET = kWmUser + 200;
constexpr UINT WM_GAME_LEAVE = kWmUser + 107;
constexpr UINT WM_GAME_SOUND_TOGGLE = kWmUser + 108;

} // namespace gems
