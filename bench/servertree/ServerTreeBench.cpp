// The server tree with 10,000 servers (50 kinds of 200 servers under one
// type), filled through the server list model as a logon fills it and
// opened as a finished logon opens it, until it is painted on the screen,
// against its floor: a plain QTreeWidget in a window of the same size
// filled with the same rows (texts, an icon each, bold where the tree's
// are, the same rows open) until it is painted. Both paint through the
// same turn of the event loop. Making and destroying the windows and the
// model are outside the timed part. Run by hand:
//   build/bench/servertree_bench
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTreeWidget>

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

// The lists as a logon delivers them, then the types and the inside items
// opened as a finished logon opens them.
void FillModel(CServerListManager& model)
{
    const Records& records = BenchRecords();
    const tagListTypeRecord types[] = {listrecords::Type(1, u"棋牌游戏")};
    model.InsertTypes(types, 1);
    model.InsertKinds(records.kinds.data(), records.kinds.size());
    model.InsertServers(records.servers.data(), records.servers.size());
    for (int i = 0; CListType* type = model.GetTypeItem(i); ++i)
        model.ExpandItem(type);
    for (int i = 0; CListInside* inside = model.GetInsideItem(i); ++i)
        model.ExpandItem(inside);
}

// One turn of the event loop: the windows marked for painting paint.
void PaintPending()
{
    QCoreApplication::processEvents();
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

// The rows of the tree as the fill leaves them, read from the real tree
// once, for the floor to make the same.
struct PlainRow {
    int parent;   // index of the parent row, -1 for a top row
    QString text;
    bool bold;
    bool open;
};

std::vector<PlainRow> TreeRows()
{
    TreeRig rig;
    FillModel(rig.model);
    std::vector<PlainRow> rows;
    std::vector<std::pair<HTREEITEM, int>> pending;
    for (HTREEITEM node = rig.view.GetRootItem(); node; node = rig.view.GetNextSiblingItem(node))
        pending.emplace_back(node, -1);
    for (size_t i = 0; i < pending.size(); ++i) {
        const auto [node, parent] = pending[i];
        const CString text = rig.view.GetItemText(node);
        rows.push_back({parent, QString::fromUtf16(text.GetString(), text.GetLength()),
                        (rig.view.GetItemState(node, TVIS_BOLD) & TVIS_BOLD) != 0,
                        (rig.view.GetItemState(node, TVIS_EXPANDED) & TVIS_EXPANDED) != 0});
        for (HTREEITEM child = rig.view.GetChildItem(node); child; child = rig.view.GetNextSiblingItem(child))
            pending.emplace_back(child, int(i));
    }
    return rows;
}

void BM_FillAndPaintTree(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<TreeRig>();
        PaintPending();
        state.ResumeTiming();
        FillModel(rig->model);
        PaintPending();
        benchmark::DoNotOptimize(rig->model.GetServerItem(kKinds * kServersPerKind - 1)->GetTreeNode());
        state.PauseTiming();
        rig.reset();
        PaintPending();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kKinds * kServersPerKind);
}
BENCHMARK(BM_FillAndPaintTree)->Unit(benchmark::kMillisecond);

void BM_PlainTreeFillAndPaint(benchmark::State& state)
{
    static const std::vector<PlainRow> rows = TreeRows();
    QPixmap picture(16, 16);
    picture.fill(Qt::darkCyan);
    const QIcon icon(picture);
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        window->setGeometry(0, 0, 320, 700);
        auto* tree = new QTreeWidget(window.get());
        tree->setGeometry(0, 0, 300, 700);
        tree->setHeaderHidden(true);
        tree->setUniformRowHeights(true);
        window->show();
        PaintPending();
        QFont bold = tree->font();
        bold.setBold(true);
        state.ResumeTiming();
        // The children of one parent go in as one insertion, as the tree's do.
        std::vector<QTreeWidgetItem*> items(rows.size(), nullptr);
        std::map<int, QList<QTreeWidgetItem*>> children;
        for (size_t i = 0; i < rows.size(); ++i) {
            auto* item = new QTreeWidgetItem;
            item->setText(0, rows[i].text);
            item->setIcon(0, icon);
            if (rows[i].bold)
                item->setFont(0, bold);
            items[i] = item;
            children[rows[i].parent].push_back(item);
        }
        for (auto& [parent, list] : children) {
            if (parent < 0)
                tree->addTopLevelItems(list);
            else
                items[size_t(parent)]->addChildren(list);
        }
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].open)
                items[i]->setExpanded(true);
        PaintPending();
        benchmark::DoNotOptimize(tree->topLevelItemCount());
        state.PauseTiming();
        window.reset();
        PaintPending();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kKinds * kServersPerKind);
}
BENCHMARK(BM_PlainTreeFillAndPaint)->Unit(benchmark::kMillisecond);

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
        auto tree = m_times.find("BM_FillAndPaintTree");
        auto plain = m_times.find("BM_PlainTreeFillAndPaint");
        if (tree == m_times.end() || plain == m_times.end() || plain->second <= 0)
            return;
        std::printf("\n%d servers filled and painted: tree %.2f ms / plain QTreeWidget %.2f ms = %.2f\n",
                    kKinds * kServersPerKind, tree->second, plain->second, tree->second / plain->second);
    }

private:
    std::map<std::string, double> m_times;
    std::set<std::string> m_medians;
};

}

int main(int argc, char** argv)
{
    WindowTesting::HeadlessApplication();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
