/*
 * Renders a SkinPicture and writes it as BMP, PNG, JPEG or ICO. WritePicture creates the target
 * folder, has RenderPicture paint the canvas and apply the transparency rule, and passes the image
 * to the writer for its format. The BMP and icon writers build the whole file in memory and hand
 * it to saveBytes, while PNG and JPEG go through QImage::save. The BMP writers read rows as QRgb,
 * so they need a 32-bit image such as RenderPicture returns.
 */
#include "PictureWriter.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QPainter>

namespace {

// Alpha is 0xFF so that the value can compare equal to what over returns.
constexpr QRgb kMagenta = 0xFFFF00FF;
constexpr int kBmpFileHeaderSize = 14;
constexpr int kBmpInfoHeaderSize = 40;
constexpr int kIconDirectorySize = 6;
constexpr int kIconEntrySize = 16;
static_assert(kBmpFileHeaderSize + kBmpInfoHeaderSize == 54, "BMP headers are 54 bytes");

void putU16(std::vector<uint8_t>& out, size_t offset, uint16_t value)
{
    out[offset] = uint8_t(value);
    out[offset + 1] = uint8_t(value >> 8);
}

// Low byte first, as BMP and ICO need on any host: 1078 is 0x436 and is stored as 36 04 00 00. The
// caller must have sized the buffer.
void putU32(std::vector<uint8_t>& out, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[offset + i] = uint8_t(value >> (8 * i));
}

bool saveBytes(const std::vector<uint8_t>& bytes, const std::string& path)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

// The file and info headers of an uncompressed bottom-up BMP.
std::vector<uint8_t> bmpHeaders(int width, int height, int bitsPerPixel, int paletteSize, size_t pixelBytes)
{
    // With a full palette of 256 entries the pixels start at 54 + 1024 = 1078, without one at 54.
    const size_t pixelOffset = kBmpFileHeaderSize + kBmpInfoHeaderSize + 4 * size_t(paletteSize);
    std::vector<uint8_t> out(pixelOffset + pixelBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    putU32(out, 2, uint32_t(out.size()));
    putU32(out, 10, uint32_t(pixelOffset));
    putU32(out, 14, kBmpInfoHeaderSize);
    putU32(out, 18, uint32_t(width));
    // A positive height marks the rows as bottom-up, which is why the writers start with the
    // image's last row.
    putU32(out, 22, uint32_t(height));
    putU16(out, 26, 1);
    putU16(out, 28, uint16_t(bitsPerPixel));
    putU32(out, 30, 0); // BI_RGB
    putU32(out, 34, uint32_t(pixelBytes));
    putU32(out, 38, 2835); // 72 dpi
    putU32(out, 42, 2835);
    putU32(out, 46, uint32_t(paletteSize));
    putU32(out, 50, 0);
    return out;
}

QRgb over(QRgb pixel, QRgb matte)
{
    const int a = qAlpha(pixel);
    // Adding 127 rounds to the nearest value: 200 over 100 at alpha 128 is 38427 / 255, so 150.
    // Alpha 255 gives the pixel and 0 the matte exactly.
    auto mix = [a](int top, int bottom) { return (top * a + bottom * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(pixel), qRed(matte)), mix(qGreen(pixel), qGreen(matte)), mix(qBlue(pixel), qBlue(matte)));
}

// Applies the transparency rule to every pixel of an ARGB32 image.
void applyTransparency(QImage& image, Transparency rule, QRgb matte)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = row[x];
            // The two keyed rules have no partial alpha, so half coverage decides: 128 and up is
            // blended onto the matte, 127 and below becomes the outside colour.
            const bool inside = qAlpha(pixel) >= 128;
            switch (rule) {
            case Transparency::Opaque:
                row[x] = over(pixel, matte);
                break;
            case Transparency::MagentaKey:
                row[x] = inside ? over(pixel, matte) : kMagenta;
                // A drawn pixel must never read as the key.
                if (inside && row[x] == kMagenta)
                    row[x] = qRgb(254, 0, 254);
                break;
            case Transparency::Alpha:
                if (qAlpha(pixel) == 0)
                    row[x] = qRgba(255, 0, 255, 0);
                break;
            case Transparency::BlackOutside:
                row[x] = inside ? over(pixel, matte) : qRgba(0, 0, 0, 0);
                // Outside is black here, so drawn black moves to (1, 1, 1). The mask leaves alpha
                // out, since the BMP writers do not store it.
                if (inside && (row[x] & 0xFFFFFF) == 0)
                    row[x] = qRgb(1, 1, 1);
                break;
            }
        }
    }
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

QImage RenderPicture(const SkinPicture& picture, int width, int height)
{
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so pixels the painter skips would be noise without
    // this.
    canvas.fill(Qt::transparent);
    picture.paint(canvas);
    // over needs plain colour values, not ones already multiplied by alpha, or soft edges would be
    // darkened twice.
    QImage image = canvas.convertToFormat(QImage::Format_ARGB32);
    applyTransparency(image, picture.transparency, 0xFF000000u | picture.matte);
    return image;
}

bool WriteBmp24(const QImage& image, const std::string& path)
{
    const int width = image.width();
    const int height = image.height();
    // BMP rows are padded to four bytes: 5 pixels take 15 bytes and a stride of 16. The padding
    // keeps the zeros from bmpHeaders.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> out = bmpHeaders(width, height, 24, 0, stride * height);
    const size_t pixels = kBmpFileHeaderSize + kBmpInfoHeaderSize;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(height - 1 - y));
        for (int x = 0; x < width; ++x) {
            const size_t at = pixels + y * stride + x * 3;
            out[at] = uint8_t(qBlue(row[x]));
            out[at + 1] = uint8_t(qGreen(row[x]));
            out[at + 2] = uint8_t(qRed(row[x]));
        }
    }
    return saveBytes(out, path);
}

bool WriteBmp8(const QImage& image, const std::string& path)
{
    std::map<QRgb, uint8_t> indexOf;
    std::vector<QRgb> palette;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced on so that pixels differing only in alpha share an entry; the lookup
            // in the second pass must do the same.
            const QRgb colour = row[x] | 0xFF000000u;
            if (indexOf.count(colour))
                continue;
            // The 257th colour ends the search before a file is opened, and keeps the index below
            // within 255.
            if (palette.size() == 256)
                return false;
            indexOf[colour] = uint8_t(palette.size());
            palette.push_back(colour);
        }
    }
    const int width = image.width();
    const int height = image.height();
    const size_t stride = (size_t(width) + 3) & ~size_t(3);
    std::vector<uint8_t> out = bmpHeaders(width, height, 8, int(palette.size()), stride * height);
    const size_t paletteAt = kBmpFileHeaderSize + kBmpInfoHeaderSize;
    for (size_t i = 0; i < palette.size(); ++i) {
        out[paletteAt + 4 * i] = uint8_t(qBlue(palette[i]));
        out[paletteAt + 4 * i + 1] = uint8_t(qGreen(palette[i]));
        out[paletteAt + 4 * i + 2] = uint8_t(qRed(palette[i]));
    }
    const size_t pixels = paletteAt + 4 * palette.size();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(height - 1 - y));
        for (int x = 0; x < width; ++x)
            out[pixels + y * stride + x] = indexOf[row[x] | 0xFF000000u];
    }
    return saveBytes(out, path);
}

bool WriteIcon(const QImage& large, const QImage& small, const std::string& path)
{
    const QByteArray images[2] = {pngBytes(large), pngBytes(small)};
    const QImage* sources[2] = {&large, &small};
    const size_t tableEnd = kIconDirectorySize + 2 * kIconEntrySize;
    std::vector<uint8_t> out(tableEnd, 0);
    putU16(out, 2, 1); // icon
    putU16(out, 4, 2);
    size_t offset = tableEnd;
    for (int i = 0; i < 2; ++i) {
        const size_t entry = kIconDirectorySize + i * kIconEntrySize;
        // A side of 256 wraps to 0 in the byte, which is how ICO writes 256; larger sides do not
        // fit the format.
        out[entry] = uint8_t(sources[i]->width());
        out[entry + 1] = uint8_t(sources[i]->height());
        putU16(out, entry + 4, 1);
        putU16(out, entry + 6, 32);
        putU32(out, entry + 8, uint32_t(images[i].size()));
        // Offsets count from the start of the file: the first image is at 38 and the second right
        // after it, so the images must be appended in this same order.
        putU32(out, entry + 12, uint32_t(offset));
        offset += size_t(images[i].size());
    }
    for (const QByteArray& bytes : images)
        out.insert(out.end(), bytes.begin(), bytes.end());
    return saveBytes(out, path);
}

bool WritePicture(const SkinPicture& picture, const std::string& path, std::string& error)
{
    // A failure to create the folder is not reported by itself; it shows up when the write fails.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    bool written = false;
    switch (picture.format) {
    case PictureFormat::Bmp24:
        written = WriteBmp24(RenderPicture(picture, picture.width, picture.height), path);
        break;
    case PictureFormat::Bmp8:
        written = WriteBmp8(RenderPicture(picture, picture.width, picture.height), path);
        // Returns early so that this message is not replaced by the general one below.
        if (!written) {
            error = "more than 256 colours for an 8-bit picture";
            return false;
        }
        break;
    case PictureFormat::Png:
        written = RenderPicture(picture, picture.width, picture.height).save(QString::fromStdString(path), "PNG");
        break;
    case PictureFormat::Jpg:
        written = RenderPicture(picture, picture.width, picture.height)
                      .convertToFormat(QImage::Format_RGB32)
                      .save(QString::fromStdString(path), "JPG", 92);
        break;
    case PictureFormat::Icon:
        // The painter runs twice, the second time on a half-size canvas, so it must take its
        // measures from the canvas.
        written = WriteIcon(RenderPicture(picture, picture.width, picture.height),
                            RenderPicture(picture, picture.width / 2, picture.height / 2), path);
        break;
    }
    if (!written)
        error = "cannot write the file";
    return written;
}
