#include "QtRegion.h"

#include <vector>

#include "KeyedRegion.h"

QRegion ToQRegion(const Region& region)
{
    // The rectangles are already in the banded order QRegion keeps, so
    // they are handed over in one call instead of being united one by one.
    std::vector<QRect> rects;
    rects.reserve(region.rects().size());
    for (const RECT& rect : region.rects())
        rects.emplace_back(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    QRegion result;
    if (!rects.empty())
        result.setRects(rects.data(), int(rects.size()));
    return result;
}

Region PictureRegion(const QImage& picture, COLORREF key, int width, int height)
{
    QImage pixels = picture;
    if (pixels.format() != QImage::Format_ARGB32 && pixels.format() != QImage::Format_RGB32)
        pixels = picture.convertToFormat(QImage::Format_ARGB32);
    if (pixels.isNull())
        return Region();
    PixelView view;
    view.pixels = reinterpret_cast<const std::uint32_t*>(pixels.constBits());
    view.width = width < 0 ? pixels.width() : std::min(width, pixels.width());
    view.height = height < 0 ? pixels.height() : std::min(height, pixels.height());
    view.stride = pixels.bytesPerLine() / 4;
    return KeyedRegion(view, key);
}
