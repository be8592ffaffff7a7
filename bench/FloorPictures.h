// The pictures of a table bench's floor, loaded as the game views hold them:
// converted once to the format QPainter draws them fastest in, so that the
// floor's QPainter draws without converting per frame. A keyed picture has
// its magenta key colour (0xFF00FF) made transparent, as the views'
// transparent blits leave those pixels out; a plain one is drawn whole with
// its own alpha; an opaque one (which the views copy whole, alpha unread)
// is copied like the window's opaque pixels. Loading happens before the
// timed loops, so what the floors measure is their drawing alone.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

inline QImage PlainFloorPicture(const QString& path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

inline QImage OpaqueFloorPicture(const QString& path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

inline QImage KeyedFloorPicture(const QString& path)
{
    QImage picture = PlainFloorPicture(path);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((row[x] & 0xFFFFFF) == 0xFF00FF)
                row[x] = 0;
    }
    return picture;
}

// The tables' count-down as their floors lay it once before timing: its
// back with `margin` pixels of room around it for the face, the face's
// disc and the seconds in the table's pen.
inline QImage LayFloorTimer(const QImage& back, int margin, const QFont& font, QColor pen, QPoint discCentre,
                            QRect secondsPlace)
{
    QImage timer(back.width() + 2 * margin, back.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    timer.fill(Qt::transparent);
    QPainter p(&timer);
    p.drawImage(QPoint(margin, margin), back);
    p.setFont(font);
    p.setPen(pen);
    p.setBrush(QColor(250, 240, 200));
    p.drawEllipse(discCentre, 18, 18);
    p.drawText(secondsPlace, Qt::AlignCenter, "20");
    return timer;
}

// The banker tables' score board with the banker's and the player's score
// on it, laid once before timing.
inline QImage LayFloorScoreBoard(const QImage& board, const QFont& font, QRect bankerPlace, QRect playerPlace)
{
    QImage laid = board;
    QPainter p(&laid);
    p.setFont(font);
    p.setPen(QColor(255, 234, 0));
    p.drawText(bankerPlace, Qt::AlignCenter, "1234,5678");
    p.drawText(playerPlace, Qt::AlignCenter, "-1234,5678");
    return laid;
}
