/*
 * Paints the pictures of a card table: card sheet, chips, digits, frames, notices, buttons, dialog
 * backgrounds and an icon. Functions that take a QImage make a whole picture and open their own
 * painter, or leave that to a helper or to PaintButtonStrip; those that take a QPainter draw one
 * piece into a picture in progress. Later strokes cover earlier ones, so backgrounds come first
 * and emblems last. Many pieces leave their pen and brush set on the painter, so code that draws
 * after them has to choose its own.
 */
#include "CardTablePainters.h"

#include <cmath>

#include <QLinearGradient>
#include <QRadialGradient>

#include "Pictograms.h"
#include "SegmentDigits.h"
#include "StrokeGlyphs.h"

namespace card_table_skin {

// Fixes the two measures of the stroke alphabet in one place, so card ranks and chip labels keep
// the same letter shapes; height and weight stay with the caller.
void DrawStrokeText(QPainter& painter, const std::string& text, QPointF centre, qreal height, const QColor& colour,
                    qreal weight)
{
    stroke_glyphs::DrawStrokeText(painter, text, centre, height, colour, weight, {5.4, 1.4});
}

// Returns the outline alone. The caller sets pen and brush first, which is how the same shape
// serves as a solid pip, a faint court pip and the gold mark on the card back.
QPainterPath SuitPath(int suit, QPointF c, qreal s)
{
    return stroke_glyphs::SuitPath(suit, c, s, {-0.1, 0.6, -1.1, 0.1, 0.6, 0.9, 0.35, 0.2, 0.78, 0.18});
}

// Suits 0 and 2 are red; any other number gets the dark ink.
QColor SuitColour(int suit)
{
    return suit == 0 || suit == 2 ? QColor(0xc8, 0x1e, 0x2a) : QColor(0x1b, 0x1f, 0x2a);
}

void PaintCardBack(QPainter& painter, const QRectF& cell)
{
    // The margin of 1 keeps the card's outline inside its cell, away from its neighbours on the
    // sheet.
    const QRectF card = cell.adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x44), 1));
    painter.setBrush(kCream);
    painter.drawRoundedRect(card, 4, 4);
    const QRectF inner = card.adjusted(4, 4, -4, -4);
    FillGradient(painter, inner, QColor(0x2a, 0x4f, 0x9c), QColor(0x17, 0x2f, 0x6a));
    painter.save();
    // The diagonals below run past the panel on both sides and rely on this clip. The restore
    // after them matters as much: the sheet draws its next card with the same painter, and a
    // leftover clip would cut that card's outline away.
    painter.setClipRect(inner);
    painter.setPen(QPen(QColor(0x6f, 0x93, 0xd8, 160), 1));
    // Starting one panel height to the left fills the corners. With a panel 60 high the first
    // falling line starts 60 left of the panel and ends in its lower left corner; a start at 0
    // would leave a bare triangle there.
    for (qreal d = -inner.height(); d < inner.width(); d += 8) {
        painter.drawLine(QPointF(inner.left() + d, inner.top()), QPointF(inner.left() + d + inner.height(), inner.bottom()));
        painter.drawLine(QPointF(inner.left() + d + inner.height(), inner.top()), QPointF(inner.left() + d, inner.bottom()));
    }
    painter.restore();
    painter.setPen(QPen(kGold, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner.adjusted(3, 3, -3, -3), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGold);
    painter.drawPath(SuitPath(3, inner.center(), 9));
}

// Draws a card from 1 to 13: both corner indices first, then either the court panel for 11 and up
// or the pips. Positions are fixed distances from the card's edges or centre, so a new card size
// needs these numbers checked.
void PaintCardFace(QPainter& painter, const QRectF& cell, int value, int suit)
{
    const QRectF card = cell.adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(0x55, 0x55, 0x60), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 4, 4);
    const QColor ink = SuitColour(suit);
    // Corner indices (top left, and turned in the bottom right).
    for (int corner = 0; corner < 2; ++corner) {
        painter.save();
        // Half a turn about the card's centre lets both passes use the same coordinates: the rank
        // at 11 from the left and 12 from the top lands 11 from the right and 12 from the bottom.
        // The save and restore around it keep the turn from the drawing that follows.
        if (corner == 1) {
            painter.translate(card.center());
            painter.rotate(180);
            painter.translate(-card.center());
        }
        DrawStrokeText(painter, RankText(value), QPointF(card.left() + 11, card.top() + 12), 13, ink, 1.9);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPath(SuitPath(suit, QPointF(card.left() + 11, card.top() + 29), 5));
        painter.restore();
    }
    const QPointF centre = card.center();
    painter.setPen(Qt::NoPen);
    if (value >= 11) {
        // Court cards: a framed panel with the rank over a large pip.
        const QRectF panel = card.adjusted(17, 14, -17, -14);
        FillGradient(painter, panel, QColor(0xfd, 0xf0, 0xc8), QColor(0xf0, 0xd2, 0x8a));
        painter.setPen(QPen(ink, 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(panel);
        painter.setPen(Qt::NoPen);
        // An alpha of 70 keeps the large pip pale, so the rank drawn over it in full ink stays
        // readable.
        painter.setBrush(QColor(ink.red(), ink.green(), ink.blue(), 70));
        painter.drawPath(SuitPath(suit, centre + QPointF(0, 10), 11));
        DrawStrokeText(painter, RankText(value), centre - QPointF(0, 9), 20, ink, 2.6);
        return;
    }
    painter.setBrush(ink);
    // Pips in two columns and a middle, as far as the card's size allows.
    const qreal left = centre.x() - 12, right = centre.x() + 12;
    const qreal top = card.top() + 18, bottom = card.bottom() - 18;
    auto pip = [&](qreal x, qreal y, qreal size = 6.5) { painter.drawPath(SuitPath(suit, QPointF(x, y), size)); };
    const qreal mid = centre.y();
    switch (value) {
    case 1: pip(centre.x(), mid, 15); break;
    case 2: pip(centre.x(), top); pip(centre.x(), bottom); break;
    case 3: pip(centre.x(), top); pip(centre.x(), mid); pip(centre.x(), bottom); break;
    default: {
        // Two equal columns take what they can and the middle takes the rest. A 7 has 3 a side and
        // 1 in the middle, an 8 has 3 and 2, a 10 has 4 and 2. Values 1 to 3 are handled above,
        // and perSide is at least 2, so the division by perSide - 1 is never by zero.
        const int perSide = value <= 5 ? 2 : value <= 8 ? 3 : 4;
        for (int i = 0; i < perSide; ++i) {
            const qreal y = top + (bottom - top) * i / (perSide - 1);
            pip(left, y);
            pip(right, y);
        }
        const int middle = value - 2 * perSide;
        if (middle == 1)
            pip(centre.x(), mid);
        else if (middle == 2) {
            // On an 8 the side rows lie at 0, 0.5 and 1 of the height, so these two fall halfway
            // between them.
            pip(centre.x(), top + (bottom - top) * 0.25);
            pip(centre.x(), top + (bottom - top) * 0.75);
        }
        break;
    }
    }
}

// Lays out five rows of 13 cells: a row for each suit with the values from left to right, then a
// row of backs. Suit 2, value 5 starts at 4 card widths and 2 card heights. The canvas must hold
// 13 by 5 cells, and the background stays visible around the rounded cards.
void CardSheet(QImage& canvas, const QColor& background)
{
    canvas.fill(background);
    QPainter painter;
    BeginPainting(painter, canvas);
    for (int suit = 0; suit < 4; ++suit)
        for (int value = 1; value <= 13; ++value)
            PaintCardFace(painter, QRectF((value - 1) * kCardWidth, suit * kCardHeight, kCardWidth, kCardHeight), value,
                          suit);
    for (int column = 0; column < 13; ++column)
        PaintCardBack(painter, QRectF(column * kCardWidth, 4 * kCardHeight, kCardWidth, kCardHeight));
}

// The hand that covers the cards while they are rubbed open.
void HandPicture(QImage& canvas)
{
    // The hand is drawn in fixed coordinates and does not scale; it reaches about 125 across and
    // 127 down, and a smaller canvas cuts it off.
    QPainter painter;
    BeginPainting(painter, canvas);
    const QColor skin(0xf1, 0xc2, 0x94), shade(0xc9, 0x93, 0x66);
    painter.setPen(QPen(shade.darker(130), 1.5));
    QLinearGradient gradient(0, 40, 0, 130);
    gradient.setColorAt(0, skin);
    gradient.setColorAt(1, shade);
    painter.setBrush(gradient);
    QPainterPath palm;
    palm.addRoundedRect(QRectF(28, 62, 96, 60), 26, 26);
    // Fingers are 19 wide at steps of 22, which leaves gaps of 3; the two outer ones start 10
    // lower. All reach into the palm, whose top is at 62.
    for (int i = 0; i < 4; ++i)
        palm.addRoundedRect(QRectF(34 + i * 22, 34 + (i == 0 || i == 3 ? 10 : 0), 19, 50), 9, 9);
    palm.addRoundedRect(QRectF(6, 78, 44, 18), 9, 9);
    // Palm, fingers and thumb overlap. The default odd-even rule would turn the overlaps into
    // holes, so the winding rule has to be set before simplified() merges the parts into one
    // outline without inner lines.
    palm.setFillRule(Qt::WindingFill);
    painter.drawPath(palm.simplified());
    painter.setPen(QPen(QColor(0x2a, 0x4f, 0x9c), 6));
    painter.drawLine(QPointF(30, 124), QPointF(122, 124));
}

// --- Chips. Each value has its colour; the rim carries light notches and the
// centre the value in the stroke alphabet.

void PaintChip(QPainter& painter, QPointF centre, qreal radius, const ChipLook& chip, qreal glow)
{
    painter.save();
    // The halo lies under the body and shows as a ring around it. Its alpha is 110 at a glow of 1
    // and must not pass 255, so glow has to stay below about 2.3.
    if (glow > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 240, 170, int(110 * glow)));
        painter.drawEllipse(centre, radius + 2.5, radius + 2.5);
    }
    // The gradient's centre sits up and to the left of the chip's, which makes the light seem to
    // fall from there.
    QRadialGradient body(centre - QPointF(radius * 0.3, radius * 0.35), radius * 1.4);
    body.setColorAt(0, chip.colour.lighter(140));
    body.setColorAt(1, chip.colour.darker(125));
    painter.setPen(QPen(chip.colour.darker(170), 1));
    painter.setBrush(body);
    painter.drawEllipse(centre, radius - 0.5, radius - 0.5);
    // The stroke is centred on 0.82 of the radius and 0.22 wide, so the notches cover 0.71 to 0.93
    // and stay inside the rim. Flat caps keep them at their exact length.
    painter.setPen(QPen(QColor(255, 255, 255, 230), radius * 0.22, Qt::SolidLine, Qt::FlatCap));
    // Qt counts arc angles in sixteenths of a degree. The notches start at 8, 68, 128 degrees and
    // so on, each 24 long with 36 free before the next.
    for (int i = 0; i < 6; ++i)
        painter.drawArc(QRectF(centre.x() - radius * 0.82, centre.y() - radius * 0.82, radius * 1.64, radius * 1.64),
                        i * 60 * 16 + 8 * 16, 24 * 16);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
    painter.setBrush(chip.colour.lighter(115));
    painter.drawEllipse(centre, radius * 0.58, radius * 0.58);
    const std::string label = chip.label;
    // Longer labels get lower letters to stay within the centre disc: at a radius of 14, two
    // letters are 8.68 high, four are 5.04, five or more 4.2. The stroke is at least 1.1 wide,
    // which takes effect on small chips: radius 10 would give 0.9.
    const qreal height = radius * (label.size() <= 2 ? 0.62 : label.size() == 3 ? 0.46 : label.size() == 4 ? 0.36 : 0.3);
    DrawStrokeText(painter, label, centre, height, Qt::white, std::max<qreal>(1.1, radius * 0.09));
    painter.restore();
}

// The sprite strip: 13 chips of 30 x 30, in ChipImageTable order.
void ChipSprites(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // The cell follows from the canvas width, so 390 gives 30 and a chip radius of 14. kChips must
    // have at least 13 entries, and their order is the order on the strip.
    const qreal cell = canvas.width() / 13.0;
    for (int i = 0; i < 13; ++i)
        PaintChip(painter, QPointF(cell * i + cell / 2, canvas.height() / 2.0), cell / 2 - 1, kChips[std::size_t(i)]);
}



// --- Digits: ten cells side by side, bevelled segment digits.
// Every cell lies on a dark plate as wide as the cell, so the digits of a
// figure join into one band that reads over the chips it sits on.
void DigitStrip(QImage& canvas, const QColor& face, const QColor& edge)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal cell = canvas.width() / 10.0;
    // The plate is the edge colour made much darker, so a new pair of colours brings its own
    // matching ground.
    const QColor plate = edge.darker(260);
    for (int digit = 0; digit < 10; ++digit) {
        painter.fillRect(QRectF(cell * digit, 0, cell, canvas.height()), plate);
        painter.fillRect(QRectF(cell * digit, 0, cell, 1), edge);
        painter.fillRect(QRectF(cell * digit, canvas.height() - 1, cell, 1), edge);
        const QRectF box(cell * digit + 1.5, 1.5, cell - 3, canvas.height() - 3);
        // The edge copy, shifted by 1 down and right, must come before the face so that it shows
        // as a shadow. The box is inset by 1.5, so even the shifted copy keeps 0.5 clear of the
        // next cell, and neighbouring digits do not bleed into each other.
        DrawSegmentDigit(painter, digit, box.translated(1, 1), edge);
        DrawSegmentDigit(painter, digit, box, face);
    }
}
void ScoreNumbers(QImage& canvas) { DigitStrip(canvas, QColor(0xff, 0xdc, 0x5a), QColor(0x5a, 0x34, 0x05)); }
void MyScoreNumbers(QImage& canvas) { DigitStrip(canvas, QColor(0x7c, 0xf2, 0xff), QColor(0x05, 0x30, 0x45)); }

// --- The table.
void Felt(QPainter& painter, const QRectF& box, const FeltShades& shades)
{
    // The radius comes from the width alone. A box of 600 by 400 gets 372, and its corners at
    // about 360 from the centre are almost fully dark; anything beyond the radius keeps the dark
    // shade.
    QRadialGradient felt(box.center(), box.width() * 0.62);
    felt.setColorAt(0, shades.light);
    felt.setColorAt(0.7, shades.mid);
    felt.setColorAt(1, shades.dark);
    painter.fillRect(box, felt);
}

// Leaves the fine inner line's pen and an empty brush on the painter. The inner corners are 2
// tighter than the outer ones, so radius should be above 2 for both lines to be round.
void DarkPanel(QPainter& painter, const QRectF& box, qreal radius)
{
    painter.setPen(QPen(kGoldDark, 1.5));
    painter.setBrush(kPanelInk);
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(QPen(QColor(255, 230, 150, 60), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), radius - 2, radius - 2);
}

// A glowing frame that lights one area (or all four); keyed inside.
void AreaFrame(QImage& canvas, const QColor& colour)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF box = QRectF(canvas.rect()).adjusted(2, 2, -2, -2);
    // Builds the glow from wide and faint to narrow and strong: widths 6, 4 and 2 with alphas 90,
    // 140 and 190. In the reverse order the wide strokes would tint the bright ones. The empty
    // brush leaves the inside untouched.
    for (int i = 3; i >= 1; --i) {
        painter.setPen(QPen(QColor(colour.red(), colour.green(), colour.blue(), 90 + 50 * (3 - i)), 2 * i));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, 12, 12);
    }
    painter.setPen(QPen(QColor(255, 255, 230), 1.5));
    painter.drawRoundedRect(box, 12, 12);
    // Corner sparks.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 220));
    for (QPointF p : {box.topLeft() + QPointF(8, 8), box.topRight() + QPointF(-8, 8), box.bottomLeft() + QPointF(8, -8),
                      box.bottomRight() + QPointF(-8, -8)})
        painter.drawEllipse(p, 2.5, 2.5);
}

// The count-down's plate behind the frame's clock face.
void TimerBack(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF box = QRectF(canvas.rect()).adjusted(1, 1, -1, -1);
    // The gradient reaches past the rim: at half the width it is at 0.5 / 0.6, about 83 percent,
    // so the plate's sides stay a little lighter than kGoldDark.
    QRadialGradient g(box.center(), box.width() * 0.6);
    g.setColorAt(0, kGold.lighter(120));
    g.setColorAt(1, kGoldDark);
    painter.setPen(QPen(QColor(0x4a, 0x2c, 0x05), 1.5));
    painter.setBrush(g);
    painter.drawEllipse(box);
}

// Status tips: betting (chips), free time (hourglass), dealing (cards),
// settlement (star), each a badge of 100 x 30. The view copies a cell
// without a key, so the badge sits on the felt's colour.
void StatusTips(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal cell = canvas.width() / 4.0;
    const Glyph glyphs[4] = {Glyph::Plus, Glyph::Hourglass, Glyph::Cards, Glyph::Star};
    const QColor colours[4] = {QColor(0xd4, 0x8a, 0x1e), QColor(0x2f, 0x6d, 0xb5), QColor(0x2f, 0x9a, 0x5a),
                               QColor(0xb8, 0x3a, 0x36)};
    for (int i = 0; i < 4; ++i) {
        const QRectF box(cell * i + 2, 2, cell - 4, canvas.height() - 4);
        // A corner radius of half the height gives the badge fully round ends.
        PaintPanel(painter, box, box.height() / 2, colours[i].lighter(125), colours[i].darker(120), kGold);
        if (i == 0)
            PaintChip(painter, QPointF(box.left() + 15, box.center().y()), 10, kChips[7]);
        else
            DrawGlyph(painter, glyphs[i], QRectF(box.left() + 5, box.top() + 3, 20, 20), Qt::white);
        // Progress pips that tell the phases apart at a glance.
        painter.setPen(Qt::NoPen);
        // The dot with the badge's own index is solid white, the others are faint. They sit 42,
        // 56, 70 and 84 from the badge's left edge, clear of the picture, which ends at 25; the
        // last one ends at 88 of the 96 that a cell of 100 leaves.
        for (int k = 0; k < 4; ++k) {
            painter.setBrush(k == i ? QColor(255, 255, 255) : QColor(255, 255, 255, 70));
            painter.drawEllipse(QPointF(box.left() + 42 + 14 * k, box.center().y()), 4, 4);
        }
    }
}

// Scales to its box: three points along the top, the middle one highest, with the dips at 0.6 of
// the height. The jewel takes both radii from the width, so it stays a circle in a flat box, and
// it stays red whatever the crown's colour.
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
    painter.setBrush(QColor(0xc8, 0x1e, 0x2a));
    painter.drawEllipse(QPointF(box.center().x(), box.top() + h * 0.7), w * 0.07, w * 0.07);
}

// Draws two arcs of 120 degrees, from 30 to 150 and from 210 to 330, with a gap at the left and
// right, and puts a head on the start of each. The heads have a fixed size, so a much smaller
// radius would let them crowd the ring.
void Arrows(QPainter& painter, QPointF centre, qreal radius, const QColor& colour)
{
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.drawArc(circle, 30 * 16, 120 * 16);
    painter.drawArc(circle, 210 * 16, 120 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (int side = 0; side < 2; ++side) {
        const qreal angle = (side == 0 ? 30 : 210) * M_PI / 180;
        // Qt's arc angles run counter-clockwise while y grows downward, hence the minus on the
        // sine. With a radius of 20 the first tip lies 17.3 right of the centre and 10 above it.
        const QPointF tip = centre + QPointF(std::cos(angle) * radius, -std::sin(angle) * radius);
        QPainterPath head;
        // The second head uses the first one's offsets with both signs turned, which is half a
        // turn, so both point the same way round the ring.
        head.moveTo(tip + QPointF(side == 0 ? 6 : -6, side == 0 ? -4 : 4));
        head.lineTo(tip + QPointF(side == 0 ? -5 : 5, side == 0 ? -5 : 5));
        head.lineTo(tip + QPointF(side == 0 ? 1 : -1, side == 0 ? 6 : -6));
        head.closeSubpath();
        painter.drawPath(head);
    }
}

void NoticeBanner(QPainter& painter, const QRectF& all, const QColor& felt)
{
    // Paints the whole rectangle in the felt colour first, which then shows outside the rounded
    // corners. Because this covers everything, a notice has to call NoticeBanner before it draws
    // its emblems.
    painter.fillRect(all, felt);
    const QRectF box = all.adjusted(1, 1, -1, -1);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(0x3a, 0x22, 0x08));
    g.setColorAt(1, QColor(0x1a, 0x0e, 0x02));
    painter.setPen(QPen(kGold, 2));
    painter.setBrush(g);
    painter.drawRoundedRect(box, 12, 12);
    painter.setPen(QPen(QColor(255, 230, 150, 80), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(4, 4, -4, -4), 9, 9);
}

void MeBankerNotice(QImage& canvas, const QColor& felt)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    NoticeBanner(painter, canvas.rect(), felt);
    Crown(painter, QRectF(canvas.width() / 2.0 - 30, 6, 60, 26), kGold);
    // The figure's box starts at 26 while the crown's ends at 32, so the two overlap; the person
    // comes second and lies on top.
    DrawGlyph(painter, Glyph::Person, QRectF(canvas.width() / 2.0 - 14, 26, 28, 28), kCream);
    for (int side : {-1, 1}) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kGold);
        // Three dots on either side, at 60, 82 and 104 from the middle, shrink from radius 5 to 3
        // as they move outward.
        for (int k = 0; k < 3; ++k)
            painter.drawEllipse(QPointF(canvas.width() / 2.0 + side * (60 + 22 * k), canvas.height() / 2.0), 5 - k, 5 - k);
    }
}

void ChangeBankerNotice(QImage& canvas, const QColor& felt)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    NoticeBanner(painter, canvas.rect(), felt);
    const QPointF c(canvas.width() / 2.0, canvas.height() / 2.0);
    Arrows(painter, c, 20, kGold);
    Crown(painter, QRectF(c.x() - 12, c.y() - 9, 24, 16), kGold);
    // The two figures keep the same distance from the ring: their boxes span 62 to 90 on either
    // side of the centre. Colour tells them apart, cream on the left and gold, like the crown, on
    // the right.
    DrawGlyph(painter, Glyph::Person, QRectF(c.x() - 90, c.y() - 14, 28, 28), kCream);
    DrawGlyph(painter, Glyph::Person, QRectF(c.x() + 62, c.y() - 14, 28, 28), kGold);
}

void NoBankerNotice(QImage& canvas, const QColor& felt)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    NoticeBanner(painter, canvas.rect(), felt);
    const QPointF c(canvas.width() / 2.0, canvas.height() / 2.0);
    Crown(painter, QRectF(c.x() - 26, c.y() - 16, 52, 32), QColor(0x9a, 0x9a, 0xa0));
    // The red stroke comes last so that it crosses out the grey crown.
    painter.setPen(QPen(QColor(0xe0, 0x4a, 0x3c), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + QPointF(-32, -20), c + QPointF(32, 20));
}

// The score board: my line (person) over the banker's line (crown).
void ScoreBoard(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF box = QRectF(canvas.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(0x3a, 0x22, 0x08, 235));
    g.setColorAt(1, QColor(0x14, 0x0a, 0x02, 235));
    painter.setPen(QPen(kGold, 2));
    painter.setBrush(g);
    painter.drawRoundedRect(box, 12, 12);
    Crown(painter, QRectF(box.center().x() - 20, 6, 40, 20), kGold);
    painter.setPen(QPen(QColor(255, 230, 150, 70), 1));
    // The divider at 70 runs midway between the two wells below, which span 38 to 68 and 72 to
    // 102. These rows are fixed; a taller board would only gain space underneath.
    painter.drawLine(QPointF(12, 70), QPointF(box.right() - 12, 70));
    DrawGlyph(painter, Glyph::Person, QRectF(26, 40, 26, 26), kCream);
    Crown(painter, QRectF(26, 78, 26, 18), kGold);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawRoundedRect(QRectF(70, 38, 94, 30), 6, 6);
    painter.drawRoundedRect(QRectF(70, 72, 94, 30), 6, 6);
}

// --- Buttons.
void TextlessButton(QImage& canvas, const QColor& base, Glyph glyph, Glyph second, bool pair)
{
    PaintButtonStrip(canvas, [&](QPainter& painter, const QRectF& cell, ButtonState state) {
        const QRectF body = cell.adjusted(1, 1, -1, -1);
        PaintButtonBody(painter, body, state, base, body.height() / 2.5);
        // Leaves 4 free above and below the glyph, so the cell must be more than 10 high. A cell
        // of 28 has a body of 26 and glyphs of 18; a pair then spans 19 on either side of the
        // centre with a gap of 2.
        const qreal g = body.height() - 8;
        const QPointF offset = PressOffset(state);
        if (pair) {
            DrawGlyph(painter, glyph, QRectF(body.center().x() - g - 1, body.top() + 4, g, g).translated(offset),
                      GlyphColour(state));
            DrawGlyph(painter, second, QRectF(body.center().x() + 1, body.top() + 4, g, g).translated(offset),
                      GlyphColour(state));
        } else {
            DrawGlyph(painter, glyph, QRectF(body.center().x() - g / 2, body.top() + 4, g, g).translated(offset),
                      GlyphColour(state));
        }
    });
}

// This and the following wrappers fix colour and glyphs, so a picture needs nothing but its
// canvas. The second glyph appears only where the last argument is true.
void ApplyBanker(QImage& c) { TextlessButton(c, kButtonGold, Glyph::PersonPlus, Glyph::Plus); }

void CancelApply(QImage& c) { TextlessButton(c, kButtonRed, Glyph::Person, Glyph::Cross, true); }

void CancelBanker(QImage& c) { TextlessButton(c, kButtonRed, Glyph::Power); }

// Shares the cards with ManualReveal; the second glyph and the body colour tell the two apart.
void AutoReveal(QImage& c) { TextlessButton(c, kButtonBlue, Glyph::Cards, Glyph::Refresh, true); }

void ManualReveal(QImage& c) { TextlessButton(c, kButtonGreen, Glyph::Cards, Glyph::Person, true); }

void BankButton(QImage& c) { TextlessButton(c, kButtonBlue, Glyph::Bank); }

void HistoryLeft(QImage& c) { TextlessButton(c, kButtonGold, Glyph::TriangleLeft); }

void HistoryRight(QImage& c) { TextlessButton(c, kButtonGold, Glyph::TriangleRight); }

void ListUp(QImage& c) { TextlessButton(c, kButtonGold, Glyph::TriangleUp); }

void ListDown(QImage& c) { TextlessButton(c, kButtonGold, Glyph::TriangleDown); }

void OkButton(QImage& c) { TextlessButton(c, kButtonGreen, Glyph::Check); }

void CancelButton(QImage& c) { TextlessButton(c, kButtonRed, Glyph::Cross); }

// Gives the same picture as CancelButton; a change to one look does not carry over to the other.
void CloseButton(QImage& c) { TextlessButton(c, kButtonRed, Glyph::Cross); }

void Speaker(QPainter& painter, const QRectF& box, const QColor& colour, bool on)
{
    // The speaker is designed on a grid 24 high and scaled by the box height alone, pen widths
    // included: a box of 48 doubles everything. Its drawing reaches about 23 to the right, so the
    // box should be about as wide as it is high.
    const qreal s = box.height() / 24.0;
    painter.save();
    // The move must come before the scale; the other way round the box's position would be scaled
    // too.
    painter.translate(box.topLeft());
    painter.scale(s, s);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    QPainterPath cone;
    cone.moveTo(3, 9);
    cone.lineTo(8, 9);
    cone.lineTo(13, 4);
    cone.lineTo(13, 20);
    cone.lineTo(8, 15);
    cone.lineTo(3, 15);
    cone.closeSubpath();
    painter.drawPath(cone);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    if (on) {
        // Both waves span 50 degrees above and below the horizontal, so they open towards the
        // cone.
        painter.drawArc(QRectF(10, 7, 8, 10), -50 * 16, 100 * 16);
        painter.drawArc(QRectF(9, 3, 13, 18), -50 * 16, 100 * 16);
    } else {
        painter.drawLine(QPointF(16, 9), QPointF(22, 15));
        painter.drawLine(QPointF(22, 9), QPointF(16, 15));
    }
    painter.restore();
}


// --- The shared dialogs' backgrounds in the game's folder.
void DialogBack(QImage& canvas, Glyph emblem)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF box = QRectF(canvas.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(0xfb, 0xf1, 0xd8));
    g.setColorAt(1, QColor(0xe9, 0xd3, 0xa0));
    painter.setPen(QPen(kGoldDark, 2));
    painter.setBrush(g);
    painter.drawRoundedRect(box, 12, 12);
    // The title band's height is fixed and just its width follows the canvas; the emblem, at 5 to
    // 29, has to fit within it.
    QLinearGradient band(box.topLeft(), QPointF(box.left(), 34));
    band.setColorAt(0, kWoodLight);
    band.setColorAt(1, kWood);
    QPainterPath top;
    top.addRoundedRect(QRectF(box.left() + 1, box.top() + 1, box.width() - 2, 32), 11, 11);
    top.addRect(QRectF(box.left() + 1, box.top() + 20, box.width() - 2, 13));
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);
    painter.drawPath(top.simplified());
    DrawGlyph(painter, emblem, QRectF(box.left() + 10, 5, 24, 24), kGold);
}

void BankDialogBack(QImage& c) { DialogBack(c, Glyph::Bank); }

void SettingsDialogBack(QImage& c) { DialogBack(c, Glyph::Gear); }

// The program's icon: a crown over two cards.
void ProgramIcon(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // Drawn on a grid of 32 and scaled by the width, so a square canvas of any size gets the same
    // icon: 64 gives a factor of 2.
    const qreal s = canvas.width() / 32.0;
    painter.scale(s, s);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x44), 1));
    painter.setBrush(Qt::white);
    painter.save();
    // Moving first and turning second tilts the left card about its own point at 12, 18. The
    // restore then lets the right card stand straight, and drawn later it covers part of the left
    // one.
    painter.translate(12, 18);
    painter.rotate(-12);
    painter.drawRoundedRect(QRectF(-7, -9, 14, 20), 2, 2);
    painter.restore();
    painter.drawRoundedRect(QRectF(14, 9, 14, 20), 2, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc8, 0x1e, 0x2a));
    // The pip sits on the exact centre of the right card, which spans 14 to 28 and 9 to 29. Suit 2
    // goes with the red brush, as in SuitColour.
    painter.drawPath(SuitPath(2, QPointF(21, 19), 4));
    Crown(painter, QRectF(7, 1, 18, 9), kGold);
}

} // namespace card_table_skin
