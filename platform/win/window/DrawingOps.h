// Pixel-level helpers shared by the device context's drawing calls: clipped
// rectangle walks, the mixes of SetROP2 and the raster operations, brush
// pixels, and a QPainter set up with a context's clip, origin and mix.
#pragma once

#include <functional>

#include <QPainter>

#include "DeviceContext.h"

// Calls `fill` for each part of deviceRect that the context's clip allows.
void ForEachClipRect(const HDC__& dc, const QRect& deviceRect, const std::function<void(const QRect&)>& fill);
// The result of a mix of SetROP2 on the colour bits (the alpha byte is
// opaque).
QRgb MixPixel(int rop2, QRgb pen, QRgb destination);
// The result of a raster operation of BitBlt on source, pattern and destination.
QRgb RasterPixel(DWORD rop, QRgb source, QRgb pattern, QRgb destination);
// The brush's pixel at a device position; false where a hatch leaves the
// background showing in transparent mode, or for a null brush.
bool BrushPixel(const HDC__& dc, const HBRUSH__& brush, int x, int y, QRgb* pixel);
// Fills a device rectangle with a brush through a mix.
void FillWithBrush(HDC__& dc, const QRect& deviceRect, const HBRUSH__& brush, int rop2);
// Sets one device pixel through a mix, inside the clip.
void PlotPixel(HDC__& dc, int x, int y, QRgb pixel, int rop2, const QRegion& clip);
// A painter on the context's surface: clipped, translated to the origin,
// composing with the context's mix, without antialiasing.
void PaintWith(HDC__& dc, int rop2, const std::function<void(QPainter&)>& draw);
QBrush QtBrushOf(const HDC__& dc, const HBRUSH__& brush);
