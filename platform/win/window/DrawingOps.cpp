/*
 * Turns brushes, mixes and raster operations into pixels on a context's 32-bit surface. Fills take
 * one of two paths: a solid copy overwrites its pixels and so forgives the parent pixels owed
 * there, while the other fills first have them copied in through EffectiveClip, because a mix or a
 * hatch gap may keep what was there. MixPixel and RasterPixel work out single pixels, and
 * BrushPixel supplies the brush's colour for them. PaintWith hands other shapes to a QPainter and
 * then restores the opaque alpha byte. Rectangles and clips are in device coordinates; only
 * PaintWith's callback draws in logical ones.
 */
#include "DrawingOps.h"

#include <algorithm>

#include "PixelRows.h"

namespace {

constexpr QRgb kOpaque = 0xFF000000u;
constexpr QRgb kColourBits = 0x00FFFFFFu;

// The 8 x 8 hatch patterns: a set bit draws the hatch colour.
bool HatchBit(int hatch, int x, int y)
{
    // Masking, unlike the remainder operator, also wraps negative positions correctly: -1 & 7 is
    // 7, the last column of the tile before.
    x &= 7;
    y &= 7;
    switch (hatch) {
    case HS_HORIZONTAL: return y == 7;
    case HS_VERTICAL: return x == 7;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x == 7 - y;
    case HS_CROSS: return x == 7 || y == 7;
    case HS_DIAGCROSS: return x == y || x == 7 - y;
    default: return false;
    }
}

// A solid copy: every pixel of the rectangle is overwritten whatever it
// held, so what the window's parent shows there need not be copied in
// first. Each part's first row is filled and copied to the rows below it,
// eight pixels at a time.
void FillSolid(HDC__& dc, const QRect& deviceRect, QRgb pixel)
{
    if (deviceRect.isEmpty() || !dc.surface)
        return;
    QImage& surface = *dc.surface;
    auto fill = [&](const QRect& part) {
        // The clip starts from the surface's bounds, so the unchecked row pointers stay inside the
        // image. This first scanLine call detaches a shared image, so the later calls do not move
        // the pixels that `first` points at.
        auto* first = reinterpret_cast<QRgb*>(surface.scanLine(part.top())) + part.left();
        std::fill_n(first, part.width(), pixel);
        for (int y = part.top() + 1; y <= part.bottom(); ++y)
            CopyPixelRow(reinterpret_cast<QRgb*>(surface.scanLine(y)) + part.left(), first, part.width(), 0);
    };
    dc.OverwriteClipped(deviceRect, fill);
}

QPainter::CompositionMode CompositionOf(int rop2)
{
    switch (rop2) {
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    // NOT belongs to the word after it in MASKNOTPEN (inverted pen and destination), but to the
    // destination in MASKPENNOT (pen and inverted destination). The MERGE pair below follows the
    // same pattern with or.
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

}

void ForEachClipRect(const HDC__& dc, const QRect& deviceRect, const std::function<void(const QRect&)>& fill)
{
    if (deviceRect.isEmpty() || !dc.surface)
        return;
    // EffectiveClip, not ClipRegion: the callback may read the pixels it changes, so the owed
    // parent pixels must be in place first.
    const QRegion clip = dc.EffectiveClip();
    if (clip.rectCount() == 1) {
        // The common clip, one rectangle: no region is built per call.
        const QRect part = clip.boundingRect() & deviceRect;
        if (!part.isEmpty())
            fill(part);
        return;
    }
    // A region's rectangles do not overlap, so a pixel is visited once; a second visit would undo
    // an exclusive-or mix. An empty clip makes no call.
    for (const QRect& rect : clip & deviceRect)
        fill(rect);
}

QRgb MixPixel(int rop2, QRgb pen, QRgb destination)
{
    QRgb p = pen & kColourBits;
    QRgb d = destination & kColourBits;
    QRgb result = p;
    switch (rop2) {
    case R2_BLACK: result = 0; break;
    case R2_NOTMERGEPEN: result = ~(p | d); break;
    case R2_MASKNOTPEN: result = ~p & d; break;
    case R2_NOTCOPYPEN: result = ~p; break;
    case R2_MASKPENNOT: result = p & ~d; break;
    case R2_NOT: result = ~d; break;
    case R2_XORPEN: result = p ^ d; break;
    case R2_NOTMASKPEN: result = ~(p & d); break;
    case R2_MASKPEN: result = p & d; break;
    case R2_NOTXORPEN: result = ~(p ^ d); break;
    case R2_NOP: result = d; break;
    case R2_MERGENOTPEN: result = ~p | d; break;
    case R2_COPYPEN: result = p; break;
    case R2_MERGEPENNOT: result = p | ~d; break;
    case R2_MERGEPEN: result = p | d; break;
    case R2_WHITE: result = kColourBits; break;
    default: break;
    }
    // Inverting sets the top byte as well, so it is masked off and replaced. With R2_XORPEN, a pen
    // of 0xFFFFFF over 0x336699 gives 0xCC9966, and the same call again brings 0x336699 back.
    return kOpaque | (result & kColourBits);
}

// Masked pictures rely on two of these in turn: SRCAND with a mask keeps the destination under
// white and clears it under black, then SRCPAINT adds a picture that is black outside its shape. A
// code not listed acts as SRCCOPY.
QRgb RasterPixel(DWORD rop, QRgb source, QRgb pattern, QRgb destination)
{
    QRgb s = source & kColourBits;
    QRgb p = pattern & kColourBits;
    QRgb d = destination & kColourBits;
    QRgb result = s;
    switch (rop) {
    case SRCCOPY: result = s; break;
    case SRCPAINT: result = s | d; break;
    case SRCAND: result = s & d; break;
    case SRCINVERT: result = s ^ d; break;
    case SRCERASE: result = s & ~d; break;
    case NOTSRCCOPY: result = ~s; break;
    case NOTSRCERASE: result = ~(s | d); break;
    case MERGEPAINT: result = ~s | d; break;
    case PATCOPY: result = p; break;
    case PATINVERT: result = p ^ d; break;
    case DSTINVERT: result = ~d; break;
    case BLACKNESS: result = 0; break;
    case WHITENESS: result = kColourBits; break;
    default: break;
    }
    return kOpaque | (result & kColourBits);
}

bool BrushPixel(const HDC__& dc, const HBRUSH__& brush, int x, int y, QRgb* pixel)
{
    switch (brush.style) {
    case BS_SOLID:
        *pixel = PixelOf(brush.colour);
        return true;
    case BS_HATCHED:
        // The pattern is anchored at device (0, 0), not at the filled rectangle, so neighbouring
        // fills join without a seam.
        if (HatchBit(brush.hatch, x, y)) {
            *pixel = PixelOf(brush.colour);
            return true;
        }
        if (dc.state.bkMode == OPAQUE) {
            *pixel = PixelOf(dc.state.bkColour);
            return true;
        }
        return false;
    case BS_PATTERN: {
        const QImage& pattern = *brush.pattern;
        // The remainder of a negative number is negative in C++, hence the second step: for x = -3
        // and a width of 8, -3 + 8 gives column 5. The pattern must not be empty, as its size is
        // the divisor.
        int px = ((x % pattern.width()) + pattern.width()) % pattern.width();
        int py = ((y % pattern.height()) + pattern.height()) % pattern.height();
        *pixel = pattern.pixel(px, py) | kOpaque;
        return true;
    }
    default:
        return false;
    }
}

void FillWithBrush(HDC__& dc, const QRect& deviceRect, const HBRUSH__& brush, int rop2)
{
    if (brush.style == BS_NULL)
        return;
    // Only this pair ignores the old pixels entirely, which is what FillSolid's forgiving of
    // parent pixels requires. Other mixes, and hatches with gaps, must take the reading path
    // below.
    if (brush.style == BS_SOLID && rop2 == R2_COPYPEN) {
        FillSolid(dc, deviceRect, PixelOf(brush.colour));
        return;
    }
    QImage& surface = *dc.surface;
    ForEachClipRect(dc, deviceRect, [&](const QRect& rect) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
            for (int x = rect.left(); x <= rect.right(); ++x) {
                QRgb pixel = 0;
                // Where the brush gives no pixel the destination stays as it is, whatever the mix.
                if (BrushPixel(dc, brush, x, y, &pixel))
                    row[x] = MixPixel(rop2, pixel, row[x]);
            }
        }
    });
}

// The caller passes the clip in, so a run of pixels needs it worked out only once. Take it from
// EffectiveClip: the test against it is also the only bounds check before the row is written, and
// the mix reads the old pixel.
void PlotPixel(HDC__& dc, int x, int y, QRgb pixel, int rop2, const QRegion& clip)
{
    if (!clip.contains(QPoint(x, y)))
        return;
    auto* row = reinterpret_cast<QRgb*>(dc.surface->scanLine(y));
    row[x] = MixPixel(rop2, pixel, row[x]);
}

QBrush QtBrushOf(const HDC__& dc, const HBRUSH__& brush)
{
    switch (brush.style) {
    case BS_SOLID:
        return QBrush(QColor::fromRgb(PixelOf(brush.colour)));
    case BS_PATTERN:
        return QBrush(*brush.pattern);
    case BS_HATCHED: {
        QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                QRgb pixel = 0;
                // Each pixel is either fully opaque or zero, so it is already valid in
                // premultiplied form. Zero lets the background show through the gaps.
                tile.setPixel(x, y, BrushPixel(dc, brush, x, y, &pixel) ? pixel : 0u);
            }
        }
        return QBrush(tile);
    }
    default:
        return Qt::NoBrush;
    }
}

void PaintWith(HDC__& dc, int rop2, const std::function<void(QPainter&)>& draw)
{
    if (!dc.surface || dc.surface->isNull())
        return;
    QRegion clip = dc.EffectiveClip();
    if (clip.isEmpty())
        return;
    {
        // The inner block ends the painter before the alpha pass below touches the same rows
        // directly.
        QPainter painter(dc.surface.get());
        // The clip is in device coordinates, so it must be set before the translation; afterwards
        // the painter would shift it by the origin.
        painter.setClipRegion(clip);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setCompositionMode(CompositionOf(rop2));
        painter.translate(dc.state.origin);
        draw(painter);
    }
    if (rop2 != R2_COPYPEN && dc.surface->format() == QImage::Format_RGB32) {
        // The bit mixes also flip the alpha byte, which an opaque surface
        // must keep at 0xFF.
        QRect bounds = clip.boundingRect();
        // Covering the bounding rectangle, gaps between clip parts included, is harmless: pixels
        // outside the clip already have an alpha of 0xFF.
        for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(dc.surface->scanLine(y));
            for (int x = bounds.left(); x <= bounds.right(); ++x)
                row[x] |= kOpaque;
        }
    }
}
