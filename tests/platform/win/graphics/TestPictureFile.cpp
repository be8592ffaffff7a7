// Picture files read for drawing later: what reading them checks and
// refuses at once, and what their later decode gives.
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

// The encoder writes through a QBuffer into `data`, so no file is needed. EXPECT_TRUE does not
// stop the test, so after a failed save the caller still gets whatever bytes were written.
std::vector<BYTE> Encoded(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return std::vector<BYTE>(data.begin(), data.end());
}

// ARGB32 is not premultiplied, so fill() stores the word as given: 0x80336699 stays 0x80336699 in
// each pixel, and the tests can compare exact words after a PNG round trip.
QImage Filled(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// The byte offset of the first chunk of `type` in a PNG file.
std::size_t ChunkAt(const std::vector<BYTE>& png, const char* type)
{
    // Chunks start after the 8-byte signature, each with a big-endian length and a four-letter
    // type. The loop condition keeps both within the vector, even when a length leads past its
    // end.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::size_t length = std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 |
                                   std::size_t(png[at + 2]) << 8 | png[at + 3];
        if (std::equal(type, type + 4, png.begin() + std::ptrdiff_t(at + 4)))
            return at;
        // The 12 bytes are length, type and checksum, which the length field does not count. The
        // header chunk at 8 holds 13 bytes, so the next chunk starts at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    // The file's size stands for "not found", so a PNG without the chunk fails the ASSERT_LT on
    // the two offsets below.
    return png.size();
}

// googletest builds a new fixture for each test, so each has its own folder, and one test's
// face.png is never seen by another.
class PictureFiles : public ::testing::Test {
protected:
    PictureFiles()
    {
        char pattern[] = "/tmp/graphics-picture-files-XXXXXX";
        // mkdtemp replaces the XXXXXX in the array itself, which is why `pattern` is a writable
        // array and not a pointer to a literal.
        if (mkdtemp(pattern))
            m_folder = pattern;
    }
    ~PictureFiles() override { std::filesystem::remove_all(m_folder); }

    // An existing file of that name is emptied and rewritten in place. The stream closes as the
    // function returns, so the bytes are on their way to the file system before the caller reads
    // the path.
    CString Write(const std::string& name, const std::vector<BYTE>& bytes) const
    {
        std::ofstream out(m_folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return Path(name);
    }
    CString Path(const std::string& name) const { return CString::FromUtf8((m_folder / name).string()); }
    void Remove(const std::string& name) const { std::filesystem::remove(m_folder / name); }

private:
    std::filesystem::path m_folder;
};

// Reading takes the size from the header and refuses at once what cannot
// give a whole picture; the decode then gives what LoadPictureFile gives,
// or, for data that only the decode finds bad, a null picture.
TEST_F(PictureFiles, ReadingChecksTheHeaderAndTheDataBeingWholeAndTheDecodeTheRest)
{
    const std::vector<BYTE> png = Encoded(Filled(30, 20, 0x80336699), "png");
    const std::size_t pixelsAt = ChunkAt(png, "IDAT");
    const std::size_t endAt = ChunkAt(png, "IEND");
    // Besides finding both chunks, this keeps the iterator ranges below in order.
    ASSERT_LT(pixelsAt, endAt);
    std::vector<BYTE> badPixels = png;
    // The chunk's length and type (8 bytes) and the checksum before IEND (4 bytes) are left as
    // they are. The chunks can still be walked to the end, so reading accepts the file, but the
    // compressed data no longer matches its checksum and the decode fails.
    for (std::size_t at = pixelsAt + 8; at < endAt - 4; ++at)
        badPixels[at] ^= 0x5A;
    std::vector<BYTE> noPixels(png.begin(), png.begin() + std::ptrdiff_t(pixelsAt));
    const std::vector<BYTE> iend(png.begin() + std::ptrdiff_t(endAt), png.end());
    // The chunks before the pixels are joined directly to IEND. The file has a proper end but
    // nothing to decode, hence Malformed and not Truncated.
    noPixels.insert(noPixels.end(), iend.begin(), iend.end());

    BmpFixture fixture;
    fixture.width = 5;
    fixture.height = 3;
    fixture.bitCount = 24;
    // Only column 0 has the key colour, so the check at (1, 0) expects 0x102030, with alpha 255
    // because 24-bit pixels carry none.
    fixture.packRows([](int x, int) { return DWORD(x == 0 ? 0xFF00FF : 0x102030); });
    const std::vector<BYTE> bmp = fixture.bytes();

    // The PNG cuts differ in where they fall: pixelsAt + 12 keeps the IDAT header and four data
    // bytes, so the stated length runs past the end, while endAt leaves whole chunks but no IEND.
    // In the BMP, a row of 5 pixels takes 15 bytes, padded to 16, so losing 4 bytes cuts into the
    // last stored row.
    struct Case {
        std::string name;
        std::vector<BYTE> bytes;  // none: the file is not there
        PictureError readError;
        QSize size;               // the size read; empty when refused
        bool decodes;
        QRgb pixel;               // at (1, 0) when it decodes
    } cases[] = {
        {"whole.png", png, PictureError::None, {30, 20}, true, 0x80336699},
        {"whole.bmp", bmp, PictureError::None, {5, 3}, true, 0xFF102030},
        {"whole.jpg", Encoded(Filled(9, 7, 0xFF000000), "jpeg"), PictureError::None, {9, 7}, true, 0xFF000000},
        {"bad-pixels.png", badPixels, PictureError::None, {30, 20}, false, 0},
        {"cut-in-pixels.png", std::vector<BYTE>(png.begin(), png.begin() + std::ptrdiff_t(pixelsAt + 12)),
         PictureError::Truncated, {}, false, 0},
        {"cut-before-end.png", std::vector<BYTE>(png.begin(), png.begin() + std::ptrdiff_t(endAt)),
         PictureError::Truncated, {}, false, 0},
        {"no-pixels.png", noPixels, PictureError::Malformed, {}, false, 0},
        {"cut-rows.bmp", std::vector<BYTE>(bmp.begin(), bmp.end() - 4), PictureError::Truncated, {}, false, 0},
        {"too-wide.png", Encoded(QImage(kMaxPictureSide + 1, 1, QImage::Format_RGB32), "png"),
         PictureError::TooLarge, {}, false, 0},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}, PictureError::Unsupported, {}, false, 0},
        {"missing.png", {}, PictureError::Missing, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = c.bytes.empty() ? Path(c.name) : Write(c.name, c.bytes);
        // Starts as something other than None, so the accepted files pass only if Read writes None
        // itself.
        PictureError error = PictureError::Truncated;
        std::optional<PictureFile> file = PictureFile::Read(path, &error);
        EXPECT_EQ(error, c.readError);
        // A default QSize is empty, so a row without a size expects no file. The check is fatal
        // because the lines below use the file.
        ASSERT_EQ(file.has_value(), !c.size.isEmpty());
        if (!file)
            continue;
        EXPECT_EQ(QSize(file->Width(), file->Height()), c.size);
        const QImage pixels = file->Decode();
        ASSERT_EQ(!pixels.isNull(), c.decodes);
        if (c.decodes) {
            EXPECT_EQ(pixels.size(), c.size);
            EXPECT_EQ(pixels.pixel(1, 0) >> 24, c.pixel >> 24);
            // JPEG is lossy, so only its alpha is compared, above; PNG and BMP must give the exact
            // word.
            if (c.name != "whole.jpg")
                EXPECT_EQ(pixels.pixel(1, 0), c.pixel);
            // Equal cache keys mean that both images share one block of pixels, which two separate
            // decodes would not. `pixels` is still held here.
            EXPECT_EQ(pixels.cacheKey(), LoadPictureFile(path).cacheKey()) << "one decode for both";
        } else {
            EXPECT_TRUE(LoadPictureFile(path).isNull()) << "the eager load refuses it too";
        }
    }
}

// The bytes are read when the file is named, so a file removed or replaced
// before the first draw still draws what was named.
TEST_F(PictureFiles, TheDecodeDrawsTheFileAsItWasRead)
{
    const CString path = Write("face.png", Encoded(Filled(4, 4, 0xFF00AA00), "png"));
    std::optional<PictureFile> removed = PictureFile::Read(path);
    ASSERT_TRUE(removed);
    Remove("face.png");
    // Nothing is left on disk at this point, so the pixels can only come from the bytes that Read
    // kept.
    EXPECT_EQ(removed->Decode().pixel(0, 0), 0xFF00AA00u);

    Write("face.png", Encoded(Filled(4, 4, 0xFF0000AA), "png"));
    std::optional<PictureFile> replaced = PictureFile::Read(path);
    ASSERT_TRUE(replaced);
    Write("face.png", Encoded(Filled(6, 6, 0xFFAA0000), "png"));
    // Decoding the old bytes first, then loading the path, also shows that the earlier decode is
    // not handed out for the file now in its place.
    EXPECT_EQ(replaced->Decode().pixel(0, 0), 0xFF0000AAu);
    EXPECT_EQ(LoadPictureFile(path).pixel(0, 0), 0xFFAA0000u) << "the file as it is now decodes afresh";
}

}
