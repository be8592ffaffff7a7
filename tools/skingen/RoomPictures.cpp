#include "RoomPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "PaintKit.h"
#include "Palette.h"

namespace room_skin {

namespace {

// The grid's background behind every cell (the table picture's top-left
// pixel gives the grid its colour).
const QColor kGridBack {0x1a, 0x2a, 0x3b};
const QRectF kFelt(46, 38, 92, 66);
// Chair centres, as the grid's click areas lie: top, right, bottom, left.
const QPointF kChairs[4] = {{92, 20}, {160, 71}, {92, 122}, {24, 71}};

void paintFelt(QPainter& painter, const QColor& inner, const QColor& outer, const QColor& rim)
{
    QRadialGradient cloth(kFelt.center(), kFelt.width() * 0.7);
    cloth.setColorAt(0, inner);
    cloth.setColorAt(1, outer);
    QPainterPath table;
    table.addRoundedRect(kFelt, 20, 20);
    painter.setPen(QPen(rim, 4));
    painter.setBrush(cloth);
    painter.drawPath(table);
    painter.setPen(QPen(rim.lighter(140), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(kFelt.adjusted(4, 4, -4, -4), 16, 16);
}

void Table(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(canvas.rect(), kGridBack);
    // A soft shadow under the table.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRoundedRect(kFelt.translated(3, 4), 20, 20);
    paintFelt(painter, QColor(0x3f, 0xa3, 0x4f), QColor(0x23, 0x6b, 0x30), QColor(0x7a, 0x4d, 0x1f));
    for (const QPointF& centre : kChairs) {
        QRadialGradient seat(centre - QPointF(4, 4), 18);
        seat.setColorAt(0, QColor(0x77, 0x86, 0x94));
        seat.setColorAt(1, QColor(0x4a, 0x56, 0x62));
        painter.setPen(QPen(QColor(0x9a, 0xa8, 0xb4), 1.5));
        painter.setBrush(seat);
        painter.drawEllipse(centre, 15, 15);
    }
}

void Playing(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf0, 0xc8, 0x36, 90));
    painter.drawRoundedRect(kFelt.adjusted(-5, -5, 5, 5), 25, 25);
    paintFelt(painter, QColor(0xd9, 0x8e, 0x3a), QColor(0x9a, 0x55, 0x1e), QColor(0xf0, 0xc8, 0x36));
}

} // namespace

std::vector<SkinPicture> Pictures()
{
    constexpr OutputRoot kFolder = OutputRoot::ProgramFolder;
    return {
        {kFolder, "Skin/Room/table4.PNG", 184, 150, PictureFormat::Png, Transparency::Opaque, 0x1a2a3b, Table},
        {kFolder, "Skin/Room/playing.PNG", 184, 150, PictureFormat::Png, Transparency::Alpha, 0, Playing},
    };
}

} // namespace room_skin
