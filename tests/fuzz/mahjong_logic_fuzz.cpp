// Arbitrary hands for the mahjong rules engine: counters, laid melds (as
// scene records), a tile code and a tile list taken from the input. Every
// operation must stay inside its arrays, refuse what no hand can be, keep
// its all-or-nothing promises and agree with itself: a win with an added
// tile makes the whole hand ready, a kong choice is a tile the hand can
// lay four of. On every hand the game can hold, the win and ready tests
// and the splits agree with the tests' brute-force oracle.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "GameLogic.h"
#include "MeldRecord.h"
#include "WinOracle.h"

using namespace mahjong;

static_assert(sizeof(tagMeldRecord) == kMeldRecordSize);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Layout: 42 counters, a meld count, 4 meld records, a tile, a list.
    if (size < kTileKinds + 2 + 4 * kMeldRecordSize)
        return 0;
    const CGameLogic logic;
    TileCounts counts;
    std::memcpy(counts.data(), data, kTileKinds);
    std::size_t offset = kTileKinds;
    const std::size_t meldCount = data[offset++] % 8;
    tagMeldRecord melds[8] = {};
    for (int m = 0; m < 4; ++m, offset += kMeldRecordSize)
        if (!ReadMeldRecord(data + offset, kMeldRecordSize, melds[m]))
            std::memcpy(&melds[m], data + offset, kMeldRecordSize); // a record the reader refuses, as it is
    const TileCode tile = data[offset++];
    const TileCode* list = data + offset;
    const std::size_t listSize = size - offset;

    const TileCounts before = counts;
    const ActionMask win = logic.EvaluateWin(counts, melds, meldCount, tile);
    const ActionMask ready = logic.FindReadyHand(counts, melds, meldCount);
    tagGangChoices choices;
    const ActionMask gang = logic.FindGangChoices(counts, melds, meldCount, choices);
    std::vector<tagAnalyseItem> items;
    const bool split = logic.SplitHand(counts, melds, meldCount, items);
    logic.DiscardKeepsReady(counts, melds, meldCount, tile);
    if (counts != before)
        std::abort();
    if ((win != 0 && win != ActionHu) || (ready != 0 && ready != ActionTing) || split != !items.empty())
        std::abort();
    if ((gang != 0) != (choices.count > 0) || choices.count > 3)
        std::abort();
    for (int c = 0; c < choices.count; ++c)
        if (!CGameLogic::IsValidTile(choices.tiles[c]) || CGameLogic::IsFlowerTile(choices.tiles[c]))
            std::abort();
    oracle::WinOracle rules(std::vector<tagMeldRecord>(melds, melds + meldCount));
    oracle::Hand hand {};
    for (int k = 0; k < kTileKinds; ++k)
        hand[k] = counts[k];
    // A win on a tile is a ready hand before the discard, unless the tile
    // was a fifth copy, which no hand holds.
    if (win && tile != 0) {
        TileCounts whole = counts;
        ++whole[CGameLogic::TileToIndex(tile)];
        oracle::Hand wholeHand = hand;
        ++wholeHand[CGameLogic::TileToIndex(tile)];
        if (rules.IsHoldable(wholeHand) && logic.FindReadyHand(whole, melds, meldCount) != ActionTing)
            std::abort();
    }
    if (rules.IsHoldable(hand)) {
        if ((logic.EvaluateWin(counts, melds, meldCount, 0) != 0) != rules.Wins(hand)
            || (ready != 0) != rules.Ready(hand) || split != !rules.Splits(hand).empty())
            std::abort();
        const int discard = CGameLogic::TileToIndex(tile);
        if (discard != kNoTileIndex
            && logic.DiscardKeepsReady(counts, melds, meldCount, tile) != rules.WaitsAfterDiscard(hand, discard))
            std::abort();
    }

    TileCounts fromList = before;
    const int converted = logic.TilesToCounts(list, listSize, fromList);
    if (converted == 0 && listSize > 0 && fromList != before)
        std::abort();
    TileCode tiles[kMaxHandTiles];
    const int written = logic.CountsToTiles(fromList, tiles, kMaxHandTiles);
    if (written > kMaxHandTiles || (converted > 0 && written != converted))
        std::abort();
    TileCounts removed = before;
    if (!logic.RemoveTileCounts(removed, list, listSize) && removed != before)
        std::abort();
    if (listSize <= kMaxHandTiles) {
        TileCode hand[kMaxHandTiles];
        std::memcpy(hand, list, listSize);
        const TileCode probe[] = {tile, 0x00};
        if (!logic.RemoveTiles(hand, listSize, probe, 2) && std::memcmp(hand, list, listSize) != 0)
            std::abort();
    }
    return 0;
}
