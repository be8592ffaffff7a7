/*
 * Turns characters, suits and card values into shapes that a caller paints at whatever size it
 * asks for. DrawStrokeText() looks up each character's polylines in StrokesOf(), scales them from
 * the grid to pixels and strokes them one after the other, moving its origin along. SuitPath()
 * only builds an outline, so pen and brush stay the caller's business, and RankText() gives a
 * string that can go straight into DrawStrokeText(). Nothing is kept between calls; the
 * differences between tables come in through the spacing and proportion arguments.
 */
#include "StrokeGlyphs.h"

namespace stroke_glyphs {

// Holds the digits, the exclamation mark and the capitals except B, G, V, Y and Z. Lower-case
// letters and the space fall to the default and give no strokes, so a new label has to be checked
// against these cases. The tail of Q runs slightly past the grid, to 4.2 and 6.2.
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
    case 'C': return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}};
    case 'F': return {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}};
    case 'I': return {{{1, 0}, {3, 0}}, {{2, 0}, {2, 6}}, {{1, 6}, {3, 6}}};
    case 'L': return {{{0, 0}, {0, 6}, {4, 6}}};
    case 'R': return {{{0, 6}, {0, 0}, {4, 0}, {4, 3}, {0, 3}, {4, 6}}};
    case 'D': return {{{0, 0}, {0, 6}, {2.5, 6}, {4, 4.5}, {4, 1.5}, {2.5, 0}, {0, 0}}};
    case 'E': return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
    case 'H': return {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
    case 'J': return {{{1, 0}, {4, 0}}, {{3, 0}, {3, 5}, {2, 6}, {1, 6}, {0, 5}}};
    case 'K': return {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5}}, {{1.3, 2.6}, {4, 6}}};
    case 'M': return {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}};
    case 'N': return {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
    case 'O': return {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}};
    case 'P': return {{{0, 6}, {0, 0}, {4, 0}, {4, 3}, {0, 3}}};
    case 'Q': return {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}, {{2.5, 4.5}, {4.2, 6.2}}};
    case 'S': return {{{4, 0}, {0, 0}, {0, 3}, {4, 3}, {4, 6}, {0, 6}}};
    case 'T': return {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
    case 'U': return {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}};
    case 'W': return {{{0, 0}, {1, 6}, {2, 2.5}, {3, 6}, {4, 0}}};
    case 'X': return {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}};
    case '!': return {{{2, 0}, {2, 4}}, {{2, 5.6}, {2, 6}}};
    default: return {};
    }
}

void DrawStrokeText(QPainter& painter, const std::string& text, QPointF centre, qreal height, const QColor& colour,
                    qreal weight, LetterSpacing spacing)
{
    const qreal unit = height / 6.0;
    const qreal advance = spacing.advance * unit;
    // The last character's gap is taken off so that the visible text is centred. With {5.6, 1.6},
    // "STUD" at height 24 has a unit of 4, an advance of 22.4 and a width of 89.6 - 6.4 = 83.2.
    const qreal width = advance * qreal(text.size()) - spacing.gap * unit;
    QPointF origin(centre.x() - width / 2, centre.y() - height / 2);
    // Pen and brush change below, so the caller's own are saved here and come back at the end.
    painter.save();
    painter.setPen(QPen(colour, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (char c : text) {
        for (const auto& line : StrokesOf(c)) {
            QPainterPath path;
            for (std::size_t i = 0; i < line.size(); ++i) {
                const QPointF at = origin + QPointF(line[i].x() * unit, line[i].y() * unit);
                if (i == 0)
                    path.moveTo(at);
                else
                    path.lineTo(at);
            }
            painter.drawPath(path);
        }
        // The step is taken for a character without strokes too, which is how a space leaves a
        // blank of full width.
        origin.rx() += advance;
    }
    painter.restore();
}

QPainterPath SuitPath(int suit, QPointF c, qreal s, const SuitProportions& shape)
{
    QPainterPath path;
    // All offsets are multiples of s, so a suit keeps its form at any size. Only heart and spade
    // read the shape argument; any number other than 0, 1 or 2 gives the spade.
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
        break;
    case 2:
        // The heart runs from its bottom tip up the left side to the notch at -0.45 s, then back
        // down the right side with mirrored control points.
        path.moveTo(c.x(), c.y() + s);
        path.cubicTo(c.x() - 1.3 * s, c.y() + shape.heartOuterY * s, c.x() - shape.heartInnerX * s,
                     c.y() + shape.heartInnerY * s, c.x(), c.y() - 0.45 * s);
        path.cubicTo(c.x() + shape.heartInnerX * s, c.y() + shape.heartInnerY * s, c.x() + 1.3 * s,
                     c.y() + shape.heartOuterY * s, c.x(), c.y() + s);
        break;
    default:
        path.moveTo(c.x(), c.y() - s);
        path.cubicTo(c.x() + 1.3 * s, c.y() + shape.spadeOuterY * s, c.x() + shape.spadeInnerX * s,
                     c.y() + shape.spadeInnerY * s, c.x(), c.y() + shape.spadeWaistY * s);
        path.cubicTo(c.x() - shape.spadeInnerX * s, c.y() + shape.spadeInnerY * s, c.x() - 1.3 * s,
                     c.y() + shape.spadeOuterY * s, c.x(), c.y() - s);
        path.addRect(QRectF(c.x() - 0.1 * s, c.y() + shape.stemTop * s, 0.2 * s, 0.6 * s));
        path.addRect(QRectF(c.x() - 0.35 * s, c.y() + shape.footTop * s, 0.7 * s, shape.footHeight * s));
        break;
    }
    // Club and spade are made of overlapping pieces. Under the path's default odd-even rule the
    // overlaps would turn into holes; the winding rule fills them as one shape.
    path.setFillRule(Qt::WindingFill);
    return path;
}

// Values outside the named ranks are not checked but written as plain numbers, and 10 is the one
// rank with two characters.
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

} // namespace stroke_glyphs
