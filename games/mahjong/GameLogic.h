// The mahjong client's rules engine: tile code and index conversion, hand
// counters, meld expansion, splitting a hand into melds and an eye, the
// win, ready-hand and kong tests. Stateless and reentrant.
//
// Every operation checks what it is given before it reads it: tile codes,
// hand and list sizes, meld kinds, centres and providing chairs. A hand the
// game cannot hold (more than 14 tiles counting the laid melds as three each,
// more than four laid melds, more copies of a kind than the set has) is
// refused: the operation reports no result and changes nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "TileTypes.h"

namespace mahjong {

class CGameLogic {
public:
    virtual ~CGameLogic() = default;

    static bool IsValidTile(TileCode tile);
    static bool IsFlowerTile(TileCode tile);
    // kNoTileIndex for a code that is not a valid tile.
    static TileIndex TileToIndex(TileCode tile);
    // 0 for an index outside 0..41.
    static TileCode IndexToTile(TileIndex index);

    // Clears the counters and adds one per tile; returns n. Refuses (returns
    // 0, counters unchanged) more than 14 tiles or any invalid code.
    int TilesToCounts(const TileCode* tiles, std::size_t n, TileCounts& counts) const;
    // Writes each kind count times in index order into room for 14 tiles;
    // returns how many were written, 0 for counters that hold no hand.
    int CountsToTiles(const TileCounts& counts, TileCode* tiles, std::size_t room) const;

    // Removes the listed tiles from the first n of the array, closing up
    // what stays; all or nothing. The array's last m entries keep their old
    // contents.
    bool RemoveTiles(TileCode* tiles, std::size_t n, const TileCode* list, std::size_t m) const;
    bool RemoveTileCount(TileCounts& counts, TileCode tile) const;
    bool RemoveTileCounts(TileCounts& counts, const TileCode* list, std::size_t m) const;

    // Writes the meld's tiles (room for 4) and returns 3 or 4; 0 when the
    // kind is no meld kind or the centre cannot carry that meld.
    int ExpandMeld(std::uint8_t kind, TileCode centre, TileCode* tiles) const;
    // A laid meld the game can produce: a meld kind with a fitting centre,
    // an exposed flag of 0 (kongs only) or 1 and a chair of the table.
    bool IsValidMeld(const tagMeldRecord& meld) const;

    // Appends every distinct split of the concealed tiles into melds and one
    // eye, each once; true when it appended any. Never clears the array.
    bool SplitHand(const TileCounts& counts, const tagMeldRecord* melds, std::size_t meldCount,
                   std::vector<tagAnalyseItem>& items) const;
    // ActionHu when the hand plus the tile (0: none) is a whole winning hand.
    ActionMask EvaluateWin(const TileCounts& counts, const tagMeldRecord* melds, std::size_t meldCount,
                           TileCode tile) const;
    // ActionTing when some discard leaves a hand that some tile completes.
    ActionMask FindReadyHand(const TileCounts& counts, const tagMeldRecord* melds, std::size_t meldCount) const;
    // ActionGang when a concealed kong or a kong added to a laid pung may be
    // declared; the choices list them, concealed ones first.
    ActionMask FindGangChoices(const TileCounts& counts, const tagMeldRecord* melds, std::size_t meldCount,
                               tagGangChoices& choices) const;
    // True when the hand less the tile (when held) still waits on some
    // tile: a ready player's discard must keep the hand ready.
    bool DiscardKeepsReady(const TileCounts& counts, const tagMeldRecord* melds, std::size_t meldCount,
                           TileCode tile) const;

    // Fourteen concealed tiles: the 1 and 9 of each number suit and the
    // seven honours, one of them twice. The caller asks for no laid melds.
    static bool IsThirteenTerminals(const TileCounts& counts);
};

} // namespace mahjong
