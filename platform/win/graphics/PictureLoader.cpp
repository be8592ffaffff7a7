#include "PictureLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "BmpReader.h"
#include "DecodedPictureCache.h"
#include "FilePaths.h"

namespace {

// The largest file read whole: a 32-bit BMP of the largest size with room
// for its headers and colour table.
constexpr std::uintmax_t kMaxPictureFileSize = std::uintmax_t(kMaxPictureSide) * kMaxPictureSide * 4 + (1u << 20);

bool StartsWith(std::span<const BYTE> bytes, std::initializer_list<BYTE> head)
{
    return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
}

QImage Fail(PictureError reason, PictureError* error)
{
    if (error)
        *error = reason;
    return QImage();
}

QImage ReadWithQt(std::span<const BYTE> bytes, const char* format, PictureError* error)
{
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return Fail(PictureError::Malformed, error);
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return Fail(PictureError::TooLarge, error);
    QImage image = reader.read();
    if (image.isNull())
        return Fail(PictureError::Malformed, error);
    if (error)
        *error = PictureError::None;
    return image.convertToFormat(QImage::Format_ARGB32);
}

}

QImage LoadPicture(std::span<const BYTE> bytes, PictureError* error)
{
    if (StartsWith(bytes, {'B', 'M'}))
        return ReadBmpFile(bytes, error);
    if (StartsWith(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}))
        return ReadWithQt(bytes, "png", error);
    if (StartsWith(bytes, {0xFF, 0xD8, 0xFF}))
        return ReadWithQt(bytes, "jpeg", error);
    return Fail(bytes.empty() ? PictureError::Truncated : PictureError::Unsupported, error);
}

QImage LoadPictureFile(const CString& path, PictureError* error)
{
    const std::string native = NativePath(path);
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(PictureError::Missing, error);
    struct stat file {};
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_size < 0) {
        ::close(fd);
        return Fail(PictureError::Missing, error);
    }
    if (std::uintmax_t(file.st_size) > kMaxPictureFileSize) {
        ::close(fd);
        return Fail(PictureError::TooLarge, error);
    }
    // The same file, unchanged, was decoded before (or by another thread
    // just now).
    if (std::optional<QImage> known = DecodedPictureCache::FindOrBegin(native, file)) {
        ::close(fd);
        if (error)
            *error = PictureError::None;
        return *known;
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += std::size_t(got);
    }
    ::close(fd);
    QImage picture = done == bytes.size() ? LoadPicture(bytes, error) : Fail(PictureError::Missing, error);
    DecodedPictureCache::Keep(native, file, picture);
    return picture;
}
