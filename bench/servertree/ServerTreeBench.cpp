// The server tree with 10,000 servers (50 kinds of 200 servers under one
// type), filled through the server list model as a logon fills it: once
// through the real tree view, and once through the model alone (a sink that
// only keeps a node handle per item), the floor the view adds to. Then one
// full paint of the tree with its rows open. Making and destroying the
// windows and the model are outside the timed part. Run by hand:
//   build/bench/servertree_bench
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CWnd.h"
#include "WindowTesting.h"

#include "ListRecordBuilders.h"
#include "ServerItemView.h"
#include "ServerListManager.h"

namespace {

constexpr int kKinds = 50;
constexpr int kServersPerKind = 200;

ServerListEnvironment BenchEnvironment()
{
    ServerListEnvironment environment;
    environment.isProgramInstalled = [](const WCHAR*) { return false; };
    environment.clientText = [](const WCHAR*, const WCHAR* builtInText) { return CString(builtInText); };
    return environment;
}

struct Records {
    std::vector<tagListKindRecord> kinds;
    std::vector<tagListServerRecord> servers;
};

const Records& BenchRecords()
{
    static const Records records = [] {
        Records made;
        for (int k = 0; k < kKinds; ++k) {
            WORD kindId = WORD(100 + k);
            made.kinds.push_back(listrecords::Kind(1, kindId, 0, u"game10.exe", u"牌类游戏"));
            for (int s = 0; s < kServersPerKind; ++s)
                made.servers.push_back(listrecords::Server(kindId, WORD(s + 1), 0, DWORD(s), u"游戏房间"));
        }
        return made;
    }();
    return records;
}

void FillModel(CServerListManager& model)
{
    const Records& records = BenchRecords();
    const tagListTypeRecord types[] = {listrecords::Type(1, u"棋牌游戏")};
    model.InsertTypes(types, 1);
    model.InsertKinds(records.kinds.data(), records.kinds.size());
    model.InsertServers(records.servers.data(), records.servers.size());
}

// A frame, the tree in it and the model bound to it.
struct TreeRig {
    CWnd frame;
    CServerItemView view{ServerTreeSettings{}};
    CServerListManager model{BenchEnvironment()};

    TreeRig()
    {
        frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 700, nullptr, 0);
        view.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 700}, &frame, 1032);
        view.InitServerItemView(nullptr);
        view.LoadButtonImages(330, 331, RGB(255, 0, 255));
        model.SetListSink(&view);
    }
};

// The model's own work: a view that only keeps a node handle per item.
class NodeOnlySink : public IServerListSink {
public:
    bool ExpandListEntry(CListItem* item) override { return item->GetTreeNode() != nullptr; }
    void RefreshListEntry(CListItem*) override {}
    void AddListEntry(CListItem* item) override { item->SetTreeNode(reinterpret_cast<void*>(++m_nodes)); }

private:
    size_t m_nodes = 0;
};

void BM_FillTree(benchmark::State& state)
{
    WindowTesting::HeadlessApplication();
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<TreeRig>();
        state.ResumeTiming();
        FillModel(rig->model);
        benchmark::DoNotOptimize(rig->model.GetServerItem(kKinds * kServersPerKind - 1)->GetTreeNode());
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kKinds * kServersPerKind);
}
BENCHMARK(BM_FillTree)->Unit(benchmark::kMillisecond);

void BM_FillModelAlone(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        NodeOnlySink sink;
        auto model = std::make_unique<CServerListManager>(BenchEnvironment());
        model->SetListSink(&sink);
        state.ResumeTiming();
        FillModel(*model);
        benchmark::DoNotOptimize(model->GetServerItem(kKinds * kServersPerKind - 1)->GetTreeNode());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kKinds * kServersPerKind);
}
BENCHMARK(BM_FillModelAlone)->Unit(benchmark::kMillisecond);

void BM_PaintTree(benchmark::State& state)
{
    WindowTesting::HeadlessApplication();
    TreeRig rig;
    FillModel(rig.model);
    rig.model.ExpandItem(rig.model.GetInsideItem(0));
    rig.model.ExpandItem(rig.model.GetTypeItem(0));
    for (int k = 0; k < kKinds; ++k)
        rig.model.ExpandItem(rig.model.GetKindItem(k));
    WindowTesting::ProcessPendingMessages();
    for (auto _ : state) {
        rig.view.Invalidate(FALSE);
        rig.view.UpdateWindow();
    }
}
BENCHMARK(BM_PaintTree)->Unit(benchmark::kMillisecond);

// Prints as the console reporter does, then the fill through the view
// against the model alone.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // One run each, or the median of repetitions.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && m_medians.count(run.run_name.function_name) == 0)
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
                m_medians.insert(run.run_name.function_name);
            }
        }
    }
    void PrintRatio() const
    {
        auto tree = m_times.find("BM_FillTree");
        auto model = m_times.find("BM_FillModelAlone");
        if (tree == m_times.end() || model == m_times.end() || model->second <= 0)
            return;
        std::printf("\n%d servers: tree %.2f ms / model alone %.2f ms = %.2f\n", kKinds * kServersPerKind,
                    tree->second, model->second, tree->second / model->second);
    }

private:
    std::map<std::string, double> m_times;
    std::set<std::string> m_medians;
};

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
