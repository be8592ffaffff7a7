// The frame's splitter bar, headless: dragging it within and past its range,
// the centre button, the cursor, and the pictures it paints. The bar runs
// in a program folder of its own that holds the skin's splitter pictures
// (see this folder's CMakeLists.txt).
#include <ostream>
#include <string>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "Cursors.h"
#include "FilePaths.h"
#include "Global.h"
#include "WindowTesting.h"

#include "ImageColorAdjustQImage.h"
#include "SkinSplitterAttributeMy.h"
#include "SkinSplitterMy.h"
#include "WindowTestSupport.h"

namespace {

constexpr UINT kSplitterId = 1031;

struct SinkCall {
    bool button;       // OnSplitterButton; otherwise OnSplitterEvent
    UINT controlId;
    int x;
    int y;
};

// Keeps both kinds of callback in one list, so a test can check their number and order together.
// Both return true to the bar.
class RecordingSink : public ISplitterSinkMy {
public:
    std::vector<SinkCall> calls;
    CSkinButton* lastButton = nullptr;

    bool OnSplitterButton(CSkinSplitterMy*, CSkinButton* button) override
    {
        lastButton = button;
        // A button click carries no control id or point, so these fields are filled with zeros and
        // only the flag counts.
        calls.push_back({true, 0, 0, 0});
        return true;
    }
    bool OnSplitterEvent(CSkinSplitterMy*, UINT controlId, int x, int y) override
    {
        calls.push_back({false, controlId, x, y});
        return true;
    }
};

// Callers append a file name directly, so this relies on the path ending in a separator.
std::string SkinFolder()
{
    return NativePath(CGlobal::instance().GetGameSkinPath(u"Hall"));
}

QImage SkinPicture(const char* name)
{
    // A file that can't be read gives a null image here and no failure; the picture's size check
    // in a test is what notices it.
    QImage picture(QString::fromStdString(SkinFolder() + name));
    return picture.convertToFormat(QImage::Format_RGB32);
}

// A frame stand-in with one splitter bar; the bar is `thickness` pixels
// across at `offset` on the drag axis and spans the frame the other way.
class SplitterTest : public ::testing::Test {
protected:
    static constexpr int kFrameWidth = 400;
    static constexpr int kFrameHeight = 300;

    // The attribute object is global and one test loads it from a folder that doesn't exist, so
    // each test loads the real skin again before making its bar.
    void SetUp() override { g_SkinSplitterAttribute.LoadSkinOption(); }

    void TearDown() override
    {
        // The child bar goes before its frame. The checks are needed because Make can stop
        // halfway, leaving no bar object or no window.
        if (bar && bar->m_hWnd)
            bar->DestroyWindow();
        if (frame.m_hWnd)
            frame.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
    }

    void Make(bool vertical, int offset = 100, int thickness = 8)
    {
        // The frame stands at 40, 40 on the screen, so screen and frame coordinates differ and a
        // missed conversion shows up as an offset.
        ASSERT_TRUE(frame.CreateFrame(Rect(40, 40, 40 + kFrameWidth, 40 + kFrameHeight)));
        bar = std::make_unique<CSkinSplitterMy>(vertical);
        const RECT place = vertical ? Rect(offset, 0, offset + thickness, kFrameHeight)
                                    : Rect(0, offset, kFrameWidth, offset + thickness);
        ASSERT_TRUE(bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, place, &frame, kSplitterId));
        bar->SetSplitterSink(&sink);
        // The limits are frame coordinates for the middle of the bar, not its edge. With a
        // thickness of 8, the left edge can therefore go from 46 to 196.
        bar->SetRange(50, 200);
        WindowTesting::ProcessPendingMessages();
    }

    // The bar's place in the frame.
    CRect Place() const
    {
        CRect place;
        bar->GetWindowRect(&place);
        frame.ScreenToClient(&place);
        return place;
    }

    // A point of the frame in the bar's client coordinates.
    POINT InBar(POINT framePoint) const
    {
        // Goes by way of screen coordinates, since the two windows share no other origin. For a
        // vertical bar at 100, frame x 150 becomes 50 in the bar.
        frame.ClientToScreen(&framePoint);
        bar->ScreenToClient(&framePoint);
        return framePoint;
    }

    // Messages go straight to the bar even when the point lies outside it, as they would while it
    // holds the capture. Coordinates can then be negative or exceed its size: frame x 10 is -90
    // for a bar at 100.
    void Mouse(UINT message, POINT framePoint) { WindowTesting::InjectMouse(bar->m_hWnd, message, InBar(framePoint)); }

    // Presses on the bar's middle, moves to `to` (frame coordinates).
    void PressAndMove(POINT to)
    {
        // Pressing on the exact middle makes the drop point the new middle. For the default
        // vertical bar that is 104, 150.
        const CRect place = Place();
        Mouse(WM_LBUTTONDOWN, CPoint((place.left + place.right) / 2, (place.top + place.bottom) / 2));
        Mouse(WM_MOUSEMOVE, to);
    }

    // Takes a new capture for each call, so every pixel shows the frame as it is at that moment.
    COLORREF FramePixel(POINT point) { return ColourOf(WindowTesting::CaptureWindow(frame.m_hWnd).pixel(point.x, point.y)); }

    FrameStandIn frame;
    std::unique_ptr<CSkinSplitterMy> bar;
    RecordingSink sink;
};

struct DropCase {
    const char* name;
    bool vertical;
    POINT drop;           // frame coordinates
    bool reported;
    POINT reportedPoint;  // what the sink receives
    int placedAt;         // the bar's new left (vertical) or top (horizontal)
};

// Found by GoogleTest through the argument's type; without it a failure would print the row as raw
// bytes.
void PrintTo(const DropCase& row, std::ostream* out)
{
    *out << row.name;
}

class SplitterDropTest : public SplitterTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(SplitterDropTest, MovesToTheClampedDropAndReportsIt)
{
    const DropCase& row = GetParam();
    Make(row.vertical);
    // The move comes before the release because the drag state has to be seen while the button is
    // still down.
    PressAndMove(row.drop);
    EXPECT_TRUE(bar->IsDragging());
    Mouse(WM_LBUTTONUP, row.drop);

    EXPECT_FALSE(bar->IsDragging());
    EXPECT_TRUE(bar->TrackingRect().IsRectEmpty());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    const CRect place = Place();
    // For PastUpperLimit the drop at x 320 is clamped to 200, and half the thickness is taken off:
    // 200 - 4 = 196.
    EXPECT_EQ(row.vertical ? place.left : place.top, row.placedAt);
    EXPECT_EQ(row.vertical ? place.Width() : place.Height(), 8);
    // A drop at 104 is where the middle already lies, so nothing moves and the sink must hear
    // nothing.
    if (!row.reported) {
        EXPECT_TRUE(sink.calls.empty());
        return;
    }
    // Stops the test when the count is wrong, since the lines below index the first call.
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_FALSE(sink.calls[0].button);
    EXPECT_EQ(sink.calls[0].controlId, kSplitterId);
    // The point reported is the clamped middle and not the bar's new edge: {320, 60} arrives as
    // {200, 60} while the bar stands at 196.
    EXPECT_EQ(sink.calls[0].x, row.reportedPoint.x);
    EXPECT_EQ(sink.calls[0].y, row.reportedPoint.y);
}

// The bar starts at 100..108 (middle 104) with the range 50 to 200; only the
// drag axis is clamped.
INSTANTIATE_TEST_SUITE_P(Drops, SplitterDropTest,
    ::testing::Values(
        DropCase{"WithinRange", true, {150, 40}, true, {150, 40}, 146},
        DropCase{"PastUpperLimit", true, {320, 60}, true, {200, 60}, 196},
        DropCase{"PastLowerLimit", true, {10, 280}, true, {50, 280}, 46},
        DropCase{"OnTheLimit", true, {200, 5}, true, {200, 5}, 196},
        DropCase{"AtItsOwnPlace", true, {104, 200}, false, {}, 100},
        DropCase{"HorizontalPastLowerLimit", false, {390, 0}, true, {390, 50}, 46},
        DropCase{"HorizontalWithinRange", false, {30, 120}, true, {30, 120}, 116},
        DropCase{"HorizontalPastUpperLimit", false, {30, 290}, true, {30, 200}, 196},
        DropCase{"HorizontalAtItsOwnPlace", false, {300, 104}, false, {}, 100}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST_F(SplitterTest, TracksTheClampedPointWithAnInvertedHalftoneRectangle)
{
    Make(true);
    const COLORREF fill = frame.fill;
    // Flips the three colour bytes and leaves the top byte of the COLORREF at zero, so it can be
    // compared with a captured pixel.
    const COLORREF inverted = fill ^ 0xFFFFFF;

    PressAndMove(CPoint(150, 40));
    // Bar coordinates: centred on frame x 150, as wide and high as the bar.
    EXPECT_TRUE(bar->TrackingRect().EqualRect(CRect(InBar(CPoint(146, 0)), CSize(8, kFrameHeight))));
    EXPECT_EQ(::GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
    // Half the pixels of the rectangle are inverted, in a checkerboard.
    const COLORREF first = FramePixel(CPoint(146, 10));
    const COLORREF second = FramePixel(CPoint(147, 10));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first == inverted || second == inverted);
    EXPECT_TRUE(first == fill || second == fill);
    // The rectangle covers x 146 up to but not including 154; the columns on both sides must keep
    // the fill.
    EXPECT_EQ(FramePixel(CPoint(145, 10)), fill);
    EXPECT_EQ(FramePixel(CPoint(154, 10)), fill);

    // Past the limit the rectangle stays at the limit and the cursor says no.
    Mouse(WM_MOUSEMOVE, CPoint(330, 40));
    EXPECT_TRUE(bar->TrackingRect().EqualRect(CRect(InBar(CPoint(196, 0)), CSize(8, kFrameHeight))));
    EXPECT_EQ(::GetCursor(), LoadCursor(nullptr, IDC_NO));
    // Drawing by inversion has to be undone at the old place before the new one is drawn, or a
    // trail of inverted pixels would stay on the frame.
    for (int x = 146; x < 154; ++x)
        EXPECT_EQ(FramePixel(CPoint(x, 10)), fill) << "the old rectangle is taken away at x " << x;
    EXPECT_NE(FramePixel(CPoint(196, 10)), FramePixel(CPoint(197, 10)));
}

TEST_F(SplitterTest, LosingTheFocusEndsTheDragWithoutMovingOrReporting)
{
    Make(true);
    PressAndMove(CPoint(150, 40));
    ASSERT_TRUE(bar->IsDragging());
    // Takes the focus from the bar in the middle of the drag, with the button still down and the
    // tracking rectangle on the screen.
    frame.SetFocus();

    EXPECT_FALSE(bar->IsDragging());
    EXPECT_TRUE(bar->TrackingRect().IsRectEmpty());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    for (int x = 146; x < 154; ++x)
        EXPECT_EQ(FramePixel(CPoint(x, 10)), frame.fill) << "x " << x;
    // The release still arrives after the drag has ended. It must not be taken for a drop at 150,
    // so the bar stays at 100.
    Mouse(WM_LBUTTONUP, CPoint(150, 40));
    EXPECT_EQ(Place().left, 100);
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(SplitterTest, ADisabledBarIgnoresTheMouseAndKeepsTheDefaultCursor)
{
    Make(true);
    // Shows first that an enabled bar does set the sizing cursor here; otherwise the check after
    // disabling it could pass for the wrong reason.
    Mouse(WM_MOUSEMOVE, CPoint(104, 20));
    EXPECT_EQ(::GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));

    bar->EnableSplitter(false);
    Mouse(WM_MOUSEMOVE, CPoint(104, 30));
    EXPECT_NE(::GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
    PressAndMove(CPoint(150, 40));
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    Mouse(WM_LBUTTONUP, CPoint(150, 40));
    EXPECT_EQ(Place().left, 100);
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(SplitterTest, TheCentreButtonStaysCentredAndReportsItsClicks)
{
    Make(true);
    const CString left = CGlobal::instance().GetGameSkinPath(u"Hall") + u"SplitBtnLeft.bmp";
    ASSERT_TRUE(bar->ShowButton(left));
    CSkinButton& button = bar->CentreButton();
    ASSERT_NE(button.m_hWnd, nullptr);
    EXPECT_EQ(button.GetDlgCtrlID(), int(CSkinSplitterMy::kButtonId));
    EXPECT_TRUE(button.IsWindowVisible());
    // The strip holds four cells, so one is 32 / 4 = 8 wide and 48 high. Centred in 300 rows its
    // top is (300 - 48) / 2 = 126 and its bottom 174.
    CRect place;
    button.GetWindowRect(&place);
    bar->ScreenToClient(&place);
    // One cell of the 32 x 48 strip, in the middle of the 8 x 300 bar.
    EXPECT_TRUE(place.EqualRect(CRect(0, 126, 8, 174)));

    // The point is in the button's own coordinates, the middle of its 8 x 48 area. The button
    // takes the press, so the bar starts no drag and the only report is the button's.
    WindowTesting::Click(button.m_hWnd, CPoint(4, 24));
    WindowTesting::ProcessPendingMessages();
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_TRUE(sink.calls[0].button);
    EXPECT_EQ(sink.lastButton, &button);
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(Place().left, 100);

    // Showing another picture keeps the one button; a new size re-centres it.
    const CString right = CGlobal::instance().GetGameSkinPath(u"Hall") + u"SplitBtnRight.bmp";
    ASSERT_TRUE(bar->ShowButton(right));
    EXPECT_EQ(&bar->CentreButton(), &button);
    // Only the height changes, from 300 to 200, so the button's top becomes (200 - 48) / 2 = 76.
    bar->MoveWindow(100, 0, 8, 200);
    button.GetWindowRect(&place);
    bar->ScreenToClient(&place);
    EXPECT_TRUE(place.EqualRect(CRect(0, 76, 8, 124)));
}

TEST_F(SplitterTest, PaintsItsPictureTiledDownTheBar)
{
    Make(true);
    const QImage picture = SkinPicture("SPLITTER_VOR.bmp");
    ASSERT_EQ(picture.size(), QSize(8, 32));
    const QImage painted = WindowTesting::CaptureWindow(bar->m_hWnd);
    ASSERT_EQ(painted.size(), QSize(8, kFrameHeight));
    // The rows include both sides of the first seam: 31 is the last row of one tile and 32 the
    // first of the next. The final row, 299, shows picture row 299 % 32 = 11, in a tile that is
    // cut off.
    for (int y : {0, 5, 31, 32, 63, 150, 299}) {
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(ColourOf(painted.pixel(x, y)), ColourOf(picture.pixel(x, y % 32))) << x << "," << y;
    }
}

TEST_F(SplitterTest, AHorizontalBarStretchesThePictureIntoTilesOfTheHorizontalPicturesWidth)
{
    Make(false);
    const QImage picture = SkinPicture("SPLITTER_VOR.bmp");
    // The horizontal picture gives only the tile's width; the pixels compared below come from the
    // vertical one.
    ASSERT_EQ(SkinPicture("SPLITTER_HOR.bmp").width(), 32);
    const QImage painted = WindowTesting::CaptureWindow(bar->m_hWnd);
    // Each 32 x 8 tile holds the 8 x 32 picture, nearest pixel first.
    for (int x : {0, 3, 4, 31, 32, 100, 399}) {
        // Four columns share one picture column, and each row stands for four picture rows, of
        // which the third is taken. At x 100, y 3 the tile column is 100 % 32 = 4, which gives
        // picture column 1 and row 3 * 4 + 2 = 14.
        for (int y = 0; y < 8; ++y)
            ASSERT_EQ(ColourOf(painted.pixel(x, y)), ColourOf(picture.pixel((x % 32) / 4, y * 4 + 2))) << x << "," << y;
    }
}

TEST_F(SplitterTest, ReTintsItsPictureAndBackToThePictureAsLoaded)
{
    Make(true);
    const QImage picture = SkinPicture("SPLITTER_VOR.bmp");
    // The expected picture is tinted on a copy, because the untouched one is needed again after
    // the reset.
    QImage tinted = picture.copy();
    ASSERT_TRUE(AdjustImageColor(tinted, 120, 20, -10));

    bar->ApplyColor(120, 20, -10);
    WindowTesting::ProcessPendingMessages();
    QImage painted = WindowTesting::CaptureWindow(bar->m_hWnd);
    for (int y : {0, 17, 40})
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(ColourOf(painted.pixel(x, y)), ColourOf(tinted.pixel(x, y % 32))) << x << "," << y;
    // Proves that this tint changes the picture at all; if it didn't, the comparison above would
    // also pass for a bar that ignored ApplyColor.
    ASSERT_NE(ColourOf(tinted.pixel(4, 4)), ColourOf(picture.pixel(4, 4)));

    // Zero adjustments must give back the exact loaded pixels. That works only if each tint starts
    // from the picture as loaded and not from the last tinted result.
    bar->ApplyColor(0, 0, 0);
    WindowTesting::ProcessPendingMessages();
    painted = WindowTesting::CaptureWindow(bar->m_hWnd);
    for (int x = 0; x < 8; ++x)
        ASSERT_EQ(ColourOf(painted.pixel(x, 4)), ColourOf(picture.pixel(x, 4))) << x;
}

TEST_F(SplitterTest, WithoutTheSkinPicturesIsAGreyBarWithADarkerFrame)
{
    // Replaces what SetUp loaded, and does so before the bar is made.
    g_SkinSplitterAttribute.LoadSkinOption(u"/nonexistent-skin/");
    Make(true, 100, 12);
    const QImage painted = WindowTesting::CaptureWindow(bar->m_hWnd);
    // At a thickness of 12 the frame lies in columns 0 and 11 and in rows 0 and 299, leaving
    // columns 1 to 10 for the lighter grey. Both colours have three equal bytes, so byte order
    // plays no part.
    for (POINT edge : {POINT{0, 0}, POINT{11, 0}, POINT{0, 299}, POINT{11, 299}, POINT{0, 150}, POINT{6, 0}, POINT{11, 77}})
        EXPECT_EQ(ColourOf(painted.pixel(edge.x, edge.y)), COLORREF(0x7D7D7D)) << edge.x << "," << edge.y;
    for (POINT inside : {POINT{1, 1}, POINT{6, 150}, POINT{10, 298}})
        EXPECT_EQ(ColourOf(painted.pixel(inside.x, inside.y)), COLORREF(0xC0C0C0)) << inside.x << "," << inside.y;
}

}
