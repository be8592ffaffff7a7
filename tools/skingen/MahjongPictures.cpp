/*
 * Paints the pictures of a mahjong skin with Qt and lists them in Pictures(), the one function
 * here that is visible outside. Each row of that list pairs a file path, size, format and
 * transparency with a painter function, which gets a canvas and works out its cell sizes from it,
 * so the row's size and the painter's cell count must agree. Tiles go through PaintTile, which
 * draws the block and hands faces to PaintFace, which takes its characters from DrawCharacter. The
 * tile font is the only state kept between calls; it is loaded on first use, and the program stops
 * if that fails.
 */
#include "MahjongPictures.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRawFont>
#include <QTransform>

#include "PaintKit.h"
#include "Pictograms.h"

namespace mahjong_skin {

namespace {

// The same colour as kFelt, packed as red, green, blue for the rows of Pictures(); the two must
// change together.
constexpr unsigned kMatteFelt = 0x1d5a45;
const QColor kFelt{0x1d, 0x5a, 0x45};
const QColor kFeltLight{0x2b, 0x7a, 0x5d};
const QColor kFeltDark{0x10, 0x38, 0x2a};
const QColor kIvory{0xfb, 0xf7, 0xea};
const QColor kIvoryShade{0xd9, 0xd0, 0xb4};
const QColor kBack{0x1f, 0x7d, 0x4e};
const QColor kBackDark{0x13, 0x55, 0x34};
const QColor kInk{0x1b, 0x1b, 0x22};
const QColor kRed{0xc4, 0x22, 0x22};
const QColor kBlue{0x1f, 0x4f, 0xa8};
const QColor kGreen{0x1c, 0x8a, 0x3e};
const QColor kGold{0xe8, 0xc1, 0x5a};
// Several rows of Pictures() repeat this colour in packed form as 0x233a4a, so a change here has
// to be made there too.
const QColor kPanel{0x23, 0x3a, 0x4a};
const QColor kPanelDark{0x14, 0x24, 0x30};

// One back plus 42 faces: 9 characters, 9 dots, 9 bamboo, 4 winds, 3 dragons and 8 flowers. The
// order is fixed by the index ranges in PaintFace.
constexpr int kCells = 43;

// --- The characters on the tiles: glyph outlines of the suite's Chinese
// font, read from its file (the setup installs it), so every machine paints
// the same pictures.
constexpr char kTileFontFile[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The returned reference stays valid until the program ends, because the font lives in a function
// static that is built once, on the first call. The size of 64 pixels only sets the scale of the
// outlines, since DrawCharacter fits each one to its box.
const QRawFont& TileFont()
{
    static const QRawFont font = [] {
        QRawFont loaded(QString::fromUtf8(kTileFontFile), 64);
        // An invalid font yields no glyphs, and DrawCharacter returns quietly when it gets none.
        // Without this stop the tiles would be written with blank faces and no sign of the cause.
        if (!loaded.isValid()) {
            std::fprintf(stderr, "jv_skingen: cannot read the tile font %s\n", kTileFontFile);
            std::abort();
        }
        return loaded;
    }();
    return font;
}

// One character filled in the colour, as large as fits the box, centred.
void DrawCharacter(QPainter& painter, QChar character, const QRectF& box, const QColor& colour)
{
    const QRawFont& font = TileFont();
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(character));
    if (glyphs.isEmpty())
        return;
    const QPainterPath outline = font.pathForGlyph(glyphs.front());
    const QRectF bounds = outline.boundingRect();
    // An outline without width or height, such as that of a space, has nothing to fill and would
    // make the scale below divide by zero.
    if (bounds.isEmpty())
        return;
    // The smaller ratio keeps the character's proportions and lets neither side leave the box. An
    // outline of 60 by 50 in a box of 30 by 20 gives 0.5 and 0.4, so it is drawn at 0.4, as 24 by
    // 20.
    const qreal scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform place;
    // QTransform applies the call made last first. The outline's centre is therefore moved to the
    // origin, scaled there, and then carried to the centre of the box; in another order the
    // scaling would also shift the character.
    place.translate(box.center().x(), box.center().y());
    place.scale(scale, scale);
    place.translate(-bounds.center().x(), -bounds.center().y());
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(place.map(outline));
    painter.restore();
}

// Positions of n pips in a box of the given size (dots and bamboo).
std::vector<QPointF> PipPlaces(int n)
{
    // The places are fractions of the box, from 0 to 1, with y growing downwards. Their order
    // matters as well as their values, because PaintFace picks the red pip by its position in the
    // list. Callers pass 1 to 9, so the default stands for nine.
    switch (n) {
    case 1: return {{0.5, 0.5}};
    case 2: return {{0.5, 0.25}, {0.5, 0.75}};
    case 3: return {{0.2, 0.2}, {0.5, 0.5}, {0.8, 0.8}};
    case 4: return {{0.27, 0.25}, {0.73, 0.25}, {0.27, 0.75}, {0.73, 0.75}};
    case 5: return {{0.25, 0.2}, {0.75, 0.2}, {0.5, 0.5}, {0.25, 0.8}, {0.75, 0.8}};
    case 6: return {{0.27, 0.18}, {0.73, 0.18}, {0.27, 0.5}, {0.73, 0.5}, {0.27, 0.82}, {0.73, 0.82}};
    case 7: return {{0.2, 0.14}, {0.5, 0.24}, {0.8, 0.34}, {0.27, 0.6}, {0.73, 0.6}, {0.27, 0.86}, {0.73, 0.86}};
    case 8: return {{0.27, 0.13}, {0.73, 0.13}, {0.27, 0.38}, {0.73, 0.38}, {0.27, 0.63}, {0.73, 0.63},
                    {0.27, 0.88}, {0.73, 0.88}};
    default: return {{0.2, 0.17}, {0.5, 0.17}, {0.8, 0.17}, {0.2, 0.5}, {0.5, 0.5}, {0.8, 0.5}, {0.2, 0.83},
                     {0.5, 0.83}, {0.8, 0.83}};
    }
}

// The face of tile index `index` (0..41) inside the face box.
void PaintFace(QPainter& painter, int index, const QRectF& face)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // The shorter side of the face. Round shapes and line widths are measured by it so that they
    // keep their form on any face, whatever its proportions.
    const qreal small = std::min(face.width(), face.height());
    // The branches test rising limits, so each relies on the ones before it having taken the lower
    // indices: 0 to 8 characters, 9 to 17 dots, 18 to 26 bamboo, 27 to 30 winds, 31 to 33 dragons,
    // 34 to 41 flowers. Reordering them would change which tile an index means.
    if (index < 9) {
        // Characters: the numeral in ink over a red 万.
        static const QString kNumerals = QStringLiteral(u"一二三四五六七八九");
        // The numeral takes the top 44 percent and the red character the lower half, which leaves
        // a gap of 6 percent between them.
        DrawCharacter(painter, kNumerals[index], QRectF(face.left(), face.top(), face.width(), face.height() * 0.44),
                      kInk);
        DrawCharacter(painter, QChar(u'万'),
                      QRectF(face.left(), face.top() + face.height() * 0.5, face.width(), face.height() * 0.5), kRed);
    } else if (index < 18) {
        // Dots: blue rings, the middle of odd counts red.
        const int value = index - 8;
        const std::vector<QPointF> places = PipPlaces(value);
        // The radius shrinks as the count grows so that neighbouring rings stay apart: 0.32 of the
        // shorter side for a single dot, 0.17 for two to four, 0.12 from five on.
        const qreal r = small * (value == 1 ? 0.32 : value <= 4 ? 0.17 : 0.12);
        for (std::size_t i = 0; i < places.size(); ++i) {
            const QPointF c(face.left() + places[i].x() * face.width(), face.top() + places[i].y() * face.height());
            // The middle is that of the list, found by integer division. Five picks entry 2 and
            // nine picks entry 4, both at the centre of the box; seven picks entry 3, at 0.27 and
            // 0.6.
            const bool red = (value % 2 == 1) && i == places.size() / 2;
            painter.setBrush(red ? kRed : kBlue);
            painter.drawEllipse(c, r, r);
            // A second disc in the tile's face colour turns the filled disc into a ring. It has to
            // match the ivory that PaintTile lays under the face, or the hole would show.
            painter.setBrush(kIvory);
            painter.drawEllipse(c, r * 0.45, r * 0.45);
        }
    } else if (index < 27) {
        // Bamboo: green sticks, the first of 1 a large one.
        const int value = index - 17;
        const std::vector<QPointF> places = PipPlaces(value);
        const qreal w = face.width() * (value == 1 ? 0.28 : 0.14);
        // Stick height follows the distance between rows in PipPlaces. Six pips have rows 0.32
        // apart and sticks of 0.26; eight have rows 0.25 apart and sticks of 0.2. Changing one
        // without the other can make sticks in a column run together.
        const qreal h = face.height() * (value == 1 ? 0.8 : value <= 3 ? 0.36 : value <= 6 ? 0.26 : 0.2);
        for (std::size_t i = 0; i < places.size(); ++i) {
            const QPointF c(face.left() + places[i].x() * face.width(), face.top() + places[i].y() * face.height());
            // The single stick and the centre one of five, entry 2 in PipPlaces, are red.
            painter.setBrush(value == 1 || (value == 5 && i == 2) ? kRed.darker(110) : kGreen);
            painter.drawRoundedRect(QRectF(c.x() - w / 2, c.y() - h / 2, w, h), w / 3, w / 3);
            // An ivory band across the middle, 8 percent of the stick's height, gives it the look
            // of a bamboo joint.
            painter.setBrush(kIvory);
            painter.drawRect(QRectF(c.x() - w / 2, c.y() - h * 0.04, w, h * 0.08));
        }
    } else if (index < 31) {
        // The winds in dark blue ink.
        static const QString kWinds = QStringLiteral(u"东南西北");
        // Index 27 is the first wind, east. The box is cut by 12 percent above and below to leave
        // a margin around the single character.
        DrawCharacter(painter, kWinds[index - 27], face.adjusted(0, face.height() * 0.12, 0, -face.height() * 0.12),
                      kBlue.darker(130));
    } else if (index == 31) {
        // The red dragon.
        DrawCharacter(painter, QChar(u'中'), face.adjusted(0, face.height() * 0.1, 0, -face.height() * 0.1), kRed);
    } else if (index == 32) {
        // The green dragon.
        DrawCharacter(painter, QChar(u'發'), face.adjusted(0, face.height() * 0.1, 0, -face.height() * 0.1), kGreen);
    } else if (index == 33) {
        // The white dragon: a blue double frame.
        painter.setBrush(Qt::NoBrush);
        // The line is 7 percent of the shorter side but at least one pixel, so the frame does not
        // fade away on small tiles.
        painter.setPen(QPen(kBlue, std::max<qreal>(1.0, small * 0.07)));
        painter.drawRect(face.adjusted(small * 0.12, small * 0.1, -small * 0.12, -small * 0.1));
        painter.drawRect(face.adjusted(small * 0.26, small * 0.26, -small * 0.26, -small * 0.26));
    } else {
        // Flowers: the seasons 春夏秋冬 (warm) and the plants 梅兰竹菊 (cool),
        // the name above a five-petal flower.
        const int value = index - 33;
        // Indices 34 to 41 give values 1 to 8. The first four are the seasons and the rest the
        // plants, in the same order as the characters in kFlowers below.
        const QColor petal = value <= 4 ? QColor(0xe0, 0x4f, 0x6b) : QColor(0x6a, 0x4f, 0xd0);
        const QPointF c(face.center().x(), face.top() + face.height() * 0.68);
        const qreal r = small * 0.2;
        painter.setBrush(petal);
        for (int k = 0; k < 5; ++k) {
            // Five petals stand 72 degrees apart. Starting at minus 90 puts the first straight
            // above the centre, because y grows downwards: for k = 0 the cosine is 0 and the sine
            // is -1.
            const qreal angle = (k * 72.0 - 90.0) * M_PI / 180.0;
            painter.drawEllipse(QPointF(c.x() + std::cos(angle) * r, c.y() + std::sin(angle) * r), r * 0.75, r * 0.75);
        }
        painter.setBrush(kGold);
        // The gold centre is drawn after the petals so that it covers the place where they meet.
        painter.drawEllipse(c, r * 0.55, r * 0.55);
        static const QString kFlowers = QStringLiteral(u"春夏秋冬梅兰竹菊");
        DrawCharacter(painter, kFlowers[value - 1], QRectF(face.left(), face.top(), face.width(), face.height() * 0.36),
                      value <= 4 ? kRed : kBlue);
    }
    painter.restore();
}

// One tile standing or lying in the cell: cell 0 is the back, cell k the
// face of tile index k - 1; `turn` rotates the face (180 for the top seat).
void PaintTile(QPainter& painter, const QRectF& cell, int cellIndex, int turn)
{
    painter.save();
    // With the origin in the cell's centre, the rotation turns the tile on the spot, and
    // everything below is laid out as for an upright tile around zero.
    painter.translate(cell.center());
    painter.rotate(turn);
    const bool sideways = turn == 90 || turn == 270;
    // A quarter turn swaps width and height, so the upright tile is measured with the cell's sides
    // exchanged. A cell of 32 by 28 gives a tile of 28 by 32, which covers 32 by 28 again once
    // turned.
    const QSizeF size = sideways ? QSizeF(cell.height(), cell.width()) : cell.size();
    // The half pixel on each side leaves room for the one pixel outline, half of which falls
    // outside the rectangle it is drawn on. Without it the outline would reach into the next cell
    // of a strip.
    const QRectF body(-size.width() / 2 + 0.5, -size.height() / 2 + 0.5, size.width() - 1, size.height() - 1);
    const qreal radius = std::min(body.width(), body.height()) * 0.14;
    // The tile's edge, thicker below, like a block.
    const qreal depth = std::max<qreal>(2.0, body.height() * 0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(cellIndex == 0 ? kBackDark : kIvoryShade);
    painter.drawRoundedRect(body, radius, radius);
    // The face is the body less its lower edge, and the darker body drawn before it shows there.
    // The edge belongs to the upright tile and turns with it: at 180 it is at the top of the cell,
    // at 90 on the left, at 270 on the right. For a cell 69 high the body is 68 and the edge 5.44.
    const QRectF top = body.adjusted(0, 0, 0, -depth);
    if (cellIndex == 0) {
        QLinearGradient back(top.topLeft(), top.bottomRight());
        back.setColorAt(0, kBack.lighter(120));
        back.setColorAt(1, kBack);
        painter.setBrush(back);
        painter.drawRoundedRect(top, radius, radius);
        painter.setPen(QPen(kBackDark, 1));
        painter.setBrush(Qt::NoBrush);
        // A thin frame set in by a fifth on every side decorates the back.
        painter.drawRoundedRect(top.adjusted(top.width() * 0.2, top.height() * 0.2, -top.width() * 0.2,
                                             -top.height() * 0.2),
                                radius, radius);
    } else {
        painter.setBrush(kIvory);
        painter.setPen(QPen(kIvoryShade.darker(130), 1));
        painter.drawRoundedRect(top, radius, radius);
        // Cell 0 was handled above, so the index passed on is never negative. The margins of 10
        // and 8 percent keep the picture clear of the outline and the rounded corners.
        PaintFace(painter, cellIndex - 1, top.adjusted(top.width() * 0.1, top.height() * 0.08, -top.width() * 0.1,
                                                       -top.height() * 0.08));
    }
    painter.restore();
}

// Paints a whole strip of tiles, all with the same turn. The loop counter doubles as PaintTile's
// cell number, which puts the back first and the face of tile index k in cell k + 1.
void PaintStrip(QImage& canvas, int turn)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // This is an integer division, exact because Pictures() gives strip widths as kCells times a
    // cell width: 43 times 24 is 1032, and 1032 / 43 is 24 again. With any other width the rest
    // would stay unpainted at the right end.
    const qreal cellWidth = canvas.width() / kCells;
    for (int i = 0; i < kCells; ++i)
        PaintTile(painter, QRectF(i * cellWidth, 0, cellWidth, canvas.height()), i, turn);
}

// These wrappers fix the turn so that each strip has a painter taking just the canvas, as the rows
// of Pictures() use. The own hand and the bottom row share one drawing and differ only in canvas
// size.
void OwnHandStrip(QImage& c) { PaintStrip(c, 0); }
void TableBottomStrip(QImage& c) { PaintStrip(c, 0); }
void TableTopStrip(QImage& c) { PaintStrip(c, 180); }
void TableLeftStrip(QImage& c) { PaintStrip(c, 90); }
void TableRightStrip(QImage& c) { PaintStrip(c, 270); }

// Fills the whole canvas with one tile back. For turns of 90 and 270 the canvas should be wider
// than high, as in the rows of 30 by 25, since PaintTile swaps the sides to get an upright tile.
void SingleBack(QImage& canvas, int turn)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    PaintTile(painter, QRectF(0, 0, canvas.width(), canvas.height()), 0, turn);
}
void OpponentBack(QImage& c) { SingleBack(c, 180); }
void SideBackLeft(QImage& c) { SingleBack(c, 90); }
void SideBackRight(QImage& c) { SingleBack(c, 270); }

// Wall stacks: one tile lying, or two stacked with the upper one 10 higher.
void WallSingle(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    PaintTile(painter, QRectF(0, 0, canvas.width(), canvas.height()), 0, 0);
}
void WallDouble(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // Each tile gets the canvas height less the 10 pixels of offset: 40 leaves 30, the same tile
    // size as in WallSingle.
    const qreal h = canvas.height() - 10;
    // The lower tile goes first, so the upper one covers all but its bottom 10 pixels. In the
    // opposite order the stack would look upside down.
    PaintTile(painter, QRectF(0, 10, canvas.width(), h), 0, 0);
    PaintTile(painter, QRectF(0, 0, canvas.width(), h), 0, 0);
}
void WallSingleV(QImage& c) { SingleBack(c, 90); }
// Seen from the side, a stack of two uses the same drawing as a single tile.
void WallDoubleV(QImage& c) { SingleBack(c, 90); }

// --- The table.

// The felt with its weave, which the centre picture repeats at its corners
// (the back picture is 64 pixels square, so the weave lines up).
void ViewBackOn(QPainter& painter, const QImage& canvas)
{
    painter.fillRect(canvas.rect(), kFelt);
    painter.setPen(QPen(kFeltLight, 1));
    // Dots stand 8 pixels apart, and every other row starts 4 pixels in: row 0 at x = 0, row 8 at
    // x = 4. The pattern repeats every 8 pixels across and every 16 down, and both divide 64.
    // Another step or picture size must keep that, or seams appear between repeated copies.
    for (int y = 0; y < canvas.height(); y += 8)
        for (int x = (y / 8) % 2 * 4; x < canvas.width(); x += 8)
            painter.drawPoint(x, y);
}

void ViewBack(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    ViewBackOn(painter, canvas);
}

void ViewCenter(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // The felt covers the whole canvas first, because the corners outside the rounded table stay
    // visible.
    ViewBackOn(painter, canvas);
    // The wooden rim is 10 wide and centred on this rectangle, so it reaches 5 pixels outwards. An
    // inset of 6 leaves one pixel to the edge of the picture.
    const QRectF table = QRectF(canvas.rect()).adjusted(6, 6, -6, -6);
    // The glow fades to plain felt at half the table's width, thus at the left and right rims. The
    // upper and lower rims are nearer to the centre and stay a little lighter.
    QRadialGradient glow(table.center(), table.width() / 2);
    glow.setColorAt(0, kFeltLight);
    glow.setColorAt(1, kFelt);
    painter.setPen(QPen(QColor(0x6b, 0x3a, 0x1c), 10));
    painter.setBrush(glow);
    painter.drawRoundedRect(table, 60, 60);
    painter.setPen(QPen(kGold, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(table.adjusted(14, 14, -14, -14), 50, 50);
    // The centre disc the count-down stands on.
    painter.setPen(QPen(kFeltDark, 3));
    painter.setBrush(kFeltDark.lighter(115));
    painter.drawEllipse(table.center(), 46, 46);
}

// Draws a pill-shaped panel with a symbol left of its centre and a blank ivory tile right of it;
// the two tips differ only in symbol and colour.
void TipPicture(QImage& canvas, Glyph glyph, const QColor& colour)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF box = QRectF(canvas.rect()).adjusted(1, 1, -1, -1);
    PaintPanel(painter, box, box.height() / 2, kPanel, kPanelDark, kGold);
    // The symbol's side is the panel height less 10. In a picture of 96 by 36 the box is 94 by 34,
    // so the symbol is 24 square and spans x from 20 to 44, with the small tile starting at 54.
    const qreal g = box.height() - 10;
    DrawGlyph(painter, glyph, QRectF(box.center().x() - g - 4, box.top() + 5, g, g), colour);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kIvory);
    painter.drawRoundedRect(QRectF(box.center().x() + 6, box.top() + 4, g * 0.65, g), 3, 3);
}
void OutCardTip(QImage& c) { TipPicture(c, Glyph::TriangleDown, kGold); }
void WaitTip(QImage& c) { TipPicture(c, Glyph::Hourglass, kIvory); }

void UserFlag(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // Dividing by 4.0 keeps fractions, so the cells fill the canvas even when its width is not a
    // multiple of four.
    const qreal w = canvas.width() / 4.0;
    for (int i = 0; i < 4; ++i) {
        const QRectF cell(i * w, 0, w, canvas.height());
        painter.setPen(QPen(kGold.darker(140), 1.5));
        // The first cell has the full red and the other three a darker one; the star is the same
        // in all four.
        painter.setBrush(i == 0 ? kRed : kRed.darker(130));
        painter.drawEllipse(cell.adjusted(2, 2, -2, -2));
        DrawGlyph(painter, Glyph::Star, cell.adjusted(7, 7, -7, -7), kGold);
    }
}

void ActionBack(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    PaintPanel(painter, QRectF(canvas.rect()).adjusted(1, 1, -1, -1), 10, kPanel, kPanelDark, kGold);
}

void ListenFlag(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF box = QRectF(canvas.rect()).adjusted(1, 1, -1, -1);
    PaintPanel(painter, box, box.height() / 2, QColor(0xf3, 0xb2, 0x2b), QColor(0xc4, 0x7c, 0x12), kIvory);
    // Sound waves: the hand listens for its winning tile.
    painter.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    const QPointF c(box.center().x() - 10, box.center().y());
    // Qt counts arc angles in sixteenths of a degree from three o'clock, so each arc runs from -50
    // to +50 degrees and opens to the right. The largest has a radius of 15 and reaches 15 times
    // sin 50, about 11.5, above the centre; with half the pen it comes to 12.6, just inside the 13
    // available in a picture 26 high.
    for (int k = 1; k <= 3; ++k)
        painter.drawArc(QRectF(c.x() - 5 * k, c.y() - 5 * k, 10 * k, 10 * k), -50 * 16, 100 * 16);
    painter.setBrush(kInk);
    painter.drawEllipse(c, 2.5, 2.5);
}

// Draws a robot's head with antenna, eyes and mouth. Nearly all measures are fractions of the box,
// so one drawing serves both the 32 pixel mark and the much smaller buttons.
void Robot(QPainter& painter, const QRectF& box, const QColor& colour, bool crossed)
{
    painter.save();
    painter.setPen(QPen(colour.darker(160), 1.5));
    painter.setBrush(colour);
    const qreal w = box.width();
    const qreal h = box.height();
    const QRectF head(box.left() + w * 0.2, box.top() + h * 0.25, w * 0.6, h * 0.5);
    painter.drawRoundedRect(head, w * 0.1, w * 0.1);
    painter.drawLine(QPointF(head.center().x(), head.top()), QPointF(head.center().x(), box.top() + h * 0.08));
    painter.drawEllipse(QPointF(head.center().x(), box.top() + h * 0.08), w * 0.05, w * 0.05);
    painter.setBrush(kInk);
    painter.drawEllipse(QPointF(head.left() + head.width() * 0.3, head.center().y()), w * 0.06, w * 0.06);
    painter.drawEllipse(QPointF(head.right() - head.width() * 0.3, head.center().y()), w * 0.06, w * 0.06);
    painter.drawRect(QRectF(head.left() + head.width() * 0.3, head.bottom() - head.height() * 0.25,
                            head.width() * 0.4, head.height() * 0.08));
    // The stroke comes last so that it lies over the face. Its width grows with the box, and the
    // restore below keeps its red pen from the caller.
    if (crossed) {
        painter.setPen(QPen(kRed, w * 0.09, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(box.topLeft() + QPointF(w * 0.1, h * 0.1), box.bottomRight() - QPointF(w * 0.1, h * 0.1));
    }
    painter.restore();
}

void TrusteeMark(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    Robot(painter, QRectF(canvas.rect()), QColor(0x9f, 0xc8, 0xe8), false);
}

// One action's symbol: tiles in a run, alike, four alike, the ready waves,
// the win's star.
void ActionSymbol(QPainter& painter, int row, const QRectF& box)
{
    // A fifth of the width per tile lets the longest row, four tiles, fit with half a tile free at
    // each end.
    const qreal tw = box.width() / 5.0;
    const qreal th = tw * 1.4;
    const qreal y = box.center().y() - th / 2;
    auto tile = [&](qreal x, int cell) { PaintTile(painter, QRectF(x, y, tw, th), cell, 0); };
    switch (row) {
    case 0: // a chow: 3, 4, 5 of characters
        // Cell k shows tile index k - 1, so cells 3, 4 and 5 are indices 2, 3 and 4. Starting 1.5
        // tile widths left of the centre puts the middle of the three tiles on it.
        for (int k = 0; k < 3; ++k)
            tile(box.center().x() - 1.5 * tw + k * tw, 3 + k);
        break;
    case 1: // a pong
        // Cell 32 is tile index 31, the red dragon.
        for (int k = 0; k < 3; ++k)
            tile(box.center().x() - 1.5 * tw + k * tw, 32);
        break;
    case 2: // a kong
        // Cell 33 is tile index 32, the green dragon. Four tiles start two widths left of the
        // centre.
        for (int k = 0; k < 4; ++k)
            tile(box.center().x() - 2 * tw + k * tw, 33);
        break;
    case 3: { // ready
        // This case leaves its pen and brush set on the painter, so a caller that must keep its
        // own has to save them first, as ActionAnimation does.
        painter.setPen(QPen(QColor(0xf3, 0xb2, 0x2b), box.height() * 0.07, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        for (int k = 1; k <= 3; ++k) {
            const qreal r = box.height() * 0.13 * k;
            painter.drawArc(QRectF(box.center().x() - r, box.center().y() - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
            // From 130 degrees over another 100, this arc mirrors the one before it, so the waves
            // spread to both sides. The radii are 0.13, 0.26 and 0.39 of the box height.
            painter.drawArc(QRectF(box.center().x() - r, box.center().y() - r, 2 * r, 2 * r), 130 * 16, 100 * 16);
        }
        break;
    }
    default: // the win
        DrawGlyph(painter, Glyph::Star, box.adjusted(box.width() * 0.2, 0, -box.width() * 0.2, 0), kGold);
        break;
    }
}

// Fills a sheet of six rows, one per action, with twelve frames each from left to right.
void ActionAnimation(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal w = canvas.width() / 12.0;
    const qreal h = canvas.height() / 6.0;
    for (int row = 0; row < 6; ++row)
        for (int frame = 0; frame < 12; ++frame) {
            const QRectF cell(frame * w, row * h, w, h);
            painter.save();
            // The clip keeps a frame from painting into its neighbours on the sheet, and the
            // restore at the end of the frame lifts it again.
            painter.setClipRect(cell);
            // A burst that grows and fades, and the symbol settling in.
            const qreal grow = std::min(1.0, 0.45 + frame * 0.08);
            // The size starts at 0.45 and gains 0.08 a frame: frame 6 has 0.93, frame 7 would have
            // 1.01 and is held at 1. From there on only the glow's strength changes.
            QRadialGradient burst(cell.center(), w * 0.5 * grow);
            // The opacity falls from 200 in frame 0 to 68 in frame 11. It would turn negative at
            // frame 17, which is outside what QColor accepts, so a longer animation needs a
            // smaller step.
            burst.setColorAt(0, QColor(255, 230, 140, 200 - frame * 12));
            burst.setColorAt(1, QColor(255, 200, 80, 0));
            painter.setPen(Qt::NoPen);
            painter.setBrush(burst);
            painter.drawEllipse(cell.center(), w * 0.5 * grow, h * 0.5 * grow);
            const QRectF symbol(cell.center().x() - w * 0.42 * grow, cell.center().y() - h * 0.42 * grow,
                                w * 0.84 * grow, h * 0.84 * grow);
            // Rows 4 and 5 both show the star, since ActionSymbol has five symbols for the six
            // rows.
            ActionSymbol(painter, std::min(row, 4), symbol);
            painter.restore();
        }
}

void DiscardMarker(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal w = canvas.width() / 8.0;
    for (int frame = 0; frame < 8; ++frame) {
        // Eight steps of 45 degrees make one full swing: 0, 2.1, 3, 2.1, 0, -2.1, -3, -2.1. The
        // frame after the last would equal the first, so the loop runs without a jump.
        const qreal bounce = std::sin(frame * M_PI / 4.0) * 3.0;
        const QRectF cell(frame * w, 0, w, canvas.height());
        QPainterPath arrow;
        const qreal cx = cell.center().x();
        // The offset of 4 leaves one pixel above the arrow at its highest point. At its lowest the
        // top is at 7, and with half the canvas height of 20 added the tip is at 17, still inside.
        const qreal top = cell.top() + 4 + bounce;
        arrow.moveTo(cx - w * 0.3, top);
        arrow.lineTo(cx + w * 0.3, top);
        arrow.lineTo(cx, top + canvas.height() * 0.5);
        arrow.closeSubpath();
        painter.setPen(QPen(kInk, 1));
        painter.setBrush(QColor(0xff, 0x5a, 0x3c));
        painter.drawPath(arrow);
    }
}

void TurnArrow(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal w = canvas.width() / 4.0;
    // The cells run clockwise from up. The position in the strip is what tells the directions
    // apart, so the order must stay.
    static constexpr Glyph kArrows[4] = {Glyph::TriangleUp, Glyph::TriangleRight, Glyph::TriangleDown,
                                         Glyph::TriangleLeft};
    for (int i = 0; i < 4; ++i)
        DrawGlyph(painter, kArrows[i], QRectF(i * w + 2, 2, w - 4, canvas.height() - 4), kGold);
}

// --- Buttons (four state cells each).

const QColor kButtonGold{0xc9, 0x8a, 0x1c};
const QColor kButtonRed{0xb8, 0x3a, 0x36};
const QColor kButtonBlue{0x2f, 0x6d, 0xb5};
const QColor kButtonGreen{0x2f, 0x8a, 0x52};

// Paints a button strip with one symbol, calling the body and the symbol afresh for each state. A
// button 34 high has a body of 32 and a symbol 24 square. PressOffset moves only the symbol's
// square; the body's rectangle is the same in every state.
void GlyphButton(QImage& canvas, const QColor& base, Glyph glyph)
{
    PaintButtonStrip(canvas, [&](QPainter& painter, const QRectF& cell, ButtonState state) {
        const QRectF body = cell.adjusted(1, 1, -1, -1);
        PaintButtonBody(painter, body, state, base, body.height() / 2.5);
        const qreal g = body.height() - 8;
        DrawGlyph(painter, glyph, QRectF(body.center().x() - g / 2, body.top() + 4, g, g).translated(PressOffset(state)),
                  GlyphColour(state));
    });
}
void StartButton(QImage& c) { GlyphButton(c, kButtonGreen, Glyph::Go); }
void LeaveButton(QImage& c) { GlyphButton(c, kButtonRed, Glyph::Power); }
void HuButton(QImage& c) { GlyphButton(c, kButtonGold, Glyph::Star); }
void GiveUpButton(QImage& c) { GlyphButton(c, kButtonRed, Glyph::Cross); }
void CloseScoreButton(QImage& c) { GlyphButton(c, kButtonGreen, Glyph::Check); }

// Follows GlyphButton's layout but draws its waves by hand, as the same arcs that ListenFlag uses.
void TingButton(QImage& canvas)
{
    PaintButtonStrip(canvas, [&](QPainter& painter, const QRectF& cell, ButtonState state) {
        const QRectF body = cell.adjusted(1, 1, -1, -1);
        PaintButtonBody(painter, body, state, kButtonBlue, body.height() / 2.5);
        painter.setPen(QPen(GlyphColour(state), 2, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // The press offset goes into the common centre, so all three arcs move together. They are
        // then drawn 4 pixels further left, because they open to the right and would otherwise
        // look off centre.
        const QPointF c = body.center() + PressOffset(state);
        for (int k = 1; k <= 3; ++k)
            painter.drawArc(QRectF(c.x() - 3 * k - 4, c.y() - 3 * k, 6 * k, 6 * k), -50 * 16, 100 * 16);
    });
}

// Stop is a template argument so that both variants are plain functions taking just a canvas and
// can stand directly in the rows of Pictures(). It selects the red body and the stroke through the
// robot.
template <bool Stop>
void TrusteeButton(QImage& canvas)
{
    PaintButtonStrip(canvas, [&](QPainter& painter, const QRectF& cell, ButtonState state) {
        const QRectF body = cell.adjusted(1, 1, -1, -1);
        PaintButtonBody(painter, body, state, Stop ? kButtonRed : kButtonBlue, body.height() / 2.5);
        const qreal g = body.height() - 6;
        // The robot has a fixed pair of colours, grey when disabled and pale blue otherwise.
        Robot(painter, QRectF(body.center().x() - g / 2, body.top() + 3, g, g).translated(PressOffset(state)),
              state == ButtonState::Disabled ? QColor(0xc0, 0xc0, 0xc0) : QColor(0xe4, 0xf0, 0xfa), Stop);
    });
}

// The stake buttons carry their amount as a caption; cell 0 is also the box
// behind the base bet (white transparent there).
void ChipsButton(QImage& canvas)
{
    PaintButtonStrip(canvas, [&](QPainter& painter, const QRectF& cell, ButtonState state) {
        const QRectF body = cell.adjusted(1, 1, -1, -1);
        // The picture is saved as opaque, so the corners around the rounded body need the felt's
        // colour to blend with the table.
        painter.fillRect(cell, kFelt);
        painter.setPen(QPen(kGold.darker(150), 1.5));
        QLinearGradient fill(body.topLeft(), body.bottomLeft());
        const QColor base = StateColour(QColor(0xf6, 0xd7, 0x7a), state);
        fill.setColorAt(0, base.lighter(112));
        fill.setColorAt(1, base.darker(108));
        painter.setBrush(fill);
        painter.drawRoundedRect(body, body.height() / 2, body.height() / 2);
        painter.setBrush(kRed);
        painter.setPen(QPen(kIvory, 1.5));
        // The chip's centre lies half the body height from the left end, which is also the centre
        // of the rounded end, so the margin around it is even. The rest of the body stays free for
        // the caption.
        painter.drawEllipse(QPointF(body.left() + body.height() / 2, body.center().y()), body.height() * 0.32,
                            body.height() * 0.32);
    });
}

// --- The action panel.

void PanelBand(QImage& canvas, bool head, bool foot)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF box(canvas.rect());
    // The head ends and the foot begins in plain kPanel, and the middle is plain throughout. That
    // lets the middle be repeated any number of times without a visible seam.
    FillGradient(painter, box, head ? kPanel.lighter(120) : kPanel, foot ? kPanelDark : kPanel);
    painter.setPen(QPen(kGold, 2));
    painter.drawLine(QPointF(1, 0), QPointF(1, box.height()));
    painter.drawLine(QPointF(box.width() - 1, 0), QPointF(box.width() - 1, box.height()));
    if (head)
        painter.drawLine(QPointF(0, 1), QPointF(box.width(), 1));
    if (foot)
        painter.drawLine(QPointF(0, box.height() - 1), QPointF(box.width(), box.height() - 1));
}
void ControlTop(QImage& c) { PanelBand(c, true, false); }
void ControlMid(QImage& c) { PanelBand(c, false, false); }
void ControlBottom(QImage& c) { PanelBand(c, false, true); }

void ActionExplain(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal w = canvas.width() / 7.0;
    painter.fillRect(canvas.rect(), kPanel);
    // Cells 0 chow, 1 pong, 3 kong: the symbol of each, small.
    static constexpr int kRows[7] = {0, 1, 1, 2, 4, 3, 4};
    // The table above gives each cell its ActionSymbol row: cells 1 and 2 both show the pong, 5
    // the ready waves, 4 and 6 the star. A cell 40 wide leaves a box of 38, so a tile is 7.6 wide.
    for (int i = 0; i < 7; ++i)
        ActionSymbol(painter, kRows[i], QRectF(i * w + 1, 2, w - 2, canvas.height() - 4));
}

// --- The score panel.

void ScorePanel(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // As an opaque picture this one also needs felt behind the rounded corners of its panel.
    painter.fillRect(canvas.rect(), kFelt);
    const QRectF box = QRectF(canvas.rect()).adjusted(2, 2, -2, -2);
    PaintPanel(painter, box, 16, QColor(0x30, 0x24, 0x4a), QColor(0x15, 0x10, 0x24), kGold);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xff, 0xff, 24));
    // These bands have fixed positions made for a picture of 520 by 380. The width is 516 - 36 =
    // 480, so they run from 20 to 500, with equal margins. The first spans y from 55 to 130, the
    // two below 204 to 246 and 254 to 296. A new picture size means new numbers here.
    painter.drawRoundedRect(QRectF(20, 55, box.width() - 36, 75), 8, 8);
    for (int r = 0; r < 2; ++r)
        painter.drawRoundedRect(QRectF(20, 200 + 50 * r + 4, box.width() - 36, 42), 8, 8);
    DrawGlyph(painter, Glyph::Star, QRectF(box.center().x() - 16, 14, 32, 32), kGold);
}

void WinLose(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal w = canvas.width() / 3.0;
    const QRectF cells[3] = {QRectF(0, 0, w, canvas.height()), QRectF(w, 0, w, canvas.height()),
                             QRectF(2 * w, 0, w, canvas.height())};
    // The star has a smaller inset than the other two symbols, so it comes out larger.
    DrawGlyph(painter, Glyph::Star, cells[0].adjusted(3, 3, -3, -3), kGold);
    DrawGlyph(painter, Glyph::TriangleDown, cells[1].adjusted(5, 5, -5, -5), QColor(0x7f, 0x9c, 0xc0));
    DrawGlyph(painter, Glyph::Minus, cells[2].adjusted(5, 5, -5, -5), kIvory);
}

// Repeats the first cell of UserFlag with the same insets and colours, so the two marks match as
// long as both are changed together.
void ScoreBankerFlag(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.setPen(QPen(kGold.darker(140), 1.5));
    painter.setBrush(kRed);
    painter.drawEllipse(QRectF(canvas.rect()).adjusted(2, 2, -2, -2));
    DrawGlyph(painter, Glyph::Star, QRectF(canvas.rect()).adjusted(7, 7, -7, -7), kGold);
}

// --- Program resources.

void ProgramIcon(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal s = canvas.width() / 32.0;
    // After scaling, the drawing is laid out on a grid of 32 units, whatever the real size of the
    // canvas.
    painter.scale(s, s);
    // The left tile is the red dragon, index 31, and the right one the five of characters, index
    // 4; the added 1 skips the back. The tiles overlap by 4 units, from 14 to 18, and the second
    // lies on top because it is painted later.
    PaintTile(painter, QRectF(2, 4, 16, 24), 1 + 31, 0);
    PaintTile(painter, QRectF(14, 4, 16, 24), 1 + 4, 0);
}

void HandCursor(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal s = canvas.width() / 32.0;
    painter.scale(s, s);
    // The outline is in units of a 32 grid, with the fingertip at the top between x = 10 and 14.
    // Closing the path draws the left side of the finger, from 10, 16 back up to 10, 2.
    QPainterPath hand;
    hand.moveTo(10, 2);
    hand.lineTo(14, 2);
    hand.lineTo(14, 13);
    hand.lineTo(24, 14);
    hand.lineTo(26, 18);
    hand.lineTo(24, 28);
    hand.lineTo(12, 28);
    hand.lineTo(6, 18);
    hand.lineTo(10, 16);
    hand.closeSubpath();
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::white);
    painter.drawPath(hand);
}

void GameLogo(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // The tile is placed in plain pixels: 14 wide from x = 2, it leaves 2 free on each side of a
    // picture 18 wide.
    PaintTile(painter, QRectF(2, 0, 14, 18), 1 + 31, 0);
}

// Short names that keep each row of the table below on one line.
constexpr OutputRoot kFolder = OutputRoot::ProgramFolder;
constexpr OutputRoot kResource = OutputRoot::Resources;
constexpr PictureFormat kPng = PictureFormat::Png;
constexpr PictureFormat kBmp = PictureFormat::Bmp24;
constexpr PictureFormat kIco = PictureFormat::Icon;
constexpr Transparency kOpaque = Transparency::Opaque;
// In the table this goes with 24 bit bitmaps, which have no alpha channel and need a key colour
// for their see-through parts. Real alpha goes with the PNG and icon files.
constexpr Transparency kKey = Transparency::MagentaKey;
constexpr Transparency kAlpha = Transparency::Alpha;

// The full width of a button picture for a given cell width, one cell per state: Strip(80) is 320.
constexpr int Strip(int cell) { return 4 * cell; }

} // namespace

// Nothing is painted here; a row only names its painter. The fields are root folder, path, width,
// height, format, transparency, a packed colour and the painter.
std::vector<SkinPicture> Pictures()
{
    // Where a picture has several cells, its size is written as count times cell size, and the
    // count must equal the divisor in the painter: 12 * 108 by 6 * 84 belongs to the 12.0 and 6.0
    // in ActionAnimation.
    return {
        // The five tile strips: 43 cells, the back first.
        {kFolder, "Skin/duotiles12/CARD_USER_BOTTOM.bmp", kCells * 43, 69, kBmp, kKey, kMatteFelt, OwnHandStrip},
        {kFolder, "Skin/duotiles12/CARD_TABLE_BOTTOM.bmp", kCells * 24, 35, kBmp, kKey, kMatteFelt, TableBottomStrip},
        {kFolder, "Skin/duotiles12/CARD_TABLE_TOP.bmp", kCells * 24, 35, kBmp, kKey, kMatteFelt, TableTopStrip},
        {kFolder, "Skin/duotiles12/CARD_TABLE_LEFT.bmp", kCells * 32, 28, kBmp, kKey, kMatteFelt, TableLeftStrip},
        {kFolder, "Skin/duotiles12/CARD_TABLE_RIGHT.bmp", kCells * 32, 28, kBmp, kKey, kMatteFelt, TableRightStrip},
        // The concealed tiles and the wall stacks.
        {kFolder, "Skin/duotiles12/CARD_USER_TOP.bmp", 25, 38, kBmp, kKey, kMatteFelt, OpponentBack},
        {kFolder, "Skin/duotiles12/CARD_USER_LEFT.bmp", 30, 25, kBmp, kKey, kMatteFelt, SideBackLeft},
        {kFolder, "Skin/duotiles12/CARD_USER_RIGHT.bmp", 30, 25, kBmp, kKey, kMatteFelt, SideBackRight},
        {kFolder, "Skin/duotiles12/CARD_HEAP_SINGLE_H.bmp", 24, 30, kBmp, kKey, kMatteFelt, WallSingle},
        {kFolder, "Skin/duotiles12/CARD_HEAP_DOUBLE_H.bmp", 24, 40, kBmp, kKey, kMatteFelt, WallDouble},
        {kFolder, "Skin/duotiles12/CARD_HEAP_SINGLE_V.bmp", 30, 24, kBmp, kKey, kMatteFelt, WallSingleV},
        {kFolder, "Skin/duotiles12/CARD_HEAP_DOUBLE_V.bmp", 30, 24, kBmp, kKey, kMatteFelt, WallDoubleV},
        // The table, its marks and animations.
        {kFolder, "Skin/duotiles12/VIEW_BACK.png", 64, 64, kPng, kOpaque, kMatteFelt, ViewBack},
        {kFolder, "Skin/duotiles12/VIEW_CENTER.png", 768, 576, kPng, kOpaque, kMatteFelt, ViewCenter},
        {kFolder, "Skin/duotiles12/WAIT_TIP.bmp", 96, 36, kBmp, kKey, kMatteFelt, WaitTip},
        {kFolder, "Skin/duotiles12/OUT_CARD_TIP.bmp", 96, 36, kBmp, kKey, kMatteFelt, OutCardTip},
        {kFolder, "Skin/duotiles12/USER_FLAG.bmp", 4 * 30, 30, kBmp, kKey, kMatteFelt, UserFlag},
        {kFolder, "Skin/duotiles12/ACTION_BACK.bmp", 73, 95, kBmp, kKey, kMatteFelt, ActionBack},
        {kFolder, "Skin/duotiles12/LISTEN_FLAG_H.bmp", 60, 26, kBmp, kKey, kMatteFelt, ListenFlag},
        {kFolder, "Skin/duotiles12/Trustee.bmp", 32, 32, kBmp, kKey, kMatteFelt, TrusteeMark},
        {kFolder, "Skin/duotiles12/ACTIONANI.png", 12 * 108, 6 * 84, kPng, kAlpha, 0, ActionAnimation},
        {kFolder, "Skin/duotiles12/DISC.png", 8 * 20, 20, kPng, kAlpha, 0, DiscardMarker},
        {kFolder, "Skin/duotiles12/ARROW.png", 4 * 36, 36, kPng, kAlpha, 0, TurnArrow},
        // Buttons.
        {kFolder, "Skin/duotiles12/btn_chips.bmp", Strip(100), 32, kBmp, kOpaque, kMatteFelt, ChipsButton},
        {kFolder, "Skin/duotiles12/btn_start.bmp", Strip(80), 34, kBmp, kKey, kMatteFelt, StartButton},
        {kFolder, "Skin/duotiles12/btn_leave.bmp", Strip(80), 34, kBmp, kKey, kMatteFelt, LeaveButton},
        // The table puts the trustee button's top 24 pixels above its bottom
        // edge (its border of 12 and the chip button's height of 32, less 20):
        // 22 pixels high, it stays whole on the table.
        {kFolder, "Skin/duotiles12/START_TRUSTEE.bmp", Strip(40), 22, kBmp, kKey, kMatteFelt, TrusteeButton<false>},
        {kFolder, "Skin/duotiles12/STOP_TRUSTEE.bmp", Strip(40), 22, kBmp, kKey, kMatteFelt, TrusteeButton<true>},
        {kFolder, "Skin/duotiles12/hu.bmp", Strip(48), 26, kBmp, kKey, 0x233a4a, HuButton},
        {kFolder, "Skin/duotiles12/ting.bmp", Strip(48), 26, kBmp, kKey, 0x233a4a, TingButton},
        {kFolder, "Skin/duotiles12/giveup.bmp", Strip(48), 26, kBmp, kKey, 0x233a4a, GiveUpButton},
        {kFolder, "Skin/duotiles12/closescore.bmp", Strip(62), 30, kBmp, kKey, 0x15101f, CloseScoreButton},
        // The action panel: head, repeated middle, foot, row labels.
        {kFolder, "Skin/duotiles12/CONTROL_TOP.bmp", 173, 10, kBmp, kOpaque, 0x233a4a, ControlTop},
        {kFolder, "Skin/duotiles12/CONTROL_MID.bmp", 173, 20, kBmp, kOpaque, 0x233a4a, ControlMid},
        {kFolder, "Skin/duotiles12/CONTROL_BOTTOM.bmp", 173, 10, kBmp, kOpaque, 0x233a4a, ControlBottom},
        {kFolder, "Skin/duotiles12/ACTION_EXPLAIN.bmp", 7 * 40, 45, kBmp, kOpaque, 0x233a4a, ActionExplain},
        // The score panel.
        {kFolder, "Skin/duotiles12/GAME_SCORE.bmp", 520, 380, kBmp, kOpaque, kMatteFelt, ScorePanel},
        {kFolder, "Skin/duotiles12/WIN_LOSE.bmp", 3 * 36, 36, kBmp, kKey, 0x221a36, WinLose},
        {kFolder, "Skin/duotiles12/GAME_SCORE_FLAG.png", 32, 32, kPng, kAlpha, 0, ScoreBankerFlag},
        // Program resources of duotiles12.
        {kResource, "duotiles12/icon_128.ico", 32, 32, kIco, kAlpha, 0, ProgramIcon},
        {kResource, "duotiles12/cursor_147.ico", 32, 32, kIco, kAlpha, 0, HandCursor},
        {kResource, "duotiles12/game_logo.bmp", 18, 18, kBmp, kKey, 0xffffff, GameLogo},
    };
}

} // namespace mahjong_skin
