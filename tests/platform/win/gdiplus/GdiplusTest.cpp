// GDI+ images: locked pixels, clones in 24-bit RGB, loading, and drawing
// into a device context, read back pixel by pixel.
#include <cstring>

#include <gtest/gtest.h>

#include "CDC.h"
#include "Gdiplus.h"
#include "ProgramResources.h"

using namespace Gdiplus;

namespace {

// The fixture keyed.bmp: 8 x 4, 24 bits; the left half magenta, then red,
// green, blue and a column RGB(10, 20, 30 + row).
const WCHAR* const kKeyedPicture = u"" JV_FIXTURE_DIR "/keyed.bmp";

// Steps y rows of Stride bytes and x pixels of 4 bytes, so the lock must have been taken as
// PixelFormat32bppARGB. With a stride of 32, pixel (7, 3) lies at 3 * 32 + 7 * 4 = 124. The row is
// widened before the multiplication, which keeps the offset out of int arithmetic. Neither
// coordinate is checked, and the pointer is good until UnlockBits.
BYTE* PixelIn(const BitmapData& data, int x, int y)
{
    return static_cast<BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride + x * 4;
}

// Blue, green, red, alpha bytes of a pixel read through a lock.
std::array<BYTE, 4> LockedPixel(Bitmap& bitmap, int x, int y)
{
    BitmapData data;
    // The lock covers this one pixel, so Scan0 points straight at it and the stride does not
    // matter.
    Rect one(x, y, 1, 1);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // an array cannot do.
    EXPECT_EQ(bitmap.LockBits(&one, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
    std::array<BYTE, 4> bytes{};
    std::memcpy(bytes.data(), data.Scan0, 4);
    // The lock must end here, since a second LockBits on the same bitmap would give WrongState.
    EXPECT_EQ(bitmap.UnlockBits(&data), Ok);
    return bytes;
}

TEST(GdiplusTest, StartupGivesATokenAndAMissingFileItsStatus)
{
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    EXPECT_NE(token, 0u);
    EXPECT_EQ(GdiplusStartup(nullptr, &input, nullptr), InvalidParameter);
    GdiplusShutdown(token);

    // FromFile gives an object even when there is no file. The failure is held in its status, so a
    // non-null pointer does not mean that a picture was loaded.
    std::unique_ptr<Bitmap> missing(Bitmap::FromFile(u"/nonexistent/picture.bmp"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->GetLastStatus(), FileNotFound);
    EXPECT_EQ(missing->GetLastStatus(), Ok) << "the status is given once";
    EXPECT_EQ(missing->GetWidth(), 0u);
}

TEST(GdiplusTest, LockedPixelsReadAndWriteTheBitmapItself)
{
    std::unique_ptr<Bitmap> picture(Bitmap::FromFile(kKeyedPicture));
    ASSERT_EQ(picture->GetLastStatus(), Ok);
    ASSERT_EQ(picture->GetWidth(), 8u);
    ASSERT_EQ(picture->GetHeight(), 4u);
    EXPECT_EQ(picture->GetPixelFormat(), PixelFormat24bppRGB);

    BitmapData data;
    // A null rectangle locks the whole picture. The 24-bit pixels are asked for as 32-bit ones, so
    // the lock has to convert on the way in and back again on unlocking.
    ASSERT_EQ(picture->LockBits(nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
    EXPECT_EQ(data.Width, 8u);
    EXPECT_EQ(data.Height, 4u);
    // Eight pixels of 4 bytes fill 32 bytes; a longer row would be padding, which PixelIn steps
    // over.
    EXPECT_GE(data.Stride, 32);
    EXPECT_EQ(data.PixelFormat, PixelFormat32bppARGB);
    EXPECT_EQ((std::array<BYTE, 4>{PixelIn(data, 4, 0)[0], PixelIn(data, 4, 0)[1], PixelIn(data, 4, 0)[2],
                                   PixelIn(data, 4, 0)[3]}),
              (std::array<BYTE, 4>{0, 0, 255, 255}))
        << "red as blue, green, red, alpha";
    // Blue in the last column is 30 + row, so row 3 gives 33; rows read bottom first would give 30
    // here.
    EXPECT_EQ(PixelIn(data, 7, 3)[0], 33) << "rows top first";

    // A second lock while locked is refused.
    BitmapData other;
    EXPECT_EQ(picture->LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &other), WrongState);
    EXPECT_EQ(picture->GetLastStatus(), WrongState);

    BYTE* first = PixelIn(data, 0, 0);
    // The 7 goes into the alpha byte, for which a 24-bit pixel has no room.
    first[0] = 1, first[1] = 2, first[2] = 3, first[3] = 7;
    ASSERT_EQ(picture->UnlockBits(&data), Ok);
    EXPECT_EQ(LockedPixel(*picture, 0, 0), (std::array<BYTE, 4>{1, 2, 3, 255}))
        << "written in place; a 24-bit picture stays opaque";

    struct Refused {
        const char* name;
        Rect area;
        PixelFormat format;
        UINT flags;
    };
    // Each row breaks one condition and keeps the others valid. The first, for example, starts at
    // column 6 and is 4 wide, so it would end at column 10 of an 8-pixel row.
    const Refused refused[] = {
        {"outside", Rect(6, 0, 4, 1), PixelFormat32bppARGB, ImageLockModeRead},
        {"empty", Rect(0, 0, 0, 1), PixelFormat32bppARGB, ImageLockModeRead},
        {"24-bit lock", Rect(0, 0, 1, 1), PixelFormat24bppRGB, ImageLockModeRead},
        {"no mode", Rect(0, 0, 1, 1), PixelFormat32bppARGB, 0},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        // The picture is unlocked by now, so the answer must be InvalidParameter; WrongState would
        // mean that a lock was still held.
        EXPECT_EQ(picture->LockBits(&r.area, r.flags, r.format, &other), InvalidParameter);
    }
    // Also shows that none of the refused calls above left a lock behind.
    EXPECT_EQ(picture->UnlockBits(&other), WrongState) << "nothing is locked";
}

TEST(GdiplusTest, CloneTo24BitCopiesTheAreaOpaque)
{
    Bitmap source(3, 2, PixelFormat32bppARGB);
    BitmapData data;
    ASSERT_EQ(source.LockBits(nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            BYTE* pixel = PixelIn(data, x, y);
            // Blue tells the column and green the row, so a pixel copied from the wrong place
            // shows. Alpha 0 would come through if the clone kept it.
            pixel[0] = BYTE(10 * x), pixel[1] = BYTE(10 * y), pixel[2] = 200, pixel[3] = 0;
        }
    }
    ASSERT_EQ(source.UnlockBits(&data), Ok);

    // The area begins at column 1, so the clone's (1, 1) is the source's (2, 1): blue 20, green
    // 10.
    std::unique_ptr<Bitmap> clone(source.Clone(Rect(1, 0, 2, 2), PixelFormat24bppRGB));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetPixelFormat(), PixelFormat24bppRGB);
    EXPECT_EQ(clone->GetWidth(), 2u);
    EXPECT_EQ(clone->GetHeight(), 2u);
    EXPECT_EQ(LockedPixel(*clone, 1, 1), (std::array<BYTE, 4>{20, 10, 200, 255}));

    // The clone is a copy: changing it leaves the source alone.
    ASSERT_EQ(clone->LockBits(nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
    // The clone's (0, 0) came from the source's (1, 0), the pixel checked below.
    PixelIn(data, 0, 0)[2] = 9;
    ASSERT_EQ(clone->UnlockBits(&data), Ok);
    EXPECT_EQ(LockedPixel(source, 1, 0)[2], 200);

    // Columns 2 and 3 of a picture 3 wide. No clone exists to ask, so the status is left on the
    // source.
    EXPECT_EQ(source.Clone(Rect(2, 0, 2, 1), PixelFormat24bppRGB), nullptr);
    EXPECT_EQ(source.GetLastStatus(), InvalidParameter);
}

TEST(GdiplusTest, BitmapsFromAResourceAndFromAnHBitmap)
{
    std::unique_ptr<Bitmap> resource(Bitmap::FromResource(AfxGetInstanceHandle(), MAKEINTRESOURCE(200)));
    ASSERT_EQ(resource->GetLastStatus(), Ok);
    EXPECT_EQ(resource->GetWidth(), 8u);
    EXPECT_EQ(LockedPixel(*resource, 0, 0), (std::array<BYTE, 4>{255, 0, 255, 255})) << "magenta kept";

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 2, 2));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.SetPixel(1, 0, RGB(1, 2, 3));
    // Takes the bitmap out of the context before FromHBITMAP reads it.
    dc.SelectObject(old);
    std::unique_ptr<Bitmap> copy(Bitmap::FromHBITMAP(bitmap, nullptr));
    ASSERT_EQ(copy->GetLastStatus(), Ok);
    // RGB(1, 2, 3) has red 1, which comes third in the locked bytes.
    EXPECT_EQ(LockedPixel(*copy, 1, 0), (std::array<BYTE, 4>{3, 2, 1, 255}));
}

// A memory device context over a white bitmap.
struct Canvas {
    Canvas(int width, int height)
    {
        bitmap.CreateCompatibleBitmap(nullptr, width, height);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        // Needs the bitmap selected first, because the fill goes to whatever bitmap the context
        // holds.
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    // Declared before dc, and so destroyed after it: the context is gone before the bitmap it has
    // selected.
    CBitmap bitmap;
    CDC dc;
};

TEST(GdiplusTest, DrawImageStretchesPartsAndBlendsByAlpha)
{
    // Two pixels: opaque red, and blue at half alpha.
    Bitmap image(2, 1, PixelFormat32bppARGB);
    BitmapData data;
    ASSERT_EQ(image.LockBits(nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
    // Blue, green, red, alpha. The second pixel's blue is a full 255 beside alpha 128, so the
    // colour is not premultiplied.
    const BYTE pixels[8] = {0, 0, 255, 255, 255, 0, 0, 128};
    std::memcpy(data.Scan0, pixels, 8);
    ASSERT_EQ(image.UnlockBits(&data), Ok);

    Canvas canvas(6, 4);
    Graphics graphics(canvas.dc.GetSafeHdc());
    ASSERT_EQ(graphics.DrawImage(&image, Rect(0, 0, 4, 2)), Ok);
    // Takes the red pixel alone and stretches it over three columns of row 2.
    ASSERT_EQ(graphics.DrawImage(&image, Rect(0, 2, 3, 1), 0, 0, 1, 1, UnitPixel), Ok);
    ASSERT_EQ(graphics.DrawImage(&image, 4, 3, 1, 0, 1, 1, UnitPixel), Ok);

    // Blue at alpha 128 over white leaves 255 * 127 / 255 = 127 of red and green, while blue stays
    // 255.
    const COLORREF red = RGB(255, 0, 0), white = RGB(255, 255, 255), halfBlue = RGB(127, 127, 255);
    const COLORREF expected[4][6] = {
        {red, red, halfBlue, halfBlue, white, white},
        {red, red, halfBlue, halfBlue, white, white},
        {red, red, red, white, white, white},
        {white, white, white, white, halfBlue, white},
    };
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(canvas.dc.GetPixel(x, y), expected[y][x]) << x << "," << y;
    }

    // A locked image is not drawn.
    ASSERT_EQ(image.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
    EXPECT_EQ(graphics.DrawImage(&image, 0, 0), WrongState);
    EXPECT_EQ(graphics.GetLastStatus(), WrongState);
    image.UnlockBits(&data);
}

}
