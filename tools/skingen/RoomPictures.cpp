/*
 * Paints the table, its playing look and the emoticon strip, and lists them together with the
 * window's pictures for the generator. The table and the playing look take the same felt
 * rectangle, so one drawn over the other at the same origin lines up. The emoticons share one
 * painter across the whole strip, and each drawing sets its own pen and brush before using them.
 * The list ties each painter function to a path, size, format and transparency rule, and those
 * sizes have to fit the fixed coordinates used here.
 */
#include "RoomPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "PaintKit.h"
#include "Palette.h"
#include "RoomWindowPictures.h"

namespace room_skin {

namespace {

// The grid's background behind every cell (the table picture's top-left
// pixel gives the grid its colour).
const QColor kGridBack {0x1a, 0x2a, 0x3b};
// The felt's centre is (92, 71), and the chairs lie 68 to each side of it and 51 above and below.
// The top chair ends at 20 + 15 + 0.75 = 35.75 with its outline, just clear of the rim, which
// starts at 36. Moving or growing one of them means checking the other.
const QRectF kFelt(46, 38, 92, 66);
// Chair centres, as the grid's click areas lie: top, right, bottom, left.
const QPointF kChairs[4] = {{92, 20}, {160, 71}, {92, 122}, {24, 71}};

// Draws the cloth with its rim and a fine inner line; the colours come from the caller, so the
// idle and playing tables keep exactly the same shape.
void paintFelt(QPainter& painter, const QColor& inner, const QColor& outer, const QColor& rim)
{
    // The radius is 92 * 0.7 = 64.4, more than the 46 to the side edges, so the cloth darkens
    // towards the rim without fully reaching the outer colour.
    QRadialGradient cloth(kFelt.center(), kFelt.width() * 0.7);
    cloth.setColorAt(0, inner);
    cloth.setColorAt(1, outer);
    QPainterPath table;
    table.addRoundedRect(kFelt, 20, 20);
    // A 4-pixel pen is centred on the path, so the rim reaches 2 pixels outside kFelt, from 44 to
    // 140 across.
    painter.setPen(QPen(rim, 4));
    painter.setBrush(cloth);
    painter.drawPath(table);
    painter.setPen(QPen(rim.lighter(140), 1));
    painter.setBrush(Qt::NoBrush);
    // Insetting by 4 and cutting the corner radius from 20 to 16 keeps the inner line parallel to
    // the rim around the corners.
    painter.drawRoundedRect(kFelt.adjusted(4, 4, -4, -4), 16, 16);
}

void Table(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // The ground must come first: it covers the whole canvas, which gives this opaque picture its
    // top-left pixel in kGridBack.
    painter.fillRect(canvas.rect(), kGridBack);
    // A soft shadow under the table.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRoundedRect(kFelt.translated(3, 4), 20, 20);
    paintFelt(painter, QColor(0x3f, 0xa3, 0x4f), QColor(0x23, 0x6b, 0x30), QColor(0x7a, 0x4d, 0x1f));
    for (const QPointF& centre : kChairs) {
        // Moving the gradient's centre 4 pixels up and left lights the seat from that side, while
        // the ellipse stays on the chair's centre.
        QRadialGradient seat(centre - QPointF(4, 4), 18);
        seat.setColorAt(0, QColor(0x77, 0x86, 0x94));
        seat.setColorAt(1, QColor(0x4a, 0x56, 0x62));
        painter.setPen(QPen(QColor(0x9a, 0xa8, 0xb4), 1.5));
        painter.setBrush(seat);
        painter.drawEllipse(centre, 15, 15);
    }
}

// Paints only the felt area and a yellow halo around it, with no ground fill, since this picture
// keeps its alpha and lies over the table.
void Playing(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf0, 0xc8, 0x36, 90));
    // The halo grows the felt by 5 on each side and its corners from 20 to 25, so it shows as an
    // even band outside the rim.
    painter.drawRoundedRect(kFelt.adjusted(-5, -5, 5, 5), 25, 25);
    paintFelt(painter, QColor(0xd9, 0x8e, 0x3a), QColor(0x9a, 0x55, 0x1e), QColor(0xf0, 0xc8, 0x36));
}

// One emoticon in a 24-pixel cell: a face with its own eyes and mouth, or
// a symbol for the last few.
void emoticon(QPainter& painter, int index, const QRectF& cell)
{
    // All shapes are offsets from the cell's centre, so the same code serves any cell; for index 2
    // the cell starts at x 48 and the centre is (60, 12).
    const QPointF c = cell.center();
    painter.setRenderHint(QPainter::Antialiasing);
    if (index >= 16) {
        painter.setPen(Qt::NoPen);
        if (index == 16 || index == 17) {
            // A heart, or a rose as a red bud on a stem.
            if (index == 17) {
                // The stem goes down before the bud, which then covers its upper end: the bud's
                // point lies 6 below the centre, the stem runs from 2 to 10.
                painter.setPen(QPen(QColor(0x2f, 0x8f, 0x3f), 2));
                painter.drawLine(c + QPointF(0, 2), c + QPointF(0, 10));
                painter.setPen(Qt::NoPen);
            }
            QPainterPath heart;
            // The shape spans 2 * r to each side, so 5.5 makes the heart 22 wide in its 24-pixel
            // cell. The rose's smaller bud is also raised by 3 to make room for the stem.
            const qreal r = index == 16 ? 5.5 : 4.5;
            const QPointF top = index == 16 ? c : c - QPointF(0, 3);
            heart.addEllipse(top + QPointF(-r, -r * 0.6), r, r);
            heart.addEllipse(top + QPointF(r, -r * 0.6), r, r);
            QPolygonF tip {top + QPointF(-2 * r, -r * 0.2), top + QPointF(2 * r, -r * 0.2), top + QPointF(0, 2 * r)};
            heart.addPolygon(tip);
            painter.setBrush(QColor(0xe0, 0x30, 0x48));
            painter.drawPath(heart.simplified());
        } else if (index == 18) {
            painter.setBrush(QColor(0xff, 0xb0, 0x20));
            for (int ray = 0; ray < 8; ++ray) {
                // Each ray starts again from the unrotated painter; without save and restore the
                // angles and shifts would add up from ray to ray. The rays end 6 from the centre,
                // where the disc begins.
                painter.save();
                painter.translate(c);
                painter.rotate(45 * ray);
                painter.drawRect(QRectF(-1.2, -11, 2.4, 5));
                painter.restore();
            }
            painter.drawEllipse(c, 6, 6);
        } else if (index == 20) {
            // The loudspeaker's mark: a red horn with its handle and two
            // sound arcs.
            painter.setBrush(QColor(0xe0, 0x38, 0x30));
            const QPolygonF horn {c + QPointF(-9, -3), c + QPointF(-3, -3), c + QPointF(4, -9), c + QPointF(4, 9),
                                  c + QPointF(-3, 3), c + QPointF(-9, 3)};
            painter.drawPolygon(horn);
            painter.setBrush(QColor(0x8a, 0x20, 0x18));
            painter.drawRect(QRectF(c + QPointF(-7, 3), QSizeF(3, 5)));
            painter.setPen(QPen(QColor(0xe0, 0x38, 0x30), 1.6, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, from three o'clock and
            // anticlockwise, so this runs from -60 to +60 degrees, opening towards the horn.
            painter.drawArc(QRectF(c + QPointF(2, -6), QSizeF(8, 12)), -60 * 16, 120 * 16);
            painter.drawArc(QRectF(c + QPointF(3, -10), QSizeF(11, 20)), -60 * 16, 120 * 16);
        } else {
            // A coin with its square hole.
            painter.setPen(QPen(QColor(0x8a, 0x5a, 0x10), 1.5));
            painter.setBrush(QColor(0xe6, 0xb8, 0x3c));
            painter.drawEllipse(c, 10, 10);
            painter.setBrush(QColor(0xff, 0, 0xff, 0));
            painter.drawRect(QRectF(c - QPointF(3, 3), QSizeF(6, 6)));
        }
        return;
    }
    // From here on come the faces, index 0 to 15. They share this head, and index then picks eyes
    // and mouth separately, so a new face needs checking in both places.
    QRadialGradient skin(c - QPointF(3, 3), 12);
    skin.setColorAt(0, QColor(0xff, 0xe8, 0x70));
    skin.setColorAt(1, QColor(0xf0, 0xb0, 0x20));
    painter.setPen(QPen(QColor(0xc0, 0x80, 0x10), 1));
    painter.setBrush(skin);
    painter.drawEllipse(c, 10.5, 10.5);
    const QColor ink(0x5a, 0x30, 0x10);
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(ink);
    const QPointF leftEye = c + QPointF(-4, -3);
    const QPointF rightEye = c + QPointF(4, -3);
    // Eyes: dots, closed arcs (laughing, sleeping, dizzy) or shades.
    if (index == 1 || index == 11 || index == 13) {
        painter.setBrush(Qt::NoBrush);
        // Half a turn from three o'clock draws only the upper half of the ellipse, a lid curved
        // upwards.
        painter.drawArc(QRectF(leftEye - QPointF(2, 1), QSizeF(4, 3)), 0, 180 * 16);
        painter.drawArc(QRectF(rightEye - QPointF(2, 1), QSizeF(4, 3)), 0, 180 * 16);
    } else if (index == 7) {
        painter.setBrush(QColor(0x20, 0x20, 0x28));
        painter.drawRoundedRect(QRectF(c + QPointF(-8, -5), QSizeF(7, 4)), 1, 1);
        painter.drawRoundedRect(QRectF(c + QPointF(1, -5), QSizeF(7, 4)), 1, 1);
    } else if (index == 12) {
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(leftEye - QPointF(1.5, 1.5), leftEye + QPointF(1.5, 1.5));
        painter.drawLine(leftEye - QPointF(1.5, -1.5), leftEye + QPointF(1.5, -1.5));
        painter.drawLine(rightEye - QPointF(1.5, 1.5), rightEye + QPointF(1.5, 1.5));
        painter.drawLine(rightEye - QPointF(1.5, -1.5), rightEye + QPointF(1.5, -1.5));
    } else if (index == 9) {
        // A wink: the left eye stays a dot and the right one becomes a short level line.
        painter.drawEllipse(leftEye, 1.4, 1.4);
        painter.drawLine(rightEye - QPointF(2, 0), rightEye + QPointF(2, 0));
    } else {
        // Index 6 gets wider eyes to go with the round open mouth it is given below.
        const qreal size = index == 6 ? 2.0 : 1.4;
        painter.drawEllipse(leftEye, size, size);
        painter.drawEllipse(rightEye, size, size);
    }
    // Mouths.
    painter.setBrush(Qt::NoBrush);
    const QRectF smile(c + QPointF(-5, -1), QSizeF(10, 8));
    // The ink pen set for the eyes is still active. Cases that need another pen, for a tear,
    // cheeks or the plus sign, change it only after the mouth is drawn.
    switch (index) {
    case 1:
    case 14:
        painter.setBrush(QColor(0xc0, 0x30, 0x30));
        // A chord closes the lower half with a straight edge, giving an open mouth that can be
        // filled; an arc would have only a line.
        painter.drawChord(smile, 180 * 16, 180 * 16);
        break;
    case 4:
    case 5:
        // The upper half of an ellipse below the centre turns the mouth's corners down. Index 4
        // adds a tear, index 5 brows that slope down towards the nose.
        painter.drawArc(QRectF(c + QPointF(-4, 4), QSizeF(8, 6)), 0, 180 * 16);
        if (index == 4) {
            painter.setPen(QPen(QColor(0x40, 0x90, 0xe0), 1.6));
            painter.drawLine(leftEye + QPointF(0, 2), leftEye + QPointF(0, 6));
        } else {
            painter.drawLine(leftEye + QPointF(-2, -3), leftEye + QPointF(2, -2));
            painter.drawLine(rightEye + QPointF(2, -3), rightEye + QPointF(-2, -2));
        }
        break;
    case 6:
    case 10:
        painter.drawEllipse(c + QPointF(0, 5), 2.2, 2.5);
        break;
    case 11:
        painter.drawLine(c + QPointF(-3, 5), c + QPointF(3, 5));
        break;
    case 2:
        painter.drawArc(QRectF(c + QPointF(-3, 1), QSizeF(6, 5)), 180 * 16, 180 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xff, 0x70, 0x70, 150));
        painter.drawEllipse(c + QPointF(-6, 3), 2.5, 1.6);
        painter.drawEllipse(c + QPointF(6, 3), 2.5, 1.6);
        break;
    case 15:
        painter.drawArc(smile, 200 * 16, 140 * 16);
        painter.setPen(QPen(QColor(0x30, 0xa0, 0x40), 2));
        // Two 7-pixel strokes crossing 5 in from the cell's right edge and 4.5 down make a plus
        // beside the face.
        painter.drawLine(QPointF(cell.right() - 5, cell.top() + 1), QPointF(cell.right() - 5, cell.top() + 8));
        painter.drawLine(QPointF(cell.right() - 8.5, cell.top() + 4.5), QPointF(cell.right() - 1.5, cell.top() + 4.5));
        break;
    default:
        painter.drawArc(smile, 200 * 16, 140 * 16);
        break;
    }
}

// The index chooses both the drawing and the place in the strip. The 21 cells of 24 pixels fill
// exactly the width of 21 * 24 given in Pictures(), so a further emoticon means changing both.
void Emoticons(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // The picker's twenty emoticons, then the loudspeaker's mark.
    for (int index = 0; index < 21; ++index)
        emoticon(painter, index, QRectF(24 * index, 0, 24, 24));
}

} // namespace

// The window's pictures are copied in after the three listed here. The table's 0x1a2a3b repeats
// kGridBack by hand, so the two must change together.
std::vector<SkinPicture> Pictures()
{
    constexpr OutputRoot kFolder = OutputRoot::ProgramFolder;
    std::vector<SkinPicture> pictures {
        {kFolder, "Skin/Room/table4.PNG", 184, 150, PictureFormat::Png, Transparency::Opaque, 0x1a2a3b, Table},
        {kFolder, "Skin/Room/playing.PNG", 184, 150, PictureFormat::Png, Transparency::Alpha, 0, Playing},
        {kFolder, "Skin/Hall/Expression.png", 21 * 24, 24, PictureFormat::Png, Transparency::Alpha, 0, Emoticons},
    };
    const std::vector<SkinPicture> window = WindowPictures();
    pictures.insert(pictures.end(), window.begin(), window.end());
    return pictures;
}

} // namespace room_skin
