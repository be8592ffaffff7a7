// Points, sizes and rectangles in the form the code uses them: the plain
// records POINT, SIZE and RECT, the rectangle functions of the system API,
// and the class library's CPoint, CSize and CRect over them. A rectangle's
// right and bottom edges lie outside it.
#pragma once

#include <algorithm>

#include "WinTypes.h"

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// CPoint, CSize and CRect add no fields and no virtual functions to these records, so their
// objects keep the same layout and can stand wherever the plain record is expected.
static_assert(sizeof(POINT) == 8 && sizeof(SIZE) == 8 && sizeof(RECT) == 16);

// Stores the edges exactly as given: crossed edges are kept, and count as empty until
// NormalizeRect orders them. A null pointer returns FALSE and writes nothing.
inline BOOL SetRect(RECT* rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = {left, top, right, bottom};
    return TRUE;
}

inline BOOL SetRectEmpty(RECT* rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

inline BOOL CopyRect(RECT* destination, const RECT* source)
{
    if (!destination || !source)
        return FALSE;
    *destination = *source;
    return TRUE;
}

// A null pointer counts as empty, and so does a rectangle with crossed edges: {5, 0, 5, 10} has no
// width, {9, 0, 5, 10} a negative one. IntersectRect relies on the second case to detect
// rectangles that do not meet.
inline BOOL IsRectEmpty(const RECT* rect)
{
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

// Compares edges, not areas, so two empty rectangles at different places are unequal. Null on
// either side gives FALSE, even when both are null.
inline BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// The left and top edges belong to the rectangle, the right and bottom do not: {0, 0, 10, 10}
// holds (9, 9) but not (10, 9). Neighbours that share an edge therefore never both claim a point.
inline BOOL PtInRect(const RECT* rect, POINT point)
{
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

inline BOOL OffsetRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

// Each edge moves by the full amount, so dx = 2 widens by 4. Negative amounts shrink, with no stop
// at zero: a width of 10 with dx = -6 ends at -2, which IsRectEmpty reports as empty.
inline BOOL InflateRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

// The overlap of two rectangles; an empty overlap leaves an all-zero
// rectangle and returns FALSE, as the system does.
inline BOOL IntersectRect(RECT* destination, const RECT* a, const RECT* b)
{
    if (!destination || !a || !b)
        return FALSE;
    // The result is built aside because the destination may be one of the inputs, as in CRect's &=
    // operator. {0, 0, 10, 10} and {5, 5, 20, 20} give {5, 5, 10, 10}; rectangles that only touch
    // get a zero width or height and count as empty.
    RECT result = {std::max(a->left, b->left), std::max(a->top, b->top),
                   std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&result)) {
        SetRectEmpty(destination);
        return FALSE;
    }
    *destination = result;
    return TRUE;
}

// The smallest rectangle holding both; empty rectangles do not count.
inline BOOL UnionRect(RECT* destination, const RECT* a, const RECT* b)
{
    if (!destination || !a || !b)
        return FALSE;
    bool aEmpty = IsRectEmpty(a);
    bool bEmpty = IsRectEmpty(b);
    if (aEmpty && bEmpty) {
        SetRectEmpty(destination);
        return FALSE;
    }
    // With one empty input the other is copied as it is. Taking minimum and maximum would stretch
    // the result to the empty one's position, for example to (0, 0) for an all-zero rectangle.
    if (aEmpty || bEmpty) {
        *destination = aEmpty ? *b : *a;
        return TRUE;
    }
    *destination = {std::min(a->left, b->left), std::min(a->top, b->top),
                    std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int width, int height) : SIZE{width, height} {}
    CSize(SIZE size) : SIZE(size) {}

    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    friend CSize operator+(CSize a, SIZE b) { return CSize(a.cx + b.cx, a.cy + b.cy); }
    friend CSize operator-(CSize a, SIZE b) { return CSize(a.cx - b.cx, a.cy - b.cy); }
};

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x, int y) : POINT{x, y} {}
    CPoint(POINT point) : POINT(point) {}

    void Offset(int dx, int dy) { x += dx; y += dy; }

    CPoint& operator+=(POINT offset) { Offset(offset.x, offset.y); return *this; }
    CPoint& operator-=(POINT offset) { Offset(-offset.x, -offset.y); return *this; }
    CPoint& operator+=(SIZE offset) { Offset(offset.cx, offset.cy); return *this; }
    CPoint& operator-=(SIZE offset) { Offset(-offset.cx, -offset.cy); return *this; }
    CPoint operator-() const { return CPoint(-x, -y); }

    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
    friend CPoint operator+(CPoint a, POINT b) { return a += b; }
    friend CPoint operator+(CPoint a, SIZE b) { return a += b; }
    friend CPoint operator-(CPoint a, SIZE b) { return a -= b; }
    // The difference of two points is the distance between them.
    friend CSize operator-(const CPoint& a, const CPoint& b) { return CSize(a.x - b.x, a.y - b.y); }
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}
    // (5, 5) with a size of 10 by 20 becomes {5, 5, 15, 25}. The size is not checked, so a
    // negative one gives crossed edges.
    CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // The halves are cut towards zero: edges 3 and 8 give 5, edges -8 and -3 give -5.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Lets a CRect itself be passed where a function takes a RECT pointer; what the callee writes
    // lands in this object.
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }

    bool IsRectEmpty() const { return ::IsRectEmpty(this); }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool PtInRect(POINT point) const { return ::PtInRect(this, point); }
    bool EqualRect(const RECT* other) const { return ::EqualRect(this, other); }

    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(const RECT* source) { ::CopyRect(this, source); }
    // Keeps the size: {10, 20, 30, 50} moved to (0, 0) shifts by (-10, -20) to {0, 0, 20, 30}.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }

    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT offset) { OffsetRect(offset.x, offset.y); }
    void OffsetRect(SIZE offset) { OffsetRect(offset.cx, offset.cy); }

    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // The four fields are amounts to move each edge outwards, not a position; the pointer must not
    // be null.
    void InflateRect(const RECT* edges) { InflateRect(edges->left, edges->top, edges->right, edges->bottom); }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(const RECT* edges) { DeflateRect(edges->left, edges->top, edges->right, edges->bottom); }

    bool IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
    bool UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }

    // Swaps the edges of a rectangle given from the wrong corner.
    void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }

    CRect& operator+=(POINT offset) { OffsetRect(offset); return *this; }
    CRect& operator-=(POINT offset) { OffsetRect(-offset.x, -offset.y); return *this; }
    CRect& operator&=(const RECT& other) { IntersectRect(this, &other); return *this; }
    CRect& operator|=(const RECT& other) { UnionRect(this, &other); return *this; }

    friend bool operator==(const CRect& a, const CRect& b) { return a.EqualRect(&b); }
    friend CRect operator+(CRect rect, POINT offset) { return rect += offset; }
    friend CRect operator-(CRect rect, POINT offset) { return rect -= offset; }
    friend CRect operator&(CRect a, const RECT& b) { return a &= b; }
    friend CRect operator|(CRect a, const RECT& b) { return a |= b; }
};
