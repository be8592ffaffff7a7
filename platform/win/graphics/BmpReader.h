// The reader of device-independent bitmaps: a .bmp file (the 14-byte file
// head, then the bitmap) or the bare bitmap a program resource holds (the
// information header first, the pixels right after the colour table).
// Decodes 1, 4 and 8 bits through the colour table, 16 bits as 5-5-5 or
// through bit fields (5-6-5), 24 and 32 bits, bottom-up and top-down, and
// run-length coded 4- and 8-bit bitmaps. Every field is read at its byte
// offset and checked against the data before it is used, so a truncated or
// hostile bitmap is refused without reading past its end.
//
// The result is a QImage::Format_ARGB32 picture holding the colours as
// stored; alpha is 255 except for 32-bit bitmaps that carry alpha (a bit
// field mask for it, or a fourth byte that is not zero everywhere).
#pragma once

#include <optional>
#include <span>

#include <QImage>

#include "PictureError.h"
#include "WinTypes.h"

QImage ReadBmpFile(std::span<const BYTE> bytes, PictureError* error = nullptr);
// The size of a .bmp file's picture, from its headers alone, once they
// are sound and the data holds the pixels they describe (a run-length
// bitmap's runs are only checked when decoded).
std::optional<QSize> ReadBmpFileSize(std::span<const BYTE> bytes, PictureError* error = nullptr);
QImage ReadDib(std::span<const BYTE> bytes, PictureError* error = nullptr);

// The bitmap of an entry of an icon or cursor file: the information
// header's height counts the picture and, below its pixels, its 1-bit mask,
// whose set bits make pixels transparent. A 32-bit picture that carries
// alpha (its fourth byte not zero everywhere) keeps its own and the mask is
// not read. A mask the data does not hold, an odd height and a run-length
// bitmap are refused.
QImage ReadIconBitmap(std::span<const BYTE> bytes, PictureError* error = nullptr);
