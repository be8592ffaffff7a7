// The picture copies a device context makes that Qt's painter does not
// make exactly: the colour-keyed copy and the alpha blend, image to image,
// per pixel, so their results are the same on every machine.
//
// Both copy the source rectangle onto the target rectangle of the
// destination; when the sizes differ each target pixel takes the source
// pixel under its centre (nearest neighbour), so a keyed copy never blends
// key and picture into a fringe. The destination must be
// QImage::Format_ARGB32 or Format_RGB32 (whose pixels written get alpha 255); only
// target pixels inside the destination and inside `clip`, when one is
// given, are written. Empty or mirrored (negative) sizes and a source
// rectangle reaching outside the source are refused with false. 32-bit
// sources (ARGB32, its premultiplied form, RGB32) are read as stored, other
// formats as converted to ARGB32.
//
// Each copy maps the target's columns and rows to source columns and rows
// once, and the keyed copy moves whole runs of the mask (or, along a row of
// many short runs, keys the pixels four at a time without a branch), so the
// cost is the pixels written, not a division and a test per pixel.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include "WinTypes.h"

// TransparentBlt: every source pixel whose colour is not `key` (0x00BBGGRR,
// the high byte takes no part) is copied as it is; key pixels leave the
// destination alone. Uses the picture's cached mask (ColourKeyMask.h).
bool KeyedCopy(QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
               COLORREF key, const QRegion* clip = nullptr);

// AlphaBlend with the source over the destination. Each of the four
// channels becomes source * constant / 255 + destination * (255 - a) / 255,
// where a is constantAlpha, or, with sourceAlpha (AC_SRC_ALPHA), the source
// pixel's alpha * constant / 255. With sourceAlpha the source is taken as
// premultiplied, as the platform does: its colour bytes are used as they
// are stored, not multiplied by its alpha again, and a clear source word
// (0: no colour, no alpha) leaves its destination pixel as it is.
bool AlphaBlendCopy(QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
                    BYTE constantAlpha, bool sourceAlpha, const QRegion* clip = nullptr);
