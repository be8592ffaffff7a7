// The small-nine table's busiest frame: the three doors full of chips (as
// many as a door draws), my bets on each, the bet-limit bar, a full history
// strip with its win rates, three applicants, every door lit by the win
// blink and one under the cursor, the banker notice and the deck hint, the
// score board with its tint, the count-down and the four hands with both
// cards. Drawn through the project's path (the view's DrawTableView on the
// window layer's device context and the four card controls, as a repaint
// does) and, in the same run, the same scene painted directly with QPainter
// on a QImage from the same pictures. Run by hand:
//   build/hall-test/smallnine-bench/bench_smallnine
// The closing tables give both times and their ratio, timed one after the
// other and by turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QPixmap>

#include "BettingTableSeating.h"
#include "CardControl.h"
#include "ChannelProtocol.h"
#include "ControlIds.h"
#include "FloorNumbers.h"
#include "FloorPictures.h"
#include "FloorRatioReporter.h"
#include "FramesByTurns.h"
#include "OneCpuRun.h"
#include "GameClientDlg.h"
#include "Global.h"
#include "SceneRecord.h"
#include "SessionTestFolder.h"
#include "WindowTesting.h"

using namespace smallnine;
using lobby_peer::Bytes;

namespace {

const Hands kHands = {{{0x01, 0x1D}, {0x2A, 0x15}, {0x09, 0x39}, {0x3D, 0x2C}}};

struct BusiestTable {
    SessionTestFolder folder;
    std::unique_ptr<lobby_peer::LobbyChannelPeer> peer;
    std::unique_ptr<CGameClientDlg> dialog;

    BusiestTable()
    {
        peer = BettingTablePeer(8, true);
        dialog = OpenBettingTable<CGameClientDlg>(*peer);
        WindowTesting::ProcessUntil([] { return false; }, 200);
        Send(kMainFrame, 100, lobby_peer::Record(4).u8(0, kStatusBetting).bytes);
        Send(kMainFrame, 101, smallnine_test::SceneRecord(kStatusBetting, {}).bytes);
        Send(kMainGame, kSubHistory, Bytes(30, 0x2A));
        for (int i = 0; i < 3; ++i)
            Send(kMainGame, kSubBankerQueue,
                 smallnine_test::QueueNotice(u"applicant" + std::u16string(1, char16_t(u'A' + i)), true, 1000000 * (i + 1))
                     .bytes);
        Send(kMainGame, kSubBettingOpen, smallnine_test::Record(24).U8(0, 1).I64(8, 5000000).bytes);
        for (int area : {1, 3, 6}) {
            Send(kMainGame, kSubBetPlaced, smallnine_test::BetNotice(2, BYTE(area), 10000 * area).bytes);
            Send(kMainGame, kSubBetPlaced, smallnine_test::BetNotice(4, BYTE(area), 2560000000).bytes);
        }
        WindowTesting::ProcessUntil([] { return false; }, 200);
        CGameClientView& view = dialog->View();
        GameSession& session = dialog->Session();
        view.ShowHands(kHands);
        session.m_winFlags = 0x2A;
        view.SetWinBlink(true);
        session.m_doors.SetSelectedChip(10000);
        view.m_hoverDoor = 6;
        session.m_roundScores = {12345678, 0, -12345678};
        session.m_scoreBoardShown = true;
        view.ShowBankerChangeTip(true);
        view.ShowDeckHint();
        dialog->SetGameTimer(kTimerBetting, 20);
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
    view.Invalidate(FALSE);
    view.UpdateWindow();
    for (int hand = 0; hand < kHandCount; ++hand)
        if (CWnd* control = view.GetDlgItem(IDC_HAND_CARDS + hand)) {
            control->Invalidate(FALSE);
            control->UpdateWindow();
        }
}

void ViewPath(benchmark::State& state)
{
    CGameClientView& view = Table().dialog->View();
    for (auto _ : state)
        DrawThroughTheView(view);
}

// The floor: the same layers from the same pictures, with QPainter, with
// what our path keeps ready kept ready too.
struct FloorPictures {
    QImage fill, back, flags, chips, digits, myDigits, limitDigits, shun, dao, dui, tip, hint, board, cards, status,
        timer, limitTips, limitBar;
    FloorPictures()
    {
        const QString skin = QString::fromStdString(CGlobal::instance().GetGameSkinPath(u"smallnine10").ToUtf8());
        auto keyed = [&](const char* name) { return KeyedFloorPicture(skin + name); };
        auto plain = [&](const char* name) { return PlainFloorPicture(skin + name); };
        auto opaque = [&](const char* name) { return OpaqueFloorPicture(skin + name); };
        fill = opaque("VIEW_FILL.PNG");
        back = opaque("VIEW_BACK.PNG");
        flags = keyed("WIN_FLAGS.bmp");
        chips = keyed("JETTOM_VIEW.PNG");
        digits = keyed("SCORE_NUMBER.PNG");
        myDigits = keyed("ME_SCORE_NUMBER.PNG");
        limitDigits = plain("SCORE_R.PNG");
        shun = plain("ShunMen.PNG");
        dao = plain("DaoMen.PNG");
        dui = plain("DuiMen.PNG");
        tip = opaque("CHANGE_BANKER.PNG");
        hint = opaque("KeepUseCard.PNG");
        board = keyed("GAME_END.PNG");
        cards = opaque("GAME_CARD.png");
        status = opaque("GameStatusTip.png");
        timer = keyed("TimerBack.png");
        limitTips = plain("Scoretip.png");
        limitBar = plain("ScoreInfo.png");
    }
};

// `frames` is handed the frame's drawing once all it needs is laid.
template <typename Frames> void PaintWithQPainter(Frames&& frames)
{
    CGameClientView& view = Table().dialog->View();
    const GameSession& session = Table().dialog->Session();
    static FloorPictures pictures;
    CRect client;
    view.GetClientRect(&client);
    const int width = client.Width(), height = client.Height(), cx = width / 2, cy = height / 2;
    // Opaque, as the window's pixels are.
    QImage canvas(width, height, QImage::Format_RGB32);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    // The layers under everything else (the background, the history with
    // its rates, the applicants, the banker's and my panel's texts and the
    // lit doors' frames) laid once into one opaque picture, as our path
    // lays them when they change; the frames copy it whole.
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
        // History: fourteen columns of three cells and the three rates.
        const int hx = cx - 103, hy = cy + 247, cell = pictures.flags.width() / 6;
        for (int column = 0; column < 14; ++column)
            for (int row = 0; row < 3; ++row)
                p.drawImage(QPoint(hx - 100 + 39 * column, hy + 32 * row), pictures.flags,
                            QRect(((column + row) % 6) * cell, 0, cell, pictures.flags.height()));
        p.setPen(Qt::white);
        for (int row = 0; row < 3; ++row)
            p.drawText(hx - 210, hy + 3 + 32 * row + 12, QStringLiteral("33.33%"));
        for (int row = 0; row < 3; ++row) {
            p.drawText(cx + 155, cy - 295 + 15 * row + 12, QStringLiteral("applicantA"));
            p.drawText(cx + 255, cy - 295 + 15 * row + 12, QStringLiteral("100,0000"));
        }
        for (int line = 0; line < 4; ++line)
            p.drawText(QRect(cx - 290, cy - 328 + 20 * line, 130, 15), Qt::AlignLeft | Qt::AlignTop, "9000,0000");
        for (int line = 0; line < 4; ++line)
            p.drawText(QRect(cx - 290, cy + 163 + 18 * line, 100, 15), Qt::AlignLeft | Qt::AlignVCenter, "500,0000");
        // The lit doors' frames, kept with the base as our path keeps them
        // while they show.
        p.drawImage(QPoint(cx - 347, cy - 233), pictures.shun);
        p.drawImage(QPoint(cx + 142, cy - 230), pictures.dao);
        p.drawImage(QPoint(cx - 144, cy - 136), pictures.dui);
    }
    // Each door's chips composed once, as our path composes them when they
    // change; the frames copy one picture per door.
    struct DoorPile {
        QRect box;
        QImage picture;
    };
    const int cw = pictures.chips.width() / kChipRows, ch = pictures.chips.height();
    std::array<DoorPile, 3> piles;
    int door = 0;
    for (int area : {1, 3, 6}) {
        DoorPile& pile = piles[std::size_t(door++)];
        for (const ChipSprite& sprite : session.m_doors.Sprites(area))
            pile.box |= QRect(sprite.x, sprite.y, cw, ch);
        pile.picture = QImage(pile.box.size(), QImage::Format_ARGB32_Premultiplied);
        pile.picture.fill(Qt::transparent);
        QPainter composer(&pile.picture);
        for (const ChipSprite& sprite : session.m_doors.Sprites(area))
            composer.drawImage(QPoint(sprite.x, sprite.y) - pile.box.topLeft(), pictures.chips,
                               QRect(sprite.row * cw, 0, cw, ch));
    }
    // The count-down on its back (with room for its face past the back's
    // edges) and the score board with its scores, each laid once as our
    // path lays them.
    const QImage timer = LayFloorTimer(pictures.timer, 24, font, Qt::white, QPoint(44, 44), QRect(32, 32, 24, 24));
    const QImage scoreBoard = LayFloorScoreBoard(pictures.board, font, QRect(78, 36, 111, 34), QRect(78, 73, 111, 34));
    // Each door's chip total and bet, laid once as our path lays them.
    std::array<FloorNumber, 3> doorTotals, myBets;
    door = 0;
    for (int area : {1, 3, 6}) {
        const DoorPlace* place = DoorOfArea(area);
        doorTotals[std::size_t(door)] = LayFloorNumber(pictures.digits, 10, session.m_doors.DoorChipTotal(area),
                                                       cx + place->numberX, cy + place->numberY);
        myBets[std::size_t(door++)] =
            LayFloorNumber(pictures.myDigits, 10, 10000 * area, cx + place->numberX, cy + place->numberY + 30);
    }
    frames([&] {
        QPainter p(&canvas);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), base);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawImage(QPoint(cx - 135, cy - 240), pictures.tip);
        std::int64_t placed = 0;
        int pile = 0;
        for (int area : {1, 3, 6}) {
            const DoorPile& chips = piles[std::size_t(pile++)];
            p.drawImage(chips.box.topLeft(), chips.picture);
            const FloorNumber& total = doorTotals[std::size_t(pile - 1)];
            p.drawImage(total.at, total.picture);
            placed += session.m_doors.DoorChipTotal(area);
        }
        const int bx = cx - 130, by = cy - 200;
        const int tw = pictures.limitTips.width(), th = pictures.limitTips.height() / 2;
        p.drawImage(QPoint(bx + 10, by - 18), pictures.limitTips, QRect(0, 0, tw, th));
        p.drawImage(QPoint(bx + 10, by + 33), pictures.limitTips, QRect(0, th, tw, th));
        const int lw = pictures.limitDigits.width() / 10, lh = pictures.limitDigits.height();
        for (int k = 0; k < 8; ++k) {
            p.drawImage(QPoint(bx + 88 + lw * k, by - 3 - lh / 2), pictures.limitDigits, QRect(k * lw, 0, lw, lh));
            p.drawImage(QPoint(bx + 91 + lw * k, by + 50 - lh / 2), pictures.limitDigits, QRect(k * lw, 0, lw, lh));
        }
        const int barW = pictures.limitBar.width(), barH = pictures.limitBar.height() / 2;
        p.drawImage(QPoint(bx, by), pictures.limitBar, QRect(0, 0, barW, barH));
        p.drawImage(QPoint(bx, by), pictures.limitBar,
                    QRect(0, barH, BetDoors::LimitBarWidth(barW, placed, session.m_bankerMoney), barH));
        for (const FloorNumber& bet : myBets)
            p.drawImage(bet.at, bet.picture);
        p.drawImage(QPoint(cx - 141, cy - 350), timer);
        const int sw = pictures.status.width() / 4;
        p.drawImage(QPoint(cx - 135, cy - 272), pictures.status, QRect(0, 0, sw, pictures.status.height()));
        const QRect board(cx - 95, cy - 178, pictures.board.width(), pictures.board.height());
        p.fillRect(board, QColor(0x55, 0x95, 0xF2, 204));
        p.drawImage(board.topLeft(), scoreBoard);
        p.drawImage(QPoint(cx - 135, cy - 240), pictures.hint);
        const int cardW = pictures.cards.width() / 13, cardH = pictures.cards.height() / 5;
        const QPoint hands[4] = {{cx - 35, cy - 354}, {cx - 395, cy - 138}, {cx - 35, cy + 42}, {cx + 245, cy - 138}};
        // Each card but the last shows only what the next one leaves uncovered.
        for (int hand = 0; hand < kHandCount; ++hand)
            for (int k = 0; k < kCardsPerHand; ++k) {
                const BYTE card = kHands[std::size_t(hand)][std::size_t(k)];
                const int shownW = k + 1 < kCardsPerHand ? std::min(cardW, 19) : cardW;
                p.drawImage(hands[hand] + QPoint(30 + 19 * k, 10), pictures.cards,
                            QRect(((card & 15) - 1) * cardW, (card >> 4) * cardH, shownW, cardH));
            }
        p.end();
        benchmark::DoNotOptimize(canvas.bits());
    });
}

void Floor(benchmark::State& state)
{
    PaintWithQPainter([&](auto&& frame) {
        for (auto _ : state)
            frame();
    });
}

void FrameByTurns(benchmark::State& state)
{
    CGameClientView& view = Table().dialog->View();
    PaintWithQPainter([&](auto&& frame) { FramesByTurns(state, [&] { DrawThroughTheView(view); }, frame); });
}

// One size: the whole frame.
BENCHMARK(ViewPath)->Arg(1)->MinTime(2.0);
BENCHMARK(Floor)->Arg(1)->MinTime(2.0);
BENCHMARK(FrameByTurns)->Arg(1)->MinTime(2.0)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    const OneCpuRun oneCpu(argc, argv);
    benchmark::Initialize(&argc, argv);
    FloorRatioReporter reporter("ViewPath", "Floor");
    reporter.AddByTurns("FrameByTurns", "view", "QPainter", kFramesPerTurn);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return oneCpu.Finish(0);
}
