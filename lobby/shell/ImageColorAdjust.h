// The skin re-tint: a hue shift, a saturation change and a lightness change
// applied in place to 32-bit pictures in memory, in whole numbers only. The
// routines work on a plain pixel buffer so that they need no window layer;
// pictures held by the window layer are adjusted through a thin wrapper
// that hands their pixels over as such a buffer.
#pragma once

#include "WinTypes.h"

// A picture's pixels as the routines read and write them: rows of `width`
// pixels of 4 bytes each (blue, green, red, alpha), the first row first,
// `stride` bytes from the start of one row to the start of the next.
struct PixelBuffer {
    BYTE* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// True when the buffer describes pixels the routines can walk: pixels
// present, a positive size and rows at least 4 × width bytes apart.
bool IsPixelBufferUsable(const PixelBuffer& buffer);

// Re-tints the picture: `hueShift` in degrees, `saturationPercent` and
// `lightnessPercent` from −100 to 100 (values beyond are taken as ±100).
// When saturation rises the lightness change comes first, otherwise last.
// Alpha bytes stay as they are. Returns false, changing nothing, for a
// buffer that is not usable.
bool AdjustImageColor(const PixelBuffer& buffer, int hueShift, int saturationPercent, int lightnessPercent);

// The lightness pass alone: `amount` from −255 to 255 (values beyond are
// taken as ±255) moves each colour byte toward white by amount/256 of its
// distance to 255, or toward black in proportion to the byte. Returns false,
// changing nothing, for a buffer that is not usable.
bool AdjustImageBrightness(const PixelBuffer& buffer, int amount);
