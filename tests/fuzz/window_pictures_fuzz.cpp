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

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImageReader>

#include "IconPictures.h"
#include "PictureLoader.h"
#include "PngReader.h"

namespace {

// Qt's image readers need an application object for their plugins.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "window_pictures_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
}

QImage ReadByQt(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    QImage image = reader.read();
    return image.isNull() ? image : std::move(image).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureApplication();
    PictureError error = PictureError::None;
    const QImage picture = LoadPicture(std::span<const BYTE>(data, size), &error);
    if (picture.isNull() != (error != PictureError::None))
        std::abort();
    if (!picture.isNull()
        && (picture.format() != QImage::Format_ARGB32 || picture.width() > kMaxPictureSide
            || picture.height() > kMaxPictureSide))
        std::abort();

    if (const std::optional<QImage> simple = ReadSimplePng(std::span<const BYTE>(data, size))) {
        const QImage byQt = ReadByQt(data, size);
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
