/*
 * Answers by exhaustive search how a mahjong hand splits, whether it wins and whether it is ready,
 * given laid melds fixed at construction. Hands are counts per tile kind, and the constructor
 * reduces the laid melds to such counts so that the queries can check both against size and copy
 * limits first. The split search takes melds off the concealed tiles until two remain. The ready
 * test tries discards, the waiting test tries draws, and both end in the winning-shape test, which
 * caches its answers by concealed tiles alone; that holds only while the laid melds stay
 * unchanged.
 */
#include "WinOracle.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace mahjong::oracle {

namespace {

int CopiesOf(int kind)
{
    return kind >= 34 ? 1 : 4;
}

// Every meld the concealed tiles could hold: a pung of each number and
// honour kind, a chow from each value 1..7 of each number suit.
struct MeldShape {
    int kind;
    int low;
    std::array<int, 3> kinds;
};

std::vector<MeldShape> AllMelds()
{
    std::vector<MeldShape> melds;
    for (int k = 0; k < 34; ++k)
        melds.push_back({ActionPeng, k, {k, k, k}});
    for (int suit = 0; suit < 3; ++suit)
        for (int v = 0; v < 7; ++v) {
            // Stopping v at 6 keeps a chow inside its suit: suit 1 with v 6 gives kinds 15, 16,
            // 17, the last of that suit.
            const int k = suit * 9 + v;
            melds.push_back({ActionChiLeft, k, {k, k + 1, k + 2}});
        }
    return melds;
}

const std::vector<MeldShape>& MeldList()
{
    static const std::vector<MeldShape> list = AllMelds();
    return list;
}

int TileTotal(const Hand& hand)
{
    return std::accumulate(hand.begin(), hand.end(), 0);
}

// Tries every multiset of melds from the list (in list order, repeats
// allowed) that the tiles can give, and records each one that leaves
// exactly a pair.
void CollectSplits(Hand& left, std::size_t from, std::vector<std::pair<int, int>>& chosen, std::set<Split>& out)
{
    // Each meld removes three tiles, so the recursion lands on exactly two only if it began with
    // 3n + 2; SplitsOfTiles checks that beforehand.
    if (TileTotal(left) == 2) {
        for (int k = 0; k < 42; ++k)
            if (left[k] == 2) {
                Split split {k, chosen};
                std::sort(split.melds.begin(), split.melds.end());
                out.insert(split);
            }
        return;
    }
    const auto& list = MeldList();
    for (std::size_t m = from; m < list.size(); ++m) {
        const MeldShape& meld = list[m];
        Hand taken = left;
        bool fits = true;
        // Counts are taken from a copy, so a failed fit leaves the caller's tiles intact. A pung
        // of a kind held twice goes 1, 0, -1 and is refused.
        for (int k : meld.kinds)
            fits = fits && --taken[k] >= 0;
        if (!fits)
            continue;
        chosen.emplace_back(meld.kind, meld.low);
        // Passing m rather than m + 1 lets the same chow be used twice, while never going back in
        // the list stops one set of melds from being found in several orders.
        CollectSplits(taken, m, chosen, out);
        chosen.pop_back();
    }
}

// A single tile that is no pair and starts, ends or centres no chow the hand
// holds cannot be placed in any split; checking this first spares the
// search of hands that hold a lone tile of another suit.
bool EveryTileHasAPlace(const Hand& hand)
{
    auto held = [&](int suit, int value) { return value >= 0 && value < 9 && hand[suit * 9 + value] > 0; };
    for (int k = 0; k < 42; ++k) {
        if (hand[k] != 1)
            continue;
        // Honours and flowers form no chows, so a lone one rules out every split.
        if (k >= 27)
            return false;
        const int suit = k / 9, v = k % 9;
        const bool inChow = (held(suit, v - 2) && held(suit, v - 1)) || (held(suit, v - 1) && held(suit, v + 1))
            || (held(suit, v + 1) && held(suit, v + 2));
        if (!inChow)
            return false;
    }
    return true;
}

// Packs three bits per kind, 21 kinds to a word, which uses 63 bits. Keys are unique only for
// counts 0 to 7; a drawn fifth copy still fits.
std::pair<std::uint64_t, std::uint64_t> KeyOf(const Hand& hand)
{
    std::uint64_t a = 0, b = 0;
    for (int k = 0; k < 21; ++k)
        a = a * 8 + std::uint64_t(hand[k]);
    for (int k = 21; k < 42; ++k)
        b = b * 8 + std::uint64_t(hand[k]);
    return {a, b};
}

std::set<Split> SplitsOfTiles(const Hand& concealed)
{
    std::set<Split> splits;
    const int n = TileTotal(concealed);
    if (n < 2 || (n - 2) % 3 != 0)
        return splits;
    Hand left = concealed;
    std::vector<std::pair<int, int>> chosen;
    CollectSplits(left, 0, chosen, splits);
    return splits;
}

} // namespace

int KindOf(TileCode tile)
{
    // The high nibble is the suit and the low one the value from 1, so 0x11 becomes kind 9 and
    // 0x35 becomes kind 31.
    const int suit = tile >> 4, value = tile & 0x0F;
    if (suit <= 2 && value >= 1 && value <= 9)
        return suit * 9 + value - 1;
    if (suit == 3 && value >= 1 && value <= 7)
        return 27 + value - 1;
    if (suit == 4 && value >= 1 && value <= 8)
        return 34 + value - 1;
    return -1;
}

TileCode TileOf(int kind)
{
    if (kind < 27)
        return TileCode((kind / 9) << 4 | (kind % 9 + 1));
    if (kind < 34)
        return TileCode(0x30 | (kind - 27 + 1));
    return TileCode(0x40 | (kind - 34 + 1));
}

std::vector<int> MeldKinds(const tagMeldRecord& meld)
{
    const int c = KindOf(meld.centre);
    if (c < 0 || c >= 34 || meld.exposed > 1 || meld.provider > 1)
        return {};
    // An honour also yields a value from c % 9, such as 1 for kind 27, so the chow cases must test
    // number as well.
    const bool number = c < 27;
    const int value = c % 9 + 1;
    switch (meld.kind) {
    case ActionChiLeft:
        return number && value <= 7 ? std::vector<int> {c, c + 1, c + 2} : std::vector<int> {};
    case ActionChiCentre:
        return number && value >= 2 && value <= 8 ? std::vector<int> {c - 1, c, c + 1} : std::vector<int> {};
    case ActionChiRight:
        return number && value >= 3 ? std::vector<int> {c - 2, c - 1, c} : std::vector<int> {};
    case ActionPeng:
        return {c, c, c};
    case ActionGang:
        // All four tiles count against the copy limit, although hand size counts the meld as
        // three.
        return {c, c, c, c};
    default:
        return {};
    }
}

bool Split::operator<(const Split& other) const
{
    return std::tie(eye, melds) < std::tie(other.eye, other.melds);
}

WinOracle::WinOracle(std::vector<tagMeldRecord> laid) : m_laid(std::move(laid))
{
    // Once false this stays false, and IsHoldable then refuses every hand.
    m_laidValid = m_laid.size() <= 4;
    for (const tagMeldRecord& meld : m_laid) {
        const std::vector<int> kinds = MeldKinds(meld);
        m_laidValid = m_laidValid && !kinds.empty();
        for (int k : kinds)
            ++m_laidKinds[k];
    }
}

bool WinOracle::IsHoldable(const Hand& concealed) const
{
    if (!m_laidValid || TileTotal(concealed) + 3 * int(m_laid.size()) > 14)
        return false;
    for (int k = 0; k < 42; ++k)
        if (concealed[k] < 0 || concealed[k] + m_laidKinds[k] > CopiesOf(k))
            return false;
    return true;
}

std::set<Split> WinOracle::Splits(const Hand& concealed) const
{
    if (!IsHoldable(concealed))
        return {};
    return SplitsOfTiles(concealed);
}

bool WinOracle::Wins(const Hand& concealed)
{
    // The copy limit is checked outside the cached shape test, because WaitsAfterDiscard calls
    // that test with hands that may exceed it.
    return IsHoldable(concealed) && HasWinningShape(concealed);
}

bool WinOracle::HasWinningShape(const Hand& concealed)
{
    if (TileTotal(concealed) + 3 * int(m_laid.size()) != 14)
        return false;
    const auto key = KeyOf(concealed);
    if (auto known = m_wins.find(key); known != m_wins.end())
        return known->second;
    bool wins = false;
    // Seven pairs and the thirteen terminals need all 14 tiles concealed. Four of a kind passes as
    // two pairs, since only evenness is tested.
    if (m_laid.empty()) {
        bool pairs = true;
        for (int k = 0; k < 42; ++k)
            pairs = pairs && concealed[k] % 2 == 0;
        bool terminals = false;
        int terminalTiles = 0;
        for (int k : {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33}) {
            if (concealed[k] == 2)
                terminals = true;
            // A missing kind adds 100, so a total of 14 means all thirteen are present, one of
            // them doubled, with no room for other tiles.
            terminalTiles += concealed[k] > 0 ? concealed[k] : 100;
        }
        wins = pairs || (terminals && terminalTiles == 14);
    }
    wins = wins || (EveryTileHasAPlace(concealed) && !SplitsOfTiles(concealed).empty());
    m_wins.emplace(key, wins);
    return wins;
}

bool WinOracle::WaitsAfterDiscard(const Hand& concealed, int discardKind)
{
    if (!IsHoldable(concealed))
        return false;
    // If the discard is not held, nothing is removed: a full 14-tile hand then reaches 15 with the
    // draw and never waits, while a 13-tile hand is tested as it stands. discardKind is used as an
    // index and must be 0 to 41.
    Hand hand = concealed;
    if (hand[discardKind] > 0)
        --hand[discardKind];
    // Every kind but the flowers may be the winning draw, a fifth copy of a
    // kind held or laid four times included.
    for (int draw = 0; draw < 34; ++draw) {
        ++hand[draw];
        const bool wins = HasWinningShape(hand);
        --hand[draw];
        if (wins)
            return true;
    }
    return false;
}

bool WinOracle::Ready(const Hand& concealed)
{
    if (!IsHoldable(concealed) || TileTotal(concealed) + 3 * int(m_laid.size()) != 14)
        return false;
    // Discards run over all 42 kinds, flowers included, since throwing a held flower may be what
    // leaves the hand waiting.
    for (int discard = 0; discard < 42; ++discard)
        if (concealed[discard] > 0 && WaitsAfterDiscard(concealed, discard))
            return true;
    return false;
}

} // namespace mahjong::oracle
