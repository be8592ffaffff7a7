/*
 * Creates buttons and a static as children of a test window, drives them with injected mouse,
 * keyboard and message input, and checks what reaches the parent. The shared `parent` keeps the
 * notifications, looked up by control id, and the owner-draw requests, and it answers colour
 * queries through a handler a test can set. Painting happens while pending messages are processed,
 * so a test runs them before it looks at a draw request or a pixel. Both records grow through a
 * test, so later counts include earlier clicks.
 */
#include <vector>

#include "CButton.h"
#include "CDC.h"
#include "CStatic.h"
#include "ControlTestSupport.h"
#include "VirtualKeys.h"
#include "WindowApi.h"

namespace {

// Turns a position and size into the edges a RECT holds: Box(20, 20, 80, 24) gives {20, 20, 100,
// 44}.
RECT Box(int x, int y, int width, int height)
{
    return RECT{x, y, x + width, y + height};
}

using ButtonTest = ControlTest;

TEST_F(ButtonTest, ClickAtAPointSendsClickedWithItsIdOnlyWhenReleasedInside)
{
    CButton button;
    ASSERT_TRUE(button.Create(u"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, Box(20, 20, 80, 24), &parent, 1001));

    // The point is relative to the button, not to the parent, where (10, 10) would miss a button
    // placed at (20, 20).
    WindowTesting::Click(button, POINT{10, 10});
    ASSERT_EQ(parent.CodesFrom(1001), std::vector<UINT>{BN_CLICKED});
    EXPECT_EQ(parent.notifications[0].from, button.m_hWnd);

    // Pressed, dragged off and released outside: no click.
    WindowTesting::InjectMouse(button, WM_LBUTTONDOWN, POINT{10, 10}, MK_LBUTTON);
    // The button is 80 wide, so x = 200 is well outside. MK_LBUTTON says the mouse button is still
    // held during the move; the release comes without it.
    WindowTesting::InjectMouse(button, WM_MOUSEMOVE, POINT{200, 10}, MK_LBUTTON);
    WindowTesting::InjectMouse(button, WM_LBUTTONUP, POINT{200, 10});
    EXPECT_EQ(parent.CodesFrom(1001).size(), 1u);

    button.SendMessage(BM_CLICK);
    EXPECT_EQ(parent.CodesFrom(1001).size(), 2u);
}

TEST_F(ButtonTest, AutoCheckBoxTogglesAndPlainCheckBoxLeavesItToTheParent)
{
    CButton autoBox, plainBox;
    ASSERT_TRUE(autoBox.Create(u"a", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, Box(10, 60, 100, 20), &parent, 1));
    ASSERT_TRUE(plainBox.Create(u"b", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, Box(10, 90, 100, 20), &parent, 2));

    WindowTesting::Click(autoBox, POINT{5, 5});
    WindowTesting::Click(plainBox, POINT{5, 5});
    // Both boxes got the same click. The automatic one changed its own check, while the plain one
    // only notified the parent, whose code would have to set it.
    EXPECT_EQ(autoBox.GetCheck(), BST_CHECKED);
    EXPECT_EQ(plainBox.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(parent.CodesFrom(2), std::vector<UINT>{BN_CLICKED});

    // Code setting the check tells nobody.
    plainBox.SetCheck(BST_CHECKED);
    EXPECT_EQ(plainBox.GetCheck(), BST_CHECKED);
    EXPECT_EQ(parent.CodesFrom(2).size(), 1u);
    WindowTesting::Click(autoBox, POINT{5, 5});
    EXPECT_EQ(autoBox.GetCheck(), BST_UNCHECKED);
}

TEST_F(ButtonTest, AutoRadioButtonsUncheckTheOthersOfTheirGroupOnly)
{
    CButton radios[5];
    // Two groups: 0-2 and 3-4.
    for (int i = 0; i < 5; ++i) {
        // WS_GROUP marks the first button of a group, which runs up to the next control with that
        // style. Without it on button 3, all five would form one group.
        DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | ((i == 0 || i == 3) ? WS_GROUP : 0);
        ASSERT_TRUE(radios[i].Create(u"r", style, Box(10, 10 + 25 * i, 100, 20), &parent, UINT(10 + i)));
    }
    // Button 3 is checked first, so the later clicks in the other group could wrongly clear it.
    // Clicking 2 after 0 then moves the check inside the first group, which leaves 2 and 3
    // checked.
    WindowTesting::Click(radios[3], POINT{5, 5});
    WindowTesting::Click(radios[0], POINT{5, 5});
    WindowTesting::Click(radios[2], POINT{5, 5});

    std::vector<int> checks;
    for (CButton& radio : radios)
        checks.push_back(radio.GetCheck());
    EXPECT_EQ(checks, (std::vector<int>{0, 0, 1, 1, 0}));
}

TEST_F(ButtonTest, OwnerDrawnButtonIsDrawnByItsParentWithTheStateBits)
{
    CButton button;
    ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, Box(20, 20, 60, 30), &parent, 77));
    WindowTesting::ProcessPendingMessages();
    ASSERT_FALSE(parent.drawn.empty());
    EXPECT_EQ(parent.drawn.back().type, ODT_BUTTON);
    EXPECT_EQ(parent.drawn.back().id, 77u);
    EXPECT_EQ(parent.drawn.back().action, UINT(ODA_DRAWENTIRE));
    // Only these three bits are compared, so other state bits may be set without failing the test.
    EXPECT_EQ(parent.drawn.back().state & (ODS_SELECTED | ODS_FOCUS | ODS_DISABLED), 0u);

    WindowTesting::InjectMouse(button, WM_LBUTTONDOWN, POINT{5, 5}, MK_LBUTTON);
    WindowTesting::ProcessPendingMessages();
    // Pressing the mouse does two things: it gives the button the focus and shows it as pushed.
    EXPECT_EQ(parent.drawn.back().state & (ODS_SELECTED | ODS_FOCUS), UINT(ODS_SELECTED | ODS_FOCUS));

    WindowTesting::InjectMouse(button, WM_LBUTTONUP, POINT{5, 5});
    WindowTesting::ProcessPendingMessages();
    // Releasing clears the pushed state but leaves the focus. It also completes the one click
    // counted at the end.
    EXPECT_EQ(parent.drawn.back().state & (ODS_SELECTED | ODS_FOCUS), UINT(ODS_FOCUS));

    button.EnableWindow(FALSE);
    WindowTesting::ProcessPendingMessages();
    // A disabled button cannot keep the focus, so ODS_FOCUS must go as ODS_DISABLED appears.
    EXPECT_EQ(parent.drawn.back().state & (ODS_DISABLED | ODS_FOCUS), UINT(ODS_DISABLED));
    EXPECT_EQ(parent.CodesFrom(77), std::vector<UINT>{BN_CLICKED});
}

TEST_F(ButtonTest, SpaceBarClicksTheFocusedButton)
{
    CButton button;
    ASSERT_TRUE(button.Create(u"Go", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, Box(20, 20, 60, 24), &parent, 5));
    // InjectKey names no window, so the key goes to whichever control has the focus.
    button.SetFocus();
    WindowTesting::InjectKey(VK_SPACE, u" ");
    EXPECT_EQ(parent.CodesFrom(5), std::vector<UINT>{BN_CLICKED});
    // A dialog uses this bit to find out which button is its default one.
    EXPECT_EQ(button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON, LRESULT(DLGC_DEFPUSHBUTTON));
}

TEST_F(ButtonTest, StaticUsesTheParentsColoursAndStaysTransparentWithAHollowBrush)
{
    // The parent paints itself green so a transparent static shows it.
    CBrush parentBrush(RGB(0, 128, 0));
    CBrush labelBrush(RGB(0, 0, 255));
    // The handler captures this by reference, so changing it later changes the brush returned at
    // the next paint.
    bool hollow = false;
    std::vector<HWND> asked;
    parent.onCtlColor = [&](UINT message, HDC dc, HWND control) -> LRESULT {
        asked.push_back(control);
        SetTextColor(dc, RGB(255, 0, 0));
        if (hollow) {
            SetBkMode(dc, TRANSPARENT);
            // A null brush fills nothing, so whatever the parent painted stays visible behind the
            // label.
            return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        }
        return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(labelBrush.m_hObject));
    };
    CDC* dc = parent.GetDC();
    RECT all{0, 0, 600, 400};
    dc->FillRect(&all, &parentBrush);
    parent.ReleaseDC(dc);

    CStatic label;
    ASSERT_TRUE(label.Create(u"x", WS_CHILD | WS_VISIBLE | SS_CENTER, Box(100, 100, 50, 20), &parent, 9));
    WindowTesting::ProcessPendingMessages();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), label.m_hWnd);
    // The text is centred, so a pixel near the corner shows the background and not the letter.
    EXPECT_EQ(WindowTesting::PixelAt(label, POINT{1, 1}), RGB(0, 0, 255));

    hollow = true;
    // Changing the flag repaints nothing by itself; the label must be invalidated to ask for its
    // colours again.
    label.Invalidate();
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(WindowTesting::PixelAt(label, POINT{1, 1}), RGB(0, 128, 0));
}

}
