/*
 * Draws on device contexts whose pixels live in Qt images. A CDC holds little more than a handle:
 * the selected objects, colours, origin, clip and saved states belong to the HDC__ behind it, so
 * all wrappers of one handle share them. Drawing calls take logical coordinates, to which the
 * origin is added, while the clip is kept in device coordinates. One-pixel lines are stepped here;
 * wide pens and curved shapes are painted with a QPainter. Drawing and state calls first check
 * that the handle is live, and the plain functions at the end go through the handle's own wrapper.
 */
#include "CDC.h"

#include <algorithm>
#include <cstdlib>

#include <QPainterPath>

#include "DeviceContext.h"
#include "DrawingOps.h"
#include "FontMapping.h"
#include "SystemColours.h"

namespace {

// Turns a logical rectangle into a device QRect. The two-point constructor counts its second
// corner as inside, hence the - 1: edges 2 and 5 cover columns 2 to 4, and equal edges give a
// width of zero.
QRect DeviceRect(const HDC__& dc, int left, int top, int right, int bottom)
{
    QRect rect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    return rect.translated(dc.state.origin);
}

// Dash patterns of the styled one-pixel pens, in pixels: on, off, on, off...
const std::vector<int>& DashPattern(int style)
{
    static const std::vector<int> solid;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return solid;
    }
}

// A one-pixel line from (x0, y0) up to but not including (x1, y1), in
// device coordinates, through the context's mix.
void ThinLine(HDC__& dc, int x0, int y0, int x1, int y1)
{
    const HPEN__& pen = dc.state.penValue;
    QRegion clip = dc.EffectiveClip();
    const std::vector<int>& pattern = DashPattern(pen.style);
    int patternLength = 0;
    for (int part : pattern)
        patternLength += part;
    // Bresenham's method for all directions: each round may step in x, in y or in both, as the
    // error decides. From (0, 0) to (3, 1) the error starts at 2 and the pixels are (0, 0), (1, 0)
    // and (2, 1); the loop ends on reaching (3, 1) without plotting it.
    int dx = std::abs(x1 - x0);
    int dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1;
    int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    // Counts the pixels of this call only, so a dashed outline starts its pattern afresh at each
    // segment.
    int step = 0;
    int x = x0;
    int y = y0;
    while (x != x1 || y != y1) {
        bool on = true;
        if (patternLength) {
            // Walks the pattern to the part that covers this pixel; parts with an even index are
            // drawn, the others are gaps. For PS_DASHDOT, step 16 passes 9 and 6 and lands in the
            // third part, which is on.
            int at = step % patternLength;
            for (size_t i = 0; i < pattern.size(); ++i) {
                if (at < pattern[i]) {
                    on = (i % 2) == 0;
                    break;
                }
                at -= pattern[i];
            }
        }
        // A gap takes the background colour in OPAQUE mode and otherwise keeps the pixels beneath.
        if (on)
            PlotPixel(dc, x, y, PixelOf(pen.colour), dc.state.rop2, clip);
        else if (dc.state.bkMode == OPAQUE)
            PlotPixel(dc, x, y, PixelOf(dc.state.bkColour), dc.state.rop2, clip);
        ++step;
        int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y += sy;
        }
    }
}

// Describes the pen to QPainter. Width 0 is raised to 1, since Qt takes 0 as a cosmetic pen, and
// styles without a case keep Qt's solid line.
QPen QtPenOf(const HPEN__& pen)
{
    if (pen.style == PS_NULL)
        return Qt::NoPen;
    QPen qtPen(QColor::fromRgb(PixelOf(pen.colour)));
    qtPen.setWidth(std::max(pen.width, 1));
    qtPen.setCapStyle(Qt::RoundCap);
    qtPen.setJoinStyle(Qt::RoundJoin);
    switch (pen.style) {
    case PS_DASH: qtPen.setStyle(Qt::DashLine); break;
    case PS_DOT: qtPen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: qtPen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: qtPen.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    return qtPen;
}

// Widths 0 and 1 both mean a one-pixel line, which LineTo and Rectangle leave to ThinLine; a
// PS_NULL pen draws no line at all.
bool IsThinPen(const HPEN__& pen)
{
    return pen.style != PS_NULL && pen.width <= 1;
}

}

// Deletes only what m_owned marks as this object's own; CreateCompatibleDC sets the mark, Attach
// and FromHandle do not.
CDC::~CDC()
{
    if (m_owned)
        DeleteDC();
}

CDC* CDC::FromHandle(HDC dc)
{
    if (!IsLiveDC(dc))
        return nullptr;
    // The wrapper is made on first use and kept inside the handle, so repeated calls return the
    // same pointer. It belongs to the handle, and callers must not delete it.
    if (!dc->wrapper) {
        dc->wrapper = std::make_unique<CDC>();
        dc->wrapper->m_hDC = dc;
    }
    return dc->wrapper.get();
}

// Borrows the context without taking ownership, and refuses while another handle is held, which
// would otherwise be lost.
BOOL CDC::Attach(HDC dc)
{
    if (m_hDC || !IsLiveDC(dc))
        return FALSE;
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_owned = false;
    return dc;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // The members are cleared before DestroyDC because this object may be the wrapper that the
    // handle itself holds, and so may not outlive the call.
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_owned = false;
    DestroyDC(dc);
    return TRUE;
}

BOOL CDC::CreateCompatibleDC(CDC*)
{
    if (m_hDC)
        return FALSE;
    m_hDC = MakeMemoryDC();
    m_owned = true;
    return TRUE;
}

// Puts the object into the slot of its kind and returns the one that was there, so that the caller
// can select it back later. A dead context or object gives null.
HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    if (!IsLiveDC(m_hDC))
        return nullptr;
    HGDIOBJ__* live = LiveGdiObject(object);
    if (!live)
        return nullptr;
    DcState& state = m_hDC->state;
    // A bitmap offered to a context that is not a memory one is refused below, so it is not marked
    // as selected.
    if (live->kind != GdiKind::Bitmap || m_hDC->memory)
        live->everSelected = true;
    switch (live->kind) {
    case GdiKind::Pen: {
        HGDIOBJ old = state.pen;
        state.pen = static_cast<HPEN>(live);
        // The pen's values are copied beside its handle, and drawing reads the copy without
        // looking the handle up again. Brushes and fonts are copied likewise.
        state.penValue = *static_cast<HPEN__*>(live);
        return old;
    }
    case GdiKind::Brush: {
        HGDIOBJ old = state.brush;
        state.brush = static_cast<HBRUSH>(live);
        state.brushValue = *static_cast<HBRUSH__*>(live);
        return old;
    }
    case GdiKind::Font: {
        HGDIOBJ old = state.font;
        state.font = static_cast<HFONT>(live);
        state.fontLog = static_cast<HFONT__*>(live)->logFont;
        state.qtFont = static_cast<HFONT__*>(live)->QtFont();
        return old;
    }
    case GdiKind::Bitmap: {
        // Only a memory context takes a bitmap; drawing then goes into the
        // bitmap's pixels, which the context shares.
        if (!m_hDC->memory)
            return nullptr;
        HGDIOBJ old = state.bitmap;
        state.bitmap = static_cast<HBITMAP>(live);
        m_hDC->surface = static_cast<HBITMAP__*>(live)->pixels;
        return old ? old : nullptr;
    }
    }
    return nullptr;
}

CPen* CDC::SelectObject(CPen* pen)
{
    return pen ? CPen::FromHandle(static_cast<HPEN>(SelectObject(pen->GetSafeHandle()))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return brush ? CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(brush->GetSafeHandle()))) : nullptr;
}

CFont* CDC::SelectObject(CFont* font)
{
    return font ? CFont::FromHandle(static_cast<HFONT>(SelectObject(font->GetSafeHandle()))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(SelectObject(bitmap->GetSafeHandle()))) : nullptr;
}

CGdiObject* CDC::SelectStockObject(int which)
{
    HGDIOBJ old = SelectObject(GetStockObject(which));
    // The wrapper class must fit the object that was replaced, so the kind is read from the old
    // handle. If that object is gone, the new selection stands but null is returned.
    HGDIOBJ__* live = LiveGdiObject(old);
    if (!live)
        return nullptr;
    return WrapperOf(old, live->kind);
}

CFont* CDC::GetCurrentFont() const
{
    return IsLiveDC(m_hDC) ? CFont::FromHandle(m_hDC->state.font) : nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return IsLiveDC(m_hDC) ? CBitmap::FromHandle(m_hDC->state.bitmap) : nullptr;
}

// Returns the previous colour for the caller to restore. Only the low 24 bits are kept: 0x120000FF
// is stored as 0x000000FF, so a colour stored here cannot be mistaken for CLR_INVALID.
COLORREF CDC::SetTextColor(COLORREF colour)
{
    if (!IsLiveDC(m_hDC))
        return CLR_INVALID;
    return std::exchange(m_hDC->state.textColour, colour & 0x00FFFFFF);
}

COLORREF CDC::GetTextColor() const
{
    if (!IsLiveDC(m_hDC))
        return CLR_INVALID;
    return m_hDC->state.textColour;
}

COLORREF CDC::SetBkColor(COLORREF colour)
{
    if (!IsLiveDC(m_hDC))
        return CLR_INVALID;
    return std::exchange(m_hDC->state.bkColour, colour & 0x00FFFFFF);
}

COLORREF CDC::GetBkColor() const
{
    if (!IsLiveDC(m_hDC))
        return CLR_INVALID;
    return m_hDC->state.bkColour;
}

int CDC::SetBkMode(int mode)
{
    if (!IsLiveDC(m_hDC))
        return 0;
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_hDC->state.bkMode, mode);
}

int CDC::GetBkMode() const
{
    if (!IsLiveDC(m_hDC))
        return 0;
    return m_hDC->state.bkMode;
}

UINT CDC::SetTextAlign(UINT align)
{
    if (!IsLiveDC(m_hDC))
        return 0;
    return std::exchange(m_hDC->state.textAlign, align);
}

UINT CDC::GetTextAlign() const
{
    if (!IsLiveDC(m_hDC))
        return 0;
    return m_hDC->state.textAlign;
}

// An unknown mode returns 0 and leaves the current mix in place. The mix governs lines and the
// shape calls; FillRect, FillSolidRect and FrameRect pass R2_COPYPEN instead.
int CDC::SetROP2(int mode)
{
    if (!IsLiveDC(m_hDC))
        return 0;
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return std::exchange(m_hDC->state.rop2, mode);
}

int CDC::GetROP2() const
{
    if (!IsLiveDC(m_hDC))
        return 0;
    return m_hDC->state.rop2;
}

int CDC::SetStretchBltMode(int mode)
{
    if (!IsLiveDC(m_hDC))
        return 0;
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return std::exchange(m_hDC->state.stretchMode, mode);
}

int CDC::GetStretchBltMode() const
{
    if (!IsLiveDC(m_hDC))
        return 0;
    return m_hDC->state.stretchMode;
}

// Moves the place of logical (0, 0) and returns the old one. A clip already set stays where it is,
// being in device coordinates, but the current position moves along, being logical.
CPoint CDC::SetViewportOrg(int x, int y)
{
    if (!IsLiveDC(m_hDC))
        return CPoint();
    QPoint old = std::exchange(m_hDC->state.origin, QPoint(x, y));
    return CPoint(old.x(), old.y());
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    if (!IsLiveDC(m_hDC))
        return CPoint();
    QPoint old = m_hDC->state.origin;
    m_hDC->state.origin += QPoint(dx, dy);
    return CPoint(old.x(), old.y());
}

CPoint CDC::GetViewportOrg() const
{
    if (!IsLiveDC(m_hDC))
        return CPoint();
    return CPoint(m_hDC->state.origin.x(), m_hDC->state.origin.y());
}

int CDC::SaveDC()
{
    if (!IsLiveDC(m_hDC))
        return 0;
    m_hDC->saved.push_back(m_hDC->state);
    return int(m_hDC->saved.size());
}

BOOL CDC::RestoreDC(int saved)
{
    if (!IsLiveDC(m_hDC))
        return FALSE;
    int count = int(m_hDC->saved.size());
    // A negative number counts back from the latest save.
    int index = saved < 0 ? count + saved : saved - 1;
    // With three saves, -1 and 3 both give index 2, the latest; 0 gives -1 and is refused.
    if (index < 0 || index >= count)
        return FALSE;
    // The state is copied out before resize drops it together with all later saves, so each save
    // can be restored only once.
    m_hDC->state = m_hDC->saved[size_t(index)];
    m_hDC->saved.resize(size_t(index));
    return TRUE;
}

namespace {

// Region kinds returned by the clip calls.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

int KindOf(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    if (!IsLiveDC(m_hDC))
        return 0;
    DcState& state = m_hDC->state;
    QRegion rect(DeviceRect(*m_hDC, left, top, right, bottom));
    state.clip = state.clipped ? (state.clip & rect) : rect;
    state.clipped = true;
    return KindOf(m_hDC->EffectiveClip());
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    if (!IsLiveDC(m_hDC))
        return 0;
    DcState& state = m_hDC->state;
    QRegion rect(DeviceRect(*m_hDC, left, top, right, bottom));
    // Taking a piece away needs something to take it from, so an unclipped context starts from its
    // full bounds.
    state.clip = (state.clipped ? state.clip : QRegion(m_hDC->Bounds())) - rect;
    state.clipped = true;
    return KindOf(m_hDC->EffectiveClip());
}

int CDC::ResetClip()
{
    if (!IsLiveDC(m_hDC))
        return 0;
    m_hDC->state.clipped = false;
    m_hDC->state.clip = QRegion();
    return KindOf(m_hDC->EffectiveClip());
}

int CDC::GetClipBox(LPRECT rect) const
{
    if (!IsLiveDC(m_hDC))
        return 0;
    QRegion clip = m_hDC->EffectiveClip();
    // Goes back from device to logical coordinates. QRect counts its last column and row as
    // inside, so 1 is added below: device columns 10 to 19 with an origin of 5 become left 5 and
    // right 15.
    QRect box = clip.boundingRect().translated(-m_hDC->state.origin);
    if (rect)
        *rect = clip.isEmpty() ? RECT{0, 0, 0, 0} : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return KindOf(clip);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    if (!IsLiveDC(m_hDC))
        return CLR_INVALID;
    // The clip limits reading as well as writing: a point outside it gives CLR_INVALID even where
    // the surface has a pixel.
    QPoint device = QPoint(x, y) + m_hDC->state.origin;
    if (!m_hDC->surface || !m_hDC->EffectiveClip().contains(device))
        return CLR_INVALID;
    return ColourOf(m_hDC->surface->pixel(device));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour)
{
    if (!IsLiveDC(m_hDC))
        return CLR_INVALID;
    QPoint device = QPoint(x, y) + m_hDC->state.origin;
    if (!m_hDC->surface || !m_hDC->EffectiveClip().contains(device))
        return CLR_INVALID;
    m_hDC->surface->setPixel(device, PixelOf(colour));
    return colour & 0x00FFFFFF;
}

// Works because SetPixel returns the colour with its top byte cleared, which never equals
// CLR_INVALID.
BOOL CDC::SetPixelV(int x, int y, COLORREF colour)
{
    return SetPixel(x, y, colour) != CLR_INVALID;
}

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    FillRect(rect, brush ? static_cast<HBRUSH>(brush->GetSafeHandle()) : nullptr);
}

void CDC::FillRect(LPCRECT rect, HBRUSH brush)
{
    if (!IsLiveDC(m_hDC) || !rect)
        return;
    HBRUSH__ value;
    // Such a brush is a small number and not a pointer, so it is tested before any lookup as an
    // object. The value 6 stands for colour index 5.
    if (IsSystemColourBrushIndex(brush)) {
        // The platform takes (HBRUSH)(COLOR_x + 1) for a system colour.
        value.colour = GetSysColor(int(reinterpret_cast<std::uintptr_t>(brush)) - 1);
    } else if (auto* live = LiveGdiObjectAs<HBRUSH__>(brush, GdiKind::Brush)) {
        value = *live;
    } else {
        return;
    }
    FillWithBrush(*m_hDC, DeviceRect(*m_hDC, rect->left, rect->top, rect->right, rect->bottom), value, R2_COPYPEN);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour)
{
    if (rect)
        FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, colour);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour)
{
    if (!IsLiveDC(m_hDC))
        return;
    // The background colour stays changed after the call, and fills the gaps of later dashed lines
    // in OPAQUE mode.
    SetBkColor(colour);
    HBRUSH__ brush;
    brush.colour = colour & 0x00FFFFFF;
    // A negative extent covers the pixels on the other side, as the
    // rectangle's corners are taken in either order.
    QRect rect = DeviceRect(*m_hDC, std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
                            std::max(y, y + height));
    FillWithBrush(*m_hDC, rect, brush, R2_COPYPEN);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    if (!IsLiveDC(m_hDC) || !rect || !brush)
        return;
    auto* live = LiveGdiObjectAs<HBRUSH__>(brush->GetSafeHandle(), GdiKind::Brush);
    if (!live || rect->right <= rect->left || rect->bottom <= rect->top)
        return;
    const RECT& r = *rect;
    // Four strips, one pixel thick, inside the rectangle. The corners are painted twice, which
    // does no harm with R2_COPYPEN but would show with an inverting mix.
    FillWithBrush(*m_hDC, DeviceRect(*m_hDC, r.left, r.top, r.right, r.top + 1), *live, R2_COPYPEN);
    FillWithBrush(*m_hDC, DeviceRect(*m_hDC, r.left, r.bottom - 1, r.right, r.bottom), *live, R2_COPYPEN);
    FillWithBrush(*m_hDC, DeviceRect(*m_hDC, r.left, r.top, r.left + 1, r.bottom), *live, R2_COPYPEN);
    FillWithBrush(*m_hDC, DeviceRect(*m_hDC, r.right - 1, r.top, r.right, r.bottom), *live, R2_COPYPEN);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left edges (but the last pixel of each) in the first
    // colour; the right and bottom edges whole in the second.
    FillSolidRect(x, y, width - 1, 1, topLeft);
    FillSolidRect(x, y, 1, height - 1, topLeft);
    // A width of -1 from x + width covers the column just inside the right edge. For a 10 by 5 box
    // at (0, 0) that is column 9 over rows 0 to 4, while the top strip ends at column 8.
    FillSolidRect(x + width, y, -1, height, bottomRight);
    FillSolidRect(x, y + height, width, -1, bottomRight);
}

void CDC::InvertRect(LPCRECT rect)
{
    if (rect)
        PatBlt(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

void CDC::DrawFocusRect(LPCRECT rect)
{
    if (!IsLiveDC(m_hDC) || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
        return;
    // A dotted frame inverted pixel by pixel, so drawing it twice removes it.
    QRegion clip = m_hDC->EffectiveClip();
    QPoint origin = m_hDC->state.origin;
    auto plot = [&](int x, int y) {
        // Picks every other pixel by the parity of its logical coordinates, so the dots also
        // alternate around corners and do not shift against the frame when the origin changes.
        if (((x + y) & 1) == 0)
            PlotPixel(*m_hDC, x + origin.x(), y + origin.y(), 0x00FFFFFF, R2_XORPEN, clip);
    };
    for (int x = rect->left; x < rect->right; ++x) {
        plot(x, rect->top);
        // In a rectangle one pixel high both rows are the same, and a second inversion would erase
        // the first. The test on the columns below guards a width of one.
        if (rect->bottom - 1 != rect->top)
            plot(x, rect->bottom - 1);
    }
    for (int y = rect->top + 1; y < rect->bottom - 1; ++y) {
        plot(rect->left, y);
        if (rect->right - 1 != rect->left)
            plot(rect->right - 1, y);
    }
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    if (!IsLiveDC(m_hDC))
        return FALSE;
    QRect rect = DeviceRect(*m_hDC, std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
                            std::max(y, y + height));
    const HBRUSH__& brush = m_hDC->state.brushValue;
    QImage& surface = *m_hDC->surface;
    ForEachClipRect(*m_hDC, rect, [&](const QRect& part) {
        for (int row = part.top(); row <= part.bottom(); ++row) {
            // The row is read as QRgb values, so the surface must have a 32-bit pixel format.
            auto* pixels = reinterpret_cast<QRgb*>(surface.scanLine(row));
            for (int column = part.left(); column <= part.right(); ++column) {
                QRgb pattern = 0;
                bool hasPattern = BrushPixel(*m_hDC, brush, column, row, &pattern);
                // Where the brush has no pixel, PATCOPY and PATINVERT leave the surface as it is.
                // Other operations, such as DSTINVERT, still run.
                if ((rop == PATCOPY || rop == PATINVERT) && !hasPattern)
                    continue;
                pixels[column] = RasterPixel(rop, 0, pattern, pixels[column]);
            }
        }
    });
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y)
{
    if (!IsLiveDC(m_hDC))
        return CPoint();
    QPoint old = std::exchange(m_hDC->state.currentPos, QPoint(x, y));
    return CPoint(old.x(), old.y());
}

CPoint CDC::GetCurrentPosition() const
{
    if (!IsLiveDC(m_hDC))
        return CPoint();
    return CPoint(m_hDC->state.currentPos.x(), m_hDC->state.currentPos.y());
}

BOOL CDC::LineTo(int x, int y)
{
    if (!IsLiveDC(m_hDC))
        return FALSE;
    QPoint from = m_hDC->state.currentPos;
    QPoint to(x, y);
    // The position moves on before the pen is looked at, so a PS_NULL pen draws nothing but still
    // advances it.
    m_hDC->state.currentPos = to;
    const HPEN__& pen = m_hDC->state.penValue;
    if (pen.style == PS_NULL)
        return TRUE;
    if (IsThinPen(pen)) {
        QPoint origin = m_hDC->state.origin;
        ThinLine(*m_hDC, from.x() + origin.x(), from.y() + origin.y(), to.x() + origin.x(), to.y() + origin.y());
        return TRUE;
    }
    // A wide pen takes logical points, whereas ThinLine takes device ones. Its round cap covers
    // the end point, which a thin line leaves out.
    PaintWith(*m_hDC, m_hDC->state.rop2, [&](QPainter& painter) {
        painter.setPen(QtPenOf(pen));
        painter.drawLine(from, to);
    });
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    if (!IsLiveDC(m_hDC))
        return FALSE;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const HPEN__& pen = m_hDC->state.penValue;
    const HBRUSH__& brush = m_hDC->state.brushValue;
    int rop2 = m_hDC->state.rop2;
    if (pen.style == PS_NULL) {
        // Without an outline the fill is one pixel smaller on the right
        // and bottom, as on the platform.
        FillWithBrush(*m_hDC, DeviceRect(*m_hDC, left, top, right - 1, bottom - 1), brush, rop2);
        return TRUE;
    }
    if (IsThinPen(pen)) {
        // Fills only the inside of the outline, so that no pixel is mixed twice; under R2_XORPEN
        // an overlap would change the frame's colour.
        FillWithBrush(*m_hDC, DeviceRect(*m_hDC, left + 1, top + 1, right - 1, bottom - 1), brush, rop2);
        QPoint saved = m_hDC->state.currentPos;
        QPoint o = m_hDC->state.origin;
        // The sides run clockwise, each stopping short of the corner where the next begins, so
        // each corner is drawn once. For (0, 0, 4, 3) they take 3, 2, 3 and 2 pixels, and the fill
        // has the remaining 2 of 12.
        ThinLine(*m_hDC, left + o.x(), top + o.y(), right - 1 + o.x(), top + o.y());
        ThinLine(*m_hDC, right - 1 + o.x(), top + o.y(), right - 1 + o.x(), bottom - 1 + o.y());
        ThinLine(*m_hDC, right - 1 + o.x(), bottom - 1 + o.y(), left + o.x(), bottom - 1 + o.y());
        ThinLine(*m_hDC, left + o.x(), bottom - 1 + o.y(), left + o.x(), top + o.y());
        m_hDC->state.currentPos = saved;
        return TRUE;
    }
    PaintWith(*m_hDC, rop2, [&](QPainter& painter) {
        painter.setPen(QtPenOf(pen));
        painter.setBrush(QtBrushOf(*m_hDC, brush));
        painter.drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    });
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    if (!IsLiveDC(m_hDC))
        return FALSE;
    const HPEN__& pen = m_hDC->state.penValue;
    const HBRUSH__& brush = m_hDC->state.brushValue;
    PaintWith(*m_hDC, m_hDC->state.rop2, [&](QPainter& painter) {
        painter.setPen(QtPenOf(pen));
        painter.setBrush(QtBrushOf(*m_hDC, brush));
        painter.drawEllipse(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    });
    return TRUE;
}

// The width and height are those of the whole corner ellipse, while Qt wants radii. Dividing by
// 2.0 keeps the half of an odd size, so 5 gives 2.5.
BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    if (!IsLiveDC(m_hDC))
        return FALSE;
    const HPEN__& pen = m_hDC->state.penValue;
    const HBRUSH__& brush = m_hDC->state.brushValue;
    PaintWith(*m_hDC, m_hDC->state.rop2, [&](QPainter& painter) {
        painter.setPen(QtPenOf(pen));
        painter.setBrush(QtBrushOf(*m_hDC, brush));
        painter.drawRoundedRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), width / 2.0, height / 2.0);
    });
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    if (!IsLiveDC(m_hDC))
        return FALSE;
    if (!points || count < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    const HPEN__& pen = m_hDC->state.penValue;
    const HBRUSH__& brush = m_hDC->state.brushValue;
    PaintWith(*m_hDC, m_hDC->state.rop2, [&](QPainter& painter) {
        painter.setPen(QtPenOf(pen));
        painter.setBrush(QtBrushOf(*m_hDC, brush));
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    });
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    if (!IsLiveDC(m_hDC))
        return FALSE;
    if (!points || count < 2)
        return FALSE;
    // MoveTo and LineTo change the current position, so it is put back at the end. With a thin pen
    // each joint is drawn once and the very last point not at all.
    QPoint saved = m_hDC->state.currentPos;
    MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        LineTo(points[i].x, points[i].y);
    m_hDC->state.currentPos = saved;
    return TRUE;
}

// The plain calls on handles.
HDC CreateCompatibleDC(HDC)
{
    return MakeMemoryDC();
}

BOOL DeleteDC(HDC dc)
{
    if (!IsLiveDC(dc) || !dc->memory)
        return FALSE;
    DestroyDC(dc);
    return TRUE;
}

// A dead handle has no wrapper and gives null here. The plain calls below take the same path, and
// so share the checks of the class.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    CDC* wrapper = CDC::FromHandle(dc);
    return wrapper ? wrapper->SelectObject(object) : nullptr;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    CDC* wrapper = CDC::FromHandle(dc);
    return wrapper ? wrapper->GetPixel(x, y) : CLR_INVALID;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    CDC* wrapper = CDC::FromHandle(dc);
    return wrapper ? wrapper->SetPixel(x, y, colour) : CLR_INVALID;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    CDC* wrapper = CDC::FromHandle(dc);
    if (!wrapper)
        return 0;
    // The method reports nothing back, so 1 means only that the context was live; a null rectangle
    // gives 1 too.
    wrapper->FillRect(rect, brush);
    return 1;
}

COLORREF SetTextColor(HDC dc, COLORREF colour)
{
    CDC* wrapper = CDC::FromHandle(dc);
    return wrapper ? wrapper->SetTextColor(colour) : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF colour)
{
    CDC* wrapper = CDC::FromHandle(dc);
    return wrapper ? wrapper->SetBkColor(colour) : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode)
{
    CDC* wrapper = CDC::FromHandle(dc);
    return wrapper ? wrapper->SetBkMode(mode) : 0;
}
