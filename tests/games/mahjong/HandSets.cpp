/*
 * Generates mahjong hands as concealed tile counts plus laid-down melds, either every spread of a
 * given number of tiles over one suit or a seeded random sample. Tiles are handled as kind indexes
 * from 0 to 41, and TileOfKind turns an index into a tile code only where a meld is stored. The
 * random path builds a fresh Wall for each hand, draws melds from it first and concealed tiles
 * after, so no kind appears more often than the wall holds it.
 */
#include "HandSets.h"

#include <random>

namespace mahjong::handsets {

namespace {

// Kind 13 gives 13 / 9 = 1 and 13 % 9 + 1 = 5, so 0x15. Honours 27 to 33 become 0x31 to 0x37,
// flowers 34 to 41 become 0x41 to 0x48.
TileCode TileOfKind(int kind)
{
    if (kind < 27)
        return TileCode((kind / 9) << 4 | (kind % 9 + 1));
    if (kind < 34)
        return TileCode(0x30 | (kind - 26));
    return TileCode(0x40 | (kind - 33));
}

// Tries 0 to 4 copies of each value in turn and keeps a hand only if no tiles are left over after
// the ninth. Two tiles give 45 hands: 9 pairs and 36 mixed.
void FillSuit(int value, int left, TileCounts& counts, std::vector<GeneratedHand>& out, int meldCount)
{
    if (value == 9) {
        if (left == 0)
            out.push_back({counts, SingleSuitMelds(meldCount)});
        return;
    }
    for (int c = 0; c <= 4 && c <= left; ++c) {
        counts[value] = std::uint8_t(c);
        FillSuit(value + 1, left - c, counts, out, meldCount);
    }
    counts[value] = 0;
}

// The kinds a random hand is drawn from: the round's, or every kind the
// engine accepts (all three number suits).
struct KindSet {
    std::vector<int> kinds;
    int tiled = 0; // kinds before the flowers
    explicit KindSet(bool allSuits)
    {
        for (int kind = 0; kind < 42; ++kind)
            if (allSuits || kind < 9 || kind >= 27)
                kinds.push_back(kind);
        // The eight flowers come last in kinds, so an index below tiled never picks one: 16 for
        // one suit, 34 for all.
        tiled = int(kinds.size()) - 8;
    }
};

struct Wall {
    std::array<int, 42> left {};
    explicit Wall(const KindSet& set)
    {
        for (int kind : set.kinds)
            left[kind] = kind >= 34 ? 1 : 4;
    }
    bool Take(int kind, int n)
    {
        // Refuses without taking any tile. Kinds outside the set start at 0 and are always
        // refused.
        if (left[kind] < n)
            return false;
        left[kind] -= n;
        return true;
    }
};

} // namespace

std::vector<tagMeldRecord> SingleSuitMelds(int count)
{
    // None of these uses 0x01 to 0x09, so they can't exceed four copies of a tile in the concealed
    // suit. The count must be 0 to 4.
    const std::vector<tagMeldRecord> all = {
        {ActionPeng, 0x31, 1, 0, 1},
        {ActionGang, 0x35, 0, 0, 0},
        {ActionChiCentre, 0x12, 1, 0, 1},
        {ActionGang, 0x37, 1, 0, 1},
    };
    return {all.begin(), all.begin() + count};
}

std::vector<GeneratedHand> SingleSuitHands(int tiles)
{
    std::vector<GeneratedHand> hands;
    TileCounts counts {};
    FillSuit(0, tiles, counts, hands, (14 - tiles) / 3);
    return hands;
}

std::vector<GeneratedHand> RandomHands(std::uint32_t seed, int count, bool allSuits)
{
    const KindSet set(allSuits);
    const int suits = allSuits ? 3 : 1;
    std::mt19937 random(seed);
    auto pick = [&](int n) { return int(random() % std::uint32_t(n)); };
    // A low of at most 6 within its suit keeps low + 2 in the same suit.
    auto chowLow = [&] { return pick(suits) * 9 + pick(7); };
    std::vector<GeneratedHand> hands;
    while (int(hands.size()) < count) {
        Wall wall(set);
        GeneratedHand hand;
        const int meldCount = pick(5);
        while (int(hand.melds.size()) < meldCount) {
            tagMeldRecord meld;
            meld.provider = std::uint16_t(pick(2));
            meld.exposed = 1;
            if (pick(3) == 0) {
                const int low = chowLow();
                if (!wall.Take(low, 1) || !wall.Take(low + 1, 1) || !wall.Take(low + 2, 1))
                    continue;
                const int shape = pick(3);
                meld.kind = shape == 0 ? ActionChiLeft : shape == 1 ? ActionChiCentre : ActionChiRight;
                meld.centre = TileOfKind(low + shape);
            } else {
                const int kind = set.kinds[pick(set.tiled)];
                const bool kong = pick(3) == 0;
                if (!wall.Take(kind, kong ? 4 : 3))
                    continue;
                meld.kind = kong ? ActionGang : ActionPeng;
                meld.centre = TileOfKind(kind);
                meld.exposed = kong ? std::uint8_t(pick(2)) : 1;
            }
            hand.melds.push_back(meld);
        }
        // A kong counts as three tiles here though it took four from the wall, so four melds
        // always leave 2.
        const int tiles = 14 - 3 * meldCount;
        int held = 0;
        auto add = [&](int kind) {
            if (held < tiles && wall.Take(kind, 1))
                ++hand.concealed[kind], ++held;
        };
        if (pick(2) == 0) {
            // A winning shape: an eye and melds, then up to two swaps.
            const int eye = set.kinds[pick(set.tiled)];
            if (wall.left[eye] >= 2)
                add(eye), add(eye);
            // The cap on tries ends the loop when the wall keeps refusing; the fill below makes up
            // the shortage.
            for (int tries = 0; tries < 50 && held + 3 <= tiles; ++tries) {
                if (pick(2) == 0) {
                    const int low = chowLow();
                    if (wall.left[low] && wall.left[low + 1] && wall.left[low + 2])
                        add(low), add(low + 1), add(low + 2);
                } else {
                    const int kind = set.kinds[pick(set.tiled)];
                    if (wall.left[kind] >= 3)
                        add(kind), add(kind), add(kind);
                }
            }
            for (int swaps = pick(3); swaps > 0 && held > 0; --swaps) {
                int kind = pick(42);
                // Ends only because held > 0 guarantees some kind to find. The removed tile
                // returns to the wall, and the fill below replaces it.
                while (hand.concealed[kind] == 0)
                    kind = pick(42);
                --hand.concealed[kind], ++wall.left[kind], --held;
            }
        }
        // Draws flowers too, and repeats because add does nothing when the picked kind has run
        // out.
        while (held < tiles)
            add(set.kinds[pick(int(set.kinds.size()))]);
        hands.push_back(hand);
    }
    return hands;
}

} // namespace mahjong::handsets
