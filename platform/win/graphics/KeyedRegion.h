// The region of a picture's pixels that differ from a key colour: the
// shape of a window cut from its background picture. Plain C++ over a view
// of 32-bit pixels, so it needs no Qt; PictureRegion (QtRegion.h) hands a
// QImage over.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Region.h"

// Rows of 32-bit pixels 0xAARRGGBB (the layout of a 32-bit QImage), top row
// first, `stride` pixels from one row to the next. A view narrower or
// shorter than its picture scans only that part.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// Every pixel whose colour differs from `key` (0x00BBGGRR; its high byte
// and the pixels' alpha take no part) belongs to the region, shifted by
// (originX, originY). One pass over the rows; rows with the same runs merge
// into one band.
Region KeyedRegion(const PixelView& view, COLORREF key, LONG originX = 0, LONG originY = 0);

// The pixel value (0x00RRGGBB) a key colour stands for.
constexpr std::uint32_t KeyPixel(COLORREF key)
{
    return ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
}
