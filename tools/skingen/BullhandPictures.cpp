/*
 * Paints the pictures of the torvane10 card table and lists them with their path, size, format and
 * transparency. The background, the view fill, the win flags, the banker's plate and two of the
 * centre notices are drawn here; other painters in the list come from the shared headers, some
 * through wrappers that supply this table's felt. TableBack holds the layout and places its parts
 * by offsets from the view's centre. The area frames are separate pictures whose sizes match the
 * boxes it draws, so a box moved or resized there has to be changed together with them.
 */
#include "BullhandPictures.h"

#include <array>
#include <cmath>
#include <string>

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "CardTablePainters.h"
#include "PaintKit.h"
#include "Pictograms.h"

namespace bullhand_skin {

namespace {

using namespace card_table_skin;

// The felt every keyed picture of the table sits on.
constexpr unsigned kMatteFelt = 0x17603d;
// The same colour as kMatteFelt, here as a QColor; the two have to change together, or banners and
// keyed edges no longer match the felt.
const QColor kFelt{0x17, 0x60, 0x3d};
const QColor kFeltLight{0x24, 0x86, 0x57};
const QColor kFeltDark{0x0c, 0x3d, 0x27};

// The table is drawn around the view's centre: the picture is centred in
// the view, so (kCx, kCy) is the view's (cx, cy).
constexpr int kTableWidth = 784;
constexpr int kTableHeight = 738;
// An integer division, exact because both sizes are even: the centre is (392, 369). An odd size
// would lose its half pixel here.
constexpr qreal kCx = kTableWidth / 2;
constexpr qreal kCy = kTableHeight / 2;

// Four area colours, left to right.
const std::array<QColor, 4> kAreaColours = {QColor(0xb8, 0x3a, 0x36), QColor(0x2f, 0x6d, 0xb5),
                                            QColor(0x2f, 0x9a, 0x5a), QColor(0x8a, 0x4b, 0xb0)};
// Left edges of the areas, measured from the centre, 156, 156 and 155 apart. The pile boxes and
// the AllLose frame are derived from these numbers but written out separately, so a change here
// has to be carried over to them.
constexpr std::array<int, 4> kAreaLeft = {-300, -144, 12, 167};

// The felt of this table, in the shared card-table painters' terms.
void Felt(QPainter& painter, const QRectF& box) { card_table_skin::Felt(painter, box, {kFeltLight, kFelt, kFeltDark}); }
// The namespace has to be written out: this function hides the shared one of the same name, and a
// plain call would find only the version without a colour.
void CardSheet(QImage& canvas) { card_table_skin::CardSheet(canvas, kFeltDark); }

// Turns an offset from the view's centre into canvas pixels: At(-318, -332, 206, 100) starts at
// (74, 37).
QRectF At(qreal dx, qreal dy, qreal w, qreal h) { return QRectF(kCx + dx, kCy + dy, w, h); }

void AreaEmblem(QPainter& painter, int area, const QRectF& box, const QColor& colour)
{
    // Indexed without a check, so area must be 0 to 3, in the left-to-right order of kAreaColours.
    static const Glyph emblems[4] = {Glyph::Star, Glyph::Flame, Glyph::Heart, Glyph::Globe};
    DrawGlyph(painter, emblems[area], box, colour);
}

void TableBack(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF all(0, 0, canvas.width(), canvas.height());
    // Covers the whole canvas first, since the rounded rim leaves the corners open and the picture
    // is listed as opaque.
    painter.fillRect(all, kFeltDark);
    // The wooden rim, the felt, and the leather column of the right-hand buttons.
    const QRectF rim = all.adjusted(2, 2, -2, -2);
    QLinearGradient wood(rim.topLeft(), rim.bottomLeft());
    wood.setColorAt(0, kWoodLight);
    wood.setColorAt(0.5, kWood);
    wood.setColorAt(1, kWoodLight.darker(120));
    painter.setPen(QPen(QColor(0x3a, 0x1c, 0x0a), 2));
    painter.setBrush(wood);
    painter.drawRoundedRect(rim, 40, 40);
    // Reaches from x = 12 to 692 and from y = 12 to 726, which leaves the strip on the right to
    // the button column.
    const QRectF felt(12, 12, kCx + 300 - 12, kTableHeight - 24);
    QPainterPath feltPath;
    feltPath.addRoundedRect(felt, 36, 36);
    painter.save();
    // Felt and weave are drawn as straight shapes; the clip keeps them inside the rounded corners.
    painter.setClipPath(feltPath);
    Felt(painter, felt);
    // A faint woven pattern.
    painter.setPen(QPen(QColor(255, 255, 255, 10), 1));
    // Steps of 6 are exact in floating point, so no error builds up: 114 lines, from x = 12 to
    // 690.
    for (qreal x = felt.left(); x < felt.right(); x += 6)
        painter.drawLine(QPointF(x, felt.top()), QPointF(x, felt.bottom()));
    painter.restore();
    painter.setPen(QPen(kGold, 2));
    painter.setBrush(Qt::NoBrush);
    // Moved in by one pixel, the two-pixel pen lies wholly on the felt, from 12 to 14 on the left,
    // and the radius shrinks by one to stay parallel to the edge.
    painter.drawRoundedRect(felt.adjusted(1, 1, -1, -1), 35, 35);
    // Starts at 698, six pixels right of the felt, and is 784 - 392 - 306 - 10 = 76 wide, so it
    // ends at 774, ten short of the canvas edge.
    const QRectF column(kCx + 306, 12, kTableWidth - kCx - 306 - 10, kTableHeight - 24);
    QLinearGradient leather(column.topLeft(), column.topRight());
    leather.setColorAt(0, QColor(0x3a, 0x16, 0x0c));
    leather.setColorAt(1, QColor(0x5a, 0x26, 0x14));
    painter.setPen(QPen(kGoldDark, 1.5));
    painter.setBrush(leather);
    painter.drawRoundedRect(column, 12, 12);
    painter.setPen(QPen(QColor(255, 230, 150, 60), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(column.adjusted(4, 4, -4, -4), 9, 9);

    // Top row: banker panel, applicant list, my panel.
    DarkPanel(painter, At(-318, -332, 206, 100));
    // The lines below divide this panel into five rows of 19: row 0 starts at y = 43, and the four
    // lines fall at 62, 81, 100 and 119.
    DarkPanel(painter, At(-142, -332, 226, 104));
    DarkPanel(painter, At(166, -326, 132, 96));
    painter.setPen(QPen(QColor(255, 230, 150, 50), 1));
    for (int row = 1; row < 5; ++row)
        painter.drawLine(QPointF(kCx - 136, kCy - 326 + 19 * row), QPointF(kCx + 78, kCy - 326 + 19 * row));
    // The banker's seat: a golden arc behind the banker's hand.
    QRadialGradient seat(QPointF(kCx + 30, kCy - 150), 170);
    // The glow fades to nothing at 170 pixels, before the ellipse ends at 200 on either side;
    // above and below, the ellipse cuts it at 75 while it is still visible.
    seat.setColorAt(0, QColor(255, 235, 160, 60));
    seat.setColorAt(1, QColor(255, 235, 160, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(seat);
    painter.drawEllipse(QPointF(kCx + 30, kCy - 150), 200, 75);
    painter.setPen(QPen(kGold, 1.5, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(kCx + 30, kCy - 150), 175, 64);

    // The four bet areas.
    for (int a = 0; a < 4; ++a) {
        // Two pixels inside the area on each side: the frame pictures are 140 by 106 and this box
        // is 136 by 102, so a frame set at the area's corner surrounds it. For area 0 the box
        // starts at x = 392 - 300 + 2 = 94.
        const QRectF box = At(kAreaLeft[std::size_t(a)] + 2, -77, 136, 102);
        const QColor colour = kAreaColours[std::size_t(a)];
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        fill.setColorAt(0, QColor(colour.red(), colour.green(), colour.blue(), 150));
        // The darker colour is taken apart into its components to give it an alpha of its own; at
        // 150 and 170 the felt still shows through the fill.
        fill.setColorAt(1, QColor(colour.darker(160).red(), colour.darker(160).green(), colour.darker(160).blue(), 170));
        painter.setPen(QPen(kGold, 2));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 12, 12);
        painter.setPen(QPen(QColor(255, 255, 255, 50), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(5, 5, -5, -5), 8, 8);
        AreaEmblem(painter, a, QRectF(box.center().x() - 30, box.top() + 6, 60, 60),
                   QColor(255, 255, 255, 45));
        // The pile box under the chips.
        const QPointF pile(kCx + (a == 0 ? -235 : a == 1 ? -79 : a == 2 ? 77 : 232), kCy - 36);
        painter.setPen(QPen(QColor(255, 255, 255, 40), 1, Qt::DotLine));
        painter.drawRoundedRect(QRectF(pile.x() - 15, pile.y() - 15, 81, 58), 6, 6);
        // Seats of the area's hand below it.
        painter.setPen(QPen(QColor(255, 255, 255, 35), 1));
        // Five overlapping card places, 17 apart and 70 wide, make a hand 4 * 17 + 70 = 138 wide.
        // The hands start 174 apart, wider than the areas' step of 156, so the outer hands stand
        // further out than their areas.
        for (int k = 0; k < 5; ++k)
            painter.drawRoundedRect(At((a == 0 ? -340 : a == 1 ? -166 : a == 2 ? 8 : 182) + 8 + 17 * k, 62, 70, 95), 4, 4);
    }
    // The banker's hand seat.
    painter.setPen(QPen(QColor(255, 255, 255, 35), 1));
    // The same step and card size as in the areas' hands, starting at x = 392 - 73 + 8 = 327.
    for (int k = 0; k < 5; ++k)
        painter.drawRoundedRect(At(-73 + 8 + 17 * k, -194, 70, 95), 4, 4);
    // Chip tray.
    const QRectF tray = At(-252, 156, 488, 64);
    QLinearGradient trayFill(tray.topLeft(), tray.bottomLeft());
    trayFill.setColorAt(0, kWood.darker(130));
    trayFill.setColorAt(1, kWoodLight);
    painter.setPen(QPen(QColor(0x3a, 0x1c, 0x0a), 1.5));
    painter.setBrush(trayFill);
    painter.drawRoundedRect(tray, 14, 14);
    painter.setPen(QPen(kGold, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(tray.adjusted(3, 3, -3, -3), 11, 11);
    // History board: 21 columns of 30 and four rows of 23.
    const QRectF board = At(-311, 232, 640, 100);
    DarkPanel(painter, board, 10);
    painter.setPen(QPen(QColor(255, 230, 150, 35), 1));
    // The columns start at x = 87, and each line lies two pixels before the next column: column 1
    // starts at 117, its line is at 115. The last line, for column 20, is at 685.
    for (int column = 1; column < 21; ++column)
        painter.drawLine(QPointF(kCx - 305 + 30 * column - 2, kCy + 236), QPointF(kCx - 305 + 30 * column - 2, kCy + 328));
    // Rows start at y = 607 and the lines lie one pixel above the next row, at 629, 652 and 675.
    for (int row = 1; row < 4; ++row)
        painter.drawLine(QPointF(kCx - 307, kCy + 238 + 23 * row - 1), QPointF(kCx + 325, kCy + 238 + 23 * row - 1));
    for (int row = 0; row < 4; ++row) {
        painter.setPen(Qt::NoPen);
        // The board's rows follow the areas from left to right, so the row number picks the area's
        // colour. The bar is 19 high in a row of 23, two pixels clear above and below.
        painter.setBrush(kAreaColours[std::size_t(row)]);
        painter.drawRoundedRect(QRectF(kCx - 310, kCy + 240 + 23 * row, 3, 19), 1, 1);
    }
}

void ViewFill(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(canvas.rect(), kFeltDark.darker(130));
    painter.setPen(QPen(QColor(255, 255, 255, 12), 1));
    // Starts at minus the height because the lines lean to the right; from 0 the lower left half
    // would stay empty. At 256 by 256 the step of 8 divides both sides, so the pattern joins up
    // when the picture is tiled; a size that is no multiple of 8 would show seams.
    for (int i = -canvas.height(); i < canvas.width(); i += 8)
        painter.drawLine(i, 0, i + canvas.height(), canvas.height());
}

// The four area frames share one colour but keep a function each, so one of them can be recoloured
// without touching the others.
void FrameShunMen(QImage& c) { AreaFrame(c, QColor(0xff, 0xd8, 0x4a)); }
void FrameQiao(QImage& c) { AreaFrame(c, QColor(0xff, 0xd8, 0x4a)); }
void FrameDaoMen(QImage& c) { AreaFrame(c, QColor(0xff, 0xd8, 0x4a)); }
void FrameDuiMen(QImage& c) { AreaFrame(c, QColor(0xff, 0xd8, 0x4a)); }
// Drawn 607 wide to surround all four areas: from the first one's left edge at -300 to the last
// one's right edge at 167 + 140 = 307.
void FrameAllLose(QImage& c) { AreaFrame(c, QColor(0xff, 0x40, 0x30)); }

// History cells: won without my bet, won with it, lost without, lost with.
void WinFlags(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // Divides by 4.0 to keep fractions; the listed width of 104 gives cells of 26 with centres at
    // 13, 39, 65 and 91.
    const qreal cell = canvas.width() / 4.0;
    for (int i = 0; i < 4; ++i) {
        const QPointF c(cell * i + cell / 2, canvas.height() / 2.0);
        // Two questions are packed into the cell number: i < 2 means won, and an odd i means my
        // bet was on it. Cell 3 is thus a red cross with the gold dot, cell 0 a green check
        // without it.
        const bool won = i < 2;
        const QColor colour = won ? QColor(0x3c, 0xd0, 0x6e) : QColor(0xe0, 0x4a, 0x3c);
        painter.setPen(QPen(colour.darker(150), 1));
        painter.setBrush(colour);
        painter.drawEllipse(c, 8, 8);
        DrawGlyph(painter, won ? Glyph::Check : Glyph::Cross, QRectF(c.x() - 6, c.y() - 6, 12, 12), Qt::white);
        if (i % 2 == 1) {
            painter.setPen(QPen(QColor(0x5a, 0x34, 0x05), 1));
            painter.setBrush(kGold);
            // The dot sits on the disc's upper right edge and has to stay within the cell: it
            // reaches 10.2 from the centre, where half a cell is 13, and up to y = 0.8.
            painter.drawEllipse(c + QPointF(7, -6), 3.2, 3.2);
        }
    }
}

// The banker's plate behind the banker's hand.
void BankerPlate(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // Converted to QRectF before the inset, since QRect's right() is one less than left plus
    // width; in this way the box ends at 284 of 286 and the margins are equal.
    const QRectF box = QRectF(canvas.rect()).adjusted(2, 2, -2, -2);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(0x5a, 0x1a, 0x10, 230));
    g.setColorAt(1, QColor(0x2a, 0x08, 0x05, 230));
    painter.setPen(QPen(kGold, 2));
    painter.setBrush(g);
    // A radius of half the height rounds the ends into half circles, 15 pixels for a box 30 high.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    Crown(painter, QRectF(box.left() + 12, box.top() + 6, 30, box.height() - 12), kGold);
    // Mirrors the left crown: 42 is its width of 30 plus the same 12-pixel margin, so the crowns
    // stand at 14 to 44 and 242 to 272.
    Crown(painter, QRectF(box.right() - 42, box.top() + 6, 30, box.height() - 12), kGold);
}

// Notices at the table's centre (opaque): the shared dark banner on this
// table's felt.
void Banner(QPainter& painter, const QRectF& all) { NoticeBanner(painter, all, kFelt); }
// These three wrappers bind the shared notices to this table's felt, since a painter in the list
// receives nothing but the canvas.
void MeBanker(QImage& canvas) { MeBankerNotice(canvas, kFelt); }
void ChangeBanker(QImage& canvas) { ChangeBankerNotice(canvas, kFelt); }
void NoBanker(QImage& canvas) { NoBankerNotice(canvas, kFelt); }

void CardFan(QPainter& painter, QPointF c, int cards, qreal spread)
{
    // Cards turn about c, the middle of their lower edge, as the card is drawn from -26 up to 0.
    // Halving with 2.0 keeps even counts symmetric too: five cards at 16 degrees stand at -32,
    // -16, 0, 16 and 32. The save and restore around each card stop the turns from adding up.
    for (int i = 0; i < cards; ++i) {
        painter.save();
        painter.translate(c);
        painter.rotate((i - (cards - 1) / 2.0) * spread);
        const QRectF card(-9, -26, 18, 26);
        painter.setPen(QPen(QColor(0x33, 0x33, 0x44), 1));
        // The last card lies on top of the others, so it is the one shown face up.
        painter.setBrush(i == cards - 1 ? Qt::white : QColor(0x2a, 0x4f, 0x9c));
        painter.drawRoundedRect(card, 2, 2);
        painter.restore();
    }
}

void RandCard(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    Banner(painter, canvas.rect());
    // The fan's pivot lies 14 below the middle, so the cards that rise 26 from it look centred: at
    // 260 by 58 it is (130, 43) and the middle card's top is at 17. The arrows take the 14 off
    // again to sit at mid-height.
    const QPointF c(canvas.width() / 2.0, canvas.height() / 2.0 + 14);
    CardFan(painter, c, 5, 16);
    Arrows(painter, QPointF(c.x() - 70, c.y() - 14), 12, kGold);
    Arrows(painter, QPointF(c.x() + 70, c.y() - 14), 12, kGold);
}

void KeepUseCard(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    Banner(painter, canvas.rect());
    const QPointF c(canvas.width() / 2.0, canvas.height() / 2.0);
    // Counts down so that the front card, i = 0, is painted last. Each card behind it is shifted
    // two pixels right and up, which makes the four look like a stack.
    for (int i = 3; i >= 0; --i) {
        painter.setPen(QPen(QColor(0x33, 0x33, 0x44), 1));
        painter.setBrush(QColor(0x2a, 0x4f, 0x9c));
        painter.drawRoundedRect(QRectF(c.x() - 12 + i * 2, c.y() - 18 - i * 2, 22, 32), 2, 2);
    }
    DrawGlyph(painter, Glyph::Lock, QRectF(c.x() + 30, c.y() - 14, 28, 28), kGold);
    DrawGlyph(painter, Glyph::Check, QRectF(c.x() - 60, c.y() - 14, 28, 28), QColor(0x3c, 0xd0, 0x6e));
}

void KeepDeckButton(QImage& c) { TextlessButton(c, kButtonGold, Glyph::Cards, Glyph::Lock, true); }

// Short names that keep each entry of the picture table on one line.
constexpr OutputRoot kFolder = OutputRoot::ProgramFolder;
constexpr OutputRoot kResource = OutputRoot::Resources;
constexpr PictureFormat kPng = PictureFormat::Png;
constexpr PictureFormat kBmp = PictureFormat::Bmp24;
constexpr PictureFormat kIco = PictureFormat::Icon;
constexpr Transparency kOpaque = Transparency::Opaque;
constexpr Transparency kKey = Transparency::MagentaKey;
constexpr Transparency kAlpha = Transparency::Alpha;
// Width of a button picture from the width of one look: strip(72) is 288 for four looks side by
// side.
constexpr int strip(int cell) { return 4 * cell; }

} // namespace

// Paths under the game's skin folder "Skin/torvane10/", its sounds under
// "Sound/torvane10/"; the cursors and the icon are resources of torvane10.
std::vector<SkinPicture> Pictures()
{
    // For chips, the template argument and not the file name picks the face, so names and numbers
    // must stay paired: 5.bmp is 0, 10W.bmp is 8 and 1000W.bmp is 12. The cursors use the same 0
    // to 12, though their file numbers follow no order. ProgramIcon is listed at 32 and at 18
    // pixels, so it has to work at both sizes.
    return {
        // The table and its layers.
        {kFolder, "Skin/torvane10/VIEW_FILL.PNG", 256, 256, kPng, kOpaque, kMatteFelt, ViewFill},
        {kFolder, "Skin/torvane10/VIEW_BACK.PNG", kTableWidth, kTableHeight, kPng, kOpaque, kMatteFelt, TableBack},
        {kFolder, "Skin/torvane10/WIN_FLAGS.PNG", 4 * 26, 20, kPng, kAlpha, 0, WinFlags},
        {kFolder, "Skin/torvane10/JETTOM_VIEW.PNG", 13 * 30, 30, kPng, kKey, kMatteFelt, ChipSprites},
        {kFolder, "Skin/torvane10/SCORE_NUMBER.PNG", 10 * 13, 20, kPng, kOpaque, kMatteFelt, ScoreNumbers},
        {kFolder, "Skin/torvane10/ME_SCORE_NUMBER.PNG", 10 * 11, 16, kPng, kOpaque, kMatteFelt, MyScoreNumbers},
        {kFolder, "Skin/torvane10/TimerBack.bmp", 24, 32, kBmp, kKey, kMatteFelt, TimerBack},
        {kFolder, "Skin/torvane10/ShunMen.PNG", 140, 106, kPng, kKey, kMatteFelt, FrameShunMen},
        {kFolder, "Skin/torvane10/Qiao.PNG", 140, 106, kPng, kKey, kMatteFelt, FrameQiao},
        {kFolder, "Skin/torvane10/DaoMen.PNG", 140, 106, kPng, kKey, kMatteFelt, FrameDaoMen},
        {kFolder, "Skin/torvane10/DuiMen.PNG", 140, 106, kPng, kKey, kMatteFelt, FrameDuiMen},
        {kFolder, "Skin/torvane10/AllLoseFrame.PNG", 607, 106, kPng, kKey, kMatteFelt, FrameAllLose},
        {kFolder, "Skin/torvane10/ME_BANKER.PNG", 260, 58, kPng, kOpaque, kMatteFelt, MeBanker},
        {kFolder, "Skin/torvane10/CHANGE_BANKER.PNG", 260, 58, kPng, kOpaque, kMatteFelt, ChangeBanker},
        {kFolder, "Skin/torvane10/NO_BANKER.PNG", 260, 58, kPng, kOpaque, kMatteFelt, NoBanker},
        {kFolder, "Skin/torvane10/RandCard.PNG", 260, 58, kPng, kOpaque, kMatteFelt, RandCard},
        {kFolder, "Skin/torvane10/KeepUseCard.PNG", 260, 58, kPng, kOpaque, kMatteFelt, KeepUseCard},
        {kFolder, "Skin/torvane10/GAME_END.PNG", 180, 112, kPng, kKey, kMatteFelt, ScoreBoard},
        {kFolder, "Skin/torvane10/GAME_CARD.png", 13 * kCardWidth, 5 * kCardHeight, kPng, kOpaque, kMatteFelt, CardSheet},
        {kFolder, "Skin/torvane10/Hand.PNG", 150, 130, kPng, kKey, kMatteFelt, HandPicture},
        {kFolder, "Skin/torvane10/GameStatusTip.png", 4 * 100, 30, kPng, kOpaque, kMatteFelt, StatusTips},
        {kFolder, "Skin/torvane10/Banker.bmp", 286, 34, kBmp, kKey, kMatteFelt, BankerPlate},
        // Chip buttons and the chip faces of the table.
        {kFolder, "Skin/torvane10/5.bmp", strip(52), 52, kBmp, kKey, kMatteFelt, ChipButton<0>},
        {kFolder, "Skin/torvane10/10.bmp", strip(52), 52, kBmp, kKey, kMatteFelt, ChipButton<1>},
        {kFolder, "Skin/torvane10/50.bmp", strip(52), 52, kBmp, kKey, kMatteFelt, ChipButton<2>},
        {kFolder, "Skin/torvane10/100.bmp", strip(52), 52, kBmp, kKey, kMatteFelt, ChipButton<3>},
        {kFolder, "Skin/torvane10/500.bmp", strip(52), 52, kBmp, kKey, kMatteFelt, ChipButton<4>},
        {kFolder, "Skin/torvane10/1000.bmp", strip(52), 52, kBmp, kKey, kMatteFelt, ChipButton<5>},
        {kFolder, "Skin/torvane10/5000.bmp", strip(52), 52, kBmp, kKey, kMatteFelt, ChipButton<6>},
        {kFolder, "Skin/torvane10/1W.bmp", strip(52), 52, kBmp, kKey, kMatteFelt, ChipButton<7>},
        {kFolder, "Skin/torvane10/10W.bmp", strip(52), 52, kBmp, kKey, kMatteFelt, ChipButton<8>},
        {kFolder, "Skin/torvane10/50W.bmp", strip(52), 52, kBmp, kKey, kMatteFelt, ChipButton<9>},
        {kFolder, "Skin/torvane10/100W.bmp", strip(52), 52, kBmp, kKey, kMatteFelt, ChipButton<10>},
        {kFolder, "Skin/torvane10/500W.bmp", strip(52), 52, kBmp, kKey, kMatteFelt, ChipButton<11>},
        {kFolder, "Skin/torvane10/1000W.bmp", strip(52), 52, kBmp, kKey, kMatteFelt, ChipButton<12>},
        // The table's buttons.
        {kFolder, "Skin/torvane10/BT_APPLY_BANKER.PNG", strip(72), 30, kPng, kAlpha, 0, ApplyBanker},
        {kFolder, "Skin/torvane10/BT_CANCEL_APPLY.PNG", strip(72), 30, kPng, kAlpha, 0, CancelApply},
        {kFolder, "Skin/torvane10/BT_CANCEL_BANKER.PNG", strip(72), 30, kPng, kAlpha, 0, CancelBanker},
        {kFolder, "Skin/torvane10/BT_SCORE_MOVE_L.PNG", strip(22), 44, kPng, kAlpha, 0, HistoryLeft},
        {kFolder, "Skin/torvane10/BT_SCORE_MOVE_R.PNG", strip(22), 44, kPng, kAlpha, 0, HistoryRight},
        {kFolder, "Skin/torvane10/AutoShowCard.PNG", strip(72), 28, kPng, kAlpha, 0, AutoReveal},
        {kFolder, "Skin/torvane10/ManualShowCard.PNG", strip(72), 28, kPng, kAlpha, 0, ManualReveal},
        {kFolder, "Skin/torvane10/BT_KeepUseCard.PNG", strip(72), 28, kPng, kAlpha, 0, KeepDeckButton},
        {kFolder, "Skin/torvane10/BT_BANK.PNG", strip(72), 30, kPng, kAlpha, 0, BankButton},
        {kFolder, "Skin/torvane10/BtListUp.bmp", strip(22), 20, kBmp, kKey, 0x0a241a, ListUp},
        {kFolder, "Skin/torvane10/BtListDown.bmp", strip(22), 20, kBmp, kKey, 0x0a241a, ListDown},
        {kFolder, "Skin/torvane10/BackSoundC.PNG", strip(34), 34, kPng, kAlpha, 0, SoundButton<true>},
        {kFolder, "Skin/torvane10/BackSoundO.PNG", strip(34), 34, kPng, kAlpha, 0, SoundButton<false>},
        // The shared bank and settings dialogs in the game's folder.
        {kFolder, "Skin/torvane10/BANK_DLG_BACK.PNG", 369, 244, kPng, kKey, 0xe9d3a0, BankDialogBack},
        {kFolder, "Skin/torvane10/GameSet.png", 279, 154, kPng, kKey, 0xe9d3a0, SettingsDialogBack},
        {kFolder, "Skin/torvane10/btn_ok.PNG", strip(64), 26, kPng, kAlpha, 0, OkButton},
        {kFolder, "Skin/torvane10/btn_cancel.PNG", strip(64), 26, kPng, kAlpha, 0, CancelButton},
        {kFolder, "Skin/torvane10/btn_close.PNG", strip(20), 20, kPng, kAlpha, 0, CloseButton},
        // Program resources of torvane10: the icon, the logo the lobby's
        // server tree shows beside the game's rooms, and the thirteen chip
        // cursors.
        {kResource, "torvane10/icon_128.ico", 32, 32, kIco, kAlpha, 0, ProgramIcon},
        {kResource, "torvane10/bitmap_GAME_LOGO.bmp", 18, 18, kBmp, kKey, 0xf0f0f0, ProgramIcon},
        {kResource, "torvane10/cursor_220.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<0>},
        {kResource, "torvane10/cursor_164.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<1>},
        {kResource, "torvane10/cursor_226.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<2>},
        {kResource, "torvane10/cursor_168.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<3>},
        {kResource, "torvane10/cursor_227.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<4>},
        {kResource, "torvane10/cursor_167.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<5>},
        {kResource, "torvane10/cursor_228.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<6>},
        {kResource, "torvane10/cursor_166.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<7>},
        {kResource, "torvane10/cursor_165.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<8>},
        {kResource, "torvane10/cursor_189.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<9>},
        {kResource, "torvane10/cursor_188.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<10>},
        {kResource, "torvane10/cursor_187.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<11>},
        {kResource, "torvane10/cursor_218.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<12>},
    };
}

} // namespace bullhand_skin
