// The skin's re-tint (AdjustImageColor) on a whole GDI+ bitmap: the frame,
// the plaza page and the splitter tint their pictures this way.
#pragma once

#include "Gdiplus.h"

// Locks the bitmap as 32-bit ARGB, re-tints it and unlocks it; a bitmap
// that cannot be locked is left as it was.
void AdjustBitmapColor(Gdiplus::Bitmap& bitmap, int hueShift, int saturation, int lightness);
