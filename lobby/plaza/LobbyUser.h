// tagLobbyUser: the logged-on user as the lobby keeps it in memory, one
// instance inside the global units. A non-zero user id means logged on.
// The logon reply fills it; the room updates coins, bank amount, charm and
// lock state; logging off zeroes it. It never travels as a whole.
#pragma once

#include <type_traits>

#include "WinTypes.h"

struct tagLobbyUser {
    WORD lockState = 0;        // 1: the second password locks the account
    BYTE gender = 0;           // 0 male, otherwise female
    DWORD userId = 0;
    DWORD gameId = 0;          // the number the user logs on with
    LONGLONG gameCoins = 0;
    LONGLONG bankAmount = 0;   // set by the room only
    DWORD charmValue = 0;
    DWORD adminLevel = 0;
    WCHAR imName[32] = {};     // the account name of the last request sent, for instant messaging
    WCHAR account[32] = {};
    WCHAR passToken[33] = {};
    WCHAR groupName[32] = {};
    WCHAR platformId[64] = {};
    BYTE infoComplete = 0;     // 0: the user has not completed the profile yet

    bool IsLoggedOn() const { return userId != 0; }
};

static_assert(std::is_trivially_copyable_v<tagLobbyUser>);
