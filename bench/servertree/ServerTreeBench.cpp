// The server tree with 10,000 servers (50 kinds of 200 servers under one
// type), filled through the server list model as a logon fills it, and one
// full paint of the tree with its rows open. Run by hand:
//   build/bench/servertree_bench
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

    void Fill()
    {
        const Records& records = BenchRecords();
        const tagListTypeRecord types[] = {listrecords::Type(1, u"棋牌游戏")};
        model.InsertTypes(types, 1);
        model.InsertKinds(records.kinds.data(), records.kinds.size());
        model.InsertServers(records.servers.data(), records.servers.size());
    }
};

void BM_FillTree(benchmark::State& state)
{
    WindowTesting::HeadlessApplication();
    for (auto _ : state) {
        TreeRig rig;
        rig.Fill();
        benchmark::DoNotOptimize(rig.view.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kKinds * kServersPerKind);
}
BENCHMARK(BM_FillTree)->Unit(benchmark::kMillisecond);

void BM_PaintTree(benchmark::State& state)
{
    WindowTesting::HeadlessApplication();
    TreeRig rig;
    rig.Fill();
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

}

BENCHMARK_MAIN();
