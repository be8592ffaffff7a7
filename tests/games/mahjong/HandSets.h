// The hands the rules engine is compared on with the oracle, and timed on:
// every hand of number suit 0 of each concealed size the game uses, and
// seeded random hands of the round's whole tile set with melds on the table.
#pragma once

#include <cstdint>
#include <vector>

#include "TileTypes.h"

namespace mahjong::handsets {

struct GeneratedHand {
    TileCounts concealed {};
    std::vector<tagMeldRecord> melds;
};

// The laid melds that go with a single-suit hand of 14 - 3 × count tiles;
// they lie outside suit 0 so every suit-0 hand of that size can be held.
std::vector<tagMeldRecord> SingleSuitMelds(int count);

// Every way to hold `tiles` tiles of suit 0 (at most four of a value).
std::vector<GeneratedHand> SingleSuitHands(int tiles);

// Random hands from the 72 tiles of a round (suit 0 and the honours four
// times, each flower once): 0 to 4 laid melds, then 14 - 3 × melds
// concealed tiles, half of them built as a winning hand with up to two
// tiles swapped for random ones so that winning and ready hands are common.
// With allSuits the tiles of number suits 1 and 2 join the set.
std::vector<GeneratedHand> RandomHands(std::uint32_t seed, int count, bool allSuits = false);

} // namespace mahjong::handsets
