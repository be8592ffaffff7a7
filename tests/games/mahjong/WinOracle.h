// A slow, plain statement of the mahjong hand rules, written for the tests
// and sharing no code with the rules engine: a hand wins when its concealed
// tiles equal the sum of some melds from the list of every possible meld and
// one eye (found by trying every choice), or when it is seven pairs or the
// thirteen terminals; it is ready when some discard and some draw make it
// win, the draw being any kind but a flower, even a fifth copy of a kind
// held or laid four times. Tile kinds use the dense index 0..41 (number
// suits, honours, flowers) of the tile code tables.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <set>
#include <utility>
#include <vector>

#include "TileTypes.h"

namespace mahjong::oracle {

using Hand = std::array<int, 42>;

int KindOf(TileCode tile);   // -1 for a code that is no tile
TileCode TileOf(int kind);

// The kinds of a laid meld's tiles; empty when the meld is not one the game
// can lay.
std::vector<int> MeldKinds(const tagMeldRecord& meld);

// One split of concealed tiles: the eye's kind and the melds as (kind bit of
// a pung or a chow named by its lowest tile, that tile's kind), sorted.
struct Split {
    int eye = -1;
    std::vector<std::pair<int, int>> melds;
    bool operator<(const Split& other) const;
    bool operator==(const Split& other) const = default;
};

class WinOracle {
public:
    explicit WinOracle(std::vector<tagMeldRecord> laid);

    // Whether the laid melds and the concealed tiles are a hand the game can
    // hold: at most 14 tiles counting each laid meld as three, no kind more
    // often than the set has it, at most four laid melds at chairs 0 and 1.
    bool IsHoldable(const Hand& concealed) const;
    std::set<Split> Splits(const Hand& concealed) const;
    bool Wins(const Hand& concealed);
    bool Ready(const Hand& concealed);
    // Whether the hand less the tile (when held) waits on some tile.
    bool WaitsAfterDiscard(const Hand& concealed, int discardKind);

private:
    // Wins without asking whether the set holds that many of each kind.
    bool HasWinningShape(const Hand& concealed);

    std::vector<tagMeldRecord> m_laid;
    Hand m_laidKinds {};
    bool m_laidValid = true;
    struct KeyHash {
        std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& key) const
        {
            return std::size_t(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
        }
    };
    std::unordered_map<std::pair<std::uint64_t, std::uint64_t>, bool, KeyHash> m_wins;
};

} // namespace mahjong::oracle
