/*
 * Checks that bitmap files, bare bitmaps and icon bitmaps decode to the right ARGB pixels, and
 * that broken ones give a null image with the right PictureError. A test describes its bitmap in a
 * BmpFixture, fills the rows with packRows or by hand, and turns it into bytes with bytes(). Size
 * and bit count must be set before packRows, which lays out the rows from them. Expected colours
 * are worked out apart from the reader, with y counted from the top whatever the stored row order.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BmpFixture.h"
#include "BmpReader.h"

namespace {

// Sets the alpha byte to 255 whatever rgb holds there.
constexpr QRgb Opaque(DWORD rgb) { return 0xFF000000u | rgb; }

// The eight-bit value a 5- or 6-bit channel widens to.
unsigned Widen(unsigned value, int bits)
{
    // Repeats the channel's top bits in the low ones, so that the largest value reaches 255: 31 of
    // 5 bits gives 248 | 7 = 255, and 7 gives 56 | 1 = 57. For 5 and 6 bits the last term is 0.
    // The value must fit in the given bits.
    unsigned wide = value << (8 - bits);
    return wide | (wide >> bits) | (wide >> (2 * bits));
}

// One bitmap layout together with what goes in and what must come out. Both functions take picture
// coordinates, so a case need not care about row order.
struct DepthCase {
    std::string name;
    // Holds no pixels until the test calls packRows with `stored`.
    BmpFixture fixture;
    // The raw pixel value: a colour index, or the channel bits as packed.
    std::function<DWORD(int, int)> stored;
    std::function<QRgb(int, int)> expected;
};

// Near-greys whose channels differ by one, so that swapped channels show: entry 1 is 0x0F0F0F +
// 0x000102 = 0x0F1011. Up to 17 entries fit; the next would carry from one channel into another.
std::vector<DWORD> Grey(int count)
{
    std::vector<DWORD> palette;
    for (int i = 0; i < count; ++i)
        palette.push_back(DWORD(i * 0x0F) * 0x010101 + 0x000102);
    return palette;
}

std::vector<DepthCase> DepthCases()
{
    std::vector<DepthCase> cases;
    // Builds a case on a 3 x 2 bitmap. Three pixels do not fill a multiple of 4 bytes at any depth
    // below 32 bits, so those rows end in padding that the reader must skip.
    auto add = [&](std::string name, int bitCount, DWORD compression, std::function<DWORD(int, int)> stored,
                   std::function<QRgb(int, int)> expected, std::function<void(BmpFixture&)> adjust = {}) {
        BmpFixture fixture;
        fixture.width = 3;
        fixture.height = 2;
        fixture.bitCount = bitCount;
        fixture.compression = compression;
        // Runs last, so a case can replace the common values, as the top-down one does with the
        // height.
        if (adjust)
            adjust(fixture);
        cases.push_back({std::move(name), fixture, stored, expected});
    };
    // Captured by value below, because the lambdas run after this function has returned.
    const std::vector<DWORD> two = {0x112233, 0xAABBCC};
    // The colour count stays 0 here and in the 4-bit case, which stands for the full 2^bits
    // entries: 2 and 16.
    add("1 bit", 1, 0, [](int x, int y) { return DWORD((x + y) % 2); },
        [two](int x, int y) { return Opaque(two[(x + y) % 2]); }, [two](BmpFixture& f) { f.palette = two; });
    add("4 bits", 4, 0, [](int x, int y) { return DWORD((x + 3 * y) % 16); },
        [](int x, int y) { return Opaque(Grey(16)[(x + 3 * y) % 16]); },
        [](BmpFixture& f) { f.palette = Grey(16); });
    // The count of 5 matters most without a file head: a reader that assumed 256 entries would
    // look for the pixels too far on.
    add("8 bits with a short colour table", 8, 0, [](int x, int y) { return DWORD(x + y); },
        [](int x, int y) { return Opaque(Grey(5)[x + y]); },
        [](BmpFixture& f) { f.palette = Grey(5); f.coloursUsed = 5; });
    // At (1, 1) the stored value is 7 << 5 | 20 = 0xF4, and the channels widen to green 57 and
    // blue 165.
    add("16 bits 5-5-5", 16, 0, [](int x, int y) { return DWORD((31 << 10) * (x == 0) | (x * 7 << 5) | (y * 20)); },
        [](int x, int y) { return Opaque((Widen(31 * (x == 0), 5) << 16) | (Widen(x * 7, 5) << 8) | Widen(y * 20, 5)); });
    // Green has 6 bits here: 21 widens to 84 | 1 = 85. The masks follow the 40-byte header, so
    // they push the pixels 12 bytes further.
    add("16 bits 5-6-5 bit fields", 16, 3, [](int x, int y) { return DWORD((31 << 11) * (x == 2) | (x * 21 << 5) | (y * 31)); },
        [](int x, int y) { return Opaque((Widen(31 * (x == 2), 5) << 16) | (Widen(x * 21, 6) << 8) | Widen(y * 31, 5)); },
        [](BmpFixture& f) { f.masks = {0xF800, 0x07E0, 0x001F}; });
    // Three masks fill the header from 40 to 52 bytes. The fixture writes four and then cuts the
    // last one off when it resizes to the header size.
    add("16 bits, 52-byte header holding the masks", 16, 6, [](int x, int y) { return DWORD(x == 1 ? 0xF800 : 0x001F); },
        [](int x, int y) { return Opaque(x == 1 ? 0xFF0000 : 0x0000FF); },
        [](BmpFixture& f) { f.headerSize = 52; f.masks = {0xF800, 0x07E0, 0x001F}; });
    add("24 bits", 24, 0, [](int x, int y) { return DWORD(0xFF00FF * (x == 1) + y * 0x000100 + x); },
        [](int x, int y) { return Opaque(0xFF00FF * (x == 1) + y * 0x000100 + x); });
    // The negative height stores the top row first; the decoded picture must still be 2 high and
    // the right way up.
    add("24 bits top-down", 24, 0, [](int x, int y) { return DWORD(0x102030 * (y + 1) + x); },
        [](int x, int y) { return Opaque(0x102030 * (y + 1) + x); }, [](BmpFixture& f) { f.height = -2; });
    // The fourth byte is 0 in every pixel, which must be read as no alpha at all and not as a
    // fully transparent picture.
    add("32 bits whose fourth byte is padding", 32, 0, [](int x, int y) { return DWORD(0x00FF00FF - x - y); },
        [](int x, int y) { return Opaque(0x00FF00FF - x - y); });
    // Alpha runs 0, 0x40, 0x80 along a row. Since some pixels have alpha, column 0 has to stay
    // transparent and must not be made opaque.
    add("32 bits with alpha in the fourth byte", 32, 0, [](int x, int y) { return DWORD((x * 0x40u) << 24 | 0x0A0B0C); },
        [](int x, int y) { return QRgb((x * 0x40u) << 24 | 0x0A0B0C); });
    // The fourth mask names the alpha bits, so 0x80 comes through as stored. The rest of the
    // 124-byte header is zeros.
    add("32 bits, version 5 header with an alpha mask", 32, 3,
        [](int x, int y) { return DWORD(0x80u << 24 | (x * 0x11u) << 16 | 0x22 << 8 | 0x33); },
        [](int x, int y) { return QRgb(0x80u << 24 | (x * 0x11u) << 16 | 0x22 << 8 | 0x33); },
        [](BmpFixture& f) { f.headerSize = 124; f.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}; });
    // The core header has no colour count: its table always has 2^bits entries.
    add("8 bits, core header with three-byte colours", 8, 0, [](int x, int y) { return DWORD(2 - x + y); },
        [](int x, int y) { return Opaque(DWORD(2 - x + y) * 0x010101); }, [](BmpFixture& f) {
            // With this size the fixture writes 16-bit width and height, and leaves out the fourth
            // byte of each colour.
            f.headerSize = 12;
            for (DWORD i = 0; i < 256; ++i)
                f.palette.push_back(i * 0x010101);
        });
    return cases;
}

TEST(BmpReader, DecodesEveryDepth)
{
    for (DepthCase& c : DepthCases()) {
        SCOPED_TRACE(c.name);
        c.fixture.packRows(c.stored);
        // Starts as something other than None, so the check below shows that the reader has
        // written it.
        PictureError error = PictureError::Missing;
        QImage image = ReadBmpFile(c.fixture.bytes(), &error);
        ASSERT_EQ(error, PictureError::None);
        ASSERT_EQ(image.format(), QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(image.pixel(x, y), c.expected(x, y)) << std::hex << x << "," << y;

        // The same bitmap without its file head, as a program resource holds it.
        BmpFixture bare = c.fixture;
        // No head means no pixel offset: the reader must find the pixels from the header size, the
        // masks and the colour table.
        bare.fileHead = false;
        QImage fromDib = ReadDib(bare.bytes(), &error);
        EXPECT_EQ(error, PictureError::None);
        EXPECT_EQ(fromDib, image);
    }
}

TEST(BmpReader, IndicesPastTheColourTableAreBlack)
{
    BmpFixture fixture;
    fixture.width = 2;
    fixture.height = 1;
    fixture.palette = {0xFF00FF};
    fixture.coloursUsed = 1;
    // Index 200 lies far beyond the single colour. The file must still load, without later bytes
    // being taken for a colour.
    fixture.packRows([](int x, int) { return DWORD(x == 0 ? 0 : 200); });
    QImage image = ReadBmpFile(fixture.bytes());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF00FFu);
    EXPECT_EQ(image.pixel(1, 0), 0xFF000000u);
}

TEST(BmpReader, DecodesRunLengthBitmaps)
{
    BmpFixture eight;
    eight.width = 3;
    eight.height = 2;
    eight.compression = 1;
    eight.palette = {0x000000, 0x0000FF, 0x00FF00};
    eight.coloursUsed = 3;
    // Bottom row: a run of two 1s, a run of one 2, end of line. Top row:
    // three pixels stored as they are (padded to even), end of bitmap.
    eight.pixels = {2, 1, 1, 2, 0, 0, 0, 3, 0, 1, 2, 0, 0, 1};
    // The length of the coded data, 14 bytes. The 4-bit bitmap below leaves it at 0, and both must
    // decode.
    eight.imageSize = DWORD(eight.pixels.size());
    QImage image = ReadBmpFile(eight.bytes());
    ASSERT_FALSE(image.isNull());
    const QRgb p0 = 0xFF000000, p1 = 0xFF0000FF, p2 = 0xFF00FF00;
    // Listed top row first, although the coded data begins with the bottom row.
    const QRgb expected8[2][3] = {{p0, p1, p2}, {p1, p1, p2}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.pixel(x, y), expected8[y][x]) << x << "," << y;

    BmpFixture four;
    four.width = 4;
    four.height = 2;
    four.bitCount = 4;
    four.compression = 2;
    // Colour 0 is not black, so skipped pixels filled with plain zeros would be noticed.
    four.palette = {0x101010, 0x0000FF, 0x00FF00, 0xFF0000};
    four.coloursUsed = 4;
    // Bottom row: four pixels alternating 1 and 2. Top row: move right by
    // one, a run of two 3s, end of bitmap; the pixels skipped keep colour 0.
    four.pixels = {4, 0x12, 0, 0, 0, 2, 1, 0, 2, 0x33, 0, 1};
    image = ReadBmpFile(four.bytes());
    ASSERT_FALSE(image.isNull());
    const QRgb q0 = 0xFF101010, q1 = 0xFF0000FF, q2 = 0xFF00FF00, q3 = 0xFFFF0000;
    // In the top row the first pixel is passed over by the move and the last is never reached
    // before the end of the bitmap; both take colour 0.
    const QRgb expected4[2][4] = {{q0, q3, q3, q0}, {q1, q2, q1, q2}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.pixel(x, y), expected4[y][x]) << x << "," << y;
}

// A valid 8-bit file changed in one way each.
TEST(BmpReader, RefusesTruncatedAndHostileFiles)
{
    // The whole file is 14 + 40 + 4 * 4 + 2 * 4 = 78 bytes, and the cases below are measured
    // against that.
    BmpFixture fixture;
    fixture.width = 3;
    fixture.height = 2;
    fixture.palette = Grey(4);
    fixture.coloursUsed = 4;
    fixture.packRows([](int x, int y) { return DWORD(x); });
    const std::vector<BYTE> valid = fixture.bytes();
    // Each case rests on the unchanged file being accepted; otherwise a refusal would say nothing
    // about the change.
    ASSERT_FALSE(ReadBmpFile(valid).isNull());

    // The expected error tells which check must catch the change. A header of 124 bytes would end
    // at 138 in a file of 78, hence Truncated, while a pixel offset of 20 lies inside the header,
    // which ends at 54, hence Malformed. A width of 100000 is refused for its size, but 8192 x
    // 8192 is refused because the file lacks the 67108864 bytes of pixels.
    struct Case {
        const char* name;
        std::function<void(std::vector<BYTE>&)> change;
        PictureError error;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }, PictureError::Truncated},
        {"only the file head", [](auto& b) { b.resize(14); }, PictureError::Truncated},
        {"header cut short", [](auto& b) { b.resize(30); }, PictureError::Truncated},
        {"last pixel row cut short", [](auto& b) { b.pop_back(); }, PictureError::Truncated},
        {"not a bitmap", [](auto& b) { b[0] = 'X'; }, PictureError::Unsupported},
        {"unknown header size", [](auto& b) { Put32(b, kHeaderSizeAt, 41); }, PictureError::Unsupported},
        {"header larger than the file", [](auto& b) { Put32(b, kHeaderSizeAt, 124); }, PictureError::Truncated},
        {"width 0", [](auto& b) { Put32(b, kWidthAt, 0); }, PictureError::Malformed},
        {"negative width", [](auto& b) { Put32(b, kWidthAt, DWORD(-3)); }, PictureError::Malformed},
        {"height 0", [](auto& b) { Put32(b, kHeightAt, 0); }, PictureError::Malformed},
        {"huge width", [](auto& b) { Put32(b, kWidthAt, 100000); }, PictureError::TooLarge},
        {"most negative height", [](auto& b) { Put32(b, kHeightAt, 0x80000000u); }, PictureError::TooLarge},
        {"size overflowing 32 bits", [](auto& b) { Put32(b, kWidthAt, 8192); Put32(b, kHeightAt, 8192); },
         PictureError::Truncated},
        {"bit count 7", [](auto& b) { b[kBitCountAt] = 7; }, PictureError::Unsupported},
        {"embedded JPEG", [](auto& b) { Put32(b, kCompressionAt, 4); }, PictureError::Unsupported},
        {"run-length coding at 24 bits", [](auto& b) { b[kBitCountAt] = 24; Put32(b, kCompressionAt, 1); },
         PictureError::Malformed},
        {"run-length coding top-down", [](auto& b) { Put32(b, kCompressionAt, 1); Put32(b, kHeightAt, DWORD(-2)); },
         PictureError::Malformed},
        {"colour count past the end", [](auto& b) { Put32(b, kColoursUsedAt, 0xFFFFFFFF); }, PictureError::Truncated},
        {"pixels past the end", [](auto& b) { Put32(b, kPixelOffsetAt, 0xFFFFFFF0); }, PictureError::Truncated},
        {"pixels inside the header", [](auto& b) { Put32(b, kPixelOffsetAt, 20); }, PictureError::Malformed},
        {"run-length data past the end", [](auto& b) { Put32(b, kCompressionAt, 1); Put32(b, kImageSizeAt, 4096); },
         PictureError::Truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy, so that changes do not add up from case to case.
        std::vector<BYTE> bytes = valid;
        c.change(bytes);
        PictureError error = PictureError::None;
        EXPECT_TRUE(ReadBmpFile(bytes, &error).isNull());
        EXPECT_EQ(error, c.error);
    }
}

TEST(BmpReader, RefusesBadBitFieldsAndRuns)
{
    // In turn: green has no bits; red is 0xF801, whose bit 0 stands apart from bits 11 to 15; red
    // covers bits 16 to 20 of a 16-bit pixel.
    struct Case {
        const char* name;
        std::vector<DWORD> masks;
    } maskCases[] = {
        {"a mask of zero", {0xF800, 0, 0x001F}},
        {"bits that are not adjacent", {0xF801, 0x07E0, 0x001E}},
        {"a mask wider than the pixel", {0x1F0000, 0x07E0, 0x001F}},
    };
    for (const Case& c : maskCases) {
        SCOPED_TRACE(c.name);
        BmpFixture fixture;
        fixture.width = 2;
        fixture.height = 1;
        fixture.bitCount = 16;
        // Has the reader take the masks from the file; with 0 the pixels would be plain 5-5-5.
        fixture.compression = 3;
        fixture.masks = c.masks;
        fixture.packRows([](int, int) { return DWORD(0x1234); });
        PictureError error = PictureError::None;
        EXPECT_TRUE(ReadBmpFile(fixture.bytes(), &error).isNull());
        EXPECT_EQ(error, PictureError::Malformed);
    }

    // An absolute run that claims more bytes than follow it.
    BmpFixture runs;
    runs.width = 8;
    runs.height = 1;
    runs.compression = 1;
    runs.palette = Grey(2);
    runs.coloursUsed = 2;
    // A zero followed by 200 announces 200 pixels stored as they are, but two bytes follow.
    runs.pixels = {0, 200, 1, 1};
    PictureError error = PictureError::None;
    EXPECT_TRUE(ReadBmpFile(runs.bytes(), &error).isNull());
    EXPECT_EQ(error, PictureError::Truncated);
}

// An icon entry's bitmap: a picture of `width` x `height` whose stored
// pixels come from `stored`, its height doubled, and below its rows the
// 1-bit mask whose bits `masked` sets (rows padded to 4 bytes, in the
// pixels' order). `maskRows` below `height` leaves the mask short.
std::vector<BYTE> IconBitmap(int width, int height, int bitCount, const std::function<DWORD(int, int)>& stored,
                             const std::function<bool(int, int)>& masked, int maskRows)
{
    BmpFixture fixture;
    fixture.width = width;
    fixture.height = height;
    fixture.bitCount = bitCount;
    fixture.fileHead = false;
    // Deeper bitmaps hold their colours in the pixels and have no table.
    if (bitCount <= 8) {
        fixture.palette = Grey(1 << bitCount);
        fixture.coloursUsed = DWORD(1) << bitCount;
    }
    // Must come before the height is doubled: packRows would otherwise make twice the rows and ask
    // `stored` for lines below the picture.
    fixture.packRows(stored);
    // Nine pixels need 9 bits, padded to 4 bytes a row.
    const std::size_t maskStride = ((std::size_t(width) + 31) / 32) * 4;
    for (int row = 0; row < maskRows; ++row) {
        // The bottom row goes first, so a mask cut short lacks its top rows.
        const int y = height - 1 - row;
        std::vector<BYTE> bits(maskStride, 0);
        for (int x = 0; x < width; ++x)
            if (masked(x, y))
                bits[std::size_t(x / 8)] |= BYTE(0x80 >> (x % 8));
        // Appended to the pixels, so the mask follows the picture's last row directly.
        fixture.pixels.insert(fixture.pixels.end(), bits.begin(), bits.end());
    }
    // The header counts the picture's rows and the mask's together, even when the mask is short.
    fixture.height = 2 * height;
    return fixture.bytes();
}

TEST(BmpReader, IconBitmapsTakeTheirMaskUnlessTheyCarryAlpha)
{
    // Nine columns take the mask into a second byte of each row: column 8 is that byte's top bit.
    constexpr int kWidth = 9, kHeight = 3;
    // Masks every third pixel, starting one column further right in each row.
    auto diagonal = [](int x, int y) { return x % kHeight == y; };
    auto index = [](int x, int y) { return DWORD((x + y) % 16); };
    struct Case {
        const char* name;
        int bitCount;
        std::function<DWORD(int, int)> stored;
        std::function<QRgb(int, int)> expected;
    };
    // A masked pixel must come out as 0, colour and alpha both. In the last case (0, 0) is masked
    // and has alpha 0, yet keeps its colour 0x405060, and (1, 1) keeps alpha 0x20: one pixel with
    // alpha is enough to set the mask aside for the whole picture.
    const Case cases[] = {
        {"four bits through the colour table, the mask applied", 4, index,
         [&](int x, int y) { return diagonal(x, y) ? 0u : Opaque(Grey(16)[index(x, y)]); }},
        {"32 bits without alpha, the mask applied", 32, [](int x, int y) { return DWORD(x * 0x010203 + y); },
         [&](int x, int y) { return diagonal(x, y) ? 0u : Opaque(DWORD(x * 0x010203 + y)); }},
        {"32 bits with alpha of its own, the mask passed over", 32,
         [](int x, int y) { return DWORD(x + y) << 28 | 0x00405060; },
         [](int x, int y) { return QRgb(DWORD(x + y) << 28 | 0x00405060); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PictureError error = PictureError::Missing;
        const QImage image = ReadIconBitmap(IconBitmap(kWidth, kHeight, test.bitCount, test.stored, diagonal, kHeight), &error);
        // The image has half the height that the header gives. The assertion also stops the test
        // before pixels are read from a null image.
        ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
        EXPECT_EQ(error, PictureError::None);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                EXPECT_EQ(image.pixel(x, y), test.expected(x, y)) << x << "," << y;
    }

    PictureError error = PictureError::None;
    EXPECT_TRUE(ReadIconBitmap(IconBitmap(kWidth, kHeight, 4, index, diagonal, kHeight - 1), &error).isNull());
    EXPECT_EQ(error, PictureError::Truncated) << "a mask short of a row";
    std::vector<BYTE> odd = IconBitmap(kWidth, kHeight, 4, index, diagonal, kHeight);
    // The offset constants count the 14-byte file head, which an icon bitmap lacks. The height
    // becomes 7, which cannot be split between picture and mask.
    Put32(odd, kHeightAt - 14, 2 * kHeight + 1);
    EXPECT_TRUE(ReadIconBitmap(odd, &error).isNull());
    EXPECT_EQ(error, PictureError::Malformed) << "an odd height";
}

}
