// GDI+ drawing into a device context: images drawn at their own size,
// stretched into a rectangle, or a part of the source into a rectangle.
// Images are drawn over what is there by their alpha, clipped by the
// device context's clip and placed by its viewport origin. A stretched image
// takes, for each target pixel, the source pixel under its centre, so the
// result is exact and the same on every machine (the skins stretch bands of
// one colour, where smoothing would change nothing but the ends).
#pragma once

#include "GdiplusImage.h"
#include "GdiplusTypes.h"

namespace Gdiplus {

class Graphics {
public:
    explicit Graphics(HDC dc);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    static Graphics* FromHDC(HDC dc);

    Status DrawImage(Image* image, INT x, INT y);
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
    Status DrawImage(Image* image, const Rect& target);
    Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
    Status DrawImage(Image* image, const RectF& target);
    // The source part (sourceX, sourceY, sourceWidth, sourceHeight) at its
    // own size at (x, y); the unit must be UnitPixel.
    Status DrawImage(Image* image, INT x, INT y, INT sourceX, INT sourceY, INT sourceWidth, INT sourceHeight,
                     Unit sourceUnit);
    // The source part stretched into `target`; the unit must be UnitPixel,
    // and image attributes are not supported (they must be null).
    Status DrawImage(Image* image, const Rect& target, INT sourceX, INT sourceY, INT sourceWidth, INT sourceHeight,
                     Unit sourceUnit, const void* imageAttributes = nullptr);

    Status GetLastStatus() const;

private:
    Status Draw(Image* image, const QRect& target, const QRect& source);
    Status Record(Status status) const;

    HDC m_dc;
    mutable Status m_lastStatus = Ok;
};

}
