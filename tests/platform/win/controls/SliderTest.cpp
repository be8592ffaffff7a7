/*
 * Checks a slider moved by keys, by dragging, by clicks beside the thumb and by code. Unlike the
 * scroll bar control, the slider changes its own position on user input and then tells the parent,
 * while changes made by code stay silent. The tests compare the position with the list of codes
 * the parent recorded.
 */
#include <vector>

#include "CSliderCtrl.h"
#include "ControlTestSupport.h"
#include "VirtualKeys.h"

namespace {

class SliderTest : public ControlTest {
protected:
    void Make(DWORD style = TBS_HORZ)
    {
        ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | style, RECT{10, 10, 226, 40}, &parent, 900));
        // The range goes first because positions are held inside it.
        slider.SetRange(0, 100);
        slider.SetPos(50);
        slider.SetPageSize(10);
    }
    // Asks the control where its thumb is now, so the result is stale once the position changes.
    POINT ThumbCentre()
    {
        RECT thumb{};
        slider.GetThumbRect(&thumb);
        return POINT{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    }
    // The codes told to the parent, with the position where it is carried.
    std::vector<std::pair<UINT, int>> Told() const
    {
        std::vector<std::pair<UINT, int>> told;
        for (const ScrollEvent& event : parent.scrolls) {
            // Also checks on the way that each notice names this slider as its sender.
            EXPECT_EQ(event.from, slider.m_hWnd);
            told.emplace_back(event.code, event.position);
        }
        return told;
    }

    CSliderCtrl slider;
};

using Codes = std::vector<std::pair<UINT, int>>;

TEST_F(SliderTest, KeysMoveByLinePageAndToTheEndsAndTellTheParent)
{
    Make();
    slider.SetFocus();
    struct Row {
        UINT key;
        UINT code;
        int position;
    };
    // The rows build on each other, starting from 50: each position follows from the one before.
    // The second VK_RIGHT finds the slider at 100 already; it stays there, yet the parent is still
    // told.
    const Row rows[] = {
        {VK_RIGHT, TB_LINEDOWN, 51}, {VK_LEFT, TB_LINEUP, 50}, {VK_NEXT, TB_PAGEDOWN, 60},
        {VK_PRIOR, TB_PAGEUP, 50},   {VK_END, TB_BOTTOM, 100}, {VK_RIGHT, TB_LINEDOWN, 100},
        {VK_HOME, TB_TOP, 0},
    };
    for (const Row& row : rows) {
        parent.scrolls.clear();
        WindowTesting::InjectKey(row.key);
        EXPECT_EQ(slider.GetPos(), row.position) << row.key;
        EXPECT_EQ(Told(), (Codes{{row.code, 0}, {TB_ENDTRACK, 0}})) << row.key;
    }
}

TEST_F(SliderTest, DraggingTheThumbTracksAndEndsWithThePosition)
{
    Make();
    RECT channel{};
    slider.GetChannelRect(&channel);
    POINT start = ThumbCentre();
    // A quarter of the way along the channel stands for 25 in the range 0 to 100.
    int quarter = channel.left + (channel.right - channel.left) / 4;
    WindowTesting::InjectMouse(slider, WM_LBUTTONDOWN, start, MK_LBUTTON);
    WindowTesting::InjectMouse(slider, WM_MOUSEMOVE, POINT{quarter, start.y}, MK_LBUTTON);
    WindowTesting::InjectMouse(slider, WM_MOUSEMOVE, POINT{-50, start.y}, MK_LBUTTON);   // past the end
    WindowTesting::InjectMouse(slider, WM_LBUTTONUP, POINT{-50, start.y});
    EXPECT_EQ(slider.GetPos(), 0);
    EXPECT_EQ(Told(), (Codes{{TB_THUMBTRACK, 25}, {TB_THUMBTRACK, 0}, {TB_THUMBPOSITION, 0}, {TB_ENDTRACK, 0}}));
}

TEST_F(SliderTest, AClickBesideTheThumbMovesAPageTowardsIt)
{
    Make();
    POINT thumb = ThumbCentre();
    // The distance does not matter: 40 pixels to the right moves one page of 10, from 50 to 60,
    // and the click further off on the left moves one page back.
    WindowTesting::Click(slider, POINT{thumb.x + 40, thumb.y});
    EXPECT_EQ(slider.GetPos(), 60);
    WindowTesting::Click(slider, POINT{thumb.x - 60, thumb.y});
    EXPECT_EQ(slider.GetPos(), 50);
    EXPECT_EQ(Told(), (Codes{{TB_PAGEDOWN, 0}, {TB_ENDTRACK, 0}, {TB_PAGEUP, 0}, {TB_ENDTRACK, 0}}));
}

TEST_F(SliderTest, CodeKeepsThePositionInTheRangeAndTellsNobody)
{
    Make(TBS_VERT);
    slider.SetPos(500);
    EXPECT_EQ(slider.GetPos(), 100);
    // Shrinking the range pulls the position along, from 100 to the new end, 40.
    slider.SetRange(10, 40);
    EXPECT_EQ(slider.GetPos(), 40);
    int least = 0, greatest = 0;
    slider.GetRange(least, greatest);
    EXPECT_EQ(std::pair(least, greatest), std::pair(10, 40));
    EXPECT_EQ(slider.SetPageSize(5), 10);
    EXPECT_TRUE(parent.scrolls.empty());
    slider.SetFocus();
    // The slider was made vertical, so its notices arrive as WM_VSCROLL. This key is also the
    // first thing here that tells the parent anything.
    WindowTesting::InjectKey(VK_DOWN);
    ASSERT_FALSE(parent.scrolls.empty());
    EXPECT_EQ(parent.scrolls.front().message, WM_VSCROLL);
}

}
