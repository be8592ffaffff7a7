// A window's shape and constant opacity, kept by the layer so that they hold
// headless too (the offscreen platform refuses masks of top-level windows).
// A shaped window paints only inside its shape, shows its parent (or the
// window beneath) outside it, and a point outside it goes to the window
// beneath, as for a window region on the platform. SetWindowRgn and
// SetLayeredWindowAttributes (WindowRegions.h) are built on these.
#pragma once

#include <QRegion>

#include "WindowHandle.h"
#include "WinTypes.h"

// `shape` is in the window's client coordinates; null removes the shape.
BOOL SetWindowShape(HWND window, const QRegion* shape, BOOL redraw);
// The window's shape, or an empty region with false when it has none.
bool GetWindowShape(HWND window, QRegion* shape);
// Constant opacity of a top-level window, 255 for opaque.
BOOL SetWindowOpacity(HWND window, BYTE alpha);
BYTE GetWindowOpacity(HWND window);
