// Drawing faces: built-in faces from the strip packed into this program,
// face picture files whole or by cell, magenta left transparent.
#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "CDC.h"
#include "GdiObjects.h"
#include "ProgramResources.h"
#include "UserFaceRes.h"
#include "WindowTesting.h"

namespace {

// Green differs from the magenta key and from every colour used in the face file, so a pixel left
// alone can be told from a drawn one.
constexpr COLORREF kBackground = RGB(0, 128, 0);
// Wider than the 200-pixel test picture and taller than its 48 rows, which leaves untouched canvas
// on both sides to check.
constexpr int kCanvasWidth = 240;
constexpr int kCanvasHeight = 60;

// An off-screen 32-bit drawing surface, filled with the background so that skipped pixels can be
// recognised.
class Canvas {
public:
    Canvas()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(kCanvasWidth, kCanvasHeight, 1, 32, nullptr);
        previous = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, kCanvasWidth, kCanvasHeight, kBackground);
    }
    // Members are destroyed in reverse order, the bitmap before the device context. Selecting the
    // previous bitmap back first means ours is no longer in use when it goes.
    ~Canvas() { dc.SelectObject(previous); }
    // Copies the pixels, so the image stays usable after its canvas is gone, as with the temporary
    // Canvas() below.
    QImage Pixels() const { return BitmapPixels(bitmap)->copy(); }

    CDC dc;
    CBitmap bitmap;
    CBitmap* previous = nullptr;
};

// COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are taken apart
// and put together again.
QRgb Qt(COLORREF colour)
{
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

class FaceDrawing : public ::testing::Test {
protected:
    // Runs once before the suite's tests, as the Qt-backed drawing needs an application to exist.
    static void SetUpTestSuite() { WindowTesting::HeadlessApplication(); }
    void SetUp() override { faces = new CUserFaceRes(); }
    // The service is given back through Release, not deleted directly.
    void TearDown() override { faces->Release(); }

    CUserFaceRes* faces = nullptr;
};

TEST_F(FaceDrawing, FacesBeyondTheStripDrawFaceZero)
{
    ASSERT_EQ(faces->CountFaces(), 40);
    Canvas faceZero;
    faces->PaintLargeFace(&faceZero.dc, 10, 5, 0);
    const QImage expected = faceZero.Pixels();
    // Guards the comparisons that follow: if nothing were ever drawn, all canvases would match and
    // the test would pass for no reason.
    EXPECT_NE(expected, Canvas().Pixels()) << "face 0 draws something";
    for (WORD face : {WORD(40), WORD(65535)}) {
        Canvas canvas;
        faces->PaintLargeFace(&canvas.dc, 10, 5, face);
        EXPECT_EQ(canvas.Pixels(), expected) << face;
    }
    // Shows that a valid face gives a different picture, so the fallback to face 0 is not simply
    // what every number draws.
    Canvas otherFace;
    faces->PaintLargeFace(&otherFace.dc, 10, 5, 3);
    EXPECT_NE(otherFace.Pixels(), expected);
}

TEST_F(FaceDrawing, LargeFacesCopyTheirStripColumnLeavingMagentaTransparent)
{
    const QImage strip = LoadResourcePicture(nullptr, MAKEINTRESOURCE(8000)).convertToFormat(QImage::Format_RGB32);
    // 40 faces of 40 pixels each. Face 3 is therefore columns 120 to 159 of the strip.
    ASSERT_EQ(strip.width(), 1600);
    Canvas canvas;
    faces->PaintLargeFace(&canvas.dc, 10, 5, 3);
    const QImage drawn = canvas.Pixels();
    int keyed = 0;
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < 40; ++x) {
            // Masks off the top byte, which holds alpha and not colour, before comparing with the
            // key.
            QRgb source = strip.pixel(120 + x, y) & 0xFFFFFF;
            QRgb expected = source == 0xFF00FF ? Qt(kBackground) : strip.pixel(120 + x, y);
            keyed += source == 0xFF00FF;
            ASSERT_EQ(drawn.pixel(10 + x, 5 + y) & 0xFFFFFF, expected & 0xFFFFFF) << x << "," << y;
        }
    }
    EXPECT_GT(keyed, 0) << "the strip has keyed pixels to check";
    // The face covers x 10 to 49, so these are the nearest columns outside it on either side.
    EXPECT_EQ(drawn.pixel(9, 5) & 0xFFFFFF, Qt(kBackground) & 0xFFFFFF);
    EXPECT_EQ(drawn.pixel(50, 5) & 0xFFFFFF, Qt(kBackground) & 0xFFFFFF);
}

// A face file of five 40-pixel cells, cell c filled with its own colour,
// with a magenta pixel at the top-left of every cell.
COLORREF CellColour(int cell)
{
    // Stays within 0 to 255 for cells 0 to 4: cell 2, for example, is RGB(100, 10, 140). Green is
    // fixed at 10, while blue never reaches 255, so no cell can be taken for magenta.
    return RGB(40 * cell + 20, 10, 200 - 30 * cell);
}

TEST_F(FaceDrawing, FaceFilesDrawWholeOrOneCell)
{
    QTemporaryDir folder;
    QImage picture(200, 48, QImage::Format_RGB32);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 48; ++y)
            picture.setPixel(x, y, x % 40 == 0 && y == 0 ? qRgb(255, 0, 255) : Qt(CellColour(x / 40)));
    const QString path = QDir(folder.path()).filePath(u"faces.bmp"_qs);
    // The suffix picks the BMP format, which keeps colours exact, so the key pixels come back
    // unchanged.
    ASSERT_TRUE(picture.save(path));
    const std::u16string name = path.toStdU16String();

    struct Case {
        const char* name;
        int cell;
        int drawnWidth;   // how much of the canvas from x 0 the face covers
        int firstSourceX; // the picture's x drawn at canvas x 0
    };
    const Case cases[] = {
        {"cell -1 is the whole picture", -1, 200, 0},
        {"cell 2 is x 80 to 120", 2, 40, 80},
        {"cell 4 is the last", 4, 40, 160},
        {"a cell beyond the picture draws nothing", 5, 0, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Canvas canvas;
        faces->PaintFaceFile(&canvas.dc, 0, 0, name.c_str(), row.cell);
        const QImage drawn = canvas.Pixels();
        // Samples row 10, clear of the key pixels in row 0, every 5 pixels across the whole
        // canvas, which also covers the part to the right of the face.
        for (int x = 0; x < kCanvasWidth; x += 5) {
            // For cell 2 at canvas x 35 the source is x 115, and 115 / 40 is cell 2 again; at x 40
            // the background is due.
            QRgb expected = x < row.drawnWidth ? Qt(CellColour((row.firstSourceX + x) / 40)) : Qt(kBackground);
            EXPECT_EQ(drawn.pixel(x, 10) & 0xFFFFFF, expected & 0xFFFFFF) << "x " << x;
        }
        // Keyed pixels leave the background, and nothing is drawn below.
        if (row.drawnWidth > 0) {
            EXPECT_EQ(drawn.pixel(0, 0) & 0xFFFFFF, Qt(kBackground) & 0xFFFFFF);
        }
        // Row 50 is below the picture's last row, 47.
        EXPECT_EQ(drawn.pixel(10, 50) & 0xFFFFFF, Qt(kBackground) & 0xFFFFFF);
    }

    Canvas untouched;
    const QImage before = untouched.Pixels();
    const std::u16string missing = QDir(folder.path()).filePath(u"none.bmp"_qs).toStdU16String();
    // A file that can't be loaded leaves the canvas as it was, both for a whole picture and for a
    // cell.
    faces->PaintFaceFile(&untouched.dc, 0, 0, missing.c_str(), -1);
    faces->PaintFaceFile(&untouched.dc, 0, 0, missing.c_str(), 2);
    EXPECT_EQ(untouched.Pixels(), before);
}

}
