// The rules engine against the brute-force oracle over every single-suit
// hand of each concealed size the game uses and over seeded random hands of
// the round's tile set with melds on the table: the win test, the ready
// test, the discard that must keep a ready hand ready, and every split.
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "GameLogic.h"
#include "HandSets.h"
#include "WinOracle.h"

using namespace mahjong;

namespace {

oracle::Hand ToOracle(const TileCounts& counts)
{
    oracle::Hand hand {};
    for (int k = 0; k < kTileKinds; ++k)
        hand[k] = counts[k];
    return hand;
}

// The engine's splits in the oracle's form: only the melds found in the
// concealed tiles, each chow named by its lowest tile.
std::set<oracle::Split> EngineSplits(const CGameLogic& logic, const handsets::GeneratedHand& hand, bool& repeated)
{
    std::vector<tagAnalyseItem> items;
    logic.SplitHand(hand.concealed, hand.melds.data(), hand.melds.size(), items);
    std::set<oracle::Split> splits;
    for (const tagAnalyseItem& item : items) {
        oracle::Split split {oracle::KindOf(item.eye), {}};
        for (std::size_t m = hand.melds.size(); m < kMaxMelds; ++m)
            if (item.kinds[m] != 0)
                split.melds.emplace_back(item.kinds[m], oracle::KindOf(item.centres[m]));
        std::sort(split.melds.begin(), split.melds.end());
        repeated = repeated || !splits.insert(split).second;
    }
    return splits;
}

std::string Describe(const handsets::GeneratedHand& hand)
{
    std::string text = "concealed";
    char buffer[16];
    for (int k = 0; k < kTileKinds; ++k)
        for (int c = 0; c < hand.concealed[k]; ++c)
            std::snprintf(buffer, sizeof buffer, " %02x", oracle::TileOf(k)), text += buffer;
    text += " laid";
    for (const tagMeldRecord& meld : hand.melds)
        std::snprintf(buffer, sizeof buffer, " %02x/%02x", meld.kind, meld.centre), text += buffer;
    return text;
}

struct Tally {
    int hands = 0;
    int winning = 0;
    int ready = 0;
};

// Compares one hand; the tile taken out and put back as the win tile and
// the discard are drawn from the generator so that they vary over the set.
void Compare(const CGameLogic& logic, const handsets::GeneratedHand& hand, oracle::WinOracle& rules,
             std::mt19937& random, Tally& tally)
{
    const oracle::Hand concealed = ToOracle(hand.concealed);
    const std::size_t meldCount = hand.melds.size();
    const bool wins = rules.Wins(concealed);
    const bool ready = rules.Ready(concealed);
    ++tally.hands;
    tally.winning += wins;
    tally.ready += ready;
    ASSERT_EQ(logic.EvaluateWin(hand.concealed, hand.melds.data(), meldCount, 0) != 0, wins) << Describe(hand);
    ASSERT_EQ(logic.FindReadyHand(hand.concealed, hand.melds.data(), meldCount) != 0, ready) << Describe(hand);

    bool repeated = false;
    ASSERT_EQ(EngineSplits(logic, hand, repeated), rules.Splits(concealed)) << Describe(hand);
    ASSERT_FALSE(repeated) << Describe(hand);

    // The same hand as a 13-tile hand and the tile that completes it.
    int kind = int(random() % kTileKinds);
    while (hand.concealed[kind] == 0)
        kind = (kind + 1) % kTileKinds;
    TileCounts before = hand.concealed;
    --before[kind];
    ASSERT_EQ(logic.EvaluateWin(before, hand.melds.data(), meldCount, oracle::TileOf(kind)) != 0, wins)
        << Describe(hand) << " adding " << kind;

    // A discard, held or not, and whether the hand still waits.
    const int discard = int(random() % kPlayableKinds);
    ASSERT_EQ(logic.DiscardKeepsReady(hand.concealed, hand.melds.data(), meldCount, oracle::TileOf(discard)),
              rules.WaitsAfterDiscard(concealed, discard))
        << Describe(hand) << " discarding " << discard;
}

TEST(MahjongRulesAgainstOracle, SingleSuitHandsOfEverySize)
{
    const CGameLogic logic;
    std::mt19937 random(7);
    for (int tiles : {14, 11, 8, 5, 2}) {
        const std::vector<handsets::GeneratedHand> hands = handsets::SingleSuitHands(tiles);
        oracle::WinOracle rules(handsets::SingleSuitMelds((14 - tiles) / 3));
        Tally tally;
        for (const handsets::GeneratedHand& hand : hands) {
            Compare(logic, hand, rules, random, tally);
            if (HasFatalFailure())
                return;
        }
        std::printf("single suit, %2d concealed tiles: %6d hands, %5d winning, %6d ready\n", tiles, tally.hands,
                    tally.winning, tally.ready);
        EXPECT_GT(tally.winning, 0);
    }
}

// The round's tiles, then every number suit the engine accepts.
TEST(MahjongRulesAgainstOracle, RandomHandsWithLaidMelds)
{
    const CGameLogic logic;
    std::mt19937 random(11);
    for (bool allSuits : {false, true}) {
        Tally tally;
        for (const handsets::GeneratedHand& hand : handsets::RandomHands(20261218, allSuits ? 5000 : 20000, allSuits)) {
            oracle::WinOracle rules(hand.melds);
            Compare(logic, hand, rules, random, tally);
            if (HasFatalFailure())
                return;
        }
        std::printf("random with laid melds, %s: %6d hands, %5d winning, %6d ready\n",
                    allSuits ? "three suits" : "round tiles", tally.hands, tally.winning, tally.ready);
        EXPECT_GT(tally.winning, tally.hands / 20);
        EXPECT_GT(tally.ready, tally.hands / 5);
    }
}

} // namespace
