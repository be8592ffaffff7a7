// The console report of a benchmark that times a path of ours and its floor
// (plain code doing the least the same work needs) at the same sizes, with
// one closing table: per size both times per iteration and their ratio.
// Runs are matched by name: "<path>/<size>" against "<floor>/<size>". On a
// busy machine run it with --benchmark_repetitions=N: the medians are used.
// Benchmarks that time both by turns (TimedByTurns.h) get tables of their
// own: per size the medians over the repetitions.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    // Only tables by turns, added with AddByTurns.
    FloorRatioReporter() = default;
    FloorRatioReporter(std::string pathName, std::string floorName)
    {
        AddPair(std::move(pathName), std::move(floorName));
    }

    // Another path and its floor, with a closing table of their own.
    void AddPair(std::string pathName, std::string floorName)
    {
        m_pairs.emplace_back(std::move(pathName), std::move(floorName));
    }

    // A benchmark "<name>/<size>" that timed ours and the floor by turns,
    // in blocks of `block` items; the table names the two sides.
    void AddByTurns(std::string name, std::string oursLabel, std::string floorLabel, int block)
    {
        m_byTurns.push_back({std::move(name), std::move(oursLabel), std::move(floorLabel), block, {}});
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        KeepByTurns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const std::size_t slash = name.find('/');
            if (slash == std::string::npos || run.iterations == 0 || run.error_occurred)
                continue;
            // With --benchmark_repetitions the median stands for the size;
            // the other aggregates are left out.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const std::size_t end = name.find('/', slash + 1);
            const long size = std::atol(name.substr(slash + 1, end - slash - 1).c_str());
            const std::string kind = name.substr(0, slash);
            // In nanoseconds, whatever unit the benchmark reports in.
            if (median || m_medians.count({size, kind}) == 0)
                m_times[size][kind] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            if (median)
                m_medians.insert({size, kind});
        }
    }

    // The closing tables, one per pair; a size is shown only when both kinds ran.
    void PrintRatios() const
    {
        for (const auto& [pathName, floorName] : m_pairs) {
            std::printf("\n%8s  %14s  %14s  %6s\n", "size", pathName.c_str(), floorName.c_str(), "ratio");
            for (const auto& [size, kinds] : m_times) {
                const auto path = kinds.find(pathName);
                const auto floor = kinds.find(floorName);
                if (path == kinds.end() || floor == kinds.end() || floor->second <= 0)
                    continue;
                std::printf("%8ld  %11.2f us  %11.2f us  %5.2fx\n", size, path->second / 1000.0, floor->second / 1000.0,
                            path->second / floor->second);
            }
        }
        for (const ByTurns& table : m_byTurns)
            PrintByTurns(table);
    }

private:
    struct ByTurns {
        std::string name;
        std::string oursLabel;
        std::string floorLabel;
        int block;
        // Per size, each repetition's time per item: ours and the floor's.
        std::map<long, std::vector<std::pair<double, double>>> runs;
    };

    void KeepByTurns(const std::vector<Run>& runs)
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || !run.counters.count("ours_ns")
                || !run.counters.count("floor_ns"))
                continue;
            const std::string name = run.benchmark_name();
            for (ByTurns& table : m_byTurns) {
                if (name.rfind(table.name + "/", 0) != 0)
                    continue;
                const long size = std::atol(name.c_str() + table.name.size() + 1);
                table.runs[size].emplace_back(run.counters.at("ours_ns"), run.counters.at("floor_ns"));
            }
        }
    }

    static double Median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    static void PrintByTurns(const ByTurns& table)
    {
        if (table.runs.empty())
            return;
        const std::size_t repetitions = table.runs.begin()->second.size();
        std::printf("\n%s by turns, blocks of %d of each (medians of %zu run%s):\n", table.name.c_str(), table.block,
                    repetitions, repetitions == 1 ? "" : "s");
        std::printf("%8s  %14s  %14s  %6s\n", "size", table.oursLabel.c_str(), table.floorLabel.c_str(), "ratio");
        for (const auto& [size, runs] : table.runs) {
            std::vector<double> ours, floors, ratios;
            for (const auto& [path, floor] : runs) {
                ours.push_back(path);
                floors.push_back(floor);
                ratios.push_back(path / floor);
            }
            std::printf("%8ld  %11.2f us  %11.2f us  %5.2fx\n", size, Median(ours) / 1000.0, Median(floors) / 1000.0,
                        Median(ratios));
        }
    }

    std::vector<ByTurns> m_byTurns;
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::map<long, std::map<std::string, double>> m_times;
    std::set<std::pair<long, std::string>> m_medians;
};
