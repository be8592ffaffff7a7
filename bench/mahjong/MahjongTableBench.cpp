// The mahjong table's busiest frame: both walls standing, four melds and
// eight flowers a chair, 22 discards a chair with the marker on the newest,
// the opponent's 13 backs and drawn tile, the own 13 tiles and drawn tile,
// both open hands, the players' faces, the ready marks, the banker flag, the base bet box, the
// count-down with its arrow and a running action animation. Drawn through
// the project's path (the view's DrawTableView on the window layer's device
// context, as a repaint does) and, in the same run, the same placements and
// pictures painted directly with QPainter on a QImage. Run by hand:
//   build/hall-test/mahjong-bench/bench_mahjong_table
// The ratio of the two is printed at the end, timed one after the other and
// by turns.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStaticText>

#include "BusiestFrameReporter.h"
#include "OneCpuRun.h"
#include "ChannelProtocol.h"
#include "FloorPictures.h"
#include "GameClientDlg.h"
#include "Global.h"
#include "LobbyChannelPeer.h"
#include "RecordBytes.h"
#include "RoomToken.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "WindowTesting.h"

using namespace mahjong;
using namespace lobby_peer;

namespace {

// Members are built in this order, so the folder exists before the constructor body makes the peer
// and then the dialog that connects to it.
struct BusiestTable {
    SessionTestFolder folder;
    std::unique_ptr<LobbyChannelPeer> peer;
    std::unique_ptr<CGameClientDlg> dialog;

    // Brings the table to its state in two ways: the login and the round start come through the
    // peer as messages, and the crowded rest is written straight into the view's TableState.
    BusiestTable()
    {
        WindowTesting::HeadlessApplication();
        InstallSessionWindows();
        peer = std::make_unique<LobbyChannelPeer>();
        // The own user id and chair are given twice, here and in `me` below, and have to agree.
        // Chair 1 is the own player and chair 0 the opponent.
        peer->serverInfo.userId = 8001;
        peer->serverInfo.chair = 1;
        peer->serverInfo.chairCount = 2;
        User me, other;
        me.userId = 8001;
        me.chair = 1;
        // The QPainter side writes these balances as fixed texts: 1234567 is "123 4567" there and
        // 7654321 is "765 4321". A change here has to be made there too, or the two frames no
        // longer show the same thing.
        me.gameCoins = 1234567;
        me.nickname = u"玩家甲";
        other.userId = 8002;
        other.chair = 0;
        other.gameCoins = 7654321;
        other.nickname = u"对手乙";
        peer->tableUsers = {other, me};
        dialog = std::make_unique<CGameClientDlg>();
        dialog->CreateFrame();
        // The block is opened with the peer's token before the link, and the dialog owns it after
        // the move.
        auto block = std::make_unique<RoomTokenBlock>();
        block->Open(CString(peer->Token()));
        dialog->LinkRoom(std::move(block));
        dialog->ShowWindow(SW_SHOW);
        // Fourteen tiles, nine from 0x01 to 0x09 and five from 0x31 to 0x35: the 13 of the hand
        // and the drawn one.
        const std::vector<BYTE> tiles = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x31, 0x32, 0x33, 0x34,
                                         0x35};
        peer->SendServerMessage(kMainGame, kSubRoundStart, mahjong_test::RoundStartRecord(1, 1, tiles, 123456, 1, 1).bytes());
        // The round start has to be handled before the state is filled below, so that the filling
        // lies on top of what the message sets. Its 123456 is the bet the QPainter side writes as
        // "12 3456".
        WindowTesting::ProcessPendingMessages();
        // A reference to the view's own state, not a copy: the view paints what is written here,
        // and PaintWithQPainter reads its placements from the same object.
        TableState& table = dialog->View().State();
        const TileCode meld[3] = {0x36, 0x36, 0x36};
        const TileCode kong[4] = {0x37, 0x37, 0x37, 0x37};
        for (int chair = 0; chair < kViewChairs; ++chair) {
            auto& melds = table.melds[std::size_t(chair)];
            for (std::size_t i = 0; i < melds.size(); ++i) {
                // Even melds get three tiles and odd ones four, so the four melds of a chair hold
                // 3, 4, 3 and 4 tiles, 14 in all.
                melds[i].SetTiles(i % 2 ? kong : meld, WORD(i % 2 ? 4 : 3));
                melds[i].display = 1;
            }
            for (TileCode flower = 0x41; flower <= 0x48; ++flower)
                table.flowers[std::size_t(chair)].AddFlower(flower);
            // The codes run from 0x01 to 0x09 twice and then from 0x01 to 0x04: 9 + 9 + 4 = 22
            // discards.
            for (int i = 0; i < 22; ++i)
                table.discards[std::size_t(chair)].AddDiscard(TileCode(0x01 + i % 9));
            table.openHands[std::size_t(chair)].SetTiles(tiles.data(), 14);
            table.walls[std::size_t(chair)].SetTaken(1, 3, 36);
            table.SetTingFlag(WORD(chair), 1);
        }
        table.opponentHand.SetTileCount(13, true);
        table.SetArrowChair(kTopView);
        table.ShowChairAction(kTopView, ActionPeng);
        table.SetTurnFlags(1, 0);
        // The QPainter side paints the seconds as the fixed text "15", so the two have to change
        // together.
        dialog->SetGameTimer(1, kClockAction, 15);
        // What the calls above have queued is handled here, before a frame is timed.
        WindowTesting::ProcessPendingMessages();
    }
};

// Built on the first call and shared by the three benchmarks, which the library may enter several
// times while it looks for an iteration count. It is never deleted, so no window is torn down
// among the statics at exit.
BusiestTable& Table()
{
    static BusiestTable* table = new BusiestTable;
    return *table;
}

// Invalidate marks the whole client area and UpdateWindow paints it at once, without waiting for
// the message loop. Without the first call there would be no update region and nothing to paint.
void DrawThroughTheView(CGameClientView& view)
{
    view.Invalidate(FALSE);
    view.UpdateWindow();
}

void BusiestFrameThroughTheView(benchmark::State& state)
{
    // Fetched ahead of the loop, so that building the table is not timed.
    CGameClientView& view = Table().dialog->View();
    for (auto _ : state)
        DrawThroughTheView(view);
}

// The floor: the same placements from the same pictures, with QPainter.
struct FloorPictures {
    QImage back, centre, own, top, bottom, userTop, single, twin, flag, ting, tip, chips, arrow, animation, disc;
    FloorPictures()
    {
        // File names are appended to this path as it stands, so it has to end in a separator.
        const QString skin = QString::fromStdString(CGlobal::instance().GetGameSkinPath(u"duotiles12").ToUtf8());
        auto keyed = [&](const char* name) { return KeyedFloorPicture(skin + name); };
        auto plain = [&](const char* name) { return PlainFloorPicture(skin + name); };
        back = plain("VIEW_BACK.png");
        centre = plain("VIEW_CENTER.png");
        own = keyed("CARD_USER_BOTTOM.bmp");
        top = keyed("CARD_TABLE_TOP.bmp");
        bottom = keyed("CARD_TABLE_BOTTOM.bmp");
        userTop = keyed("CARD_USER_TOP.bmp");
        single = keyed("CARD_HEAP_SINGLE_H.bmp");
        twin = keyed("CARD_HEAP_DOUBLE_H.bmp");
        flag = keyed("USER_FLAG.bmp");
        ting = keyed("LISTEN_FLAG_H.bmp");
        tip = keyed("OUT_CARD_TIP.bmp");
        chips = plain("btn_chips.bmp");
        arrow = plain("ARROW.png");
        animation = plain("ACTIONANI.png");
        disc = plain("DISC.png");
    }
    // Paints in the order of the list, so a later tile covers an earlier one where they overlap.
    // Backs and wall tiles are whole pictures, and their `continue` goes on to the next placement;
    // the other kinds choose a strip and fall through to the cell below. A new TilePicture needs a
    // case here, since `strip` is null without one.
    void Draw(QPainter& p, const std::vector<TilePlacement>& placed) const
    {
        for (const TilePlacement& place : placed) {
            const QImage* strip = nullptr;
            switch (place.picture) {
            case TilePicture::OwnHand: strip = &own; break;
            case TilePicture::TableTop: strip = &top; break;
            case TilePicture::TableBottom: strip = &bottom; break;
            case TilePicture::OpponentBack: p.drawImage(QPoint(place.x, place.y), userTop); continue;
            case TilePicture::WallSingle: p.drawImage(QPoint(place.x, place.y), single); continue;
            case TilePicture::WallDouble: p.drawImage(QPoint(place.x, place.y), twin); continue;
            }
            // The strip holds kStripCells cells side by side, so cell 3 is cut from x = 3 * w, w
            // pixels wide and the full height.
            const int w = strip->width() / kStripCells;
            p.drawImage(QPoint(place.x, place.y), *strip, QRect(TileCell(place.tile) * w, 0, w, strip->height()));
        }
    }
};

// `frames` is handed the frame's drawing once all it needs is laid.
template <typename Frames> void PaintWithQPainter(Frames&& frames)
{
    CGameClientView& view = Table().dialog->View();
    const TableState& table = view.State();
    // Loaded once, however often the benchmarks come here, and after Table() has set up the
    // application.
    static FloorPictures pictures;
    CRect client;
    view.GetClientRect(&client);
    const int width = client.Width(), height = client.Height(), cx = width / 2, cy = height / 2;
    // One canvas serves all frames and is not cleared between them; each frame starts by tiling
    // the background over its full size.
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    // The view's font (15 pixels, weight 600) and its texts, laid out once
    // as the fastest QPainter text is drawn; the background tile is a pixmap
    // before the loop, as the view holds its pictures ready.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    const QPixmap backTile = QPixmap::fromImage(pictures.back);
    // A prepared text keeps its layout only while it is drawn with the same font and transform.
    // Drawn with another font it would be laid out again inside the timed frame, so the painter's
    // font has to match at each drawStaticText.
    auto laid = [&](const QString& text) {
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), font);
        return prepared;
    };
    // Index 0 is the upper player and 1 the own one at the bottom, as in the other two-element
    // arrays here.
    const QStaticText names[2] = {laid(QStringLiteral("对手乙")), laid(QStringLiteral("玩家甲"))};
    const QStaticText balances[2] = {laid(QStringLiteral("余额:765 4321")), laid(QStringLiteral("余额:123 4567"))};
    const QStaticText bet = laid(QStringLiteral("玩家底注:12 3456"));
    const QStaticText betBox = laid(QStringLiteral("12 3456"));
    // The faces' first letters and the count-down's seconds: bold, half the
    // face's height and the count-down's radius.
    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setWeight(QFont::Bold);
    bold.setPixelSize(16);
    QFont seconds = bold;
    seconds.setPixelSize(20);
    auto laidIn = [&](const QString& text, const QFont& in) {
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), in);
        return prepared;
    };
    const QStaticText initials[2] = {laidIn(QStringLiteral("对"), bold), laidIn(QStringLiteral("玩"), bold)};
    const QStaticText count = laidIn(QStringLiteral("15"), seconds);
    // The lower face covers the rows from height - 39 to height - 8, which leaves 7 free below it.
    const int faceY[2] = {9, height - 39};
    // Each name, balance and the base bet: eight black copies around a white one.
    static constexpr int kOffsets[8][2] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
    // The white copy goes last so that it lies over the black ones. It leaves the pen white, so a
    // caller that needs another colour sets it afterwards.
    auto outlined = [&](QPainter& p, int x, int y, const QStaticText& text) {
        p.setPen(Qt::black);
        for (const auto& offset : kOffsets)
            p.drawStaticText(x + offset[0], y + offset[1], text);
        p.setPen(Qt::white);
        p.drawStaticText(x, y, text);
    };
    // The drawing captures this function's locals by reference, so `frames` has to run it before
    // returning and must not keep it.
    frames([&] {
        // The painter is made and ended in each frame, so its set-up counts in the time.
        QPainter p(&canvas);
        p.setFont(font);
        p.drawTiledPixmap(QRect(0, 0, width, height), backTile);
        p.drawImage(QPoint((width - pictures.centre.width()) / 2, (height - pictures.centre.height()) / 2),
                    pictures.centre);
        for (int chair = 0; chair < 2; ++chair) {
            // The two lines of text stand 650 pixels apart: names at y = 8 and 658, balances at 26
            // and 676.
            outlined(p, cx + 8, 8 + chair * 650, names[chair]);
            outlined(p, cx + 11, 26 + chair * 650, balances[chair]);
        }
        // The faces: a filled tile, its raised frame and the first letter.
        for (int chair = 0; chair < 2; ++chair) {
            const QRect face(cx - 32, faceY[chair], 32, 32);
            p.fillRect(face, QColor(70, 110, 190));
            p.fillRect(face.left(), face.top(), 31, 1, Qt::white);
            p.fillRect(face.left(), face.top(), 1, 31, Qt::white);
            // QRect::right() is left + 31 here. The dark edges are 32 long and the white ones 31,
            // so the upper right and lower left corners come out dark.
            p.fillRect(face.right(), face.top(), 1, 32, QColor(40, 40, 40));
            p.fillRect(face.left(), face.bottom(), 32, 1, QColor(40, 40, 40));
            p.setFont(bold);
            p.setPen(Qt::white);
            const QSizeF size = initials[chair].size();
            p.drawStaticText(face.left() + (32 - int(size.width())) / 2, face.top() + (32 - int(size.height())) / 2,
                             initials[chair]);
        }
        // Back from the bold font to the one the bet texts were prepared with.
        p.setFont(font);
        outlined(p, 10, 15, bet);
        p.drawImage(QPoint(cx - 314, cy - 25), pictures.chips, QRect(0, 0, pictures.chips.width() / 4, pictures.chips.height()));
        p.setPen(Qt::black);
        p.drawStaticText(cx - 260 - int(betBox.size().width()) / 2, cy - 16, betBox);
        // The count-down: a rimmed disc and its seconds.
        p.setPen(QPen(QColor(120, 80, 20), 2));
        // The brush stays set for the rest of the frame, which does no harm, as only texts and
        // pictures follow the disc.
        p.setBrush(QColor(250, 232, 160));
        p.drawEllipse(QPoint(cx, cy), 20, 20);
        p.setFont(seconds);
        p.setPen(QColor(40, 30, 10));
        p.drawStaticText(cx - int(count.size().width()) / 2, cy - int(count.size().height()) / 2, count);
        // The third of the strip's four cells.
        p.drawImage(QPoint(cx, cy + 26), pictures.arrow, QRect(2 * pictures.arrow.width() / 4, 0, pictures.arrow.width() / 4, pictures.arrow.height()));
        p.drawImage(QPoint(cx - 72, 8), pictures.flag, QRect(0, 0, pictures.flag.width() / 4, pictures.flag.height()));
        for (int chair = 0; chair < 2; ++chair) {
            // Layout() is asked for inside the frame, so what it costs is part of this side's
            // time.
            pictures.Draw(p, table.openHands[std::size_t(chair)].Layout());
            pictures.Draw(p, table.discards[std::size_t(chair)].Layout());
            for (const CWeaveCard& meld : table.melds[std::size_t(chair)])
                pictures.Draw(p, meld.Layout());
            pictures.Draw(p, table.flowers[std::size_t(chair)].Layout());
        }
        pictures.Draw(p, table.walls[0].Layout());
        pictures.Draw(p, table.walls[1].Layout());
        pictures.Draw(p, table.opponentHand.Layout());
        pictures.Draw(p, table.hand.Layout());
        p.drawImage(QPoint((width - pictures.tip.width()) / 2, height - 145), pictures.tip);
        p.drawImage(QPoint(cx - pictures.ting.width() / 2, 100), pictures.ting);
        p.drawImage(QPoint(cx - pictures.ting.width() / 2, height - 150), pictures.ting);
        const int aw = pictures.animation.width() / 12, ah = pictures.animation.height() / 6;
        // Column 0 of the second row, from a sheet of 12 columns and 6 rows, centred on the point
        // (cx + 22, 149).
        p.drawImage(QPoint(cx - 32 + 54 - aw / 2, 107 + 42 - ah / 2), pictures.animation, QRect(0, ah, aw, ah));
        // The marker sits on chair 0's newest discard, so it is painted after the discards.
        const CPoint marker = table.discards[0].GetLastDiscardPoint();
        p.drawImage(QPoint(marker.x, marker.y), pictures.disc, QRect(0, 0, pictures.disc.width() / 8, pictures.disc.height()));
        // The painter is ended before the pixels are touched; handing them to DoNotOptimize keeps
        // the drawing from counting as unused work.
        p.end();
        benchmark::DoNotOptimize(canvas.bits());
    });
}

// The loop runs inside the callback, so pictures, fonts and texts are ready before the timing
// starts.
void BusiestFrameWithQPainter(benchmark::State& state)
{
    PaintWithQPainter([&](auto&& frame) {
        for (auto _ : state)
            frame();
    });
}

// Both drawings go to FramesByTurns, which gets the state and runs the loop itself.
void BusiestFrameByTurns(benchmark::State& state)
{
    CGameClientView& view = Table().dialog->View();
    PaintWithQPainter([&](auto&& frame) { FramesByTurns(state, [&] { DrawThroughTheView(view); }, frame); });
}

BENCHMARK(BusiestFrameThroughTheView)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BusiestFrameWithQPainter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// With UseManualTime the library takes the times the benchmark body reports instead of its own
// clock, which could not tell the two drawings apart.
BENCHMARK(BusiestFrameByTurns)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    // Made before the benchmarks run and alive until they are over: their result is worked out
    // first and then passed to Finish, which gives the exit code.
    const OneCpuRun oneCpu(argc, argv);
    return oneCpu.Finish(RunBusiestFrameBenchmarks(argc, argv, "Busiest mahjong frame", "view/floor"));
}
