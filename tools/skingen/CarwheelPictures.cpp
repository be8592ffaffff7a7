/*
 * Draws the pictures of a wheel betting table with Qt and hands them out as one list of records. A
 * record in that list pairs a path, a size, a format and a transparency with a function that fills
 * a canvas of that size. The painters keep no changing state; what ties them together is the
 * constants and the numbering. An emblem number from 0 to 7 means one shape and colour on slots,
 * areas, lit cells and history, and a chip number from 0 to 5 one look on sprites, buttons and
 * cursors. Chips and the end panel write text, so a QGuiApplication must exist first.
 */
#include "CarwheelPictures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "ButtonPainters.h"
#include "PaintKit.h"
#include "Pictograms.h"
#include "SegmentDigits.h"

namespace carwheel_skin {

namespace {

// The table is drawn around the view's centre: the picture is centred in a
// view of its own size (the frame's view for this client), so (kCx, kCy) is
// the view's (c, d) and every place below is the one the view uses.
constexpr int kTableWidth = 1040;
constexpr int kTableHeight = 738;
// Both sizes are even, so the halves are exact and the centre is (520, 369); offsets in whole
// pixels stay on whole pixels.
constexpr qreal kCx = kTableWidth / 2;
constexpr qreal kCy = kTableHeight / 2;

// The RGB of kTrack packed into one number, the form the picture list takes. Change the two
// together, or the matte of the keyed pictures no longer matches the track they lie on.
constexpr unsigned kMatteTrack = 0x141a2e;
const QColor kNight{0x10, 0x16, 0x2a};
const QColor kTrack{0x14, 0x1a, 0x2e};
const QColor kAsphalt{0x24, 0x2b, 0x40};
const QColor kChrome{0xc9, 0xd1, 0xdf};
const QColor kGold{0xe8, 0xc1, 0x5a};
const QColor kGoldDark{0x9a, 0x72, 0x20};
const QColor kLamp{0xff, 0xdc, 0x28};
// The RGB part returns as 0x060a18, the matte of the two list arrows in Pictures. The alpha of 215
// lets a little of the table show through the panels.
const QColor kPanelInk{0x06, 0x0a, 0x18, 215};

// The wheel cells and their places, offsets from the view's centre; the
// skin's GameSet.ini holds the same points.
constexpr int kWheelCellWidth = 60;
constexpr int kWheelCellHeight = 46;
// These are places of a slot's top left corner, so the ring's outer edge lies one cell further:
// 310 + 60 = 370 to the right and 172 + 46 = 218 down. The ring is thus not centred on the view;
// its middle is 20 to the right and 25 above.
constexpr int kRingLeft = -330, kRingRight = 310, kRingTop = -268, kRingBottom = 172;

// Gives the top left corner of a slot, counted clockwise from the top left: 0 to 9 along the top,
// 10 to 15 down the right side, 16 to 25 back along the bottom, 26 to 31 up the left side. Nothing
// checks the range.
QPointF WheelPoint(int position)
{
    // The corner slots belong to the rows, so ten slots make nine steps of 640 / 9 = 71.11, and a
    // side has seven steps of 440 / 7 = 62.86. The product is rounded, not the step, so errors do
    // not add up and position 9 lands exactly on 310.
    const qreal across = qreal(kRingRight - kRingLeft) / 9;
    const qreal down = qreal(kRingBottom - kRingTop) / 7;
    if (position < 10)
        return {kCx + kRingLeft + std::round(across * position), kCy + kRingTop};
    // Position 10 is one step below the corner that position 9 holds, hence the 9 in the product.
    // Position 15 gets round(377.14) = 377, so its offset is -268 + 377 = 109.
    if (position < 16)
        return {kCx + kRingRight, kCy + kRingTop + std::round(down * (position - 9))};
    if (position < 26)
        return {kCx + kRingRight - std::round(across * (position - 16)), kCy + kRingBottom};
    // Counted upwards from the corner at position 25: position 26 gets 172 - 63 = 109, level with
    // position 15 on the other side.
    return {kCx + kRingLeft, kCy + kRingBottom - std::round(down * (position - 25))};
}

// The eight emblems, each a shape of its own in a colour of its own.
const std::array<QColor, 8> kEmblemColours = {
    QColor(0xe0, 0x3c, 0x3c), QColor(0x3c, 0x8c, 0xe6), QColor(0x3c, 0xc0, 0x6e), QColor(0xf0, 0xa0, 0x28),
    QColor(0xa8, 0x5a, 0xe0), QColor(0x28, 0xc8, 0xc8), QColor(0xe6, 0x64, 0xb4), QColor(0xc8, 0xc8, 0xd2)};

// Places points evenly round c. The term -pi/2 puts the first one straight up when turn is 0, and
// since y grows downwards the rest follow clockwise. With inner above 0 the count doubles and the
// odd points use that radius, so 5 corners become the 10 points of a star.
QPainterPath Polygon(QPointF c, qreal r, int corners, qreal turn, qreal inner = 0)
{
    QPainterPath path;
    const int points = inner > 0 ? 2 * corners : corners;
    for (int i = 0; i < points; ++i) {
        const qreal radius = inner > 0 && i % 2 == 1 ? inner : r;
        const qreal angle = turn + 2 * M_PI * i / points - M_PI / 2;
        const QPointF p = c + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// Builds the outline around c to a radius of about r; a new emblem needs a shape here and a colour
// in kEmblemColours at the same index. Numbers outside 0 to 6 fall to the last shape, but
// PaintEmblem's colour lookup already limits them to 0 to 7.
QPainterPath EmblemPath(int emblem, QPointF c, qreal r)
{
    QPainterPath path;
    switch (emblem) {
    case 0: // a ring with a bar
        path.addEllipse(c, r, r);
        path.addEllipse(c, r * 0.55, r * 0.55);
        path.addRect(QRectF(c.x() - r, c.y() - r * 0.14, 2 * r, r * 0.28));
        // The odd-even rule makes the hole: one layer is filled, two are empty, three are filled.
        // So the bar shows inside the hole and is cut out where it crosses the ring. Winding fill
        // would turn all of it into a solid disc.
        path.setFillRule(Qt::OddEvenFill);
        return path;
    case 1: return Polygon(c, r, 4, 0);                       // a diamond
    case 2: return Polygon(c, r, 5, 0, r * 0.45);             // a star
    case 3: {                                                 // a shield
        path.moveTo(c + QPointF(-r * 0.85, -r * 0.8));
        path.lineTo(c + QPointF(r * 0.85, -r * 0.8));
        path.lineTo(c + QPointF(r * 0.85, 0));
        path.quadTo(c + QPointF(r * 0.7, r * 0.75), c + QPointF(0, r));
        path.quadTo(c + QPointF(-r * 0.7, r * 0.75), c + QPointF(-r * 0.85, 0));
        path.closeSubpath();
        return path;
    }
    case 4: return Polygon(c, r, 3, 0);                       // a triangle
    // The turn of 30 degrees moves the first point from -90 to -60 degrees, which gives the
    // hexagon a flat top and points at left and right.
    case 5: return Polygon(c, r, 6, M_PI / 6);                // a hexagon
    case 6: {                                                 // a crescent
        QPainterPath outer;
        outer.addEllipse(c, r, r);
        QPainterPath bite;
        // The bite is shifted up and right by about 0.49 r and has a radius of 0.8 r, so it
        // reaches past the outer circle there and leaves the opening; the thick side stays at
        // lower left.
        bite.addEllipse(c + QPointF(r * 0.45, -r * 0.2), r * 0.8, r * 0.8);
        return outer.subtracted(bite);
    }
    default: {                                                // a pair of wings
        path.moveTo(c + QPointF(0, r * 0.3));
        path.lineTo(c + QPointF(-r, -r * 0.5));
        path.lineTo(c + QPointF(-r * 0.35, -r * 0.1));
        path.lineTo(c + QPointF(0, -r * 0.6));
        path.lineTo(c + QPointF(r * 0.35, -r * 0.1));
        path.lineTo(c + QPointF(r, -r * 0.5));
        path.closeSubpath();
        path.addEllipse(c + QPointF(0, r * 0.55), r * 0.3, r * 0.3);
        // The small disc starts at 0.25 r and the wings reach down to 0.3 r, so they overlap a
        // little. Both run clockwise, and winding fill keeps the overlap solid where odd-even
        // would punch a hole.
        path.setFillRule(Qt::WindingFill);
        return path;
    }
    }
}

// strength is the alpha of fill and rim alike, from 0 to 1. The faint values 0.35 and 0.28 are
// used on the opaque table back; the other pictures pass 1.0. The colour lookup is unchecked, so
// emblem must be 0 to 7.
void PaintEmblem(QPainter& painter, int emblem, QPointF c, qreal r, qreal strength)
{
    const QColor base = kEmblemColours[std::size_t(emblem)];
    QColor fill = base;
    fill.setAlphaF(strength);
    QColor rim = base.darker(160);
    rim.setAlphaF(strength);
    // The rim grows with the emblem but stays at least one pixel: radius 30 gives 2.4, while
    // radius 9 would give 0.72 and is raised to 1.
    painter.setPen(QPen(rim, std::max<qreal>(1, r * 0.08)));
    painter.setBrush(fill);
    painter.drawPath(EmblemPath(emblem, c, r));
}

void DarkPanel(QPainter& painter, const QRectF& box, qreal radius = 8)
{
    painter.setPen(QPen(kGoldDark, 1.5));
    painter.setBrush(kPanelInk);
    painter.drawRoundedRect(box, radius, radius);
}

// Turns an offset from the view's centre into a place in the picture: an offset of (-372, -352)
// starts at (148, 17).
QRectF At(qreal dx, qreal dy, qreal w, qreal h) { return QRectF(kCx + dx, kCy + dy, w, h); }

// The wheel slot at rest: a dark plate with the position's emblem dimmed.
void PaintSlot(QPainter& painter, const QRectF& cell, int emblem)
{
    painter.setPen(QPen(kChrome.darker(200), 1.5));
    painter.setBrush(kAsphalt);
    // The plate is pulled in by 1 so that the outer half of the 1.5 pen, 0.75, still falls inside
    // the cell.
    painter.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 7, 7);
    PaintEmblem(painter, emblem, cell.center(), cell.height() * 0.33, 0.35);
}

// Paints from back to front: background, track, slots, areas, panels, rail. The order matters
// because areas and panels are translucent and need their ground in place. The areas' grid, x -256
// to 256 and y -170 to 160, fits inside the ring's inner edge, x -270 to 310 and y -222 to 172;
// moving one means checking the other.
void TableBack(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF all(0, 0, canvas.width(), canvas.height());
    QRadialGradient night(all.center(), all.width() * 0.6);
    night.setColorAt(0, kAsphalt);
    night.setColorAt(1, kNight);
    painter.fillRect(all, night);
    // The track the light runs on, a chrome band under the 32 slots.
    const QRectF track = At(kRingLeft - 12, kRingTop - 12, kRingRight - kRingLeft + kWheelCellWidth + 24,
                            kRingBottom - kRingTop + kWheelCellHeight + 24);
    // The band reaches 12 pixels past the slots on all sides: 640 + 60 + 24 = 724 wide and 440 +
    // 46 + 24 = 510 high. It is painted before the slots, which would otherwise vanish under it.
    painter.setPen(QPen(kChrome, 2));
    painter.setBrush(kTrack);
    painter.drawRoundedRect(track, 22, 22);
    painter.setPen(QPen(QColor(255, 255, 255, 30), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(track.adjusted(5, 5, -5, -5), 18, 18);
    for (int p = 0; p < 32; ++p)
        PaintSlot(painter, QRectF(WheelPoint(p), QSizeF(kWheelCellWidth, kWheelCellHeight)), p % 8);
    // The eight areas: four columns of 128, a top row from d - 170 and a
    // bottom row from d, each with its emblem.
    for (int area = 0; area < 8; ++area) {
        // Areas are numbered down the columns: area / 2 is the column and area % 2 the row. Area 5
        // is column 2, bottom row, so its left edge is 520 - 256 + 256 = 520 and its top is 369.
        const qreal left = kCx - 256 + 128 * (area / 2);
        const qreal top = area % 2 == 0 ? kCy - 170 : kCy;
        const QRectF box(left + 2, top + 2, 124, 156);
        const QColor colour = kEmblemColours[std::size_t(area)];
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        fill.setColorAt(0, QColor(colour.red(), colour.green(), colour.blue(), 70));
        fill.setColorAt(1, QColor(colour.red() / 3, colour.green() / 3, colour.blue() / 3, 140));
        painter.setPen(QPen(colour.lighter(120), 1.5));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 10, 10);
        PaintEmblem(painter, area, QPointF(box.center().x(), box.top() + 44), 30, 0.28);
        // The payout marks: 40, 30, 20, 10 for the four big emblems, 5 for the rest.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 40));
        // Area 0 gets four marks, area 1 three, area 2 two and area 3 one; areas 4 to 7 get one as
        // well.
        const int marks = area < 4 ? 4 - area : 1;
        for (int k = 0; k < marks; ++k)
            painter.drawEllipse(QPointF(box.left() + 14 + 10 * k, box.bottom() - 12), 3, 3);
    }
    // Panels: the banker's top left, the queue list top right, the player's
    // bottom left, the history at the bottom.
    DarkPanel(painter, At(-372, -352, 184, 70));
    DarkPanel(painter, At(174, -350, 200, 48));
    DarkPanel(painter, At(-360, 256, 166, 78));
    DarkPanel(painter, At(-136, 298, 270, 38), 10);
    // The chip column's rail on the left.
    const QRectF rail = At(-510, -192, 70, 366);
    QLinearGradient metal(rail.topLeft(), rail.topRight());
    metal.setColorAt(0, QColor(0x30, 0x36, 0x4c));
    metal.setColorAt(1, QColor(0x1c, 0x20, 0x30));
    painter.setPen(QPen(kChrome.darker(150), 1.5));
    painter.setBrush(metal);
    painter.drawRoundedRect(rail, 14, 14);
}

// The lit emblems of the wheel: a bright plate with the emblem, one cell per
// emblem, the corners keyed.
void CarFront(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // Smoothing is off for the two plates so that their straight edges stay hard against the
    // margin. It goes on just for the emblem, which lies wholly on the plate, and off again before
    // the next cell.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int emblem = 0; emblem < 8; ++emblem) {
        const QRectF cell(kWheelCellWidth * emblem, 0, kWheelCellWidth, kWheelCellHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kLamp);
        painter.drawRect(cell.adjusted(2, 2, -2, -2));
        painter.setBrush(QColor(0xff, 0xf6, 0xc8));
        painter.drawRect(cell.adjusted(6, 6, -6, -6));
        painter.setRenderHint(QPainter::Antialiasing, true);
        PaintEmblem(painter, emblem, cell.center(), cell.height() * 0.36, 1.0);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
}

// The history's small emblems, eight cells of 32 x 24.
void SmallCar(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    for (int emblem = 0; emblem < 8; ++emblem) {
        // The cell size is written out here rather than taken from the canvas, so it must agree
        // with the 8 * 32 by 24 in the picture list.
        const QRectF cell(32 * emblem, 0, 32, 24);
        painter.setPen(QPen(kGoldDark, 1));
        painter.setBrush(QColor(0x20, 0x26, 0x3a));
        painter.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 5, 5);
        PaintEmblem(painter, emblem, cell.center(), 9, 1.0);
    }
}

// The area highlight: a lamp-coloured frame round an area of 128 x 160.
void AreaFrame(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kLamp, 4));
    painter.setBrush(Qt::NoBrush);
    // A pen of 4 centred on 3 covers pixels 1 to 5, so the frame stays inside the canvas. The
    // middle is left unpainted, so the area and its bets show through.
    painter.drawRect(QRectF(3, 3, canvas.width() - 6, canvas.height() - 6));
    painter.setPen(QPen(QColor(0xff, 0xf6, 0xc8), 1));
    painter.drawRect(QRectF(7, 7, canvas.width() - 14, canvas.height() - 14));
}

// --- Chips: the six denominations 100 to 10000000.
struct ChipLook {
    QColor colour;
    // A zero-ended UTF-16 text, as QString::fromUtf16 expects. The sign 万 stands for ten thousand,
    // so 1000万 is 10000000.
    const char16_t* value;   // the face's text, as the table's players count
};
// The index is the chip number used throughout: ChipButton<2> is the 1万 chip. The header's kChips
// in card_table_skin is another table with thirteen entries and other indices.
const std::array<ChipLook, 6> kChips = {{{QColor(0x3f, 0x8f, 0xd6), u"100"}, {QColor(0x2f, 0xa3, 0x6b), u"1000"},
                                         {QColor(0xd4, 0x8a, 0x1e), u"1万"}, {QColor(0xc9, 0x2f, 0x2f), u"10万"},
                                         {QColor(0x8b, 0x4b, 0xb8), u"100万"}, {QColor(0x26, 0x26, 0x2e), u"1000万"}}};

// Paints rim, notches, inner disc and value in that order, all scaled from radius, so one routine
// serves radii from 9 in the phase picture to 23 on the buttons. kind must be 0 to 5. The
// painter's font, pen and brush are left changed.
void PaintChip(QPainter& painter, QPointF centre, qreal radius, int kind, qreal dim = 0)
{
    QColor colour = kChips[std::size_t(kind)].colour;
    // dim runs from 0 to 1 and takes saturation away twice as fast as brightness: 0.8 leaves 20
    // percent of the saturation but 60 percent of the brightness. The chip turns greyish yet stays
    // readable.
    if (dim > 0)
        colour = QColor::fromHsvF(colour.hsvHueF(), colour.hsvSaturationF() * (1 - dim), colour.valueF() * (1 - dim / 2));
    QRadialGradient body(centre - QPointF(radius * 0.3, radius * 0.35), radius * 1.4);
    body.setColorAt(0, colour.lighter(140));
    body.setColorAt(1, colour.darker(125));
    painter.setPen(QPen(colour.darker(170), 1));
    painter.setBrush(body);
    painter.drawEllipse(centre, radius - 0.5, radius - 0.5);
    // The pen is 0.2 of the radius wide on a circle at 0.8, so the notches lie between 0.7 and
    // 0.9, clear of the inner disc. Flat caps keep them at their exact angle; round ones would
    // lengthen both ends.
    painter.setPen(QPen(QColor(255, 255, 255, 220), radius * 0.2, Qt::SolidLine, Qt::FlatCap));
    // Qt counts arc angles in sixteenths of a degree, hence the factors of 16. The first notch
    // runs from 8 to 32 degrees and the next starts at 68, which leaves gaps of 36.
    for (int i = 0; i < 6; ++i)
        painter.drawArc(QRectF(centre.x() - radius * 0.8, centre.y() - radius * 0.8, radius * 1.6, radius * 1.6),
                        i * 60 * 16 + 8 * 16, 24 * 16);
    painter.setPen(QPen(colour.darker(140), 1));
    painter.setBrush(QColor(0xfb, 0xf7, 0xec));
    painter.drawEllipse(centre, radius * 0.66, radius * 0.66);
    // The value on the face, as large as the inner disc lets it be.
    const QString value = QString::fromUtf16(kChips[std::size_t(kind)].value);
    const QRectF face(centre.x() - radius * 0.64, centre.y() - radius * 0.4, radius * 1.28, radius * 0.8);
    QFont font = painter.font();
    font.setBold(true);
    // The size starts at the height of the text box: radius 23 gives 18.4 and so 18 pixels, radius
    // 9 gives 7. It is set anew for each chip, so a small size left in the painter by an earlier
    // one does not carry over.
    font.setPixelSize(std::max(4, int(face.height())));
    // Long values such as 1000万 shrink pixel by pixel until they fit the width. The lower limit of
    // 4 ends the loop even when the text never fits.
    while (font.pixelSize() > 4 && QFontMetricsF(font).horizontalAdvance(value) > face.width())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(colour.darker(dim > 0 ? 110 : 160));
    painter.drawText(face, Qt::AlignCenter, value);
}

void ChipSprites(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // The strip is cut into six equal cells whatever its width: 156 / 6 = 26, which gives a radius
    // of 12 and one pixel of margin.
    const qreal cell = canvas.width() / 6.0;
    for (int kind = 0; kind < 6; ++kind)
        PaintChip(painter, QPointF(cell * kind + cell / 2, canvas.height() / 2.0), cell / 2 - 1, kind);
}

template <int Kind>
void ChipButton(QImage& canvas)
{
    // Kind is a template argument, so the lambda captures nothing, and each chip gets a plain
    // function of one canvas that the picture list can hold.
    PaintButtonStrip(canvas, [](QPainter& painter, const QRectF& cell, ButtonState state) {
        const QPointF centre = cell.center() + PressOffset(state);
        const qreal radius = cell.height() / 2 - 3;
        // The halo comes first so that the chip covers its middle and leaves a ring of 2.5 pixels.
        // In a cell of 52 the radii are 23 and 25.5, just inside the half cell of 26.
        if (state == ButtonState::Hover) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 240, 170, 120));
            painter.drawEllipse(centre, radius + 2.5, radius + 2.5);
        }
        PaintChip(painter, centre, radius, Kind, state == ButtonState::Disabled ? 0.8 : 0);
    });
}

template <int Kind>
void ChipCursor(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // Fixed numbers for a canvas of 32 x 32: the chip spans 5 to 31 on both axes, which leaves the
    // top left corner free for the pointer's tip.
    PaintChip(painter, QPointF(18, 18), 13, Kind);
    QPainterPath tip;
    // The tip must keep its point at (0, 0), the place the user aims with. Its long edge passes
    // through (6, 6) and the chip's rim begins near (8.8, 8.8), so the two do not touch.
    tip.moveTo(0, 0);
    tip.lineTo(9, 3);
    tip.lineTo(3, 9);
    tip.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(tip);
}

// --- Digits: ten (or eleven, the last a dot) cells side by side. Each
// cell is a dark plate filling it but for its keyed top and bottom rows, so a number reads as one bar over the
// chips piled on its area, and the total and the own bet above and below
// each other stay apart.
void DigitStrip(QImage& canvas, int cells, const QColor& face, const QColor& edge)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal cell = qreal(canvas.width()) / cells;
    // Rows 0 and height - 1 stay unpainted; with a height of 20 the plate covers rows 1 to 18. It
    // spans all cells in one go, so no seam shows between neighbouring digits.
    painter.fillRect(QRect(0, 1, canvas.width(), canvas.height() - 2), QColor(0x0c, 0x10, 0x1c));
    for (int digit = 0; digit < 10; ++digit) {
        const QRectF box(cell * digit + 1.5, 1.5, cell - 3, canvas.height() - 3);
        // The edge colour goes first, one pixel right and down, and the face over it, which leaves
        // a shadow at the lower right. Swapping the two calls would cover the face.
        DrawSegmentDigit(painter, digit, box.translated(1, 1), edge);
        DrawSegmentDigit(painter, digit, box, face);
    }
    // The eleventh cell has index 10, so its middle is at 10.5 cells: 115.5 in a strip of 121. The
    // dot sits near the foot, 4 pixels above the bottom edge.
    if (cells == 11) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(face);
        painter.drawEllipse(QPointF(cell * 10.5, canvas.height() - 4), 2, 2);
    }
}
void OwnNumbers(QImage& canvas) { DigitStrip(canvas, 10, QColor(0x7c, 0xf2, 0xff), QColor(0x05, 0x30, 0x45)); }
void AreaNumbers(QImage& canvas) { DigitStrip(canvas, 11, QColor(0xff, 0xdc, 0x5a), QColor(0x5a, 0x34, 0x05)); }

// The count-down's plate: a tab hanging from the wheel's track, round at
// its foot where the clock lies (the clock's centre 37 pixels down, its
// radius 20). It reaches no lower than the clock, whose rim just meets the
// top edge of the area below (the moon's), so the area stays in view.
void TimerBack(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal w = canvas.width();
    // The width of 40 gives the centre x of 20 and a radius of 19, but the 37 is fixed. The plate
    // ends at 37 + 19 = 56, so the canvas must be at least 57 high.
    const QPointF clock(w / 2, 37);
    const qreal radius = w / 2 - 1;
    QPainterPath tab;
    tab.moveTo(1, clock.y());
    tab.lineTo(1, 10);
    tab.quadTo(1, 1, 10, 1);
    tab.lineTo(w - 10, 1);
    tab.quadTo(w - 1, 1, w - 1, 10);
    tab.lineTo(w - 1, clock.y());
    // Angle 0 is the right end of the circle, where the line before stopped, and a negative sweep
    // runs clockwise on screen, through the bottom to the starting point at the left. A sweep of
    // +180 would arch over the top instead.
    tab.arcTo(QRectF(clock.x() - radius, clock.y() - radius, 2 * radius, 2 * radius), 0, -180);
    tab.closeSubpath();
    QRadialGradient g(clock, w * 0.8);
    g.setColorAt(0, kGold.lighter(115));
    g.setColorAt(1, kGoldDark);
    painter.setPen(QPen(QColor(0x4a, 0x2c, 0x05), 1.5));
    painter.setBrush(g);
    painter.drawPath(tab);
}

// The phases: free (hourglass), betting (a chip), wheel (a lit slot).
void Station(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal cell = canvas.width() / 3.0;
    const QColor colours[3] = {QColor(0x2f, 0x6d, 0xb5), QColor(0xd4, 0x8a, 0x1e), QColor(0x2f, 0x9a, 0x5a)};
    for (int i = 0; i < 3; ++i) {
        const QRectF box(cell * i + 2, 2, cell - 4, canvas.height() - 4);
        PaintPanel(painter, box, box.height() / 2, colours[i].lighter(125), colours[i].darker(120), kGold);
        // The picture is a square at the left end: a strip 26 high gives a box of 22 and a glyph
        // of 18. The three dots begin 50 pixels in, clear of it.
        const QRectF glyph(box.left() + 6, box.top() + 2, box.height() - 4, box.height() - 4);
        if (i == 0)
            DrawGlyph(painter, Glyph::Hourglass, glyph, Qt::white);
        else if (i == 1)
            PaintChip(painter, glyph.center(), glyph.height() / 2, 3);
        else
            PaintEmblem(painter, 2, glyph.center(), glyph.height() / 2, 1.0);
        // Has to come after the picture, since PaintChip and PaintEmblem leave their own pens
        // behind and the dots would get an outline.
        painter.setPen(Qt::NoPen);
        for (int k = 0; k < 3; ++k) {
            // The bright dot tells the phase by its place: the first cell lights the first dot,
            // the second cell the second, the third cell the third.
            painter.setBrush(k == i ? QColor(255, 255, 255) : QColor(255, 255, 255, 70));
            painter.drawEllipse(QPointF(box.left() + 50 + 16 * k, box.center().y()), 4, 4);
        }
    }
}

// --- Notices (keyed): a dark banner with a picture.
void Banner(QPainter& painter, const QRectF& all)
{
    // Pulling the box in by 1 lets the gold pen of 2 end exactly at the canvas edge. Outside the
    // rounded corners nothing is painted, which leaves them to the key.
    const QRectF box = all.adjusted(1, 1, -1, -1);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(0x22, 0x2a, 0x48));
    g.setColorAt(1, QColor(0x0a, 0x0e, 0x1c));
    painter.setPen(QPen(kGold, 2));
    painter.setBrush(g);
    painter.drawRoundedRect(box, 12, 12);
}
// The outline goes from the lower left over three points: the middle one touches the top of the
// box, the outer two stop at 30 percent of the height and the dips lie at 60 percent.
void Crown(QPainter& painter, const QRectF& box, const QColor& colour)
{
    QPainterPath crown;
    const qreal w = box.width(), h = box.height();
    crown.moveTo(box.left(), box.bottom());
    crown.lineTo(box.left(), box.top() + h * 0.3);
    crown.lineTo(box.left() + w * 0.25, box.top() + h * 0.6);
    crown.lineTo(box.left() + w * 0.5, box.top());
    crown.lineTo(box.left() + w * 0.75, box.top() + h * 0.6);
    crown.lineTo(box.right(), box.top() + h * 0.3);
    crown.lineTo(box.right(), box.bottom());
    crown.closeSubpath();
    painter.setPen(QPen(colour.darker(170), 1.2));
    painter.setBrush(colour);
    painter.drawPath(crown);
}
void MeBanker(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    Banner(painter, canvas.rect());
    Crown(painter, QRectF(canvas.width() / 2.0 - 30, 6, 60, 26), kGold);
    // The person starts at y 26 while the crown ends at 32, so they overlap by 6 pixels; drawn
    // later, the person stands in front.
    DrawGlyph(painter, Glyph::Person, QRectF(canvas.width() / 2.0 - 14, 26, 28, 28), Qt::white);
}
void ChangeBanker(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    Banner(painter, canvas.rect());
    const QPointF c(canvas.width() / 2.0, canvas.height() / 2.0);
    DrawGlyph(painter, Glyph::Refresh, QRectF(c.x() - 18, c.y() - 18, 36, 36), kGold);
    // The two persons mirror each other about the centre, from 90 to 62 pixels out on either side.
    // The right one starts at +62 because a glyph is placed by its left edge.
    DrawGlyph(painter, Glyph::Person, QRectF(c.x() - 90, c.y() - 14, 28, 28), Qt::white);
    DrawGlyph(painter, Glyph::Person, QRectF(c.x() + 62, c.y() - 14, 28, 28), kGold);
}
void NoBanker(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    Banner(painter, canvas.rect());
    const QPointF c(canvas.width() / 2.0, canvas.height() / 2.0);
    Crown(painter, QRectF(c.x() - 26, c.y() - 16, 52, 32), QColor(0x9a, 0x9a, 0xa0));
    painter.setPen(QPen(QColor(0xe0, 0x4a, 0x3c), 4, Qt::SolidLine, Qt::RoundCap));
    // Drawn last so that it crosses the crown, and it reaches 6 pixels past it at the sides and 4
    // above and below.
    painter.drawLine(c + QPointF(-32, -20), c + QPointF(32, 20));
}

// The end panel: four boxes for the view's numbers, the own change and the
// accumulated result on the right (x 260 to 370), rows at 75 and 109.
void GameEnd(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF box = QRectF(canvas.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(0x22, 0x2a, 0x48));
    g.setColorAt(1, QColor(0x0a, 0x0e, 0x1c));
    painter.setPen(QPen(kGold, 2));
    painter.setBrush(g);
    painter.drawRoundedRect(box, 14, 14);
    Crown(painter, QRectF(box.center().x() - 90, 10, 44, 24), kGold);
    // The words the figures stand under: this round's and the running
    // result, of the banker (left column) and of the player (right).
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(20);
    // setFont copies the font, so a later setPixelSize has no effect until setFont is called
    // again, as it is before the smaller labels.
    painter.setFont(font);
    painter.setPen(kGold);
    painter.drawText(QRectF(box.center().x() - 40, 8, 140, 28), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf16(u"本局结算"));
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(QColor(0xd8, 0xdc, 0xe8));
    // The column heads use the same left edge and width as the boxes below, 120 and 255 by 120, so
    // they stay centred over them. The row labels end at 114, 6 pixels before the first box.
    painter.drawText(QRectF(120, 44, 120, 22), Qt::AlignCenter, QString::fromUtf16(u"庄家"));
    painter.drawText(QRectF(255, 44, 120, 22), Qt::AlignCenter, QString::fromUtf16(u"自己"));
    painter.drawText(QRectF(14, 70, 100, 25), Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf16(u"本局输赢"));
    painter.drawText(QRectF(14, 104, 100, 25), Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf16(u"累计成绩"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 110));
    // Gives boxes at y 70 to 95 and 104 to 129. The right column spans x 255 to 375 and so leaves
    // 5 pixels on both sides of the view's figures at 260 to 370.
    for (const qreal top : {70.0, 104.0})
        for (const qreal left : {120.0, 255.0})
            painter.drawRoundedRect(QRectF(left, top, 120, 25), 6, 6);
}

// --- Buttons.
const QColor kButtonGold{0xc9, 0x8a, 0x1c};
// The four button colours repeat the values in CardTablePainters.h; a change meant for all tables
// has to be made in both places.
const QColor kButtonRed{0xb8, 0x3a, 0x36};
const QColor kButtonBlue{0x2f, 0x6d, 0xb5};
const QColor kButtonGreen{0x2f, 0x8a, 0x52};
// These wrappers fix a colour and a glyph so that the list can hold them as plain functions of a
// canvas. The size comes from the list alone: CancelApply, CancelButton and CloseButton draw the
// same thing at 80 x 34, 64 x 26 and 20 x 20 a cell.
void ApplyBanker(QImage& c) { PaintSolidButtons(c, kButtonGold, Glyph::PersonPlus); }
void CancelApply(QImage& c) { PaintSolidButtons(c, kButtonRed, Glyph::Cross); }
void CancelBanker(QImage& c) { PaintSolidButtons(c, kButtonRed, Glyph::Power); }
void BankButton(QImage& c) { PaintSolidButtons(c, kButtonBlue, Glyph::Bank); }
// Listed under the file name BT_BANK_GET.PNG, although it shows a gear; the name and the picture
// do not match by design of the list, so look it up there before renaming.
void SettingsButton(QImage& c) { PaintSolidButtons(c, kButtonGreen, Glyph::Gear); }
void HistoryOlder(QImage& c) { PaintSolidButtons(c, kButtonGold, Glyph::TriangleLeft); }
void HistoryNewer(QImage& c) { PaintSolidButtons(c, kButtonGold, Glyph::TriangleRight); }
void ListUp(QImage& c) { PaintSolidButtons(c, kButtonGold, Glyph::TriangleUp); }
void ListDown(QImage& c) { PaintSolidButtons(c, kButtonGold, Glyph::TriangleDown); }
void OkButton(QImage& c) { PaintSolidButtons(c, kButtonGreen, Glyph::Check); }
void CancelButton(QImage& c) { PaintSolidButtons(c, kButtonRed, Glyph::Cross); }
void CloseButton(QImage& c) { PaintSolidButtons(c, kButtonRed, Glyph::Cross); }

// The side dialogs' backgrounds: a night-blue card with a gold band.
void DialogBack(QImage& canvas, Glyph emblem)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF box = QRectF(canvas.rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(kGold, 2));
    // The same colour as the matte 0x1c243e that both dialogs carry in the list; keep them equal.
    painter.setBrush(QColor(0x1c, 0x24, 0x3e));
    painter.drawRoundedRect(box, 12, 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2a, 0x34, 0x58));
    // The band is a lighter blue; gold is used for the frame and the emblem. It lies one pixel
    // inside the frame with a radius of 11 against 12, so its corners follow the frame's.
    painter.drawRoundedRect(QRectF(box.left() + 1, box.top() + 1, box.width() - 2, 32), 11, 11);
    DrawGlyph(painter, emblem, QRectF(box.left() + 10, 5, 24, 24), kGold);
}
void BankDialogBack(QImage& c) { DialogBack(c, Glyph::Bank); }
void SettingsDialogBack(QImage& c) { DialogBack(c, Glyph::Gear); }

// The program's icon: a lit emblem on a wheel slot.
void ProgramIcon(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // Everything below is laid out on a grid of 32 and scaled to the canvas. The icon of 32 x 32
    // gets a factor of 1, the logo of 18 x 18 gets 0.5625, and the pens shrink along.
    const qreal s = canvas.width() / 32.0;
    painter.scale(s, s);
    painter.setPen(QPen(kChrome, 1.5));
    painter.setBrush(kAsphalt);
    painter.drawEllipse(QPointF(16, 16), 15, 15);
    painter.setBrush(kLamp);
    painter.drawEllipse(QPointF(16, 16), 10, 10);
    PaintEmblem(painter, 2, QPointF(16, 16), 8, 1.0);
}

constexpr OutputRoot kFolder = OutputRoot::ProgramFolder;
constexpr OutputRoot kResource = OutputRoot::Resources;
constexpr PictureFormat kPng = PictureFormat::Png;
constexpr PictureFormat kBmp = PictureFormat::Bmp24;
constexpr PictureFormat kIco = PictureFormat::Icon;
constexpr Transparency kOpaque = Transparency::Opaque;
constexpr Transparency kKey = Transparency::MagentaKey;
constexpr Transparency kAlpha = Transparency::Alpha;
// A button picture holds four states side by side, so its width is four cells: strip(52) is 208.
constexpr int strip(int cell) { return 4 * cell; }

} // namespace

// Paths under the game's skin folder "Skin/carrowel10/"; the cursors and
// the icon are resources of carrowel10.
std::vector<SkinPicture> Pictures()
{
    // The fields are root, path, width, height, format, transparency, matte and painter. Painters
    // with fixed coordinates, such as GameEnd, SmallCar and ChipCursor, depend on the sizes given
    // here. Keyed rows name a matte that goes with their ground, such as the track or the panel
    // ink, while the alpha rows pass 0. The cursor rows follow the chip number, not the number in
    // the file name.
    return {
        {kFolder, "Skin/carrowel10/VIEW_BACK.PNG", kTableWidth, kTableHeight, kPng, kOpaque, kMatteTrack, TableBack},
        {kFolder, "Skin/carrowel10/carfront.png", 8 * kWheelCellWidth, kWheelCellHeight, kPng, kKey, kMatteTrack, CarFront},
        {kFolder, "Skin/carrowel10/smallcar.png", 8 * 32, 24, kPng, kKey, kMatteTrack, SmallCar},
        {kFolder, "Skin/carrowel10/frame.bmp", 128, 160, kBmp, kKey, kMatteTrack, AreaFrame},
        {kFolder, "Skin/carrowel10/JETTOM_VIEW.bmp", 6 * 26, 26, kBmp, kKey, kMatteTrack, ChipSprites},
        {kFolder, "Skin/carrowel10/SCORE_NUMBER1.PNG", 10 * 13, 20, kPng, kKey, kMatteTrack, OwnNumbers},
        {kFolder, "Skin/carrowel10/SCORE_NUMBER2.PNG", 11 * 11, 16, kPng, kKey, kMatteTrack, AreaNumbers},
        {kFolder, "Skin/carrowel10/timer_back.png", 40, 57, kPng, kKey, kMatteTrack, TimerBack},
        {kFolder, "Skin/carrowel10/Station.png", 3 * 110, 26, kPng, kKey, kMatteTrack, Station},
        {kFolder, "Skin/carrowel10/gameend.png", 400, 150, kPng, kKey, kMatteTrack, GameEnd},
        {kFolder, "Skin/carrowel10/ME_BANKER.PNG", 260, 58, kPng, kKey, kMatteTrack, MeBanker},
        {kFolder, "Skin/carrowel10/CHANGE_BANKER.PNG", 260, 58, kPng, kKey, kMatteTrack, ChangeBanker},
        {kFolder, "Skin/carrowel10/NO_BANKER.PNG", 260, 58, kPng, kKey, kMatteTrack, NoBanker},
        // The chip buttons, 100 to 10000000.
        {kFolder, "Skin/carrowel10/BT_JETTON_1.bmp", strip(52), 52, kBmp, kKey, kMatteTrack, ChipButton<0>},
        {kFolder, "Skin/carrowel10/BT_JETTON_2.bmp", strip(52), 52, kBmp, kKey, kMatteTrack, ChipButton<1>},
        {kFolder, "Skin/carrowel10/BT_JETTON_3.bmp", strip(52), 52, kBmp, kKey, kMatteTrack, ChipButton<2>},
        {kFolder, "Skin/carrowel10/BT_JETTON_4.bmp", strip(52), 52, kBmp, kKey, kMatteTrack, ChipButton<3>},
        {kFolder, "Skin/carrowel10/BT_JETTON_5.bmp", strip(52), 52, kBmp, kKey, kMatteTrack, ChipButton<4>},
        {kFolder, "Skin/carrowel10/BT_JETTON_6.bmp", strip(52), 52, kBmp, kKey, kMatteTrack, ChipButton<5>},
        // The table's buttons.
        {kFolder, "Skin/carrowel10/BT_APPLY_BANKER.PNG", strip(80), 34, kPng, kAlpha, 0, ApplyBanker},
        {kFolder, "Skin/carrowel10/BT_CANCEL_APPLY.PNG", strip(80), 34, kPng, kAlpha, 0, CancelApply},
        {kFolder, "Skin/carrowel10/BT_CANCEL_BANKER.PNG", strip(80), 34, kPng, kAlpha, 0, CancelBanker},
        {kFolder, "Skin/carrowel10/BT_BANK_STORE.PNG", strip(80), 34, kPng, kAlpha, 0, BankButton},
        {kFolder, "Skin/carrowel10/BT_BANK_GET.PNG", strip(80), 34, kPng, kAlpha, 0, SettingsButton},
        {kFolder, "Skin/carrowel10/BT_SCORE_MOVE_L.PNG", strip(24), 30, kPng, kAlpha, 0, HistoryOlder},
        {kFolder, "Skin/carrowel10/BT_SCORE_MOVE_R.PNG", strip(24), 30, kPng, kAlpha, 0, HistoryNewer},
        {kFolder, "Skin/carrowel10/BtListUp.bmp", strip(22), 20, kBmp, kKey, 0x060a18, ListUp},
        {kFolder, "Skin/carrowel10/BtListDown.bmp", strip(22), 20, kBmp, kKey, 0x060a18, ListDown},
        // The shared bank and settings dialogs in the game's folder.
        {kFolder, "Skin/carrowel10/BANK_DLG_BACK.PNG", 330, 226, kPng, kKey, 0x1c243e, BankDialogBack},
        {kFolder, "Skin/carrowel10/GameSet.png", 279, 154, kPng, kKey, 0x1c243e, SettingsDialogBack},
        {kFolder, "Skin/carrowel10/btn_ok.PNG", strip(64), 26, kPng, kAlpha, 0, OkButton},
        {kFolder, "Skin/carrowel10/btn_cancel.PNG", strip(64), 26, kPng, kAlpha, 0, CancelButton},
        {kFolder, "Skin/carrowel10/btn_close.PNG", strip(20), 20, kPng, kAlpha, 0, CloseButton},
        // Program resources of carrowel10: the icon, the lobby's logo of the
        // game and the six chip cursors.
        {kResource, "carrowel10/icon_128.ico", 32, 32, kIco, kAlpha, 0, ProgramIcon},
        {kResource, "carrowel10/bitmap_GAME_LOGO.bmp", 18, 18, kBmp, kKey, 0xf0f0f0, ProgramIcon},
        {kResource, "carrowel10/cursor_168.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<0>},
        {kResource, "carrowel10/cursor_167.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<1>},
        {kResource, "carrowel10/cursor_166.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<2>},
        {kResource, "carrowel10/cursor_165.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<3>},
        {kResource, "carrowel10/cursor_188.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<4>},
        {kResource, "carrowel10/cursor_194.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<5>},
    };
}

} // namespace carwheel_skin
