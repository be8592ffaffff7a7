/*
 * Checks when a tooltip shows, with which text, and what hides it again. The fixture builds a
 * panel with two tools side by side, one of them with an empty text; injected mouse messages pass
 * through the panel's PreTranslateMessage to the tooltip, and the tests read the current tool
 * back. The panel has to know the tooltip before any mouse message can have an effect.
 */
#include <string>

#include "CToolTipCtrl.h"
#include "ControlTestSupport.h"

namespace {

// A panel that hands its mouse messages to its tooltip, as the item bag does.
class Panel : public CWnd {
public:
    CToolTipCtrl* tips = nullptr;

protected:
    BOOL PreTranslateMessage(MSG* message) override
    {
        // Relayed before normal handling, and the message still goes on to the base class, so the
        // tooltip observes the mouse without consuming it.
        if (tips)
            tips->RelayEvent(message);
        return CWnd::PreTranslateMessage(message);
    }
};

class ToolTipTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ASSERT_TRUE(panel.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 110}, &parent, 5));
        ASSERT_TRUE(tips.Create(&panel));
        // Without an initial delay the text can show as soon as messages are processed.
        tips.SetDelayTime(TTDT_INITIAL, 0);
        panel.tips = &tips;
        RECT left{0, 0, 100, 100};
        tips.AddTool(&panel, u"left slot", &left, 1);
        // The panel is 200 pixels wide, so the tools split it at x = 100: a point at x = 20 is
        // over tool 1, one at x = 150 over tool 2.
        RECT right{100, 0, 200, 100};
        tips.AddTool(&panel, u"", &right, 2);
    }
    void TearDown() override
    {
        // The tooltip is taken down while the panel and the parent still exist.
        tips.Pop();
        tips.DestroyWindow();
        ControlTest::TearDown();
    }
    // The text that shows now; empty when none does.
    std::u16string Showing() const
    {
        WCHAR text[80] = {};
        TOOLINFO info{};
        info.cbSize = sizeof(info);
        info.lpszText = text;
        return tips.GetCurrentTool(&info) ? std::u16string(text) : std::u16string();
    }
    // Lets the initial delay pass until `text` shows.
    bool Shows(const std::u16string& text)
    {
        // Processes messages until the text matches; false means it did not appear within the
        // limit.
        return WindowTesting::ProcessUntil([&] { return Showing() == text; }, 2000);
    }

    Panel panel;
    CToolTipCtrl tips;
};

TEST_F(ToolTipTest, RestingOverAToolShowsItsTextUntilAPressOrLeaving)
{
    WindowTesting::InjectMouse(panel, WM_MOUSEMOVE, POINT{20, 20});
    EXPECT_TRUE(Shows(u"left slot"));
    // Changes the text of the tool that is showing, so the new text must appear without another
    // mouse move.
    tips.UpdateTipText(u"sword", &panel, 1);
    EXPECT_EQ(Showing(), u"sword");
    WindowTesting::InjectMouse(panel, WM_LBUTTONDOWN, POINT{20, 20}, MK_LBUTTON);
    EXPECT_EQ(Showing(), u"");
    WindowTesting::InjectMouse(panel, WM_LBUTTONUP, POINT{20, 20});

    // Onto the tool with an empty text: nothing shows.
    WindowTesting::InjectMouse(panel, WM_MOUSEMOVE, POINT{150, 20});
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(Showing(), u"");
    tips.UpdateTipText(u"shield", &panel, 2);
    // Leaves tool 2 and enters it again, so that the tooltip meets it afresh with its new text.
    WindowTesting::InjectMouse(panel, WM_MOUSEMOVE, POINT{20, 20});
    WindowTesting::InjectMouse(panel, WM_MOUSEMOVE, POINT{150, 20});
    EXPECT_TRUE(Shows(u"shield"));
    TOOLINFO info{};
    ASSERT_TRUE(tips.GetCurrentTool(&info));
    EXPECT_EQ(info.hwnd, panel.m_hWnd);
    EXPECT_EQ(info.uId, UINT_PTR(2));
}

TEST_F(ToolTipTest, AnInactiveTooltipShowsNothing)
{
    tips.Activate(FALSE);
    WindowTesting::InjectMouse(panel, WM_MOUSEMOVE, POINT{20, 20});
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(Showing(), u"");
    // Deactivating hides the tooltip but keeps its tools and their texts.
    EXPECT_EQ(tips.GetToolCount(), 2);
    CString text;
    tips.GetText(text, &panel, 1);
    EXPECT_EQ(text, CString(u"left slot"));
    tips.DelTool(&panel, 1);
    EXPECT_EQ(tips.GetToolCount(), 1);
}

}
