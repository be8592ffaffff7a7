// The groups of tiles on the table: a wall, a laid meld, the flower row, the
// opponent's concealed hand, the discards and a hand laid open at the round's
// end. Each drawer holds tile codes and its place; Layout() says which
// picture goes where, in drawing order, so the table view only blits and the
// geometry is tested without a window.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "TileTypes.h"
#include "Geometry.h"
#include "WinTypes.h"

namespace mahjong {

// The side of the table a group lies on.
enum TileDirection : int {
    kDirectionRight = 0,
    kDirectionBottom = 1,
    kDirectionLeft = 2,
    kDirectionTop = 3,
};

// The pictures a tile is drawn from.
enum class TilePicture : std::uint8_t {
    OwnHand,       // the own-hand strip, 43 cells
    TableTop,      // the table strip of the top seat
    TableBottom,   // the table strip of the bottom seat
    OpponentBack,  // one concealed tile of the top seat
    WallSingle,    // one wall tile lying flat
    WallDouble,    // a stack of two wall tiles
};

struct TilePlacement {
    TilePicture picture;
    TileCode tile; // for the strips; 0 is a back
    int x;
    int y;
    bool operator==(const TilePlacement&) const = default;
};

// Pitches of the strips: the footprint of one tile.
inline constexpr int kTablePitchX = 24;
inline constexpr int kTablePitchY = 35;
inline constexpr int kOwnPitchX = 43;
inline constexpr int kOwnPitchY = 69;
inline constexpr int kStripCells = 43;

// The strip cell of a tile: 0 for a back (tile 0), 1 + its index for a face,
// -1 for a code no cell shows (above 0x48 or not a tile).
int TileCell(TileCode tile);

struct DrawerPlace {
    int x = 0;
    int y = 0;
    int direction = kDirectionBottom;
};

class CHeapCard : public DrawerPlace {
public:
    virtual ~CHeapCard() = default;
    void SetTaken(WORD head, WORD tail, WORD full);
    std::vector<TilePlacement> Layout() const;
    WORD full = 0;
    WORD head = 0;
    WORD tail = 0;
};

class CWeaveCard : public DrawerPlace {
public:
    virtual ~CWeaveCard() = default;
    bool SetTiles(const TileCode* tiles, WORD count);
    std::vector<TilePlacement> Layout() const;
    BYTE display = 0;
    WORD count = 0;
    std::array<TileCode, 4> tiles {};
};

class CWeaveHuaCard : public DrawerPlace {
public:
    virtual ~CWeaveHuaCard() = default;
    bool SetFlowers(const TileCode* tiles, WORD count);
    void AddFlower(TileCode tile);
    std::vector<TilePlacement> Layout() const;
    WORD count = 0;
    std::array<TileCode, 8> tiles {};
};

class CUserCard : public DrawerPlace {
public:
    virtual ~CUserCard() = default;
    bool SetTileCount(WORD tileCount, bool drawn);
    bool SetDrawnTile(bool drawn);
    std::vector<TilePlacement> Layout() const;
    WORD count = 0;
    BYTE drawn = 0;
};

class CDiscardCard : public DrawerPlace {
public:
    static constexpr WORD kCapacity = 22;
    virtual ~CDiscardCard() = default;
    bool SetDiscards(const TileCode* tiles, WORD count);
    void AddDiscard(TileCode tile);
    std::vector<TilePlacement> Layout() const;
    CPoint GetLastDiscardPoint() const;
    WORD count = 0;
    std::array<TileCode, kCapacity> tiles {};
};

class CTableCard : public DrawerPlace {
public:
    virtual ~CTableCard() = default;
    bool SetTiles(const TileCode* tiles, WORD count);
    std::vector<TilePlacement> Layout() const;
    WORD count = 0;
    std::array<TileCode, kMaxHandTiles> tiles {};
};

} // namespace mahjong
