// The gem-symbol table's busiest frames: the result's shade with every lamp
// lit and every area framed (the first light stopped on the top-centre
// lamp), with five lights stopped, and with the light running; each with
// the three reels, the chip mark, a gold flash frame once the lights
// stopped, the side panel, the table figures and every area's number and bet.
// Drawn through the project's path (the view's DrawTableView on the window
// layer's device context, as a repaint does, the lamps and symbols through
// the GDI+ subset) and, in the same run, the same scene painted directly
// with QPainter on a QImage from the same pictures. Run by hand:
//   build/hall-test/gems-bench/bench_gems
// The two times and their ratio are printed at the end, timed one after the
// other and by turns (the median of kTurnRepetitions repetitions).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include <QImage>
#include <QPainter>

#include "BettingTableSeating.h"
#include "ChannelProtocol.h"
#include "FloorNumbers.h"
#include "FloorPictures.h"
#include "FloorRatioReporter.h"
#include "FramesByTurns.h"
#include "OneCpuRun.h"
#include "GameClientDlg.h"
#include "Global.h"
#include "SessionTestFolder.h"
#include "WindowRecords.h"
#include "WindowTesting.h"

using namespace gems;
using namespace lobby_peer;

namespace {

struct BusiestTable {
    SessionTestFolder folder;
    std::unique_ptr<LobbyChannelPeer> peer;
    std::unique_ptr<CGameClientDlg> dialog;

    BusiestTable()
    {
        peer = BettingTablePeer(100, false);
        peer->serverInfo.kindId = 10012;
        dialog = OpenBettingTable<CGameClientDlg>(*peer);
        gems_test::RoundFigures figures;
        peer->SendServerMessage(kMainFrame, 100, {kStatusFree, 0, 0, 0});
        peer->SendServerMessage(kMainFrame, 101, gems_test::FreeSceneBytes(figures));
        peer->SendServerMessage(kMainGame, kSubBettingOpen, gems_test::BettingOpenBytes(figures));
        peer->SendServerMessage(kMainGame, kSubBetPlaced,
                                gems_test::BetNoticeBytes(2, 8 * 12345, {12345, 12345, 12345, 12345, 12345, 12345, 12345, 12345}));
        WindowTesting::ProcessPendingMessages();
        // The result stopped the betting clock.
        dialog->KillGameTimer(kTimerBetting);
        TableState& table = dialog->View().State();
        table.m_bShowLights = true;
        table.m_lReelShown = {3, 7, 10};
        table.m_lGameWin = 98765;
    }
};

// The scenes timed, by number: 0 every lamp lit and every area framed (the
// first light stopped on the top-centre lamp); 1 the first light and four
// extra lights stopped, each with its area framed; 2 the first light
// running with its trail. A player who won sees the gold flash once the
// lights have stopped.
void ShowScene(TableState& table, int scene)
{
    table.m_cbGoldShown = scene == 2 ? 0 : 3;
    table.m_bLightStopped = scene != 2;
    table.m_bAllLamps = scene == 0;
    table.m_lLightStep = scene == 2 ? 40 : 80;
    table.m_cbWinArea = 2;
    table.m_lExtraStep = scene == 1 ? std::array<std::int64_t, 4>{87, 95, 101, 110} : std::array<std::int64_t, 4>{};
    table.m_cbExtraArea = {4, 5, 6, 7};
}

BusiestTable& Table()
{
    static BusiestTable* table = new BusiestTable;
    return *table;
}

void Repaint(CGameClientView& view)
{
    view.Invalidate(FALSE);
    view.UpdateWindow();
}

void GemsView(benchmark::State& state)
{
    CGameClientView& view = Table().dialog->View();
    ShowScene(view.State(), int(state.range(0)));
    for (auto _ : state)
        Repaint(view);
}

// The view's drawing alone: DrawTableView into a device context of the
// view's size on the window layer, as the repaint does before the layer
// shows the picture in the window. `frames` is handed one drawing.
template <typename Frames> void DrawAlone(Frames&& frames)
{
    CGameClientView& view = Table().dialog->View();
    CRect client;
    view.GetClientRect(&client);
    CClientDC windowDc(&view);
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(&windowDc);
    bitmap.CreateCompatibleBitmap(&windowDc, client.Width(), client.Height());
    dc.SelectObject(&bitmap);
    frames([&] { view.DrawTableView(&dc, client.Width(), client.Height()); });
}

void GemsDraw(benchmark::State& state)
{
    ShowScene(Table().dialog->View().State(), int(state.range(0)));
    DrawAlone([&](auto&& draw) {
        for (auto _ : state)
            draw();
    });
}

// The floor's pictures: the skin's own, keyed ones with their key made
// transparent, the opaque background in the format QPainter copies fastest.
struct FloorPictures {
    QImage chipFace, lastChipFace, back, digits, myDigits, chipMark, lamp, trailNear, trailFar, centreLamp, shade, gold, frame;
    std::array<QImage, kSymbolCount> symbols;
    FloorPictures()
    {
        const QString skin = QString::fromStdString(CGlobal::instance().GetGameSkinPath(u"pellucine10").ToUtf8());
        auto keyed = [&](const QString& name) { return KeyedFloorPicture(skin + name); };
        auto plain = [&](const QString& name) { return PlainFloorPicture(skin + name); };
        back = OpaqueFloorPicture(skin + "VIEW_BACK.PNG");
        chipFace = keyed("BT_JETTON_1.bmp");
        lastChipFace = keyed("BT_JETTON_8.bmp");
        digits = keyed("SCORE_NUMBER.PNG");
        myDigits = keyed("ME_SCORE_NUMBER.PNG");
        chipMark = plain("JETTON.png");
        lamp = plain("CHANGE_1.PNG");
        trailNear = plain("CHANGE_3.PNG");
        trailFar = plain("CHANGE_2.PNG");
        centreLamp = plain("CHANGE_4.PNG");
        shade = plain("touming.png");
        gold = plain("Gold.PNG");
        frame = keyed("showResult.PNG");
        for (int s = 0; s < kSymbolCount; ++s)
            symbols[std::size_t(s)] = plain(QStringLiteral("元素%1.png").arg(s + 1));
    }
};

// The floor does the frame's work the way a plain QPainter program would
// do it fastest, with what our path keeps ready kept ready too: the shaded
// background, with the lamps and frames of stopped lights, as one opaque
// picture copied whole onto an opaque canvas like the window's, and each
// figure as one picture of its own, laid before the timing starts.
// `frames` is handed the frame's drawing once all it needs is laid.
template <typename Frames> void PaintWithQPainter(int scene, Frames&& frames)
{
    CGameClientView& view = Table().dialog->View();
    TableState& table = view.State();
    ShowScene(table, scene);
    static FloorPictures pictures;
    CRect client;
    view.GetClientRect(&client);
    const int width = client.Width(), height = client.Height(), cx = width / 2, cy = height / 2;
    QImage canvas(width, height, QImage::Format_RGB32);
    const auto& ring = table.Ring();
    auto lamp = [&](QPainter& p, int i) {
        const TablePoint at = ring[std::size_t(i)];
        p.drawImage(QPoint(at.x, at.y), i == table.CentreLamp() ? pictures.centreLamp : pictures.lamp);
    };
    auto frame = [&](QPainter& p, int area) {
        if (area >= kAreaCount)
            return;
        const TablePoint at = table.m_ptArea[std::size_t(area)];
        p.drawImage(QPoint(at.x - 2, at.y - 2), pictures.frame);
    };
    QImage layer(width, height, QImage::Format_RGB32);
    {
        QPainter p(&layer);
        p.fillRect(layer.rect(), Qt::black);
        p.drawImage(QPoint((width - pictures.back.width()) / 2, (height - pictures.back.height()) / 2), pictures.back);
        p.drawImage(QPoint(cx - 512, cy - 357), pictures.shade);
        if (table.m_bAllLamps) {
            for (int i = 0; i < kLampCount; ++i) {
                frame(p, i % kAreaCount);
                lamp(p, i);
            }
        } else if (table.m_bLightStopped) {
            const int first = int(table.m_lLightStep % kLampCount);
            lamp(p, first);
            if (first != table.CentreLamp())
                frame(p, table.m_cbWinArea);
            for (int k = 0; k < 4; ++k)
                if (table.m_lExtraStep[std::size_t(k)] != 0) {
                    const int at = int(table.m_lExtraStep[std::size_t(k)] % kLampCount);
                    lamp(p, at);
                    if (at != table.CentreLamp())
                        frame(p, table.m_cbExtraArea[std::size_t(k)]);
                }
        }
    }
    // The figures, each laid once as our path lays them.
    std::vector<FloorNumber> figures = {
        LayFloorNumber(pictures.digits, 10, 5000000 - 98765, cx + 430, cy + 138),
        LayFloorNumber(pictures.digits, 10, table.m_lMyTotalBet, cx + 430, cy + 195),
        LayFloorNumber(pictures.digits, 10, table.m_lGameWin, cx + 430, cy + 83),
        LayFloorNumber(pictures.digits, 10, table.m_lTableFigure[0], cx, cy + 35),
        LayFloorNumber(pictures.digits, 10, table.m_lTableFigure[1], cx - 125, cy + 115),
        LayFloorNumber(pictures.digits, 10, table.m_lTableFigure[2], cx + 130, cy + 115)};
    for (int k = 0; k < kAreaCount; ++k) {
        const TablePoint at = table.m_ptArea[std::size_t(k)];
        figures.push_back(LayFloorNumber(pictures.myDigits, 10, table.m_dwAreaNumber[std::size_t(k)], at.x + 40, at.y + 63));
        figures.push_back(LayFloorNumber(pictures.myDigits, 10, table.m_lMyAreaBet[std::size_t(k)], at.x + 40, at.y + 98));
    }
    const int chip = 0; // the scene's current chip is chip 0
    const int face = pictures.chipFace.height(), lastFace = pictures.lastChipFace.height();
    const TablePoint firstChip = table.m_ptChip[0], lastChip = table.m_ptChip[kChipCount - 1];
    frames([&] {
        QPainter p(&canvas);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), layer);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (!table.m_bLightStopped) {
            const std::int64_t v = table.m_lLightStep;
            auto at = [&](std::int64_t step) { const TablePoint t = ring[std::size_t(step % kLampCount)]; return QPoint(t.x, t.y); };
            p.drawImage(at(v - 2), pictures.trailFar);
            p.drawImage(at(v - 1), pictures.trailNear);
            p.drawImage(at(v), pictures.lamp);
        }
        const int reelLeft[3] = {-140, -45, 45};
        for (int i = 0; i < 3; ++i)
            p.drawImage(QPoint(cx + reelLeft[i], cy - 207),
                        pictures.symbols[std::size_t(table.m_lReelShown[std::size_t(i)] % kSymbolCount)]);
        // The first and the last chip have no buttons: their faces are drawn.
        p.drawImage(QPoint(firstChip.x, firstChip.y), pictures.chipFace, QRect(0, 0, face, face));
        p.drawImage(QPoint(lastChip.x, lastChip.y), pictures.lastChipFace, QRect(0, 0, lastFace, lastFace));
        p.drawImage(QPoint(table.m_ptChip[chip].x - 5, table.m_ptChip[chip].y - 5), pictures.chipMark);
        if (table.m_cbGoldShown > 0) {
            const int frameHeight = pictures.gold.height() / 5;
            p.drawImage(QPoint(table.m_ptGold.x, table.m_ptGold.y), pictures.gold,
                        QRect(0, frameHeight * (table.m_cbGoldShown - 1), pictures.gold.width(), frameHeight));
        }
        for (const FloorNumber& figure : figures)
            p.drawImage(figure.at, figure.picture);
        p.end();
        benchmark::DoNotOptimize(canvas.bits());
    });
}

void GemsQPainter(benchmark::State& state)
{
    PaintWithQPainter(int(state.range(0)), [&](auto&& frame) {
        for (auto _ : state)
            frame();
    });
}

// The repaint and the drawing alone, each by turns with the floor.
void GemsViewByTurns(benchmark::State& state)
{
    CGameClientView& view = Table().dialog->View();
    PaintWithQPainter(int(state.range(0)),
                      [&](auto&& frame) { FramesByTurns(state, [&] { Repaint(view); }, frame); });
}

void GemsDrawByTurns(benchmark::State& state)
{
    PaintWithQPainter(int(state.range(0)),
                      [&](auto&& frame) { DrawAlone([&](auto&& draw) { FramesByTurns(state, draw, frame); }); });
}

BENCHMARK(GemsView)->DenseRange(0, 2)->MinTime(1.0);
BENCHMARK(GemsDraw)->DenseRange(0, 2)->MinTime(1.0);
BENCHMARK(GemsQPainter)->DenseRange(0, 2)->MinTime(1.0);
BENCHMARK(GemsViewByTurns)->DenseRange(0, 2)->MinTime(1.0)->UseManualTime()->Repetitions(kTurnRepetitions);
BENCHMARK(GemsDrawByTurns)->DenseRange(0, 2)->MinTime(1.0)->UseManualTime()->Repetitions(kTurnRepetitions);

} // namespace

int main(int argc, char** argv)
{
    const OneCpuRun oneCpu(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The repaint (drawing and showing it in the window) and the drawing
    // alone, each against the floor.
    FloorRatioReporter repaint("GemsView", "GemsQPainter");
    FloorRatioReporter drawing("GemsDraw", "GemsQPainter");
    repaint.AddByTurns("GemsViewByTurns", "view", "QPainter", kFramesPerTurn);
    drawing.AddByTurns("GemsDrawByTurns", "drawing", "QPainter", kFramesPerTurn);
    struct Both : benchmark::ConsoleReporter {
        FloorRatioReporter& a;
        FloorRatioReporter& b;
        Both(FloorRatioReporter& first, FloorRatioReporter& second) : a(first), b(second) {}
        bool ReportContext(const Context& context) override
        {
            b.ReportContext(context);
            return a.ReportContext(context);
        }
        void ReportRuns(const std::vector<Run>& runs) override
        {
            a.ReportRuns(runs);
            b.ReportRuns(runs);
        }
    } both(repaint, drawing);
    // The second reporter only collects; the first prints the runs.
    std::ostringstream unprinted;
    drawing.SetOutputStream(&unprinted);
    drawing.SetErrorStream(&unprinted);
    benchmark::RunSpecifiedBenchmarks(&both);
    std::printf("\nscenes (first column): 0 every lamp lit, 1 five lights stopped, 2 the light running\n");
    std::printf("repaint, shown in the window:");
    repaint.PrintRatios();
    std::printf("\ndrawing alone:");
    drawing.PrintRatios();
    benchmark::Shutdown();
    return oneCpu.Finish(0);
}
