// Loading pictures for drawing: BMP through our own reader (BmpReader.h),
// PNG and JPG through Qt's image reader. The picture's kind is taken from
// its first bytes, not from its name. The dimensions a PNG or JPG header
// states are checked against kMaxPictureSide before any pixel is decoded,
// so a hostile file cannot make the reader take more than 256 MB.
//
// The result is QImage::Format_ARGB32 with the colours as stored (a key
// colour stays exactly as it is in the file); pictures without alpha are
// opaque. A picture that does not load gives a null image.
#pragma once

#include <span>

#include <QImage>

#include "CString.h"
#include "PictureError.h"
#include "WinTypes.h"

// A whole picture file held in memory (a file's bytes, a program resource
// of kind "PNG" or "BMP", a download).
QImage LoadPicture(std::span<const BYTE> bytes, PictureError* error = nullptr);

// A picture file, its path written the Windows way
// ("Images\\Room\\Table.bmp") or the file system's.
QImage LoadPictureFile(const CString& path, PictureError* error = nullptr);
