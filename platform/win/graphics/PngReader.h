// The quick reader of the PNG files that skins are made of: 8 bits a
// channel, colour with or without alpha, not interlaced, holding no chunk
// but the header, the pixel data, the resolution and the end. Such a file is
// read in two passes over memory: its pixel data inflated whole (libdeflate),
// then its rows unfiltered straight into the picture, in the picture's own
// byte order. Qt's reader takes a few times longer over the same file, for
// it inflates and converts the rows piece by piece.
//
// Any other file, and any file that is damaged (a chunk outside the file,
// a check that fails, pixel data of the wrong length or a row filter that
// does not exist), gives no picture here: the caller hands it to Qt's
// reader, which reads the other kinds of PNG and refuses a broken one. So
// the pictures this reader gives are those Qt's reader gives for the same
// bytes, pixel for pixel and with the same resolution. The one kind Qt's
// reader does not read right has a reader of its own here (ReadKeyedDeepPng).
#pragma once

#include <optional>
#include <span>

#include <QImage>
#include <QSize>

#include "PictureError.h"
#include "WinTypes.h"

// True when the bytes begin with the PNG signature.
bool StartsAsPng(std::span<const BYTE> bytes);

// A QImage::Format_ARGB32 picture, or nothing when the file is not one this
// reader takes (the dimensions are checked against kMaxPictureSide first).
std::optional<QImage> ReadSimplePng(std::span<const BYTE> bytes);

// A file of 16 bits a channel, grey or colour, with a transparent colour
// (a tRNS chunk before its pixel data): Qt's reader gives such a file
// pixels that are not the file's, some never written, so it is read here
// and never handed to Qt. Nothing when the file is not of that kind; else
// the picture (Format_ARGB32, the transparent colour's pixels with alpha 0,
// each sample rounded to 8 bits as Qt rounds 16-bit pictures), or a null
// picture with the reason in `error` when the file is damaged or is
// interlaced or holds a chunk a reader must know and this one does not.
std::optional<QImage> ReadKeyedDeepPng(std::span<const BYTE> bytes, PictureError* error = nullptr);

// The size of a PNG file's picture, from its header alone, once its chunks
// are whole for any reader: the 13-byte IHDR first, at least one IDAT, and
// every chunk inside the file up to IEND (their checks are left to the
// decode). Null, with the reason in `error`, otherwise.
std::optional<QSize> ReadPngFileSize(std::span<const BYTE> bytes, PictureError* error = nullptr);
