// The room window's layout as plain arithmetic: for every size the frame
// gives the room (its smallest, its usual sizes, maximised on a large
// screen) the right panel's panes stay whole, and the splitter keeps the
// share the player left it at through restoring and maximising.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "RoomLayout.h"

namespace {

// The default skin's button sizes and the demonstration hall's user list
// (four columns, 330 pixels, with a 17-pixel scroll bar and the border).
constexpr int kListNeed = 330 + 17 + 4;

RoomLayoutInput TypicalRoom(int width, int height)
{
    RoomLayoutInput input;
    input.width = width;
    input.height = height;
    input.chatEnabled = true;
    input.itemAreaHeight = 190;
    input.emoticonButton = SIZE{26, 24};
    input.sendButton = SIZE{52, 24};
    input.queueButton = SIZE{120, 40};
    input.exitButton = SIZE{30, 24};
    input.searchButton = SIZE{30, 24};
    input.joinButton = SIZE{30, 24};
    input.rightPanelNeed = std::max({kListNeed, 233, RoomChatRowNeed(52)});
    return input;
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

bool Inside(const RECT& inner, int width, int height)
{
    return inner.left >= 0 && inner.top >= 0 && inner.right <= width && inner.bottom <= height
        && inner.right > inner.left && inner.bottom > inner.top;
}

}

// The room's client area for the frame's sizes: the frame less its 8-pixel
// splitter on the left, its 5-pixel right margin, its 120 pixels above the
// view and its 1-pixel bottom margin.
TEST(RoomLayout, EverySizeTheFrameAllowsShowsTheRightPanelWhole)
{
    struct Case {
        const char* frame;
        int width;
        int height;
    } const cases[] = {
        {"1024x720, the smallest and the restored size", 1011, 599},
        {"1280x800", 1267, 679},
        {"1280x1024", 1267, 903},
        {"1920x1080 maximised", 1907, 959},
        {"2560x1440 maximised", 2547, 1319},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const RoomLayoutInput input = TypicalRoom(c.width, c.height);
        const RoomPlacement placed = LayOutRoom(input);
        const int right = c.width - (placed.splitterLeft + 7);
        EXPECT_GE(right, input.rightPanelNeed);
        EXPECT_GE(placed.splitterLeft, c.width * 2 / 5);
        EXPECT_LE(placed.splitterLeft, c.width * 78 / 100);
        EXPECT_GE(placed.splitterRange.y, placed.splitterRange.x);
        EXPECT_LE(placed.splitterRange.y, c.width - 7 - input.rightPanelNeed);

        // The list shows its columns whole and the chat pane is as wide.
        EXPECT_GE(Width(placed.userList), kListNeed);
        EXPECT_GE(Width(placed.chatPane), kListNeed);
        for (const RECT& pane : {placed.userList, placed.chatPane, placed.chatTarget, placed.chatInput,
                                 placed.sendButton, placed.grid})
            EXPECT_TRUE(Inside(pane, c.width, c.height)) << pane.left << "," << pane.top << " " << pane.right
                                                         << "," << pane.bottom;
        EXPECT_GE(Width(placed.chatInput), 120);
        EXPECT_LE(placed.chatInput.right, placed.sendButton.left);
        EXPECT_LE(placed.chatTarget.right, placed.chatInput.left);
        EXPECT_GE(placed.itemArea.left, placed.splitterBar.right);
        EXPECT_GE(placed.itemArea.right - placed.itemArea.left, 233);
        // The chat pane sits under the item area and above the chat row.
        EXPECT_GE(placed.chatPane.top, placed.itemArea.top + input.itemAreaHeight);
        EXPECT_LE(placed.chatPane.bottom, placed.chatButtons[0].top);
        // The grid fills the left panel under the title strip.
        EXPECT_EQ(placed.grid.right, placed.splitterLeft);
        EXPECT_EQ(placed.grid.top, 28);
        // The toolbar ends 12 pixels before the splitter.
        EXPECT_EQ(placed.toolbar[0].right, placed.splitterLeft - 12);
        EXPECT_EQ(placed.toolbar[4].left, placed.splitterLeft - 12 - 5 * 30);
    }
}

TEST(RoomLayout, TheSplitterKeepsItsShareThroughRestoringAndMaximising)
{
    struct Step {
        int width;
        int height;
        int splitterLeft;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } const cases[] = {
        // Opened maximised: 78 %; restored, as far right as the right
        // panel lets it; maximised again, back at 78 %.
        {"opened maximised", {{1907, 959, 1487}, {1011, 599, 1011 - 8 - 351}, {1907, 959, 1487}}},
        // Opened at the smallest size, then maximised: the tables take the
        // room the larger frame gives, not the width they had.
        {"opened restored", {{1011, 599, 1011 - 8 - 351}, {1907, 959, 1487}, {2547, 1319, 1986}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomSplitterPlace kept;
        for (const Step& step : c.steps) {
            RoomLayoutInput input = TypicalRoom(step.width, step.height);
            input.splitter = kept;
            const RoomPlacement placed = LayOutRoom(input);
            EXPECT_EQ(placed.splitterLeft, step.splitterLeft) << step.width;
            kept = placed.splitter;
        }
    }
}

TEST(RoomLayout, ADroppedSplitterKeepsItsShareAndAFoldedPanelSitsAtTheEdge)
{
    // Dropped at half the smallest room's width, then maximised.
    RoomLayoutInput input = TypicalRoom(1907, 959);
    input.splitter = RoomSplitterPlace{505, 1011, false};
    EXPECT_EQ(LayOutRoom(input).splitterLeft, 505 * 1907 / 1011);

    // Dropped too far left: two fifths of the width.
    input.splitter = RoomSplitterPlace{100, 1011, false};
    EXPECT_EQ(LayOutRoom(input).splitterLeft, 1907 * 2 / 5);

    // The right panel folded away by the bar's button.
    input.splitter = RoomSplitterPlace{0, 0, true};
    const RoomPlacement folded = LayOutRoom(input);
    EXPECT_EQ(folded.splitterLeft, 1907 - 7);
    EXPECT_EQ(folded.splitterBar.right, 1907);
}

TEST(RoomLayout, WithASmallRightPanelTheFirstPlaceIsSeventyEightPercent)
{
    // A room of 1000 pixels whose panes need little: the splitter at 780,
    // its range from two fifths of the width.
    RoomLayoutInput input = TypicalRoom(1000, 600);
    input.rightPanelNeed = 200;
    const RoomPlacement placed = LayOutRoom(input);
    EXPECT_EQ(placed.splitterLeft, 780);
    EXPECT_EQ(placed.splitterRange.x, 400);
    EXPECT_EQ(placed.splitterRange.y, 1000 - 8 - 200);

    // Without chat input the chat pane reaches 56 pixels further down.
    input.chatEnabled = false;
    const RoomPlacement noChat = LayOutRoom(input);
    input.chatEnabled = true;
    EXPECT_EQ(noChat.chatPane.bottom - LayOutRoom(input).chatPane.bottom, 56);

    // A queue room has no table grid.
    input.queueRoom = true;
    const RoomPlacement queue = LayOutRoom(input);
    EXPECT_EQ(Width(queue.grid), 0);
    EXPECT_EQ(queue.queueButton.left, 780 / 2 - 30);
    EXPECT_EQ(queue.queueButton.top, 600 / 2 + 20);
    // Its count stands above the button, around the left panel's middle.
    EXPECT_EQ(queue.queueCount.left, 780 / 2 - 80);
    EXPECT_EQ(queue.queueCount.right, 780 / 2 + 200);
    EXPECT_EQ(queue.queueCount.bottom, 600 / 2);
    EXPECT_LE(queue.queueCount.bottom, queue.queueButton.top);

    // The title ends 208 pixels before the splitter, leaving the toolbar
    // its place, and starts 40 pixels in.
    EXPECT_EQ(placed.title.left, 40);
    EXPECT_EQ(placed.title.right, 780 - 208);
    EXPECT_EQ(placed.title.bottom, 28);
}

// The emoticon, colour and clean-screen buttons stand in a row 60 pixels
// above the bottom, 15 pixels into the right panel, 5 pixels apart, at the
// second emoticon button's size.
TEST(RoomLayout, TheChatButtonsStandFivePixelsApart)
{
    struct Case {
        const char* name;
        SIZE button;
    } const cases[] = {
        {"the default skin's", SIZE{26, 24}},
        {"a wider skin's", SIZE{40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomLayoutInput input = TypicalRoom(1267, 679);
        input.emoticonButton = c.button;
        const RoomPlacement placed = LayOutRoom(input);
        int left = placed.splitterBar.right + 15;
        for (const RECT& button : placed.chatButtons) {
            EXPECT_EQ(button.left, left);
            EXPECT_EQ(button.top, 679 - 60);
            EXPECT_EQ(button.right - button.left, c.button.cx);
            EXPECT_EQ(button.bottom - button.top, c.button.cy);
            left = button.right + 5;
        }
    }
}

// The skin's band under the user list starts where the item area does, 4
// pixels below the three sevenths less the height the skin gives the band,
// whatever that height is, and reaches across the right panel down to the
// chat pane.
TEST(RoomLayout, TheBandFollowsTheUserListTheSkinAsksFor)
{
    for (int userListHeight : {78, 120, 40}) {
        SCOPED_TRACE(userListHeight);
        RoomLayoutInput input = TypicalRoom(1267, 679);
        input.userListHeight = userListHeight;
        const RoomPlacement placed = LayOutRoom(input);
        EXPECT_EQ(placed.band.top, 679 * 3 / 7 - userListHeight + 4);
        EXPECT_GT(placed.band.top, placed.userList.bottom);
        EXPECT_EQ(placed.band.top, placed.itemArea.top);
        EXPECT_EQ(placed.band.left, placed.splitterBar.right);
        EXPECT_EQ(placed.band.right, 1267);
        EXPECT_EQ(placed.band.bottom, placed.chatPane.top);
    }
}
