// A window's picture on the test's X server, taken with xwd: the XWD file's
// header is read by its byte offsets (big-endian), and a ZPixmap of 32 bits
// per pixel becomes a QImage. Anything else gives a null image.
#pragma once

#include <cstdint>
#include <string>

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include "XServer.h"

namespace xwd_picture {

inline std::uint32_t XwdField(const QByteArray& file, int at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(file.constData()) + at;
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

inline QImage XwdToImage(const QByteArray& file)
{
    constexpr int kHeaderFields = 100;
    if (file.size() < kHeaderFields)
        return {};
    const std::uint32_t headerSize = XwdField(file, 0);
    const std::uint32_t format = XwdField(file, 8);
    const std::uint32_t width = XwdField(file, 16), height = XwdField(file, 20);
    const std::uint32_t byteOrder = XwdField(file, 28);
    const std::uint32_t bitsPerPixel = XwdField(file, 44), bytesPerLine = XwdField(file, 48);
    const std::uint32_t colours = XwdField(file, 76);
    const std::uint64_t pixels = std::uint64_t(headerSize) + 12ull * colours;
    if (format != 2 || bitsPerPixel != 32 || width == 0 || height == 0 || width > 8192 || height > 8192 ||
        bytesPerLine < 4 * width || pixels + std::uint64_t(bytesPerLine) * height > std::uint64_t(file.size()))
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    const auto* data = reinterpret_cast<const unsigned char*>(file.constData()) + pixels;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = data + std::uint64_t(y) * bytesPerLine + 4 * x;
            const std::uint32_t value = byteOrder == 0 ? (p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24)
                                                       : (std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            image.setPixel(int(x), int(y), 0xFF000000u | (value & 0xFFFFFFu));
        }
    return image;
}

// The picture of the window (an xdotool window id) on the server.
inline QImage GrabWindow(const XServer& x, const std::string& window)
{
    QProcess xwd;
    xwd.setProcessEnvironment(x.ProgramEnvironment());
    xwd.start(QStringLiteral("xwd"), {QStringLiteral("-silent"), QStringLiteral("-id"), QString::fromStdString(window)});
    if (!xwd.waitForFinished(10000))
        return {};
    return XwdToImage(xwd.readAllStandardOutput());
}

} // namespace xwd_picture
