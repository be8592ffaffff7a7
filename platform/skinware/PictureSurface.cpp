/*
 * Turns an image into one or two bitmaps, each kept selected in a memory context of its own. From
 * gives either a complete surface or null, and DrawFrom lends the fitting context to the caller's
 * drawing function.
 */
#include "PictureSurface.h"

#include <algorithm>

namespace {

bool IsOpaque(const QImage& picture)
{
    // The conversion guarantees 32-bit pixels, without which reading a row as QRgb would be wrong.
    // A single pixel with alpha 254 settles the answer as false.
    QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        if (!std::all_of(row, row + pixels.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

}

std::unique_ptr<PictureSurface> PictureSurface::From(const QImage& picture)
{
    if (picture.isNull())
        return nullptr;
    std::unique_ptr<PictureSurface> surface(new PictureSurface);
    surface->m_width = picture.width();
    surface->m_height = picture.height();
    // From here on an early return destroys the half-made surface, and its destructor deletes the
    // bitmaps made so far.
    surface->m_stored = CreateBitmapFromPicture(picture);
    if (!surface->m_stored)
        return nullptr;
    if (!surface->m_storedSource.CreateCompatibleDC(nullptr))
        return nullptr;
    surface->m_storedSource.SelectObject(surface->m_stored);
    // An opaque picture gets no second bitmap; the null m_blended is what HasAlpha and DrawFrom go
    // by.
    if (!IsOpaque(picture)) {
        // CreateBitmapFromImage premultiplies, as alpha blending expects.
        surface->m_blended = CreateBitmapFromImage(picture.convertToFormat(QImage::Format_ARGB32));
        if (!surface->m_blended || !surface->m_blendedSource.CreateCompatibleDC(nullptr))
            return nullptr;
        surface->m_blendedSource.SelectObject(surface->m_blended);
    }
    return surface;
}

PictureSurface::~PictureSurface()
{
    // The contexts go first: they hold the bitmaps selected.
    m_storedSource.DeleteDC();
    m_blendedSource.DeleteDC();
    if (m_stored)
        DeleteObject(m_stored);
    if (m_blended)
        DeleteObject(m_blended);
}

BOOL PictureSurface::DrawFrom(CDC* target, const std::function<BOOL(CDC& source)>& draw, bool blended) const
{
    if (!target || !target->GetSafeHdc())
        return FALSE;
    // A blended draw of an opaque picture uses the stored pixels, which premultiplying by full
    // alpha would not change.
    return draw(blended && m_blended ? m_blendedSource : m_storedSource);
}
