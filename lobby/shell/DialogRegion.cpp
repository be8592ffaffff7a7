/*
 * Paints a picture's fully transparent pixels in the key colour, then has the region cut from all
 * that is not key.
 */
#include "DialogRegion.h"

#include "KeyedRegion.h"
#include "QtRegion.h"

HRGN BuildWindowRegion(const QImage& picture, COLORREF key, CSize* size)
{
    if (picture.isNull())
        return nullptr;
    if (size)
        *size = CSize(picture.width(), picture.height());
    // Works on a 32-bit copy that can be overwritten in place; the caller's picture keeps its
    // transparent pixels.
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyPixel = 0xFF000000u | KeyPixel(key);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                row[x] = keyPixel;
        }
    }
    return CreateRegionHandle(PictureRegion(keyed, key));
}
