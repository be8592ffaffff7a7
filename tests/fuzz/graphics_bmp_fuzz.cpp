// Feeds any bytes to the bitmap reader, as a file and as a bare bitmap:
// it must refuse or decode without reading past the data, and a decoded
// picture must have the promised format and a size inside the limit.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "BmpReader.h"

namespace {

void Check(const QImage& image, PictureError error)
{
    if (image.isNull()) {
        if (error == PictureError::None)
            std::abort();
        return;
    }
    if (error != PictureError::None || image.format() != QImage::Format_ARGB32 || image.width() > kMaxPictureSide
        || image.height() > kMaxPictureSide)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const BYTE> bytes(data, size);
    PictureError error = PictureError::None;
    QImage file = ReadBmpFile(bytes, &error);
    Check(file, error);
    QImage bare = ReadDib(bytes, &error);
    Check(bare, error);
    // The same bytes after a file head read as a bare bitmap too.
    if (size > 14) {
        QImage inner = ReadDib(bytes.subspan(14), &error);
        Check(inner, error);
    }
    return 0;
}
