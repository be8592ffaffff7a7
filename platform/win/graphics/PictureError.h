// Why a picture did not load, and the size a loaded picture may have.
#pragma once

enum class PictureError {
    None,
    Missing,      // no such file, or it could not be read
    Truncated,    // the data ends before what its header describes
    Malformed,    // the header contradicts itself
    TooLarge,     // wider or higher than kMaxPictureSide
    Unsupported,  // a format or variant this reader does not decode
};

// The one size limit of every picture format the loader reads: pictures
// wider or higher than this are refused before any pixel memory is taken,
// and every picture up to it loads: at most 8192 x 8192 pixels, 256 MB at
// 32 bits per pixel (a 16-bit file holds up to twice that while Qt's reader
// or the PNG reader converts it). The BMP reader, the PNG readers and the
// loader's header check for Qt's reader each enforce it.
constexpr int kMaxPictureSide = 8192;
