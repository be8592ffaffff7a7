// The logon-mode tabs: the selection a click makes and the notification it
// sends, a dialog switching modes on it, and the painted tabs and page.
#include <gtest/gtest.h>

#include "CEdit.h"
#include "CSkinAttribute.h"
#include "LogonWidgetParent.h"
#include "TabCtrlLogon.h"

namespace {

constexpr UINT kModeTab = 1016;
constexpr UINT kAccountBox = 1004;
constexpr UINT kIdBox = 1033;
// Images/skin.ini of the test's program folder gives this LOGON_BKCOLOR.
constexpr COLORREF kTestBackground = 0xFFE8CC;

// The tabs as the logon dialog sets them up.
void AddModeTabs(CTabCtrlLogon& tab)
{
    tab.InsertItem(0, u"帐号登录");
    tab.InsertItem(1, u"ＩＤ登录");
    CRect client;
    tab.GetClientRect(&client);
    // The tabs must be inserted first, since their count is the divisor. With two tabs in a client
    // area 120 high the width is 120 / 2 + 35 = 95. It is the height that is divided here, not the
    // width.
    const int width = client.Height() / tab.GetItemCount() + 35;
    tab.SetMinTabWidth(width);
    tab.SetItemSize(CSize(width, 20));
}

class TabCtrlLogonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateFrame(Rect(0, 0, 320, 200)));
        ASSERT_TRUE(tab.Create(WS_VISIBLE, Rect(20, 20, 280, 140), &parent, kModeTab));
        AddModeTabs(tab);
        WindowTesting::ProcessPendingMessages();
    }
    // Destroying the parent destroys the tab's window with it, so the tab needs no call of its
    // own.
    void TearDown() override { parent.DestroyWindow(); }

    // Asks the control for the tab's rectangle and so follows its real layout; it works only once
    // SetUp has added the tabs.
    POINT Inside(int index) const
    {
        CRect rect;
        tab.GetItemRect(index, &rect);
        return rect.CenterPoint();
    }

    NotificationRecorder parent;
    CTabCtrlLogon tab;
};

TEST_F(TabCtrlLogonTest, ClickOnAnotherTabSelectsItAndTellsTheParent)
{
    // An empty list of codes means that the click must not report a selection change.
    struct Step {
        const char* what;
        POINT point;
        int selected;
        std::vector<UINT> codes;
    };
    // The steps build on one another: each starts from the selection the one before it left. The
    // second therefore clicks a tab that is already selected, and the third must leave tab 1
    // selected.
    const Step steps[] = {
        {"the id tab", Inside(1), 1, {TCN_SELCHANGING, TCN_SELCHANGE}},
        {"the id tab again", Inside(1), 1, {}},
        {"the page below the tabs", POINT{100, 80}, 1, {}},
        {"the account tab", Inside(0), 0, {TCN_SELCHANGING, TCN_SELCHANGE}},
    };
    EXPECT_EQ(tab.GetCurSel(), 0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Leaves only this step's notifications in the list, so codes from an earlier click can't
        // satisfy a later step.
        parent.notifications.clear();
        WindowTesting::Click(tab, step.point);
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(tab.GetCurSel(), step.selected);
        std::vector<UINT> codes;
        for (const ReceivedNotification& entry : parent.notifications) {
            EXPECT_EQ(entry.message, UINT(WM_NOTIFY));
            EXPECT_EQ(entry.id, kModeTab);
            // Other codes may arrive and are left out of the comparison, but they too must be
            // WM_NOTIFY messages with the tab's id.
            if (entry.code == TCN_SELCHANGING || entry.code == TCN_SELCHANGE)
                codes.push_back(entry.code);
        }
        EXPECT_EQ(codes, step.codes);
    }
    parent.notifications.clear();
    // SetCurSel returns the previous selection, 0 after the last step. Index 5 doesn't exist, so
    // that call returns -1 and leaves tab 1 selected.
    EXPECT_EQ(tab.SetCurSel(1), 0);
    EXPECT_EQ(tab.SetCurSel(5), -1);
    EXPECT_EQ(tab.GetCurSel(), 1);
    EXPECT_TRUE(parent.notifications.empty()) << "a selection by code is not reported";
}

// A dialog that switches its logon mode on the tab's change, as the logon
// dialog does: the account box for tab 0, the id box for tab 1.
class ModeDialogStandIn : public FrameStandIn {
public:
    CTabCtrlLogon tab;
    CEdit account;
    CEdit id;
    int mode = 0;

    const MessageMap* GetMessageMap() const override
    {
        // Chains to the base class's map, so messages without a route here still reach
        // FrameStandIn's handlers. Being static, the map is built once and its address stays valid
        // after the return.
        static const MessageMap map(FrameStandIn::GetMessageMap(), {
            Route::Notify(TCN_SELCHANGE, kModeTab, &ModeDialogStandIn::OnModeTabChanged),
        });
        return &map;
    }

private:
    void OnModeTabChanged(NMHDR*, LRESULT* result)
    {
        // TCN_SELCHANGE is sent after the selection has changed, so the control already gives the
        // new tab. With no tab selected it gives -1, and mode and boxes stay as they are.
        const int selected = tab.GetCurSel();
        if (selected == 0 || selected == 1) {
            mode = selected;
            account.ShowWindow(mode == 0 ? SW_SHOW : SW_HIDE);
            id.ShowWindow(mode == 1 ? SW_SHOW : SW_HIDE);
        }
        *result = 0;
    }
};

TEST(TabCtrlLogonModeTest, TheIdTabHidesTheAccountBoxAndTheAccountTabBringsItBack)
{
    ModeDialogStandIn dialog;
    ASSERT_TRUE(dialog.CreateFrame(Rect(0, 0, 320, 200)));
    ASSERT_TRUE(dialog.tab.Create(WS_VISIBLE, Rect(20, 20, 280, 140), &dialog, kModeTab));
    ASSERT_TRUE(dialog.account.Create(WS_VISIBLE | ES_AUTOHSCROLL, Rect(40, 60, 240, 84), &dialog, kAccountBox));
    // Made without WS_VISIBLE to match the starting mode 0. It has the same rectangle as the
    // account box, so just one of the two may be visible at a time.
    ASSERT_TRUE(dialog.id.Create(ES_AUTOHSCROLL, Rect(40, 60, 240, 84), &dialog, kIdBox));
    AddModeTabs(dialog.tab);
    // Gives the box a text that has to survive being hidden, which shows that a mode switch
    // neither clears nor recreates it.
    dialog.account.SetWindowText(u"jolvo_player");
    WindowTesting::ProcessPendingMessages();

    CRect idTab;
    dialog.tab.GetItemRect(1, &idTab);
    WindowTesting::Click(dialog.tab, idTab.CenterPoint());
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(dialog.mode, 1);
    EXPECT_FALSE(dialog.account.IsWindowVisible());
    EXPECT_TRUE(dialog.id.IsWindowVisible());

    CRect accountTab;
    dialog.tab.GetItemRect(0, &accountTab);
    WindowTesting::Click(dialog.tab, accountTab.CenterPoint());
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(dialog.mode, 0);
    EXPECT_TRUE(dialog.account.IsWindowVisible());
    EXPECT_FALSE(dialog.id.IsWindowVisible());
    CString text;
    dialog.account.GetWindowText(text);
    EXPECT_EQ(text, CString(u"jolvo_player"));
    // Ends the windows while the dialog's member objects still exist.
    dialog.DestroyWindow();
}

TEST_F(TabCtrlLogonTest, PaintsTheBandThePageAndTabsWithCutCorners)
{
    EXPECT_EQ(tab.BackgroundColour(), kTestBackground);
    const QImage shown = WindowTesting::CaptureWindow(tab);
    ASSERT_EQ(shown.size(), QSize(260, 120));
    // Read from the current look and not written as a number, so the outline probes follow the
    // skin in use.
    const COLORREF frame = CSkinAttribute::Look().frame;
    CRect first;
    tab.GetItemRect(0, &first);
    CRect second;
    tab.GetItemRect(1, &second);
    // Two probes sit at x 255 and expect band and page frame there, so the tabs must end well
    // before that column.
    ASSERT_LT(second.right, 250);

    struct Probe {
        const char* what;
        QPoint point;
        COLORREF colour;
    };
    // Each point is picked to tell one painted part from its neighbours. The last row of the 120
    // is 119, where the page's lower frame lies. The second tab's outline is probed at
    // second.right, the column just past its rectangle. The two cut corners differ: the first
    // tab's shows the page's colour, the second's the band's.
    const Probe probes[] = {
        {"band right of the tabs", QPoint(255, 8), kTestBackground},
        {"page", QPoint(130, 80), 0xFFF0F0},
        {"page frame top", QPoint(255, 18), frame},
        {"page frame left", QPoint(0, 80), frame},
        {"page frame bottom", QPoint(130, 119), frame},
        {"tab outline left", QPoint(first.left, 10), frame},
        {"tab outline top", QPoint(first.left + 5, first.top), frame},
        {"tab cut corner", QPoint(first.left, first.top), 0xFFF0F0},
        {"tab inside", QPoint(first.left + 3, first.top + 2), 0xFFF0F0},
        {"second tab outline right", QPoint(second.right, 10), frame},
        {"second tab cut corner", QPoint(second.right, second.top), kTestBackground},
        {"band above the tabs", QPoint(first.left + 5, 0), kTestBackground},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(ColourOf(shown.pixel(probe.point)), probe.colour) << probe.what;
}

}
