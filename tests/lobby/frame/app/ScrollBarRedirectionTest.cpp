// The scroll-bar redirection: which function a call reaches, depending on
// whether the window has a skinned bar, and that attaching and detaching
// leave the calls as they were.
#include <functional>
#include <string>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "CListBox.h"
#include "GdiObjects.h"
#include "ScrollBarRedirection.h"
#include "ScrollFunctions.h"
#include "SkinScrollBar.h"
#include "WindowTestSupport.h"

namespace {

// The calls that reached the table under the redirection, by name.
std::vector<std::string> g_reached;

// A table under the redirection that records each call and then does what
// the standard function does, so results stay comparable.
ScrollBarFunctions RecordingFunctions()
{
    // The entries capture nothing; each leaves its name in the namespace-level g_reached, which is
    // how a test sees the order of the calls.
    ScrollBarFunctions table;
    table.setScrollInfo = [](HWND w, int bar, LPCSCROLLINFO info, BOOL redraw) {
        g_reached.push_back("SetScrollInfo");
        // The forwarding goes straight to the standard table. The plain SetScrollInfo would look
        // up the current table and come back into this entry without end; the same holds for the
        // seven entries below.
        return StandardScrollBarFunctions().setScrollInfo(w, bar, info, redraw);
    };
    table.getScrollInfo = [](HWND w, int bar, LPSCROLLINFO info) {
        g_reached.push_back("GetScrollInfo");
        return StandardScrollBarFunctions().getScrollInfo(w, bar, info);
    };
    table.setScrollPos = [](HWND w, int bar, int position, BOOL redraw) {
        g_reached.push_back("SetScrollPos");
        return StandardScrollBarFunctions().setScrollPos(w, bar, position, redraw);
    };
    table.getScrollPos = [](HWND w, int bar) {
        g_reached.push_back("GetScrollPos");
        return StandardScrollBarFunctions().getScrollPos(w, bar);
    };
    table.setScrollRange = [](HWND w, int bar, int least, int greatest, BOOL redraw) {
        g_reached.push_back("SetScrollRange");
        return StandardScrollBarFunctions().setScrollRange(w, bar, least, greatest, redraw);
    };
    table.getScrollRange = [](HWND w, int bar, int* least, int* greatest) {
        g_reached.push_back("GetScrollRange");
        return StandardScrollBarFunctions().getScrollRange(w, bar, least, greatest);
    };
    table.showScrollBar = [](HWND w, int bar, BOOL show) {
        g_reached.push_back("ShowScrollBar");
        return StandardScrollBarFunctions().showScrollBar(w, bar, show);
    };
    table.enableScrollBar = [](HWND w, UINT bar, UINT arrows) {
        g_reached.push_back("EnableScrollBar");
        return StandardScrollBarFunctions().enableScrollBar(w, bar, arrows);
    };
    return table;
}

// The eight calls in one run over a window's vertical bar, each result
// written down, so two runs can be compared call by call.
std::vector<int> RunTheEightCalls(HWND window)
{
    // The order of the pushes is the contract: two runs are compared entry by entry, outputs as
    // well as return values.
    std::vector<int> results;
    results.push_back(SetScrollRange(window, SB_VERT, 0, 200, FALSE));
    results.push_back(SetScrollPos(window, SB_VERT, 40, FALSE));
    results.push_back(GetScrollPos(window, SB_VERT));
    // -1 lies outside the range 0 to 200 set above, so an output the call never wrote shows up in
    // the comparison.
    int least = -1;
    int greatest = -1;
    results.push_back(GetScrollRange(window, SB_VERT, &least, &greatest));
    results.push_back(least);
    results.push_back(greatest);
    // The mask names only page and position, so the two zeros for the range are ignored and 0 to
    // 200 stays. With a page of 50 the greatest position is 200 - 50 + 1 = 151, so 120 is not cut
    // down.
    SCROLLINFO set{sizeof(SCROLLINFO), SIF_PAGE | SIF_POS, 0, 0, 50, 120, 0};
    results.push_back(SetScrollInfo(window, SB_VERT, &set, FALSE));
    SCROLLINFO got{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    results.push_back(GetScrollInfo(window, SB_VERT, &got));
    results.push_back(got.nMin);
    results.push_back(got.nMax);
    results.push_back(int(got.nPage));
    results.push_back(got.nPos);
    results.push_back(ShowScrollBar(window, SB_VERT, TRUE));
    results.push_back(EnableScrollBar(window, SB_VERT, ESB_DISABLE_BOTH));
    return results;
}

// In the order RunTheEightCalls makes them, because the tests compare the whole vector; a call
// moved there must move here too.
const std::vector<std::string> kTheEightCalls = {"SetScrollRange", "SetScrollPos",  "GetScrollPos",
                                                 "GetScrollRange", "SetScrollInfo", "GetScrollInfo",
                                                 "ShowScrollBar",  "EnableScrollBar"};

// Keeps one window for each case: plain and twin have the same size and no skin, so their results
// can be compared, while skinned is a list box inside holder.
class ScrollBarRedirectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The record outlives a test, so what an earlier one left must go first.
        g_reached.clear();
        ASSERT_TRUE(plain.CreateFrame(Rect(0, 0, 200, 150)));
        ASSERT_TRUE(holder.CreateFrame(Rect(220, 0, 420, 150)));
        // Skinned bars belong to controls that scroll their contents.
        ASSERT_TRUE(skinned.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, Rect(0, 0, 200, 150), &holder, 100));
        ASSERT_TRUE(twin.CreateFrame(Rect(440, 0, 640, 150)));
    }
    // Also covers a test that a failed ASSERT ended before its own removal; a second removal
    // changes nothing.
    void TearDown() override { RemoveScrollBarRedirection(); }

    FrameStandIn plain;
    FrameStandIn holder;
    // Declared after holder, so it is destroyed before its parent window.
    CListBox skinned;
    FrameStandIn twin;
};

// A second install must not stack on the first: the count stays 8 instead of reaching 16. A second
// removal likewise leaves it at 0.
TEST_F(ScrollBarRedirectionTest, AttachesAllEightOnceAndDetachesThemAll)
{
    EXPECT_EQ(CountScrollBarRedirections(), 0);
    InstallScrollBarRedirection();
    EXPECT_EQ(CountScrollBarRedirections(), 8);
    InstallScrollBarRedirection();
    EXPECT_EQ(CountScrollBarRedirections(), 8);
    RemoveScrollBarRedirection();
    EXPECT_EQ(CountScrollBarRedirections(), 0);
    RemoveScrollBarRedirection();
    EXPECT_EQ(CountScrollBarRedirections(), 0);
}

TEST_F(ScrollBarRedirectionTest, AWindowWithoutASkinnedBarGetsWhatItGotBefore)
{
    // Must come before the install, so that the redirection finds the recording table beneath it
    // and passes calls on to it.
    ScopedScrollBarFunctions recording(RecordingFunctions());
    InstallScrollBarRedirection();
    const std::vector<int> redirected = RunTheEightCalls(plain);
    EXPECT_EQ(g_reached, kTheEightCalls);
    RemoveScrollBarRedirection();

    // The same calls on a twin window with nothing in between.
    g_reached.clear();
    // plain cannot be used again here: the first run left it at position 120, and SetScrollPos
    // returns the previous position, so its result would differ from the first run's.
    EXPECT_EQ(RunTheEightCalls(twin), redirected);
    EXPECT_EQ(g_reached, kTheEightCalls);
}

TEST_F(ScrollBarRedirectionTest, AWindowWithASkinnedBarIsHandedToTheSkin)
{
    QImage picture(64, 144, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    HBITMAP bitmap = CreateBitmapFromImage(picture);
    // The skin has to be on the window before the calls, since the redirection chooses by whether
    // the window has a skinned bar.
    ASSERT_TRUE(SkinSB_Init(skinned, bitmap));

    ScopedScrollBarFunctions recording(RecordingFunctions());
    InstallScrollBarRedirection();
    RunTheEightCalls(skinned);
    // The results are not looked at here; an empty record shows that none of the eight calls was
    // passed down.
    EXPECT_TRUE(g_reached.empty());
    // Still attached, so the ordinary call on the right must give the position the skin itself
    // holds.
    EXPECT_EQ(SkinSB_GetScrollPos(skinned, SB_VERT), GetScrollPos(skinned, SB_VERT));

    // Once detached, even the skinned window's calls go to the table below.
    RemoveScrollBarRedirection();
    // Only the route matters, so the answer is dropped. The record was empty until now and must
    // hold exactly this one call.
    GetScrollPos(skinned, SB_VERT);
    EXPECT_EQ(g_reached, std::vector<std::string>{"GetScrollPos"});
    DeleteObject(bitmap);
}

TEST_F(ScrollBarRedirectionTest, DetachingLeavesACallThatWasTakenOverSince)
{
    InstallScrollBarRedirection();
    // A copy of the table with the redirection in it; changing one entry and putting it back
    // stands for someone else taking over that call after the install.
    ScrollBarFunctions table = CurrentScrollBarFunctions();
    table.getScrollPos = [](HWND, int) { return 77; };
    ReplaceScrollBarFunctions(table);

    // Removal may restore only the entries that are still the redirection's own: getScrollPos
    // keeps answering 77, while setScrollPos is the standard function again.
    RemoveScrollBarRedirection();
    EXPECT_EQ(GetScrollPos(plain, SB_VERT), 77);
    EXPECT_EQ(CurrentScrollBarFunctions().setScrollPos, StandardScrollBarFunctions().setScrollPos);
    // The removal leaves the foreign entry in place, so the test puts the standard table back
    // itself; otherwise later tests would read 77 from GetScrollPos.
    ReplaceScrollBarFunctions(StandardScrollBarFunctions());
}

}
