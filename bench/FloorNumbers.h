// The numbers of the betting table benches' floors, laid as the views lay
// them from a strip of digit cells of equal width (the digits 0 to 9 first):
// the digits centred on (x, y), the rightmost at x + w * n / 2 - w.
#pragma once

#include <cstdint>

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

inline int FloorDigitCount(std::int64_t value)
{
    int count = 1;
    for (std::int64_t rest = value / 10; rest > 0; rest /= 10)
        ++count;
    return count;
}

// Draws the value's digits one cell at a time.
inline void DrawFloorNumber(QPainter& painter, const QImage& strip, int cells, std::int64_t value, int x, int y)
{
    const int w = strip.width() / cells, h = strip.height();
    int n = FloorDigitCount(value);
    int left = x + (n * w) / 2 - w;
    for (std::int64_t rest = value; n-- > 0; rest /= 10, left -= w)
        painter.drawImage(QPoint(left, y - h / 2), strip, QRect(int(rest % 10) * w, 0, w, h));
}

// The number as one picture and the place it goes, for a view that lays a
// number once and copies it while the value stays.
struct FloorNumber {
    QPoint at;
    QImage picture;
};

inline FloorNumber LayFloorNumber(const QImage& strip, int cells, std::int64_t value, int x, int y)
{
    const int w = strip.width() / cells, h = strip.height(), n = FloorDigitCount(value);
    FloorNumber number{QPoint(x + (n * w) / 2 - n * w, y - h / 2), QImage(n * w, h, QImage::Format_ARGB32_Premultiplied)};
    number.picture.fill(Qt::transparent);
    QPainter painter(&number.picture);
    DrawFloorNumber(painter, strip, cells, value, n * w - (n * w) / 2, h / 2);
    return number;
}
