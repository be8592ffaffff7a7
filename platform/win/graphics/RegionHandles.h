// The system's region functions over region handles (HRGN). A handle owns
// one Region; every handle passed in is checked against the live handles,
// so a stale or foreign handle is refused instead of being used. The window
// core reads a handle's region with LiveRegion (SetWindowRgn, clipping) and
// fills one with AssignRegion (GetWindowRgn).
#pragma once

#include "Region.h"
#include "RegionShapes.h"

struct HRGN__;
using HRGN = HRGN__*;

// Result kinds of CombineRgn, OffsetRgn and GetRgnBox.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// The header of a region's rectangle list as ExtCreateRegion takes it: a
// 32-byte head followed by nCount rectangles of 16 bytes.
struct RGNDATAHEADER {
    DWORD dwSize;
    DWORD iType;
    DWORD nCount;
    DWORD nRgnSize;
    RECT rcBound;
};
struct RGNDATA {
    RGNDATAHEADER rdh;
    char Buffer[1];
};
static_assert(sizeof(RGNDATAHEADER) == 32);
constexpr DWORD RDH_RECTANGLES = 1;

// The rectangle edges are taken in either order.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rect);
// ALTERNATE or WINDING; fewer than three points or another mode fail.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
// A region from a rectangle list (the transform must be null). `size` is
// the byte count of `data`; a list that does not fit in it is refused.
HRGN ExtCreateRegion(const void* transform, DWORD size, const RGNDATA* data);
// Makes a handle that owns a copy of `region`.
HRGN CreateRegionHandle(const Region& region);

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// destination = a op b (b is not read for RGN_COPY); destination may be a
// or b. Returns the kind of the result, or RGN_ERROR leaving the
// destination as it was.
int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
// The bounding box, all zero for an empty region; returns the kind.
int GetRgnBox(HRGN region, RECT* box);
BOOL EqualRgn(HRGN a, HRGN b);
// Releases a region handle; false for one that is not live.
BOOL DeleteObject(HRGN region);

// The region behind a live handle, else null. Valid until the handle is
// changed or deleted.
const Region* LiveRegion(HRGN region);
// Replaces the region behind a live handle; false for one that is not live.
bool AssignRegion(HRGN handle, const Region& region);
// The result kind constant for a region.
int RegionResult(const Region& region);
