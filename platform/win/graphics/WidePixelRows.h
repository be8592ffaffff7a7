// The pixel rows' inner loops eight pixels at a time, in the 256-bit
// integer vectors (AVX2) of the processors that have them, chosen when the
// process starts. The build targets every x86-64 processor, whose vectors
// hold four pixels; most desktop processors since 2013 hold eight, and
// Qt's own drawing takes them where they are, so a frame drawn by the
// narrow loops alone spends twice the instructions on every copied,
// keyed or blended row.
//
// Each function does the whole groups of eight (or sixteen) pixels of its
// row from the start and answers how many pixels it did; the caller's
// narrow loop goes on from there. They give exactly the bytes the narrow
// loops give.
#pragma once

#include <QRgb>

// Whether the eight-pixel loops are in use: where the processor has them,
// unless UseWidePixelRows turned them off.
extern bool g_widePixelRows;

// Turns the eight-pixel loops on (where the processor has them) or off, so
// that both kinds can be checked on one machine; answers whether they are
// in use now.
bool UseWidePixelRows(bool wanted);

// to[i] = from[i] | forced.
int CopyPixelEightsWide(QRgb* to, const QRgb* from, int count, QRgb forced);

// to[i] = from[i] | forced where from[i]'s colour (its low three bytes) is
// not keyPixel; a key pixel leaves to[i] as it is.
int KeyedPixelEightsWide(QRgb* to, const QRgb* from, int count, QRgb keyPixel, QRgb forced);

// The blend of an unstretched source row over a target row, as the narrow
// blend does it: the constant alpha in every pixel, and with SourceAlpha
// each source pixel's own alpha; with SourceAlpha a clear source word (0)
// leaves its pixel untouched. FullConstant: the constant is 255.
template <bool SourceAlpha, bool FullConstant>
int BlendPixelEightsWide(QRgb* row, const QRgb* sourceRow, int width, unsigned constant, QRgb forced);
