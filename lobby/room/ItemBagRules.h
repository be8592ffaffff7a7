// What the item bag, the item bar and the loudspeaker dialog decide from
// the room's item tables, apart from their windows: how many pages a row
// has, what a click on a slot opens, what "使用" does for a kind, and how
// many loudspeaker items a text needs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "WinTypes.h"

class RoomSession;

constexpr WORD kSlotsPerPage = 5;
// The item bar's kind pages: 0 to 3 (kinds 20 and 21 are never shown there).
constexpr WORD kLastBarPage = 3;
// Kinds that "使用" treats on their own.
constexpr WORD kDirectUseKind = 119;

// Pages of a bag row of `kinds` kinds, five to a page.
WORD BagPageCount(size_t kinds);

enum class BagClick {
    Nothing,          // no kind there, or the room offers no items
    Menu,             // the "使用"/"购买" menu for an owned kind
    BuyWithEntry,     // the buy-or-give dialog with the player's entry
    BuyWithoutEntry,  // the buy-or-give dialog for a kind not owned
};
// A click on the property row at kind index `index`.
BagClick PropertyClick(const RoomSession& room, WORD index);
// A click on the gift row at gift index `index`.
BagClick GiftClick(const RoomSession& room, WORD index);

// What the bag writes on the item slot of kind index `index`: the number
// the player owns of that kind, or nothing when he owns none, so that a
// purchase or a use shows in the slot it was made from.
std::u16string OwnedCountText(const RoomSession& room, WORD index);

enum class ItemUse {
    Nothing,       // no such kind
    Loudspeaker,   // the loudspeaker dialog for the kind's entry
    ArenaNotice,   // "该道具在进入竞技场时自动使用。"
    DirectUse,     // the use request at once
    AutoNotice,    // "该道具已自动处在使用状态中。"
};
ItemUse ItemUseOf(WORD kindId);
// The kind the loudspeaker dialog sends for a chosen kind: every small
// loudspeaker (103 to 105) goes as 104, the big one as 123.
WORD LoudspeakerKindOf(WORD kindId);

// Items a loudspeaker text needs: none for an empty text, else one for
// each started 30 UTF-16 units (29 need one, 30 need two).
int LoudspeakerItemCount(std::u16string_view text);
