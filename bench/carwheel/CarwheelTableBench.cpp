// The car-emblem table's busiest frame: every area covered with as many
// chips as an area lays, with its total and the own bet, the wheel's light
// stopped with its area lit and a bet's flash, a full history, three
// applicants, both information panels with the count-down, the phase, the
// end panel and the banker-change tip. Drawn through the project's path
// (the view's DrawTableView on the window layer's device context, as a
// repaint does) and, in the same run, the same scene painted directly with
// QPainter on a QImage from the same pictures. Run by hand:
//   build/hall-test/carwheel-bench/bench_carwheel
// The closing tables print both times and their ratio, timed one after the
// other and by turns.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "BettingTableSeating.h"
#include "ChannelProtocol.h"
#include "FakeHost.h"
#include "FloorNumbers.h"
#include "FloorPictures.h"
#include "FloorRatioReporter.h"
#include "FramesByTurns.h"
#include "OneCpuRun.h"
#include "GameClientDlg.h"
#include "Global.h"
#include "SessionTestFolder.h"
#include "SideDialogs.h"
#include "WindowTesting.h"

using namespace carwheel;
using namespace lobby_peer;
using carwheel_test::RecordBytes;

namespace {

constexpr long kViewWidth = 1040;

struct BusiestTable {
    SessionTestFolder folder;
    std::unique_ptr<LobbyChannelPeer> peer;
    std::unique_ptr<CGameClientDlg> dialog;

    BusiestTable()
    {
        peer = BettingTablePeer(8, true);
        dialog = OpenBettingTable<CGameClientDlg>(*peer);
        RecordBytes scene(kSceneBettingSize);
        scene.i64(8, 5000000).u8(48, 7).i64(56, 1000000).u16(72, 4).u8(74, 20);
        for (std::size_t i = 0; i < kChipCount; ++i)
            scene.i64(80 + 8 * i, kDenominations[i]);
        scene.u8(128, 20).history(129, 149, {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4});
        for (std::size_t i = 0; i < kAreaCount; ++i)
            scene.i64(152 + 8 * i, 0);
        Send(kMainFrame, 100, Record(4).u8(0, kStatusBetting).bytes);
        Send(kMainFrame, 101, scene.bytes());
        for (const char16_t* name : {u"applicant A", u"applicant B", u"applicant C"})
            Send(kMainGame, kSubBankerQueue,
                 RecordBytes(Applicant::kSize).text(0, name, 32).i64(64, 3000000).u8(72, 1).bytes());
        for (BYTE area = 0; area < kAreaCount; ++area) {
            Send(kMainGame, kSubBetPlaced, RecordBytes(BetPlaced::kSize).u16(0, 2).i64(8, 11100 * (area + 1)).u8(16, area).bytes());
            Send(kMainGame, kSubBetPlaced,
                 RecordBytes(BetPlaced::kSize).u16(0, 6).i64(8, 1111111100).u8(16, area).bytes());
        }
        Send(kMainGame, kSubWheelResult, RecordBytes(WheelResult::kSize).u8(8, 13).bytes());
        WindowTesting::ProcessPendingMessages();
        // The spin to its stop, tick by tick.
        for (int i = 0; i < 400 && dialog->Session().Wheel().RunningTimer() != kWheelTimerBlink; ++i)
            dialog->SendMessage(WM_TIMER, dialog->Session().Wheel().RunningTimer());
        TableState& table = dialog->View().State();
        table.endPanelShown = true;
        table.endOwnChange = -123456;
        table.endSecondScore = 654321;
        table.accumulatedResult = 98765432;
        table.bankerTipShown = true;
        dialog->SetGameTimer(kTimerFree, 20);
        WindowTesting::ProcessPendingMessages();
    }
    void Send(std::uint16_t main, std::uint16_t sub, const Bytes& data) { peer->SendServerMessage(main, sub, data); }
};

BusiestTable& Table()
{
    static BusiestTable* table = new BusiestTable;
    return *table;
}

void DrawThroughTheView(CGameClientView& view)
{
    // The flash is cleared by the light; a bet's flash is drawn each frame.
    view.State().flash = 6;
    view.Invalidate(FALSE);
    view.UpdateWindow();
}

void BusiestFrameThroughTheView(benchmark::State& state)
{
    CGameClientView& view = Table().dialog->View();
    for (auto _ : state)
        DrawThroughTheView(view);
}

// The floor's pictures: the skin's own, keyed ones with their key made
// transparent, the opaque background in the format QPainter copies fastest.
struct FloorPictures {
    QImage back, meBanker, numberA, numberB, timer, smallCar, carFront, frame, chips, station, gameEnd;
    FloorPictures()
    {
        const QString skin = QString::fromStdString(CGlobal::instance().GetGameSkinPath(kResourceKey).ToUtf8());
        auto keyed = [&](const char* name) { return KeyedFloorPicture(skin + name); };
        back = OpaqueFloorPicture(skin + "VIEW_BACK.PNG");
        meBanker = keyed("CHANGE_BANKER.PNG");
        numberA = keyed("SCORE_NUMBER1.PNG");
        numberB = keyed("SCORE_NUMBER2.PNG");
        timer = keyed("timer_back.png");
        smallCar = keyed("smallcar.png");
        carFront = keyed("carfront.png");
        frame = keyed("frame.bmp");
        chips = keyed("JETTOM_VIEW.bmp");
        station = keyed("Station.png");
        gameEnd = keyed("gameend.png");
    }
};

// The floor does the frame's work the way a plain QPainter program would
// do it fastest, with what our path keeps ready kept ready too: the table's
// opaque base (background, queue rows and panel texts) as one opaque
// picture copied whole onto an opaque canvas like the window's, each
// area's chips, each number, the count-down on its back and the end panel
// with its scores as one picture of their own, laid before the timing
// starts. `frames` is handed the frame's drawing once all that is laid.
template <typename Frames> void PaintWithQPainter(Frames&& frames)
{
    CGameClientView& view = Table().dialog->View();
    const TableState& table = view.State();
    const TableLayout& layout = view.Layout();
    const WheelAnimation& wheel = Table().dialog->Session().Wheel();
    static FloorPictures pictures;
    CRect client;
    view.GetClientRect(&client);
    const int width = client.Width(), height = client.Height(), c = width / 2, d = height / 2;
    QImage canvas(width, height, QImage::Format_RGB32);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    font.setWeight(QFont::DemiBold);
    QFont endFont = font;
    endFont.setPixelSize(18);
    const int light = wheel.LightPosition();
    const int lit = wheel.LitArea();

    QImage base(width, height, QImage::Format_RGB32);
    {
        QPainter p(&base);
        p.fillRect(base.rect(), Qt::black);
        p.drawImage(QPoint((width - pictures.back.width()) / 2, (height - pictures.back.height()) / 2), pictures.back);
        p.setFont(font);
        p.setPen(QColor(255, 234, 0));
        for (int row = 0; row < 3; ++row) {
            p.drawText(QRect(layout.queueDrawing.x, layout.queueDrawing.y + 13 * row, 95, 13), Qt::AlignCenter,
                       "applicant A");
            p.drawText(QRect(layout.queueDrawing.x + 95, layout.queueDrawing.y + 13 * row, 95, 13), Qt::AlignCenter,
                       "300,0000");
        }
        for (int line = 0; line < 4; ++line) {
            p.drawText(QRect(c - 352, d + 262 + 17 * line, 150, 15), Qt::AlignLeft | Qt::AlignVCenter, "筹码: 500,0000");
            p.drawText(QRect(c - 365, d - 347 + 15 * line, 170, 15), Qt::AlignLeft | Qt::AlignVCenter, "筹码: 9000,0000");
        }
    }
    const int cw = pictures.chips.width() / kChipCount, ch = pictures.chips.height();
    std::array<QImage, kAreaCount> chipLayers;
    for (std::size_t area = 0; area < kAreaCount; ++area) {
        chipLayers[area] = QImage(78 + cw, 80 + ch, QImage::Format_ARGB32_Premultiplied);
        chipLayers[area].fill(Qt::transparent);
        QPainter p(&chipLayers[area]);
        for (const ChipItem& chip : table.areaChips[area])
            p.drawImage(QPoint(chip.x, chip.y), pictures.chips, QRect(chip.kind * cw, 0, cw, ch));
    }
    std::vector<FloorNumber> numbers;
    for (std::size_t area = 0; area < kAreaCount; ++area) {
        const TablePoint at = layout.areas[area];
        numbers.push_back(LayFloorNumber(pictures.numberB, 11, table.areaTotals[area], at.x + 64, at.y + 60));
    }
    for (std::size_t area = 0; area < kAreaCount; ++area) {
        const TablePoint at = layout.areas[area];
        numbers.push_back(LayFloorNumber(pictures.numberA, 10, table.ownBets[area], at.x + 64, at.y + 80));
    }
    // The count-down on its back, with a margin of two pixels for its rim.
    const QImage timer = LayFloorTimer(pictures.timer, 2, font, QColor(255, 234, 0), QPoint(22, 39), QRect(10, 27, 24, 24));
    QImage endPanel = pictures.gameEnd;
    {
        QPainter p(&endPanel);
        p.setFont(endFont);
        p.setPen(Qt::white);
        p.drawText(QRect(125, 75, 110, 15), Qt::AlignLeft, "654321");
        p.drawText(QRect(260, 75, 110, 15), Qt::AlignLeft, "-123456");
        p.drawText(QRect(125, 109, 110, 15), Qt::AlignLeft, "0");
        p.drawText(QRect(260, 109, 110, 15), Qt::AlignLeft, "98765432");
    }
    frames([&] {
        QPainter p(&canvas);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), base);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(QPoint(c + 193, d - 224), timer);
        const int sw = pictures.station.width() / 3;
        p.drawImage(QPoint(c + 70, d - 200), pictures.station, QRect(2 * sw, 0, sw, pictures.station.height()));
        for (std::size_t area = 0; area < kAreaCount; ++area) {
            const TablePoint at = layout.areas[area];
            if (!table.areaChips[area].empty())
                p.drawImage(QPoint(at.x, at.y), chipLayers[area]);
            p.drawImage(numbers[area].at, numbers[area].picture);
        }
        const int hw = pictures.smallCar.width() / kAreaCount;
        const std::vector<BYTE> history = table.VisibleHistory();
        for (std::size_t i = 0; i < history.size(); ++i)
            p.drawImage(QPoint(c - 130 + 37 * int(i), d + 306), pictures.smallCar,
                        QRect((history[i] - 1) * hw, 0, hw, pictures.smallCar.height()));
        const int fw = pictures.carFront.width() / kAreaCount, fh = pictures.carFront.height();
        if (light >= 0) {
            const TablePoint at = layout.wheel[std::size_t(light)];
            p.drawImage(QPoint(at.x, at.y), pictures.carFront, QRect((light % 8) * fw, 0, fw, fh));
            if (lit)
                p.drawImage(QPoint(layout.areas[std::size_t(lit - 1)].x, layout.areas[std::size_t(lit - 1)].y),
                            pictures.frame);
        }
        const TablePoint flash = layout.wheel[5];
        p.drawImage(QPoint(flash.x, flash.y), pictures.carFront, QRect(5 * fw, 0, fw, fh));
        for (std::size_t area = 0; area < kAreaCount; ++area)
            p.drawImage(numbers[kAreaCount + area].at, numbers[kAreaCount + area].picture);
        p.drawImage(QPoint(c - endPanel.width() / 2, d - 120), endPanel);
        p.drawImage(QPoint(c - 130, d - 160), pictures.meBanker);
        p.end();
        benchmark::DoNotOptimize(canvas.bits());
    });
}

void BusiestFrameWithQPainter(benchmark::State& state)
{
    PaintWithQPainter([&](auto&& frame) {
        for (auto _ : state)
            frame();
    });
}

void BusiestFrameByTurns(benchmark::State& state)
{
    CGameClientView& view = Table().dialog->View();
    PaintWithQPainter([&](auto&& frame) { FramesByTurns(state, [&] { DrawThroughTheView(view); }, frame); });
}

BENCHMARK(BusiestFrameThroughTheView)->Arg(kViewWidth)->MinTime(2.0);
BENCHMARK(BusiestFrameWithQPainter)->Arg(kViewWidth)->MinTime(2.0);
BENCHMARK(BusiestFrameByTurns)->Arg(kViewWidth)->MinTime(2.0)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    const OneCpuRun oneCpu(argc, argv);
    benchmark::Initialize(&argc, argv);
    FloorRatioReporter reporter("BusiestFrameThroughTheView", "BusiestFrameWithQPainter");
    reporter.AddByTurns("BusiestFrameByTurns", "view", "QPainter", kFramesPerTurn);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return oneCpu.Finish(0);
}
