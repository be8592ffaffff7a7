/*
 * Paints one vector symbol per call with QPainter. DrawGlyph saves the painter, maps a 24 x 24
 * grid onto the box through enterGrid, runs the case for the requested symbol and restores the
 * painter. strokeWith and fillWith set pen and brush as a pair, so a case that goes from outlines
 * to solid shapes calls the other one in between. Coordinates and pen widths in the cases are grid
 * units and scale with the box.
 */
#include "Pictograms.h"

#include <cmath>

#include <QPainterPath>
#include <QTransform>
#include <QPolygonF>

namespace {

// Sets the painter up so that the 24 x 24 design grid fills the box.
void enterGrid(QPainter& painter, const QRectF& box)
{
    // The shorter side sets the scale and the grid is centred along the longer one: a 48 x 30 box
    // gives side 30, an offset of 9 and a scale of 1.25.
    const qreal side = std::min(box.width(), box.height());
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    // Scaling comes after the move, so the offset stays in the box's units. The change is left on
    // the painter; DrawGlyph's save and restore undo it.
    painter.scale(side / 24.0, side / 24.0);
}

void strokeWith(QPainter& painter, const QColor& colour, qreal width = 2.2)
{
    // The width is in grid units, so at a scale of 1.25 the default 2.2 becomes 2.75. Round caps
    // reach half a width past each end point.
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // Without this, a brush left by an earlier fill would colour the closed shapes drawn next.
    painter.setBrush(Qt::NoBrush);
}

void fillWith(QPainter& painter, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
}

void person(QPainter& painter, const QColor& colour, qreal dx = 0)
{
    fillWith(painter, colour);
    painter.drawEllipse(QPointF(12 + dx, 8), 4, 4);
    QPainterPath body;
    body.moveTo(4.5 + dx, 21);
    // Both control points sit at y 14 but the curve peaks at 15.75, leaving a gap below the head,
    // which ends at 12.
    body.cubicTo(4.5 + dx, 14, 19.5 + dx, 14, 19.5 + dx, 21);
    body.closeSubpath();
    painter.drawPath(body);
}

void triangle(QPainter& painter, const QColor& colour, QPointF a, QPointF b, QPointF c)
{
    fillWith(painter, colour);
    painter.drawPolygon(QPolygonF({a, b, c}));
}

} // namespace

void DrawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& colour)
{
    painter.save();
    enterGrid(painter, box);
    // There is no default: a Glyph without a case here draws nothing. Cases leave through break,
    // because a return would skip the restore at the end.
    switch (glyph) {
    case Glyph::Check:
        strokeWith(painter, colour, 2.8);
        painter.drawPolyline(QPolygonF({{5, 12.5}, {10, 17.5}, {19, 7}}));
        break;
    case Glyph::Cross:
        strokeWith(painter, colour, 2.6);
        painter.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
        painter.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
        break;
    case Glyph::Minus:
        strokeWith(painter, colour, 2.6);
        painter.drawLine(QPointF(6, 16), QPointF(18, 16));
        break;
    case Glyph::Plus:
        strokeWith(painter, colour, 2.6);
        painter.drawLine(QPointF(6, 12), QPointF(18, 12));
        painter.drawLine(QPointF(12, 6), QPointF(12, 18));
        break;
    case Glyph::Maximise:
        strokeWith(painter, colour, 2);
        painter.drawRect(QRectF(6, 6, 12, 12));
        painter.drawLine(QPointF(6, 7.5), QPointF(18, 7.5));
        break;
    case Glyph::Restore:
        strokeWith(painter, colour, 1.8);
        // Only the visible part of the rear window is traced, ending short of the front frame,
        // since that frame has no fill to hide lines behind it.
        painter.drawPolyline(QPolygonF({{9, 7}, {9, 5}, {19, 5}, {19, 14}, {17, 14}}));
        painter.drawRect(QRectF(5, 9, 11, 10));
        break;
    case Glyph::Palette: {
        fillWith(painter, colour);
        QPainterPath shape;
        shape.addEllipse(QPointF(12, 12), 9, 8);
        QPainterPath hole;
        hole.addEllipse(QPointF(15.5, 15.5), 2.2, 2.2);
        painter.drawPath(shape.subtracted(hole));
        // Translucent black darkens whatever colour the caller passed; the pen stays off from
        // fillWith.
        painter.setBrush(QColor(0, 0, 0, 70));
        painter.drawEllipse(QPointF(8, 10), 1.7, 1.7);
        painter.drawEllipse(QPointF(12, 7.5), 1.7, 1.7);
        painter.drawEllipse(QPointF(16, 9.5), 1.7, 1.7);
        painter.drawEllipse(QPointF(8.5, 14.5), 1.7, 1.7);
        break;
    }
    case Glyph::Home:
        fillWith(painter, colour);
        // One outline runs round roof, walls and doorway; the notch from x 9.5 to 14.5 leaves the
        // door open to the background.
        painter.drawPolygon(QPolygonF({{12, 3.5}, {22, 12}, {19, 12}, {19, 20.5}, {14.5, 20.5}, {14.5, 15},
                                       {9.5, 15}, {9.5, 20.5}, {5, 20.5}, {5, 12}, {2, 12}}));
        break;
    case Glyph::News:
        strokeWith(painter, colour, 1.8);
        painter.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
        painter.drawLine(QPointF(7.5, 9), QPointF(16.5, 9));
        painter.drawLine(QPointF(7.5, 12.5), QPointF(16.5, 12.5));
        painter.drawLine(QPointF(7.5, 16), QPointF(13, 16));
        break;
    case Glyph::Bank:
        fillWith(painter, colour);
        painter.drawPolygon(QPolygonF({{12, 3}, {21.5, 8}, {2.5, 8}}));
        painter.drawRect(QRectF(3, 18, 18, 2.5));
        for (qreal x : {5.0, 10.75, 16.5})
            painter.drawRect(QRectF(x, 9.5, 2.5, 7.5));
        break;
    case Glyph::Pay:
        strokeWith(painter, colour, 1.8);
        painter.drawRoundedRect(QRectF(3, 6, 18, 12.5), 2, 2);
        fillWith(painter, colour);
        painter.drawRect(QRectF(3, 9, 18, 2.5));
        painter.drawRect(QRectF(6, 14.5, 5, 1.8));
        break;
    case Glyph::Service:
        strokeWith(painter, colour, 2);
        // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock, so
        // this is the upper half. It ends at y 11, where the two cups drawn next cover its ends.
        painter.drawArc(QRectF(5, 4, 14, 14), 0 * 16, 180 * 16);
        fillWith(painter, colour);
        painter.drawRoundedRect(QRectF(3.5, 10.5, 4.5, 7), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(16, 10.5, 4.5, 7), 1.5, 1.5);
        strokeWith(painter, colour, 1.6);
        painter.drawPolyline(QPolygonF({{18, 17.5}, {18, 19.5}, {13, 20.5}}));
        break;
    case Glyph::Help:
        strokeWith(painter, colour, 1.8);
        painter.drawEllipse(QPointF(12, 12), 9, 9);
        strokeWith(painter, colour, 2.2);
        {
            QPainterPath hook;
            hook.moveTo(9, 9.5);
            hook.cubicTo(9, 5.5, 15.5, 5.5, 15.2, 9.6);
            hook.cubicTo(15, 12, 12, 12, 12, 14.2);
            painter.drawPath(hook);
        }
        fillWith(painter, colour);
        // The hook ends at y 14.2 and its round cap reaches 15.3; the dot starts at 15.9, so a
        // small gap stays between them.
        painter.drawEllipse(QPointF(12, 17.3), 1.4, 1.4);
        break;
    case Glyph::Friends:
        // The rear figure goes first, at alpha 150 whatever alpha the colour had, so the front one
        // overlaps it. The shifts of 4 and -2.5 keep the pair between x 2 and 23.5.
        person(painter, QColor(colour.red(), colour.green(), colour.blue(), 150), 4);
        person(painter, colour, -2.5);
        break;
    case Glyph::ArrowLeft:
        strokeWith(painter, colour, 2.6);
        painter.drawLine(QPointF(19, 12), QPointF(6, 12));
        painter.drawPolyline(QPolygonF({{11, 6.5}, {5.5, 12}, {11, 17.5}}));
        break;
    case Glyph::ArrowRight:
        strokeWith(painter, colour, 2.6);
        painter.drawLine(QPointF(5, 12), QPointF(18, 12));
        painter.drawPolyline(QPolygonF({{13, 6.5}, {18.5, 12}, {13, 17.5}}));
        break;
    case Glyph::Refresh:
        strokeWith(painter, colour, 2.4);
        // Starts at 60 degrees and runs 280 counter-clockwise to 340, leaving an 80-degree gap on
        // the right. The triangle sits over the starting end, near (15.5, 5.9), as the arrow head.
        painter.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 280 * 16);
        triangle(painter, colour, {15.5, 2.8}, {20.5, 7.8}, {13.2, 9.2});
        break;
    case Glyph::Stop:
        fillWith(painter, colour);
        painter.drawRoundedRect(QRectF(6.5, 6.5, 11, 11), 2, 2);
        break;
    case Glyph::Camera:
        fillWith(painter, colour);
        {
            QPainterPath body;
            body.addRoundedRect(QRectF(3, 8, 18, 12), 2.5, 2.5);
            body.addRect(QRectF(8, 5.5, 8, 3));
            QPainterPath lens;
            lens.addEllipse(QPointF(12, 14), 3.6, 3.6);
            painter.drawPath(body.subtracted(lens));
            painter.drawEllipse(QPointF(12, 14), 1.8, 1.8);
        }
        break;
    case Glyph::Heart: {
        fillWith(painter, colour);
        QPainterPath heart;
        heart.moveTo(12, 20.5);
        heart.cubicTo(3, 14, 2.5, 6, 8, 5.2);
        heart.cubicTo(10.5, 5, 11.7, 6.8, 12, 8);
        heart.cubicTo(12.3, 6.8, 13.5, 5, 16, 5.2);
        heart.cubicTo(21.5, 6, 21, 14, 12, 20.5);
        painter.drawPath(heart);
        break;
    }
    case Glyph::Person:
        person(painter, colour);
        break;
    case Glyph::PersonPlus:
        // Shifted left so that the head ends at x 13.5 and the plus, from 16 to 22, stands clear
        // of it.
        person(painter, colour, -2.5);
        strokeWith(painter, colour, 2.2);
        painter.drawLine(QPointF(19, 5), QPointF(19, 11));
        painter.drawLine(QPointF(16, 8), QPointF(22, 8));
        break;
    case Glyph::Key:
        strokeWith(painter, colour, 2.4);
        painter.drawEllipse(QPointF(8, 12), 4, 4);
        painter.drawLine(QPointF(12, 12), QPointF(21, 12));
        painter.drawLine(QPointF(18, 12), QPointF(18, 16));
        painter.drawLine(QPointF(15, 12), QPointF(15, 15));
        break;
    case Glyph::Copy:
        strokeWith(painter, colour, 1.8);
        painter.drawRoundedRect(QRectF(8, 8, 11, 12), 1.5, 1.5);
        // Only the left and top edges of the rear sheet are drawn, so no line crosses the front
        // sheet.
        painter.drawPolyline(QPolygonF({{5, 16}, {5, 4}, {15, 4}}));
        break;
    case Glyph::Switch:
        strokeWith(painter, colour, 2.2);
        painter.drawLine(QPointF(4, 8), QPointF(18, 8));
        painter.drawPolyline(QPolygonF({{15, 4.5}, {19, 8}, {15, 11.5}}));
        painter.drawLine(QPointF(20, 16), QPointF(6, 16));
        painter.drawPolyline(QPolygonF({{9, 12.5}, {5, 16}, {9, 19.5}}));
        break;
    case Glyph::Power:
        strokeWith(painter, colour, 2.4);
        // Runs from 125 degrees round to 415, which is 55, so the 70-degree gap is centred on the
        // top, where the bar comes through.
        painter.drawArc(QRectF(4.5, 5, 15, 15), 125 * 16, 290 * 16);
        painter.drawLine(QPointF(12, 3.5), QPointF(12, 11.5));
        break;
    case Glyph::Eraser:
        fillWith(painter, colour);
        painter.drawPolygon(QPolygonF({{13, 4}, {20.5, 11.5}, {12.5, 19.5}, {8.5, 19.5}, {3.5, 14.5}}));
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawPolygon(QPolygonF({{8.5, 9}, {15, 15.5}, {11, 19.5}, {8.5, 19.5}, {3.5, 14.5}}));
        break;
    case Glyph::IdCard:
        strokeWith(painter, colour, 1.8);
        painter.drawRoundedRect(QRectF(2.5, 5, 19, 14), 2, 2);
        fillWith(painter, colour);
        painter.drawEllipse(QPointF(8, 10.5), 2.2, 2.2);
        painter.drawRoundedRect(QRectF(4.8, 13.5, 6.4, 3), 1.2, 1.2);
        painter.drawRect(QRectF(13, 9, 6, 1.8));
        painter.drawRect(QRectF(13, 13, 5, 1.8));
        break;
    case Glyph::Go:
        fillWith(painter, colour);
        painter.drawPolygon(QPolygonF({{4, 9}, {12, 9}, {12, 4.5}, {20.5, 12}, {12, 19.5}, {12, 15}, {4, 15}}));
        break;
    case Glyph::Flame: {
        fillWith(painter, colour);
        QPainterPath flame;
        flame.moveTo(12, 2.5);
        flame.cubicTo(14, 7, 19.5, 9, 19, 15);
        flame.cubicTo(18.5, 19.5, 15, 21.5, 12, 21.5);
        flame.cubicTo(8, 21.5, 5, 19, 5, 15);
        flame.cubicTo(5, 11.5, 7.5, 10, 8.5, 7.5);
        flame.cubicTo(9.5, 10, 10.5, 11, 11.5, 11);
        flame.cubicTo(11, 8, 11, 5, 12, 2.5);
        painter.drawPath(flame);
        painter.setBrush(QColor(255, 240, 160, 220));
        painter.drawEllipse(QPointF(12, 16.5), 3, 3.8);
        break;
    }
    case Glyph::Star: {
        fillWith(painter, colour);
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Even steps are the points at radius 10, odd ones the notches at 4.2, each 36 degrees
            // on. Step 0 is at -90 degrees, straight up in a y-down grid, at (12, 2.8).
            const qreal radius = i % 2 ? 4.2 : 10;
            const qreal angle = -M_PI / 2 + i * M_PI / 5;
            // The centre lies at 12.8 because a five-pointed star reaches less far down than up:
            // its lower points end near y 20.9.
            star << QPointF(12 + radius * std::cos(angle), 12.8 + radius * std::sin(angle));
        }
        painter.drawPolygon(star);
        break;
    }
    case Glyph::Folder:
        fillWith(painter, colour.darker(115));
        painter.drawRoundedRect(QRectF(2.5, 5, 9, 5), 1.5, 1.5);
        fillWith(painter, colour);
        painter.drawRoundedRect(QRectF(2.5, 7.5, 19, 12.5), 1.8, 1.8);
        break;
    case Glyph::Server:
        for (int i = 0; i < 3; ++i) {
            // Set again for each row, since the lamp drawn below leaves the brush green.
            fillWith(painter, colour);
            painter.drawRoundedRect(QRectF(4, 3.5 + i * 6, 16, 4.8), 1.2, 1.2);
            painter.setBrush(QColor(0x6d, 0xe0, 0x8c));
            painter.drawEllipse(QPointF(16.8, 5.9 + i * 6), 1.1, 1.1);
        }
        break;
    case Glyph::Download:
        strokeWith(painter, colour, 2.6);
        painter.drawLine(QPointF(12, 3.5), QPointF(12, 15));
        painter.drawPolyline(QPolygonF({{7, 10.5}, {12, 15.5}, {17, 10.5}}));
        painter.drawLine(QPointF(5, 20), QPointF(19, 20));
        break;
    case Glyph::Gamepad:
        fillWith(painter, colour);
        {
            QPainterPath pad;
            pad.addRoundedRect(QRectF(2.5, 7, 19, 10.5), 5, 5);
            QPainterPath holes;
            holes.addRect(QRectF(5.5, 11.4, 5, 1.8));
            holes.addRect(QRectF(7.1, 9.8, 1.8, 5));
            holes.addEllipse(QPointF(16, 10.8), 1.2, 1.2);
            holes.addEllipse(QPointF(18, 13.4), 1.2, 1.2);
            // The openings are subtracted, not painted over, so they show whatever lies behind the
            // glyph.
            painter.drawPath(pad.subtracted(holes));
        }
        break;
    case Glyph::Globe:
        strokeWith(painter, colour, 1.7);
        painter.drawEllipse(QPointF(12, 12), 9, 9);
        painter.drawEllipse(QPointF(12, 12), 4, 9);
        painter.drawLine(QPointF(3, 12), QPointF(21, 12));
        break;
    case Glyph::Cards:
        painter.setPen(QPen(colour.darker(160), 1));
        painter.setBrush(colour.darker(115));
        // The inner save keeps the tilt to the rear card. It is taken after pen and brush are set,
        // so the outline pen is still in place for the front card.
        painter.save();
        // Moving to (10, 13) first makes that point the pivot of the tilt; a negative angle turns
        // counter-clockwise.
        painter.translate(10, 13);
        painter.rotate(-14);
        painter.drawRoundedRect(QRectF(-6, -8.5, 11, 15), 1.8, 1.8);
        painter.restore();
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(10, 5, 11, 15), 1.8, 1.8);
        painter.setPen(Qt::NoPen);
        // Same value as skin::kRed but a separate literal, so a palette change has to be repeated
        // here.
        painter.setBrush(QColor(0xcf, 0x4a, 0x45));
        painter.drawEllipse(QPointF(15.5, 12.5), 2.5, 2.5);
        break;
    case Glyph::Dice:
        fillWith(painter, colour);
        painter.drawRoundedRect(QRectF(4, 4, 16, 16), 3.5, 3.5);
        painter.setBrush(QColor(0x21, 0x4d, 0x86));
        for (QPointF pip : {QPointF(8.5, 8.5), QPointF(12, 12), QPointF(15.5, 15.5)})
            painter.drawEllipse(pip, 1.6, 1.6);
        break;
    case Glyph::Lock:
        strokeWith(painter, colour, 2.2);
        // The half ellipse ends at y 8.5, where the two legs take over; they run to 11, half a
        // unit inside the body, so no gap shows.
        painter.drawArc(QRectF(7.5, 3.5, 9, 10), 0, 180 * 16);
        painter.drawLine(QPointF(7.5, 8.5), QPointF(7.5, 11));
        painter.drawLine(QPointF(16.5, 8.5), QPointF(16.5, 11));
        fillWith(painter, colour);
        painter.drawRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
        break;
    case Glyph::Table:
        fillWith(painter, colour);
        painter.drawEllipse(QRectF(3, 6, 18, 9));
        painter.drawRect(QRectF(10.8, 13, 2.4, 6));
        painter.drawRect(QRectF(7, 18.5, 10, 2));
        break;
    case Glyph::Gear: {
        fillWith(painter, colour);
        QPainterPath wheel;
        wheel.addEllipse(QPointF(12, 12), 6.5, 6.5);
        for (int i = 0; i < 8; ++i) {
            QPainterPath tooth;
            // The tooth is built pointing up from the origin, from radius 5 to 10, so it overlaps
            // the wheel of radius 6.5 by 1.5.
            tooth.addRoundedRect(QRectF(-1.8, -10, 3.6, 5), 0.8, 0.8);
            // The mapping turns the tooth about the origin first and then moves it to (12, 12).
            // Uniting merges the overlap; merely adding the paths would leave it empty under the
            // default odd-even fill.
            wheel = wheel.united(QTransform().translate(12, 12).rotate(45 * i).map(tooth));
        }
        QPainterPath hole;
        hole.addEllipse(QPointF(12, 12), 2.8, 2.8);
        painter.drawPath(wheel.subtracted(hole));
        break;
    }
    case Glyph::ChevronDown:
        strokeWith(painter, colour, 2.4);
        painter.drawPolyline(QPolygonF({{6.5, 9.5}, {12, 15}, {17.5, 9.5}}));
        break;
    case Glyph::TriangleUp:
        triangle(painter, colour, {12, 7.5}, {18, 15.5}, {6, 15.5});
        break;
    case Glyph::TriangleDown:
        triangle(painter, colour, {6, 8.5}, {18, 8.5}, {12, 16.5});
        break;
    case Glyph::TriangleLeft:
        triangle(painter, colour, {15.5, 6}, {15.5, 18}, {7.5, 12});
        break;
    case Glyph::TriangleRight:
        triangle(painter, colour, {8.5, 6}, {8.5, 18}, {16.5, 12});
        break;
    case Glyph::Grip:
        strokeWith(painter, colour, 1.6);
        for (qreal y : {9.0, 12.0, 15.0})
            painter.drawLine(QPointF(8, y), QPointF(16, y));
        break;
    case Glyph::Hourglass:
        strokeWith(painter, colour, 2);
        painter.drawLine(QPointF(6, 3.5), QPointF(18, 3.5));
        painter.drawLine(QPointF(6, 20.5), QPointF(18, 20.5));
        // strokeWith left no brush, so these two polygons are only outlines; fillWith must come
        // after them, for the sand.
        painter.drawPolygon(QPolygonF({{7.5, 3.5}, {16.5, 3.5}, {12, 12}}));
        painter.drawPolygon(QPolygonF({{7.5, 20.5}, {16.5, 20.5}, {12, 12}}));
        fillWith(painter, colour);
        painter.drawPolygon(QPolygonF({{9, 20}, {15, 20}, {12, 16}}));
        break;
    case Glyph::Phone:
        strokeWith(painter, colour, 2);
        painter.drawRoundedRect(QRectF(7, 2.5, 10, 19), 2.2, 2.2);
        painter.drawLine(QPointF(10.5, 18.3), QPointF(13.5, 18.3));
        break;
    }
    painter.restore();
}
