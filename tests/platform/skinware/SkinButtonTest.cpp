// Skinned buttons: the strip cell for each state, keyed and alpha pixels
// showing the parent, the size a picture gives, and the click.
#include "CSkinButton.h"
#include "SkinTestSupport.h"

namespace {

// Creates buttons in a painted parent window, gives them four-cell pictures, and reads the result
// back from the parent's pixels. Each state has its own colour, in the strip's order of normal,
// hover, pressed and disabled, so one pixel tells which cell is shown. Mouse messages drive the
// state changes, and the parent records the commands that clicks send. The fixture makes the
// parent and the strip; each test creates its button itself, since position, caption and size
// differ.
constexpr COLORREF kNormal = RGB(200, 0, 0);
constexpr COLORREF kHover = RGB(220, 220, 0);
constexpr COLORREF kPressed = RGB(0, 0, 200);
constexpr COLORREF kDisabled = RGB(90, 90, 90);
constexpr UINT kButtonId = 1001;

class SkinButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Make());
        // Four cells of 10 x 10 make a 40 x 10 strip; the top-left pixel of each cell has the key
        // colour.
        strip = folder.Save(CellStrip({kNormal, kHover, kPressed, kDisabled}, 10, 10), "strip.bmp");
    }
    // The button goes before its parent, and the messages still queued are handled here so that
    // none is left for the next test.
    void TearDown() override
    {
        button.DestroyWindow();
        parent.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
    }

    // The parent's painted pixel at a point of the button.
    COLORREF ButtonPixel(POINT point)
    {
        // Pending paints must run first, or the pixel would still show the state before the last
        // message.
        WindowTesting::ProcessPendingMessages();
        RECT rect;
        button.GetWindowRect(&rect);
        // The button's rectangle comes in screen coordinates; the pixel is read in the parent's,
        // so the button's offset is added to the point.
        parent.ScreenToClient(&rect);
        return WindowTesting::PixelAt(parent.m_hWnd, {rect.left + point.x, rect.top + point.y});
    }

    PictureFolder folder;
    CString strip;
    ParentWindow parent;
    CSkinButton button;
};

TEST_F(SkinButtonTest, DrawsTheCellOfEachStateAndClicks)
{
    // The rectangle is empty, so the size checked below can only come from the picture: 40 / 4
    // cells = 10 wide and 10 high.
    ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE, RECT{30, 40, 30, 40}, &parent, kButtonId));
    ASSERT_TRUE(button.SetButtonImage(strip, false));
    RECT rect;
    button.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    EXPECT_EQ(rect.left, 30) << "the position stays";
    EXPECT_EQ(rect.right - rect.left, 10) << "one cell wide";
    EXPECT_EQ(rect.bottom - rect.top, 10);

    EXPECT_EQ(ButtonPixel({5, 5}), kNormal);
    EXPECT_EQ(ButtonPixel({0, 0}), ParentWindow::background) << "the keyed pixel shows the parent";

    WindowTesting::InjectMouse(button.m_hWnd, WM_MOUSEMOVE, {5, 5});
    EXPECT_EQ(ButtonPixel({5, 5}), kHover);
    WindowTesting::InjectMouse(button.m_hWnd, WM_LBUTTONDOWN, {5, 5}, MK_LBUTTON);
    EXPECT_EQ(ButtonPixel({5, 5}), kPressed);
    EXPECT_EQ(ButtonPixel({0, 0}), ParentWindow::background);
    // Releasing over the button sends the click and returns to hover, not to normal, as the mouse
    // is still inside.
    WindowTesting::InjectMouse(button.m_hWnd, WM_LBUTTONUP, {5, 5});
    EXPECT_EQ(ButtonPixel({5, 5}), kHover);
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0].id, kButtonId);
    EXPECT_EQ(parent.commands[0].code, UINT(BN_CLICKED));

    // A move over the parent, outside the button, is what ends the hover state.
    WindowTesting::InjectMouse(parent.m_hWnd, WM_MOUSEMOVE, {200, 200});
    EXPECT_EQ(ButtonPixel({5, 5}), kNormal) << "the mouse left";

    button.EnableWindow(FALSE);
    EXPECT_EQ(ButtonPixel({5, 5}), kDisabled);
    WindowTesting::Click(button.m_hWnd, {5, 5});
    EXPECT_EQ(ButtonPixel({5, 5}), kDisabled);
    // The count is still the one from the earlier click.
    EXPECT_EQ(parent.commands.size(), 1u) << "a disabled button does not click";
}

TEST_F(SkinButtonTest, StretchedPictureFillsTheButton)
{
    // A caption is drawn over the picture; the corners stay the picture's.
    ASSERT_TRUE(button.Create(u"OK", WS_CHILD | WS_VISIBLE, RECT{20, 20, 60, 40}, &parent, kButtonId));
    button.SetTextColor(RGB(1, 2, 3));
    ASSERT_TRUE(button.SetButtonImage(strip, true));
    RECT rect;
    button.GetClientRect(&rect);
    EXPECT_EQ(rect.right, 40) << "the button keeps its size";
    EXPECT_EQ(rect.bottom, 20);
    // A 10 x 10 cell on a 40 x 20 button is stretched 4 times across and 2 times down. The key
    // pixel covers x 0 to 3 and y 0 to 1, so (1, 1) shows the parent and (4, 2) is the first point
    // past it on both axes.
    EXPECT_EQ(ButtonPixel({39, 19}), kNormal);
    EXPECT_EQ(ButtonPixel({1, 1}), ParentWindow::background) << "the key pixel, four times its size";
    EXPECT_EQ(ButtonPixel({4, 2}), kNormal);
}

TEST_F(SkinButtonTest, ABadPictureKeepsTheOneBefore)
{
    ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE, RECT{20, 20, 20, 20}, &parent, kButtonId));
    ASSERT_TRUE(button.SetButtonImage(strip, false));
    // A missing file and an empty name both report failure, and the strip set before is still
    // drawn.
    EXPECT_FALSE(button.SetButtonImage(folder.Path("missing.png").toStdU16String().c_str(), false));
    EXPECT_FALSE(button.SetButtonImage(u"", false));
    EXPECT_EQ(ButtonPixel({5, 5}), kNormal);
}

TEST_F(SkinButtonTest, PngButtonBlendsItsAlphaOverTheParent)
{
    // Four 8 x 8 cells of half-transparent white; the top-left pixel of
    // each is fully transparent.
    QImage cells(32, 8, QImage::Format_ARGB32);
    cells.fill(qRgba(255, 255, 255, 128));
    // The transparent pixel is magenta underneath, so a button that ignored alpha would show that
    // colour instead of the parent.
    for (int cell = 0; cell < 4; ++cell)
        cells.setPixel(cell * 8, 0, qRgba(255, 0, 255, 0));
    CPngButton png;
    ASSERT_TRUE(png.Create(u"", WS_CHILD | WS_VISIBLE, RECT{50, 50, 50, 50}, &parent, kButtonId + 1));
    ASSERT_TRUE(png.SetButtonImage(folder.Save(cells, "cells.png"), false));
    WindowTesting::ProcessPendingMessages();
    RECT rect;
    png.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    EXPECT_EQ(rect.right - rect.left, 8);
    COLORREF mixed = WindowTesting::PixelAt(parent.m_hWnd, {rect.left + 4, rect.top + 4});
    // White at alpha 128 adds 128 to each channel and lets 127/255 of the parent through. Green
    // reaches 192 because a parent green of 128 adds about 64; red and blue get nothing from the
    // parent. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(GetRValue(mixed), 128, 2);
    EXPECT_NEAR(GetGValue(mixed), 192, 2);
    EXPECT_NEAR(GetBValue(mixed), 128, 2);
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {rect.left, rect.top}), ParentWindow::background);
    // The button is a local of this test, which TearDown does not know, so it is destroyed here
    // while its parent still exists.
    png.DestroyWindow();
}

// A picture that reads whole but does not decode still sizes the button
// from its header; the button then draws no part of it, only its parent.
TEST_F(SkinButtonTest, APictureThatDoesNotDecodeDrawsNothingOfIt)
{
    ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE, RECT{20, 20, 20, 20}, &parent, kButtonId));
    const CString garbled =
        folder.SaveBytes(GarbledPng(CellStrip({kNormal, kHover, kPressed, kDisabled}, 10, 10)), "garbled.png");
    ASSERT_TRUE(button.SetButtonImage(garbled, false));
    RECT rect;
    button.GetWindowRect(&rect);
    // The header still gives a width of 40, so the button becomes 40 / 4 = 10 wide although no
    // pixel can be read.
    EXPECT_EQ(rect.right - rect.left, 10);
    EXPECT_EQ(rect.bottom - rect.top, 10);
    EXPECT_EQ(ButtonPixel({5, 5}), ParentWindow::background);
}

}
