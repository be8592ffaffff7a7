#include "GameLogic.h"

#include <algorithm>

namespace mahjong {

namespace {

constexpr int kSuitKinds = 9;
constexpr int kFirstHonour = 27;
constexpr int kFirstFlower = 34;

// The thirteen kinds of the thirteen-terminals hand: 1 and 9 of each number
// suit and the seven honours.
constexpr std::array<int, 13> kTerminalKinds = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};

int CopiesInSet(int index)
{
    return index >= kFirstFlower ? 1 : kCopiesPerKind;
}

// Counters of the concealed tiles plus the tiles of the laid melds, per
// kind, and the concealed tile count; filled only for a hand the game can
// hold.
struct HandTotals {
    std::array<int, kTileKinds> perKind {};
    int concealed = 0;
};

// Whether one number suit's counters take apart into melds alone. The
// lowest tile left must lie in a pung or in the chow it starts, so trying
// both covers every split.
bool SuitFormsMelds(std::uint8_t* c)
{
    int i = 0;
    while (i < kSuitKinds && c[i] == 0)
        ++i;
    if (i == kSuitKinds)
        return true;
    if (c[i] >= 3) {
        c[i] -= 3;
        const bool formed = SuitFormsMelds(c);
        c[i] += 3;
        if (formed)
            return true;
    }
    if (i + 2 < kSuitKinds && c[i + 1] > 0 && c[i + 2] > 0) {
        --c[i], --c[i + 1], --c[i + 2];
        const bool formed = SuitFormsMelds(c);
        ++c[i], ++c[i + 1], ++c[i + 2];
        return formed;
    }
    return false;
}

bool SuitFormsMeldsAndEye(std::uint8_t* c)
{
    for (int i = 0; i < kSuitKinds; ++i) {
        if (c[i] < 2)
            continue;
        c[i] -= 2;
        const bool formed = SuitFormsMelds(c);
        c[i] += 2;
        if (formed)
            return true;
    }
    return false;
}

// Melds and exactly one eye over the concealed counters. Honours and the
// tiles of each suit never combine across groups, so each group is taken
// apart on its own after a count check that rejects most hands at once.
bool FormsMeldsAndEye(TileCounts c)
{
    for (int i = kFirstFlower; i < kTileKinds; ++i)
        if (c[i] != 0)
            return false;
    // An honour lies only in pungs and the eye; five of a kind (a hand of
    // four tried with a fifth) is a pung and the eye.
    int eyes = 0;
    for (int i = kFirstHonour; i < kFirstFlower; ++i) {
        if (c[i] % 3 == 1)
            return false;
        if (c[i] % 3 == 2)
            ++eyes;
    }
    int suitTotals[3] = {};
    for (int suit = 0; suit < 3; ++suit) {
        for (int v = 0; v < kSuitKinds; ++v)
            suitTotals[suit] += c[suit * kSuitKinds + v];
        if (suitTotals[suit] % 3 == 1)
            return false;
        if (suitTotals[suit] % 3 == 2)
            ++eyes;
    }
    if (eyes != 1)
        return false;
    for (int suit = 0; suit < 3; ++suit) {
        std::uint8_t* group = c.data() + suit * kSuitKinds;
        const bool formed = suitTotals[suit] % 3 == 2 ? SuitFormsMeldsAndEye(group) : SuitFormsMelds(group);
        if (!formed)
            return false;
    }
    return true;
}

bool IsSevenPairs(const TileCounts& c)
{
    int tiles = 0;
    for (int i = 0; i < kTileKinds; ++i) {
        if (c[i] % 2 != 0)
            return false;
        tiles += c[i];
    }
    return tiles == kMaxHandTiles;
}

// A whole hand of 14 tiles (laid melds counting three each) that wins.
bool IsWinningWhole(const TileCounts& c, std::size_t meldCount)
{
    if (meldCount == 0 && (IsSevenPairs(c) || CGameLogic::IsThirteenTerminals(c)))
        return true;
    return FormsMeldsAndEye(c);
}

// Whether some tile completes the 13-tile hand (laid melds counting three
// each). Only a tile that lies next to or on a held tile of its suit can join
// a meld or the eye, and only the thirteen kinds can complete the thirteen
// terminals, so only those are tried. A kind whose four copies are all held
// or laid is tried as well: the wait counts, and the server decides what it
// is worth.
bool WaitsOnSomeTile(TileCounts& c, std::size_t meldCount)
{
    bool tried[kTileKinds] = {};
    auto completes = [&](int j) {
        if (tried[j])
            return false;
        tried[j] = true;
        ++c[j];
        const bool wins = IsWinningWhole(c, meldCount);
        --c[j];
        return wins;
    };
    for (int k = 0; k < kPlayableKinds; ++k) {
        if (c[k] == 0)
            continue;
        if (k >= kFirstHonour) {
            if (completes(k))
                return true;
            continue;
        }
        const int suitStart = k - k % kSuitKinds;
        for (int j = std::max(suitStart, k - 2); j <= std::min(suitStart + kSuitKinds - 1, k + 2); ++j)
            if (completes(j))
                return true;
    }
    if (meldCount == 0)
        for (int j : kTerminalKinds)
            if (completes(j))
                return true;
    return false;
}

struct SplitSearch {
    TileCounts counts;
    tagAnalyseItem item;
    int foundMelds = 0;
    int firstFoundSlot = 0;
    bool haveEye = false;
    std::vector<tagAnalyseItem>* items = nullptr;
    bool appended = false;

    // Decides at each index how many of its tiles go to the eye, a pung and
    // chows that start there, so every distinct split is met exactly once.
    void Walk(int index)
    {
        while (index < kTileKinds && counts[index] == 0)
            ++index;
        if (index == kTileKinds) {
            if (haveEye) {
                items->push_back(item);
                appended = true;
            }
            return;
        }
        const int held = counts[index];
        const bool chowStarts = index < kNumberKinds && index % kSuitKinds < kSuitKinds - 2;
        for (int eye = haveEye ? 0 : 1; eye >= 0; --eye) {
            for (int pung = 0; pung <= 1; ++pung) {
                const int chows = held - 2 * eye - 3 * pung;
                if (chows < 0 || (chows > 0 && !chowStarts))
                    continue;
                if (chows > 0 && (counts[index + 1] < chows || counts[index + 2] < chows))
                    continue;
                Take(index, eye, pung, chows);
            }
        }
    }

    void Take(int index, int eye, int pung, int chows)
    {
        const int slotsBefore = foundMelds;
        const TileCode tile = CGameLogic::IndexToTile(TileIndex(index));
        if (pung) {
            item.kinds[firstFoundSlot + foundMelds] = ActionPeng;
            item.centres[firstFoundSlot + foundMelds] = tile;
            ++foundMelds;
        }
        for (int n = 0; n < chows; ++n) {
            item.kinds[firstFoundSlot + foundMelds] = ActionChiLeft;
            item.centres[firstFoundSlot + foundMelds] = tile;
            ++foundMelds;
        }
        if (eye) {
            item.eye = tile;
            haveEye = true;
        }
        const std::uint8_t held = counts[index];
        counts[index] = 0;
        if (chows > 0)
            counts[index + 1] -= chows, counts[index + 2] -= chows;
        Walk(index + 1);
        counts[index] = held;
        if (chows > 0)
            counts[index + 1] += chows, counts[index + 2] += chows;
        if (eye)
            haveEye = false, item.eye = 0;
        for (int slot = slotsBefore; slot < foundMelds; ++slot)
            item.kinds[firstFoundSlot + slot] = 0, item.centres[firstFoundSlot + slot] = 0;
        foundMelds = slotsBefore;
    }
};

} // namespace

bool CGameLogic::IsValidTile(TileCode tile)
{
    const int suit = tile >> 4;
    const int value = tile & 0x0F;
    if (value == 0)
        return false;
    if (suit <= 2)
        return value <= 9;
    if (suit == 3)
        return value <= 7;
    return suit == 4 && value <= 8;
}

bool CGameLogic::IsFlowerTile(TileCode tile)
{
    return tile >= 0x41 && tile <= 0x48;
}

TileIndex CGameLogic::TileToIndex(TileCode tile)
{
    if (!IsValidTile(tile))
        return kNoTileIndex;
    if (tile >= 0x41)
        return TileIndex((tile & 0x0F) + 33);
    return TileIndex((tile >> 4) * 9 + (tile & 0x0F) - 1);
}

TileCode CGameLogic::IndexToTile(TileIndex index)
{
    if (index >= kTileKinds)
        return 0;
    if (index > 33)
        return TileCode(index + 31);
    return TileCode(((index / 9) << 4) | (index % 9 + 1));
}

namespace {

// Totals of a hand the game can hold: at most four valid laid melds, no
// kind held (concealed or laid) more often than the set has it, and at most
// 14 tiles with every laid meld counted as three (a kong's fourth tile is
// replaced by a draw).
bool TotalHand(const CGameLogic& logic, const TileCounts& counts, const tagMeldRecord* melds,
               std::size_t meldCount, HandTotals& totals)
{
    if (meldCount > std::size_t(kMaxMelds) || (meldCount > 0 && melds == nullptr))
        return false;
    for (int i = 0; i < kTileKinds; ++i) {
        totals.perKind[i] = counts[i];
        totals.concealed += counts[i];
    }
    for (std::size_t m = 0; m < meldCount; ++m) {
        if (!logic.IsValidMeld(melds[m]))
            return false;
        TileCode tiles[4];
        const int n = logic.ExpandMeld(melds[m].kind, melds[m].centre, tiles);
        for (int t = 0; t < n; ++t)
            ++totals.perKind[CGameLogic::TileToIndex(tiles[t])];
    }
    for (int i = 0; i < kTileKinds; ++i)
        if (totals.perKind[i] > CopiesInSet(i))
            return false;
    return totals.concealed + 3 * int(meldCount) <= kMaxHandTiles;
}

} // namespace

int CGameLogic::TilesToCounts(const TileCode* tiles, std::size_t n, TileCounts& counts) const
{
    if (n > std::size_t(kMaxHandTiles) || (n > 0 && tiles == nullptr))
        return 0;
    TileCounts filled {};
    for (std::size_t t = 0; t < n; ++t) {
        const TileIndex index = TileToIndex(tiles[t]);
        if (index == kNoTileIndex || filled[index] >= CopiesInSet(index))
            return 0;
        ++filled[index];
    }
    counts = filled;
    return int(n);
}

int CGameLogic::CountsToTiles(const TileCounts& counts, TileCode* tiles, std::size_t room) const
{
    int total = 0;
    for (int i = 0; i < kTileKinds; ++i) {
        if (counts[i] > CopiesInSet(i))
            return 0;
        total += counts[i];
    }
    if (total > kMaxHandTiles || std::size_t(total) > room || (total > 0 && tiles == nullptr))
        return 0;
    int written = 0;
    for (int i = 0; i < kTileKinds; ++i)
        for (int c = 0; c < counts[i]; ++c)
            tiles[written++] = IndexToTile(TileIndex(i));
    return written;
}

bool CGameLogic::RemoveTiles(TileCode* tiles, std::size_t n, const TileCode* list, std::size_t m) const
{
    if (n > std::size_t(kMaxHandTiles) || m > n || (n > 0 && tiles == nullptr) || (m > 0 && list == nullptr))
        return false;
    // A separate mark per tile, so that a 0 in the list never matches a
    // tile that was already taken away.
    bool taken[kMaxHandTiles] = {};
    for (std::size_t l = 0; l < m; ++l) {
        if (!IsValidTile(list[l]))
            return false;
        std::size_t t = 0;
        while (t < n && (taken[t] || tiles[t] != list[l]))
            ++t;
        if (t == n)
            return false;
        taken[t] = true;
    }
    std::size_t kept = 0;
    for (std::size_t t = 0; t < n; ++t)
        if (!taken[t])
            tiles[kept++] = tiles[t];
    return true;
}

bool CGameLogic::RemoveTileCount(TileCounts& counts, TileCode tile) const
{
    const TileIndex index = TileToIndex(tile);
    if (index == kNoTileIndex || counts[index] == 0)
        return false;
    --counts[index];
    return true;
}

bool CGameLogic::RemoveTileCounts(TileCounts& counts, const TileCode* list, std::size_t m) const
{
    if (m > std::size_t(kMaxHandTiles) || (m > 0 && list == nullptr))
        return false;
    TileCounts left = counts;
    for (std::size_t l = 0; l < m; ++l)
        if (!RemoveTileCount(left, list[l]))
            return false;
    counts = left;
    return true;
}

int CGameLogic::ExpandMeld(std::uint8_t kind, TileCode c, TileCode* tiles) const
{
    if (!IsValidTile(c) || IsFlowerTile(c) || tiles == nullptr)
        return 0;
    const bool numberTile = (c >> 4) <= 2;
    const int value = c & 0x0F;
    switch (kind) {
    case ActionChiLeft:
        if (!numberTile || value > 7)
            return 0;
        tiles[0] = c, tiles[1] = TileCode(c + 1), tiles[2] = TileCode(c + 2);
        return 3;
    case ActionChiCentre:
        if (!numberTile || value < 2 || value > 8)
            return 0;
        tiles[0] = c, tiles[1] = TileCode(c - 1), tiles[2] = TileCode(c + 1);
        return 3;
    case ActionChiRight:
        if (!numberTile || value < 3)
            return 0;
        tiles[0] = c, tiles[1] = TileCode(c - 1), tiles[2] = TileCode(c - 2);
        return 3;
    case ActionPeng:
        tiles[0] = tiles[1] = tiles[2] = c;
        return 3;
    case ActionGang:
        tiles[0] = tiles[1] = tiles[2] = tiles[3] = c;
        return 4;
    default:
        return 0;
    }
}

bool CGameLogic::IsValidMeld(const tagMeldRecord& meld) const
{
    TileCode tiles[4];
    return ExpandMeld(meld.kind, meld.centre, tiles) > 0 && meld.exposed <= 1 && meld.provider < kChairCount;
}

bool CGameLogic::SplitHand(const TileCounts& counts, const tagMeldRecord* melds, std::size_t meldCount,
                           std::vector<tagAnalyseItem>& items) const
{
    HandTotals totals;
    if (!TotalHand(*this, counts, melds, meldCount, totals))
        return false;
    const int n = totals.concealed;
    if (n < 2 || (n - 2) % 3 != 0)
        return false;
    // n = 3k + 2 tiles give at most k melds, and k + meldCount <= 4 since
    // n + 3 × meldCount <= 14: the found melds always fit the item's slots.
    SplitSearch search;
    search.counts = counts;
    search.items = &items;
    search.firstFoundSlot = int(meldCount);
    for (std::size_t m = 0; m < meldCount; ++m) {
        search.item.kinds[m] = melds[m].kind;
        search.item.centres[m] = melds[m].centre;
    }
    search.Walk(0);
    return search.appended;
}

ActionMask CGameLogic::EvaluateWin(const TileCounts& counts, const tagMeldRecord* melds, std::size_t meldCount,
                                   TileCode tile) const
{
    HandTotals totals;
    if (!TotalHand(*this, counts, melds, meldCount, totals))
        return 0;
    TileCounts hand = counts;
    int concealed = totals.concealed;
    if (tile != 0) {
        // A flower completes nothing; any other kind is tried even as a
        // fifth copy of a kind held or laid four times.
        const TileIndex index = TileToIndex(tile);
        if (index == kNoTileIndex || index >= kFirstFlower)
            return 0;
        ++hand[index];
        ++concealed;
    }
    if (concealed + 3 * int(meldCount) != kMaxHandTiles)
        return 0;
    return IsWinningWhole(hand, meldCount) ? ActionHu : 0;
}

ActionMask CGameLogic::FindReadyHand(const TileCounts& counts, const tagMeldRecord* melds,
                                     std::size_t meldCount) const
{
    HandTotals totals;
    if (!TotalHand(*this, counts, melds, meldCount, totals)
        || totals.concealed + 3 * int(meldCount) != kMaxHandTiles)
        return 0;
    TileCounts hand = counts;
    for (int i = 0; i < kTileKinds; ++i) {
        if (hand[i] == 0)
            continue;
        --hand[i];
        const bool waits = WaitsOnSomeTile(hand, meldCount);
        ++hand[i];
        if (waits)
            return ActionTing;
    }
    return 0;
}

ActionMask CGameLogic::FindGangChoices(const TileCounts& counts, const tagMeldRecord* melds,
                                       std::size_t meldCount, tagGangChoices& choices) const
{
    choices = tagGangChoices {};
    HandTotals totals;
    if (!TotalHand(*this, counts, melds, meldCount, totals))
        return 0;
    for (int i = 0; i < kTileKinds && choices.count < choices.tiles.size(); ++i)
        if (counts[i] == kCopiesPerKind)
            choices.tiles[choices.count++] = IndexToTile(TileIndex(i));
    for (std::size_t m = 0; m < meldCount && choices.count < choices.tiles.size(); ++m)
        if (melds[m].kind == ActionPeng && counts[TileToIndex(melds[m].centre)] == 1)
            choices.tiles[choices.count++] = melds[m].centre;
    return choices.count > 0 ? ActionGang : 0;
}

bool CGameLogic::DiscardKeepsReady(const TileCounts& counts, const tagMeldRecord* melds, std::size_t meldCount,
                                   TileCode tile) const
{
    const TileIndex index = TileToIndex(tile);
    HandTotals totals;
    if (index == kNoTileIndex || !TotalHand(*this, counts, melds, meldCount, totals))
        return false;
    TileCounts hand = counts;
    if (hand[index] > 0)
        --hand[index];
    int concealed = 0;
    for (int i = 0; i < kTileKinds; ++i)
        concealed += hand[i];
    if (concealed + 3 * int(meldCount) != kMaxHandTiles - 1)
        return false;
    return WaitsOnSomeTile(hand, meldCount);
}

bool CGameLogic::IsThirteenTerminals(const TileCounts& counts)
{
    int tiles = 0;
    bool pair = false;
    for (int i = 0; i < kTileKinds; ++i)
        tiles += counts[i];
    for (int i : kTerminalKinds) {
        if (counts[i] == 0)
            return false;
        pair = pair || counts[i] == 2;
    }
    return pair && tiles == kMaxHandTiles;
}

} // namespace mahjong
