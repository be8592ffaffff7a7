// The rules engine's named cases and its refusal of input that no hand of
// the game can hold.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "GameLogic.h"
#include "MeldRecord.h"

using namespace mahjong;

namespace {

// Checks the rules engine and the meld record reader on hands written out as tile codes. Counts
// turns codes into one counter per tile kind and With adds tiles to a copy, and the tests pass
// these counters with laid melds to CGameLogic. The named hands compare the win, split and ready
// answers with one another, while the refusal rows pass bad input and look for changed data. Codes
// given to Counts and With must be valid, because the index they yield is used unchecked.
TileCounts Counts(std::initializer_list<TileCode> tiles)
{
    TileCounts counts {};
    for (TileCode tile : tiles)
        ++counts[CGameLogic::TileToIndex(tile)];
    return counts;
}

// 111 2345678 999 of suit 0, 13 tiles: any tile of the suit completes it. With a 2 it splits as
// 111 22 345 678 999, with a 1 as 111 123 456 789 99.
const TileCounts kNineGates = Counts({0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x09, 0x09});
// One each of the ones and nines of the three suits and of the seven honours. It lacks only a
// second copy of one of them to win.
const TileCounts kThirteen = Counts({0x01, 0x09, 0x11, 0x19, 0x21, 0x29, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37});
// Three pungs and a kong. The kong fills one meld place although it has four tiles, so 14 - 3 × 4
// = 2 concealed tiles go with these.
const std::vector<tagMeldRecord> kFourPungs = {
    {ActionPeng, 0x31, 1, 0, 1}, {ActionPeng, 0x32, 1, 0, 1}, {ActionPeng, 0x33, 1, 0, 0}, {ActionGang, 0x34, 0, 0, 0}};

// Takes the counters by value, so the shared constants stay as they are. Nothing limits a kind to
// four copies or a hand to 14 tiles; some rows rely on that to build hands that must be refused.
TileCounts With(TileCounts counts, std::initializer_list<TileCode> tiles)
{
    for (TileCode tile : tiles)
        ++counts[CGameLogic::TileToIndex(tile)];
    return counts;
}

TEST(MahjongTileCodes, IndexConversionBothWays)
{
    // The high digit of a code is the suit and the low digit the value, so 0x29 is 2 × 9 + 8 = 26.
    // There are just seven honours, which is why the flowers start at 34 and not at 36.
    const std::pair<TileCode, int> pairs[] = {{0x01, 0}, {0x09, 8}, {0x11, 9}, {0x29, 26}, {0x31, 27},
                                              {0x37, 33}, {0x41, 34}, {0x48, 41}};
    for (auto [tile, index] : pairs) {
        EXPECT_EQ(CGameLogic::TileToIndex(tile), index) << int(tile);
        EXPECT_EQ(CGameLogic::IndexToTile(TileIndex(index)), tile) << index;
    }
    // Covers the kinds that the pairs above leave out.
    for (int index = 0; index < kTileKinds; ++index)
        EXPECT_EQ(CGameLogic::TileToIndex(CGameLogic::IndexToTile(TileIndex(index))), index);
    // Index 41 is the last flower, so 42 is the first one out of range. The answer 0 is itself no
    // valid tile code.
    EXPECT_EQ(CGameLogic::IndexToTile(42), 0);
    EXPECT_EQ(CGameLogic::IndexToTile(0xFF), 0);
}

TEST(MahjongTileCodes, ValidAndFlowerCodes)
{
    // Most of these sit right beside a valid range: 0x0A follows the nine of suit 0, 0x38 the
    // seventh honour and 0x49 the eighth flower.
    for (TileCode tile : {0x00, 0x0A, 0x10, 0x30, 0x38, 0x40, 0x49, 0x50, 0xF1, 0xFF}) {
        EXPECT_FALSE(CGameLogic::IsValidTile(tile)) << int(tile);
        EXPECT_EQ(CGameLogic::TileToIndex(tile), kNoTileIndex) << int(tile);
    }
    for (TileCode tile : {0x01, 0x19, 0x29, 0x31, 0x37, 0x41, 0x48})
        EXPECT_TRUE(CGameLogic::IsValidTile(tile)) << int(tile);
    EXPECT_TRUE(CGameLogic::IsFlowerTile(0x41));
    EXPECT_TRUE(CGameLogic::IsFlowerTile(0x48));
    EXPECT_FALSE(CGameLogic::IsFlowerTile(0x40));
    EXPECT_FALSE(CGameLogic::IsFlowerTile(0x49));
    EXPECT_FALSE(CGameLogic::IsFlowerTile(0x37));
}

TEST(MahjongTileCodes, CountsAndTilesRoundTripSorted)
{
    const CGameLogic logic;
    const TileCode tiles[] = {0x37, 0x01, 0x29, 0x01, 0x41, 0x15};
    TileCounts counts;
    // Each counter starts at 1, so a conversion that added to the old contents would give 48 tiles
    // in place of 6.
    counts.fill(9 / 9);
    ASSERT_EQ(logic.TilesToCounts(tiles, 6, counts), 6);
    TileCode out[kMaxHandTiles] = {};
    ASSERT_EQ(logic.CountsToTiles(counts, out, kMaxHandTiles), 6);
    // Tiles come out in index order, suits before honours before flowers, and equal tiles stay
    // side by side.
    const TileCode sorted[] = {0x01, 0x01, 0x15, 0x29, 0x37, 0x41};
    EXPECT_TRUE(std::equal(sorted, sorted + 6, out));
}

TEST(MahjongTileCodes, ExpandMeldShapes)
{
    const CGameLogic logic;
    struct Row {
        std::uint8_t kind;
        TileCode centre;
        std::vector<TileCode> tiles;
    };
    // The chow kind says where the centre tile stands in the run: lowest for left, middle for
    // centre, highest for right. The centre comes first in the result, so a centre chow of 3 gives
    // 3 2 4. An empty list means refusal: a run past 9 or below 1, a run of honours, a pung of
    // flowers, a code that is no meld, or two kinds at once.
    const Row rows[] = {
        {ActionChiLeft, 0x03, {0x03, 0x04, 0x05}},  {ActionChiCentre, 0x03, {0x03, 0x02, 0x04}},
        {ActionChiRight, 0x03, {0x03, 0x02, 0x01}}, {ActionPeng, 0x35, {0x35, 0x35, 0x35}},
        {ActionGang, 0x09, {0x09, 0x09, 0x09, 0x09}}, {ActionChiLeft, 0x27, {0x27, 0x28, 0x29}},
        {ActionChiLeft, 0x08, {}},                  {ActionChiCentre, 0x19, {}},
        {ActionChiRight, 0x02, {}},                 {ActionChiLeft, 0x31, {}},
        {ActionPeng, 0x41, {}},                     {ActionTing, 0x05, {}},
        {ActionChiLeft | ActionPeng, 0x05, {}},     {ActionPeng, 0x00, {}},
    };
    for (const Row& row : rows) {
        // The 0xEE bytes show up in the comparison if the returned count is larger than the number
        // of tiles written.
        TileCode tiles[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        const int n = logic.ExpandMeld(row.kind, row.centre, tiles);
        EXPECT_EQ(std::vector<TileCode>(tiles, tiles + n), row.tiles) << int(row.kind) << "/" << int(row.centre);
    }
}

// Named hands: what the win and ready tests answer for them.
TEST(MahjongHands, NamedCases)
{
    const CGameLogic logic;
    const std::vector<tagMeldRecord> none;
    const std::vector<tagMeldRecord> onePung = {{ActionPeng, 0x31, 1, 0, 1}};
    const std::vector<tagMeldRecord> pungOf1 = {{ActionPeng, 0x01, 1, 0, 1}};
    // An added tile of 0 means the concealed tiles are already the whole hand.
    struct Row {
        std::string name;
        TileCounts concealed;
        std::vector<tagMeldRecord> melds;
        TileCode added;
        bool wins;
    };
    // Several rows guard the borders between suits. 0x08 0x09 0x11 have the neighbouring indices
    // 7, 8 and 9 but lie in two suits, so they are no chow, while 0x27 0x28 0x29 at 24 to 26 are
    // one. The honours 0x31 0x32 0x33 are neighbours too and still form no run. The first seven
    // pairs row also splits as 11 123 123 456 456; the second has no run at all and wins by its
    // pairs alone.
    std::vector<Row> rows = {
        {"seven pairs with four alike", Counts({1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}), none, 0, true},
        {"seven pairs that no split gives",
         Counts({0x01, 0x01, 0x02, 0x02, 0x04, 0x04, 0x05, 0x05, 0x07, 0x07, 0x09, 0x09, 0x31}), none, 0x31, true},
        {"thirteen terminals", kThirteen, none, 0x35, true},
        {"thirteen kinds and a lone tile", kThirteen, none, 0x02, false},
        {"thirteen terminals with a laid meld", With(Counts({0x09, 0x11, 0x19, 0x21, 0x29, 0x32, 0x33, 0x34}),
                                                     {0x35, 0x36}),
         pungOf1, 0x37, false},
        {"no chow across suits", Counts({0x08, 0x09, 0x11, 0x31, 0x31, 0x31, 0x32, 0x32, 0x32, 0x33, 0x33, 0x33, 0x34}),
         none, 0x34, false},
        {"chow of 7 8 9 of the last suit",
         Counts({0x27, 0x28, 0x29, 0x31, 0x31, 0x31, 0x32, 0x32, 0x32, 0x33, 0x33, 0x33, 0x34}), none, 0x34, true},
        {"no chow of honours", Counts({0x31, 0x32, 0x33, 0x01, 0x01, 0x01, 0x02, 0x02, 0x02, 0x03, 0x03, 0x03, 0x04}),
         none, 0x04, false},
        {"two tiles and four melds: a pair", Counts({0x05}), kFourPungs, 0x05, true},
        {"two tiles and four melds: no pair", Counts({0x05}), kFourPungs, 0x06, false},
        {"a flower completes nothing", Counts({0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09,
                                              0x09, 0x09}),
         none, 0x41, false},
        {"winning shape with a laid pung", Counts({0x02, 0x03, 0x04, 0x05, 0x05, 0x05, 0x07, 0x08, 0x09, 0x33}),
         onePung, 0x33, true},
        // The only completing tile is a fifth copy of 1: it is tried all the
        // same, and the server decides what such a win is worth.
        {"a fifth copy of a kind", Counts({1, 1, 1, 1, 5, 5, 5, 7, 7, 7, 9, 9, 9}), none, 0x01, true},
        {"a fifth copy with a laid pung", Counts({0x01, 0x05, 0x05, 0x05, 0x07, 0x07, 0x07, 0x09, 0x09, 0x09}),
         pungOf1, 0x01, true},
        {"five honours of a kind", Counts({0x31, 0x31, 0x31, 0x31, 0x05, 0x05, 0x05, 0x07, 0x07, 0x07, 0x09, 0x09,
                                           0x09}),
         none, 0x31, true},
        {"an empty hand is no seven pairs", TileCounts {}, none, 0, false},
        {"a short hand does not win", Counts({0x05, 0x05, 0x05, 0x06}), none, 0x06, false},
    };
    // With a 1 or a 9 the hand holds four copies of that tile, which the set still allows, so the
    // split and ready checks below run for all nine rows.
    for (TileCode tile = 0x01; tile <= 0x09; ++tile)
        rows.push_back({"nine gates with " + std::to_string(tile), kNineGates, none, tile, true});
    for (const Row& row : rows) {
        // EvaluateWin answers with a value that is non-zero for a win; which bits are set is not
        // compared here.
        EXPECT_EQ(logic.EvaluateWin(row.concealed, row.melds.data(), row.melds.size(), row.added) != 0, row.wins)
            << row.name;
        // EvaluateWin takes the added tile separately, but SplitHand and FindReadyHand want it
        // among the concealed ones. A 0 must not reach With, since it has no index.
        const TileCounts whole = row.added ? With(row.concealed, {row.added}) : row.concealed;
        // Where the hand wins or fails by its split alone, SplitHand agrees.
        // SplitHand and the ready test take only hands the set can hold, so
        // not those completed by a fifth copy.
        std::array<int, kTileKinds> held {};
        // Laid tiles count towards the four copies as well. With a pung of 1 laid, a 1 in hand and
        // a 1 added, the total is 3 + 1 + 1 = 5, and the hand is not holdable.
        for (int i = 0; i < kTileKinds; ++i)
            held[std::size_t(i)] = whole[std::size_t(i)];
        for (const tagMeldRecord& meld : row.melds) {
            TileCode laid[4];
            for (int t = 0, n = logic.ExpandMeld(meld.kind, meld.centre, laid); t < n; ++t)
                ++held[CGameLogic::TileToIndex(laid[t])];
        }
        const bool holdable = std::all_of(held.begin(), held.end(), [](int n) { return n <= 4; });
        // The row's name decides whether the split is checked, so renaming a row can switch the
        // check on or off. Seven pairs and thirteen terminals win without a split. A short hand
        // such as 555 66 does split although it is no win. The two rows ending in "pair" do not
        // match "pairs" and are checked.
        const bool bySplit = holdable && row.name.find("pairs") == std::string::npos
            && row.name.find("thirteen") == std::string::npos && row.name.find("short") == std::string::npos;
        std::vector<tagAnalyseItem> items;
        if (bySplit) {
            EXPECT_EQ(logic.SplitHand(whole, row.melds.data(), row.melds.size(), items), row.wins) << row.name;
        }
        // A winning hand is also ready: discarding the tile that completed it leaves the wait on
        // that same tile.
        if (row.wins && holdable) {
            EXPECT_EQ(logic.FindReadyHand(whole, row.melds.data(), row.melds.size()), ActionTing) << row.name;
        }
    }
}

TEST(MahjongHands, NineGatesIsReadyWithAnyFourteenthTile)
{
    const CGameLogic logic;
    for (int index = 0; index < kTileKinds; ++index) {
        const TileCode tile = CGameLogic::IndexToTile(TileIndex(index));
        // The added tile can be discarded again, which leaves the nine gates and their wait. This
        // holds for honours and flowers too, though they fit nowhere in the hand.
        EXPECT_EQ(logic.FindReadyHand(With(kNineGates, {tile}), nullptr, 0), ActionTing) << int(tile);
    }
}

TEST(MahjongHands, AWaitOnAFifthCopyIsReady)
{
    const CGameLogic logic;
    // Discarding the honour leaves 1111 555 777 999, which only a fifth 1
    // completes; discarding a 1 leaves a wait on the honour.
    const TileCounts hand = Counts({1, 1, 1, 1, 5, 5, 5, 7, 7, 7, 9, 9, 9, 0x31});
    EXPECT_TRUE(logic.DiscardKeepsReady(hand, nullptr, 0, 0x31));
    EXPECT_TRUE(logic.DiscardKeepsReady(hand, nullptr, 0, 0x01));
    EXPECT_EQ(logic.FindReadyHand(hand, nullptr, 0), ActionTing);
    // The flower takes the place of the honour, so discarding it leaves the same 13 tiles and the
    // same wait on a fifth 1.
    const TileCounts withFlower = Counts({1, 1, 1, 1, 5, 5, 5, 7, 7, 7, 9, 9, 9, 0x41});
    EXPECT_TRUE(logic.DiscardKeepsReady(withFlower, nullptr, 0, 0x41));
    EXPECT_EQ(logic.FindReadyHand(withFlower, nullptr, 0), ActionTing);
    // The four copies of 1 held and laid: a pung of 1 laid, a 1 in hand.
    const std::vector<tagMeldRecord> pungOf1 = {{ActionPeng, 0x01, 1, 0, 1}};
    // Eleven concealed tiles go with one laid meld. Without the 0x33 they are 1 555 777 999, and
    // the lone 1 needs a pair although three copies are laid.
    const TileCounts laid = Counts({0x01, 0x05, 0x05, 0x05, 0x07, 0x07, 0x07, 0x09, 0x09, 0x09, 0x33});
    EXPECT_TRUE(logic.DiscardKeepsReady(laid, pungOf1.data(), 1, 0x33));
}

TEST(MahjongHands, DiscardKeepsReady)
{
    const CGameLogic logic;
    // 123 456 789, three 0x31 and two lone honours: discarding either honour leaves a wait on the
    // other. Discarding the 1 breaks a chow and leaves the hand two tiles short.
    const TileCounts hand = Counts({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x31, 0x31, 0x31, 0x32, 0x35});
    EXPECT_TRUE(logic.DiscardKeepsReady(hand, nullptr, 0, 0x35));
    EXPECT_TRUE(logic.DiscardKeepsReady(hand, nullptr, 0, 0x32));
    EXPECT_FALSE(logic.DiscardKeepsReady(hand, nullptr, 0, 0x01));
    EXPECT_FALSE(logic.DiscardKeepsReady(hand, nullptr, 0, 0x33)) << "a tile not held is no discard";
}

TEST(MahjongHands, SplitsOfNineGatesPlusFive)
{
    const CGameLogic logic;
    // The list starts with one blank item, because SplitHand appends and must leave earlier items
    // alone.
    std::vector<tagAnalyseItem> items(1);
    ASSERT_TRUE(logic.SplitHand(With(kNineGates, {0x05}), nullptr, 0, items));
    // 111 234 55 678 999 and 11 123 456 789 99 ... every split once, after
    // the item that was already there.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0].eye, 0);
    // A full hand without laid melds fills every meld place, so a kind of 0 would mean an
    // unfinished split.
    for (std::size_t i = 1; i < items.size(); ++i)
        for (std::size_t k = 0; k < kMaxMelds; ++k)
            EXPECT_NE(items[i].kinds[k], 0);
    const std::vector<tagMeldRecord> onePung = {{ActionPeng, 0x31, 1, 0, 1}};
    // Cleared because SplitHand would otherwise add to the splits of the previous hand.
    items.clear();
    // Eight tiles in all: the laid pung, 234 and 55. SplitHand accepts such a smaller hand. The
    // laid meld comes first in the item, the concealed ones follow, and unused places keep kind 0.
    ASSERT_TRUE(logic.SplitHand(Counts({0x02, 0x03, 0x04, 0x05, 0x05}), onePung.data(), 1, items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].eye, 0x05);
    EXPECT_EQ(items[0].kinds[0], ActionPeng);
    EXPECT_EQ(items[0].centres[0], 0x31);
    EXPECT_EQ(items[0].kinds[1], ActionChiLeft);
    EXPECT_EQ(items[0].centres[1], 0x02);
    EXPECT_EQ(items[0].kinds[2], 0);
}

TEST(MahjongHands, GangChoices)
{
    const CGameLogic logic;
    const std::vector<tagMeldRecord> pung = {{ActionPeng, 0x07, 1, 0, 1}};
    tagGangChoices choices;
    // Two ways to a kong: four 0x31 in hand, and a 0x07 in hand that joins the laid pung. The
    // concealed one is listed first, although 0x07 has the lower index.
    EXPECT_EQ(logic.FindGangChoices(Counts({0x31, 0x31, 0x31, 0x31, 0x07, 0x02}), pung.data(), 1, choices),
              ActionGang);
    ASSERT_EQ(choices.count, 2);
    EXPECT_EQ(choices.tiles[0], 0x31);
    EXPECT_EQ(choices.tiles[1], 0x07);
    // The same choices object is passed again, so the two entries of the last call must be dropped
    // even when nothing is found.
    EXPECT_EQ(logic.FindGangChoices(Counts({0x31, 0x31, 0x31, 0x02}), pung.data(), 1, choices), 0);
    EXPECT_EQ(choices.count, 0);
    const TileCounts threeKongs = Counts({1, 1, 1, 1, 2, 2, 2, 2, 0x31, 0x31, 0x31, 0x31, 0x05, 0x05});
    EXPECT_EQ(logic.FindGangChoices(threeKongs, nullptr, 0, choices), ActionGang);
    EXPECT_EQ(choices.count, 3);
}

TEST(MahjongHands, RemoveTilesAllOrNothing)
{
    const CGameLogic logic;
    TileCode hand[] = {0x05, 0x03, 0x31, 0x03};
    const TileCode fives[] = {0x05, 0x05};
    // The hand has one 5 and two are asked for, so the 5 that could be removed stays as well.
    EXPECT_FALSE(logic.RemoveTiles(hand, 4, fives, 2));
    EXPECT_EQ(std::vector<TileCode>(hand, hand + 4), (std::vector<TileCode> {0x05, 0x03, 0x31, 0x03}));
    const TileCode some[] = {0x03, 0x05};
    EXPECT_TRUE(logic.RemoveTiles(hand, 4, some, 2));
    // The first 3 is the one removed, and the rest close up in their old order at the front of the
    // array.
    EXPECT_EQ(std::vector<TileCode>(hand, hand + 2), (std::vector<TileCode> {0x31, 0x03}));

    TileCounts counts = Counts({0x05, 0x06});
    const TileCode list[] = {0x05, 0x06, 0x06};
    // The first two tiles are held and the second 6 is not; the counters must not keep a partial
    // removal.
    EXPECT_FALSE(logic.RemoveTileCounts(counts, list, 3));
    EXPECT_EQ(counts, Counts({0x05, 0x06}));
    EXPECT_TRUE(logic.RemoveTileCounts(counts, list, 2));
    EXPECT_EQ(counts, TileCounts {});
    // An empty list succeeds even with a null pointer, but a tile whose counter is 0 cannot be
    // removed.
    EXPECT_TRUE(logic.RemoveTileCounts(counts, nullptr, 0));
    EXPECT_FALSE(logic.RemoveTileCount(counts, 0x05));
}

// Every row hands an operation something no hand of the game can be and
// checks that it is refused and leaves its input as it was.
TEST(MahjongRefusals, HostileInputChangesNothing)
{
    const CGameLogic logic;
    const TileCounts hand = With(kNineGates, {0x05});
    // Each of these melds breaks one rule: one more meld than a hand has places for, a provider
    // other than chair 0 or 1, a kind that is no meld, a chow that would run past 9, and an
    // exposed flag that is neither 0 nor 1.
    const std::vector<tagMeldRecord> fiveMelds(5, tagMeldRecord {ActionPeng, 0x31, 1, 0, 0});
    const std::vector<tagMeldRecord> farChair = {{ActionPeng, 0x31, 1, 0, 2}};
    const std::vector<tagMeldRecord> badKind = {{ActionTing, 0x31, 1, 0, 0}};
    const std::vector<tagMeldRecord> badCentre = {{ActionChiLeft, 0x09, 1, 0, 0}};
    const std::vector<tagMeldRecord> badFlag = {{ActionPeng, 0x31, 2, 0, 0}};
    // The meld is preset to a kind, centre and provider that none of the rejected records carry,
    // so a field stored before the refusal would show. The size is passed apart from the bytes so
    // that a record can be declared shorter than its buffer.
    auto unchangedRead = [](std::vector<std::uint8_t> bytes, std::size_t size) {
        tagMeldRecord meld {ActionGang, 0x02, 0, 0, 1};
        const tagMeldRecord before = meld;
        return !ReadMeldRecord(bytes.data(), size, meld) && meld.kind == before.kind && meld.centre == before.centre
            && meld.provider == before.provider;
    };
    // The function returns true when the input was refused and what the row watches is unchanged.
    struct Row {
        std::string name;
        std::function<bool()> refused;
    };
    const Row rows[] = {
        {"15 tiles to counters", [&] {
             // No tile occurs more than three times, so the count of 15 is the one reason to
             // refuse.
             const TileCode tiles[15] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
             TileCounts counts = hand;
             return logic.TilesToCounts(tiles, 15, counts) == 0 && counts == hand;
         }},
        {"invalid code to counters", [&] {
             // The valid tile comes first, to show that it is not counted before the bad one is
             // found.
             const TileCode tiles[] = {0x01, 0x0A};
             TileCounts counts = hand;
             return logic.TilesToCounts(tiles, 2, counts) == 0 && counts == hand;
         }},
        {"five copies to counters", [&] {
             const TileCode tiles[] = {1, 1, 1, 1, 1};
             TileCounts counts = hand;
             return logic.TilesToCounts(tiles, 5, counts) == 0 && counts == hand;
         }},
        {"counters of 15 tiles to tiles", [&] {
             // The output starts as zeros, so a first tile written before the refusal would be
             // seen.
             TileCode out[kMaxHandTiles] = {};
             return logic.CountsToTiles(With(hand, {0x31}), out, kMaxHandTiles) == 0 && out[0] == 0;
         }},
        {"a counter of 200 to tiles", [&] {
             TileCounts counts {};
             counts[3] = 200;
             TileCode out[kMaxHandTiles] = {};
             return logic.CountsToTiles(counts, out, kMaxHandTiles) == 0 && out[0] == 0;
         }},
        {"removing from 15 tiles", [&] {
             TileCode tiles[15] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
             const TileCode list[] = {1};
             return !logic.RemoveTiles(tiles, 15, list, 1) && tiles[0] == 1 && tiles[1] == 1;
         }},
        {"removing a 0 from a hand that lost a tile", [&] {
             TileCode tiles[] = {0x05};
             // The 0 must not match a place that was emptied when the 5 was taken out.
             const TileCode list[] = {0x05, 0x00};
             return !logic.RemoveTiles(tiles, 1, list, 2) && tiles[0] == 0x05;
         }},
        {"removing a hostile code from counters", [&] {
             TileCounts counts = hand;
             const TileCode list[] = {0x01, 0xFF};
             return !logic.RemoveTileCounts(counts, list, 2) && !logic.RemoveTileCount(counts, 0xFF)
                 && counts == hand;
         }},
        {"removing 15 tiles from counters", [&] {
             TileCounts counts = hand;
             // The hand's own 14 tiles and one 5 more than it holds.
             const TileCode list[15] = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 5, 5};
             return !logic.RemoveTileCounts(counts, list, 15) && counts == hand;
         }},
        {"a hostile win tile", [&] {
             const TileCounts counts = kNineGates;
             return logic.EvaluateWin(counts, nullptr, 0, 0xFF) == 0 && logic.EvaluateWin(counts, nullptr, 0, 0x0A) == 0;
         }},
        {"five laid melds", [&] {
             // The count starts at 3, so the check for 0 proves that a refusal also resets the
             // choices.
             tagGangChoices choices {3, {1, 2, 3, 4, 5}};
             std::vector<tagAnalyseItem> items;
             return logic.EvaluateWin(Counts({0x05}), fiveMelds.data(), 5, 0x05) == 0
                 && logic.FindReadyHand(Counts({0x05, 0x05}), fiveMelds.data(), 5) == 0
                 && logic.FindGangChoices(Counts({0x31}), fiveMelds.data(), 5, choices) == 0 && choices.count == 0
                 && !logic.SplitHand(Counts({0x05, 0x05}), fiveMelds.data(), 5, items) && items.empty();
         }},
        {"a meld from a chair not at the table", [&] {
             // These tiles win with 0x33 in the named cases, where the laid pung comes from chair
             // 1. The provider is what makes the difference here.
             return logic.EvaluateWin(Counts({0x02, 0x03, 0x04, 0x05, 0x05, 0x05, 0x07, 0x08, 0x09, 0x33}),
                                      farChair.data(), 1, 0x33) == 0
                 && !logic.IsValidMeld(farChair[0]);
         }},
        {"a meld of no meld kind, centre or flag", [&] {
             const TileCounts counts = Counts({0x02, 0x03, 0x04, 0x05, 0x05, 0x05, 0x07, 0x08, 0x09, 0x33});
             return logic.EvaluateWin(counts, badKind.data(), 1, 0x33) == 0
                 && logic.EvaluateWin(counts, badCentre.data(), 1, 0x33) == 0
                 && logic.EvaluateWin(counts, badFlag.data(), 1, 0x33) == 0;
         }},
        {"15 tiles for the ready test", [&] {
             return logic.FindReadyHand(With(hand, {0x31}), nullptr, 0) == 0;
         }},
        {"14 concealed tiles and four laid melds", [&] {
             std::vector<tagAnalyseItem> items;
             // The 14 tiles split by themselves, but four laid melds leave room for just two
             // concealed ones.
             return !logic.SplitHand(hand, kFourPungs.data(), 4, items) && items.empty()
                 && logic.EvaluateWin(hand, kFourPungs.data(), 4, 0) == 0;
         }},
        {"thirteen terminals with a fifteenth tile", [&] {
             // The second 0x31 alone would complete the hand; the extra 0x02 must stop the win.
             return logic.EvaluateWin(With(kThirteen, {0x31, 0x02}), nullptr, 0, 0) == 0;
         }},
        {"a laid pung and four more in hand", [&] {
             // Three copies laid and four in hand make seven of one tile.
             const std::vector<tagMeldRecord> pung = {{ActionPeng, 0x07, 1, 0, 1}};
             tagGangChoices choices;
             return logic.FindGangChoices(Counts({0x07, 0x07, 0x07, 0x07}), pung.data(), 1, choices) == 0;
         }},
        {"a short meld record", [&] { return unchangedRead({ActionPeng, 0x31, 1, 0, 0, 0}, 5); }},
        {"a meld record of chair 2", [&] { return unchangedRead({ActionPeng, 0x31, 1, 0, 2, 0}, 6); }},
        {"a meld record of chair 256", [&] { return unchangedRead({ActionPeng, 0x31, 1, 0, 0, 1}, 6); }},
        {"a meld record of kind 3", [&] { return unchangedRead({0x03, 0x31, 1, 0, 0, 0}, 6); }},
        {"a meld record of tile 0x0A", [&] { return unchangedRead({ActionPeng, 0x0A, 1, 0, 0, 0}, 6); }},
    };
    // EXPECT lets the remaining rows run after a failure, and the name tells which one failed.
    for (const Row& row : rows)
        EXPECT_TRUE(row.refused()) << row.name;
}

TEST(MahjongMeldRecord, ReadsWhatItWrites)
{
    const tagMeldRecord meld {ActionGang, 0x35, 0, 0, 1};
    std::uint8_t bytes[kMeldRecordSize] = {};
    WriteMeldRecord(meld, bytes);
    // The provider is the last two bytes, low byte first, so chair 1 is written as 01 00.
    const std::uint8_t expected[kMeldRecordSize] = {0x10, 0x35, 0x00, 0x00, 0x01, 0x00};
    EXPECT_TRUE(std::equal(bytes, bytes + kMeldRecordSize, expected));
    tagMeldRecord read;
    ASSERT_TRUE(ReadMeldRecord(bytes, sizeof bytes, read));
    EXPECT_EQ(read.kind, meld.kind);
    EXPECT_EQ(read.centre, meld.centre);
    EXPECT_EQ(read.exposed, 0);
    EXPECT_EQ(read.provider, 1);
    // A record of kind 0 is an empty place: it is accepted whatever its other bytes hold, and the
    // provider reads as 0 and not as 0x7777.
    const std::uint8_t empty[kMeldRecordSize] = {0, 0x77, 0x77, 0, 0x77, 0x77};
    ASSERT_TRUE(ReadMeldRecord(empty, sizeof empty, read));
    EXPECT_EQ(read.kind, 0);
    EXPECT_EQ(read.provider, 0);
}

} // namespace
