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

// Pictures wider or higher than this are refused before any pixel memory
// is taken: at most 8192 x 8192 pixels, 256 MB at 32 bits per pixel.
constexpr int kMaxPictureSide = 8192;
