// The bull-hand table's busiest frame: all four areas full of chips (as many
// as a pile draws), my bets, a full history panel, five applicants, every
// area lit by the win blink, the score board with its tint, the five hands
// revealed, the count-down, the banker notice and the deck hint. Drawn
// through the project's path (the view's DrawTableView on the window
// layer's device context, as a repaint does) and, in the same run, the same
// scene painted directly with QPainter on a QImage from the same pictures.
// Run by hand:
//   build/hall-test/bullhand-bench/bench_bullhand
// The ratio of the two is printed at the end, timed one after the other and
// by turns.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include "BettingTableSeating.h"
#include "BusiestFrameReporter.h"
#include "OneCpuRun.h"
#include "ChannelProtocol.h"
#include "ChipTable.h"
#include "FloorNumbers.h"
#include "FloorPictures.h"
#include "GameClientDlg.h"
#include "Global.h"
#include "RecordBytes.h"
#include "SessionTestFolder.h"
#include "WindowTesting.h"

using namespace bullhand;
using namespace lobby_peer;

namespace {

struct BusiestTable {
    SessionTestFolder folder;
    std::unique_ptr<LobbyChannelPeer> peer;
    std::unique_ptr<CGameClientDlg> dialog;

    BusiestTable()
    {
        peer = BettingTablePeer(8, true);
        dialog = OpenBettingTable<CGameClientDlg>(*peer);
        bullhand_test::SceneFields fields;
        fields.bankerChair = 4;
        fields.betCeiling = 5000000;
        Send(kMainFrame, 100, Record(4).u8(0, kStatusBetting).bytes);
        Send(kMainFrame, 101, bullhand_test::SceneRecord(kSceneBettingSize, fields).bytes());
        Send(kMainGame, 110, {1});
        Send(kMainGame, 106, Bytes(30, 0x05));
        for (int i = 0; i < 5; ++i)
            Send(kMainGame, 103, bullhand_test::RecordBytes(120).u8(0, BYTE(i == 2)).text(2, u"applicant" + std::u16string(1, char16_t(u'A' + i)), 32)
                               .u8(66, 1).i64(72, 1000000 * (i + 1)).bytes());
        for (int area = 1; area <= 4; ++area) {
            Send(kMainGame, 101, bullhand_test::RecordBytes(16).u16(0, 2).u8(2, BYTE(area)).i64(8, 1000 * area).bytes());
            Send(kMainGame, 101, bullhand_test::RecordBytes(16).u16(0, 4).u8(2, BYTE(area)).i64(8, 2560000000).bytes());
        }
        bullhand_test::RecordBytes deal(61);
        deal.u8(0, 0x21);
        for (std::size_t i = 0; i < 25; ++i)
            deal.u8(1 + i, BYTE(((i % 4) << 4) | (1 + i % 13))).u8(36 + i, BYTE(((i % 4) << 4) | (1 + i % 13)));
        for (std::size_t h = 0; h < 5; ++h)
            deal.u8(26 + 2 * h, 2).u8(27 + 2 * h, 5);
        Send(kMainGame, 109, deal.bytes());
        TableState& table = dialog->View().State();
        for (int hand = 0; hand < 5; ++hand)
            table.RevealHand(hand);
        table.SetWinFlags(0x0F);
        table.SetSelectedChip(10000);
        table.m_hoverArea = 2;
        table.SetRoundScores(12345678, -12345678);
        table.ShowScoreBoard(true);
        table.ShowBankerChangeTip(true);
        table.ShowDeckHint(false);
        dialog->SetGameTimer(kTimerBetting, 20);
        WindowTesting::ProcessPendingMessages();
    }
    void Send(std::uint16_t main, std::uint16_t sub, const Bytes& data)
    {
        peer->SendServerMessage(main, sub, data);
    }
};

BusiestTable& Table()
{
    static BusiestTable* table = new BusiestTable;
    return *table;
}


void DrawThroughTheView(CGameClientView& view)
{
    view.Invalidate(FALSE);
    view.UpdateWindow();
}

void BusiestFrameThroughTheView(benchmark::State& state)
{
    CGameClientView& view = Table().dialog->View();
    for (auto _ : state)
        DrawThroughTheView(view);
}

// The floor: the same layers from the same pictures, with QPainter, with
// what our path keeps ready kept ready too.
struct FloorPictures {
    QImage fill, back, flags, chips, digits, myDigits, frame, allLose, tip, hint, board, cards, status, banker, timer;
    FloorPictures()
    {
        const QString skin = QString::fromStdString(CGlobal::instance().GetGameSkinPath(u"torvane10").ToUtf8());
        auto keyed = [&](const char* name) { return KeyedFloorPicture(skin + name); };
        auto plain = [&](const char* name) { return PlainFloorPicture(skin + name); };
        auto opaque = [&](const char* name) { return OpaqueFloorPicture(skin + name); };
        fill = opaque("VIEW_FILL.PNG");
        back = opaque("VIEW_BACK.PNG");
        flags = plain("WIN_FLAGS.PNG");
        chips = keyed("JETTOM_VIEW.PNG");
        digits = keyed("SCORE_NUMBER.PNG");
        myDigits = keyed("ME_SCORE_NUMBER.PNG");
        frame = keyed("ShunMen.PNG");
        allLose = keyed("AllLoseFrame.PNG");
        tip = opaque("CHANGE_BANKER.PNG");
        hint = opaque("RandCard.PNG");
        board = keyed("GAME_END.PNG");
        cards = opaque("GAME_CARD.png");
        status = opaque("GameStatusTip.png");
        banker = keyed("Banker.bmp");
        timer = keyed("TimerBack.bmp");
    }
};

// `frames` is handed the frame's drawing once all it needs is laid.
template <typename Frames> void PaintWithQPainter(Frames&& frames)
{
    CGameClientView& view = Table().dialog->View();
    const TableState& table = view.State();
    static FloorPictures pictures;
    CRect client;
    view.GetClientRect(&client);
    const int width = client.Width(), height = client.Height(), cx = width / 2, cy = height / 2;
    // Opaque, as the window's pixels are.
    QImage canvas(width, height, QImage::Format_RGB32);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    // The layers under everything else (the background, the history, the
    // applicants, the banker's picture and the panels' texts) laid once into
    // one opaque picture, as our path lays them when they change; the
    // frames copy it whole.
    QImage base(width, height, QImage::Format_RGB32);
    {
        QPainter p(&base);
        p.setFont(font);
        // The fill only where the table picture leaves the view uncovered,
        // as our path tiles it.
        const QPixmap fillTile = QPixmap::fromImage(pictures.fill);
        const QRect back(QPoint((width - pictures.back.width()) / 2, (height - pictures.back.height()) / 2),
                         pictures.back.size());
        for (const QRect& open : QRegion(0, 0, width, height).subtracted(QRegion(back)))
            p.drawTiledPixmap(open, fillTile, open.topLeft());
        p.drawImage(back.topLeft(), pictures.back);
        const int cell = pictures.flags.width() / 4;
        for (int c = 0; c < 21; ++c)
            for (int a = 0; a < 4; ++a)
                p.drawImage(QPoint(table.m_historyOrigin.x + 30 * c, table.m_historyOrigin.y + 23 * a), pictures.flags,
                            QRect((a % 4) * cell, 0, cell, pictures.flags.height()));
        p.setPen(QColor(255, 234, 0));
        for (int r = 0; r < 5; ++r) {
            p.drawText(table.m_applicantListOrigin.x, table.m_applicantListOrigin.y + 19 * r + 12, "applicant");
            p.drawText(table.m_applicantListOrigin.x + 120, table.m_applicantListOrigin.y + 19 * r + 12, "100,0000");
        }
        p.drawImage(QPoint(cx - 143, cy - 163), pictures.banker);
        for (int line = 0; line < 4; ++line)
            p.drawText(QRect(cx - 310, cy - 324 + 23 * line, 190, 15), Qt::AlignLeft | Qt::AlignVCenter, "9000,0000");
        for (int line = 0; line < 3; ++line)
            p.drawText(QRect(cx + 174, cy - 317 + 30 * line, 173, 12), Qt::AlignLeft | Qt::AlignVCenter, "500,0000");
    }
    // Each pile composed once, as our path composes it when the pile
    // changes; the frames copy one picture per pile.
    const int cw = pictures.chips.width() / kChipRowCount, ch = pictures.chips.height();
    std::array<QImage, 4> piles;
    for (int area = 1; area <= 4; ++area) {
        QImage& pile = piles[std::size_t(area - 1)];
        pile = QImage(cw + 50, ch + 27, QImage::Format_ARGB32_Premultiplied);
        pile.fill(Qt::transparent);
        QPainter composer(&pile);
        for (const ChipSprite& sprite : table.Pile(area).Sprites())
            composer.drawImage(QPoint(sprite.x, sprite.y), pictures.chips, QRect(sprite.row * cw, 0, cw, ch));
    }
    // The count-down on its back (with room for its face past the back's
    // edges) and the score board with its scores, each laid once as our
    // path lays them.
    const QImage timer = LayFloorTimer(pictures.timer, 24, font, QColor(255, 234, 0), QPoint(36, 40), QRect(24, 28, 24, 24));
    const QImage scoreBoard = LayFloorScoreBoard(pictures.board, font, QRect(72, 36, 90, 34), QRect(72, 70, 90, 34));
    // Each area's chip total and bet, laid once as our path lays them.
    std::array<FloorNumber, 4> totals, myBets;
    for (int area = 1; area <= 4; ++area) {
        const POINT at = table.m_areaLabelPos[std::size_t(area - 1)];
        totals[std::size_t(area - 1)] = LayFloorNumber(pictures.digits, 10, table.Pile(area).Total(), at.x, at.y);
        myBets[std::size_t(area - 1)] = LayFloorNumber(pictures.myDigits, 10, 1000 * area, at.x, at.y + 25);
    }
    frames([&] {
        QPainter p(&canvas);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), base);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setFont(font);
        p.setPen(QColor(255, 234, 0));
        const int lefts[4] = {cx - 300, cx - 144, cx + 12, cx + 167};
        for (int left : lefts)
            p.drawImage(QPoint(left, cy - 79), pictures.frame);
        p.drawImage(QPoint(cx - 130, cy + 19), pictures.tip);
        for (int area = 1; area <= 4; ++area) {
            const POINT at = table.m_areaLabelPos[std::size_t(area - 1)];
            p.drawImage(QPoint(at.x - cw / 2, at.y - ch / 2), piles[std::size_t(area - 1)]);
            const FloorNumber &total = totals[std::size_t(area - 1)], &mine = myBets[std::size_t(area - 1)];
            p.drawImage(total.at, total.picture);
            p.drawImage(mine.at, mine.picture);
        }
        p.drawImage(QPoint(cx - 264, cy - 188), timer);
        const int sw = pictures.status.width() / 4;
        p.drawImage(QPoint(cx - 240, cy - 115), pictures.status, QRect(0, 0, sw, pictures.status.height()));
        const QRect board(cx - 76, cy - 78, pictures.board.width(), pictures.board.height());
        p.fillRect(board, QColor(85, 149, 242, 204));
        p.drawImage(board.topLeft(), scoreBoard);
        const int cardW = pictures.cards.width() / 13, cardH = pictures.cards.height() / 5;
        for (int hand = 0; hand < 5; ++hand) {
            const POINT at = table.m_handPos[std::size_t(hand)];
            for (int k = 0; k < 5; ++k) {
                const BYTE card = table.m_arrangedCards[std::size_t(hand)][std::size_t(k)];
                const QPoint place = k < 2 ? QPoint(at.x + 17 * k + 32, at.y - 13) : QPoint(at.x + 17 * k - 11, at.y + 10);
                p.drawImage(place, pictures.cards, QRect(((card & 15) - 1) * cardW, (card >> 4) * cardH, cardW, cardH));
            }
        }
        p.drawImage(QPoint(cx - 130, cy + 19), pictures.hint);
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

BENCHMARK(BusiestFrameThroughTheView)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BusiestFrameWithQPainter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BusiestFrameByTurns)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    const OneCpuRun oneCpu(argc, argv);
    return oneCpu.Finish(RunBusiestFrameBenchmarks(argc, argv, "busiest frame", "ratio"));
}
