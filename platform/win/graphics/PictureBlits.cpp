#include "PictureBlits.h"

#include <algorithm>

#include "ColourKeyMask.h"

namespace {

bool DestinationUsable(const QImage& destination)
{
    return destination.format() == QImage::Format_ARGB32 || destination.format() == QImage::Format_RGB32;
}

// The source as 32-bit pixels, and a private copy when it shares the
// destination's pixels, so an overlapping copy reads what was there before.
QImage SourcePixels(const QImage& destination, const QImage& source)
{
    QImage pixels = source;
    if (pixels.format() != QImage::Format_ARGB32 && pixels.format() != QImage::Format_RGB32)
        pixels = source.convertToFormat(QImage::Format_ARGB32);
    if (&source == &destination || pixels.constBits() == destination.constBits())
        pixels = pixels.copy();
    return pixels;
}

// Calls put(destinationRow, x, sourceRow, sourceX) for every target pixel
// that may be written. Each target pixel maps to the source pixel under its
// centre.
template <class Put>
bool ForEachPixel(QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
                  const QRegion* clip, Put put)
{
    if (!DestinationUsable(destination) || target.width() <= 0 || target.height() <= 0 || sourceRect.width() <= 0
        || sourceRect.height() <= 0 || !source.rect().contains(sourceRect))
        return false;
    QRegion area = QRegion(target) & QRegion(destination.rect());
    if (clip)
        area &= *clip;
    const std::int64_t tw = target.width(), th = target.height();
    const std::int64_t sw = sourceRect.width(), sh = sourceRect.height();
    for (const QRect& part : area) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            int sy = sourceRect.top() + int((2 * std::int64_t(y - target.top()) + 1) * sh / (2 * th));
            auto* row = reinterpret_cast<QRgb*>(destination.scanLine(y));
            const auto* sourceRow = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
            for (int x = part.left(); x <= part.right(); ++x) {
                int sx = sourceRect.left() + int((2 * std::int64_t(x - target.left()) + 1) * sw / (2 * tw));
                put(row, x, sourceRow, sx, sy);
            }
        }
    }
    return true;
}

unsigned Scale(unsigned value, unsigned factor)
{
    return (value * factor + 127) / 255;
}

}

bool KeyedCopy(QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
               COLORREF key, const QRegion* clip)
{
    QImage pixels = SourcePixels(destination, source);
    std::shared_ptr<const ColourKeyMask> mask = ColourKeyMaskFor(source, key);
    const QRgb forced = destination.format() == QImage::Format_RGB32 ? 0xFF000000u : 0;
    return ForEachPixel(destination, target, pixels, sourceRect, clip,
                        [&](QRgb* row, int x, const QRgb* sourceRow, int sx, int sy) {
                            if (mask->drawn(sx, sy))
                                row[x] = sourceRow[sx] | forced;
                        });
}

bool AlphaBlendCopy(QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
                    BYTE constantAlpha, bool sourceAlpha, const QRegion* clip)
{
    QImage pixels = SourcePixels(destination, source);
    const bool opaqueDestination = destination.format() == QImage::Format_RGB32;
    const unsigned constant = constantAlpha;
    return ForEachPixel(destination, target, pixels, sourceRect, clip,
                        [&](QRgb* row, int x, const QRgb* sourceRow, int sx, int) {
                            QRgb from = sourceRow[sx];
                            QRgb below = row[x];
                            unsigned alpha = sourceAlpha ? Scale(qAlpha(from), constant) : constant;
                            unsigned keep = 255 - alpha;
                            QRgb result = 0;
                            for (int shift = 0; shift < 32; shift += 8) {
                                unsigned value = Scale((from >> shift) & 0xFF, constant)
                                    + Scale((below >> shift) & 0xFF, keep);
                                result |= QRgb(std::min(value, 255u)) << shift;
                            }
                            row[x] = opaqueDestination ? result | 0xFF000000u : result;
                        });
}
