// The rules engine's ready-hand and win tests per hand against the
// brute-force oracle of the tests, on the same hands in the same run: the
// seeded random hands of the round's tile set with melds on the table, and
// every 40th single-suit hand of 14 tiles (the densest hands, where most
// discards leave a wait to search), and the single-suit hands that are not
// ready (every discard and tile tried). The oracle answers each query
// afresh.
// At the end the mean time per query of both and their ratio are printed.
#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "GameLogic.h"
#include "HandSets.h"
#include "WinOracle.h"

using namespace mahjong;

namespace {

struct BenchHand {
    handsets::GeneratedHand whole;
    TileCounts before;  // the hand less one tile
    TileCode added = 0; // that tile
};

std::vector<BenchHand> Prepare(std::vector<handsets::GeneratedHand> hands)
{
    std::vector<BenchHand> prepared;
    for (const handsets::GeneratedHand& hand : hands) {
        BenchHand bench {hand, hand.concealed, 0};
        for (int k = kTileKinds - 1; k >= 0; --k)
            if (hand.concealed[k] > 0) {
                --bench.before[k];
                bench.added = oracle::TileOf(k);
                break;
            }
        prepared.push_back(bench);
    }
    return prepared;
}

const std::vector<BenchHand>& RandomSet()
{
    static const std::vector<BenchHand> hands = Prepare(handsets::RandomHands(20261218, 2000));
    return hands;
}

const std::vector<BenchHand>& SingleSuitSet()
{
    static const std::vector<BenchHand> hands = [] {
        std::vector<handsets::GeneratedHand> all = handsets::SingleSuitHands(14), some;
        for (std::size_t i = 0; i < all.size(); i += 40)
            some.push_back(all[i]);
        return Prepare(some);
    }();
    return hands;
}

// Single-suit 14-tile hands that are not ready: the ready test has to try
// every discard and every tile, the slowest path.
const std::vector<BenchHand>& NotReadySet()
{
    static const std::vector<BenchHand> hands = [] {
        std::vector<handsets::GeneratedHand> some;
        oracle::WinOracle rules({});
        for (const handsets::GeneratedHand& hand : handsets::SingleSuitHands(14)) {
            oracle::Hand counts {};
            for (int k = 0; k < kTileKinds; ++k)
                counts[k] = hand.concealed[k];
            if (!rules.Ready(counts))
                some.push_back(hand);
        }
        return Prepare(some);
    }();
    return hands;
}

const std::vector<BenchHand>& SetOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? RandomSet() : state.range(0) == 1 ? SingleSuitSet() : NotReadySet();
}

oracle::Hand ToOracle(const TileCounts& counts)
{
    oracle::Hand hand {};
    for (int k = 0; k < kTileKinds; ++k)
        hand[k] = counts[k];
    return hand;
}

void EngineReady(benchmark::State& state)
{
    const CGameLogic logic;
    const auto& hands = SetOf(state);
    std::size_t next = 0;
    for (auto _ : state) {
        const BenchHand& hand = hands[next++ % hands.size()];
        benchmark::DoNotOptimize(
            logic.FindReadyHand(hand.whole.concealed, hand.whole.melds.data(), hand.whole.melds.size()));
    }
}

void OracleReady(benchmark::State& state)
{
    const auto& hands = SetOf(state);
    std::size_t next = 0;
    for (auto _ : state) {
        const BenchHand& hand = hands[next++ % hands.size()];
        oracle::WinOracle rules(hand.whole.melds);
        benchmark::DoNotOptimize(rules.Ready(ToOracle(hand.whole.concealed)));
    }
}

void EngineWin(benchmark::State& state)
{
    const CGameLogic logic;
    const auto& hands = SetOf(state);
    std::size_t next = 0;
    for (auto _ : state) {
        const BenchHand& hand = hands[next++ % hands.size()];
        benchmark::DoNotOptimize(
            logic.EvaluateWin(hand.before, hand.whole.melds.data(), hand.whole.melds.size(), hand.added));
    }
}

void OracleWin(benchmark::State& state)
{
    const auto& hands = SetOf(state);
    std::size_t next = 0;
    for (auto _ : state) {
        const BenchHand& hand = hands[next++ % hands.size()];
        oracle::WinOracle rules(hand.whole.melds);
        benchmark::DoNotOptimize(rules.Wins(ToOracle(hand.whole.concealed)));
    }
}

// Argument "set": 0 random hands with melds, 1 single-suit hands, 2
// single-suit hands that are not ready.
BENCHMARK(EngineReady)->ArgName("set")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(OracleReady)->ArgName("set")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineWin)->ArgName("set")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(OracleWin)->ArgName("set")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// Keeps each run's mean time per query to print the comparison at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_microseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        for (const char* test : {"Ready", "Win"})
            for (const char* set : {"set:0", "set:1", "set:2"}) {
                const auto engine = m_microseconds.find(std::string("Engine") + test + "/" + set);
                const auto oracle = m_microseconds.find(std::string("Oracle") + test + "/" + set);
                if (engine == m_microseconds.end() || oracle == m_microseconds.end())
                    continue;
                std::printf("%-5s %-27s engine %9.3f us  oracle %10.3f us  oracle/engine %8.1f\n", test,
                            set[4] == '0'   ? "random hands with melds:"
                                : set[4] == '1' ? "single-suit 14-tile hands:"
                                                : "single-suit, not ready:",
                            engine->second, oracle->second, oracle->second / engine->second);
            }
    }

private:
    std::map<std::string, double> m_microseconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
