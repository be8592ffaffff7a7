// Copies between device contexts. Plain, stretched, colour-keyed and alpha
// copies are computed per pixel, so their results are exact and the same on
// every machine; only the smoothed stretch (HALFTONE) goes through QPainter.
// The colour-keyed and alpha copies are the picture copies of PictureBlits.h.
// Stretching maps each target pixel to the source pixel under its centre.
#include <algorithm>
#include <vector>

#include "CDC.h"
#include "DeviceContext.h"
#include "DrawingOps.h"
#include "PictureBlits.h"
#include "PixelRows.h"

namespace {

constexpr QRgb kOpaque = 0xFF000000u;

struct CopyGeometry {
    QRect target;       // device coordinates of the target
    QRect source;       // device coordinates in the source
};

// The source pixels, copied first when source and target share a surface
// so that an overlapping copy reads what was there before it.
std::shared_ptr<const QImage> SourcePixels(const HDC__& target, const HDC__& source)
{
    if (source.surface != target.surface)
        return source.surface;
    return std::make_shared<QImage>(source.surface->copy());
}

// The same for the exact copies, which read nothing outside the source
// rectangle: a copy within one surface (a scroll, a sprite moved on its own
// window) copies only that rectangle, not the whole surface, and the
// geometry's source moves onto the copy. A source rectangle reaching outside
// the surface still reaches outside the copy, and columns and rows outside
// the surface stay outside it.
std::shared_ptr<const QImage> SourceRectanglePixels(const HDC__& target, const HDC__& source, CopyGeometry& geometry)
{
    if (source.surface != target.surface)
        return source.surface;
    const QRect part = geometry.source & source.surface->rect();
    if (part.isEmpty())
        return SourcePixels(target, source);
    geometry.source.translate(-part.topLeft());
    return std::make_shared<QImage>(source.surface->copy(part));
}

// The source position for each target position along one axis: the source
// pixel under the target pixel's centre, or -1 outside the source image.
std::vector<int> AxisMap(int targetStart, int targetLength, int sourceStart, int sourceLength, int first, int last,
                         int sourceLimit)
{
    std::vector<int> map(size_t(last - first + 1));
    for (int t = first; t <= last; ++t) {
        int s = sourceStart + int((2LL * (t - targetStart) + 1) * sourceLength / (2LL * targetLength));
        map[size_t(t - first)] = (s >= 0 && s < sourceLimit) ? s : -1;
    }
    return map;
}

// Calls `put(targetRow, x, y, sourcePixel)` for every target pixel inside the
// clip whose mapped source pixel lies inside the source image.
template <class Put>
void ForEachMappedPixel(HDC__& target, const QImage& source, const CopyGeometry& geometry, Put put)
{
    const QRect& t = geometry.target;
    const QRect& s = geometry.source;
    QImage& surface = *target.surface;
    ForEachClipRect(target, t, [&](const QRect& part) {
        std::vector<int> columns = AxisMap(t.left(), t.width(), s.left(), s.width(), part.left(), part.right(), source.width());
        std::vector<int> rows = AxisMap(t.top(), t.height(), s.top(), s.height(), part.top(), part.bottom(), source.height());
        for (int y = part.top(); y <= part.bottom(); ++y) {
            int sy = rows[size_t(y - part.top())];
            if (sy < 0)
                continue;
            auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
            auto* sourceRow = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
            const int* column = columns.data();
            for (int x = part.left(); x <= part.right(); ++x, ++column) {
                if (*column >= 0)
                    put(row, x, y, sourceRow[*column]);
            }
        }
    });
}

// A plain copy of the same size, row by row.
void CopyRows(HDC__& target, const QImage& source, const CopyGeometry& geometry)
{
    QImage& surface = *target.surface;
    // An opaque target keeps its alpha byte at 0xFF. A source without alpha
    // (a compatible bitmap, an opaque picture's bitmap) already holds 0xFF
    // there, as every drawing into such an image keeps it, so its rows are
    // copied as they are.
    const bool forceAlpha = surface.format() == QImage::Format_RGB32 && source.format() != QImage::Format_RGB32;
    QPoint shift = geometry.source.topLeft() - geometry.target.topLeft();
    // Only the part whose source lies inside the source image is copied.
    QRect reachable = geometry.target & source.rect().translated(-shift);
    // The rows are found from the bits taken once, not per row.
    auto* targetBits = reinterpret_cast<QRgb*>(surface.bits());
    const qsizetype targetStride = surface.bytesPerLine() / qsizetype(sizeof(QRgb));
    auto* sourceBits = reinterpret_cast<const QRgb*>(source.constBits());
    const qsizetype sourceStride = source.bytesPerLine() / qsizetype(sizeof(QRgb));
    auto copy = [&](const QRect& part) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            QRgb* row = targetBits + targetStride * y + part.left();
            const QRgb* from = sourceBits + sourceStride * (y + shift.y()) + part.left() + shift.x();
            CopyPixelRow(row, from, part.width(), forceAlpha ? kOpaque : 0);
        }
    };
    // Every pixel written is overwritten whatever it held: what the window's
    // parent shows there need not be copied in first, and what it still owes
    // elsewhere is left for the drawing that reaches there (a table tiled
    // with its background copies its parent not at all).
    target.OverwriteClipped(reachable, copy);
}

// Both contexts drawable; the source's window holds what it shows before
// its pixels are read.
bool ValidPair(HDC target, const CDC* source)
{
    if (!IsLiveDC(target) || !source || !IsLiveDC(source->m_hDC) || !target->surface || !source->m_hDC->surface)
        return false;
    source->m_hDC->SettleParentPixels();
    return true;
}

CopyGeometry GeometryOf(const HDC__& target, const HDC__& source, int x, int y, int width, int height, int sourceX,
                        int sourceY, int sourceWidth, int sourceHeight)
{
    CopyGeometry geometry;
    geometry.target = QRect(QPoint(x, y) + target.state.origin, QSize(width, height));
    geometry.source = QRect(QPoint(sourceX, sourceY) + source.state.origin, QSize(sourceWidth, sourceHeight));
    return geometry;
}

// The bits a copied pixel gets on the target: a target without alpha keeps
// its alpha byte opaque.
QRgb ForcedAlpha(const QImage& target)
{
    return target.format() == QImage::Format_RGB32 ? kOpaque : 0;
}

bool UsesSource(DWORD rop)
{
    return rop != PATCOPY && rop != PATINVERT && rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS;
}

}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    if (!UsesSource(rop))
        return PatBlt(x, y, width, height, rop);
    return StretchBlt(x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
    if (!UsesSource(rop))
        return PatBlt(x, y, width, height, rop);
    if (!ValidPair(m_hDC, source))
        return FALSE;
    // Mirrored copies (negative extents) are not drawn.
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return width == 0 || height == 0;
    HDC__& target = *m_hDC;
    const HDC__& from = *source->m_hDC;
    CopyGeometry geometry = GeometryOf(target, from, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight);

    bool stretched = geometry.target.size() != geometry.source.size();
    if (stretched && target.state.stretchMode == HALFTONE && rop == SRCCOPY) {
        // The smoothing reads pixels around the source rectangle too.
        std::shared_ptr<const QImage> pixels = SourcePixels(target, from);
        PaintWith(target, R2_COPYPEN, [&](QPainter& painter) {
            painter.resetTransform();
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(geometry.target, *pixels, geometry.source);
        });
        // A source with alpha drawn this way writes its alpha too, which an
        // opaque target must keep at 0xFF (its plain copies rely on it).
        if (target.surface->format() == QImage::Format_RGB32 && pixels->format() != QImage::Format_RGB32) {
            const QRegion written = target.EffectiveClip() & QRegion(geometry.target & target.surface->rect());
            for (const QRect& part : written) {
                for (int y = part.top(); y <= part.bottom(); ++y) {
                    auto* row = reinterpret_cast<QRgb*>(target.surface->scanLine(y));
                    for (int x = part.left(); x <= part.right(); ++x)
                        row[x] |= kOpaque;
                }
            }
        }
        return TRUE;
    }

    std::shared_ptr<const QImage> pixels = SourceRectanglePixels(target, from, geometry);
    const QRgb forced = ForcedAlpha(*target.surface);
    const HBRUSH__& brush = target.state.brushValue;
    if (rop == SRCCOPY && !stretched) {
        CopyRows(target, *pixels, geometry);
    } else if (rop == SRCCOPY) {
        ForEachMappedPixel(target, *pixels, geometry,
                           [&](QRgb* row, int column, int, QRgb pixel) { row[column] = pixel | forced; });
    } else {
        ForEachMappedPixel(target, *pixels, geometry, [&](QRgb* row, int column, int line, QRgb pixel) {
            QRgb pattern = 0;
            BrushPixel(target, brush, column, line, &pattern);
            row[column] = RasterPixel(rop, pixel, pattern, row[column]);
        });
    }
    return TRUE;
}

namespace {

// The pixels of a target as 32-bit words exactly as stored, sharing its
// memory so that writes reach it: a premultiplied image (a 32-bit bitmap the
// code filled itself) is seen as plain ARGB, so the picture copies write its
// bytes as they are, as the platform's copies do. (Sources are read as
// stored by the copies themselves, so a source keeps its own cache key and
// with it its cached colour-key mask.)
QImage StoredPixels(QImage& image)
{
    QImage::Format format = image.format() == QImage::Format_ARGB32_Premultiplied ? QImage::Format_ARGB32 : image.format();
    return QImage(image.bits(), image.width(), image.height(), image.bytesPerLine(), format);
}

// The target of a picture copy: the surface itself where it is already
// seen as stored (a window's surface, every frame's hundreds of copies),
// else StoredPixels kept in `view`.
QImage& CopyTarget(QImage& surface, QImage& view)
{
    if (surface.format() != QImage::Format_ARGB32_Premultiplied)
        return surface;
    view = StoredPixels(surface);
    return view;
}

}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                         int sourceHeight, UINT key)
{
    if (!ValidPair(m_hDC, source))
        return FALSE;
    HDC__& target = *m_hDC;
    const HDC__& from = *source->m_hDC;
    CopyGeometry geometry = GeometryOf(target, from, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight);
    std::shared_ptr<const QImage> pixels = SourceRectanglePixels(target, from, geometry);
    QImage view;
    QImage& destination = CopyTarget(*target.surface, view);
    QRegion clip = target.EffectiveClip();
    return KeyedCopy(destination, geometry.target, *pixels, geometry.source, key, &clip);
}

BOOL CDC::AlphaBlend(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, BLENDFUNCTION blend)
{
    if (!ValidPair(m_hDC, source) || blend.BlendOp != AC_SRC_OVER)
        return FALSE;
    HDC__& target = *m_hDC;
    const HDC__& from = *source->m_hDC;
    CopyGeometry geometry = GeometryOf(target, from, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight);
    std::shared_ptr<const QImage> pixels = SourceRectanglePixels(target, from, geometry);
    QImage view;
    QImage& destination = CopyTarget(*target.surface, view);
    QRegion clip = target.EffectiveClip();
    return AlphaBlendCopy(destination, geometry.target, *pixels, geometry.source,
                          blend.SourceConstantAlpha, (blend.AlphaFormat & AC_SRC_ALPHA) != 0, &clip);
}

namespace {

// Whether a keyed copy straight from `picture` writes what a copy from a
// bitmap made of it (CreateBitmapFromPicture) writes: an ARGB32 picture's
// words go into such a bitmap unchanged, and an RGB32 picture's colour bytes
// do, its alpha byte counting only where the target keeps no alpha.
bool DrawsAsStored(const QImage& picture, const QImage& target)
{
    return picture.format() == QImage::Format_ARGB32
        || (picture.format() == QImage::Format_RGB32 && target.format() == QImage::Format_RGB32);
}

}

BOOL CDC::TransparentBltPicture(int x, int y, int width, int height, const QImage& picture, int sourceX,
                               int sourceY, UINT key)
{
    // Drawn from the picture itself where that gives the same pixels: no
    // bitmap is made per call, and the picture keeps its cache key and with
    // it its colour-key mask, so a strip of faces drawn face by face is
    // masked once rather than whole for every face.
    if (IsLiveDC(m_hDC) && m_hDC->surface && DrawsAsStored(picture, *m_hDC->surface)) {
        HDC__& target = *m_hDC;
        QImage view;
        QImage& destination = CopyTarget(*target.surface, view);
        QRegion clip = target.EffectiveClip();
        return KeyedCopy(destination, QRect(QPoint(x, y) + target.state.origin, QSize(width, height)), picture,
                         QRect(sourceX, sourceY, width, height), key, &clip);
    }
    HBITMAP pixels = CreateBitmapFromPicture(picture);
    if (!pixels)
        return FALSE;
    CDC source;
    source.CreateCompatibleDC(this);
    HGDIOBJ previous = source.SelectObject(pixels);
    const BOOL drawn = TransparentBlt(x, y, width, height, &source, sourceX, sourceY, width, height, key);
    source.SelectObject(previous);
    DeleteObject(pixels);
    return drawn;
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    CDC* target = CDC::FromHandle(dc);
    return target && target->BitBlt(x, y, width, height, CDC::FromHandle(source), sourceX, sourceY, rop);
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, DWORD rop)
{
    CDC* target = CDC::FromHandle(dc);
    return target && target->StretchBlt(x, y, width, height, CDC::FromHandle(source), sourceX, sourceY, sourceWidth,
                                        sourceHeight, rop);
}

BOOL TransparentBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, UINT key)
{
    CDC* target = CDC::FromHandle(dc);
    return target && target->TransparentBlt(x, y, width, height, CDC::FromHandle(source), sourceX, sourceY,
                                            sourceWidth, sourceHeight, key);
}

BOOL AlphaBlend(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, BLENDFUNCTION blend)
{
    CDC* target = CDC::FromHandle(dc);
    return target && target->AlphaBlend(x, y, width, height, CDC::FromHandle(source), sourceX, sourceY, sourceWidth,
                                        sourceHeight, blend);
}
