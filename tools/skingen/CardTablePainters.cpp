#include "CardTablePainters.h"

#include <cmath>

#include <QLinearGradient>
#include <QRadialGradient>

#include "Pictograms.h"

namespace card_table_skin {

// --- A small stroke alphabet for ranks and chip values (no font involved).
// Each character is polylines on a 4 x 6 grid, top-left origin.

std::vector<std::vector<QPointF>> StrokesOf(char c)
{
    switch (c) {
    case '0': return {{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}};
    case '1': return {{{1, 1}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}};
    case '2': return {{{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 6}, {4, 6}}};
    case '3': return {{{0, 0}, {4, 0}, {4, 6}, {0, 6}}, {{1, 3}, {4, 3}}};
    case '4': return {{{0, 0}, {0, 3}, {4, 3}}, {{4, 0}, {4, 6}}};
    case '5': return {{{4, 0}, {0, 0}, {0, 3}, {4, 3}, {4, 6}, {0, 6}}};
    case '6': return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}, {4, 3}, {0, 3}}};
    case '7': return {{{0, 0}, {4, 0}, {2, 6}}};
    case '8': return {{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}, {{0, 3}, {4, 3}}};
    case '9': return {{{4, 3}, {0, 3}, {0, 0}, {4, 0}, {4, 6}, {0, 6}}};
    case 'A': return {{{0, 6}, {2, 0}, {4, 6}}, {{0.8, 3.8}, {3.2, 3.8}}};
    case 'J': return {{{1, 0}, {4, 0}}, {{3, 0}, {3, 5}, {2, 6}, {1, 6}, {0, 5}}};
    case 'Q': return {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}, {{2.5, 4.5}, {4.2, 6.2}}};
    case 'K': return {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5}}, {{1.3, 2.6}, {4, 6}}};
    case 'W': return {{{0, 0}, {1, 6}, {2, 2.5}, {3, 6}, {4, 0}}};
    default: return {};
    }
}

// Draws text of the stroke alphabet centred on `centre`, each character
// `height` high.
void DrawStrokeText(QPainter& painter, const std::string& text, QPointF centre, qreal height, const QColor& colour,
                    qreal weight)
{
    const qreal unit = height / 6.0;
    const qreal advance = 5.4 * unit;
    const qreal width = advance * qreal(text.size()) - 1.4 * unit;
    QPointF origin(centre.x() - width / 2, centre.y() - height / 2);
    painter.save();
    painter.setPen(QPen(colour, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (char c : text) {
        for (const auto& line : StrokesOf(c)) {
            QPainterPath path;
            bool first = true;
            for (const QPointF& p : line) {
                const QPointF at = origin + QPointF(p.x() * unit, p.y() * unit);
                if (first)
                    path.moveTo(at);
                else
                    path.lineTo(at);
                first = false;
            }
            painter.drawPath(path);
        }
        origin.rx() += advance;
    }
    painter.restore();
}

// --- Suits: 0 diamond, 1 club, 2 heart, 3 spade (the card byte's colour).
QPainterPath SuitPath(int suit, QPointF c, qreal s)
{
    QPainterPath path;
    switch (suit) {
    case 0:
        path.moveTo(c.x(), c.y() - s);
        path.lineTo(c.x() + 0.72 * s, c.y());
        path.lineTo(c.x(), c.y() + s);
        path.lineTo(c.x() - 0.72 * s, c.y());
        path.closeSubpath();
        break;
    case 1:
        path.addEllipse(QPointF(c.x(), c.y() - 0.45 * s), 0.42 * s, 0.42 * s);
        path.addEllipse(QPointF(c.x() - 0.45 * s, c.y() + 0.12 * s), 0.42 * s, 0.42 * s);
        path.addEllipse(QPointF(c.x() + 0.45 * s, c.y() + 0.12 * s), 0.42 * s, 0.42 * s);
        path.addRect(QRectF(c.x() - 0.1 * s, c.y(), 0.2 * s, 0.75 * s));
        path.addRect(QRectF(c.x() - 0.35 * s, c.y() + 0.75 * s, 0.7 * s, 0.18 * s));
        path.setFillRule(Qt::WindingFill);
        break;
    case 2:
        path.moveTo(c.x(), c.y() + s);
        path.cubicTo(c.x() - 1.3 * s, c.y() - 0.1 * s, c.x() - 0.6 * s, c.y() - 1.1 * s, c.x(), c.y() - 0.45 * s);
        path.cubicTo(c.x() + 0.6 * s, c.y() - 1.1 * s, c.x() + 1.3 * s, c.y() - 0.1 * s, c.x(), c.y() + s);
        break;
    default:
        path.moveTo(c.x(), c.y() - s);
        path.cubicTo(c.x() + 1.3 * s, c.y() + 0.1 * s, c.x() + 0.6 * s, c.y() + 0.9 * s, c.x(), c.y() + 0.35 * s);
        path.cubicTo(c.x() - 0.6 * s, c.y() + 0.9 * s, c.x() - 1.3 * s, c.y() + 0.1 * s, c.x(), c.y() - s);
        path.addRect(QRectF(c.x() - 0.1 * s, c.y() + 0.2 * s, 0.2 * s, 0.6 * s));
        path.addRect(QRectF(c.x() - 0.35 * s, c.y() + 0.78 * s, 0.7 * s, 0.18 * s));
        path.setFillRule(Qt::WindingFill);
        break;
    }
    return path;
}

QColor SuitColour(int suit)
{
    return suit == 0 || suit == 2 ? QColor(0xc8, 0x1e, 0x2a) : QColor(0x1b, 0x1f, 0x2a);
}

std::string RankText(int value)
{
    switch (value) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return std::to_string(value);
    }
}

void PaintCardBack(QPainter& painter, const QRectF& cell)
{
    const QRectF card = cell.adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x44), 1));
    painter.setBrush(kCream);
    painter.drawRoundedRect(card, 4, 4);
    const QRectF inner = card.adjusted(4, 4, -4, -4);
    FillGradient(painter, inner, QColor(0x2a, 0x4f, 0x9c), QColor(0x17, 0x2f, 0x6a));
    painter.save();
    painter.setClipRect(inner);
    painter.setPen(QPen(QColor(0x6f, 0x93, 0xd8, 160), 1));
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
            pip(centre.x(), top + (bottom - top) * 0.25);
            pip(centre.x(), top + (bottom - top) * 0.75);
        }
        break;
    }
    }
}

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
    for (int i = 0; i < 4; ++i)
        palm.addRoundedRect(QRectF(34 + i * 22, 34 + (i == 0 || i == 3 ? 10 : 0), 19, 50), 9, 9);
    palm.addRoundedRect(QRectF(6, 78, 44, 18), 9, 9);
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
    if (glow > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 240, 170, int(110 * glow)));
        painter.drawEllipse(centre, radius + 2.5, radius + 2.5);
    }
    QRadialGradient body(centre - QPointF(radius * 0.3, radius * 0.35), radius * 1.4);
    body.setColorAt(0, chip.colour.lighter(140));
    body.setColorAt(1, chip.colour.darker(125));
    painter.setPen(QPen(chip.colour.darker(170), 1));
    painter.setBrush(body);
    painter.drawEllipse(centre, radius - 0.5, radius - 0.5);
    painter.setPen(QPen(QColor(255, 255, 255, 230), radius * 0.22, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 6; ++i)
        painter.drawArc(QRectF(centre.x() - radius * 0.82, centre.y() - radius * 0.82, radius * 1.64, radius * 1.64),
                        i * 60 * 16 + 8 * 16, 24 * 16);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
    painter.setBrush(chip.colour.lighter(115));
    painter.drawEllipse(centre, radius * 0.58, radius * 0.58);
    const std::string label = chip.label;
    const qreal height = radius * (label.size() <= 2 ? 0.62 : label.size() == 3 ? 0.46 : label.size() == 4 ? 0.36 : 0.3);
    DrawStrokeText(painter, label, centre, height, Qt::white, std::max<qreal>(1.1, radius * 0.09));
    painter.restore();
}

// The sprite strip: 13 chips of 30 x 30, in ChipImageTable order.
void ChipSprites(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal cell = canvas.width() / 13.0;
    for (int i = 0; i < 13; ++i)
        PaintChip(painter, QPointF(cell * i + cell / 2, canvas.height() / 2.0), cell / 2 - 1, kChips[std::size_t(i)]);
}



// --- Digits: ten cells side by side, bevelled segment digits.
void DigitStrip(QImage& canvas, const QColor& face, const QColor& edge)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal cell = canvas.width() / 10.0;
    for (int digit = 0; digit < 10; ++digit) {
        const QRectF box(cell * digit + 1.5, 1.5, cell - 3, canvas.height() - 3);
        DrawSegmentDigit(painter, digit, box.translated(1, 1), edge);
        DrawSegmentDigit(painter, digit, box, face);
    }
}
void ScoreNumbers(QImage& canvas) { DigitStrip(canvas, QColor(0xff, 0xdc, 0x5a), QColor(0x5a, 0x34, 0x05)); }
void MyScoreNumbers(QImage& canvas) { DigitStrip(canvas, QColor(0x7c, 0xf2, 0xff), QColor(0x05, 0x30, 0x45)); }

// --- The table.
void Felt(QPainter& painter, const QRectF& box, const FeltShades& shades)
{
    QRadialGradient felt(box.center(), box.width() * 0.62);
    felt.setColorAt(0, shades.light);
    felt.setColorAt(0.7, shades.mid);
    felt.setColorAt(1, shades.dark);
    painter.fillRect(box, felt);
}

void DarkPanel(QPainter& painter, const QRectF& box, qreal radius)
{
    painter.setPen(QPen(kGoldDark, 1.5));
    painter.setBrush(kPanelInk);
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(QPen(QColor(255, 230, 150, 60), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), radius - 2, radius - 2);
}

} // namespace card_table_skin
