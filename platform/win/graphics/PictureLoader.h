// Loading pictures for drawing: BMP through our own reader (BmpReader.h),
// the PNG files skins are made of through the quick PNG reader (PngReader.h),
// as are 16-bit PNG files with a transparent colour, other PNG files and JPG
// through Qt's image reader. The picture's kind is taken from its first
// bytes, not from its name. Every kind has the one size limit of
// PictureError.h, kMaxPictureSide: the dimensions a header states are
// checked against it before any pixel is decoded, and every picture within
// it loads (Qt's reader is given an allocation limit to match).
//
// The result is QImage::Format_ARGB32 with the colours as stored (a key
// colour stays exactly as it is in the file); pictures without alpha are
// opaque. A picture that does not load gives a null image.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QImage>
#include <QSize>

#include "CString.h"
#include "PictureError.h"
#include "WinTypes.h"

// A whole picture file held in memory (a file's bytes, a program resource
// of kind "PNG" or "BMP", a download).
QImage LoadPicture(std::span<const BYTE> bytes, PictureError* error = nullptr);

// A picture file, its path written the Windows way
// ("Images\\Room\\Table.bmp") or the file system's.
QImage LoadPictureFile(const CString& path, PictureError* error = nullptr);

// A picture file read for drawing later. Reading it costs what is cheap and
// needed at once: the file's bytes, its kind, the size its header states and
// that its data is whole (a PNG's chunks all there up to its end chunk, a
// BMP's rows all there), so that a file cut short or still being written is
// refused when it is named, as a file that does not decode was before. The
// pixels are decoded when first asked for, by the thread that asks or, when
// another thread (the start-up prefetch) has decoded or is decoding the same
// file as it was read, by that thread (DecodedPictureCache). A file decoded
// already is not read again: its picture is taken as it is.
class PictureFile {
public:
    // Null, with the reason in `error`, when the file is missing, too large,
    // of a kind this loader does not read, or its header or data unsound.
    static std::optional<PictureFile> Read(const CString& path, PictureError* error = nullptr);

    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }

    // The pixels, as LoadPictureFile gives them; null when the data does not
    // decode, or not to the size its header stated. What was read is let go
    // either way, so a second call gives a null picture.
    QImage Decode();

private:
    PictureFile() = default;

    std::string m_path;
    struct stat m_file {};
    // The file's bytes until the decode; or the picture decoded already.
    std::vector<BYTE> m_bytes;
    QImage m_decoded;
    QSize m_size;
};
