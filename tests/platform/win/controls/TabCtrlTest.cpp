/*
 * Drives a tab control with clicks, arrow keys and direct calls, and checks the selection, the tab
 * geometry and what the parent is told. Each test first calls Make, which creates the control
 * under the fixture's parent with two tabs; input then goes through the control, and its
 * notifications are read back from the parent by control id. The parent can also answer a
 * notification, which is how a change is refused. A subclass with its own painting shows that
 * drawing can be replaced while the control keeps its layout.
 */
#include <vector>

#include "CDC.h"
#include "CTabCtrl.h"
#include "ControlTestSupport.h"
#include "VirtualKeys.h"

namespace {

// A tab control that paints itself, as a skinned one does.
class PaintedTabs : public CTabCtrl {
public:
    COLORREF fill = RGB(255, 234, 207);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only painting is replaced; other messages still reach the control, so items and their
        // rectangles work as usual. CPaintDC must be constructed even for a plain fill, since it
        // validates the update region and so ends the request to paint.
        if (message != WM_PAINT)
            return CTabCtrl::WindowProc(message, wParam, lParam);
        CPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, fill);
        return 0;
    }
};

class TabCtrlTest : public ControlTest {
protected:
    void Make(CTabCtrl& tabs, DWORD style = 0)
    {
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | style, RECT{10, 10, 310, 110}, &parent, 1016));
        EXPECT_EQ(tabs.InsertItem(0, u"Account"), 0);
        EXPECT_EQ(tabs.InsertItem(1, u"Game id"), 1);
    }
    POINT Centre(CTabCtrl& tabs, int index)
    {
        RECT rect{};
        EXPECT_TRUE(tabs.GetItemRect(index, &rect));
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // Keeps just the two selection codes, in order of arrival, so that other notifications from
    // the control do not disturb the comparisons.
    std::vector<UINT> TabCodes() const
    {
        std::vector<UINT> codes;
        for (UINT code : parent.CodesFrom(1016)) {
            if (code == TCN_SELCHANGE || code == TCN_SELCHANGING)
                codes.push_back(code);
        }
        return codes;
    }

    CTabCtrl tabs;
};

TEST_F(TabCtrlTest, ClicksAndArrowsChooseATabAndTellTheParent)
{
    Make(tabs);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    WindowTesting::Click(tabs, Centre(tabs, 1));
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(TabCodes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    WindowTesting::InjectKey(VK_LEFT);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    WindowTesting::InjectKey(VK_LEFT);   // no tab before the first
    EXPECT_EQ(tabs.GetCurSel(), 0);
    // Two codes from the click and two from the first VK_LEFT; the second VK_LEFT changes nothing
    // and adds none.
    EXPECT_EQ(TabCodes().size(), 4u);

    // Code tells nobody.
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    // SetCurSel returns the previous index, hence 0 above; an index out of range gives -1 and
    // leaves tab 1 selected.
    EXPECT_EQ(tabs.SetCurSel(7), -1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(TabCodes().size(), 4u);
}

TEST_F(TabCtrlTest, TheParentMayRefuseAChange)
{
    Make(tabs);
    // A nonzero answer to TCN_SELCHANGING refuses the change. The comparison yields 1 for that
    // code and 0 for the others, and TCN_SELCHANGE then never follows.
    parent.answerNotify = [](const NMHDR* header) -> LRESULT { return header->code == TCN_SELCHANGING; };
    WindowTesting::Click(tabs, Centre(tabs, 1));
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(TabCodes(), (std::vector<UINT>{TCN_SELCHANGING}));
}

TEST_F(TabCtrlTest, ItemsKeepTextAndDataAndTheSelectionFollowsInsertsAndDeletes)
{
    Make(tabs);
    tabs.SetCurSel(1);
    TCITEM item{TCIF_TEXT | TCIF_PARAM, 0, 0, const_cast<LPTSTR>(u"First"), 0, -1, 77};
    EXPECT_EQ(tabs.InsertItem(0, &item), 0);
    EXPECT_EQ(tabs.GetCurSel(), 2);   // the same tab, one place on
    // Room for three characters and the terminator, so "First" comes back as "Fir".
    WCHAR text[4] = {};
    TCITEM read{TCIF_TEXT | TCIF_PARAM, 0, 0, text, 4, 0, 0};
    ASSERT_TRUE(tabs.GetItem(0, &read));
    EXPECT_EQ(std::u16string(text), u"Fir");   // cut to the buffer
    EXPECT_EQ(read.lParam, 77);
    EXPECT_TRUE(tabs.DeleteItem(0));
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_FALSE(tabs.DeleteItem(5));
    TCHITTESTINFO hit{Centre(tabs, 1), 0};
    EXPECT_EQ(tabs.HitTest(&hit), 1);
    // Inside the 100-pixel-high control but below its row of tabs.
    hit.pt = POINT{5, 90};
    EXPECT_EQ(tabs.HitTest(&hit), -1);
    EXPECT_EQ(hit.flags, TCHT_NOWHERE);
}

TEST_F(TabCtrlTest, FixedSizeAndMinimumWidthShapeTheTabs)
{
    Make(tabs, TCS_FIXEDWIDTH);
    tabs.SetItemSize(CSize(90, 20));
    RECT first{}, second{};
    tabs.GetItemRect(0, &first);
    tabs.GetItemRect(1, &second);
    EXPECT_EQ(first.right - first.left, 90);
    EXPECT_EQ(first.bottom - first.top, 20);
    EXPECT_EQ(second.left, first.right);
    // FALSE turns the control's rectangle into the area left for a page, below the tabs; TRUE
    // reverses it, so the top returns to 0.
    RECT body{0, 0, 300, 100};
    tabs.AdjustRect(FALSE, &body);
    EXPECT_GE(body.top, first.bottom);
    tabs.AdjustRect(TRUE, &body);
    EXPECT_EQ(body.top, 0);
}

TEST_F(TabCtrlTest, ADerivedClassPaintsInsteadAndOwnerDrawnTabsAskTheParent)
{
    PaintedTabs painted;
    Make(painted);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(WindowTesting::PixelAt(painted, Centre(painted, 1)), painted.fill);
    // Both controls use id 1016 and the same rectangle, so this one goes before the next is made.
    painted.DestroyWindow();

    Make(tabs, TCS_OWNERDRAWFIXED);
    tabs.SetCurSel(1);
    // Drops the requests recorded while the control was built, leaving one per tab from the
    // repaint below.
    parent.drawn.clear();
    tabs.Invalidate();
    WindowTesting::ProcessPendingMessages();
    ASSERT_EQ(parent.drawn.size(), 2u);
    EXPECT_EQ(parent.drawn[0].type, UINT(ODT_TAB));
    EXPECT_EQ(parent.drawn[0].state & ODS_SELECTED, 0u);
    EXPECT_EQ(parent.drawn[1].state & ODS_SELECTED, UINT(ODS_SELECTED));
}

}
