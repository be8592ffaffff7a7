/*
 * Checks copying with a colour key, the masks made for such keys, and alpha blending, on pictures
 * a few pixels in size. Picture builds a source from named colours and Letters turns a destination
 * back into text, so that an expected result reads as a small drawing. Blended colours match none
 * of the letters, so those tests compare pixel values. Keys are given as RGB(red, green, blue),
 * pixels as 0xAARRGGBB.
 */
#include <string>

#include <gtest/gtest.h>

#include "ColourKeyMask.h"
#include "PictureBlits.h"

namespace {

constexpr QRgb K = 0xFFFF00FF;  // magenta, the key
constexpr QRgb A = 0xFF102030;
constexpr QRgb B = 0xFFA0B0C0;
constexpr QRgb D = 0xFF000000;  // what the destination held
constexpr QRgb W = 0xFFFFFFFF;

// Takes the colours row by row from the top. The list needs at least width * height of them, since
// its end is not tested.
QImage Picture(int width, int height, std::initializer_list<QRgb> pixels, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    auto it = pixels.begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, *it++);
    return image;
}

// The destination as letters, so a test shows which pixels were written.
std::string Letters(const QImage& image)
{
    std::string text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Compared with the alpha byte included, so a colour that is right but not opaque
            // shows as '?'.
            QRgb pixel = image.pixel(x, y);
            text += pixel == A ? 'A' : pixel == B ? 'B' : pixel == D ? '.' : pixel == K ? 'K' : pixel == W ? 'W' : '?';
        }
        text += '\n';
    }
    return text;
}

TEST(KeyedCopy, SkipsKeyPixelsWhetherStretchedOrNot)
{
    // As letters, AKB over KBK.
    const QImage source = Picture(3, 2, {A, K, B, K, B, K});
    // When shrunk to one pixel, the target's centre falls at x = 1.5, y = 1 of the source, which
    // is the B at (1, 1). In the last case the target runs past the edge: A lands at (4, 3), the
    // key beside it is skipped, and the copy still succeeds.
    struct Case {
        const char* name;
        QRect target;
        QRect sourceRect;
        const char* expected;
    } cases[] = {
        {"one to one", {1, 1, 3, 2}, {0, 0, 3, 2}, "......\n.A.B..\n..B...\n......\n"},
        {"doubled, no fringe", {0, 0, 6, 4}, {0, 0, 3, 2}, "AA..BB\nAA..BB\n..BB..\n..BB..\n"},
        {"part of the source", {4, 2, 2, 1}, {1, 1, 2, 1}, "......\n......\n....B.\n......\n"},
        {"shrunk takes the pixel under each centre", {0, 0, 1, 1}, {0, 0, 3, 2}, "B.....\n......\n......\n......\n"},
        {"clipped by the destination's edge", {4, 3, 3, 2}, {0, 0, 3, 2}, "......\n......\n......\n....A.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage destination(6, 4, QImage::Format_ARGB32);
        destination.fill(D);
        EXPECT_TRUE(KeyedCopy(destination, c.target, source, c.sourceRect, RGB(255, 0, 255)));
        EXPECT_EQ(Letters(destination), c.expected);
    }
}

TEST(KeyedCopy, AnyKeyColourAndAClipRegion)
{
    const QImage source = Picture(2, 2, {A, W, D, B});
    QImage destination(2, 2, QImage::Format_RGB32);
    destination.fill(K);
    // White is the key; black is drawn like any colour.
    EXPECT_TRUE(KeyedCopy(destination, {0, 0, 2, 2}, source, {0, 0, 2, 2}, RGB(255, 255, 255)));
    EXPECT_EQ(Letters(destination), "AK\n.B\n");

    destination.fill(K);
    // Lets through the right column; the left one must keep the fill.
    QRegion clip(QRect(1, 0, 1, 2));
    EXPECT_TRUE(KeyedCopy(destination, {0, 0, 2, 2}, source, {0, 0, 2, 2}, RGB(0, 0, 0), &clip));
    EXPECT_EQ(Letters(destination), "KW\nKB\n");

    // A transparent source pixel lands opaque on an opaque destination.
    const QImage clear = Picture(1, 1, {0x00102030});
    EXPECT_TRUE(KeyedCopy(destination, {0, 0, 1, 1}, clear, {0, 0, 1, 1}, RGB(255, 0, 255)));
    EXPECT_EQ(destination.pixel(0, 0), A);
}

TEST(KeyedCopy, RefusesMirroredEmptyAndOutsideRectangles)
{
    const QImage source = Picture(2, 1, {A, B});
    QImage destination(2, 1, QImage::Format_ARGB32);
    destination.fill(D);
    // In turn: an empty target, a mirrored source, and sources reaching one pixel past the right
    // and the left edge. A target may overhang its picture, a source may not.
    const QRect bad[][2] = {
        {{0, 0, 0, 1}, {0, 0, 2, 1}},
        {{0, 0, 2, 1}, {0, 0, -2, 1}},
        {{0, 0, 2, 1}, {1, 0, 2, 1}},
        {{0, 0, 2, 1}, {-1, 0, 2, 1}},
    };
    for (const auto& rects : bad) {
        EXPECT_FALSE(KeyedCopy(destination, rects[0], source, rects[1], RGB(255, 0, 255)));
        EXPECT_FALSE(AlphaBlendCopy(destination, rects[0], source, rects[1], 255, false));
    }
    QImage indexed(2, 1, QImage::Format_Indexed8);
    EXPECT_FALSE(KeyedCopy(indexed, {0, 0, 2, 1}, source, {0, 0, 2, 1}, RGB(255, 0, 255)));
    // Refused calls must leave the destination as it was filled.
    EXPECT_EQ(Letters(destination), "..\n");
}

TEST(KeyedCopy, CopyWithinOnePictureReadsThePixelsBeforeTheCopy)
{
    QImage picture = Picture(3, 1, {A, B, K});
    // The rectangles overlap in column 1. Copying in place from left to right would overwrite B
    // before it was read and give AAA.
    EXPECT_TRUE(KeyedCopy(picture, {1, 0, 2, 1}, picture, {0, 0, 2, 1}, RGB(255, 0, 255)));
    EXPECT_EQ(Letters(picture), "AAB\n");
}

TEST(ColourKeyMask, IsMadeOncePerPictureAndKey)
{
    QImage picture = Picture(2, 1, {K, A});
    auto magenta = ColourKeyMaskFor(picture, RGB(255, 0, 255));
    EXPECT_FALSE(magenta->drawn(0, 0));
    EXPECT_TRUE(magenta->drawn(1, 0));
    // Compares the masks themselves and not their contents: the second request must return the one
    // already made.
    EXPECT_EQ(ColourKeyMaskFor(picture, RGB(255, 0, 255)), magenta);
    // Copying a QImage shares its pixels until one of the two is written, so the mask can be
    // shared too.
    QImage shared = picture;  // the same pixels
    EXPECT_EQ(ColourKeyMaskFor(shared, RGB(255, 0, 255)), magenta);
    EXPECT_NE(ColourKeyMaskFor(picture, RGB(0x10, 0x20, 0x30)), magenta);
    // Writing a pixel makes a new mask.
    picture.setPixel(0, 0, A);
    auto changed = ColourKeyMaskFor(picture, RGB(255, 0, 255));
    EXPECT_NE(changed, magenta);
    EXPECT_TRUE(changed->drawn(0, 0));
}

TEST(AlphaBlend, ConstantAndPerPixelAlpha)
{
    // Constant half mixes 255 * 128 / 255 = 128 of red with 255 * 127 / 255 = 127 of blue, giving
    // 0x80 and 0x7F. With alpha per pixel the source counts as already multiplied: its bytes are
    // added to the destination scaled by 255 - alpha, which is why 0x80FFFFFF over black gives
    // full white. A constant of 51 first scales every source byte, 255 to 51 = 0x33.
    struct Case {
        const char* name;
        QRgb source;
        QRgb below;
        BYTE constant;
        bool perPixel;
        QRgb expected;
    } cases[] = {
        {"opaque constant copies", 0xFF204060, 0xFF000000, 255, false, 0xFF204060},
        {"constant 0 keeps the destination", 0xFF204060, 0xFF804020, 0, false, 0xFF804020},
        {"constant half", 0xFFFF0000, 0xFF0000FF, 128, false, 0xFF80007F},
        {"premultiplied half alpha", 0x80800000, 0xFF0000FF, 255, true, 0xFF80007F},
        {"premultiplied fully transparent adds nothing", 0x00000000, 0xFF336699, 255, true, 0xFF336699},
        {"premultiplied with constant", 0xFFFF00FF, 0xFF000000, 51, true, 0xFF330033},
        {"source bytes are not multiplied again", 0x80FFFFFF, 0xFF000000, 255, true, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage destination(1, 1, QImage::Format_ARGB32);
        destination.setPixel(0, 0, c.below);
        QImage source(1, 1, QImage::Format_ARGB32);
        source.setPixel(0, 0, c.source);
        EXPECT_TRUE(AlphaBlendCopy(destination, {0, 0, 1, 1}, source, {0, 0, 1, 1}, c.constant, c.perPixel));
        EXPECT_EQ(destination.pixel(0, 0), c.expected) << std::hex << destination.pixel(0, 0);
    }
}

TEST(AlphaBlend, StretchesNearestNeighbourAndKeepsAnOpaqueDestinationOpaque)
{
    // Half red and fully clear, both premultiplied. Each covers two target pixels with no mixing
    // at the border, so the right half keeps its blue.
    const QImage source = Picture(2, 1, {0x80800000, 0x00000000});
    QImage destination(4, 1, QImage::Format_RGB32);
    destination.fill(0xFF0000FF);
    EXPECT_TRUE(AlphaBlendCopy(destination, {0, 0, 4, 1}, source, {0, 0, 2, 1}, 255, true));
    EXPECT_EQ(destination.pixel(0, 0), 0xFF80007Fu);
    EXPECT_EQ(destination.pixel(1, 0), 0xFF80007Fu);
    EXPECT_EQ(destination.pixel(2, 0), 0xFF0000FFu);
    EXPECT_EQ(destination.pixel(3, 0), 0xFF0000FFu);
}

}
