// The logon connection's handling of main command 2, the server list: each
// sub command's records go into the model, with the hot games copied under
// the hot-games type when the server sent one.
#pragma once

#include <array>

#include "WinTypes.h"

class CServerListManager;

// The ten hot kind ids (keys HOT_GAME_0 to HOT_GAME_9 of section HOTGAME,
// which the tree reads) and whether a type record of the hot-games type has
// arrived on this connection.
struct HotGameState {
    std::array<LONG, 10> hotKindIds {};
    bool hotTypeSeen = false;
};

constexpr WORD kHotGamesTypeId = 9;

// Subs 100 to 103 and 106 carry a whole number of records; any other size
// is refused with false and inserts nothing. False also when an insertion
// failed. Sub 104 sets the total online count (each hot copy counted too),
// sub 105 and subs outside 100 to 106 change nothing.
bool HandleServerListMessage(CServerListManager& model, HotGameState& hotGames, WORD subCommand,
                             const BYTE* data, WORD size);
