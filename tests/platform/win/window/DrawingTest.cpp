// The device context, checked by reading pixels back: colour-keyed and
// alpha copies, mixes, frames and lines, and text by its metrics (glyph
// shapes differ between machines, so no test reads glyph pixels).
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CDC.h"
#include "FontMapping.h"
#include "RecordingWindow.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Differs from the three key colours and from the sprite's red, so an untouched pixel cannot be
// mistaken for a copied one.
constexpr COLORREF kBackground = RGB(20, 40, 60);

// A memory context with its own bitmap.
struct MemoryCanvas {
    // The context comes first because the bitmap is made to suit it, and drawing reaches the
    // bitmap only once it is selected.
    MemoryCanvas(int width, int height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, width, height);
        dc.SelectObject(&bitmap);
    }
    // Members are destroyed in reverse order, so the bitmap goes while it is still selected here.
    // The canvas therefore relies on the context bearing that.
    CDC dc;
    CBitmap bitmap;
};

// A 4 x 4 sprite: the key colour in its outer ring, red inside.
void DrawSprite(CDC& dc, COLORREF key)
{
    // The key covers all 16 pixels and the red then takes the middle four, which leaves a ring of
    // 12.
    dc.FillSolidRect(0, 0, 4, 4, key);
    dc.FillSolidRect(1, 1, 2, 2, RGB(200, 0, 0));
}

struct KeyCase {
    const char* name;
    COLORREF key;
    // The red count in the test needs a multiple of 4, so that sprite pixels scale to whole
    // blocks: 12 makes each one 3 x 3. The copy starts at 2 on a target 32 wide, so 30 is the
    // limit.
    int targetSize;   // 4: a plain copy; larger: stretched
};

class ColourKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ColourKeyTest, KeyPixelsLeaveTheTargetAndNoFringeAppears)
{
    const KeyCase& c = GetParam();
    MemoryCanvas sprite(4, 4);
    DrawSprite(sprite.dc, c.key);
    MemoryCanvas target(32, 32);
    target.dc.FillSolidRect(0, 0, 32, 32, kBackground);
    ASSERT_TRUE(target.dc.TransparentBlt(2, 2, c.targetSize, c.targetSize, &sprite.dc, 0, 0, 4, 4, c.key));

    // Every target pixel is either the untouched background or the
    // sprite's red: a stretched keyed copy blends nothing.
    int red = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            COLORREF pixel = target.dc.GetPixel(x, y);
            ASSERT_TRUE(pixel == kBackground || pixel == RGB(200, 0, 0)) << x << "," << y << " " << std::hex << pixel;
            red += pixel == RGB(200, 0, 0);
        }
    }
    int inner = c.targetSize / 2;   // the red square scales with the copy
    // At size 12 the red middle grows from 2 x 2 to 6 x 6 and must give exactly 36 pixels. One
    // blended or lost edge pixel would change the count.
    EXPECT_EQ(red, inner * inner);
    EXPECT_EQ(target.dc.GetPixel(2, 2), kBackground) << "the key corner stays background";
    // This point lies inside the scaled red square: at size 12 it is pixel 8, and the red runs
    // from 5 to 10.
    EXPECT_EQ(target.dc.GetPixel(2 + c.targetSize / 2, 2 + c.targetSize / 2), RGB(200, 0, 0));
    // The picture keeps its own pixels, key colour included.
    EXPECT_EQ(sprite.dc.GetPixel(0, 0), c.key);
}

// The last argument makes the case name part of the test name, so the names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Keys, ColourKeyTest,
                         ::testing::Values(KeyCase{"magenta", kMagenta, 4}, KeyCase{"white", kWhite, 4},
                                           KeyCase{"black", kBlack, 4}, KeyCase{"magentaStretched", kMagenta, 12},
                                           KeyCase{"whiteStretched", kWhite, 8}, KeyCase{"blackStretched", kBlack, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// The keyed copy's mask is cached per picture: it must follow every change
// to the sprite, through its context or into a 32-bit bitmap with alpha.
TEST(ColourKeyTest, FollowsChangesToTheSpriteAfterACopy)
{
    MemoryCanvas sprite(4, 4);
    DrawSprite(sprite.dc, kMagenta);
    MemoryCanvas target(12, 4);
    target.dc.FillSolidRect(0, 0, 12, 4, kBackground);
    ASSERT_TRUE(target.dc.TransparentBlt(0, 0, 4, 4, &sprite.dc, 0, 0, 4, 4, kMagenta));
    EXPECT_EQ(target.dc.GetPixel(0, 0), kBackground);
    // A mask kept from the first copy would still skip the top row, so the white read at (4, 0)
    // shows that the mask was worked out anew. Row 1 still has magenta at its left edge and leaves
    // the background.
    sprite.dc.FillSolidRect(0, 0, 4, 1, kWhite);  // the top ring is no longer key
    ASSERT_TRUE(target.dc.TransparentBlt(4, 0, 4, 4, &sprite.dc, 0, 0, 4, 4, kMagenta));
    EXPECT_EQ(target.dc.GetPixel(4, 0), kWhite);
    EXPECT_EQ(target.dc.GetPixel(4, 1), kBackground);

    QImage pixels(2, 1, QImage::Format_ARGB32_Premultiplied);
    pixels.setPixel(0, 0, 0xFFFF00FFu);  // the key, opaque
    // Alpha is 0x80 and red 0x40, already multiplied, as the premultiplied format stores it.
    pixels.setPixel(1, 0, 0x80400000u);  // half-clear red, as stored
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Attach(CreateBitmapFromImage(pixels)));
    CDC withAlpha;
    withAlpha.CreateCompatibleDC(nullptr);
    withAlpha.SelectObject(&bitmap);
    ASSERT_TRUE(target.dc.TransparentBlt(8, 0, 2, 1, &withAlpha, 0, 0, 2, 1, kMagenta));
    EXPECT_EQ(target.dc.GetPixel(8, 0), kBackground);
    // The stored red arrives as it is. Blending would have let the background's green and blue
    // show through, but a keyed copy either writes a pixel or leaves it.
    EXPECT_EQ(target.dc.GetPixel(9, 0), RGB(0x40, 0, 0));
    // Drawing through the context replaces the key pixel, so the same copy must now write black
    // where it left the background before.
    withAlpha.FillSolidRect(0, 0, 1, 1, kBlack);
    ASSERT_TRUE(target.dc.TransparentBlt(8, 0, 2, 1, &withAlpha, 0, 0, 2, 1, kMagenta));
    EXPECT_EQ(target.dc.GetPixel(8, 0), kBlack);
}

// A picture handed over by pixels draws exactly as a bitmap made from it
// would, whatever its format and the target's, through the target's origin
// and clip.
TEST(ColourKeyTest, APictureDrawsAsABitmapMadeFromItWould)
{
    QImage argb(6, 5, QImage::Format_ARGB32);
    // Key pixels lie where x + y divides by 3, and the rest of column 2 is half clear, so one
    // picture mixes key, opaque and translucent pixels.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            argb.setPixel(x, y, (x + y) % 3 == 0 ? 0xFFFF00FFu : qRgba(40 * x, 50 * y, 7, x == 2 ? 0x80 : 0xFF));
    QImage opaque = argb.copy();
    // This picture has an alpha channel by format but no translucent pixel, and a single key pixel
    // at (1, 1).
    opaque.fill(0xFF102030u);
    opaque.setPixel(1, 1, 0xFFFF00FFu);
    const QImage pictures[] = {argb, opaque, argb.convertToFormat(QImage::Format_RGB32),
                               argb.convertToFormat(QImage::Format_ARGB32_Premultiplied)};
    // Builds two like targets for the two routes. The fill comes before the origin and the clip
    // are set, so it covers the whole surface; afterwards just columns 1 to 5 and rows 0 to 3 can
    // change. The handle is returned because the caller has to read and delete the bitmap.
    auto canvas = [](bool withAlpha, CDC& dc) {
        dc.CreateCompatibleDC(nullptr);
        HBITMAP bitmap = withAlpha ? CreateBitmap(8, 6, 1, 32, nullptr) : CreateCompatibleBitmap(nullptr, 8, 6);
        dc.SelectObject(bitmap);
        dc.FillSolidRect(0, 0, 8, 6, kBackground);
        dc.SetViewportOrg(1, 0);
        dc.IntersectClipRect(0, 0, 5, 4);
        return bitmap;
    };
    for (const QImage& picture : pictures) {
        for (bool withAlpha : {false, true}) {
            SCOPED_TRACE(std::to_string(picture.format()) + (withAlpha ? " onto alpha" : " onto opaque"));
            CDC direct, throughBitmap;
            HBITMAP directPixels = canvas(withAlpha, direct);
            HBITMAP bitmapPixels = canvas(withAlpha, throughBitmap);
            // The copy covers rows 1 to 4 while the clip ends after row 3, so the last row of the
            // source area is cut off on both routes.
            EXPECT_TRUE(direct.TransparentBltPicture(0, 1, 5, 4, picture, 1, 0, kMagenta));
            CDC source;
            source.CreateCompatibleDC(nullptr);
            HBITMAP made = CreateBitmapFromPicture(picture);
            source.SelectObject(made);
            EXPECT_TRUE(throughBitmap.TransparentBlt(0, 1, 5, 4, &source, 1, 0, 5, 4, kMagenta));
            // Three columns from 4 and three rows from 3 would need column 6 and row 5 of a 6 x 5
            // picture. The refusal must also write nothing, since the comparison with the other
            // target comes after it.
            EXPECT_FALSE(direct.TransparentBltPicture(0, 0, 3, 3, picture, 4, 3, kMagenta)) << "reaches outside";
            // Whole stored rows are compared, 8 pixels of 4 bytes, so the alpha bytes have to
            // agree as well as the colours.
            for (int y = 0; y < 6; ++y)
                EXPECT_EQ(std::memcmp(BitmapPixels(directPixels)->constScanLine(y),
                                      BitmapPixels(bitmapPixels)->constScanLine(y), 8 * 4),
                          0)
                    << "row " << y;
            // The contexts go before the bitmaps, so that no bitmap is deleted while it is
            // selected.
            direct.DeleteDC();
            throughBitmap.DeleteDC();
            source.DeleteDC();
            DeleteObject(directPixels);
            DeleteObject(bitmapPixels);
            DeleteObject(made);
        }
    }
}

// Copies within one surface read what was there before the copy, and a
// source rectangle reaching past the surface is still refused.
TEST(DrawingTest, CopiesWithinOneSurfaceReadThePixelsBeforeTheCopy)
{
    // The red values serve as digits: 1, 2, 4, 5 and 6 print as themselves, and magenta's 255
    // prints as 5 through the % 10 below. An untouched row therefore reads 125456.
    const COLORREF colours[] = {RGB(1, 0, 0), RGB(2, 0, 0), kMagenta, RGB(4, 0, 0), RGB(5, 0, 0), RGB(6, 0, 0)};
    MemoryCanvas canvas(6, 2);
    auto reset = [&] {
        for (int x = 0; x < 6; ++x)
            canvas.dc.FillSolidRect(x, 0, 1, 2, colours[x]);
    };
    auto row = [&](int y) {
        std::string text;
        for (int x = 0; x < 6; ++x)
            text += char('0' + GetRValue(canvas.dc.GetPixel(x, y)) % 10);
        return text;
    };
    reset();
    // Pixels 0 to 4 move right by one, so 12545 lands after the first 1. Copying in place from
    // left to right would spread that 1 over the row and give 111111.
    ASSERT_TRUE(canvas.dc.BitBlt(1, 0, 5, 1, &canvas.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(row(0), "112545");
    EXPECT_EQ(row(1), "125456");
    reset();
    // Source pixels 1 to 3 are doubled in width: 2, magenta and 4 become 225544.
    ASSERT_TRUE(canvas.dc.StretchBlt(0, 1, 6, 1, &canvas.dc, 1, 0, 3, 1, SRCCOPY));
    EXPECT_EQ(row(1), "225544");
    reset();
    // The source reads 1, 2, key, 4 and lands on columns 2 to 5. The key leaves column 4 with its
    // own 5, which gives 121254.
    ASSERT_TRUE(canvas.dc.TransparentBlt(2, 0, 4, 1, &canvas.dc, 0, 0, 4, 1, kMagenta));
    EXPECT_EQ(row(0), "121254");
    // Columns 4 to 6 reach past the last column, 5. The row must come out unchanged, not partly
    // copied.
    EXPECT_FALSE(canvas.dc.TransparentBlt(0, 1, 3, 1, &canvas.dc, 4, 0, 3, 1, kMagenta));
    EXPECT_EQ(row(1), "125456");
}

// A bitmap without alpha stays opaque whatever is drawn into it, so its
// plain copy onto another such bitmap gives its words exactly.
TEST(DrawingTest, DrawingsKeepABitmapWithoutAlphaOpaqueAndItsCopiesExact)
{
    QImage translucent(6, 6, QImage::Format_ARGB32_Premultiplied);
    // In the premultiplied format red may not exceed alpha, so 60 and 60 mean full red at about a
    // quarter of full strength.
    translucent.fill(qRgba(60, 0, 0, 60));
    CBitmap translucentBitmap;
    ASSERT_TRUE(translucentBitmap.Attach(CreateBitmapFromImage(translucent)));
    CDC translucentDc;
    translucentDc.CreateCompatibleDC(nullptr);
    translucentDc.SelectObject(&translucentBitmap);
    MemoryCanvas other(6, 6);
    other.dc.FillSolidRect(0, 0, 6, 6, RGB(0, 90, 200));

    struct Case {
        const char* name;
        std::function<void(CDC&)> draw;
    };
    const Case cases[] = {
        {"solid fill", [](CDC& dc) { dc.FillSolidRect(1, 1, 3, 3, RGB(10, 20, 30)); }},
        {"inverted", [](CDC& dc) { dc.PatBlt(0, 0, 6, 6, DSTINVERT); }},
        {"source xor", [&](CDC& dc) { dc.BitBlt(0, 0, 6, 6, &other.dc, 0, 0, SRCINVERT); }},
        {"xor pen",
         [](CDC& dc) {
             CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
             CPen* old = dc.SelectObject(&pen);
             dc.SetROP2(R2_XORPEN);
             dc.MoveTo(0, 2);
             dc.LineTo(6, 2);
             // The pen dies at the end of this lambda, so the old one has to be selected again
             // first; the mix mode goes back with it.
             dc.SetROP2(R2_COPYPEN);
             dc.SelectObject(old);
         }},
        {"pixel", [](CDC& dc) { dc.SetPixel(2, 2, RGB(1, 2, 3)); }},
        {"keyed copy", [&](CDC& dc) { dc.TransparentBlt(0, 0, 6, 6, &translucentDc, 0, 0, 6, 6, kMagenta); }},
        {"blend", [&](CDC& dc) { dc.AlphaBlend(0, 0, 6, 6, &translucentDc, 0, 0, 6, 6, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}); }},
        {"smoothed stretch",
         [&](CDC& dc) {
             dc.SetStretchBltMode(HALFTONE);
             dc.StretchBlt(0, 0, 6, 6, &translucentDc, 0, 0, 3, 3, SRCCOPY);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh canvas for each case, so one drawing cannot hide what another did to the alpha.
        MemoryCanvas drawn(6, 6);
        drawn.dc.FillSolidRect(0, 0, 6, 6, kBackground);
        c.draw(drawn.dc);
        MemoryCanvas copy(6, 6);
        ASSERT_TRUE(copy.dc.BitBlt(0, 0, 6, 6, &drawn.dc, 0, 0, SRCCOPY));
        const std::shared_ptr<QImage> from = BitmapPixels(drawn.bitmap);
        const std::shared_ptr<QImage> to = BitmapPixels(copy.bitmap);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                // The word is read from the scan line because a COLORREF from GetPixel carries no
                // alpha.
                const QRgb word = reinterpret_cast<const QRgb*>(from->constScanLine(y))[x];
                EXPECT_EQ(qAlpha(word), 255) << x << "," << y;
                EXPECT_EQ(reinterpret_cast<const QRgb*>(to->constScanLine(y))[x], word) << x << "," << y;
            }
    }
}

TEST(AlphaBlendTest, BlendsPremultipliedSourcesWithConstantAlpha)
{
    struct Case {
        const char* name;
        QRgb source;            // premultiplied ARGB
        BYTE constantAlpha;
        BYTE format;
        COLORREF expected;      // over a background of RGB(0, 0, 200)
    };
    // The source is scaled by the constant, and the background by what the resulting alpha leaves.
    // For the half pixel, red stays 128 and blue is 200 * 127 / 255, about 100. With a constant of
    // 128 as well, alpha falls to about 64: red is 64 and blue about 150. AC_SRC_OVER in the
    // format column is 0, which means no alpha per pixel.
    const Case cases[] = {
        {"opaque pixel", qRgba(255, 0, 0, 255), 255, AC_SRC_ALPHA, RGB(255, 0, 0)},
        {"clear pixel", qRgba(0, 0, 0, 0), 255, AC_SRC_ALPHA, RGB(0, 0, 200)},
        {"half pixel", qRgba(128, 0, 0, 128), 255, AC_SRC_ALPHA, RGB(128, 0, 100)},
        {"constant half, no pixel alpha", qRgba(255, 0, 0, 255), 128, AC_SRC_OVER, RGB(128, 0, 100)},
        {"half pixel at half constant", qRgba(128, 0, 0, 128), 128, AC_SRC_ALPHA, RGB(64, 0, 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage pixels(2, 2, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(c.source);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.Attach(CreateBitmapFromImage(pixels)));
        CDC source;
        source.CreateCompatibleDC(nullptr);
        source.SelectObject(&bitmap);
        MemoryCanvas target(4, 4);
        target.dc.FillSolidRect(0, 0, 4, 4, RGB(0, 0, 200));
        ASSERT_TRUE(target.dc.AlphaBlend(1, 1, 2, 2, &source, 0, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, c.constantAlpha, c.format}));
        COLORREF pixel = target.dc.GetPixel(1, 1);
        // One step of tolerance, as multiplying by alpha and dividing by 255 may round either way.
        EXPECT_NEAR(GetRValue(pixel), GetRValue(c.expected), 1);
        EXPECT_NEAR(GetGValue(pixel), GetGValue(c.expected), 1);
        EXPECT_NEAR(GetBValue(pixel), GetBValue(c.expected), 1);
        EXPECT_EQ(target.dc.GetPixel(0, 0), RGB(0, 0, 200)) << "outside the copy";
    }
}

TEST(DrawingTest, XorPenDrawnTwiceRestoresThePicture)
{
    MemoryCanvas canvas(20, 20);
    canvas.dc.FillSolidRect(0, 0, 20, 20, RGB(10, 200, 30));
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    canvas.dc.SelectObject(&pen);
    canvas.dc.SetROP2(R2_XORPEN);
    canvas.dc.MoveTo(2, 5);
    canvas.dc.LineTo(18, 5);
    // White flips every bit of the background: 255 - 10, 255 - 200 and 255 - 30. Flipping the same
    // bits again restores it, which is why the second line must cover exactly the same pixels.
    EXPECT_EQ(canvas.dc.GetPixel(10, 5), RGB(245, 55, 225));
    canvas.dc.MoveTo(2, 5);
    canvas.dc.LineTo(18, 5);
    EXPECT_EQ(canvas.dc.GetPixel(10, 5), RGB(10, 200, 30));
}

TEST(DrawingTest, LinesLeaveOutTheirEndPoint)
{
    MemoryCanvas canvas(10, 10);
    canvas.dc.FillSolidRect(0, 0, 10, 10, kWhite);
    // No pen was selected, so the line comes out in the black of the context's default pen.
    canvas.dc.MoveTo(1, 1);
    canvas.dc.LineTo(6, 1);
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), kBlack);
    EXPECT_EQ(canvas.dc.GetPixel(5, 1), kBlack);
    EXPECT_EQ(canvas.dc.GetPixel(6, 1), kWhite);
    // The position moves to the end point although that pixel was not drawn, so a following LineTo
    // would begin there and fill it.
    EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(6, 1));
}

TEST(DrawingTest, Draw3dRectPutsTheCornersWhereTheClassLibraryDoes)
{
    MemoryCanvas canvas(10, 10);
    canvas.dc.FillSolidRect(0, 0, 10, 10, kWhite);
    const COLORREF light = RGB(1, 1, 1);
    const COLORREF dark = RGB(2, 2, 2);
    // The rectangle covers columns 1 to 5 and rows 1 to 4. The light edges stop one pixel short,
    // so the shared corners (5, 1) and (1, 4) belong to the dark ones.
    canvas.dc.Draw3dRect(1, 1, 5, 4, light, dark);
    struct Pixel {
        int x, y;
        COLORREF colour;
    };
    const Pixel expected[] = {
        {1, 1, light}, {4, 1, light}, {5, 1, dark},   // top edge, its last pixel dark
        {1, 3, light}, {1, 4, dark},                  // left edge, its last pixel dark
        {5, 4, dark},  {3, 4, dark},  {2, 2, kWhite}, // bottom-right and the inside
        {6, 1, kWhite}, {1, 5, kWhite},               // nothing outside
    };
    for (const Pixel& pixel : expected)
        EXPECT_EQ(canvas.dc.GetPixel(pixel.x, pixel.y), pixel.colour) << pixel.x << "," << pixel.y;
}

TEST(DrawingTest, FillSolidRectLeavesItsColourAsBackground)
{
    MemoryCanvas canvas(4, 4);
    // Starts from another colour, so the value read at the end must come from the fill.
    canvas.dc.SetBkColor(kWhite);
    canvas.dc.FillSolidRect(0, 0, 4, 4, RGB(9, 8, 7));
    EXPECT_EQ(canvas.dc.GetBkColor(), RGB(9, 8, 7));
}

TEST(DrawingTest, ViewportOriginAndClipApplyToEveryCall)
{
    MemoryCanvas canvas(20, 20);
    canvas.dc.FillSolidRect(0, 0, 20, 20, kWhite);
    canvas.dc.SetViewportOrg(5, 5);
    // The clip is given in logical units: with the origin at (5, 5) it covers surface pixels 5 to
    // 7, and the larger fill is cut to those.
    canvas.dc.IntersectClipRect(0, 0, 3, 3);
    canvas.dc.FillSolidRect(0, 0, 10, 10, kBlack);
    // The origin and the clip are both taken back before reading, because GetPixel goes through
    // them too.
    canvas.dc.SetViewportOrg(0, 0);
    canvas.dc.ResetClip();
    EXPECT_EQ(canvas.dc.GetPixel(5, 5), kBlack);
    EXPECT_EQ(canvas.dc.GetPixel(7, 7), kBlack);
    EXPECT_EQ(canvas.dc.GetPixel(8, 8), kWhite) << "clipped away";
    EXPECT_EQ(canvas.dc.GetPixel(4, 4), kWhite);
    // A point outside the surface gives CLR_INVALID, not some colour.
    EXPECT_EQ(canvas.dc.GetPixel(50, 50), CLR_INVALID);
}

// A context keeps the clip it worked out until the clip, the surface or the
// paint region changes: drawing many times through one clip, and changing it
// in every way between the calls, writes exactly the clipped pixels each time.
TEST(DrawingTest, AClipKeptOverManyCallsFollowsEveryChange)
{
    constexpr int kSize = 24;
    MemoryCanvas canvas(kSize, kSize);
    canvas.dc.FillSolidRect(0, 0, kSize, kSize, kWhite);
    // The three kinds of call that take the clip: a fill, a plain copy and
    // a keyed copy (from a picture with no key pixels).
    MemoryCanvas solid(kSize, kSize);
    enum class Call { Fill, Copy, Keyed };
    auto draw = [&](Call call, COLORREF colour) {
        // The source is repainted for every kind of call, so a copy cannot pass with the colour of
        // an earlier one.
        solid.dc.FillSolidRect(0, 0, kSize, kSize, colour);
        switch (call) {
        case Call::Fill: canvas.dc.FillSolidRect(0, 0, kSize, kSize, colour); break;
        case Call::Copy: canvas.dc.BitBlt(0, 0, kSize, kSize, &solid.dc, 0, 0, SRCCOPY); break;
        case Call::Keyed: canvas.dc.TransparentBlt(0, 0, kSize, kSize, &solid.dc, 0, 0, kSize, kSize, kMagenta); break;
        }
    };
    const QRegion whole(0, 0, kSize, kSize);
    // QRegion takes a position and a size, while the clip calls take two corners with the far one
    // left out. So (2, 2, 18, 18) here and (2, 2, 20, 20) in the steps both cover pixels 2 to 19,
    // and the hole covers 5 to 9 in both.
    const QRegion inner(2, 2, 18, 18);
    const QRegion holed = inner - QRegion(5, 5, 5, 5);
    const QRegion saved = holed & QRegion(0, 0, 12, kSize);
    // The last member is the region that may be written once the change has been applied. The
    // steps work on one context in turn, so adding, removing or moving one changes what the later
    // ones expect.
    struct Step {
        const char* change;
        std::function<void()> apply;
        QRegion drawn;
    };
    // The unchanged steps draw again through a clip already worked out. RestoreDC(-1) goes back to
    // the latest saved state, so the narrowing to 12 columns is undone and the hole is there
    // again.
    const std::vector<Step> steps = {
        {"intersect", [&] { canvas.dc.IntersectClipRect(2, 2, 20, 20); }, inner},
        {"unchanged", [] {}, inner},
        {"exclude", [&] { canvas.dc.ExcludeClipRect(5, 5, 10, 10); }, holed},
        {"unchanged", [] {}, holed},
        {"saved and narrowed", [&] { canvas.dc.SaveDC(); canvas.dc.IntersectClipRect(0, 0, 12, kSize); }, saved},
        {"restored", [&] { canvas.dc.RestoreDC(-1); }, holed},
        {"reset", [&] { canvas.dc.ResetClip(); }, whole},
        {"narrowed again", [&] { canvas.dc.IntersectClipRect(2, 2, 20, 20); }, inner},
    };
    // The expected picture is carried along from step to step like the canvas, so pixels outside
    // the clip must still show colours from earlier calls.
    QImage want(kSize, kSize, QImage::Format_RGB32);
    want.fill(QColor(255, 255, 255));
    int round = 0;
    for (const Step& step : steps) {
        step.apply();
        for (Call call : {Call::Fill, Call::Copy, Call::Keyed}) {
            ++round;
            // The colour changes at each call, so one that wrote nothing would be noticed. Blue 60
            // keeps it from being the key. Eight steps of three calls end at round 24 with red
            // 240; a ninth step would take red past 255.
            const COLORREF colour = RGB(10 * round, 200 - 5 * round, 60);
            draw(call, colour);
            // In a QRect, bottom and right name the last pixel inside, hence the <= in both loops.
            for (const QRect& part : step.drawn)
                for (int y = part.top(); y <= part.bottom(); ++y)
                    for (int x = part.left(); x <= part.right(); ++x)
                        want.setPixel(x, y, qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
            // Read from the bitmap itself: GetPixel answers only inside the clip.
            const std::shared_ptr<QImage> got = BitmapPixels(canvas.bitmap);
            // The top byte is masked off, so colours are compared here and alpha is not.
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    ASSERT_EQ(got->pixel(x, y) & 0xFFFFFFu, want.pixel(x, y) & 0xFFFFFFu)
                        << step.change << ", call " << int(call) << ", at " << x << "," << y;
        }
    }
    // A larger bitmap selected into the same context: the kept clip is not
    // the old bitmap's, and the new bitmap's pixels outside it stay.
    CBitmap larger;
    larger.CreateCompatibleBitmap(&canvas.dc, 2 * kSize, 2 * kSize);
    canvas.dc.SelectObject(&larger);
    canvas.dc.ResetClip();
    canvas.dc.FillSolidRect(0, 0, 2 * kSize, 2 * kSize, kBlack);
    // The clip is now the lower right quarter, pixels 24 to 47, which the old bitmap of 24 x 24
    // did not have at all. The white fill must start at (24, 24) and leave (23, 23) black.
    canvas.dc.IntersectClipRect(kSize, kSize, 2 * kSize, 2 * kSize);
    canvas.dc.FillSolidRect(0, 0, 2 * kSize, 2 * kSize, kWhite);
    EXPECT_EQ(BitmapPixels(larger)->pixel(2 * kSize - 1, 2 * kSize - 1) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(BitmapPixels(larger)->pixel(kSize - 1, kSize - 1) & 0xFFFFFFu, 0u);
    EXPECT_EQ(BitmapPixels(larger)->pixel(kSize, kSize) & 0xFFFFFFu, 0xFFFFFFu);
    // The larger bitmap is destroyed before the canvas, so the canvas gets its own bitmap back
    // first.
    canvas.dc.SelectObject(&canvas.bitmap);
}

// Every new memory context starts on a black pixel of its own: drawing into
// one context's starting pixel leaves the next context's black.
TEST(DrawingTest, ANewMemoryContextsStartingPixelIsItsOwn)
{
    CDC first;
    first.CreateCompatibleDC(nullptr);
    EXPECT_EQ(first.GetPixel(0, 0), kBlack);
    first.SetPixel(0, 0, kWhite);
    EXPECT_EQ(first.GetPixel(0, 0), kWhite);
    CDC second;
    second.CreateCompatibleDC(nullptr);
    // Both contexts are alive at this point, so a starting pixel shared between them would read
    // white here.
    EXPECT_EQ(second.GetPixel(0, 0), kBlack);
    EXPECT_EQ(first.GetPixel(0, 0), kWhite);
}

// A handle kept after its context was deleted draws and reads nothing,
// even straight after it was drawn through, and the other contexts live on.
TEST(DrawingTest, ADeletedContextsHandleDrawsNothing)
{
    // Raw handles are used because a CDC gives its handle up when it is deleted, which would leave
    // nothing stale to test.
    HDC kept = ::CreateCompatibleDC(nullptr);
    HDC gone = ::CreateCompatibleDC(nullptr);
    EXPECT_EQ(::SetPixel(gone, 0, 0, kWhite), kWhite);
    EXPECT_EQ(::SetPixel(kept, 0, 0, kWhite), kWhite);
    ASSERT_TRUE(::DeleteDC(gone));
    EXPECT_EQ(::GetPixel(gone, 0, 0), CLR_INVALID);
    EXPECT_EQ(::SetPixel(gone, 0, 0, kBlack), CLR_INVALID);
    EXPECT_EQ(::GetPixel(kept, 0, 0), kWhite);
    // This handle was used by the call just before, so a context remembered from that call would
    // still answer white after the deletion.
    EXPECT_TRUE(::DeleteDC(kept));
    EXPECT_EQ(::GetPixel(kept, 0, 0), CLR_INVALID);
}

TEST(DrawingTest, DeletingASelectedBitmapOrFontIsHarmless)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    {
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, 8, 8);
        dc.SelectObject(&bitmap);
        CFont font;
        font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"宋体");
        dc.SelectObject(&font);
    }   // both deleted while selected
    // Pixel (7, 7) exists in the 8 x 8 bitmap but not on a one-pixel starting surface, so reading
    // the colour there shows that the context still draws on the deleted bitmap's pixels.
    dc.FillSolidRect(0, 0, 8, 8, RGB(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(7, 7), RGB(1, 2, 3));
    EXPECT_GT(dc.GetTextExtent(u"ab", 2).cy, 0);
    EXPECT_EQ(dc.SelectObject(HGDIOBJ(nullptr)), nullptr);
}

// A context never hands back an object deleted while it was selected, not
// even when a new object comes to have the deleted one's address (as a
// freed allocation's next one of the same size usually does), whether it
// was selected now or in a state kept by SaveDC; it keeps drawing with the
// deleted brush's colour until something else is selected.
TEST(DrawingTest, AnObjectDeletedWhileSelectedIsNeverHandedBack)
{
    struct KindCase {
        const char* name;
        std::function<HGDIOBJ()> make;
        // Must be of the same kind as the object made, since selecting an object replaces the
        // current one of its own kind.
        int stock;
    };
    const KindCase kinds[] = {
        {"brush", [] { return HGDIOBJ(::CreateSolidBrush(RGB(9, 99, 199))); }, WHITE_BRUSH},
        {"pen", [] { return HGDIOBJ(::CreatePen(PS_SOLID, 1, RGB(9, 99, 199))); }, BLACK_PEN},
        {"font", [] { return HGDIOBJ(::CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"宋体")); },
         DEFAULT_GUI_FONT},
    };
    for (const KindCase& kind : kinds) {
        for (bool saved : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (saved ? ", in a kept state" : ", selected"));
            MemoryCanvas canvas(8, 8);
            HGDIOBJ deleted = kind.make();
            ASSERT_NE(canvas.dc.SelectObject(deleted), nullptr);
            int kept = 0;
            if (saved) {
                // The state is saved with the object selected and the stock object then takes its
                // place, so at the deletion just the kept state refers to it.
                kept = canvas.dc.SaveDC();
                canvas.dc.SelectObject(::GetStockObject(kind.stock));
            }
            ASSERT_TRUE(::DeleteObject(deleted));
            // Made straight after the deletion, so it may well receive the freed address. A
            // context that kept the bare address would then hand back what looks like this new
            // object.
            HGDIOBJ next = kind.make();
            if (saved)
                ASSERT_TRUE(canvas.dc.RestoreDC(kept));
            // SelectObject returns what was selected before. That object is gone, so null must
            // come back, and not the handle of the new one.
            EXPECT_EQ(canvas.dc.SelectObject(::GetStockObject(kind.stock)), nullptr);
            ::DeleteObject(next);
        }
    }
    MemoryCanvas canvas(8, 8);
    // Without a pen Rectangle draws its fill alone, so the colour read below can come only from
    // the brush.
    canvas.dc.SelectStockObject(NULL_PEN);
    HGDIOBJ brush = ::CreateSolidBrush(RGB(9, 99, 199));
    canvas.dc.SelectObject(brush);
    ::DeleteObject(brush);
    canvas.dc.Rectangle(0, 0, 8, 8);
    EXPECT_EQ(canvas.dc.GetPixel(4, 4), RGB(9, 99, 199));
}

TEST(FontTest, HeightsFollowTheCharacterOrCellRule)
{
    MemoryCanvas canvas(4, 4);
    struct Case {
        int height;
        const char16_t* face;
    };
    // Negative heights ask for the height of the characters and positive ones for the height of
    // the whole cell, so the two signs are checked against different metrics.
    const Case cases[] = {{-12, u"宋体"}, {-16, u"Arial"}, {14, u"宋体"}, {20, u"MS Shell Dlg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        CFont font;
        ASSERT_TRUE(font.CreateFont(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 134, 3, 2, 1, 2, c.face));
        canvas.dc.SelectObject(&font);
        TEXTMETRIC metrics;
        ASSERT_TRUE(canvas.dc.GetTextMetrics(&metrics));
        if (c.height < 0) {
            // The character height: the cell less its internal leading.
            EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, -c.height);
        } else {
            // A positive height is a ceiling: 14 accepts cells of 12 to 14 pixels, as a font need
            // not have a size that fits exactly.
            EXPECT_LE(metrics.tmHeight, c.height);
            EXPECT_GE(metrics.tmHeight, c.height - 2);
        }
        // The font is destroyed at the end of this round, so a stock font replaces it first.
        canvas.dc.SelectStockObject(DEFAULT_GUI_FONT);
    }
    EXPECT_EQ(SubstituteFontFamily(u"宋体"), QString("WenQuanYi Micro Hei"));
    EXPECT_EQ(SubstituteFontFamily(u"arial"), QString("DejaVu Sans"));
    EXPECT_EQ(SubstituteFontFamily(u"MS Shell Dlg"), QString("WenQuanYi Micro Hei"));
    LOGFONT rotated{};
    // The escapement counts tenths of a degree anticlockwise, while the result counts degrees
    // clockwise, so 2700 becomes -270.
    rotated.lfEscapement = 2700;
    EXPECT_DOUBLE_EQ(FontRotationDegrees(rotated), -270.0);
}

TEST(DrawTextTest, CalculatesRectanglesByTheFlags)
{
    MemoryCanvas canvas(400, 200);
    TEXTMETRIC metrics;
    canvas.dc.GetTextMetrics(&metrics);
    const int line = metrics.tmHeight;
    const CString words = u"alpha beta gamma delta epsilon zeta eta theta";
    CSize whole = canvas.dc.GetTextExtent(words);

    // Rect takes a width and a height, not a far corner, so this box is 60 wide and has no height.
    // DT_CALCRECT draws nothing and writes the measured size back; on a single line it widens the
    // box past the 60 given.
    RECT single = Rect(10, 10, 60, 0);
    EXPECT_EQ(canvas.dc.DrawText(words, &single, DT_SINGLELINE | DT_CALCRECT), line);
    EXPECT_EQ(single.right - single.left, whole.cx) << "single line: as wide as the text";

    // With word breaks the width stays a limit and the bottom edge moves down, by a whole number
    // of lines.
    RECT wrapped = Rect(10, 10, 100, 0);
    int height = canvas.dc.DrawText(words, &wrapped, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GT(height, line);
    EXPECT_EQ(height % line, 0);
    EXPECT_LE(wrapped.right - wrapped.left, 100);
    EXPECT_EQ(wrapped.bottom - wrapped.top, height);

    RECT lines = Rect(0, 0, 300, 0);
    // The pair \r\n counts as one break and the lone \n as another, which makes three lines and
    // not four.
    EXPECT_EQ(canvas.dc.DrawText(u"one\r\ntwo\nthree", -1, &lines, DT_CALCRECT), 3 * line);

    // Prefix characters are not drawn: "&&" is one ampersand.
    RECT prefixed = Rect(0, 0, 300, 0);
    // The doubled ampersand leaves one and the single one before c vanishes, so the width must be
    // that of a&bc. The box starts at 0, so its right edge is the width.
    canvas.dc.DrawText(u"a&&b&c", -1, &prefixed, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(prefixed.right, canvas.dc.GetTextExtent(u"a&bc", 4).cx);

    // Tabs expand to stops of eight average characters.
    RECT tabbed = Rect(0, 0, 300, 0);
    // The tab moves to the first stop, and the x is added after it.
    canvas.dc.DrawText(u"\tx", -1, &tabbed, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    EXPECT_EQ(tabbed.right, 8 * metrics.tmAveCharWidth + canvas.dc.GetTextExtent(u"x", 1).cx);
}

TEST(DrawTextTest, DrawsInsideItsRectangleUnlessNoClip)
{
    MemoryCanvas canvas(300, 60);
    canvas.dc.FillSolidRect(0, 0, 300, 60, kWhite);
    // Opaque mode fills the cell behind the letters with blue, so the reach of the text can be
    // read without relying on glyph shapes.
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetBkColor(RGB(0, 0, 255));
    // The box is 40 wide from 10, so its last column is 49 and the loop below starts just outside
    // it, at 50.
    RECT box = Rect(10, 10, 40, 20);
    canvas.dc.DrawText(u"a long text that does not fit", -1, &box, DT_SINGLELINE | DT_END_ELLIPSIS);
    // The opaque background of the text shows inside the box and nowhere
    // outside it.
    EXPECT_EQ(canvas.dc.GetPixel(11, 11), RGB(0, 0, 255));
    for (int x = 50; x < 300; ++x)
        ASSERT_EQ(canvas.dc.GetPixel(x, 12), kWhite) << x;

    RECT open = Rect(10, 40, 40, 10);
    canvas.dc.DrawText(u"a long text that does not fit", -1, &open, DT_SINGLELINE | DT_NOCLIP);
    // The box ends at column 50, so this pixel lies 30 columns beyond it and is blue only if the
    // text ran on.
    EXPECT_EQ(canvas.dc.GetPixel(80, 41), RGB(0, 0, 255)) << "no clip: drawn past the box";
}

// A table lays the same texts out at every repaint; each call still keeps
// to its own rectangle, format and font, however often it comes again.
TEST(DrawTextTest, TheSameTextLaidAgainFollowsEachCallsRectangleFormatAndFont)
{
    MemoryCanvas canvas(400, 200);
    CFont big;
    big.CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    const CString words = u"alpha beta gamma delta epsilon zeta eta theta";
    struct Call {
        const char* name;
        int width;
        UINT format;
        CFont* font;
    };
    const std::vector<Call> calls = {
        {"wrapped narrow", 100, DT_WORDBREAK | DT_CALCRECT, nullptr},
        {"wrapped wide", 300, DT_WORDBREAK | DT_CALCRECT, nullptr},
        {"wrapped narrow, big font", 100, DT_WORDBREAK | DT_CALCRECT, &big},
        {"one line", 100, DT_CALCRECT, nullptr},
    };
    // The font is selected for this one measurement and then put back, so the rows without a font
    // measure with the context's own.
    auto measure = [&](const Call& call) {
        CFont* old = call.font ? canvas.dc.SelectObject(call.font) : nullptr;
        RECT box = Rect(0, 0, call.width, 0);
        canvas.dc.DrawText(words, &box, call.format);
        if (old)
            canvas.dc.SelectObject(old);
        return box;
    };
    std::vector<RECT> first;
    // Every call runs once before any is repeated. A layout remembered by its text alone would
    // then return the last row's box for the others.
    for (const Call& call : calls)
        first.push_back(measure(call));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].name);
        const RECT again = measure(calls[i]);
        EXPECT_TRUE(::EqualRect(&again, &first[i]));
    }
    // These checks pick rows by position, so a new row belongs at the end of the table.
    EXPECT_GT(first[0].bottom, first[1].bottom) << "narrower, more lines";
    EXPECT_GT(first[2].bottom, first[0].bottom) << "a bigger font, taller lines";
    EXPECT_LT(first[3].bottom, first[0].bottom) << "without word breaks, one line";

    // Drawn with an end ellipsis, the text ends inside each box.
    canvas.dc.SetBkMode(OPAQUE);
    // Two rounds let each width come again after the other one was drawn in between.
    for (int round = 0; round < 2; ++round) {
        for (int width : {40, 160}) {
            SCOPED_TRACE(width);
            canvas.dc.FillSolidRect(0, 0, 400, 200, kWhite);
            // The fill above has just left white as the background colour, so blue must be set
            // again or the text cell would not show.
            canvas.dc.SetBkColor(RGB(0, 0, 255));
            RECT box = Rect(10, 10, width, 20);
            canvas.dc.DrawText(words, &box, DT_SINGLELINE | DT_END_ELLIPSIS);
            int right = -1;
            for (int x = 0; x < 400; ++x)
                if (canvas.dc.GetPixel(x, 12) == RGB(0, 0, 255))
                    right = x;
            // For the width 40 the box ends at 50, so the last blue column must lie from 31 to 49:
            // inside the box, yet within 20 pixels of its end.
            EXPECT_LT(right, 10 + width);
            EXPECT_GT(right, 10 + width - 20) << "the ellipsis fills the box nearly to its end";
        }
    }
}

TEST(DrawTextTest, VerticalCentringAppliesToSingleLinesOnly)
{
    MemoryCanvas canvas(200, 100);
    TEXTMETRIC metrics;
    canvas.dc.GetTextMetrics(&metrics);
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetBkColor(RGB(0, 0, 255));
    struct Case {
        UINT format;
        bool centred;
    };
    for (const Case& c : {Case{DT_SINGLELINE | DT_VCENTER, true}, Case{DT_VCENTER, false},
                          Case{DT_WORDBREAK | DT_VCENTER | DT_CENTER, false}}) {
        SCOPED_TRACE(c.format);
        canvas.dc.FillSolidRect(0, 0, 200, 100, kWhite);
        // Set anew in each round, because the fill before it also changes the background colour to
        // white.
        canvas.dc.SetBkColor(RGB(0, 0, 255));
        RECT box = Rect(0, 0, 200, 100);
        canvas.dc.DrawText(u"W", -1, &box, c.format);
        // Stays -1 when no blue is found, which matches neither expected row, so a text that was
        // not drawn fails the test too.
        int firstRow = -1;
        for (int y = 0; y < 100 && firstRow < 0; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (canvas.dc.GetPixel(x, y) == RGB(0, 0, 255)) {
                    firstRow = y;
                    break;
                }
            }
        }
        EXPECT_EQ(firstRow, c.centred ? (100 - metrics.tmHeight) / 2 : 0);
    }
}

}

namespace {

TEST(FontTest, EscapementTurnsTheTextCellDownward)
{
    MemoryCanvas canvas(100, 100);
    canvas.dc.FillSolidRect(0, 0, 100, 100, kWhite);
    CFont font;
    ASSERT_TRUE(font.CreateFont(-12, 0, 2700, 2700, FW_NORMAL, 0, 0, 0, 134, 0, 0, 0, 0, u"宋体"));
    canvas.dc.SelectObject(&font);
    // The extent is measured along and across the text, not on the surface: after the turn, cx
    // runs downward and cy runs to the left.
    CSize extent = canvas.dc.GetTextExtent(u"WWWW", 4);
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetBkColor(RGB(0, 0, 255));
    canvas.dc.TextOut(50, 10, u"WWWW", 4);
    // The cell (filled with the background colour) runs down from the
    // reference point, its height lying to the left.
    auto isCell = [&](int x, int y) {
        COLORREF pixel = canvas.dc.GetPixel(x, y);
        // Letters count as part of the cell along with the blue behind them, so the result does
        // not depend on where a glyph lies.
        return pixel != kWhite;
    };
    // The first point is the middle of the turned cell. The other three lie two pixels beyond its
    // right, lower and upper edges, which rules out a turn the other way or about another point.
    EXPECT_TRUE(isCell(50 - extent.cy / 2, 10 + extent.cx / 2));
    EXPECT_FALSE(isCell(50 + 2, 10 + extent.cx / 2));
    EXPECT_FALSE(isCell(50 - extent.cy / 2, 10 + extent.cx + 2));
    EXPECT_FALSE(isCell(50 - extent.cy / 2, 8));
}

}
