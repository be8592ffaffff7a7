// The pictures of a table bench's floor, loaded as the game views hold them:
// converted once to the format QPainter draws them fastest in, so that the
// floor's QPainter draws without converting per frame. A keyed picture has
// its magenta key colour (0xFF00FF) made transparent, as the views'
// transparent blits leave those pixels out; a plain one is drawn whole with
// its own alpha; an opaque one (which the views copy whole, alpha unread)
// is copied like the window's opaque pixels. Loading happens before the
// timed loops, so what the floors measure is their drawing alone.
#pragma once

#include <QImage>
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
