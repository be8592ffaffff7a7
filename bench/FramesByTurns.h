// A table bench's busiest frame drawn by turns (TimedByTurns.h): a block of
// frames through the view, then a block of the floor's, again and again, so
// that the load of a shared machine falls on both alike. Its closing table
// (FloorRatioReporter::AddByTurns) gives each side's time per frame.
#pragma once

#include "TimedByTurns.h"

// Frames a side draws at a turn: some milliseconds of each, so that a turn
// outlasts the scheduler's slices and neither side's caches last into the
// other's.
constexpr int kFramesPerTurn = 8;

// Repetitions of a by-turns benchmark, whose median its closing table gives:
// on a machine shared with other work one repetition of a second or two can
// meet more of that work than the next, on both sides but not in equal
// measure, and the median of five moves less than any one of them.
constexpr int kTurnRepetitions = 5;

template <typename View, typename Floor> void FramesByTurns(benchmark::State& state, View&& viewFrame, Floor&& floorFrame)
{
    TimeByTurns(
        state, kFramesPerTurn,
        [&](int count) {
            return SecondsOfSteps(count, [&] {
                viewFrame();
                return true;
            });
        },
        [&](int count) {
            return SecondsOfSteps(count, [&] {
                floorFrame();
                return true;
            });
        });
}
