// The paint path: coalesced invalidation, UpdateWindow, erasing, children
// that start with their parent's pixels, and the composed image.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <vector>

#include <QPixmap>
#include <QWidget>

#include "CDC.h"
#include "DeviceContext.h"
#include "RecordingWindow.h"
#include "CWinApp.h"
#include "WindowApi.h"
#include "WindowLayer.h"
#include "WindowShape.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

// Drives the paint path of real windows in a headless application and checks the outcome in three
// ways: how often a window was asked to paint or erase, which rectangle it was given, and which
// pixels ended up in its surface or in the composed image. The fixture supplies a parent popup of
// 200 by 150 that is already shown and painted, with its counts at zero, and a test adds children
// to it. Invalidation only marks an area; the paint comes later, when ProcessPendingMessages
// drains the queue, or at once through UpdateWindow. So the order of invalidating, pumping and
// checking matters throughout, and a count is reset or known to be zero before the step it
// measures.
constexpr COLORREF kParentColour = RGB(10, 120, 200);
constexpr COLORREF kChildColour = RGB(250, 20, 30);

// A window that fills itself with one colour when painted, and counts.
class FilledWindow : public CWnd {
public:
    explicit FilledWindow(COLORREF colour) : m_colour(colour) {}
    int paints = 0;
    int erases = 0;
    // The bounding rectangle of the update area as the paint context reported it, not the area
    // that was filled; tests use it to see how much the window was asked to redraw.
    RECT lastPaint{};
    // Fills only this part of the client area when set.
    RECT part{0, 0, 0, 0};

protected:
    void OnPaint() override
    {
        ++paints;
        // Constructing the paint context validates the window, so it has to happen on every paint,
        // and rcPaint can only be read from it afterwards.
        CPaintDC dc(this);
        lastPaint = dc.PaintStruct()->rcPaint;
        // An empty part stands for the whole client area. A part that is set leaves the rest of
        // the window untouched, which lets a test see what was there before the paint.
        RECT area = part;
        if (::IsRectEmpty(&area))
            GetClientRect(&area);
        dc.FillSolidRect(&area, m_colour);
    }
    BOOL OnEraseBkgnd(CDC*) override
    {
        ++erases;
        // TRUE reports the background as done without drawing anything, so each pixel a test finds
        // comes from OnPaint, from the test itself or from the parent beneath.
        return TRUE;
    }

private:
    COLORREF m_colour;
};

// Gives each test a visible, fully painted parent with nothing left to paint. The popup is created
// without WS_VISIBLE and then shown, and the queue is drained so that the first paint is over
// before the counts are cleared; otherwise it would be added to the paints a test counts.
class PaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP, Rect(100, 100, 200, 150), nullptr, 0));
        parent.ShowWindow(SW_SHOW);
        WindowTesting::ProcessPendingMessages();
        parent.paints = 0;
        parent.erases = 0;
    }
    // Runs after the test body has returned, so children declared as locals there are destructed
    // before their parent's window is destroyed.
    void TearDown() override { parent.DestroyWindow(); }

    FilledWindow parent{kParentColour};
};

TEST_F(PaintTest, ManyInvalidationsGiveOnePaintOfTheirUnion)
{
    for (int i = 0; i < 50; ++i) {
        // Step i covers (i, i) to (i + 10, i + 10), so the first rectangle starts at 0 and the
        // last, with i = 49, ends at 59. The union is a diagonal staircase, and rcPaint is its
        // bounding box, 0 to 59 both ways.
        RECT rect = Rect(i, i, 10, 10);
        parent.InvalidateRect(&rect, FALSE);
    }
    EXPECT_EQ(parent.paints, 0) << "painting waits for the queue to be idle";
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(parent.paints, 1);
    EXPECT_EQ(parent.erases, 0) << "no invalidation asked for erasing";
    RECT expected = Rect(0, 0, 59, 59);
    EXPECT_TRUE(::EqualRect(&parent.lastPaint, &expected));

    // TRUE asks for erasing, so the same pump now brings one erase along with the second paint.
    parent.Invalidate(TRUE);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(parent.paints, 2);
    EXPECT_EQ(parent.erases, 1);
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndOnlyWhenInvalid)
{
    // SetUp drained the queue, so there is no update area here and the call has nothing to do.
    parent.UpdateWindow();
    EXPECT_EQ(parent.paints, 0) << "nothing was invalid";
    parent.Invalidate(FALSE);
    // The paint runs inside this call, before any message is pumped. It also validates the window,
    // which is why the pump below must not paint a second time.
    parent.UpdateWindow();
    EXPECT_EQ(parent.paints, 1);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(parent.paints, 1) << "the pending paint was used up";
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {5, 5}), kParentColour);
    HDC dc = ::GetDC(parent.m_hWnd);
    EXPECT_EQ(::GetPixel(dc, 5, 5), kParentColour) << "a client context reads the painted pixels";
    EXPECT_EQ(::ReleaseDC(parent.m_hWnd, dc), 1);
    // The handle is used after its release on purpose: it must no longer resolve to a context.
    EXPECT_EQ(::GetPixel(dc, 5, 5), CLR_INVALID) << "a released context is refused";
}

TEST_F(PaintTest, AWindowCoveredWholeKeepsNoPixelsAndShowsWhatCoversIt)
{
    // The pane under a page: its child fills it, so its pixels never show.
    FilledWindow pane(kParentColour);
    ASSERT_TRUE(pane.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(10, 10, 60, 40), &parent, 5));
    FilledWindow page(kChildColour);
    // The page sits at the pane's origin with the pane's exact size, which is the condition under
    // which the pane's own pixels can be given up.
    ASSERT_TRUE(page.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(0, 0, 60, 40), &pane, 6));
    // The pane has to paint once first, so that there is a surface for CoverWhole to drop; without
    // it the null check after the call would prove nothing.
    WindowTesting::ProcessPendingMessages();
    ASSERT_NE(pane.State()->surface, nullptr);
    WindowLayer::CoverWhole(pane.m_hWnd);
    EXPECT_EQ(pane.State()->surface, nullptr) << "the pixels it held go";

    // Both windows grow to the same 80 by 50, so the page goes on filling the pane. The resize,
    // the paint and the client context that follow are three separate occasions on which a surface
    // could be created again.
    pane.SetWindowPos(static_cast<const CWnd*>(nullptr), 0, 0, 80, 50, SWP_NOMOVE | SWP_NOZORDER);
    page.SetWindowPos(static_cast<const CWnd*>(nullptr), 0, 0, 80, 50, SWP_NOMOVE | SWP_NOZORDER);
    pane.Invalidate(TRUE);
    page.Invalidate(TRUE);
    WindowTesting::ProcessPendingMessages();
    {
        CClientDC dc(&pane);
        // Drawing on a window without a surface has to be accepted and leave no trace: the
        // composed pixel at (11, 11), which is the pane's (1, 1), still shows the page.
        dc.SetPixel(1, 1, RGB(1, 2, 3));
    }
    EXPECT_EQ(pane.State()->surface, nullptr) << "neither a resize, a paint nor a client context makes them again";
    ASSERT_NE(page.State()->surface, nullptr);
    EXPECT_EQ(page.State()->surface->size(), QSize(80, 50));
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {11, 11}), kChildColour);
    // The pane starts at (10, 10) and is 80 by 50, so its last pixel in the parent is (10 + 79, 10
    // + 49) = (89, 59).
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {89, 59}), kChildColour) << "the page's last corner";
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {91, 61}), kParentColour) << "the parent beside the pane";
}

// How many of the pages that only rows [first, last] of the surface fill
// are the process's own (present and mapped by it alone, as written pages
// are; a page only read maps the system's shared zero page).
int OwnPagesOfRows(const QImage& surface, int first, int last)
{
    // Pages are counted by number, that is address divided by page size, because the kernel's
    // table is indexed that way. constBits is used since it never detaches the image; a detached
    // copy would have other pages than the surface under test.
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto bits = reinterpret_cast<uintptr_t>(surface.constBits());
    // Rounding the start up and the end down leaves out pages shared with neighbouring rows or
    // other memory. With 4096-byte pages, 800 bytes a line and bits on a page boundary, rows 50 to
    // 149 span bytes 40000 to 120000, which gives pages 10 up to but not including 29, so 19
    // pages. A range that fills no whole page yields 0, so the rows must span enough memory for
    // the answer to mean something.
    const uintptr_t from = (bits + uintptr_t(first) * surface.bytesPerLine() + page - 1) / page;
    const uintptr_t to = (bits + uintptr_t(last + 1) * surface.bytesPerLine()) / page;
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    // -1 means the answer is unknown. It differs from 0, so a check for no pages fails rather than
    // passing when the table can't be read.
    if (pagemap < 0)
        return -1;
    int own = 0;
    for (uintptr_t number = from; number < to && own >= 0; ++number) {
        uint64_t entry = 0;
        // The table holds one 64-bit entry per virtual page, so the entry's offset is the page
        // number times 8. A short read counts as a failure, and the loop is left by break so that
        // the descriptor is still closed.
        if (pread(pagemap, &entry, sizeof entry, off_t(number * sizeof entry)) != ssize_t(sizeof entry)) {
            own = -1;
            break;
        }
        // Both bits are required: an untouched page has no present bit, and the shared zero page
        // is present but not mapped by this process alone.
        constexpr uint64_t kPresent = uint64_t(1) << 63;
        constexpr uint64_t kMappedAlone = uint64_t(1) << 56;
        if ((entry & kPresent) && (entry & kMappedAlone))
            ++own;
    }
    close(pagemap);
    return own;
}

TEST_F(PaintTest, AParentKeepsNoPixelsUnderAChildCoveredWholeAndPaintsWhereItLeaves)
{
    // The page's pane over the lower two thirds of the parent, full width.
    FilledWindow pane(kChildColour);
    // The pane takes rows 50 to 149 over the full width of 200, so whole rows of the parent's
    // surface lie under it and their memory can be given back.
    ASSERT_TRUE(pane.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(0, 50, 200, 100), &parent, 5));
    WindowTesting::ProcessPendingMessages();
    WindowLayer::CoverWhole(pane.m_hWnd);
    ASSERT_NE(parent.State()->surface, nullptr);
    EXPECT_EQ(OwnPagesOfRows(*parent.State()->surface, 50, 149), 0) << "the memory of the rows under it goes";

    // The whole parent is invalidated, yet the rectangle reported to its paint must stop at row
    // 50, where the pane begins. The count of 1 also spans the pump after the pane's creation, so
    // neither creating nor covering the pane may have made the parent paint.
    parent.Invalidate(TRUE);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(parent.paints, 1);
    RECT kept = Rect(0, 0, 200, 50);
    EXPECT_TRUE(::EqualRect(&parent.lastPaint, &kept)) << "the paint leaves out what the pane covers";
    EXPECT_EQ(OwnPagesOfRows(*parent.State()->surface, 50, 149), 0) << "and writes nothing there";

    // A child over the pane starts from its parent's pixels as ever.
    FilledWindow label(kChildColour);
    // The label draws only its top left 10 by 10, so its pixel (25, 15) must come from the parent,
    // although it lies in rows for which the parent's surface holds no memory.
    label.part = RECT{0, 0, 10, 10};
    ASSERT_TRUE(label.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(20, 100, 30, 20), &parent, 6));
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(WindowTesting::PixelAt(label.m_hWnd, {5, 5}), kChildColour);
    EXPECT_EQ(WindowTesting::PixelAt(label.m_hWnd, {25, 15}), kParentColour) << "the parent's paint under the label";

    // Moved down and then hidden, the pane shows the parent where it was.
    pane.SetWindowPos(static_cast<const CWnd*>(nullptr), 0, 120, 200, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {5, 60}), kParentColour);
    EXPECT_EQ(OwnPagesOfRows(*parent.State()->surface, 121, 149), 0) << "still none where it lies";
    // Hiding uncovers the remaining rows, so the parent must paint there too, down to its last
    // pixel at (199, 149).
    pane.ShowWindow(SW_HIDE);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {5, 140}), kParentColour);
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {199, 149}), kParentColour) << "the parent's last corner";
    label.DestroyWindow();
    pane.DestroyWindow();
}

TEST_F(PaintTest, HiddenWindowsPaintWhenShown)
{
    parent.ShowWindow(SW_HIDE);
    // The invalidation is remembered while the window is hidden: the first pump paints nothing,
    // and the one after showing paints once.
    parent.Invalidate(FALSE);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(parent.paints, 0);
    parent.ShowWindow(SW_SHOWNA);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(parent.paints, 1);
}

TEST_F(PaintTest, WindowsSizedWhileHiddenPaintWholeOnceWhenShown)
{
    // The windows keep no pixels while nobody sees them; shown, each paints
    // once and all of it, also the child sized without a redraw asked.
    FilledWindow child(kChildColour);
    ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(10, 10, 20, 20), &parent, 5));
    WindowTesting::ProcessPendingMessages();
    parent.ShowWindow(SW_HIDE);
    // Ends with the parent at 250 by 200 and the child at 40 by 40, the sizes the corner probes
    // below rely on.
    for (int step = 1; step <= 5; ++step) {
        parent.SetWindowPos(static_cast<const CWnd*>(nullptr), 0, 0, 200 + step * 10, 150 + step * 10, SWP_NOMOVE | SWP_NOZORDER);
        // SWP_NOREDRAW keeps the resize itself from invalidating the child, so a full paint later
        // can only be due to the child being shown again.
        child.SetWindowPos(static_cast<const CWnd*>(nullptr), 0, 0, 20 + step * 4, 20 + step * 4, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
    }
    WindowTesting::ProcessPendingMessages();
    {
        // Drawn on and read back while hidden, as before.
        CClientDC dc(&child);
        dc.SetPixel(1, 1, RGB(1, 2, 3));
        EXPECT_EQ(dc.GetPixel(1, 1), RGB(1, 2, 3));
    }
    // Clears the counts right before showing, so the paints checked below are those caused by the
    // show alone.
    parent.paints = 0;
    child.paints = 0;
    parent.ShowWindow(SW_SHOWNA);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(parent.paints, 1);
    EXPECT_EQ(child.paints, 1);
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {245, 195}), kParentColour) << "the parent's last corner";
    // The child lies at (10, 10) with a size of 40 by 40, so its last pixel is (49, 49) and (51,
    // 51) is already the parent's.
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {49, 49}), kChildColour) << "the child's last corner";
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {51, 51}), kParentColour) << "beside the child";
}

TEST_F(PaintTest, ChildStartsWithItsParentsPixelsUnderIt)
{
    // The parent paints its left half in its colour and its right half in
    // green; the child covers both halves and paints only a small square.
    FilledWindow child(kChildColour);
    child.part = Rect(0, 0, 4, 4);
    ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(80, 20, 40, 30), &parent, 5));
    // Restricting the parent to its left half keeps its own paint from overwriting the green that
    // is drawn straight into the right half below.
    parent.part = Rect(0, 0, 100, 150);
    {
        CClientDC dc(&parent);
        dc.FillSolidRect(100, 0, 100, 150, RGB(0, 255, 0));
    }
    parent.Invalidate(FALSE);
    WindowTesting::ProcessPendingMessages();
    // Only a lower bound: the child's first paint and the one caused by the parent's invalidation
    // may or may not fall together, and the pixels are what matters here.
    EXPECT_GE(child.paints, 1);

    CClientDC childDc(&child);
    EXPECT_EQ(childDc.GetPixel(1, 1), kChildColour) << "what the child drew";
    // The child starts at x = 80 and the parent's halves meet at x = 100, so child columns 0 to 19
    // lie over the left half and 20 to 39 over the green. Column 10 is the parent's 90, column 30
    // its 110.
    EXPECT_EQ(childDc.GetPixel(10, 10), kParentColour) << "the parent's left half under the child";
    EXPECT_EQ(childDc.GetPixel(30, 10), RGB(0, 255, 0)) << "the parent's right half under the child";
    // The composed image shows the child's pixels at its place.
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {81, 21}), kChildColour);
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {79, 21}), kParentColour);
}

// A window that paints through the given steps.
class SteppedWindow : public CWnd {
public:
    std::function<void(CDC&)> steps;

protected:
    // The paint context is made even without steps, so an empty paint still validates the window
    // and exercises the case of a child that draws nothing.
    void OnPaint() override
    {
        CPaintDC dc(this);
        if (steps)
            steps(dc);
    }
};

// Whatever a child's paint does first, reading or drawing or nothing, it
// meets its parent's pixels under it, and keeps them wherever it did not
// draw; a plain copy or a solid fill over part of it leaves the parent in
// the rest.
TEST_F(PaintTest, AChildsPaintMeetsItsParentsPixelsWhateverItDoesFirst)
{
    CBitmap picture;
    CDC pictureDc;
    {
        // A client context of the parent serves only as the model for the memory context and the
        // bitmap; it is released at the end of this block, before any painting starts.
        CClientDC parentDc(&parent);
        ASSERT_TRUE(pictureDc.CreateCompatibleDC(&parentDc));
        ASSERT_TRUE(picture.CreateCompatibleBitmap(&parentDc, 40, 30));
    }
    pictureDc.SelectObject(&picture);
    // Green all over with a 5 by 5 magenta corner. The corner shows which part of the picture was
    // copied: from source column 10 on a copy is plain green, from column 0 it brings the magenta
    // along.
    pictureDc.FillSolidRect(0, 0, 40, 30, RGB(0, 255, 0));
    pictureDc.FillSolidRect(0, 0, 5, 5, RGB(255, 0, 255));
    struct Probe {
        POINT at;
        COLORREF colour;
    };
    // One paint to try: the steps run in the child's OnPaint, and the probes give the colours
    // expected afterwards in the child's client coordinates. Null steps draw nothing.
    struct Row {
        const char* name;
        std::function<void(CDC&)> steps;
        std::vector<Probe> probes;
    };
    COLORREF readFirst = 0;
    // The child is 40 by 30, the same size as the picture. A probe of kParentColour marks a place
    // the steps must leave alone. When a copy of 40 columns starts at source column 10, the
    // picture has only 30 left, so columns 30 to 39 of the child keep the parent.
    const std::vector<Row> rows = {
        {"nothing drawn", nullptr, {{{1, 1}, kParentColour}, {{39, 29}, kParentColour}}},
        {"a pixel read first", [&](CDC& dc) { readFirst = dc.GetPixel(2, 2); }, {{{2, 2}, kParentColour}}},
        {"a copy over the left half",
         [&](CDC& dc) { dc.BitBlt(0, 0, 20, 30, &pictureDc, 10, 0, SRCCOPY); },
         {{{1, 1}, RGB(0, 255, 0)}, {{19, 29}, RGB(0, 255, 0)}, {{20, 0}, kParentColour}, {{39, 29}, kParentColour}}},
        {"copies over the two halves, one after the other",
         [&](CDC& dc) {
             dc.BitBlt(0, 0, 20, 30, &pictureDc, 10, 0, SRCCOPY);
             // Starts at source column 0, so the magenta corner lands at columns 20 to 24 and (22,
             // 2) tells this copy from the first.
             dc.BitBlt(20, 0, 20, 30, &pictureDc, 0, 0, SRCCOPY);
         },
         {{{1, 1}, RGB(0, 255, 0)}, {{22, 2}, RGB(255, 0, 255)}, {{39, 29}, RGB(0, 255, 0)}}},
        {"copies over two strips with the parent between and beside them",
         [&](CDC& dc) {
             dc.BitBlt(0, 0, 10, 30, &pictureDc, 10, 0, SRCCOPY);
             dc.BitBlt(20, 0, 10, 30, &pictureDc, 10, 0, SRCCOPY);
         },
         {{{5, 15}, RGB(0, 255, 0)}, {{15, 15}, kParentColour}, {{25, 15}, RGB(0, 255, 0)}, {{35, 15}, kParentColour}}},
        {"a copy over the right half, then one over the top left quarter",
         [&](CDC& dc) {
             dc.BitBlt(20, 0, 20, 30, &pictureDc, 10, 0, SRCCOPY);
             dc.BitBlt(0, 0, 20, 15, &pictureDc, 10, 0, SRCCOPY);
         },
         {{{5, 5}, RGB(0, 255, 0)}, {{5, 25}, kParentColour}, {{30, 25}, RGB(0, 255, 0)}}},
        {"a copy over the left half, then a fill in the right half",
         [&](CDC& dc) {
             dc.BitBlt(0, 0, 20, 30, &pictureDc, 0, 0, SRCCOPY);
             dc.FillSolidRect(30, 0, 10, 10, kChildColour);
         },
         {{{1, 1}, RGB(255, 0, 255)}, {{10, 20}, RGB(0, 255, 0)}, {{35, 5}, kChildColour}, {{25, 20}, kParentColour}}},
        {"a copy over the left half, then copied within the window onto the right half",
         [&](CDC& dc) {
             dc.BitBlt(0, 0, 20, 30, &pictureDc, 0, 0, SRCCOPY);
             // The source is the window itself, so this copy must read what the first one just
             // wrote: (22, 2) receives the magenta of (2, 2).
             dc.BitBlt(20, 0, 20, 30, &dc, 0, 0, SRCCOPY);
         },
         {{{1, 1}, RGB(255, 0, 255)}, {{22, 2}, RGB(255, 0, 255)}, {{30, 20}, RGB(0, 255, 0)}}},
        {"a copy whose picture ends inside the window",
         [&](CDC& dc) { dc.BitBlt(0, 0, 40, 30, &pictureDc, 10, 0, SRCCOPY); },
         {{{0, 0}, RGB(0, 255, 0)}, {{29, 29}, RGB(0, 255, 0)}, {{30, 0}, kParentColour}, {{39, 29}, kParentColour}}},
        {"a copy within the window",
         [&](CDC& dc) { dc.BitBlt(20, 0, 20, 30, &dc, 0, 0, SRCCOPY); },
         {{{1, 1}, kParentColour}, {{21, 1}, kParentColour}}},
        {"a keyed copy",
         [&](CDC& dc) { dc.TransparentBlt(0, 0, 40, 30, &pictureDc, 0, 0, 40, 30, RGB(255, 0, 255)); },
         {{{1, 1}, kParentColour}, {{6, 6}, RGB(0, 255, 0)}}},
        {"a fill over the left half",
         [&](CDC& dc) { dc.FillSolidRect(0, 0, 20, 30, RGB(0, 0, 255)); },
         {{{1, 1}, RGB(0, 0, 255)}, {{19, 29}, RGB(0, 0, 255)}, {{20, 0}, kParentColour}, {{39, 29}, kParentColour}}},
        {"a fill over the top half, then a pixel of the bottom half read",
         [&](CDC& dc) {
             dc.FillSolidRect(0, 0, 40, 15, RGB(0, 0, 255));
             readFirst = dc.GetPixel(5, 20);
         },
         {{{5, 5}, RGB(0, 0, 255)}, {{5, 20}, kParentColour}}},
        {"a copy over all of it, then a fill",
         [&](CDC& dc) {
             dc.BitBlt(0, 0, 40, 30, &pictureDc, 0, 0, SRCCOPY);
             dc.FillSolidRect(30, 20, 10, 10, kChildColour);
         },
         {{{1, 1}, RGB(255, 0, 255)}, {{10, 10}, RGB(0, 255, 0)}, {{35, 25}, kChildColour}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SteppedWindow child;
        ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(80, 20, 40, 30), &parent, 5));
        // The child's own pixels before: its colour all over.
        child.steps = [](CDC& dc) { dc.FillSolidRect(0, 0, 40, 30, kChildColour); };
        // This first paint fills the child with its own colour. If the paint under test started
        // from those old pixels instead of the parent's, the probes for kParentColour would find
        // kChildColour.
        child.Invalidate(FALSE);
        child.UpdateWindow();
        child.steps = row.steps;
        // Preset to the expected value, so rows that read no pixel pass the check below, while a
        // row that does read overwrites it during the paint.
        readFirst = kParentColour;
        child.Invalidate(FALSE);
        child.UpdateWindow();
        EXPECT_EQ(readFirst, kParentColour) << "the pixel read during the paint";
        for (const Probe& probe : row.probes)
            EXPECT_EQ(WindowTesting::PixelAt(child.m_hWnd, probe.at), probe.colour)
                << probe.at.x << ", " << probe.at.y;
        // Removes the child so that the next row starts with a new one over the parent's own
        // pixels.
        child.DestroyWindow();
    }
}

TEST_F(PaintTest, TheWidgetShowsWhatTheLayerComposed)
{
    FilledWindow child(kChildColour);
    ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(30, 40, 20, 10), &parent, 5));
    parent.Invalidate(FALSE);
    WindowTesting::ProcessPendingMessages();
    // What Qt puts on the screen (the widgets painting the surfaces, the
    // children composed by Qt) is what the layer's capture shows.
    QImage shown = parent.State()->widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage composed = WindowTesting::CaptureWindow(parent.m_hWnd);
    ASSERT_EQ(shown.size(), composed.size());
    EXPECT_EQ(shown, composed);
    // Two equal images could both lack the child; this pixel lies inside its 20 by 10 at (30, 40)
    // and shows that it was drawn.
    EXPECT_EQ(ColourOf(shown.pixel(35, 45)), kChildColour);
}

TEST_F(PaintTest, ClipChildrenDecidesWhetherTheParentsUpdateReachesChildren)
{
    struct Case {
        const char* name;
        DWORD parentStyle;
        int childPaints;
    };
    const Case cases[] = {{"without WS_CLIPCHILDREN", 0, 1}, {"with WS_CLIPCHILDREN", WS_CLIPCHILDREN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument is removed and the second added, so the style is cleared in the first
        // case and set in the second, whatever the case before left behind.
        parent.ModifyStyle(WS_CLIPCHILDREN, c.parentStyle);
        FilledWindow child(kChildColour);
        ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(10, 10, 20, 20), &parent, 5));
        WindowTesting::ProcessPendingMessages();
        // Discards the paints of the child's creation; only the parent's invalidation below is to
        // be counted.
        child.paints = 0;
        parent.Invalidate(FALSE);
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(child.paints, c.childPaints);
        child.DestroyWindow();
    }
}

TEST_F(PaintTest, HandlerThatDoesNotValidateIsNotAskedAgain)
{
    RecordingWindow lazy("lazy", nullptr);
    int paints = 0;
    // Takes WM_PAINT away from the normal handling and lets the other messages through to it by
    // returning false.
    lazy.onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT* result) {
        if (message != WM_PAINT)
            return false;
        ++paints;
        *result = 0;
        return true;   // no BeginPaint: the region stays invalid as far as the window knows
    };
    ASSERT_TRUE(lazy.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, Rect(0, 0, 20, 20), nullptr, 0));
    WindowTesting::ProcessPendingMessages();
    // The second pump gives a paint that is still owed another chance to arrive; the count must
    // stay at 1 although nothing validated the window.
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(paints, 1);
}

}

namespace {

TEST_F(PaintTest, AShapedChildPaintsAndTakesClicksOnlyInsideItsShape)
{
    FilledWindow child(kChildColour);
    ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(20, 20, 40, 20), &parent, 5));
    // The shape is given in the child's own coordinates: of its 40 columns only 0 to 19 remain. In
    // the parent, (25, 25) is the child's (5, 5) and inside, while (45, 25) is the child's (25, 5)
    // and outside.
    QRegion leftHalf(0, 0, 20, 20);
    ASSERT_TRUE(SetWindowShape(child.m_hWnd, &leftHalf, TRUE));
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {25, 25}), kChildColour);
    EXPECT_EQ(WindowTesting::PixelAt(parent.m_hWnd, {45, 25}), kParentColour) << "outside the shape";

    int childClicks = 0;
    int parentClicks = 0;
    // Count clicks through pre-translation, which sees every queued message.
    struct Counter : CWinApp {
        HWND child = nullptr;
        HWND parent = nullptr;
        int* childClicks = nullptr;
        int* parentClicks = nullptr;
        BOOL PreTranslateMessage(MSG* msg) override
        {
            if (msg->message == WM_LBUTTONDOWN) {
                *childClicks += msg->hwnd == child;
                *parentClicks += msg->hwnd == parent;
            }
            // FALSE lets the message go on to its window, so counting doesn't change where it is
            // delivered.
            return FALSE;
        }
    } counter;
    counter.child = child.m_hWnd;
    counter.parent = parent.m_hWnd;
    counter.childClicks = &childClicks;
    counter.parentClicks = &parentClicks;
    // Both clicks are aimed at the parent; the shape alone decides which window receives each of
    // them.
    WindowTesting::Click(parent.m_hWnd, {25, 25});
    WindowTesting::Click(parent.m_hWnd, {45, 25});
    EXPECT_EQ(childClicks, 1);
    EXPECT_EQ(parentClicks, 1);
    child.DestroyWindow();
}

}
