// Window regions, layered windows and topmost windows: what the layer shows
// and where input goes.
#include <map>

#include "CDC.h"
#include "CRgn.h"
#include "CWinApp.h"
#include "RecordingWindow.h"
#include "WindowApi.h"
#include "WindowRegions.h"

namespace {

// Checks how window regions, constant alpha and topmost order affect both what is shown and which
// window gets a click. The fixture places a blue frame of 200 by 150 at screen position (600, 500)
// with a red child of 100 by 80 at (20, 20) inside it, so the colour at a point tells which window
// is on top there. Pixels are read from a window's composed image or, where top-level windows
// overlap, from the whole screen. Clicks are counted on their way through the message queue and
// compared with the same geometry.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Fills itself with one colour when painted.
class SolidWindow : public CWnd {
public:
    explicit SolidWindow(COLORREF colour) : m_colour(colour) {}

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        RECT area;
        GetClientRect(&area);
        dc.FillSolidRect(&area, m_colour);
    }
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

private:
    COLORREF m_colour;
};

// Captures a single pixel at screen coordinates. The channels are taken apart and put together
// again because QRgb and COLORREF store red and blue in opposite order.
COLORREF ScreenPixel(int x, int y)
{
    QImage screen = WindowTesting::CaptureScreen(RECT{x, y, x + 1, y + 1});
    QRgb pixel = screen.pixel(0, 0);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// Counts left-button presses per window through pre-translation, which sees
// every queued message.
struct ClickCounter : CWinApp {
    // A window that was never pressed reads as 0, since looking up a missing key inserts a zero
    // count.
    std::map<HWND, int> presses;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_LBUTTONDOWN)
            ++presses[msg->hwnd];
        return FALSE;
    }
};

class RegionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowTesting::ResetQuitRequest();
        ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, Rect(600, 500, 200, 150), nullptr, 0));
        ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(20, 20, 100, 80), &frame, 1));
    }
    // Only drains the queue. The windows themselves go with the fixture's members, the child
    // before the frame because it is declared after it.
    void TearDown() override { WindowTesting::ProcessPendingMessages(); }

    SolidWindow frame{kBlue};
    SolidWindow child{kRed};
};

TEST_F(RegionTest, ARoundRegionClipsPaintingAndSendsClicksOutsideItToTheWindowBeneath)
{
    CRgn round;
    // The right and bottom bounds are exclusive and the corner ellipses are 40 by 40, so their
    // radius is 20. The probe (1, 1) is about 27 away from the corner's centre at (20, 20) and
    // falls outside, while (50, 1) lies on the straight part of the edge and is inside.
    ASSERT_TRUE(round.CreateRoundRectRgn(0, 0, 101, 81, 40, 40));
    ASSERT_TRUE(child.SetWindowRgn(round, TRUE));
    // Without this the CRgn's destructor would delete a region that now belongs to the window.
    round.Detach();   // the window owns it now
    WindowTesting::ProcessPendingMessages();

    struct Probe {
        POINT point;      // in the child's client coordinates
        bool inside;
    };
    const Probe probes[] = {{{1, 1}, false}, {{98, 1}, false}, {{1, 78}, false}, {{50, 40}, true}, {{50, 1}, true},
                            {{1, 40}, true}};
    ClickCounter counter;
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.point.x << "," << probe.point.y);
        // Adds the child's position in the frame, so (1, 1) in the child is probed and clicked at
        // (21, 21).
        POINT inFrame{probe.point.x + 20, probe.point.y + 20};
        EXPECT_EQ(WindowTesting::PixelAt(frame.m_hWnd, inFrame), probe.inside ? kRed : kBlue);
        // Starts each probe from zero, as both windows are hit several times over the loop.
        counter.presses.clear();
        WindowTesting::Click(frame.m_hWnd, inFrame);
        EXPECT_EQ(counter.presses[probe.inside ? child.m_hWnd : frame.m_hWnd], 1);
    }
}

TEST_F(RegionTest, TheWindowOwnsItsRegionAndGetWindowRgnCopiesIt)
{
    HRGN given = CreateEllipticRgn(0, 0, 60, 40);
    // An equal region that stays with the test: once the window owns the first one, this is what
    // its copy is compared with, and it is deleted at the end.
    HRGN expected = CreateEllipticRgn(0, 0, 60, 40);
    ASSERT_TRUE(SetWindowRgn(child.m_hWnd, given, FALSE));

    CRgn copy;
    // GetWindowRgn fills a region that already exists, so an empty one has to be created first.
    ASSERT_TRUE(copy.CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(child.GetWindowRgn(copy), COMPLEXREGION);
    EXPECT_TRUE(EqualRgn(copy, expected));

    // A new region releases the one given before.
    ASSERT_TRUE(SetWindowRgn(child.m_hWnd, CreateRectRgn(0, 0, 10, 10), FALSE));
    RECT box;
    // The old handle is used on purpose, here and in the refused call below, to show that it no
    // longer names a live region.
    EXPECT_EQ(GetRgnBox(given, &box), RGN_ERROR) << "released with the old region";
    EXPECT_EQ(child.GetWindowRgn(copy), SIMPLEREGION);

    // A handle that is not a live region is refused and changes nothing.
    EXPECT_FALSE(SetWindowRgn(child.m_hWnd, given, FALSE));
    EXPECT_EQ(child.GetWindowRgn(copy), SIMPLEREGION);

    // No region: the whole window again.
    ASSERT_TRUE(SetWindowRgn(child.m_hWnd, nullptr, FALSE));
    EXPECT_EQ(child.GetWindowRgn(copy), RGN_ERROR);
    DeleteObject(expected);
}

TEST(CRgnTest, CombinesPolygonsAndRectanglesAndDeletesItsHandle)
{
    HRGN handle = nullptr;
    {
        // The corners cut off a window's top edge, as a dialog does.
        const POINT corners[] = {{0, 5}, {5, 0}, {287, 0}, {293, 5}, {293, 263}, {0, 263}, {0, 5}};
        CRgn shape;
        // The seventh point repeats the first to close the outline. The edge from (0, 5) to (5, 0)
        // cuts the corner, so (0, 0) is outside, while (10, 2) lies below the straight top edge.
        ASSERT_TRUE(shape.CreatePolygonRgn(corners, 7, ALTERNATE));
        EXPECT_FALSE(shape.PtInRegion(0, 0));
        EXPECT_TRUE(shape.PtInRegion(10, 2));
        CRgn hole;
        ASSERT_TRUE(hole.CreateRectRgn(100, 100, 120, 120));
        // The shape is both a source and the target. The hole lies in the middle, so the bounding
        // box checked below stays the same.
        EXPECT_EQ(shape.CombineRgn(&shape, &hole, RGN_DIFF), COMPLEXREGION);
        EXPECT_FALSE(shape.PtInRegion(110, 110));
        RECT box;
        EXPECT_EQ(shape.GetRgnBox(&box), COMPLEXREGION);
        EXPECT_EQ(box.right, 293);
        EXPECT_EQ(box.bottom, 263);
        // Copies the bare handle without taking ownership, so it can be tested after the object
        // has gone.
        handle = shape;
    }
    RECT box;
    EXPECT_EQ(GetRgnBox(handle, &box), RGN_ERROR) << "the object deleted its handle";
}

TEST_F(RegionTest, ALayeredWindowMixesWithWhatLiesBeneathByItsConstantAlpha)
{
    SolidWindow glass(kWhite);
    ASSERT_TRUE(glass.CreateEx(WS_EX_LAYERED, nullptr, u"", WS_POPUP | WS_VISIBLE, Rect(700, 400, 200, 200), nullptr, 0));
    EXPECT_FALSE(SetLayeredWindowAttributes(frame.m_hWnd, 0, 128, LWA_ALPHA)) << "not a layered window";
    EXPECT_FALSE(SetLayeredWindowAttributes(glass.m_hWnd, 0, 128, 0x1)) << "the colour key is not offered";
    ASSERT_TRUE(SetLayeredWindowAttributes(glass.m_hWnd, 0, 128, LWA_ALPHA));
    WindowTesting::ProcessPendingMessages();

    // Over the blue frame and over the empty (black) screen.
    EXPECT_EQ(ScreenPixel(750, 550), RGB(128, 128, 255));
    EXPECT_EQ(ScreenPixel(850, 450), RGB(128, 128, 128));
    EXPECT_EQ(ScreenPixel(610, 610), kBlue) << "beside the layered window";
    // The window's own pixels stay as painted.
    EXPECT_EQ(WindowTesting::PixelAt(glass.m_hWnd, {10, 10}), kWhite);
}

TEST_F(RegionTest, ATopmostWindowStaysAboveWindowsBroughtToTheTop)
{
    SolidWindow top(kRed);
    ASSERT_TRUE(top.CreateEx(WS_EX_TOPMOST, nullptr, u"", WS_POPUP | WS_VISIBLE, Rect(650, 520, 50, 50), nullptr, 0));
    SolidWindow later(kWhite);
    ASSERT_TRUE(later.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, Rect(640, 510, 100, 100), nullptr, 0));
    later.BringWindowToTop();
    // The frame is raised as well, so two ordinary windows have been brought to the top after the
    // topmost one was created; (660, 530) lies in all three.
    frame.SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(ScreenPixel(660, 530), kRed);
    ClickCounter counter;
    // (20, 20) in this window is (660, 530) on the screen, where the topmost window covers it.
    WindowTesting::Click(later.m_hWnd, {20, 20});
    EXPECT_EQ(counter.presses[top.m_hWnd], 1) << "input goes to the window shown there";

    top.SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Needed because HWND_NOTOPMOST puts a window at the head of the ordinary ones, so the white
    // window has to be raised above it again.
    later.BringWindowToTop();
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(ScreenPixel(660, 530), kWhite);
    EXPECT_FALSE(top.GetExStyle() & WS_EX_TOPMOST);
}

}
