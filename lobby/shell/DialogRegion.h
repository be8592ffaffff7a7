// The shape of a skinned dialog cut from its background picture: every
// pixel that differs from the picture's key colour belongs to the window.
#pragma once

#include <QImage>

#include "Geometry.h"
#include "RegionHandles.h"
#include "WinTypes.h"

// A region handle of one-pixel-high runs of the picture's pixels that differ
// from `key`; fully transparent pixels count as the key, so a picture with
// alpha is cut along its transparent outside whatever colour those pixels
// store. `size` (when given) receives the picture's width and height, which
// the dialog takes as its own. Null for a null picture. The caller owns the
// handle (SetWindowRgn takes it over).
HRGN BuildWindowRegion(const QImage& picture, COLORREF key, CSize* size = nullptr);
