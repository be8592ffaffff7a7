/*
 * Paints every picture of the gem game and lists them in Pictures(), where each entry joins a
 * path, a size and a format to the function that paints it. The table background is one large
 * picture whose coordinates are offsets from its centre, and the lamps, symbols, chips and area
 * buttons are separate pictures made to fit its sockets and plates. The gem table is what ties
 * them together: an index picks the same gem on the sockets, the reel symbols, the bet buttons and
 * the cursors. Variants of one picture are templates, so each variant is a function of its own for
 * the list.
 */
#include "GemsPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "ButtonPainters.h"
#include "PaintKit.h"
#include "Pictograms.h"
#include "SegmentDigits.h"
#include "StrokeGlyphs.h"

namespace gems_skin {

namespace {

// The table is drawn around the view's centre: the picture is centred in the
// view, so (kCx, kCy) is the view's (cx, cy).
constexpr int kTableWidth = 1024;
// The centre comes to (512, 369). Offsets from it are used throughout TableBack, so a new table
// size moves the whole layout without changing its spacing.
constexpr int kTableHeight = 738;
constexpr int kCx = kTableWidth / 2;
constexpr int kCy = kTableHeight / 2;

// The same colour as kNight, packed as 0xRRGGBB. The opaque and colour-keyed entries of the list
// pass it, and the entries with alpha pass 0.
constexpr unsigned kMatteNight = 0x1a1238;
const QColor kNight{0x1a, 0x12, 0x38};
const QColor kNightLight{0x3a, 0x2a, 0x6e};
const QColor kNightDark{0x0b, 0x07, 0x1a};
const QColor kGold{0xf0, 0xc8, 0x5a};
const QColor kGoldDark{0x8a, 0x62, 0x18};
const QColor kPlate{0x08, 0x05, 0x14, 220};

// These sizes serve both the sockets and plates in TableBack and the separate pictures in the
// list, so a change here reaches both. The distances between places are written out as numbers and
// do not follow: the lamps step by about 93 across and 69 down, leaving gaps of about 5 and 3
// pixels.
constexpr int kLampWidth = 88;
constexpr int kLampHeight = 66;
constexpr int kCentreLampWidth = 170;
constexpr int kSymbolSize = 88;
// TableBack places the bet areas 90 pixels apart, so a width of 84 leaves 6 between neighbours.
constexpr int kAreaWidth = 84;
constexpr int kAreaHeight = 118;

// Lamp places of the ring (its order does not matter for the picture), as
// offsets from the centre; the top-centre lamp is double width.
constexpr std::array<std::array<int, 2>, 27> kLamps = {{
    {-373, -337}, {-373, -268}, {-373, -199}, {-373, -130}, {-373, -61}, {-373, 8}, {-373, 77},
    {-373, 146}, {-280, 146}, {-187, 146}, {-95, 146}, {-2, 146}, {91, 146}, {183, 146},
    {275, 146}, {275, 77}, {275, 8}, {275, -61}, {275, -130}, {275, -199}, {275, -268},
    {275, -337}, {181, -337}, {88, -337}, {-84, -337}, {-188, -337}, {-280, -337},
}};
// Index of the entry {-84, -337}, the one wide lamp, running from -84 to 86 just short of its
// neighbour at 88. It has to follow that entry if the list changes. TableBack also picks a
// socket's gem by this index, as i % 8, so reordering the list changes which gem lies where.
constexpr int kCentreLamp = 24;

// A gem: a polygon of `sides` corners (0 for a round one) with facets from
// its centre, light from the top left.
struct GemLook {
    QColor colour;
    // 0 means round; otherwise it is the number of corners and should be at least 3 to enclose an
    // area.
    int sides;
    // Direction of the first corner. The canvas's y axis points down, so angles grow clockwise and
    // -90 is straight up: a triangle at -90 points up and one at 90 points down. Four corners at
    // 45 make an upright square, at 0 one standing on its tip.
    qreal turn; // degrees
};

// The reel symbols use all eleven looks. Sockets, bet areas and cursors use only the first eight,
// so the order of those ties a bet area to its gem.
constexpr int kGemLooks = 11;
const std::array<GemLook, kGemLooks> kGems = {{
    {QColor(0xe0, 0x20, 0x3c), 6, 30},  // ruby
    {QColor(0x22, 0x9a, 0xf0), 4, 45},  // sapphire
    {QColor(0x22, 0xc0, 0x5c), 8, 22.5}, // emerald
    {QColor(0xf5, 0xc8, 0x1e), 5, -90}, // topaz
    {QColor(0xa0, 0x40, 0xe0), 3, -90}, // amethyst
    {QColor(0xf0, 0xf4, 0xff), 4, 0},   // diamond
    {QColor(0xff, 0x80, 0x20), 0, 0},   // amber
    {QColor(0x20, 0xd8, 0xd0), 6, 0},   // aquamarine
    {QColor(0xff, 0x5c, 0xb0), 5, 90},  // rose quartz
    {QColor(0x40, 0x50, 0xc8), 8, 0},   // lapis
    {QColor(0xe8, 0xe8, 0x60), 3, 90},  // peridot
}};

// Returns the corners in order, starting at the look's turn. Three sides turned by -90 give
// corners at -90, 30 and 150 degrees: top, lower right and lower left. A round gem becomes a
// polygon of 24 corners, which looks like a circle at these sizes.
QPolygonF GemOutline(QPointF centre, qreal radius, const GemLook& look)
{
    QPolygonF outline;
    const int corners = look.sides == 0 ? 24 : look.sides;
    for (int i = 0; i < corners; ++i) {
        const qreal angle = (look.turn + 360.0 * i / corners) * M_PI / 180.0;
        outline << QPointF(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    }
    return outline;
}

// Paints from back to front: shaded body, lighter table, facet lines and last the glint. A dim gem
// keeps its shape but has a much darker body, fainter facets and no glint; TableBack uses it for
// unlit sockets and AreaButton for disabled buttons.
void PaintGem(QPainter& painter, QPointF centre, qreal radius, const GemLook& look, bool dim = false)
{
    const QColor base = dim ? look.colour.darker(260) : look.colour;
    const QPolygonF outline = GemOutline(centre, radius, look);
    QRadialGradient body(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
    body.setColorAt(0, base.lighter(170));
    body.setColorAt(0.45, base);
    body.setColorAt(1, base.darker(220));
    painter.setPen(QPen(base.darker(300), 1.2));
    painter.setBrush(body);
    painter.drawPolygon(outline);
    // The facets: a smaller table and lines to the corners.
    const QPolygonF table = GemOutline(centre, radius * 0.5, look);
    painter.setPen(QPen(QColor(255, 255, 255, dim ? 30 : 90), 1));
    painter.setBrush(QColor(255, 255, 255, dim ? 10 : 45));
    painter.drawPolygon(table);
    // A round gem gets no facet lines, since its 24 corners only stand in for a circle.
    if (look.sides != 0)
        for (int i = 0; i < outline.size(); ++i)
            painter.drawLine(outline[i], table[i]);
    if (!dim) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 200));
        painter.drawEllipse(centre - QPointF(radius * 0.38, radius * 0.42), radius * 0.12, radius * 0.08);
    }
}

void BeginCanvas(QPainter& painter, QImage& canvas)
{
    BeginPainting(painter, canvas);
}

// A lamp of the ring lit: a glass plate that glows at its rim and stays
// clear in the middle, so the gem of the lamp beneath still reads: the lit
// lamp is what a game's result is.
void PaintLampPlate(QPainter& painter, const QRectF& box, const QColor& glow, int alpha)
{
    // The radius of 0.6 times the width is 52.8 for a lamp of 88 by 66, close to the 55 pixels
    // from its centre to a corner, so the edge colour is reached only near the corners.
    QRadialGradient light(box.center(), box.width() * 0.6);
    QColor centre = glow.lighter(160);
    // The three alphas are shares of the lamp's strength and rise towards the rim. At 255 they are
    // 31, 63 and 191, at 90 they are 11, 22 and 67, so the middle stays almost clear at any
    // strength.
    centre.setAlpha(alpha / 8);
    QColor middle = glow;
    middle.setAlpha(alpha / 4);
    QColor edge = glow.lighter(120);
    edge.setAlpha(alpha * 3 / 4);
    light.setColorAt(0, centre);
    light.setColorAt(0.45, middle);
    light.setColorAt(1, edge);
    painter.setPen(QPen(QColor(255, 250, 220, alpha), 3));
    painter.setBrush(light);
    // The inset of 2 keeps the 3-pixel rim inside the picture, half a pixel from its edge.
    painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), 10, 10);
}

// --- The table.
void TableBack(QImage& canvas)
{
    // The order of painting is the layout's depth: backdrop, ring and sockets, the reels' window,
    // plates and words, then the side panels and the bet row. A part moved earlier would be
    // covered by the panels painted after it.
    QPainter painter;
    BeginCanvas(painter, canvas);
    QRadialGradient night(QPointF(kCx, kCy - 80), kTableWidth * 0.7);
    night.setColorAt(0, kNightLight);
    night.setColorAt(0.6, kNight);
    night.setColorAt(1, kNightDark);
    painter.fillRect(canvas.rect(), night);
    // Scattered stars of the backdrop.
    unsigned seed = 19;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 160; ++i) {
        // A simple generator with a fixed start value gives the same stars on each run, so the
        // picture can be reproduced. Unsigned arithmetic wraps without error. The shifts discard
        // the lowest bits, which repeat after very few steps in such a generator. Each star takes
        // two steps, one for x and one for y, and the second also sets its opacity, from 40 to
        // 119.
        seed = seed * 1103515245u + 12345u;
        const qreal x = (seed >> 8) % kTableWidth;
        seed = seed * 1103515245u + 12345u;
        const qreal y = (seed >> 8) % kTableHeight;
        painter.setBrush(QColor(255, 255, 255, 40 + int((seed >> 4) % 80)));
        painter.drawEllipse(QPointF(x, y), 1.0, 1.0);
    }
    // The ring's golden frame and the lamps' dark sockets.
    const QRectF ring(kCx - 383, kCy - 347, 756, 569);
    // The frame keeps 10 pixels around the lamps on each side: they span -373 to 363 across and
    // -337 to 212 down, and the frame spans -383 to 373 and -347 to 222. New lamp places need new
    // numbers here.
    painter.setPen(QPen(kGold, 4));
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRoundedRect(ring, 18, 18);
    painter.setPen(QPen(kGoldDark, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring.adjusted(6, 6, -6, -6), 14, 14);
    for (int i = 0; i < 27; ++i) {
        const int width = i == kCentreLamp ? kCentreLampWidth : kLampWidth;
        const QRectF box(kCx + kLamps[i][0], kCy + kLamps[i][1], width, kLampHeight);
        painter.setPen(QPen(kGoldDark, 1.5));
        painter.setBrush(QColor(0x10, 0x0a, 0x24));
        // The socket is inset by 3 pixels and PaintLampPlate by 2, with the same corner radius, so
        // a lit lamp laid over the socket covers its outline.
        painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), 10, 10);
        // Lamp i of the ring's order from the top-left corner carries the
        // gem of area i modulo 8: a light resting on it names that area.
        // The top-centre lamp lights them all and carries stars.
        if (i == kCentreLamp)
            for (int star = 0; star < 5; ++star)
                DrawGlyph(painter, Glyph::Star, QRectF(box.left() + 14 + 30 * star, box.top() + 21, 24, 24),
                          kGoldDark);
        else
            PaintGem(painter, box.center(), 20, kGems[std::size_t(i % 8)], true);
    }
    // The reels' window.
    const QRectF reels(kCx - 150, kCy - 217, 293, kSymbolSize + 20);
    // The window spans -150 to 143 across, which leaves about 10 pixels beside the outer slots at
    // -140 and 45.
    PaintPanel(painter, reels, 10, QColor(0x05, 0x03, 0x10), QColor(0x20, 0x16, 0x40), kGold);
    for (int left : {-140, -45, 45}) {
        painter.setPen(QPen(kGoldDark, 1));
        // The same cream as the background of SymbolPicture, so a symbol blends into its slot. The
        // slot is 90 pixels square, two more than a symbol.
        painter.setBrush(QColor(0xfa, 0xf4, 0xe4));
        painter.drawRoundedRect(QRectF(kCx + left - 1, kCy - 208, kSymbolSize + 2, kSymbolSize + 2), 6, 6);
    }
    // The three table figures' plates and the side panel's.
    auto plate = [&](qreal x, qreal y, qreal width) {
        // x and y are the plate's centre and the height is fixed at 32, so plate(kCx, kCy + 35,
        // 190) covers -95 to 95 across and 19 to 51 down.
        PaintPanel(painter, QRectF(x - width / 2, y - 16, width, 32), 8, QColor(0x04, 0x02, 0x0c), QColor(0x1c, 0x12, 0x36),
                   kGoldDark);
    };
    // The words over the table's three figures and the side panel's rows.
    QFont font = painter.font();
    font.setBold(true);
    // A size in pixels keeps the words fitting their 20-pixel boxes whatever resolution the image
    // reports; a size in points would depend on it.
    font.setPixelSize(14);
    auto label = [&](const QRectF& box, const char16_t* text, Qt::Alignment alignment) {
        painter.setFont(font);
        painter.setPen(kGold);
        painter.drawText(box, alignment | Qt::AlignVCenter, QString::fromUtf16(text));
    };
    // The three plates and the three labels below belong in pairs. Each label has its plate's
    // centre and ends 2 pixels above it: the left pair spans -200 to -50, with words from 77 to 97
    // and the plate from 99 to 131. Move both together.
    plate(kCx, kCy + 35, 190);
    plate(kCx - 125, kCy + 115, 150);
    plate(kCx + 130, kCy + 115, 150);
    label(QRectF(kCx - 95, kCy - 3, 190, 20), u"奖池", Qt::AlignHCenter);
    label(QRectF(kCx - 200, kCy + 77, 150, 20), u"上局押注", Qt::AlignHCenter);
    label(QRectF(kCx + 55, kCy + 77, 150, 20), u"上局赢分", Qt::AlignHCenter);
    PaintPanel(painter, QRectF(kCx + 372, kCy - 290, 132, 520), 12, QColor(0x24, 0x18, 0x4a), QColor(0x0e, 0x08, 0x20),
               kGold);
    const std::array<Glyph, 3> panelGlyphs = {Glyph::Star, Glyph::Bank, Glyph::Dice};
    const std::array<int, 3> panelRows = {83, 138, 195};
    const std::array<const char16_t*, 3> panelWords = {u"本局赢分", u"余额", u"本局押注"};
    // The three arrays are read in parallel, so entry i of each describes one row. The row number
    // is the plate's centre, and glyph and word are placed above it: row 83 has its word at 41 to
    // 63 and its plate at 67 to 99.
    for (std::size_t i = 0; i < panelRows.size(); ++i) {
        DrawGlyph(painter, panelGlyphs[i], QRectF(kCx + 380, kCy + panelRows[i] - 40, 18, 18), kGold);
        label(QRectF(kCx + 402, kCy + panelRows[i] - 42, 96, 22), panelWords[i], Qt::AlignLeft);
        plate(kCx + 430, kCy + panelRows[i], 112);
    }
    // The clock's place and the chip column.
    painter.setPen(QPen(kGoldDark, 2));
    // Only the background disc is painted here, 60 pixels across; the picture holds no time
    // digits.
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawEllipse(QPointF(kCx + 415, kCy - 235), 30, 30);
    PaintPanel(painter, QRectF(kCx - 497, kCy - 199, 84, 490), 12, QColor(0x24, 0x18, 0x4a), QColor(0x0e, 0x08, 0x20),
               kGoldDark);
    // The row of bet areas, each with the plates of its number and of the
    // player's bet under its button.
    PaintPanel(painter, QRectF(kCx - 358, kCy + 222, 732, kAreaHeight + 20), 12, QColor(0x10, 0x0a, 0x24),
               QColor(0x2a, 0x1c, 0x52), kGold);
    for (int k = 0; k < 8; ++k) {
        // Areas run from right to left: k = 0 lies at 278 and k = 7 at -352. The row's panel, from
        // -358 to 374, was painted just before and must stay beneath them.
        const qreal x = kCx + 278 - 90 * k, y = kCy + 232;
        PaintPanel(painter, QRectF(x + 6, y + 6, kAreaWidth - 12, kAreaHeight - 12), 8, QColor(0x2a, 0x1c, 0x52),
                   QColor(0x14, 0x0c, 0x2c), kGoldDark);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kPlate);
        // The two plates start 52 and 87 pixels below the area's top. AreaButton paints only rows
        // 6 to 48 of its picture, so both plates stay visible under the button.
        painter.drawRoundedRect(QRectF(x + 10, y + 52, kAreaWidth - 20, 22), 5, 5);
        painter.drawRoundedRect(QRectF(x + 10, y + 87, kAreaWidth - 20, 22), 5, 5);
    }
}

// An even black veil of 110 out of 255, which darkens whatever lies beneath it by about 43 per
// cent and leaves it readable.
void Shade(QImage& canvas)
{
    QPainter painter;
    BeginCanvas(painter, canvas);
    painter.fillRect(canvas.rect(), QColor(0, 0, 0, 110));
}

// The strength is a template argument, so the list can name a separate function for each lamp: 255
// for the full light, 170 and 90 for weaker ones.
template <int Alpha>
void Lamp(QImage& canvas)
{
    QPainter painter;
    BeginCanvas(painter, canvas);
    PaintLampPlate(painter, QRectF(0, 0, canvas.width(), canvas.height()), QColor(0xff, 0xd0, 0x40), Alpha);
}

void CentreLamp(QImage& canvas)
{
    QPainter painter;
    BeginCanvas(painter, canvas);
    PaintLampPlate(painter, QRectF(0, 0, canvas.width(), canvas.height()), QColor(0xff, 0x60, 0x90), 255);
    painter.setPen(Qt::NoPen);
    // The stars use the same columns as the dark ones in the socket, 14 + 30 * i, so the lit ones
    // appear in their places. The last ends at 158 of the lamp's 170 pixels.
    for (int i = 0; i < 5; ++i)
        DrawGlyph(painter, Glyph::Star, QRectF(14 + 30 * i, 20, 24, 24), QColor(0xff, 0xff, 0xe0));
}

template <int Symbol>
void SymbolPicture(QImage& canvas)
{
    QPainter painter;
    BeginCanvas(painter, canvas);
    // The whole picture is filled with the slot's cream, so although its file carries alpha, the
    // symbol hides whatever was drawn beneath it.
    painter.fillRect(canvas.rect(), QColor(0xfa, 0xf4, 0xe4));
    // A radius of 0.4 times the width is 35.2 for the 88-pixel symbol, leaving almost 9 pixels
    // around the gem.
    PaintGem(painter, QPointF(canvas.width() / 2.0, canvas.height() / 2.0), canvas.width() * 0.4, kGems[Symbol]);
}

void ChipMark(QImage& canvas)
{
    QPainter painter;
    BeginCanvas(painter, canvas);
    const QPointF centre(canvas.width() / 2.0, canvas.height() / 2.0);
    painter.setBrush(Qt::NoBrush);
    // A wide faint ring goes under a narrow bright one and makes a glow. At 62 pixels the bright
    // ring covers radii 25.5 to 28.5, just outside the radius of 24 that ChipButton gives a chip.
    painter.setPen(QPen(QColor(0xff, 0xf0, 0x80, 120), 7));
    painter.drawEllipse(centre, canvas.width() / 2.0 - 5, canvas.height() / 2.0 - 5);
    painter.setPen(QPen(QColor(0xff, 0xe0, 0x40), 3));
    painter.drawEllipse(centre, canvas.width() / 2.0 - 4, canvas.height() / 2.0 - 4);
}

// The gold flash: five frames stacked, a burst of rays and sparkles that
// grows and fades, open in its middle so the reels stay readable.
void GoldFlash(QImage& canvas)
{
    QPainter painter;
    BeginCanvas(painter, canvas);
    // The height should be a multiple of five, since the division drops any remainder and would
    // leave rows empty at the bottom. The listed 650 gives frames of 130.
    const int frameHeight = canvas.height() / 5;
    for (int frame = 0; frame < 5; ++frame) {
        painter.save();
        // The clip confines a frame to its own rows, so that nothing of it can appear at the edge
        // of the next one; restore() lifts it again before the following frame.
        painter.setClipRect(QRectF(0, frame * frameHeight, canvas.width(), frameHeight));
        const QPointF centre(canvas.width() / 2.0, frame * frameHeight + frameHeight / 2.0);
        // Later frames reach further out and are fainter: grow goes from 0.55 to 0.95 and alpha
        // from 230 down to 110. In frame 2 the rays run from 0.5625 to 0.75 of the way to the
        // edge.
        const qreal grow = 0.55 + 0.1 * frame;
        const int alpha = 230 - 30 * frame;
        painter.setPen(QPen(QColor(0xff, 0xd8, 0x50, alpha), 6, Qt::SolidLine, Qt::RoundCap));
        for (int ray = 0; ray < 16; ++ray) {
            const qreal angle = (ray * 22.5 + frame * 7) * M_PI / 180.0;
            // Sine and cosine are scaled by half the width and half the height separately, so the
            // burst is an ellipse filling the wide frame. The 7 degrees added per frame turn it
            // slowly.
            const QPointF direction(std::cos(angle) * canvas.width() / 2.0, std::sin(angle) * frameHeight / 2.0);
            painter.drawLine(centre + direction * (grow * 0.75), centre + direction * grow);
        }
        painter.setPen(Qt::NoPen);
        for (int spark = 0; spark < 10; ++spark) {
            const qreal angle = (spark * 36 + frame * 18) * M_PI / 180.0;
            // The sparkles keep their distance from the centre and only turn and fade. At 0.4 of a
            // 130-pixel frame, a star's box ends 62 pixels from the middle, inside the 65
            // available.
            const QPointF at = centre + QPointF(std::cos(angle) * canvas.width() * 0.42, std::sin(angle) * frameHeight * 0.4);
            DrawGlyph(painter, Glyph::Star, QRectF(at.x() - 10, at.y() - 10, 20, 20), QColor(0xff, 0xf4, 0xb0, alpha));
        }
        painter.restore();
    }
}

void AreaFrame(QImage& canvas)
{
    QPainter painter;
    BeginCanvas(painter, canvas);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xff, 0xe0, 0x40), 4));
    // The pen of 4 centred on an inset of 2 fills exactly the outer 4 pixels, and the inside is
    // left unpainted. The listed size is 4 more than an area each way, so the frame can stand 2
    // pixels out on every side.
    painter.drawRoundedRect(QRectF(2, 2, canvas.width() - 4, canvas.height() - 4), 10, 10);
}

void DigitStrip(QImage& canvas, const QColor& face, const QColor& edge)
{
    QPainter painter;
    BeginCanvas(painter, canvas);
    // Ten equal cells hold the digits 0 to 9 in order, so a digit's value times the cell width is
    // its left edge: 7 starts at 91 in the 130-pixel strip.
    const qreal cell = canvas.width() / 10.0;
    for (int digit = 0; digit < 10; ++digit) {
        const QRectF box(cell * digit + 1.5, 1.5, cell - 3, canvas.height() - 3);
        // The edge colour goes down first, one pixel right and down, and the face covers it except
        // for a thin shadow. The inset of 1.5 keeps the shadow inside its own cell, so it cannot
        // show up beside the next digit.
        DrawSegmentDigit(painter, digit, box.translated(1, 1), edge);
        DrawSegmentDigit(painter, digit, box, face);
    }
}
void ScoreNumbers(QImage& canvas) { DigitStrip(canvas, QColor(0xff, 0xdc, 0x5a), QColor(0x4a, 0x2a, 0x05)); }
void MyScoreNumbers(QImage& canvas) { DigitStrip(canvas, QColor(0xb8, 0xf4, 0xff), QColor(0x05, 0x20, 0x40)); }

// Digits written with the segment digits, centred in the box, each in a
// whole-pixel cell with a pixel between neighbours, so four digits on a
// chip keep equal strokes.
void SegmentNumber(QPainter& painter, int value, const QRectF& box, const QColor& colour)
{
    // The value must not be negative: a minus sign has no digit value, and digitValue() would
    // return -1 for it.
    const QString digits = QString::number(value);
    // The tighter of two limits sets the cell: an equal share of the width or 0.6 of the height.
    // For 1000 on a chip of radius 24 the box is 26.88 by 11.52, so the limits are 6.72 and 6.91
    // and the cell is 6, with digits 5 wide and 11 tall.
    const int cell = int(std::min(box.width() / digits.size(), box.height() * 0.6));
    const int height = int(box.height());
    // Rounding the start to a whole pixel, with whole cells after it, gives every digit the same
    // position on the pixel grid. Fractional steps would blur some strokes more than others.
    int x = int(std::lround(box.center().x() - qreal(cell * digits.size()) / 2));
    const int top = int(std::lround(box.center().y() - height / 2.0));
    for (QChar c : digits) {
        DrawSegmentDigit(painter, c.digitValue(), QRectF(x, top, cell - 1, height), colour);
        x += cell;
    }
}

} // namespace

// Shortens only whole multiples of ten thousand, with W for ten thousand: 50000 becomes 5W, while
// 5000 and 12000 stay in full. The result is never empty, which PaintChip relies on when it looks
// at the last character.
std::string ChipFaceLabel(int value)
{
    if (value >= 10000 && value % 10000 == 0)
        return std::to_string(value / 10000) + "W";
    return std::to_string(value);
}

namespace {

// --- Chips: the room's usual chip values, each in its colour.
constexpr std::array<int, 8> kChipValues = {10, 100, 500, 1000, 5000, 10000, 50000, 100000};
// Read by the same index as kChipValues, so a value and its colour must be added or moved
// together.
const std::array<QColor, 8> kChipColours = {QColor(0x90, 0x90, 0x98), QColor(0x2f, 0x7d, 0xd8), QColor(0x2f, 0xa8, 0x5a),
                                            QColor(0xd8, 0x3a, 0x3a), QColor(0x9a, 0x4b, 0xc8), QColor(0xe0, 0x8a, 0x20),
                                            QColor(0x20, 0x20, 0x28), QColor(0xd0, 0xa8, 0x30)};

void PaintChip(QPainter& painter, QPointF centre, qreal radius, const QColor& colour, int value)
{
    painter.setPen(QPen(colour.darker(200), 1.5));
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(Qt::white, 4, Qt::DashLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    // The white dashes are 4 wide and centred 3 pixels inside the rim, so a one-pixel band of the
    // chip's colour remains outside them.
    painter.drawEllipse(centre, radius - 3, radius - 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xfb, 0xf6, 0xe8));
    painter.drawEllipse(centre, radius * 0.62, radius * 0.62);
    const std::string label = ChipFaceLabel(value);
    if (label.back() == 'W') {
        // Labels with a W go through the stroke font, because the segment digits used below draw
        // digits only.
        stroke_glyphs::DrawStrokeText(painter, label, centre, radius * 0.5, colour.darker(150),
                                      std::max<qreal>(1.4, radius * 0.1), {5.4, 1.4});
        return;
    }
    // Fewer digits stand taller, as high as the disc leaves room beside them.
    const qreal half = label.size() <= 2 ? 0.33 : label.size() == 3 ? 0.26 : 0.24;
    SegmentNumber(painter, value,
                  QRectF(centre.x() - radius * 0.56, centre.y() - radius * half, radius * 1.12, radius * 2 * half),
                  colour.darker(150));
}

template <int Chip>
void ChipButton(QImage& canvas)
{
    PaintButtonStrip(canvas, [](QPainter& painter, const QRectF& cell, ButtonState state) {
        // The colour is copied so that a state can change it without touching the table. Normal
        // and pressed keep it as it is; a pressed chip differs only by its offset.
        QColor colour = kChipColours[Chip];
        if (state == ButtonState::Disabled)
            colour = StateColour(colour, state);
        else if (state == ButtonState::Hover)
            colour = colour.lighter(118);
        // In the listed 52-pixel cells the radius is 24, leaving 2 pixels around the chip.
        PaintChip(painter, cell.center() + PressOffset(state), cell.height() / 2 - 2, colour, kChipValues[Chip]);
    });
}

void AllInButton(QImage& canvas)
{
    PaintButtonStrip(canvas, [](QPainter& painter, const QRectF& cell, ButtonState state) {
        PaintButtonBody(painter, cell.adjusted(1, 1, -1, -1), state, QColor(0xc8, 0x30, 0x40), 8);
        // The 22-pixel flame starts 4 pixels down, which centres it in the listed height of 30.
        DrawGlyph(painter, Glyph::Flame, QRectF(cell.center().x() - 11, cell.top() + 4, 22, 22).translated(PressOffset(state)),
                  GlyphColour(state));
    });
}

// The eight bet areas, each with its gem; `Area` is the area code. The
// lower part is open: the table's plates show through with the area's number
// and the player's bet, and the winning area's frame round the edge.
template <int Area>
void AreaButton(QImage& canvas)
{
    PaintButtonStrip(canvas, [](QPainter& painter, const QRectF& cell, ButtonState state) {
        // The body ends 48 pixels down, 4 above the first plate of the table. Making it taller
        // would cover the number shown there.
        const QRectF body(cell.left() + 6, cell.top() + 6, cell.width() - 12, 42);
        PaintButtonBody(painter, body, state, QColor(0x3a, 0x28, 0x70), 8);
        // The radius of 17 leaves 4 pixels above and below the gem in the 42-pixel body. A
        // disabled area shows the dim gem, as the table's sockets do.
        PaintGem(painter, body.center() + PressOffset(state), 17, kGems[Area], state == ButtonState::Disabled);
    });
}

void LeaveButton(QImage& canvas) { PaintSolidButtons(canvas, QColor(0xb0, 0x30, 0x30), Glyph::Power, 0.6); }

// The speaker with sound waves (the sound is off: pressing turns it on) or
// crossed (the sound is on: pressing turns it off).
template <bool TurnsOn>
void SoundButton(QImage& canvas)
{
    PaintButtonStrip(canvas, [](QPainter& painter, const QRectF& cell, ButtonState state) {
        PaintButtonBody(painter, cell.adjusted(1, 1, -1, -1), state, QColor(0x30, 0x60, 0xb0), 8);
        const QColor ink = GlyphColour(state);
        // The origin is moved 6 pixels left of the cell's centre because the drawing is lopsided:
        // the speaker starts 10 left of it, and the outer wave ends 24 to its right.
        const QPointF o = cell.center() + PressOffset(state) - QPointF(6, 0);
        QPainterPath speaker;
        speaker.moveTo(o + QPointF(-10, -5));
        speaker.lineTo(o + QPointF(-4, -5));
        speaker.lineTo(o + QPointF(4, -12));
        speaker.lineTo(o + QPointF(4, 12));
        speaker.lineTo(o + QPointF(-4, 5));
        speaker.lineTo(o + QPointF(-10, 5));
        speaker.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPath(speaker);
        painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        if (TurnsOn) {
            // Qt measures arcs in sixteenths of a degree from three o'clock. Starting at -60 and
            // running for 120 makes a wave that bulges to the right, evenly above and below the
            // speaker's middle.
            painter.drawArc(QRectF(o.x() + 2, o.y() - 8, 12, 16), -60 * 16, 120 * 16);
            painter.drawArc(QRectF(o.x() + 2, o.y() - 14, 22, 28), -60 * 16, 120 * 16);
        } else {
            painter.drawLine(o + QPointF(9, -7), o + QPointF(21, 7));
            painter.drawLine(o + QPointF(21, -7), o + QPointF(9, 7));
        }
    });
}

// --- Program resources.
void ProgramIcon(QImage& canvas)
{
    QPainter painter;
    BeginCanvas(painter, canvas);
    const qreal s = canvas.width();
    // The radius is just under half the width: 14.7 of 16 in the 32-pixel icon, so the outline is
    // not cut off.
    PaintGem(painter, QPointF(s / 2, s / 2), s * 0.46, kGems[0]);
}

void GameLogo(QImage& canvas)
{
    QPainter painter;
    BeginCanvas(painter, canvas);
    // This picture is listed as an opaque bitmap, so the corners around the gem need a colour of
    // their own.
    painter.fillRect(canvas.rect(), kNight);
    PaintGem(painter, QPointF(9, 9), 8, kGems[1]);
}

void Banner(QImage& canvas)
{
    QPainter painter;
    BeginCanvas(painter, canvas);
    FillGradient(painter, QRectF(canvas.rect()), kNightLight, kNightDark);
    // Centres at 32, 80, 128, 176 and 224 leave equal margins in the 256-pixel banner, and y 40 is
    // the middle of its 80 rows.
    for (int i = 0; i < 5; ++i)
        PaintGem(painter, QPointF(32 + 48 * i, 40), 18, kGems[std::size_t(i)]);
}

template <int Gem>
void GemCursor(QImage& canvas)
{
    QPainter painter;
    BeginCanvas(painter, canvas);
    // The gem covers 8 to 30 of the 32 pixels both ways, clear of the right and bottom edges.
    PaintGem(painter, QPointF(19, 19), 11, kGems[Gem]);
    QPainterPath tip;
    // The arrow's point is the top-left pixel. It is painted after the gem, so it stays complete
    // where the two come close.
    tip.moveTo(0, 0);
    tip.lineTo(9, 3);
    tip.lineTo(3, 9);
    tip.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(tip);
}

constexpr OutputRoot kFolder = OutputRoot::ProgramFolder;
constexpr OutputRoot kResource = OutputRoot::Resources;
constexpr PictureFormat kPng = PictureFormat::Png;
constexpr PictureFormat kBmp = PictureFormat::Bmp24;
constexpr PictureFormat kIco = PictureFormat::Icon;
constexpr Transparency kOpaque = Transparency::Opaque;
constexpr Transparency kKey = Transparency::MagentaKey;
constexpr Transparency kAlpha = Transparency::Alpha;
// Width of a button picture whose four states lie side by side: strip(52) is 208 pixels.
constexpr int strip(int cell) { return 4 * cell; }

} // namespace

// Paths under the game's skin folder "Skin/pellucine10/"; the icon, the
// logo, the banner and the cursors are resources of pellucine10.
std::vector<SkinPicture> Pictures()
{
    // Each entry gives root, path, width, height, format, transparency, a matte colour and the
    // painting function. The numbering needs care: symbol file N uses gem N - 1, chip file N uses
    // chip N - 1, and the eight area files count down from area 7 at fll1 to area 0 at bm2. Sizes
    // must suit their painters: five equal frames for the flash, ten cells for the digits and four
    // states for each button.
    return {
        {kFolder, "Skin/pellucine10/VIEW_BACK.PNG", kTableWidth, kTableHeight, kPng, kOpaque, kMatteNight, TableBack},
        {kFolder, "Skin/pellucine10/SCORE_NUMBER.PNG", 10 * 13, 20, kPng, kKey, kMatteNight, ScoreNumbers},
        {kFolder, "Skin/pellucine10/ME_SCORE_NUMBER.PNG", 10 * 10, 16, kPng, kKey, kMatteNight, MyScoreNumbers},
        {kFolder, "Skin/pellucine10/JETTON.png", 62, 62, kPng, kAlpha, 0, ChipMark},
        {kFolder, "Skin/pellucine10/CHANGE_1.PNG", kLampWidth, kLampHeight, kPng, kAlpha, 0, Lamp<255>},
        {kFolder, "Skin/pellucine10/CHANGE_2.PNG", kLampWidth, kLampHeight, kPng, kAlpha, 0, Lamp<90>},
        {kFolder, "Skin/pellucine10/CHANGE_3.PNG", kLampWidth, kLampHeight, kPng, kAlpha, 0, Lamp<170>},
        {kFolder, "Skin/pellucine10/CHANGE_4.PNG", kCentreLampWidth, kLampHeight, kPng, kAlpha, 0, CentreLamp},
        {kFolder, "Skin/pellucine10/touming.png", 1024, 714, kPng, kAlpha, 0, Shade},
        {kFolder, "Skin/pellucine10/Gold.PNG", 540, 5 * 130, kPng, kAlpha, 0, GoldFlash},
        {kFolder, "Skin/pellucine10/showResult.PNG", kAreaWidth + 4, kAreaHeight + 4, kPng, kKey, kMatteNight, AreaFrame},
        {kFolder, "Skin/pellucine10/元素1.png", kSymbolSize, kSymbolSize, kPng, kAlpha, 0, SymbolPicture<0>},
        {kFolder, "Skin/pellucine10/元素2.png", kSymbolSize, kSymbolSize, kPng, kAlpha, 0, SymbolPicture<1>},
        {kFolder, "Skin/pellucine10/元素3.png", kSymbolSize, kSymbolSize, kPng, kAlpha, 0, SymbolPicture<2>},
        {kFolder, "Skin/pellucine10/元素4.png", kSymbolSize, kSymbolSize, kPng, kAlpha, 0, SymbolPicture<3>},
        {kFolder, "Skin/pellucine10/元素5.png", kSymbolSize, kSymbolSize, kPng, kAlpha, 0, SymbolPicture<4>},
        {kFolder, "Skin/pellucine10/元素6.png", kSymbolSize, kSymbolSize, kPng, kAlpha, 0, SymbolPicture<5>},
        {kFolder, "Skin/pellucine10/元素7.png", kSymbolSize, kSymbolSize, kPng, kAlpha, 0, SymbolPicture<6>},
        {kFolder, "Skin/pellucine10/元素8.png", kSymbolSize, kSymbolSize, kPng, kAlpha, 0, SymbolPicture<7>},
        {kFolder, "Skin/pellucine10/元素9.png", kSymbolSize, kSymbolSize, kPng, kAlpha, 0, SymbolPicture<8>},
        {kFolder, "Skin/pellucine10/元素10.png", kSymbolSize, kSymbolSize, kPng, kAlpha, 0, SymbolPicture<9>},
        {kFolder, "Skin/pellucine10/元素11.png", kSymbolSize, kSymbolSize, kPng, kAlpha, 0, SymbolPicture<10>},
        // The buttons, four states side by side.
        {kFolder, "Skin/pellucine10/BT_JETTON_1.bmp", strip(52), 52, kBmp, kKey, kMatteNight, ChipButton<0>},
        {kFolder, "Skin/pellucine10/BT_JETTON_2.bmp", strip(52), 52, kBmp, kKey, kMatteNight, ChipButton<1>},
        {kFolder, "Skin/pellucine10/BT_JETTON_3.bmp", strip(52), 52, kBmp, kKey, kMatteNight, ChipButton<2>},
        {kFolder, "Skin/pellucine10/BT_JETTON_4.bmp", strip(52), 52, kBmp, kKey, kMatteNight, ChipButton<3>},
        {kFolder, "Skin/pellucine10/BT_JETTON_5.bmp", strip(52), 52, kBmp, kKey, kMatteNight, ChipButton<4>},
        {kFolder, "Skin/pellucine10/BT_JETTON_6.bmp", strip(52), 52, kBmp, kKey, kMatteNight, ChipButton<5>},
        {kFolder, "Skin/pellucine10/BT_JETTON_7.bmp", strip(52), 52, kBmp, kKey, kMatteNight, ChipButton<6>},
        {kFolder, "Skin/pellucine10/BT_JETTON_8.bmp", strip(52), 52, kBmp, kKey, kMatteNight, ChipButton<7>},
        {kFolder, "Skin/pellucine10/BT_JETTON_ALL.png", strip(72), 30, kPng, kAlpha, 0, AllInButton},
        {kFolder, "Skin/pellucine10/fll1.PNG", strip(kAreaWidth), kAreaHeight, kPng, kAlpha, 0, AreaButton<7>},
        {kFolder, "Skin/pellucine10/fll2.PNG", strip(kAreaWidth), kAreaHeight, kPng, kAlpha, 0, AreaButton<6>},
        {kFolder, "Skin/pellucine10/fll3.PNG", strip(kAreaWidth), kAreaHeight, kPng, kAlpha, 0, AreaButton<5>},
        {kFolder, "Skin/pellucine10/bc1.PNG", strip(kAreaWidth), kAreaHeight, kPng, kAlpha, 0, AreaButton<4>},
        {kFolder, "Skin/pellucine10/bc2.PNG", strip(kAreaWidth), kAreaHeight, kPng, kAlpha, 0, AreaButton<3>},
        {kFolder, "Skin/pellucine10/bc3.PNG", strip(kAreaWidth), kAreaHeight, kPng, kAlpha, 0, AreaButton<2>},
        {kFolder, "Skin/pellucine10/bm1.PNG", strip(kAreaWidth), kAreaHeight, kPng, kAlpha, 0, AreaButton<1>},
        {kFolder, "Skin/pellucine10/bm2.PNG", strip(kAreaWidth), kAreaHeight, kPng, kAlpha, 0, AreaButton<0>},
        {kFolder, "Skin/pellucine10/LEAVE.PNG", strip(100), 40, kPng, kAlpha, 0, LeaveButton},
        {kFolder, "Skin/pellucine10/SET.PNG", strip(100), 40, kPng, kAlpha, 0, SoundButton<true>},
        {kFolder, "Skin/pellucine10/CANCEL.PNG", strip(100), 40, kPng, kAlpha, 0, SoundButton<false>},
        // Program resources of pellucine10.
        {kResource, "pellucine10/icon_128.ico", 32, 32, kIco, kAlpha, 0, ProgramIcon},
        {kResource, "pellucine10/bitmap_GAME_LOGO.bmp", 18, 18, kBmp, kOpaque, kMatteNight, GameLogo},
        {kResource, "pellucine10/bitmap_193.bmp", 256, 80, kBmp, kOpaque, kMatteNight, Banner},
        {kResource, "pellucine10/cursor_165.ico", 32, 32, kIco, kAlpha, 0, GemCursor<0>},
        {kResource, "pellucine10/cursor_166.ico", 32, 32, kIco, kAlpha, 0, GemCursor<1>},
        {kResource, "pellucine10/cursor_167.ico", 32, 32, kIco, kAlpha, 0, GemCursor<2>},
        {kResource, "pellucine10/cursor_168.ico", 32, 32, kIco, kAlpha, 0, GemCursor<3>},
        {kResource, "pellucine10/cursor_187.ico", 32, 32, kIco, kAlpha, 0, GemCursor<4>},
        {kResource, "pellucine10/cursor_188.ico", 32, 32, kIco, kAlpha, 0, GemCursor<5>},
        {kResource, "pellucine10/cursor_189.ico", 32, 32, kIco, kAlpha, 0, GemCursor<6>},
        {kResource, "pellucine10/cursor_194.ico", 32, 32, kIco, kAlpha, 0, GemCursor<7>},
    };
}

} // namespace gems_skin
