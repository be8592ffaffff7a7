// The console report of a table bench that times its busiest frame twice:
// through the view ("...ThroughTheView") and as its QPainter floor
// ("...QPainter"). After the usual table it prints one line with both times
// and their ratio, under the bench's own title and ratio label, e.g.
// "busiest frame: view 0.807 ms, QPainter floor 0.538 ms, ratio 1.50".
// With --benchmark_repetitions the medians stand for the runs. The two drawn
// by turns ("BusiestFrameByTurns/1", FramesByTurns.h) get the table of
// their own that follows.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FloorRatioReporter.h"
#include "FramesByTurns.h"

class BusiestFrameReporter : public FloorRatioReporter {
public:
    BusiestFrameReporter(const char* title, const char* ratioLabel) : m_title(title), m_ratioLabel(ratioLabel)
    {
        AddByTurns("BusiestFrameByTurns", "view", "QPainter", kFramesPerTurn);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        FloorRatioReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The other aggregates (deviation, variation) are no times.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const double ms = run.GetAdjustedRealTime();
            if (run.benchmark_name().find("ThroughTheView") != std::string::npos)
                m_view = ms;
            else if (run.benchmark_name().find("QPainter") != std::string::npos)
                m_floor = ms;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_view > 0 && m_floor > 0)
            std::printf("%s: view %.3f ms, QPainter floor %.3f ms, %s %.2f\n", m_title, m_view, m_floor, m_ratioLabel,
                        m_view / m_floor);
        PrintRatios();
    }

private:
    const char* m_title;
    const char* m_ratioLabel;
    double m_view = 0;
    double m_floor = 0;
};

// The benches' main: runs what the command line selects and reports it.
inline int RunBusiestFrameBenchmarks(int argc, char** argv, const char* title, const char* ratioLabel)
{
    benchmark::Initialize(&argc, argv);
    BusiestFrameReporter reporter(title, ratioLabel);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
