/*
 * Encodes small pictures in memory and checks what the loader makes of them, from plain bytes and
 * from files in temporary folders. The byte tests go through LoadPicture and cover pixel values,
 * the ARGB32 result and the error for each kind of refused data. The file tests go through
 * LoadPictureFile and cover path lookup, detection by content and the sharing of decodes between
 * loads. Error variables start at a value other than the expected one where a call must be seen to
 * set them.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include "BmpFixture.h"
#include "PictureLoader.h"

namespace {

// A quality of -1 leaves the choice to Qt's encoder; the JPEG colour test passes 100 to keep the
// loss small.
std::vector<BYTE> Encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality));
    return std::vector<BYTE>(data.begin(), data.end());
}

TEST(PictureLoader, PngKeepsItsAlphaAndColours)
{
    QImage picture(4, 3, QImage::Format_ARGB32);
    // Alpha runs 0, 85, 170, 255 across the columns, so clear, partly clear and opaque pixels are
    // all covered. Red and green change with x and y, so swapped rows or columns would show.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, qRgba(x * 60, y * 100, 255, x == 0 ? 0 : 85 * x));
    picture.setPixel(3, 2, 0xFFFF00FF);  // an opaque key colour stays exact
    PictureError error = PictureError::Missing;
    QImage loaded = LoadPicture(Encoded(picture, "png"), &error);
    EXPECT_EQ(error, PictureError::None);
    ASSERT_EQ(loaded.format(), QImage::Format_ARGB32);
    // Fully transparent pixels may lose their colour; all others keep it.
    for (int y = 0; y < 3; ++y)
        for (int x = 1; x < 4; ++x)
            EXPECT_EQ(loaded.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(qAlpha(loaded.pixel(0, 0)), 0);

    // An RGB32 source has no alpha to save, yet the loaded picture must still be ARGB32, with
    // alpha 255 filled in: qRgb(1, 2, 3) comes back as 0xFF010203.
    QImage opaque(2, 2, QImage::Format_RGB32);
    opaque.fill(qRgb(1, 2, 3));
    QImage loadedOpaque = LoadPicture(Encoded(opaque, "png"));
    ASSERT_EQ(loadedOpaque.format(), QImage::Format_ARGB32);
    EXPECT_EQ(loadedOpaque.pixel(1, 1), 0xFF010203u);
}

TEST(PictureLoader, JpegLoadsOpaque)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 40));
    QImage loaded = LoadPicture(Encoded(picture, "jpeg", 100));
    ASSERT_EQ(loaded.size(), QSize(16, 16));
    ASSERT_EQ(loaded.format(), QImage::Format_ARGB32);
    QRgb centre = loaded.pixel(8, 8);
    EXPECT_EQ(qAlpha(centre), 255);
    // Even at quality 100, JPEG's colour conversion and rounding can shift a channel slightly, so
    // each may be off by up to 4.
    EXPECT_NEAR(qRed(centre), 200, 4);
    EXPECT_NEAR(qGreen(centre), 40, 4);
    EXPECT_NEAR(qBlue(centre), 40, 4);
}

TEST(PictureLoader, RefusesOversizedTruncatedAndUnknownData)
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(0x80FF0000);
    std::vector<BYTE> png = Encoded(picture, "png");
    std::vector<BYTE> jpeg = Encoded(picture, "jpeg");
    // The first 20 bytes of a PNG are the signature (8), the header chunk's length and type (8)
    // and the width (4), so the height is lost. The header chunk ends at 33, so 40 bytes keep the
    // size but stop before any pixel data. Four JPEG bytes hold no size at all. Each oversized
    // picture passes the limit by one pixel on one side only, so both sides are tested separately.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        PictureError error;
    } cases[] = {
        {"PNG wider than the limit", Encoded(QImage(kMaxPictureSide + 1, 1, QImage::Format_RGB32), "png"),
         PictureError::TooLarge},
        {"PNG higher than the limit", Encoded(QImage(1, kMaxPictureSide + 1, QImage::Format_RGB32), "png"),
         PictureError::TooLarge},
        {"PNG cut inside its header", std::vector<BYTE>(png.begin(), png.begin() + 20), PictureError::Malformed},
        {"PNG cut before its pixels", std::vector<BYTE>(png.begin(), png.begin() + 40), PictureError::Malformed},
        {"JPEG head only", std::vector<BYTE>(jpeg.begin(), jpeg.begin() + 4), PictureError::Malformed},
        {"GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, PictureError::Unsupported},
        {"nothing", {}, PictureError::Truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects None, so each refusal must write its own error.
        PictureError error = PictureError::None;
        EXPECT_TRUE(LoadPicture(c.bytes, &error).isNull());
        EXPECT_EQ(error, c.error);
    }
}

TEST(PictureLoader, LoadsFilesByWindowsPathsWhateverTheirName)
{
    char pattern[] = "/tmp/graphics-pictures-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::filesystem::path folder(pattern);
    std::filesystem::create_directory(folder / "Images");

    BmpFixture fixture;
    fixture.width = 1;
    fixture.height = 1;
    fixture.bitCount = 24;
    fixture.packRows([](int, int) { return DWORD(0xFF00FF); });
    std::vector<BYTE> bmp = fixture.bytes();
    // A PNG under a .bmp name loads by its content.
    QImage png(1, 1, QImage::Format_ARGB32);
    // The alpha of 0x40 could not come from a 24-bit BMP, so finding it again shows that the PNG
    // decoder was used.
    png.fill(0x40123456);
    std::vector<BYTE> pngBytes = Encoded(png, "png");
    // Each stream closes at the end of its pass, so both files are complete before the loads
    // below.
    for (auto [name, bytes] : {std::pair{"Key.bmp", &bmp}, std::pair{"Really.bmp", &pngBytes}}) {
        std::ofstream out(folder / "Images" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
    }

    // Both the folder and the file name differ in case from what was created (Images, Key.bmp),
    // and the separators are backslashes. On a case-sensitive file system this opens only if the
    // loader matches names regardless of case.
    std::string windowsStyle = folder.string() + "\\images\\KEY.BMP";
    PictureError error = PictureError::Missing;
    QImage key = LoadPictureFile(CString::FromUtf8(windowsStyle), &error);
    EXPECT_EQ(error, PictureError::None);
    ASSERT_FALSE(key.isNull());
    EXPECT_EQ(key.pixel(0, 0), 0xFFFF00FFu);
    EXPECT_EQ(LoadPictureFile(CString::FromUtf8(folder.string() + "/Images/Really.bmp")).pixel(0, 0), 0x40123456u);

    EXPECT_TRUE(LoadPictureFile(CString::FromUtf8(folder.string() + "\\Images\\Absent.bmp"), &error).isNull());
    // `error` held None from the load above, so Missing must come from this call.
    EXPECT_EQ(error, PictureError::Missing);
    std::filesystem::remove_all(folder);
}


TEST(PictureLoader, AnUnchangedFileIsDecodedOnceAndAChangedOneAfresh)
{
    char pattern[] = "/tmp/graphics-pictures-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::filesystem::path folder(pattern);
    // Rewrites the named file in place, and its stream closes on return, so the next load sees the
    // whole file.
    auto write = [&](const char* name, QRgb colour) {
        QImage picture(2, 1, QImage::Format_ARGB32);
        picture.fill(colour);
        std::vector<BYTE> bytes = Encoded(picture, "png");
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    const CString path = CString::FromUtf8((folder / "face.png").string());
    write("face.png", 0xFF102030);
    QImage first = LoadPictureFile(path);
    QImage again = LoadPictureFile(path);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(again.cacheKey(), first.cacheKey()) << "the second load shares the first decode";

    // A caller that paints on its copy changes no one else's.
    again.setPixel(0, 0, 0xFF000000);
    // QImage copies its pixels on the first write to a shared image, so setPixel gave `again` its
    // own block and left the shared decode as it was.
    EXPECT_EQ(LoadPictureFile(path).pixel(0, 0), 0xFF102030u);

    // Rewritten in place with the same size (its times differ), and
    // replaced by another file: both decode afresh.
    write("face.png", 0xFF405060);
    // Two writes in quick succession could get the same timestamp. Moving the time 5 seconds on
    // makes the change certain to show, even if both encodings have the same length.
    std::filesystem::last_write_time(folder / "face.png",
                                     std::filesystem::last_write_time(folder / "face.png") + std::chrono::seconds(5));
    EXPECT_EQ(LoadPictureFile(path).pixel(0, 0), 0xFF405060u);
    write("other.png", 0xFF708090);
    // The rename puts a different file under the old name, without writing to the one that was
    // there. The new colour must appear although no time is adjusted this time.
    std::filesystem::rename(folder / "other.png", folder / "face.png");
    EXPECT_EQ(LoadPictureFile(path).pixel(1, 0), 0xFF708090u);

    std::filesystem::remove(folder / "face.png");
    PictureError error = PictureError::None;
    // The path was decoded successfully just before, so a null picture here shows that the loader
    // looks for the file again and does not answer from an earlier decode.
    EXPECT_TRUE(LoadPictureFile(path, &error).isNull()) << "a removed file is gone, whatever was decoded";
    EXPECT_EQ(error, PictureError::Missing);
    std::filesystem::remove_all(folder);
}

}
