/*
 * Draws images into a device context's own pixel memory. The DrawImage overloads only work out a
 * target and a source rectangle; Draw then checks them, cuts the source to the image, moves the
 * target by the context's origin and blends under its clip. Failures go through Record, which
 * keeps the latest one until GetLastStatus reads it. The object holds just the handle, so each
 * draw tests again that the context is alive.
 */
#include "GdiplusGraphics.h"

#include <cmath>
#include <cstdint>

#include "DeviceContext.h"
#include "PictureBlits.h"

namespace Gdiplus {

namespace {

// A device context's pixels as stored, sharing its memory: its 32-bit
// bitmaps are premultiplied and are written byte for byte, as the other
// copies of the layer do.
QImage StoredPixels(QImage& image)
{
    QImage::Format format = image.format() == QImage::Format_ARGB32_Premultiplied ? QImage::Format_ARGB32 : image.format();
    // The result borrows the memory of `image` and must not outlive it. The non-const bits()
    // detaches shared data first, so writes land in `image` itself.
    return QImage(image.bits(), image.width(), image.height(), image.bytesPerLine(), format);
}

// Rounds the two edges, not the size, so that adjoining rectangles meet: x 0.4 with width 1.2 runs
// from 0 to 2, though the width alone would round to 1.
QRect Rounded(REAL x, REAL y, REAL width, REAL height)
{
    int left = int(std::lround(x)), top = int(std::lround(y));
    return QRect(left, top, int(std::lround(x + width)) - left, int(std::lround(y + height)) - top);
}

}

Graphics::Graphics(HDC dc) : m_dc(dc)
{
    // A constructor returns no status, so a dead context is noted for GetLastStatus.
    if (!IsLiveDC(dc))
        m_lastStatus = InvalidParameter;
}

Graphics* Graphics::FromHDC(HDC dc)
{
    // The caller owns the new object and must delete it.
    return new Graphics(dc);
}

Status Graphics::GetLastStatus() const
{
    Status status = m_lastStatus;
    // Reading clears the status, so a second call returns Ok unless something failed in between.
    m_lastStatus = Ok;
    return status;
}

// Success does not wipe out an earlier failure, so one GetLastStatus call after several draws
// still shows that one went wrong.
Status Graphics::Record(Status status) const
{
    if (status != Ok)
        m_lastStatus = status;
    return status;
}

Status Graphics::Draw(Image* image, const QRect& target, const QRect& source)
{
    if (!image || !IsLiveDC(m_dc) || !m_dc->surface)
        return Record(InvalidParameter);
    if (image->IsLocked())
        return Record(WrongState);
    if (target.width() <= 0 || target.height() <= 0 || source.width() <= 0 || source.height() <= 0)
        return Record(InvalidParameter);
    const QImage& pixels = image->Pixels();
    // A source part reaching outside the image draws what lies inside it,
    // at the place it would have had.
    QRect inside = source & pixels.rect();
    // A source part wholly outside the image is no error; there is simply nothing to draw.
    if (inside.isEmpty())
        return Ok;
    QRect placed = target;
    if (inside != source) {
        // Maps a source column to the target, in 64 bits so that the product cannot overflow. A
        // source from -2, 10 wide, stretched to 20 pixels at 0, has its first real column 0 at 2 *
        // 20 / 10 = 4.
        auto mapX = [&](int sx) { return target.left() + int(std::int64_t(sx - source.left()) * target.width() / source.width()); };
        auto mapY = [&](int sy) { return target.top() + int(std::int64_t(sy - source.top()) * target.height() / source.height()); };
        int left = mapX(inside.left()), top = mapY(inside.top());
        // The far edges come from left + width, since QRect's right() and bottom() lie one pixel
        // short of them.
        placed = QRect(left, top, mapX(inside.left() + inside.width()) - left, mapY(inside.top() + inside.height()) - top);
        if (placed.isEmpty())
            return Ok;
    }
    HDC__& dc = *m_dc;
    QImage destination = StoredPixels(*dc.surface);
    QRegion clip = dc.EffectiveClip();
    // The blend takes premultiplied sources.
    const QImage premultiplied = image->PremultipliedPixels();
    // This view borrows the pixels of `premultiplied`, which must stay alive until the blend is
    // done. The ARGB32 label keeps the stored bytes as they are, matching the destination's.
    QImage source32(premultiplied.constBits(), premultiplied.width(), premultiplied.height(),
                    premultiplied.bytesPerLine(), QImage::Format_ARGB32);
    bool drawn = AlphaBlendCopy(destination, placed.translated(dc.state.origin), source32, inside, 255, true, &clip);
    return drawn ? Ok : Record(GenericError);
}

Status Graphics::DrawImage(Image* image, INT x, INT y)
{
    // Null must be caught here, because the image's size is read before Draw can test the pointer.
    if (!image)
        return Record(InvalidParameter);
    return Draw(image, QRect(x, y, INT(image->GetWidth()), INT(image->GetHeight())),
                QRect(0, 0, INT(image->GetWidth()), INT(image->GetHeight())));
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height)
{
    if (!image)
        return Record(InvalidParameter);
    return Draw(image, QRect(x, y, width, height), QRect(0, 0, INT(image->GetWidth()), INT(image->GetHeight())));
}

Status Graphics::DrawImage(Image* image, const Rect& target)
{
    return DrawImage(image, target.X, target.Y, target.Width, target.Height);
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height)
{
    if (!image)
        return Record(InvalidParameter);
    return Draw(image, Rounded(x, y, width, height), QRect(0, 0, INT(image->GetWidth()), INT(image->GetHeight())));
}

Status Graphics::DrawImage(Image* image, const RectF& target)
{
    return DrawImage(image, target.X, target.Y, target.Width, target.Height);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT sourceX, INT sourceY, INT sourceWidth, INT sourceHeight,
                           Unit sourceUnit)
{
    if (sourceUnit != UnitPixel)
        return Record(NotImplemented);
    // Both rectangles have the same size, so nothing is stretched. The image is not touched before
    // Draw, which does the null test.
    return Draw(image, QRect(x, y, sourceWidth, sourceHeight), QRect(sourceX, sourceY, sourceWidth, sourceHeight));
}

Status Graphics::DrawImage(Image* image, const Rect& target, INT sourceX, INT sourceY, INT sourceWidth,
                           INT sourceHeight, Unit sourceUnit, const void* imageAttributes)
{
    // Attributes are refused rather than ignored, so the caller learns that they had no effect.
    if (sourceUnit != UnitPixel || imageAttributes)
        return Record(NotImplemented);
    return Draw(image, QRect(target.X, target.Y, target.Width, target.Height),
                QRect(sourceX, sourceY, sourceWidth, sourceHeight));
}

}
