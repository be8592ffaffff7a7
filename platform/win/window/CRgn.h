// CRgn: the class library's region object over a region handle
// (RegionHandles.h). Like the other drawing objects it deletes its handle
// when it goes, unless the handle was detached (after handing it to
// SetWindowRgn, which owns it from then on).
#pragma once

#include "GdiObjects.h"
#include "RegionHandles.h"

class CRgn : public CGdiObject {
public:
    operator HRGN() const { return reinterpret_cast<HRGN>(m_hObject); }
    HRGN GetSafeHandle() const { return *this; }

    BOOL CreateRectRgn(int left, int top, int right, int bottom) { return Take(::CreateRectRgn(left, top, right, bottom)); }
    BOOL CreateRectRgnIndirect(LPCRECT rect) { return Take(::CreateRectRgnIndirect(rect)); }
    BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
    {
        return Take(::CreateRoundRectRgn(left, top, right, bottom, cornerWidth, cornerHeight));
    }
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom)
    {
        return Take(::CreateEllipticRgn(left, top, right, bottom));
    }
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode)
    {
        return Take(::CreatePolygonRgn(points, count, fillMode));
    }
    BOOL CreateFromData(const void* transform, int size, const RGNDATA* data)
    {
        return size >= 0 && Take(::ExtCreateRegion(transform, DWORD(size), data));
    }

    // This region becomes a op b; the result's kind or RGN_ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode)
    {
        return ::CombineRgn(*this, a ? HRGN(*a) : nullptr, b ? HRGN(*b) : nullptr, mode);
    }
    int CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }
    void SetRectRgn(int left, int top, int right, int bottom) { ::SetRectRgn(*this, left, top, right, bottom); }
    int OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    BOOL RectInRegion(LPCRECT rect) const { return ::RectInRegion(*this, rect); }
    int GetRgnBox(LPRECT box) const { return ::GetRgnBox(*this, box); }
    BOOL EqualRgn(const CRgn* other) const { return other && ::EqualRgn(*this, *other); }

private:
    BOOL Take(HRGN region) { return Attach(reinterpret_cast<HGDIOBJ>(region)); }
};
