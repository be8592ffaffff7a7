// Pictures, icons and cursors from picture files, from this program's own
// resources and from a library's file.
#include <QBuffer>

#include "ByteOrder.h"
#include "CDC.h"
#include "CWinApp.h"
#include "DynamicLibrary.h"
#include "IconPictures.h"
#include "ProgramResources.h"
#include "RecordingWindow.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

// Loads bitmaps, icons and cursors through the Win32-style calls and compares sizes, pixels and
// hot spots with fixtures whose contents are known. One picture arrives by three routes (a file, a
// CBitmap, a DIB section), and ExpectKeyedPicture checks them alike. The library test switches the
// program-wide resource handle and has to put it back before it ends. The last test builds an icon
// file byte by byte in memory and gives it to IconPictures.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The fixture keyed.bmp: 8 x 4, 24 bits; the left half magenta, then red,
// green, blue and a column RGB(10, 20, 30 + row).
void ExpectKeyedPicture(HBITMAP bitmap)
{
    // A failed ASSERT leaves only this helper, not the calling test, so the caller still goes on
    // to delete its bitmap.
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObject(bitmap, sizeof(info), &info), int(sizeof(info)));
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 4);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = dc.SelectObject(bitmap);
    EXPECT_EQ(dc.GetPixel(0, 0), kMagenta) << "the key colour stays as loaded";
    EXPECT_EQ(dc.GetPixel(3, 3), kMagenta);
    EXPECT_EQ(dc.GetPixel(4, 0), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(6, 2), RGB(0, 0, 255));
    // The blue part is 30 + row, so row 3 gives 33; a picture read upside down would give 30 here.
    EXPECT_EQ(dc.GetPixel(7, 3), RGB(10, 20, 33)) << "rows top first";
    // GDI does not delete a bitmap that is still selected into a device context, and callers
    // delete theirs straight after this helper.
    dc.SelectObject(old);
}

TEST(ResourceTest, BitmapsFromAFileAndFromTheProgramsResources)
{
    HBITMAP fromFile = static_cast<HBITMAP>(
        LoadImage(nullptr, CString::FromUtf8(JV_FIXTURE_DIR "/keyed.bmp"), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ExpectKeyedPicture(fromFile);
    DeleteObject(fromFile);

    CBitmap resource;
    ASSERT_TRUE(resource.LoadBitmap(200));
    ExpectKeyedPicture(resource);
    // LoadImage hands the caller a raw handle that has to be deleted, while the CBitmap above
    // deletes its own.
    HBITMAP dib = static_cast<HBITMAP>(
        LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(200), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ExpectKeyedPicture(dib);
    DeleteObject(dib);

    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(201));
    EXPECT_EQ(LoadImage(nullptr, u"/nonexistent/picture.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
}

TEST(ResourceTest, ANamedBitmapFromALibrarysFile)
{
    HMODULE module = LoadLibrary(CString::FromUtf8(JV_RESOURCE_MODULE));
    ASSERT_NE(module, nullptr);
    // Asked before the switch below, this shows that the later load by the same name can only be
    // served by the library.
    EXPECT_EQ(LoadBitmap(AfxGetInstanceHandle(), u"GAME_LOGO"), nullptr) << "the program has none";

    AfxSetResourceHandle(module);
    CBitmap logo;
    EXPECT_TRUE(logo.LoadBitmap(u"game_logo")) << "names match without regard to case";
    // The handle is shared by the whole program, so it goes back before the ASSERT below could end
    // the test early; the load itself is an EXPECT for the same reason.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    // The library is released before a pixel is read, so the bitmap must not depend on the module
    // staying loaded.
    FreeLibrary(module);

    BITMAP info{};
    ASSERT_TRUE(logo.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 18);
    EXPECT_EQ(info.bmHeight, 18);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&logo);
    EXPECT_EQ(dc.GetPixel(0, 0), kMagenta) << "palette entry 0";
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(0, 128, 255));
    EXPECT_EQ(dc.GetPixel(12, 0), RGB(250, 250, 0));
}

TEST(ResourceTest, TheWindowIconAndACursorFromResources)
{
    CWinApp application;
    HICON icon = application.LoadIcon(128);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(128)), icon) << "shared";
    EXPECT_EQ(icon->icon.availableSizes().size(), 2u);
    EXPECT_EQ(icon->pixmap.size(), QSize(16, 16));

    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 50, 50), nullptr, 0));
    // SetIcon returns the icon it replaces, which is null the first time. TRUE names the large
    // icon, FALSE the small one.
    EXPECT_EQ(window.SetIcon(icon, TRUE), nullptr);
    window.SetIcon(icon, FALSE);
    EXPECT_EQ(window.GetIcon(TRUE), icon);
    EXPECT_FALSE(window.State()->widget->windowIcon().isNull());

    HCURSOR cursor = LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(300));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->cursor.hotSpot(), QPoint(3, 5));
    EXPECT_EQ(cursor->cursor.pixmap().size(), QSize(16, 16));
    EXPECT_EQ(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(301)), nullptr);
}

// An icon file as the skins write them, each picture a PNG file, with a
// third entry that names bytes past the file's end.
TEST(ResourceTest, IconFilesOfPngPicturesAndEntriesOutsideTheFile)
{
    std::vector<QByteArray> pngs;
    for (int side : {32, 16}) {
        QImage picture(side, side, QImage::Format_ARGB32);
        // The side length doubles as the blue value, so a pixel tells which picture it came from:
        // 32 or 16.
        picture.fill(qRgba(10, 20, side, 200));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
        pngs.push_back(buffer.data());
    }
    constexpr std::size_t kEntries = 3;
    // A 6-byte header and three 16-byte entries make 54 bytes. The width and height bytes of the
    // entries stay 0, so the sizes expected below must come from the PNG data.
    std::vector<BYTE> file(6 + 16 * kEntries, 0);
    WriteU16(file.data(), 2, 1);
    WriteU16(file.data(), 4, kEntries);
    for (std::size_t i = 0; i < kEntries; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const QByteArray& png = pngs[std::min<std::size_t>(i, 1)];
        WriteU32(file.data(), entry + 8, DWORD(png.size()));
        // The offset is the file's length before the picture is appended, so the first picture
        // starts at byte 54. The third entry borrows the second picture's length but starts one
        // byte past the end, and must be left out without losing the other two.
        WriteU32(file.data(), entry + 12, i < 2 ? DWORD(file.size()) : DWORD(file.size() + 1));
        if (i < 2)
            file.insert(file.end(), png.begin(), png.end());
    }
    const std::vector<QImage> pictures = IconPictures(file);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].size(), QSize(32, 32));
    EXPECT_EQ(pictures[1].size(), QSize(16, 16));
    EXPECT_EQ(pictures[1].pixel(3, 3), qRgba(10, 20, 16, 200));
    // This is the low byte of the type field. The rest of the file is unchanged, so only the type
    // can cause the empty result.
    file[2] = 3;
    EXPECT_TRUE(IconPictures(file).empty()) << "neither an icon nor a cursor file";
}

}
