// What a toolbar button of the frame does. Buttons 1 to 6 (commands 1004 to
// 1009) open web pages, unless the lobby's INI file gives a button number a
// special meaning: the machine lock, the bank page, the friends program or
// leaving the lobby.
#pragma once

#include "WinTypes.h"

constexpr UINT kFirstToolbarCommand = 1004;
constexpr int kToolbarButtonLimit = 6;

// The special button numbers of section System of jolvogame.ini; −1 (the
// default) means no button.
struct ToolbarIndexes {
    int lockMachine = -1;    // LOCKMACHINE_INDEX
    int bankTransfer = -1;   // BANKTRANSFER_INDEX
    int buddyConfig = -1;    // BUDDY_CONFIG_INDEX
    int exitLobby = -1;      // EXIT_INDEX
};

enum class ToolbarAction {
    LockMachine,
    BankPage,
    Nothing,          // button 5 as the friends button
    FriendsProgram,   // button 6 as the friends button
    ExitLobby,        // only button 6 leaves the lobby
    OpenAddress,      // the button's web page
};

// The first rule that applies to button number `button` (1 to 6). The
// friends number counts only for buttons 5 and 6, the exit number only for
// button 6.
ToolbarAction ToolbarActionOf(int button, const ToolbarIndexes& indexes);
