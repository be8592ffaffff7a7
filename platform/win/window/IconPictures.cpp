#include "IconPictures.h"

#include <span>

#include "BmpReader.h"
#include "ByteOrder.h"
#include "PictureLoader.h"
#include "PngReader.h"

namespace {

// Byte offsets of an icon or cursor file: the directory (reserved, type,
// count), then one 16-byte entry a picture, each naming where its picture
// lies in the file.
constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kTypeAt = 2;
constexpr std::size_t kCountAt = 4;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kEntryHotSpotAt = 4;
constexpr std::size_t kEntryBytesAt = 8;
constexpr std::size_t kEntryOffsetAt = 12;
constexpr WORD kIconType = 1;
constexpr WORD kCursorType = 2;

// A PNG entry is a whole PNG file, read as any picture file is; any other
// is a bitmap with its mask.
QImage ReadEntryPicture(std::span<const BYTE> picture)
{
    return StartsAsPng(picture) ? LoadPicture(picture) : ReadIconBitmap(picture);
}

}

// Read here rather than through Qt's image plugins: the program's icon is
// read while it starts, and Qt loads every plugin it has to find the one for
// icons.
std::vector<QImage> IconPictures(const std::vector<BYTE>& bytes)
{
    std::vector<QImage> pictures;
    if (bytes.size() < kDirectorySize || ReadU16(bytes.data(), 0) != 0)
        return pictures;
    const WORD type = ReadU16(bytes.data(), kTypeAt);
    const std::size_t count = ReadU16(bytes.data(), kCountAt);
    if ((type != kIconType && type != kCursorType) || bytes.size() < kDirectorySize + count * kEntrySize)
        return pictures;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kDirectorySize + i * kEntrySize;
        const std::size_t length = ReadU32(bytes.data(), entry + kEntryBytesAt);
        const std::size_t offset = ReadU32(bytes.data(), entry + kEntryOffsetAt);
        // An entry whose picture lies outside the file is passed over.
        if (offset > bytes.size() || length > bytes.size() - offset)
            continue;
        QImage picture = ReadEntryPicture(std::span<const BYTE>(bytes).subspan(offset, length));
        if (!picture.isNull())
            pictures.push_back(std::move(picture));
    }
    return pictures;
}

QPoint CursorHotSpot(const std::vector<BYTE>& bytes)
{
    if (bytes.size() < kDirectorySize + kEntrySize || ReadU16(bytes.data(), kTypeAt) != kCursorType)
        return QPoint(0, 0);
    const BYTE* entry = bytes.data() + kDirectorySize;
    return QPoint(ReadU16(entry, kEntryHotSpotAt), ReadU16(entry, kEntryHotSpotAt + 2));
}
