// Any bytes as the pictures the programs load: a picture file or bitmap
// resource (BMP, PNG, JPG, told apart by their first bytes), and an icon or
// cursor resource. A picture is refused or decoded within the size limit,
// as 32-bit pixels; an icon gives pictures within an icon's limits. A PNG
// that the quick reader takes gives the very picture Qt's reader gives.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "IconPictures.h"
#include "PictureLoader.h"
#include "PngReader.h"
#include "QtPictureReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureOffscreenApplication();
    PictureError error = PictureError::None;
    const QImage picture = LoadPicture(std::span<const BYTE>(data, size), &error);
    if (picture.isNull() != (error != PictureError::None))
        std::abort();
    if (!picture.isNull()
        && (picture.format() != QImage::Format_ARGB32 || picture.width() > kMaxPictureSide
            || picture.height() > kMaxPictureSide))
        std::abort();

    if (const std::optional<QImage> simple = ReadSimplePng(std::span<const BYTE>(data, size))) {
        const QImage byQt = ReadPngByQt(data, size);
        if (*simple != byQt || simple->dotsPerMeterX() != byQt.dotsPerMeterX() ||
            simple->dotsPerMeterY() != byQt.dotsPerMeterY())
            std::abort();
    }

    const std::vector<BYTE> bytes(data, data + size);
    for (const QImage& icon : IconPictures(bytes)) {
        if (icon.isNull() || icon.width() > kMaxPictureSide || icon.height() > kMaxPictureSide)
            std::abort();
    }
    CursorHotSpot(bytes);
    return 0;
}
