#include "IconPictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "ByteOrder.h"

std::vector<QImage> IconPictures(const std::vector<BYTE>& bytes)
{
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    std::vector<QImage> pictures;
    for (int i = 0, count = reader.imageCount(); i < count; ++i) {
        QImage picture = reader.read();
        if (!picture.isNull())
            pictures.push_back(std::move(picture));
        if (!reader.jumpToNextImage())
            break;
    }
    return pictures;
}

QPoint CursorHotSpot(const std::vector<BYTE>& bytes)
{
    constexpr size_t kDirectorySize = 6, kEntrySize = 16;
    if (bytes.size() < kDirectorySize + kEntrySize || ReadU16(bytes.data(), 2) != 2)
        return QPoint(0, 0);
    const BYTE* entry = bytes.data() + kDirectorySize;
    return QPoint(ReadU16(entry, 4), ReadU16(entry, 6));
}
