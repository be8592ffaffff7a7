// What the picture fuzz targets need of Qt: an application object on the
// offscreen platform (Qt's image readers find their plugins through it), and
// Qt's own PNG reader's picture of a file, made as the picture loader makes
// pictures (32-bit ARGB), to hold the quick PNG reader to.
#pragma once

#include <cstddef>
#include <cstdint>

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

inline void EnsureOffscreenApplication()
{
    static int argc = 1;
    static char name[] = "picture_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
}

inline QImage ReadPngByQt(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    QImage image = reader.read();
    return image.isNull() ? image : std::move(image).convertToFormat(QImage::Format_ARGB32);
}
