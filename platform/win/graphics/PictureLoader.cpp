#include "PictureLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "BmpReader.h"
#include "DecodedPictureCache.h"
#include "FilePaths.h"
#include "PngReader.h"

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

enum class PictureKind { Bmp, Png, Jpeg, Unknown };

PictureKind KindOf(std::span<const BYTE> bytes)
{
    if (StartsWith(bytes, {'B', 'M'}))
        return PictureKind::Bmp;
    if (StartsAsPng(bytes))
        return PictureKind::Png;
    if (StartsWith(bytes, {0xFF, 0xD8, 0xFF}))
        return PictureKind::Jpeg;
    return PictureKind::Unknown;
}

std::optional<QSize> Refuse(PictureError reason, PictureError* error)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

std::optional<QSize> CheckedSize(QSize size, PictureError* error)
{
    if (!size.isValid() || size.isEmpty())
        return Refuse(PictureError::Malformed, error);
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return Refuse(PictureError::TooLarge, error);
    if (error)
        *error = PictureError::None;
    return size;
}

QSize SizeByQt(QImageReader& reader)
{
    reader.setDecideFormatFromContent(false);
    return reader.size();
}

std::optional<QSize> JpegSize(std::span<const BYTE> bytes, PictureError* error)
{
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    return CheckedSize(SizeByQt(reader), error);
}

std::optional<QSize> PictureSize(std::span<const BYTE> bytes, PictureError* error)
{
    switch (KindOf(bytes)) {
    case PictureKind::Bmp: return ReadBmpFileSize(bytes, error);
    case PictureKind::Png: return ReadPngFileSize(bytes, error);
    case PictureKind::Jpeg: return JpegSize(bytes, error);
    case PictureKind::Unknown: break;
    }
    return Refuse(bytes.empty() ? PictureError::Truncated : PictureError::Unsupported, error);
}

// An open file that may be read whole for a picture; closes it on the way out.
class OpenPictureFile {
public:
    explicit OpenPictureFile(const std::string& native) : m_fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenPictureFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenPictureFile(const OpenPictureFile&) = delete;
    OpenPictureFile& operator=(const OpenPictureFile&) = delete;

    // Missing or TooLarge, or None with `file` filled in.
    PictureError Check(struct stat& file) const
    {
        if (m_fd < 0 || ::fstat(m_fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_size < 0)
            return PictureError::Missing;
        if (std::uintmax_t(file.st_size) > kMaxPictureFileSize)
            return PictureError::TooLarge;
        return PictureError::None;
    }

    // The file's `size` bytes; false when fewer could be read.
    bool ReadAll(std::vector<BYTE>& bytes, std::size_t size) const
    {
        bytes.resize(size);
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t got = ::read(m_fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += std::size_t(got);
        }
        return done == bytes.size();
    }

private:
    int m_fd;
};

// Qt's reader refuses a picture whose pixels would take more than its
// allocation limit (128 MB unless set), which is below the side limit's
// pictures: the limit is set to what the largest picture the side limit
// lets through takes in the widest format Qt decodes into (16 bits a
// channel, 8 bytes a pixel), so the side limit is the one that holds.
constexpr int kQtAllocationLimitMegabytes = int(std::uintmax_t(kMaxPictureSide) * kMaxPictureSide * 8 >> 20) + 1;

QImage ReadWithQt(std::span<const BYTE> bytes, const char* format, PictureError* error)
{
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (!CheckedSize(SizeByQt(reader), error))
        return QImage();
    reader.setAllocationLimit(kQtAllocationLimitMegabytes);
    QImage image = reader.read();
    if (image.isNull())
        return Fail(PictureError::Malformed, error);
    if (error)
        *error = PictureError::None;
    // In place where Qt can (an opaque picture read as RGB32 differs only in
    // its format's name), so the decode makes no second copy of the pixels.
    return std::move(image).convertToFormat(QImage::Format_ARGB32);
}

}

QImage LoadPicture(std::span<const BYTE> bytes, PictureError* error)
{
    switch (KindOf(bytes)) {
    case PictureKind::Bmp: return ReadBmpFile(bytes, error);
    case PictureKind::Png:
        if (std::optional<QImage> simple = ReadSimplePng(bytes)) {
            if (error)
                *error = PictureError::None;
            return *std::move(simple);
        }
        if (std::optional<QImage> keyed = ReadKeyedDeepPng(bytes, error))
            return *std::move(keyed);
        return ReadWithQt(bytes, "png", error);
    case PictureKind::Jpeg: return ReadWithQt(bytes, "jpeg", error);
    case PictureKind::Unknown: break;
    }
    return Fail(bytes.empty() ? PictureError::Truncated : PictureError::Unsupported, error);
}

QImage LoadPictureFile(const CString& path, PictureError* error)
{
    const std::string native = NativePath(path);
    const OpenPictureFile opened(native);
    struct stat file {};
    if (PictureError refused = opened.Check(file); refused != PictureError::None)
        return Fail(refused, error);
    // The same file, unchanged, was decoded before (or by another thread
    // just now).
    if (std::optional<QImage> known = DecodedPictureCache::FindOrBegin(native, file)) {
        if (error)
            *error = PictureError::None;
        return *known;
    }
    std::vector<BYTE> bytes;
    QImage picture = opened.ReadAll(bytes, std::size_t(file.st_size)) ? LoadPicture(bytes, error)
                                                                       : Fail(PictureError::Missing, error);
    DecodedPictureCache::Keep(native, file, picture);
    return picture;
}

std::optional<PictureFile> PictureFile::Read(const CString& path, PictureError* error)
{
    PictureFile picture;
    picture.m_path = NativePath(path);
    const OpenPictureFile opened(picture.m_path);
    if (PictureError refused = opened.Check(picture.m_file); refused != PictureError::None) {
        Fail(refused, error);
        return std::nullopt;
    }
    if (std::optional<QImage> known = DecodedPictureCache::Find(picture.m_path, picture.m_file)) {
        picture.m_decoded = *known;
        picture.m_size = known->size();
        if (error)
            *error = PictureError::None;
        return picture;
    }
    if (!opened.ReadAll(picture.m_bytes, std::size_t(picture.m_file.st_size))) {
        Fail(PictureError::Missing, error);
        return std::nullopt;
    }
    std::optional<QSize> size = PictureSize(picture.m_bytes, error);
    if (!size)
        return std::nullopt;
    picture.m_size = *size;
    return picture;
}

QImage PictureFile::Decode()
{
    if (!m_decoded.isNull())
        return std::exchange(m_decoded, QImage());
    std::vector<BYTE> bytes = std::move(m_bytes);
    m_bytes = {};
    if (bytes.empty())
        return QImage();
    QImage picture;
    if (std::optional<QImage> known = DecodedPictureCache::FindOrBegin(m_path, m_file)) {
        picture = *known;
    } else {
        picture = LoadPicture(bytes);
        DecodedPictureCache::Keep(m_path, m_file, picture);
    }
    return picture.size() == m_size ? picture : QImage();
}
