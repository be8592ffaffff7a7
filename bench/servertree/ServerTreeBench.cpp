// The server tree with 1,000, 10,000 and 100,000 servers (50 kinds of 20,
// 200 and 2,000 servers under one type), filled through the server list model as a logon fills it and
// opened as a finished logon opens it, until it is painted on the screen,
// against its floor: a plain QTreeWidget in a window of the same size
// filled with the same rows (texts, an icon each, bold where the tree's
// are, the same rows open) until it is painted. Both turn the event loop
// until the rows of their tree have painted: a plain tree lays its rows out
// in one turn and paints them in the next. Making and destroying the
// windows and the model are outside the timed part. Run by hand:
//   build/bench/servertree_bench [--benchmark_repetitions=5]
// The closing table gives both times and their ratio at each size.
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QTreeWidget>

#include "CWnd.h"
#include "FloorRatioReporter.h"
#include "WindowLayer.h"
#include "WindowState.h"
#include "WindowTesting.h"

#include "ListRecordBuilders.h"
#include "ServerItemView.h"
#include "ServerListManager.h"

namespace {

constexpr int kKinds = 50;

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

// The records of `servers` servers, made once per size.
const Records& BenchRecords(int servers)
{
    static std::map<int, Records> made;
    auto [place, fresh] = made.try_emplace(servers);
    if (fresh) {
        for (int k = 0; k < kKinds; ++k) {
            WORD kindId = WORD(100 + k);
            place->second.kinds.push_back(listrecords::Kind(1, kindId, 0, u"game10.exe", u"牌类游戏"));
            for (int s = 0; s < servers / kKinds; ++s)
                place->second.servers.push_back(listrecords::Server(kindId, WORD(s + 1), 0, DWORD(s), u"游戏房间"));
        }
    }
    return place->second;
}

// The lists as a logon delivers them, then the types and the inside items
// opened as a finished logon opens them.
void FillModel(CServerListManager& model, int servers)
{
    const Records& records = BenchRecords(servers);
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

// Notes that the rows of a tree reached the screen.
class PaintSeen : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// Turns of the event loop until the rows of `tree` have painted.
void PaintUntilShown(QAbstractScrollArea& tree)
{
    PaintSeen seen;
    tree.viewport()->installEventFilter(&seen);
    do
        PaintPending();
    while (!seen.painted);
    tree.viewport()->removeEventFilter(&seen);
}

// The windows destroyed go: the layer hands a destroyed window's widgets to
// Qt for deferred deletion, which processEvents outside a running event
// loop does not deliver.
void DeleteDestroyed()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

    // The Qt tree that shows the rows on the screen.
    QAbstractScrollArea& Shown() const
    {
        return *qobject_cast<QAbstractScrollArea*>(WindowLayer::StateOf(view.m_hWnd)->control.data());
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

std::vector<PlainRow> TreeRows(int servers)
{
    TreeRig rig;
    FillModel(rig.model, servers);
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
    const int servers = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<TreeRig>();
        PaintPending();
        state.ResumeTiming();
        FillModel(rig->model, servers);
        PaintUntilShown(rig->Shown());
        benchmark::DoNotOptimize(rig->model.GetServerItem(servers - 1)->GetTreeNode());
        state.PauseTiming();
        rig.reset();
        PaintPending();
        DeleteDestroyed();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * servers);
}
BENCHMARK(BM_FillAndPaintTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PlainTreeFillAndPaint(benchmark::State& state)
{
    static std::map<int, std::vector<PlainRow>> made;
    const int servers = int(state.range(0));
    if (made.count(servers) == 0)
        made[servers] = TreeRows(servers);
    const std::vector<PlainRow>& rows = made[servers];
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
        PaintUntilShown(*tree);
        benchmark::DoNotOptimize(tree->topLevelItemCount());
        state.PauseTiming();
        window.reset();
        PaintPending();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * servers);
}
BENCHMARK(BM_PlainTreeFillAndPaint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    WindowTesting::HeadlessApplication();
    benchmark::Initialize(&argc, argv);
    FloorRatioReporter reporter("BM_FillAndPaintTree", "BM_PlainTreeFillAndPaint");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
