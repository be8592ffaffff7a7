// The BMP and icon encoders, read back with Qt's own decoders.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <QImage>

#include "PictureWriter.h"

namespace {

namespace fs = std::filesystem;

// Numbers the pixels row by row, wrapping at `colours`, and makes each number a colour of its own.
// Red and green repeat after 256 numbers, so blue steps up there: 0 gives (0, 0, 0) and 256 gives
// (0, 0, 40).
QImage pattern(int width, int height, int colours)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int n = (x + y * width) % colours;
            image.setPixel(x, y, qRgb(n & 0xFF, (n * 7) & 0xFF, (n >> 8) * 40));
        }
    return image;
}

// With `eightBit` set, `colours` stays within the 256 entries a palette can hold.
struct BmpCase {
    const char* name;
    int width;
    int height;
    int colours;
    bool eightBit;
};

class BmpRoundTrip : public ::testing::TestWithParam<BmpCase> {};

// Odd widths exercise the row padding to four bytes.
TEST_P(BmpRoundTrip, PixelsSurvive)
{
    const BmpCase& c = GetParam();
    const QImage source = pattern(c.width, c.height, c.colours);
    const fs::path path = fs::temp_directory_path() / (std::string("skingen_") + c.name + ".bmp");
    ASSERT_TRUE(c.eightBit ? WriteBmp8(source, path.string()) : WriteBmp24(source, path.string()));
    const QImage back = QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_ARGB32);
    // Removed before the checks, because a failing ASSERT leaves the test at once.
    fs::remove(path);
    // An unreadable file gives a null image of size 0 by 0, so it fails here before any pixel is
    // read.
    ASSERT_EQ(back.size(), source.size());
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            ASSERT_EQ(back.pixel(x, y), source.pixel(x, y)) << x << "," << y;
}

// At three bytes a pixel, 5 pixels take 15 bytes and pad to 16, and 33 take 99 and pad to 100. At
// one byte, 7 pad to 8 and 16 need no padding.
INSTANTIATE_TEST_SUITE_P(Encoders, BmpRoundTrip,
                         ::testing::Values(BmpCase{"rgb_odd", 5, 3, 15, false}, BmpCase{"rgb_wide", 33, 2, 66, false},
                                           BmpCase{"indexed_odd", 7, 5, 30, true},
                                           BmpCase{"indexed_full", 16, 16, 256, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BmpEncoder, RefusesMoreThan256ColoursAtEightBits)
{
    const fs::path path = fs::temp_directory_path() / "skingen_too_many.bmp";
    // 17 by 16 is 272 pixels, each a different colour, so 16 too many for the palette.
    EXPECT_FALSE(WriteBmp8(pattern(17, 16, 272), path.string()));
    fs::remove(path);
}

} // namespace
