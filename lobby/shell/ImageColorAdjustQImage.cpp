#include "ImageColorAdjustQImage.h"

#include <QImage>
#include <QtGlobal>

#include "ImageColorAdjust.h"

// Format_ARGB32 and Format_RGB32 keep each pixel as one native 32-bit word
// 0xAARRGGBB, which is blue, green, red, alpha in memory only on a
// little-endian machine.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "pixel words must lie as blue, green, red, alpha bytes");

bool AdjustImageColor(QImage& picture, int hueShift, int saturationPercent, int lightnessPercent)
{
    if (picture.isNull())
        return false;
    // Pictures of other formats are worked on as non-premultiplied ARGB and
    // converted back afterwards, whatever the adjustment did.
    const QImage::Format format = picture.format();
    const bool converted = format != QImage::Format_ARGB32 && format != QImage::Format_RGB32;
    if (converted)
        picture.convertTo(QImage::Format_ARGB32);

    PixelBuffer buffer;
    buffer.pixels = picture.bits();
    buffer.width = picture.width();
    buffer.height = picture.height();
    buffer.stride = static_cast<int>(picture.bytesPerLine());
    const bool adjusted = AdjustImageColor(buffer, hueShift, saturationPercent, lightnessPercent);

    if (converted)
        picture.convertTo(format);
    return adjusted;
}
