// Window regions and layered windows: SetWindowRgn and GetWindowRgn with
// the region handles of RegionHandles.h, and the constant opacity of
// SetLayeredWindowAttributes, on the layer's shapes (WindowShape.h). A
// window's region is in its own coordinates, which for the layer's windows
// (they have no non-client area) are its client coordinates.
#pragma once

#include "RegionHandles.h"
#include "WindowHandle.h"
#include "WinTypes.h"

// Gives the window the region, or removes its region for null. On success
// the window owns the handle: it releases it when it gets another region or
// is destroyed, so the caller must not delete it. The window paints only
// inside the region, shows what lies beneath outside it, and a point
// outside it reaches the window beneath. Nonzero on success; a handle that
// is not a live region is refused and changes nothing.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw);
// Copies the window's region into `region` (a live region handle of the
// caller); the region's kind, or RGN_ERROR when the window has none.
int GetWindowRgn(HWND window, HRGN region);

constexpr DWORD LWA_ALPHA = 0x00000002;

// The constant opacity of a top-level window with WS_EX_LAYERED: `alpha`
// 0 (invisible) to 255 (opaque) with LWA_ALPHA. The colour key is not
// supported: flags other than LWA_ALPHA are refused.
BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);
