// Times a path of ours and its floor by turns inside one benchmark: a block
// of items of ours, then a block of the floor's, again and again, so that
// whatever load a shared machine puts on the run falls on both alike. Timed
// one after the other, in benchmarks of their own, the two can meet loads a
// third apart; by turns their ratio moves by a few hundredths.
//
// Each side runs `count` items and gives the seconds they took (its own
// measure: wall time of the block, or the sum of what each item timed), or a
// negative value when it failed. The iteration's time is our block's; the
// counters ours_ns and floor_ns are each side's time per item, which
// FloorRatioReporter::AddByTurns gathers into a closing table.
#pragma once

#include <chrono>

#include <benchmark/benchmark.h>

// Seconds from `start` until now, for steps that time only their work.
inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The wall time of `count` steps, each true when it went through; negative
// when one failed.
template <typename Step> double SecondsOfSteps(int count, Step&& step)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        if (!step())
            return -1;
    }
    return SecondsSince(start);
}

// The sum of what `count` steps timed themselves, each its seconds or a
// negative value when it failed; negative when one failed.
template <typename Step> double SummedSeconds(int count, Step&& step)
{
    double total = 0;
    for (int i = 0; i < count; ++i) {
        const double seconds = step();
        if (seconds < 0)
            return -1;
        total += seconds;
    }
    return total;
}

template <typename Ours, typename Floor>
void TimeByTurns(benchmark::State& state, int block, Ours&& ours, Floor&& floor)
{
    double oursSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        const double oursBlock = ours(block);
        const double floorBlock = oursBlock < 0 ? -1 : floor(block);
        if (oursBlock < 0 || floorBlock < 0) {
            state.SkipWithError(oursBlock < 0 ? "our path failed" : "the floor failed");
            return;
        }
        oursSeconds += oursBlock;
        floorSeconds += floorBlock;
        state.SetIterationTime(oursBlock);
    }
    const double items = double(state.iterations()) * block;
    if (items == 0 || floorSeconds <= 0)
        return;
    state.counters["ours_ns"] = oursSeconds / items * 1e9;
    state.counters["floor_ns"] = floorSeconds / items * 1e9;
    state.counters["ratio"] = oursSeconds / floorSeconds;
}
