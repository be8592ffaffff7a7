// Skin and PNG pictures drawn into a memory context: keyed, partial,
// stretched and opaque copies, alpha blending, and when pictures load.
#include <QFile>

#include "CImageHandle.h"
#include "CPngImage.h"
#include "CSkinImage.h"
#include "SkinTestSupport.h"

namespace {

constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kYellow = RGB(220, 220, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(90, 90, 90);

class SkinImageTest : public ::testing::Test {
protected:
    PictureFolder folder;
    // Two 4 x 4 cells, red and blue, each with a magenta top-left pixel.
    CString strip = folder.Save(CellStrip({kRed, kBlue}, 4, 4), "strip.bmp");
};

TEST_F(SkinImageTest, KeyedCopiesLeaveTheKeyColourTransparent)
{
    CSkinImage image;
    image.SetLoadInfo(strip, true);
    ASSERT_FALSE(image.IsNull());
    EXPECT_EQ(image.GetWidth(), 8);
    EXPECT_EQ(image.GetHeight(), 4);

    struct Case {
        const char* name;
        bool part;
        int x, y;
        COLORREF inside;   // the cell drawn at (x + 1, y + 1)
    };
    for (const Case& c : {Case{"whole picture", false, 2, 3, kRed}, Case{"second cell", true, 5, 1, kBlue}}) {
        SCOPED_TRACE(c.name);
        Canvas canvas(20, 20, kGrey);
        EXPECT_TRUE(c.part ? image.AlphaDrawImage(&canvas.dc, c.x, c.y, 4, 4, 4, 0, kMagenta)
                           : image.AlphaDrawImage(&canvas.dc, c.x, c.y, kMagenta));
        EXPECT_EQ(canvas.At(c.x, c.y), kGrey) << "the key pixel shows what was there";
        EXPECT_EQ(canvas.At(c.x + 1, c.y + 1), c.inside);
        EXPECT_EQ(canvas.At(c.x + 3, c.y + 3), c.inside);
        if (c.part) {
            EXPECT_EQ(canvas.At(c.x + 4, c.y + 1), kGrey) << "only the part is drawn";
        } else {
            EXPECT_EQ(canvas.At(c.x + 4, c.y), kGrey) << "the second cell's key pixel";
        }
    }
}

TEST_F(SkinImageTest, OpaqueAndStretchedCopies)
{
    CSkinImage image;
    image.SetLoadInfo(strip, true);

    Canvas opaque(20, 20, kGrey);
    EXPECT_TRUE(image.BitBlt(&opaque.dc, 1, 1, 4, 4, 4, 0));
    EXPECT_EQ(opaque.At(1, 1), kMagenta) << "an opaque copy copies the key colour as it is";
    EXPECT_EQ(opaque.At(2, 2), kBlue);

    // The whole 8 x 4 strip doubled: each source pixel becomes 2 x 2.
    Canvas stretched(20, 20, kGrey);
    EXPECT_TRUE(image.TransparentBlt(&stretched.dc, 0, 0, 16, 8, kMagenta));
    EXPECT_EQ(stretched.At(0, 0), kGrey);
    EXPECT_EQ(stretched.At(1, 1), kGrey) << "the key pixel scales without a fringe";
    EXPECT_EQ(stretched.At(2, 0), kRed);
    EXPECT_EQ(stretched.At(9, 1), kGrey) << "the blue cell's key pixel";
    EXPECT_EQ(stretched.At(10, 2), kBlue);
    EXPECT_EQ(stretched.At(15, 7), kBlue);
    EXPECT_EQ(stretched.At(16, 7), kGrey);

    Canvas plain(20, 20, kGrey);
    EXPECT_TRUE(image.StretchBlt(&plain.dc, 0, 0, 16, 8));
    EXPECT_EQ(plain.At(1, 1), kMagenta);
    EXPECT_EQ(plain.At(10, 2), kBlue);
}

TEST_F(SkinImageTest, AMissingPictureDrawsNothing)
{
    CSkinImage image;
    Canvas canvas(8, 8, kGrey);
    EXPECT_TRUE(image.IsNull()) << "no picture named";
    EXPECT_FALSE(image.AlphaDrawImage(&canvas.dc, 0, 0, kMagenta));

    image.SetLoadInfo(folder.Path("missing.bmp").toStdU16String().c_str(), true);
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_FALSE(image.BitBlt(&canvas.dc, 0, 0));
    EXPECT_FALSE(image.TransparentBlt(&canvas.dc, 0, 0, 8, 8, kMagenta));
    EXPECT_EQ(canvas.At(3, 3), kGrey);

    // The file arrives later; naming the picture again finds it.
    folder.Save(CellStrip({kRed}, 4, 4), "missing.bmp");
    image.SetLoadInfo(folder.Path("missing.bmp").toStdU16String().c_str(), true);
    EXPECT_TRUE(image.BitBlt(&canvas.dc, 0, 0));
    EXPECT_EQ(canvas.At(3, 3), kRed);
}

// Without keepLoaded a picture is read for each draw unless a handle holds
// it; with keepLoaded it stays from its first use. Removing the file shows
// which: a picture held in memory still draws.
TEST_F(SkinImageTest, HandlesAndKeepLoadedHoldThePicture)
{
    struct Case {
        const char* name;
        bool keepLoaded;
        bool handle;
        bool drawsAfterRemoval;
    };
    const Case cases[] = {
        {"neither", false, false, false},
        {"a handle", false, true, true},
        {"keep loaded", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString path = folder.Save(CellStrip({kYellow}, 4, 4), "held.bmp");
        CSkinImage image;
        image.SetLoadInfo(path, c.keepLoaded);
        CImageHandle handle;
        if (c.handle) {
            EXPECT_TRUE(handle.AttachResource(&image));
        }
        EXPECT_EQ(image.GetWidth(), 4);
        ASSERT_TRUE(QFile::remove(folder.Path("held.bmp")));
        Canvas canvas(8, 8, kGrey);
        EXPECT_EQ(bool(image.BitBlt(&canvas.dc, 0, 0)), c.drawsAfterRemoval);
        EXPECT_EQ(canvas.At(2, 2), c.drawsAfterRemoval ? kYellow : kGrey);
        if (c.handle) {
            handle.DetachResource();
            EXPECT_FALSE(handle.IsResourceValid());
            EXPECT_TRUE(image.IsNull()) << "the picture goes with the last handle";
        }
    }
}

TEST(PngImageTest, AlphaBlendsOverWhatIsThere)
{
    PictureFolder folder;
    // Left column opaque red, middle half-transparent red, right fully transparent.
    QImage picture(3, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y) {
        picture.setPixel(0, y, qRgba(200, 0, 0, 255));
        picture.setPixel(1, y, qRgba(200, 0, 0, 128));
        picture.setPixel(2, y, qRgba(255, 0, 255, 0));
    }
    CPngImage image;
    ASSERT_TRUE(image.LoadImage(folder.Save(picture, "alpha.png")));
    EXPECT_EQ(image.GetWidth(), 3);

    Canvas canvas(10, 10, kWhite);
    EXPECT_TRUE(image.DrawImage(&canvas.dc, 1, 1));
    EXPECT_EQ(canvas.At(1, 1), kRed);
    COLORREF mixed = canvas.At(2, 1);
    EXPECT_NEAR(GetRValue(mixed), 227, 2);
    EXPECT_NEAR(GetGValue(mixed), 127, 2);
    EXPECT_NEAR(GetBValue(mixed), 127, 2);
    EXPECT_EQ(canvas.At(3, 1), kWhite) << "a transparent pixel leaves the background";

    Canvas part(10, 10, kWhite);
    EXPECT_TRUE(image.DrawImage(&part.dc, 0, 0, 1, 2, 1, 0)) << "the middle column alone";
    EXPECT_NEAR(GetGValue(part.At(0, 1)), 127, 2);
    EXPECT_EQ(part.At(1, 1), kWhite);
}

TEST(PngImageTest, AFailedLoadLeavesNoPicture)
{
    PictureFolder folder;
    CPngImage image;
    ASSERT_TRUE(image.LoadImage(folder.Save(CellStrip({kRed}, 2, 2), "ok.png")));
    QFile junk(folder.Path("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("\x89PNG not really");
    junk.close();
    EXPECT_FALSE(image.LoadImage(folder.Path("junk.png").toStdU16String().c_str()));
    EXPECT_TRUE(image.IsNull());
    Canvas canvas(4, 4, kWhite);
    EXPECT_FALSE(image.DrawImage(&canvas.dc, 0, 0));
    EXPECT_EQ(canvas.At(1, 1), kWhite);
}

// A picture whose file reads whole but whose pixels do not decode: named,
// it has the size its header gives; its first draw draws nothing and fails,
// and from then on it is null with no size. A skin image named again once
// the file is mended draws it.
TEST(DeferredPictureTest, PixelsThatTurnOutBadLeaveNoPictureFromTheFirstDraw)
{
    PictureFolder folder;
    const CString path = folder.SaveBytes(GarbledPng(CellStrip({kRed}, 6, 4)), "garbled.png");

    CPngImage png;
    ASSERT_TRUE(png.LoadImage(path));
    EXPECT_FALSE(png.IsNull());
    EXPECT_EQ(png.GetWidth(), 6);
    Canvas pngCanvas(8, 8, kWhite);
    EXPECT_FALSE(png.DrawImage(&pngCanvas.dc, 0, 0));
    EXPECT_EQ(pngCanvas.At(2, 2), kWhite);
    EXPECT_TRUE(png.IsNull());
    EXPECT_EQ(png.GetWidth(), 0);
    EXPECT_EQ(png.GetHeight(), 0);

    CSkinImage skin;
    skin.SetLoadInfo(path, true);
    EXPECT_FALSE(skin.IsNull());
    EXPECT_EQ(skin.GetHeight(), 4);
    Canvas skinCanvas(8, 8, kWhite);
    EXPECT_FALSE(skin.BitBlt(&skinCanvas.dc, 0, 0));
    EXPECT_FALSE(skin.TransparentBlt(&skinCanvas.dc, 0, 0, 6, 4, kMagenta));
    EXPECT_EQ(skinCanvas.At(2, 2), kWhite);
    EXPECT_TRUE(skin.IsNull());
    EXPECT_EQ(skin.GetWidth(), 0);

    folder.Save(CellStrip({kRed}, 6, 4), "garbled.png");
    skin.SetLoadInfo(path, true);
    EXPECT_TRUE(skin.BitBlt(&skinCanvas.dc, 0, 0));
    EXPECT_EQ(skinCanvas.At(2, 2), kRed);
}

}
