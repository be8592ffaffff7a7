/*
 * Paints the room window's frame pieces, buttons, icons, medals and chair pointer, and returns the
 * table that gives each painter its file, size, format and transparency rule. Every painter has
 * the same form, a function taking only the canvas, so that a table row can hold it. The frame's
 * end pieces paint the plain middle piece first and then add their own edge. Frame pieces measure
 * themselves by the canvas, while the medals and the pointer use fixed coordinates and depend on
 * the sizes in the table.
 */
#include "RoomWindowPictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "ButtonPainters.h"
#include "PaintKit.h"
#include "Palette.h"
#include "Pictograms.h"

namespace room_skin {

namespace {

using namespace skin;

// The room's background (VIEW_LBM's top-left pixel) and the frame's edge.
const QColor kRoomBack {0x1d, 0x3a, 0x5c};
// Shared by the strip, the sides, the bottom and the band, so the frame keeps one dark edge where
// its pieces meet.
const QColor kEdge {0x12, 0x27, 0x40};
const QColor kStripTop {0xe4, 0xee, 0xf8};
const QColor kStripBottom {0xb4, 0xca, 0xe4};
// The medals' transparent colour, RGB(30, 48, 62).
const QColor kMedalKey {30, 48, 62};

// The title strip's plain middle, and the base of both its ends. The table gives all three pieces
// a height of 28, so the light line in row 0 and the dark one in row 27 run on across the joins.
void Strip(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    FillGradient(painter, canvas.rect(), kStripTop, kStripBottom);
    painter.setPen(QColor(0xff, 0xff, 0xff, 160));
    painter.drawLine(0, 0, canvas.width(), 0);
    painter.setPen(kEdge.lighter(160));
    painter.drawLine(0, canvas.height() - 1, canvas.width(), canvas.height() - 1);
}

void StripLeft(QImage& canvas)
{
    // The strip is finished before this function's painter begins, because an image takes only one
    // active painter at a time; the one inside Strip ends when that call returns. It also has to
    // come first, as it covers the whole canvas.
    Strip(canvas);
    QPainter painter;
    BeginPainting(painter, canvas);
    // Three pixels is also the width of the side pieces in the table, so the edge continues
    // straight down from the title.
    painter.fillRect(QRect(0, 0, 3, canvas.height()), kEdge);
    // A small mark of cards at the title's start.
    DrawGlyph(painter, Glyph::Cards, QRectF(10, 5, 18, 18), kDeepBlue);
}

void StripRight(QImage& canvas)
{
    Strip(canvas);
    QPainter painter;
    BeginPainting(painter, canvas);
    // On the 16-pixel piece this fills columns 13 to 15, the outer edge on the right.
    painter.fillRect(QRect(canvas.width() - 3, 0, 3, canvas.height()), kEdge);
}

void Side(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(canvas.rect(), kEdge);
    painter.setPen(kRoomBack.lighter(130));
    // The light line takes the last column; on a 3-pixel piece that leaves two columns of kEdge
    // beside it.
    painter.drawLine(canvas.width() - 1, 0, canvas.width() - 1, canvas.height());
}

void Bottom(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(canvas.rect(), kEdge);
    painter.setPen(kRoomBack.lighter(130));
    // Row 0 carries the light line and the rows under it stay dark. The corners use this painter
    // too, so the line runs through them unbroken.
    painter.drawLine(0, 0, canvas.width(), 0);
}

// The band between the user list and the chat.
void Band(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    FillGradient(painter, canvas.rect(), kRoomBack.lighter(125), kRoomBack);
    painter.setPen(QColor(0xff, 0xff, 0xff, 40));
    // Starting at 6 leaves row 0 to the dark edge. In the 112-pixel band the faint lines fall on
    // rows 6, 12 and so on up to 108, and the lower edge takes row 111.
    for (int y = 6; y < canvas.height(); y += 6)
        painter.drawLine(0, y, canvas.width(), y);
    painter.setPen(kEdge);
    painter.drawLine(0, 0, canvas.width(), 0);
    painter.drawLine(0, canvas.height() - 1, canvas.width(), canvas.height() - 1);
}

void BandEnd(QImage& canvas)
{
    // As with the strip's ends, the whole band comes first, and its painter must be gone before
    // the next one opens the same canvas.
    Band(canvas);
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(QRect(0, 0, 2, canvas.height()), kEdge);
}

void Background(QImage& canvas)
{
    // A flat fill needs no painter and replaces every pixel, so the top-left one is exactly
    // kRoomBack.
    canvas.fill(kRoomBack);
}

void QueueBackground(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // At 640 pixels wide the radius is 448, while the corners lie about 400 from the centre, so
    // the glow fades over the whole picture and stops just short of its darkest colour.
    QRadialGradient glow(canvas.rect().center(), canvas.width() * 0.7);
    glow.setColorAt(0, QColor(0x2c, 0x7a, 0x46));
    glow.setColorAt(1, QColor(0x10, 0x33, 0x22));
    painter.fillRect(canvas.rect(), glow);
    // On the 640 by 480 canvas the hourglass covers x 260 to 380 and y 50 to 170: centred across,
    // but well above the middle. An alpha of 60 lets the glow show through.
    DrawGlyph(painter, Glyph::Hourglass, QRectF(canvas.width() / 2 - 60, canvas.height() / 2 - 190, 120, 120),
              QColor(0xff, 0xff, 0xff, 60));
}

// These wrappers fix a colour and a glyph, turning the common button painter into the canvas-only
// form that a table row needs. Their widths in the table are written as 4 times a part, such as 4
// * 30, and the height is that of a single row.
void ExitRoom(QImage& canvas) { PaintSolidButtons(canvas, kRed, Glyph::Power); }
void SearchUser(QImage& canvas) { PaintSolidButtons(canvas, kBlue, Glyph::Person); }
void AutoJoin(QImage& canvas) { PaintSolidButtons(canvas, kGreen, Glyph::Table); }
void Lock(QImage& canvas) { PaintSolidButtons(canvas, kSlate, Glyph::Lock); }
void Bank(QImage& canvas) { PaintSolidButtons(canvas, kAmber, Glyph::Bank); }
void TableConnection(QImage& canvas) { PaintSolidButtons(canvas, kTeal, Glyph::Refresh); }
void Emoticons(QImage& canvas) { PaintSolidButtons(canvas, kAmber, Glyph::Star); }
void ChatColour(QImage& canvas) { PaintSolidButtons(canvas, kBlue, Glyph::Palette); }
void CleanScreen(QImage& canvas) { PaintSolidButtons(canvas, kSlate, Glyph::Eraser); }
void SendChat(QImage& canvas) { PaintSolidButtons(canvas, kGreen, Glyph::Go, 0.7); }
void Start(QImage& canvas) { PaintSolidButtons(canvas, kGreen, Glyph::Check, 0.7); }
void QueueStart(QImage& canvas) { PaintSolidButtons(canvas, kAmber, Glyph::Go, 0.6); }

// The status icons: ten rows of six. A row is who the user is to the
// player (plain, friend, unwelcome, four member orders, a marked user,
// two administrator orders); a column the status (free, seated, ready,
// looking on, playing, offline).
void StatusIcons(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    // One body colour per row, in the order of the rows named above; the array's order has to
    // follow that meaning.
    const QColor rows[10] = {kSky,  kGreen, kSlate, kGold.darker(110), kGold, kAmber, kRed,
                             kTeal, kNavy.lighter(160), kRed.darker(130)};
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 6; ++column) {
            // The ten rows are laid end to end in one strip of 60 cells. Row 3, column 4 is cell 3
            // * 6 + 4 = 22 and starts at x 594.
            const QRectF cell((row * 6 + column) * 27, 0, 27, 17);
            // Column 5 greys the body whatever the row, but the badges below keep their colours,
            // so a friend who is offline still shows the heart.
            const QColor body = column == 5 ? kDisabled : rows[row];
            // The person.
            painter.setPen(QPen(body.darker(150), 0.8));
            painter.setBrush(body);
            painter.drawEllipse(QPointF(cell.left() + 8, cell.top() + 5), 3.2, 3.2);
            QPainterPath shoulders;
            shoulders.addRoundedRect(QRectF(cell.left() + 2.5, cell.top() + 9, 11, 7), 3.5, 3.5);
            painter.drawPath(shoulders);
            // The three badge tests exclude each other, so a person gets one badge at most; rows
            // 0, 2 and 7 get none. Badges come after the body because they overlap its head.
            if (row == 1)
                DrawGlyph(painter, Glyph::Heart, QRectF(cell.left() + 10, cell.top(), 7, 7), kRed);
            if (row >= 3 && row <= 6)
                DrawGlyph(painter, Glyph::Star, QRectF(cell.left() + 10, cell.top(), 7, 7), kGold.lighter(120));
            if (row >= 8)
                DrawGlyph(painter, Glyph::Key, QRectF(cell.left() + 10, cell.top(), 7, 7), kGold);
            // The status mark on the right.
            const QRectF mark(cell.left() + 16, cell.top() + 5, 10, 10);
            // Column 0 falls to the default and draws no mark, so an empty right side is itself
            // the first status.
            switch (column) {
            case 1:
                DrawGlyph(painter, Glyph::Table, mark, kSlate);
                break;
            case 2:
                DrawGlyph(painter, Glyph::Check, mark, kGreen);
                break;
            case 3:
                DrawGlyph(painter, Glyph::Globe, mark, kBlue);
                break;
            case 4:
                DrawGlyph(painter, Glyph::Cards, mark, kRed);
                break;
            case 5:
                DrawGlyph(painter, Glyph::Cross, mark, kSlate);
                break;
            default:
                break;
            }
        }
    }
}

void TableLock(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    DrawGlyph(painter, Glyph::Lock, QRectF(0, 0, canvas.width(), canvas.height()), kGold);
}

void Ready(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kGreen.darker(140), 1));
    painter.setBrush(kGreen.lighter(115));
    // Half a pixel of inset keeps the 1-pixel outline whole: on a 16-pixel canvas it is centred on
    // 0.5 and 15.5 and so covers 0 to 16 without being cut off.
    painter.drawEllipse(QRectF(0.5, 0.5, canvas.width() - 1, canvas.height() - 1));
    DrawGlyph(painter, Glyph::Check, QRectF(3, 3, canvas.width() - 6, canvas.height() - 6), kGlyph);
}

// A medal per level: a ribbon and a disc, bronze to gold with more rays.
template <int Level>
void Medal(QImage& canvas)
{
    // The level is a template argument rather than a parameter, so that each medal is a function
    // of the canvas alone and fits a table row.
    QPainter painter;
    BeginPainting(painter, canvas);
    // The ground goes in before any shape and covers the whole canvas, so whatever the medal does
    // not cover keeps the key colour.
    canvas.fill(kMedalKey);
    painter.setRenderHint(QPainter::Antialiasing);
    // Levels 1 and 2 are bronze, 3 and 4 silver, 5 and up gold. The ribbon alternates, red for odd
    // levels and blue for even, so level 3 is silver on red and level 4 silver on blue.
    const QColor metal = Level <= 2 ? kBronze : (Level <= 4 ? kSilver : kGold);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Level % 2 ? kRed : kBlue);
    painter.drawPolygon(QPolygonF {QPointF(4, 0), QPointF(8, 0), QPointF(9, 7), QPointF(5, 7)});
    painter.setBrush((Level % 2 ? kRed : kBlue).darker(130));
    // The darker right half overlaps the left one, which reads as a fold. Both end at y 7, and the
    // disc drawn next starts at 5.5 and hides their ends.
    painter.drawPolygon(QPolygonF {QPointF(8, 0), QPointF(12, 0), QPointF(11, 7), QPointF(7, 7)});
    painter.setPen(QPen(metal.darker(150), 1));
    painter.setBrush(metal);
    painter.drawEllipse(QPointF(8, 10.5), 5, 5);
    painter.setPen(QPen(metal.lighter(150), 1));
    // One light point per level from x 6 rightwards: level 3 marks 6, 7 and 8. Stopping at five
    // keeps the last at x 10, inside the disc, which ends at 13.
    for (int i = 0; i < Level && i < 5; ++i)
        painter.drawPoint(QPointF(6 + i, 10.5));
}

// The pointer over a chair: an arrow whose tip is the hot spot (the
// top-left corner) with a chair beside it.
void ChairCursor(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // The half-pixel start centres the 1-pixel outline on the first pixel, so the tip really
    // occupies the corner used as the hot spot.
    arrow.moveTo(0.5, 0.5);
    arrow.lineTo(0.5, 17);
    arrow.lineTo(4.5, 13);
    arrow.lineTo(7.5, 20);
    arrow.lineTo(10, 19);
    arrow.lineTo(7, 12);
    arrow.lineTo(12.5, 12);
    arrow.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);
    // The chair: a seat, a back and two legs.
    painter.setPen(QPen(kBronze.darker(150), 1));
    painter.setBrush(kGold);
    // The chair begins at x 17, clear of the arrow's widest point at 12.5. The seat is drawn over
    // the foot of the back, and the legs start at 21, where the seat ends.
    painter.drawRoundedRect(QRectF(17, 10, 3, 10), 1, 1);
    painter.drawRoundedRect(QRectF(17, 18, 11, 3), 1, 1);
    painter.drawRect(QRectF(18, 21, 2, 6));
    painter.drawRect(QRectF(25, 21, 2, 6));
}

} // namespace

// Builds the table anew on each call. Some numbers repeat colours defined above and must be
// changed with them: kBack is kRoomBack, and 0x1e303e is the medals' 30, 48, 62. The status
// strip's 60 * 27 likewise follows from the cell layout in StatusIcons.
std::vector<SkinPicture> WindowPictures()
{
    constexpr OutputRoot kFolder = OutputRoot::ProgramFolder;
    constexpr OutputRoot kResource = OutputRoot::Resources;
    constexpr PictureFormat kBmp = PictureFormat::Bmp24;
    constexpr PictureFormat kPng = PictureFormat::Png;
    constexpr Transparency kOpaque = Transparency::Opaque;
    constexpr Transparency kKey = Transparency::MagentaKey;
    constexpr Transparency kAlpha = Transparency::Alpha;
    constexpr unsigned kBack = 0x1d3a5c;
    return {
        {kFolder, "Skin/Hall/TABLE/TABLE_TL.bmp", 40, 28, kBmp, kOpaque, kBack, StripLeft},
        {kFolder, "Skin/Hall/TABLE/TABLE_TM.bmp", 16, 28, kBmp, kOpaque, kBack, Strip},
        {kFolder, "Skin/Hall/TABLE/TABLE_TR.bmp", 16, 28, kBmp, kOpaque, kBack, StripRight},
        {kFolder, "Skin/Hall/TABLE/TABLE_LM.bmp", 3, 16, kBmp, kOpaque, kBack, Side},
        {kFolder, "Skin/Hall/TABLE/TABLE_RM.bmp", 3, 16, kBmp, kOpaque, kBack, Side},
        {kFolder, "Skin/Hall/TABLE/TABLE_BL.bmp", 3, 3, kBmp, kOpaque, kBack, Bottom},
        {kFolder, "Skin/Hall/TABLE/TABLE_BM.bmp", 16, 3, kBmp, kOpaque, kBack, Bottom},
        {kFolder, "Skin/Hall/TABLE/TABLE_BR.bmp", 3, 3, kBmp, kOpaque, kBack, Bottom},
        {kFolder, "Skin/Hall/VIEW/VIEW_LM.bmp", 8, 112, kBmp, kOpaque, kBack, BandEnd},
        {kFolder, "Skin/Hall/VIEW/VIEW_MM.bmp", 16, 112, kBmp, kOpaque, kBack, Band},
        {kFolder, "Skin/Hall/VIEW/VIEW_RM.bmp", 8, 112, kBmp, kOpaque, kBack, BandEnd},
        {kFolder, "Skin/Hall/VIEW/VIEW_LBM.bmp", 8, 8, kBmp, kOpaque, kBack, Background},
        {kFolder, "Skin/Hall/bg_fzb.PNG", 640, 480, kPng, kOpaque, kBack, QueueBackground},
        {kFolder, "Skin/Hall/BT_EXIT_ROOM.png", 4 * 30, 24, kPng, kAlpha, 0, ExitRoom},
        {kFolder, "Skin/Hall/BT_SEARCH_USER.png", 4 * 30, 24, kPng, kAlpha, 0, SearchUser},
        {kFolder, "Skin/Hall/BT_AUTO_JOIN.png", 4 * 30, 24, kPng, kAlpha, 0, AutoJoin},
        {kFolder, "Skin/Hall/BT_lock.png", 4 * 30, 24, kPng, kAlpha, 0, Lock},
        {kFolder, "Skin/Hall/hallbank.png", 4 * 30, 24, kPng, kAlpha, 0, Bank},
        {kFolder, "Skin/Hall/BT_TABLE_CONN.bmp", 4 * 30, 24, kBmp, kKey, kBack, TableConnection},
        {kFolder, "Skin/Hall/BT_EXPESSION.bmp", 4 * 26, 24, kBmp, kKey, kBack, Emoticons},
        {kFolder, "Skin/Hall/BT_COLOR_SET.bmp", 4 * 26, 24, kBmp, kKey, kBack, ChatColour},
        {kFolder, "Skin/Hall/BT_CLEAN_SCREEN.bmp", 4 * 26, 24, kBmp, kKey, kBack, CleanScreen},
        {kFolder, "Skin/Hall/BT_SEND_CHAT.bmp", 4 * 52, 24, kBmp, kKey, kBack, SendChat},
        {kFolder, "Skin/Hall/btn_fzb_start.png", 4 * 120, 40, kPng, kAlpha, 0, QueueStart},
        {kFolder, "Skin/Room/Start.bmp", 4 * 32, 21, kBmp, kKey, 0x1a2a3b, Start},
        {kFolder, "Images/Room/Medal/1.bmp", 16, 16, kBmp, kOpaque, 0x1e303e, Medal<1>},
        {kFolder, "Images/Room/Medal/2.bmp", 16, 16, kBmp, kOpaque, 0x1e303e, Medal<2>},
        {kFolder, "Images/Room/Medal/3.bmp", 16, 16, kBmp, kOpaque, 0x1e303e, Medal<3>},
        {kFolder, "Images/Room/Medal/4.bmp", 16, 16, kBmp, kOpaque, 0x1e303e, Medal<4>},
        {kFolder, "Images/Room/Medal/5.bmp", 16, 16, kBmp, kOpaque, 0x1e303e, Medal<5>},
        {kFolder, "Images/Room/Medal/6.bmp", 16, 16, kBmp, kOpaque, 0x1e303e, Medal<6>},
        {kFolder, "Images/Room/Medal/7.bmp", 16, 16, kBmp, kOpaque, 0x1e303e, Medal<7>},
        {kResource, "jolvogame/bitmap_117.bmp", 60 * 27, 17, kBmp, kKey, 0xfff2d9, StatusIcons},
        {kResource, "jolvogame/bitmap_132.bmp", 18, 20, kBmp, kKey, 0x1a2a3b, TableLock},
        {kResource, "jolvogame/bitmap_133.bmp", 16, 16, kBmp, kKey, 0x1a2a3b, Ready},
        {kResource, "jolvogame/cursor_131.ico", 32, 32, PictureFormat::Icon, kAlpha, 0, ChairCursor},
    };
}

} // namespace room_skin
