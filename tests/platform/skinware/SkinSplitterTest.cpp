// The splitter bar: drops clamped to its range, drops in place, a
// disabled bar, a drag cut short, and the centre button.
#include "CSkinSplitter.h"
#include "SkinTestSupport.h"
#include "WindowApi.h"

namespace {

// For a button call only `button` carries meaning and the other fields are 0; the button itself is
// kept in RecordingSink::lastButton.
struct SinkCall {
    bool button;
    UINT id;
    int x;
    int y;
};

class RecordingSink : public ISplitterSink {
public:
    std::vector<SinkCall> calls;
    CSkinButton* lastButton = nullptr;

    bool OnSplitterButton(CSkinSplitter*, CSkinButton* button) override
    {
        lastButton = button;
        calls.push_back({true, 0, 0, 0});
        return true;
    }
    bool OnSplitterEvent(CSkinSplitter*, UINT id, int x, int y) override
    {
        calls.push_back({false, id, x, y});
        return true;
    }
};

class SkinSplitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Make());
        ASSERT_TRUE(splitter.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{96, 0, 104, 300}, &parent, 1044));
        splitter.SetSplitterSink(&sink);
        splitter.SetRange(50, 200);
    }
    void TearDown() override
    {
        // The bar is destroyed while its parent and sink still exist.
        splitter.DestroyWindow();
        parent.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
    }

    // Presses at the bar's centre and releases at parent x `dropX`.
    void Drag(int dropX)
    {
        WindowTesting::InjectMouse(splitter.m_hWnd, WM_LBUTTONDOWN, {4, 100}, MK_LBUTTON);
        // Mouse positions are relative to the bar, so the parent x is turned into one: with the
        // bar at 96, a drop at 150 is released at 54. The place is read anew because earlier drags
        // may have moved the bar.
        RECT place = Place();
        POINT release{dropX - place.left, 100};
        WindowTesting::InjectMouse(splitter.m_hWnd, WM_MOUSEMOVE, release, MK_LBUTTON);
        WindowTesting::InjectMouse(splitter.m_hWnd, WM_LBUTTONUP, release);
    }
    RECT Place()
    {
        RECT place;
        splitter.GetWindowRect(&place);
        parent.ScreenToClient(&place);
        return place;
    }

    ParentWindow parent;
    RecordingSink sink;
    // Declared after the sink it points to, so it is destroyed before it.
    CSkinSplitter splitter{true};
};

TEST_F(SkinSplitterTest, DropsAreClampedToTheRange)
{
    struct Case {
        int dropX;
        int centre;   // where the bar's centre ends up, and the x the sink gets
    };
    // The bar is not put back between cases: each drag starts where the last one ended, at left
    // 96, then 146, then 196.
    for (const Case& c : {Case{150, 150}, Case{330, 200}, Case{10, 50}}) {
        SCOPED_TRACE(c.dropX);
        sink.calls.clear();
        Drag(c.dropX);
        RECT place = Place();
        // The bar is 8 wide, so its left edge is 4 short of its centre: a drop at 330 is clamped
        // to 200 and leaves the edge at 196.
        EXPECT_EQ(place.left, c.centre - 4);
        EXPECT_EQ(place.right - place.left, 8) << "the bar keeps its size";
        EXPECT_EQ(place.top, 0);
        ASSERT_EQ(sink.calls.size(), 1u);
        EXPECT_FALSE(sink.calls[0].button);
        EXPECT_EQ(sink.calls[0].id, 1044u);
        EXPECT_EQ(sink.calls[0].x, c.centre);
        EXPECT_EQ(sink.calls[0].y, 100);
    }
}

TEST_F(SkinSplitterTest, NothingMovesWithoutARealDrop)
{
    // Releases at 100 - 96 = 4, the very point that was pressed.
    Drag(100);
    EXPECT_EQ(Place().left, 96);
    EXPECT_TRUE(sink.calls.empty()) << "a drop at the bar's place";

    splitter.EnableSplitter(false);
    Drag(150);
    EXPECT_EQ(Place().left, 96);
    EXPECT_TRUE(sink.calls.empty()) << "a disabled bar";
    // Without this the next press would start no drag, and the capture check would have nothing to
    // end.
    splitter.EnableSplitter(true);

    WindowTesting::InjectMouse(splitter.m_hWnd, WM_LBUTTONDOWN, {4, 100}, MK_LBUTTON);
    EXPECT_TRUE(splitter.IsDragging());
    // Takes the mouse from the bar in the middle of its drag.
    parent.SetCapture();
    EXPECT_FALSE(splitter.IsDragging()) << "losing the mouse ends the drag";
    ::ReleaseCapture();
    // This release would mean parent x 146, well within the range, so only the ended drag keeps
    // the bar at 96.
    WindowTesting::InjectMouse(splitter.m_hWnd, WM_LBUTTONUP, {50, 100});
    EXPECT_EQ(Place().left, 96);
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(SkinSplitterTest, TheCentreButtonTellsTheSink)
{
    PictureFolder folder;
    CString picture = folder.Save(CellStrip({RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4)}, 6, 20), "b.bmp");
    ASSERT_TRUE(splitter.ShowButton(picture));
    CWnd* button = splitter.GetDlgItem(CSkinSplitter::kButtonId);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsWindowVisible());
    RECT rect;
    button->GetWindowRect(&rect);
    splitter.ScreenToClient(&rect);
    // The button is one 6 by 20 cell of the strip in a bar of 8 by 300: (8 - 6) / 2 = 1 and (300 -
    // 20) / 2 = 140.
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.top, 140) << "centred in the bar";
    WindowTesting::Click(button->m_hWnd, {3, 10});
    // Exactly one call, and from the button, so the click sent no splitter event as well.
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_TRUE(sink.calls[0].button);
    EXPECT_EQ(static_cast<CWnd*>(sink.lastButton), button);
    EXPECT_EQ(Place().left, 96) << "a click on the button is no drag";
}

}
