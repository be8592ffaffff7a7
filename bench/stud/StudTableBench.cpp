// The stud table's busiest frame: four seats with five cards each, all
// eight chip stacks full (five chips), a card in flight, a chip move under
// way, the show-hand banner, the chip tray, the history panel, the stakes
// and a count-down. Drawn through the project's path (the view's
// DrawTableView on the window layer's device context, as a repaint does)
// and, in the same run, the same scene painted directly with QPainter on a
// QImage from the same pictures. Run by hand:
//   build/hall-test/stud-bench/bench_stud
// The ratio of the two is printed at the end, timed one after the other and
// by turns (the median of kTurnRepetitions repetitions).
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include "BusiestFrameReporter.h"
#include "OneCpuRun.h"
#include "ChannelProtocol.h"
#include "FloorPictures.h"
#include "GameClientDlg.h"
#include "Global.h"
#include "LobbyChannelPeer.h"
#include "RoomToken.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "StudRecordBytes.h"
#include "WindowTesting.h"

using namespace stud;
using namespace lobby_peer;

namespace {

// One table, held in its busiest state, serves both drawings: the dialog paints it through its own
// view, and the QPainter floor reads positions, cards and chips from that same view's table. The
// constructor must finish the whole scene, because the benchmarks only draw and never advance it.
// Declaration order matters: the dialog is declared last, so it would be destroyed before the peer
// and the folder.
struct BusiestTable {
    SessionTestFolder folder;
    std::unique_ptr<LobbyChannelPeer> peer;
    std::unique_ptr<CGameClientDlg> dialog;

    BusiestTable()
    {
        WindowTesting::HeadlessApplication();
        InstallSessionWindows();
        peer = std::make_unique<LobbyChannelPeer>();
        // This is the same user that the loop below seats at chair 2, since 8001 + 2 = 8003. The
        // peer's details and user list are filled in before its token is used to link the dialog.
        peer->serverInfo.userId = 8003;
        peer->serverInfo.chair = 2;
        peer->serverInfo.chairCount = 4;
        peer->serverInfo.kindId = 10001;
        for (std::uint16_t chair = 0; chair < 4; ++chair) {
            User user;
            user.userId = 8001 + chair;
            user.chair = chair;
            user.status = 6;
            user.gameCoins = 12345678;
            // Adding the chair number steps to the next code point, so the four nicknames differ
            // but have the same length.
            user.nickname = u"玩家" + std::u16string(1, char16_t(u'甲' + chair));
            peer->tableUsers.push_back(user);
        }
        dialog = std::make_unique<CGameClientDlg>();
        dialog->CreateFrame();
        auto block = std::make_unique<RoomTokenBlock>();
        block->Open(CString(peer->Token()));
        dialog->LinkRoom(std::move(block));
        dialog->ShowWindow(SW_SHOW);
        // Every chair plays with five cards and two full stacks.
        studbytes::Bytes scene = studbytes::playScene(2);
        // Each put takes an offset, a value and a width in bytes. The cards take five bytes per
        // chair, so chair 3 ends at 12 + 15 + 4 = 31. The stack amounts take sixteen bytes per
        // chair, so the last one starts at 56 + 48 + 8 = 112. A change of layout must be carried
        // into all of these offsets.
        for (int c = 0; c < 4; ++c) {
            studbytes::put(scene, 4 + c, 1, 1);
            studbytes::put(scene, 8 + c, 5, 1);
            for (int k = 0; k < 5; ++k)
                studbytes::put(scene, 12 + 5 * c + k, (c << 4) + 3 * k + 1, 1);
            studbytes::put(scene, 56 + 16 * c, 1234, 8);
            studbytes::put(scene, 56 + 16 * c + 8, 3456, 8);
        }
        studbytes::put(scene, 40, 99999, 8);
        // The playing status goes out before the scene, and both are processed before the view is
        // touched, so the reveals and history lines below apply to a table that already has its
        // cards.
        peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, kStatusPlaying).bytes);
        peer->SendServerMessage(kMainFrame, 101, Bytes(scene.begin(), scene.end()));
        WindowTesting::ProcessPendingMessages();
        CGameClientView& view = dialog->View();
        for (WORD seat = 0; seat < 4; ++seat) {
            view.Table().Row(seat).RevealFirstCard(true);
            view.AddHistoryResult(seat, 8001 + seat, u"玩家历史" + std::u16string(1, char16_t(u'0' + seat)), 123456);
        }
        // Neither flight nor move ends: the benchmark runs no timers.
        view.QueueDealCard(1, 0x11);
        view.AnimateBet(3);
        view.ShowAllInBanner(true);
        view.ShowChipTray(true);
        // The 30 here matches the count-down text that the QPainter frame lays out and draws at
        // timer point 2; change them together.
        dialog->SetGameTimer(2, kTimerTurn, 30);
        WindowTesting::ProcessPendingMessages();
    }
};

BusiestTable& Table()
{
    // Built on the first call and shared by every benchmark, so they all draw the same state. It
    // is never deleted, so no window is torn down during static destruction at exit.
    static BusiestTable* table = new BusiestTable;
    return *table;
}

void DrawThroughTheView(CGameClientView& view)
{
    // UpdateWindow paints at once, but only if something is invalid, so each frame first marks the
    // whole client area. Without that, later iterations would paint nothing. FALSE asks for no
    // background erase.
    view.Invalidate(FALSE);
    view.UpdateWindow();
}

void BusiestFrameThroughTheView(benchmark::State& state)
{
    // Fetched before the loop so that building the table is not timed.
    CGameClientView& view = Table().dialog->View();
    for (auto _ : state)
        DrawThroughTheView(view);
}

// The floor: the same layers from the same pictures, with QPainter.
struct FloorPictures {
    QImage fill, back, title, tray, history, banner, chips, cards, cardBack;
    FloorPictures()
    {
        // File names are appended directly, so both paths must end with a separator. The card
        // pictures come from the common skin, the rest from the game's own.
        const QString skin = QString::fromStdString(CGlobal::instance().GetGameSkinPath(u"stud14").ToUtf8());
        const QString common = QString::fromStdString(CGlobal::instance().GetSkinPath().ToUtf8());
        fill = PlainFloorPicture(skin + "VIEW_FILL.png");
        back = PlainFloorPicture(skin + "background.PNG");
        title = PlainFloorPicture(skin + "TITLE.PNG");
        tray = KeyedFloorPicture(skin + "BtnBackground.PNG");
        history = KeyedFloorPicture(skin + "table_score.png");
        banner = PlainFloorPicture(skin + "studpoker.PNG");
        chips = KeyedFloorPicture(skin + "GOLD.PNG");
        cards = KeyedFloorPicture(common + "Poker/Game_Card.PNG");
        cardBack = KeyedFloorPicture(common + "Poker/Game_Card_BACK.PNG");
    }
};

// `frames` is handed the frame's drawing once all it needs is laid.
template <typename Frames> void PaintWithQPainter(Frames&& frames)
{
    // Table() comes first because it sets up the application, which the QPixmap below needs.
    CGameClientView& view = Table().dialog->View();
    const StudTable& table = view.Table();
    static FloorPictures pictures;
    CRect client;
    view.GetClientRect(&client);
    const int width = client.Width(), height = client.Height(), cx = width / 2, cy = height / 2;
    // Premultiplied ARGB is a format QPainter's raster engine handles quickly. The canvas is
    // reused between frames without clearing, as the tiled fill covers all of it.
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QPixmap tile = QPixmap::fromImage(pictures.fill);
    // The card sheet is a grid of 13 columns and 4 rows.
    const int cardW = pictures.cards.width() / 13, cardH = pictures.cards.height() / 4;
    // The texts laid out once, as the fastest QPainter text is drawn.
    auto laid = [&](const QString& text) {
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), font);
        return prepared;
    };
    const QStaticText name = laid(QStringLiteral("玩家甲")), amount = laid(QStringLiteral("1234.56万")),
                      face = laid(QStringLiteral("玩")), seconds = laid(QStringLiteral("30")),
                      stackText = laid(QStringLiteral("1234")), stake = laid(QStringLiteral("9.99万")),
                      historyName = laid(QStringLiteral("玩家历史0")), historyTotal = laid(QStringLiteral("123456"));
    // Top-left corner of a text centred in the box.
    auto centred = [](const QRect& box, const QStaticText& text) {
        return QPointF(box.x() + (box.width() - text.size().width()) / 2,
                       box.y() + (box.height() - text.size().height()) / 2);
    };
    // drawStaticText takes the top-left corner, while the text positions below are baselines, so
    // the ascent is subtracted.
    const qreal ascent = QFontMetricsF(font).ascent();
    // The drawing captures this function's locals by reference, so the callback must finish with
    // it before returning and must not keep it.
    frames([&] {
        QPainter p(&canvas);
        p.setFont(font);
        p.drawTiledPixmap(QRect(0, 0, width, height), tile);
        p.drawImage(QPoint((width - pictures.back.width()) / 2, (height - pictures.back.height()) / 2), pictures.back);
        p.drawImage(QPoint(0, 0), pictures.title);
        p.drawImage(QPoint(cx + 100, cy + 213), pictures.tray);
        p.setPen(QColor(255, 255, 0));
        for (int seat = 0; seat < 4; ++seat) {
            const POINT at = table.namePoints[std::size_t(seat)];
            p.drawStaticText(QPointF(at.x, at.y + 12 - ascent), name);
            p.drawStaticText(QPointF(at.x, at.y + 28 - ascent), amount);
            const POINT logo = table.facePoints[std::size_t(seat)];
            p.fillRect(QRect(logo.x, logo.y, 32, 32), QColor(0x30, 0x60, 0xa0));
            p.drawStaticText(centred(QRect(logo.x, logo.y, 32, 32), face), face);
        }
        const POINT timer = table.timerPoints[2];
        p.setBrush(QColor(250, 240, 200));
        p.drawEllipse(QPoint(timer.x, timer.y), 20, 20);
        p.drawStaticText(centred(QRect(timer.x - 20, timer.y - 20, 40, 40), seconds), seconds);
        for (WORD seat = 0; seat < 4; ++seat) {
            const CCardControl& row = table.Row(seat);
            const POINT origin = row.Origin();
            BYTE cards[5] = {};
            const int count = row.GetCards(cards, 5);
            // The low four bits of a card, 1 to 13, choose the column and the high bits the row.
            // Chair 2's last card is (2 << 4) + 12 + 1 = 0x2D, giving column 12, row 2. Cards
            // overlap, 17 pixels apart.
            for (int k = 0; k < count; ++k)
                p.drawImage(QPoint(origin.x + 17 * k, origin.y), pictures.cards,
                            QRect(((cards[k] & 15) - 1) * cardW, (cards[k] >> 4) * cardH, cardW, cardH));
        }
        p.setPen(QColor(0xFA, 0xFA, 0xFA));
        for (int index = 0; index < 8; ++index) {
            const POINT at = table.StackDrawPoint(index);
            const auto& chips = table.Stack(index).Chips();
            // The top carries over from one chip kind to the next, so a stack is one pile, each
            // chip 3 pixels higher. Five chips are drawn at y - 20 up to y - 32.
            int top = at.y - 20;
            for (std::size_t cell = 0; cell < chips.size(); ++cell)
                for (std::int64_t k = 0; k < chips[cell]; ++k, top -= 3)
                    p.drawImage(QPoint(at.x - 24, top), pictures.chips, QRect(int(cell) * 48, 0, 48, 41));
            p.drawStaticText(centred(QRect(at.x - 50, at.y + 25, 100, 12), stackText), stackText);
        }
        for (int line = 0; line < 3; ++line)
            p.drawStaticText(centred(QRect(80, 10 + 19 * line, 60, 12), stake), stake);
        // With no timers running, this point stays the same in every frame.
        const POINT flying = table.FlyingPoint();
        p.drawImage(QPoint(flying.x, flying.y), pictures.cardBack, QRect(0, 0, pictures.cardBack.width() / 3,
                                                                          pictures.cardBack.height()));
        p.drawImage(QPoint((width - pictures.banner.width()) / 2, (height - pictures.banner.height()) / 2),
                    pictures.banner);
        const int left = width - pictures.history.width();
        p.drawImage(QPoint(left, 0), pictures.history);
        for (int k = 0; k < 4; ++k) {
            p.drawStaticText(QPointF(left + 8, 17 + 20 * k - ascent), historyName);
            p.drawStaticText(QPointF(left + 98, 17 + 20 * k - ascent), historyTotal);
        }
        // Painting is ended before the pixels are handed to DoNotOptimize, which keeps the
        // compiler from discarding the work.
        p.end();
        benchmark::DoNotOptimize(canvas.bits());
    });
}

void BusiestFrameWithQPainter(benchmark::State& state)
{
    // The timed loop sits inside the callback, so loading pictures and laying out texts stay
    // outside the measurement.
    PaintWithQPainter([&](auto&& frame) {
        for (auto _ : state)
            frame();
    });
}

void BusiestFrameByTurns(benchmark::State& state)
{
    CGameClientView& view = Table().dialog->View();
    // Both drawings run within one benchmark, so slow drift in the machine's speed bears on both
    // alike.
    PaintWithQPainter([&](auto&& frame) { FramesByTurns(state, [&] { DrawThroughTheView(view); }, frame); });
}

BENCHMARK(BusiestFrameThroughTheView)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BusiestFrameWithQPainter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Manual time means the library uses the durations the benchmark reports itself, not the wall time
// of the loop, which here covers both drawings.
BENCHMARK(BusiestFrameByTurns)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseManualTime()
    ->Repetitions(kTurnRepetitions);

} // namespace

int main(int argc, char** argv)
{
    // Constructed before the benchmarks run; their result passes through Finish to become the exit
    // status.
    const OneCpuRun oneCpu(argc, argv);
    return oneCpu.Finish(RunBusiestFrameBenchmarks(argc, argv, "busiest frame", "ratio"));
}
