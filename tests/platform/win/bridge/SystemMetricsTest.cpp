// The desktop's sizes on the headless 1280 x 1024 screen.
#include <gtest/gtest.h>

#include "RecordingWindow.h"
#include "SystemMetrics.h"

namespace {

TEST(SystemMetrics, DesktopAndFixedSizes)
{
    struct Case {
        int index;
        int value;
    };
    // The full-screen height is the screen less one caption, 1024 - 23 = 1001. The last two
    // indexes, one negative and one too large, show that an unknown metric gives 0.
    const Case cases[] = {
        {SM_CXSCREEN, 1280}, {SM_CYSCREEN, 1024}, {SM_CXVIRTUALSCREEN, 1280}, {SM_CMONITORS, 1},
        {SM_CXMAXIMIZED, 1280}, {SM_CYMAXIMIZED, 1024}, {SM_CYFULLSCREEN, 1024 - 23},
        {SM_CXVSCROLL, 17}, {SM_CYHSCROLL, 17}, {SM_CXICON, 32}, {SM_CYSMICON, 16}, {SM_CYCAPTION, 23},
        {SM_CXBORDER, 1}, {SM_CXFRAME, 4}, {SM_CXEDGE, 2},
        {-1, 0}, {1000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << "metric " << c.index;
}

TEST(SystemMetrics, WorkAreaIsTheScreenWithoutPanels)
{
    RECT area{};
    ASSERT_TRUE(GetWorkArea(&area));
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    // A RECT's right and bottom are exclusive edges, so with left and top at 0 they equal the full
    // width and height.
    EXPECT_EQ(area.right, 1280);
    EXPECT_EQ(area.bottom, 1024);

    RECT asked{};
    // Asks for the same area by the general call, which must agree with GetWorkArea.
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &asked, 0));
    EXPECT_EQ(asked.right, area.right);
    EXPECT_EQ(asked.bottom, area.bottom);
    EXPECT_FALSE(SystemParametersInfo(0x0029, 0, &asked, 0)) << "an action not offered";
    EXPECT_FALSE(GetWorkArea(nullptr));
}

}
