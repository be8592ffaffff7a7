// The dialog templates of the shared game-client dialogs, registered once
// per program by the first dialog that needs them.
#pragma once

#include "WinTypes.h"

constexpr UINT IDD_APPLY_USER = 177;   // the applicant list and the history dialog
constexpr UINT IDD_GAME_BANK = 216;
constexpr UINT IDD_GAME_SET = 217;

// Control ids of the templates.
constexpr UINT IDC_BANK_DEPOSIT = 1002;
constexpr UINT IDC_BANK_WITHDRAW = 1004;
constexpr UINT IDC_BANK_AMOUNT = 1005;
constexpr UINT IDC_BANK_PASSWORD = 1006;
constexpr UINT IDC_SET_GAME_SOUND = 1007;
constexpr UINT IDC_SET_MUSIC = 1024;
constexpr UINT IDC_APPLY_LIST = 1056;
// The three skinned buttons made at run time.
constexpr UINT IDC_DLG_OK = 100;
constexpr UINT IDC_DLG_CANCEL = 101;
constexpr UINT IDC_DLG_CLOSE = 102;

// The messages the shared dialogs send their parent.
constexpr UINT WM_GAME_BANK_ORDER = 0x0400 + 206;
constexpr UINT WM_GAME_SOUND_CHANGED = 0x0400 + 207;
constexpr UINT WM_CARD_REVEALED = 0x0400 + 300;

void RegisterGameCommonTemplates();
