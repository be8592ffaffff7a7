// Tile codes, tile indices, action bits and the records that the mahjong
// client's dialog, drawers and rules engine share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace mahjong {

// Suit in the high four bits, value in the low four bits; 0 is no tile or a
// face-down tile. Suits 0..2 are the number suits (values 1..9), suit 3 the
// honours (1..4 winds, 5..7 dragons), suit 4 the eight flowers.
using TileCode = std::uint8_t;

// Dense position of a tile kind: 0..26 number suits, 27..33 honours,
// 34..41 flowers.
using TileIndex = std::uint8_t;

inline constexpr int kTileKinds = 42;
inline constexpr int kNumberKinds = 27;
inline constexpr int kPlayableKinds = 34; // every kind but the flowers
inline constexpr TileIndex kNoTileIndex = 0xFF;

// How many tiles of each kind a hand holds, one counter per tile index.
using TileCounts = std::array<std::uint8_t, kTileKinds>;

inline constexpr int kMaxHandTiles = 14;
inline constexpr int kMaxMelds = 4;
inline constexpr int kChairCount = 2;
inline constexpr int kCopiesPerKind = 4;

// Bits of an action offer and of a meld's kind.
using ActionMask = std::uint8_t;
inline constexpr ActionMask ActionChiLeft = 0x01;
inline constexpr ActionMask ActionChiCentre = 0x02;
inline constexpr ActionMask ActionChiRight = 0x04;
inline constexpr ActionMask ActionPeng = 0x08;
inline constexpr ActionMask ActionGang = 0x10;
inline constexpr ActionMask ActionTing = 0x20;
inline constexpr ActionMask ActionHu = 0x40;

// One laid meld of a chair: 6 bytes, the same in memory and in the play
// scene record (see MeldRecord.h for the wire form).
struct tagMeldRecord {
    std::uint8_t kind = 0;      // one ActionMask meld bit; 0 marks an empty slot
    TileCode centre = 0;        // the tile named by the action
    std::uint8_t exposed = 0;   // 1 open, 0 a concealed kong
    std::uint8_t reserved = 0;
    std::uint16_t provider = 0; // chair whose discard completed the meld
};

// One way of splitting a hand: the laid melds first, then the melds found in
// the concealed tiles.
struct tagAnalyseItem {
    TileCode eye = 0;
    std::array<std::uint8_t, kMaxMelds> kinds {};
    std::array<TileCode, kMaxMelds> centres {};
};

// The kongs that the player may declare.
struct tagGangChoices {
    std::uint8_t count = 0;
    std::array<TileCode, 5> tiles {};
};

} // namespace mahjong
