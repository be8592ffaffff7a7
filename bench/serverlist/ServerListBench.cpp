// The server list model filled as the logon server would fill it: 20 kinds
// (one of them hot), 200 stations and N servers spread over them, sent in
// messages that fit the socket's 16,376 data bytes. Then the online-count
// updates the room and the online-count messages make.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ListRecordBuilders.h"
#include "LogonCommands.h"
#include "ServerListManager.h"
#include "ServerListMessage.h"

namespace {

using namespace listrecords;

constexpr size_t kLargestMessage = 16376;
constexpr WORD kKinds = 20;
constexpr WORD kStationsPerKind = 10;
constexpr WORD kFirstKind = 300;

// A view that only keeps a node handle per item, as the tree does.
class NodeOnlySink : public IServerListSink {
public:
    bool ExpandListEntry(CListItem* item) override { return item->GetTreeNode() != nullptr; }
    void RefreshListEntry(CListItem*) override { ++refreshes; }
    void AddListEntry(CListItem* item) override { item->SetTreeNode(reinterpret_cast<void*>(++nodes)); }
    size_t nodes = 0;
    size_t refreshes = 0;
};

struct Message {
    WORD sub;
    std::vector<BYTE> payload;
};

template <typename Record>
void split(std::vector<Message>& messages, WORD sub, const std::vector<Record>& records)
{
    const size_t perMessage = kLargestMessage / Record::kWireSize;
    for (size_t first = 0; first < records.size(); first += perMessage) {
        size_t end = std::min(records.size(), first + perMessage);
        std::vector<Record> batch(records.begin() + first, records.begin() + end);
        messages.push_back({sub, Payload(batch)});
    }
}

std::vector<tagListServerRecord> serverRecords(int serverCount)
{
    std::vector<tagListServerRecord> servers;
    for (int i = 0; i < serverCount; ++i) {
        WORD kind = static_cast<WORD>(kFirstKind + i % kKinds);
        // Every fifth server directly under its kind, the others below one
        // of the kind's stations.
        WORD station = i % 5 == 0 ? 0 : static_cast<WORD>(1 + (i / kKinds) % kStationsPerKind);
        servers.push_back(Server(kind, static_cast<WORD>(i + 1), station, static_cast<DWORD>(i % 300)));
    }
    return servers;
}

std::vector<Message> serverList(int serverCount)
{
    std::vector<Message> messages;
    split(messages, logon::kSubListTypes, std::vector {Type(3), Type(9)});
    std::vector<tagListKindRecord> kinds;
    for (WORD k = 0; k < kKinds; ++k)
        kinds.push_back(Kind(3, static_cast<WORD>(kFirstKind + k), 0, u"torvane10.exe"));
    split(messages, logon::kSubListKinds, kinds);
    std::vector<tagListStationRecord> stations;
    for (WORD k = 0; k < kKinds; ++k) {
        for (WORD s = 1; s <= kStationsPerKind; ++s) {
            // Stations 6 to 10 hang below stations 1 to 5.
            WORD parent = s > 5 ? static_cast<WORD>(s - 5) : WORD(0);
            stations.push_back(Station(static_cast<WORD>(kFirstKind + k), parent, s));
        }
    }
    split(messages, logon::kSubListStations, stations);
    split(messages, logon::kSubListServers, serverRecords(serverCount));
    messages.push_back({logon::kSubListFinished, {}});
    return messages;
}

std::unique_ptr<CServerListManager> newModel(NodeOnlySink& sink)
{
    ServerListEnvironment environment;
    environment.isProgramInstalled = [](const WCHAR*) { return true; };
    auto model = std::make_unique<CServerListManager>(environment);
    model->SetListSink(&sink);
    return model;
}

void fill(CServerListManager& model, const std::vector<Message>& messages)
{
    HotGameState hotGames;
    hotGames.hotKindIds = {kFirstKind};
    for (const Message& message : messages) {
        bool handled = HandleServerListMessage(model, hotGames, message.sub, message.payload.data(),
                                               static_cast<WORD>(message.payload.size()));
        if (!handled)
            std::abort();
    }
}

void BM_FillServerList(benchmark::State& state)
{
    const std::vector<Message> messages = serverList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        NodeOnlySink sink;
        auto model = newModel(sink);
        fill(*model, messages);
        benchmark::DoNotOptimize(sink.nodes);
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["messages"] = static_cast<double>(messages.size());
    state.counters["servers/s"] = benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillServerList)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// What a room does with its user count: find its server, set the count.
void BM_ServerOnlineUpdates(benchmark::State& state)
{
    const int serverCount = static_cast<int>(state.range(0));
    NodeOnlySink sink;
    auto model = newModel(sink);
    fill(*model, serverList(serverCount));
    const std::vector<tagListServerRecord> servers = serverRecords(serverCount);
    DWORD count = 0;
    for (auto _ : state) {
        for (const tagListServerRecord& server : servers)
            model->UpdateServerOnline(model->FindServerItem(server.kindId, server.serverId), ++count);
    }
    state.counters["updates/s"] = benchmark::Counter(static_cast<double>(serverCount) * state.iterations(),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ServerOnlineUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The online-count message of a room: every kind's count, then the total.
void BM_KindOnlineUpdates(benchmark::State& state)
{
    NodeOnlySink sink;
    auto model = newModel(sink);
    fill(*model, serverList(10000));
    DWORD count = 0;
    for (auto _ : state) {
        DWORD total = 0;
        for (WORD k = 0; k < kKinds; ++k) {
            model->UpdateKindOnline(static_cast<WORD>(kFirstKind + k), ++count);
            total += count;
        }
        model->UpdateTotalOnline(total);
    }
}
BENCHMARK(BM_KindOnlineUpdates)->Unit(benchmark::kMicrosecond);

// For comparison: the duplicate test made by searching the tree below the
// kind, as a model without index maps would for every server it inserts.
void BM_DuplicateTestByTreeSearch(benchmark::State& state)
{
    const int serverCount = static_cast<int>(state.range(0));
    NodeOnlySink sink;
    auto model = newModel(sink);
    fill(*model, serverList(serverCount));
    const std::vector<tagListServerRecord> servers = serverRecords(serverCount);
    for (auto _ : state) {
        for (const tagListServerRecord& server : servers) {
            CListKind* kind = model->FindKindItem(server.kindId);
            benchmark::DoNotOptimize(kind->SearchServerItem(server.kindId, server.serverId, true));
        }
    }
}
BENCHMARK(BM_DuplicateTestByTreeSearch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
