// Skinned scroll bars: a skinned tree or list shows the bar picture's cells
// where its bar lies, the eight calls read and set the skinned bar, and a
// window without one is left to the standard calls.
#include <functional>
#include <memory>

#include "CListCtrl.h"
#include "CTreeCtrl.h"
#include "SkinScrollBar.h"
#include "SkinTestSupport.h"

namespace {

// Four columns by nine rows of 16-pixel cells make a 64 by 144 picture. The pixel positions in the
// tests are worked out from the cell size.
constexpr int kCell = 16;
constexpr int kColumns = 4;
constexpr int kRows = 9;

// Every cell of the bar picture in its own solid colour.
COLORREF CellColour(int row, int column)
{
    // Each row adds 25 to red and each column 50 to green, so no two cells match and one pixel
    // tells which cell was drawn. The last cell, row 8 and column 3, gives RGB(210, 180, 200), so
    // no channel passes 255.
    return RGB(10 + 25 * row, 30 + 50 * column, 200);
}

// The caller owns the bitmap and frees it with DeleteObject, as TearDown does.
HBITMAP MakeBarBitmap()
{
    QImage picture(kColumns * kCell, kRows * kCell, QImage::Format_RGB32);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x)
                    picture.setPixel(column * kCell + x, row * kCell + y, QtPixel(CellColour(row, column)));
    return CreateBitmapFromImage(picture);
}

// Only the rows and columns the tests look for are named. The other cells have colours of their
// own too, so a bar drawn from a wrong cell fails the comparison.
enum Row { UpArrow = 0, DownArrow = 1, VerticalThumb = 4, VerticalTrack = 6 };
enum Column { Normal = 0, Disabled = 3 };

// The control is 160 by 200, so a 16-pixel bar at its right edge covers x 144 to 159 of the
// captured picture.
constexpr RECT kPlace{10, 10, 170, 210};
constexpr int kWidth = kPlace.right - kPlace.left;
constexpr int kHeight = kPlace.bottom - kPlace.top;

// A tree or a list of 60 rows, more than it can show.
struct ScrollingControl {
    const char* name;
    std::function<std::unique_ptr<CWnd>(CWnd* parent)> make;
};

// Gives null when the window cannot be created, and Add hands that null on to the test.
std::unique_ptr<CWnd> MakeTree(CWnd* parent)
{
    auto tree = std::make_unique<CTreeCtrl>();
    if (!tree->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, kPlace, parent, 1032))
        return nullptr;
    for (int row = 0; row < 60; ++row)
        tree->InsertItem(u"row");
    return tree;
}

std::unique_ptr<CWnd> MakeList(CWnd* parent)
{
    auto list = std::make_unique<CListCtrl>();
    if (!list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_REPORT, kPlace, parent, 1062))
        return nullptr;
    // A report list shows its rows under columns, so the column goes in before the rows.
    list->InsertColumn(0, u"name", LVCFMT_LEFT, 80);
    for (int row = 0; row < 60; ++row)
        list->InsertItem(row, u"row");
    return list;
}

// SkinnedTree and the test of plain windows take entry 0 as the tree, so the tree must stay first.
const ScrollingControl kControls[] = {{"tree", MakeTree}, {"list", MakeList}};

class SkinScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Make());
        bitmap = MakeBarBitmap();
        ASSERT_NE(bitmap, nullptr);
    }
    void TearDown() override
    {
        // The controls go first, then their parent, and the bitmap only after the windows that
        // were skinned with it.
        controls.clear();
        parent.DestroyWindow();
        DeleteObject(bitmap);
        WindowTesting::ProcessPendingMessages();
    }
    CWnd* Add(const ScrollingControl& kind)
    {
        // The vector keeps ownership. The returned pointer stays good until TearDown, even when a
        // later push_back moves the unique_ptrs. A failed make is stored and returned as null.
        controls.push_back(kind.make(&parent));
        return controls.back().get();
    }
    CWnd* SkinnedTree()
    {
        CWnd* tree = Add(kControls[0]);
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and so do not
        // fit a function that returns a pointer.
        EXPECT_TRUE(tree && SkinSB_Init(tree->m_hWnd, bitmap));
        WindowTesting::ProcessPendingMessages();
        return tree;
    }

    ParentWindow parent;
    HBITMAP bitmap = nullptr;
    std::vector<std::unique_ptr<CWnd>> controls;
};

TEST_F(SkinScrollBarTest, SkinnedControlsShowTheBarPictureWhereTheirBarLies)
{
    for (const ScrollingControl& kind : kControls) {
        SCOPED_TRACE(kind.name);
        CWnd* control = Add(kind);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(SkinSB_Init(control->m_hWnd, bitmap));
        EXPECT_TRUE(SkinSB_IsValid(control->m_hWnd));
        WindowTesting::ProcessPendingMessages();
        QImage shot = WindowTesting::CaptureWindow(control->m_hWnd);
        // The picture must cover the whole window, bar included, or the positions below would
        // point at other parts.
        ASSERT_EQ(shot.size(), QSize(kWidth, kHeight));
        // The middle of the bar: 160 - 8 = 152. Down that line the spots lie at y 8, 18, 182 and
        // 192.
        const int x = kWidth - kCell / 2;
        struct Spot {
            const char* part;
            int y;
            COLORREF colour;
        };
        // At position 0 the thumb starts just below the up arrow.
        const Spot spots[] = {
            {"up arrow", kCell / 2, CellColour(UpArrow, Normal)},
            {"thumb", kCell + 2, CellColour(VerticalThumb, Normal)},
            {"track", kHeight - kCell - 2, CellColour(VerticalTrack, Normal)},
            {"down arrow", kHeight - kCell / 2, CellColour(DownArrow, Normal)},
        };
        for (const Spot& spot : spots)
            EXPECT_EQ(shot.pixel(x, spot.y), QtPixel(spot.colour)) << spot.part;
        // The bar is the picture's width, 16 pixels: left of it is the rows.
        EXPECT_NE(shot.pixel(kWidth - kCell - 2, kCell / 2), QtPixel(CellColour(UpArrow, Normal)));
    }
}

TEST_F(SkinScrollBarTest, DisabledArrowsAreDrawnFromTheDisabledColumn)
{
    CWnd* tree = SkinnedTree();
    // Only the up arrow is disabled, so the down arrow must still come from the Normal column.
    EXPECT_TRUE(SkinSB_EnableScrollBar(tree->m_hWnd, SB_VERT, ESB_DISABLE_LTUP));
    WindowTesting::ProcessPendingMessages();
    QImage shot = WindowTesting::CaptureWindow(tree->m_hWnd);
    EXPECT_EQ(shot.pixel(kWidth - 8, 8), QtPixel(CellColour(UpArrow, Disabled)));
    EXPECT_EQ(shot.pixel(kWidth - 8, kHeight - 8), QtPixel(CellColour(DownArrow, Normal)));
}

struct InfoCase {
    const char* name;
    SCROLLINFO set;
    // What SkinSB_SetScrollInfo returns: the position after clamping, not the one asked for.
    int result;
    int least, greatest;
    UINT page;
    int position;
};

TEST_F(SkinScrollBarTest, ScrollInfoRoundTrips)
{
    CWnd* tree = SkinnedTree();
    // The cases run in order on one tree, and the last needs the range and page left by the one
    // before it. The greatest position is nMax - nPage + 1: with 0 to 100 and page 10 that is 91,
    // so 95 ends at 91. A range of 0 to 5 holds 6 positions, so page 10 is cut to 6 and only
    // position 0 is left.
    const InfoCase cases[] = {
        {"everything", {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 30, 0}, 30, 0, 100, 10, 30},
        {"position past the last page", {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 95, 0},
         91, 0, 100, 10, 91},
        {"page wider than the range", {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 5, 10, 3, 0},
         0, 0, 5, 6, 0},
        {"range below zero", {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, -50, 50, 1, -20, 0},
         -20, -50, 50, 1, -20},
        {"position alone keeps range and page", {sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 7, 0}, 7, -50, 50, 1, 7},
    };
    for (const InfoCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SkinSB_SetScrollInfo(tree->m_hWnd, SB_VERT, &row.set, TRUE), row.result);
        // The starting values match no expected result, so a field the call leaves unfilled fails
        // its check.
        SCROLLINFO got{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, -1, -1, 999, -1, 0};
        ASSERT_TRUE(SkinSB_GetScrollInfo(tree->m_hWnd, SB_VERT, &got));
        EXPECT_EQ(got.nMin, row.least);
        EXPECT_EQ(got.nMax, row.greatest);
        EXPECT_EQ(got.nPage, row.page);
        EXPECT_EQ(got.nPos, row.position);
    }
}

TEST_F(SkinScrollBarTest, PositionRangeEnableAndShowRoundTrip)
{
    CWnd* tree = SkinnedTree();
    HWND window = tree->m_hWnd;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 200, 20, 40, 0};
    SkinSB_SetScrollInfo(window, SB_VERT, &info, TRUE);

    // Unlike SkinSB_SetScrollInfo, this call returns the position held before it.
    EXPECT_EQ(SkinSB_SetScrollPos(window, SB_VERT, 60, TRUE), 40);
    EXPECT_EQ(SkinSB_GetScrollPos(window, SB_VERT), 60);
    // 500 is cut to the last full page, 200 - 20 + 1 = 181.
    EXPECT_EQ(SkinSB_SetScrollPos(window, SB_VERT, 500, TRUE), 60);
    EXPECT_EQ(SkinSB_GetScrollPos(window, SB_VERT), 181);

    EXPECT_TRUE(SkinSB_SetScrollRange(window, SB_VERT, 10, 90, TRUE));
    int least = -1, greatest = -1;
    EXPECT_TRUE(SkinSB_GetScrollRange(window, SB_VERT, &least, &greatest));
    EXPECT_EQ(least, 10);
    EXPECT_EQ(greatest, 90);
    // The page of 20 outlasts the new range, so the greatest position is now 90 - 20 + 1 = 71 and
    // the old 181 is pulled down to it.
    EXPECT_EQ(SkinSB_GetScrollPos(window, SB_VERT), 71);
    EXPECT_FALSE(SkinSB_GetScrollRange(window, SB_VERT, nullptr, &greatest));

    // The result tells whether the arrows changed, so disabling them twice gives FALSE the second
    // time. The last step enables them again, which the check for the Normal up arrow at the end
    // relies on.
    const struct {
        UINT arrows;
        BOOL result;
    } enables[] = {{ESB_DISABLE_BOTH, TRUE}, {ESB_DISABLE_BOTH, FALSE}, {ESB_ENABLE_BOTH, TRUE}};
    for (const auto& step : enables)
        EXPECT_EQ(SkinSB_EnableScrollBar(window, SB_BOTH, step.arrows), step.result) << step.arrows;

    EXPECT_TRUE(SkinSB_ShowScrollBar(window, SB_VERT, FALSE));
    WindowTesting::ProcessPendingMessages();
    QImage shot = WindowTesting::CaptureWindow(window);
    EXPECT_NE(shot.pixel(kWidth - 8, 8), QtPixel(CellColour(UpArrow, Normal)));
    EXPECT_TRUE(SkinSB_ShowScrollBar(window, SB_VERT, TRUE));
    WindowTesting::ProcessPendingMessages();
    shot = WindowTesting::CaptureWindow(window);
    EXPECT_EQ(shot.pixel(kWidth - 8, 8), QtPixel(CellColour(UpArrow, Normal)));
}

TEST_F(SkinScrollBarTest, WindowsWithoutASkinnedBarAreLeftAlone)
{
    CWnd* plain = Add(kControls[0]);
    HWND window = plain->m_hWnd;
    WindowTesting::ProcessPendingMessages();
    const QImage before = WindowTesting::CaptureWindow(window);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 30, 0};
    ::SetScrollInfo(window, SB_VERT, &info, TRUE);

    EXPECT_FALSE(SkinSB_IsValid(window));
    // 0 and not 30: the refused call does not answer with the standard bar's position.
    EXPECT_EQ(SkinSB_SetScrollInfo(window, SB_VERT, &info, TRUE), 0);
    SCROLLINFO got{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_FALSE(SkinSB_GetScrollInfo(window, SB_VERT, &got));
    EXPECT_EQ(SkinSB_SetScrollPos(window, SB_VERT, 50, TRUE), 0);
    EXPECT_EQ(SkinSB_GetScrollPos(window, SB_VERT), 0);
    EXPECT_FALSE(SkinSB_SetScrollRange(window, SB_VERT, 0, 5, TRUE));
    EXPECT_FALSE(SkinSB_ShowScrollBar(window, SB_VERT, FALSE));
    EXPECT_FALSE(SkinSB_EnableScrollBar(window, SB_VERT, ESB_DISABLE_BOTH));

    // The standard bar kept what the standard call set.
    ASSERT_TRUE(::GetScrollInfo(window, SB_VERT, &got));
    // The refused calls asked for position 50 and a range ending at 5. Seeing 30 and 100 shows
    // that neither reached the standard bar.
    EXPECT_EQ(got.nPos, 30);
    EXPECT_EQ(got.nMax, 100);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(WindowTesting::CaptureWindow(window), before);

    // Nothing that does not scroll takes a skinned bar, nor a picture too
    // small for its cells.
    EXPECT_FALSE(SkinSB_Init(parent.m_hWnd, bitmap));
    EXPECT_FALSE(SkinSB_IsValid(parent.m_hWnd));
    // Three pixels each way cannot give four columns and nine rows even one pixel per cell.
    HBITMAP tiny = CreateBitmapFromImage(QImage(3, 3, QImage::Format_RGB32));
    EXPECT_FALSE(SkinSB_Init(window, tiny));
    EXPECT_FALSE(SkinSB_Init(window, nullptr));
    EXPECT_FALSE(SkinSB_IsValid(window));
    DeleteObject(tiny);
}

// The lobby routes the layer's calls to the skinned bars; the skinned calls
// must never come back through that routing.
int g_routedCalls = 0;

int RoutedSetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    ++g_routedCalls;
    if (SkinSB_IsValid(window))
        return SkinSB_SetScrollInfo(window, bar, info, redraw);
    // Windows without a skinned bar go to the standard function directly, since calling
    // ::SetScrollInfo here would enter this routing again.
    return StandardScrollBarFunctions().setScrollInfo(window, bar, info, redraw);
}

TEST_F(SkinScrollBarTest, SkinnedCallsNeverComeBackThroughTheRouting)
{
    CWnd* tree = SkinnedTree();
    ScrollBarFunctions routing;
    routing.setScrollInfo = RoutedSetScrollInfo;
    ScopedScrollBarFunctions routed(routing);
    // Counting starts after the tree is built and skinned, so calls made during setup are left
    // out.
    g_routedCalls = 0;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 30, 0};
    for (int bar : {SB_VERT, SB_HORZ, SB_CTL})
        ::SetScrollInfo(tree->m_hWnd, bar, &info, TRUE);
    // One count for each bar in the loop. A skinned call that used ::SetScrollInfo itself would
    // raise the number.
    EXPECT_EQ(g_routedCalls, 3);
    EXPECT_EQ(SkinSB_GetScrollPos(tree->m_hWnd, SB_VERT), 30);
}

}
