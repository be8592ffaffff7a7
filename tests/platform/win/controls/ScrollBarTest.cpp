/*
 * Checks scroll bars at three levels: the arithmetic that keeps page and position in range, the
 * calls for a window's own bars, and a separate bar control worked with the mouse. Both the window
 * calls and the control's methods go through a replaceable table of functions, which one test
 * swaps for a limited scope. User actions on the control only tell the parent; the position
 * changes when code sets it.
 */
#include <vector>

#include "CScrollBar.h"
#include "ControlTestSupport.h"
#include "ScrollFunctions.h"

namespace {

TEST(ScrollStateTest, PageAndPositionStayWithinTheRange)
{
    struct Row {
        const char* name;
        SCROLLINFO info;
        UINT page;
        int position;
    };
    // The greatest position is the range's end less the page plus one: 99 - 10 + 1 = 90, so 95
    // becomes 90. A page of 50 over the ten values 0 to 9 is cut to 10, which leaves 0 as the one
    // position. The widest range holds 2^32 values, a count that does not fit in 32 bits.
    const Row rows[] = {
        {"position within", {sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 40, 0}, 10, 40},
        {"position past the last page", {sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 95, 0}, 10, 90},
        {"position before the least", {sizeof(SCROLLINFO), SIF_ALL, 10, 20, 0, 3, 0}, 0, 10},
        {"page larger than the range", {sizeof(SCROLLINFO), SIF_ALL, 0, 9, 50, 5, 0}, 10, 0},
        {"widest range", {sizeof(SCROLLINFO), SIF_ALL, INT32_MIN, INT32_MAX, 0, 7, 0}, 0, 7},
    };
    for (const Row& row : rows) {
        ScrollState state;
        EXPECT_EQ(state.Apply(row.info), row.position) << row.name;
        EXPECT_EQ(state.page, row.page) << row.name;
    }
    ScrollState state;
    state.Apply({sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 50, 0});
    // Only the range is flagged, so the page of 10 stays and the zeros in the other fields are
    // ignored: 20 - 10 + 1 = 11.
    state.Apply({sizeof(SCROLLINFO), SIF_RANGE, 0, 20, 0, 0, 0});   // the position follows a smaller range
    EXPECT_EQ(state.position, 11);
}

int g_redirectedPositions = 0;
// Stores one more than it was asked to, so a position that is off by one proves the call came
// through here. It forwards to the standard table because SetScrollPos itself would lead back into
// this function while it is installed.
int CountingSetScrollPos(HWND window, int bar, int position, BOOL redraw)
{
    ++g_redirectedPositions;
    return StandardScrollBarFunctions().setScrollPos(window, bar, position + 1, redraw);
}

class ScrollBarTest : public ControlTest {
protected:
    // The bars are 16 pixels high, so 8 is halfway down and only the offset along the bar matters.
    POINT Along(int offset) const { return POINT{offset, 8}; }
};

TEST_F(ScrollBarTest, AWindowsOwnBarsKeepTheirValuesAndShowInTheStyle)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 199, 50, 120, 0};
    EXPECT_EQ(SetScrollInfo(parent, SB_VERT, &info, TRUE), 120);
    // SetScrollPos returns the position before the call, 120. The 500 is held at 199 - 50 + 1 =
    // 150, as the next line reads.
    EXPECT_EQ(SetScrollPos(parent, SB_VERT, 500, TRUE), 120);
    EXPECT_EQ(GetScrollPos(parent, SB_VERT), 150);
    EXPECT_EQ(GetScrollPos(parent, SB_HORZ), 0);   // the other bar is apart
    int least = -1, greatest = -1;
    ASSERT_TRUE(GetScrollRange(parent, SB_VERT, &least, &greatest));
    EXPECT_EQ(std::pair(least, greatest), std::pair(0, 199));
    SCROLLINFO read{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(parent, SB_VERT, &read));
    EXPECT_EQ(read.nPage, 50u);

    ShowScrollBar(parent, SB_BOTH, TRUE);
    EXPECT_EQ(parent.GetStyle() & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL);
    ShowScrollBar(parent, SB_HORZ, FALSE);
    EXPECT_EQ(parent.GetStyle() & (WS_HSCROLL | WS_VSCROLL), WS_VSCROLL);
    EXPECT_TRUE(EnableScrollBar(parent, SB_VERT, ESB_DISABLE_BOTH));
    EXPECT_FALSE(EnableScrollBar(parent, SB_VERT, ESB_DISABLE_BOTH));   // nothing to change
    EXPECT_FALSE(GetScrollInfo(nullptr, SB_VERT, &read));
}

TEST_F(ScrollBarTest, AReplacementTakesOverTheCallsItSetsUntilItIsUndone)
{
    g_redirectedPositions = 0;
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, RECT{10, 10, 210, 26}, &parent, 950));
    bar.SetScrollRange(0, 100);
    SetScrollRange(parent, SB_VERT, 0, 100, FALSE);
    {
        ScrollBarFunctions hooks;
        // Only this entry is set; the others fall back to the standard functions, as the
        // getScrollPos check at the end of the block confirms.
        hooks.setScrollPos = CountingSetScrollPos;
        ScopedScrollBarFunctions redirect(hooks);
        SetScrollPos(parent, SB_VERT, 10, FALSE);
        bar.SetScrollPos(20);   // the control's methods go through the calls too
        EXPECT_EQ(g_redirectedPositions, 2);
        EXPECT_EQ(GetScrollPos(parent, SB_VERT), 11);
        EXPECT_EQ(bar.GetScrollPos(), 21);
        EXPECT_EQ(CurrentScrollBarFunctions().getScrollPos, StandardScrollBarFunctions().getScrollPos);
    }
    // The redirection ended with the block above, so 30 is stored as it is and the counter stays
    // at 2.
    bar.SetScrollPos(30);
    EXPECT_EQ(bar.GetScrollPos(), 30);
    EXPECT_EQ(g_redirectedPositions, 2);
}

TEST_F(ScrollBarTest, ClicksAndDragsTellTheParentWhichMovesThePosition)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, RECT{10, 10, 226, 26}, &parent, 950));
    // 216 pixels: arrows of 16, a track of 184, a thumb of a quarter.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 25, 0, 0};
    bar.SetScrollInfo(&info);
    EXPECT_EQ(bar.GetScrollLimit(), 75);
    // Each press is paired with a release, because the release is what brings SB_ENDSCROLL.
    auto click = [&](int x) {
        WindowTesting::InjectMouse(bar, WM_LBUTTONDOWN, Along(x), MK_LBUTTON);
        WindowTesting::InjectMouse(bar, WM_LBUTTONUP, Along(x));
    };
    click(5);     // left arrow
    click(210);   // right arrow
    click(150);   // the track after the thumb
    // The parent here never moves the bar, so the test does. At 75 the 46 pixel thumb covers 154
    // to 200, which puts 30 on the track before it.
    bar.SetScrollPos(75);
    click(30);    // the track before the thumb
    using Codes = std::vector<std::pair<UINT, int>>;
    Codes told;
    for (const ScrollEvent& event : parent.scrolls)
        told.emplace_back(event.code, event.position);
    // Line and page codes carry 0 as the position even when the bar stands at 75, as it does for
    // SB_PAGEUP.
    EXPECT_EQ(told, (Codes{{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0},
                           {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(bar.GetScrollPos(), 75);   // the bar waits for its parent

    parent.scrolls.clear();
    bar.SetScrollPos(0);
    WindowTesting::InjectMouse(bar, WM_LBUTTONDOWN, Along(20), MK_LBUTTON);   // on the thumb
    // The room is the track less the thumb, 184 - 46 = 138 pixels for 75 positions. Moving 69
    // gives 37.5, told as 38; the move to 400 runs past the end and is held at 75.
    WindowTesting::InjectMouse(bar, WM_MOUSEMOVE, Along(20 + 69), MK_LBUTTON);   // half of the room (138)
    WindowTesting::InjectMouse(bar, WM_MOUSEMOVE, Along(400), MK_LBUTTON);
    WindowTesting::InjectMouse(bar, WM_LBUTTONUP, Along(400));
    told.clear();
    for (const ScrollEvent& event : parent.scrolls)
        told.emplace_back(event.code, event.position);
    EXPECT_EQ(told, (Codes{{SB_THUMBTRACK, 38}, {SB_THUMBTRACK, 75}, {SB_THUMBPOSITION, 75}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(parent.scrolls.front().message, WM_HSCROLL);
    EXPECT_EQ(parent.scrolls.front().from, bar.m_hWnd);
}

}
