// The off-screen surface: drawn in the target's coordinates, copied back
// over its rectangle only, starting from the target's pixels or its
// background colour.
#include <gtest/gtest.h>

#include "MemDC.h"
#include "WindowTestSupport.h"

namespace {

// Three different colours, so a pixel tells whether it was left alone, filled or drawn.
constexpr COLORREF kUnder = RGB(10, 20, 30);
constexpr COLORREF kBackground = RGB(200, 100, 50);
constexpr COLORREF kDrawn = RGB(0, 255, 0);

// A 40 x 30 target filled with kUnder, background colour kBackground.
struct Target {
    CDC dc;
    CBitmap bitmap;
    Target()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(40, 30, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 40, 30, kUnder);
        // Set after the fill, so that the background colour holds whatever the fill does to it.
        dc.SetBkColor(kBackground);
    }
};

TEST(MemDCTest, CopiesBackOnlyItsRectangle)
{
    struct Case {
        bool copyBackground;
        COLORREF inside;
    };
    for (const Case c : {Case{true, kUnder}, Case{false, kBackground}}) {
        SCOPED_TRACE(c.copyBackground ? "copying the background" : "filling with the background colour");
        Target target;
        // Right and bottom are exclusive: the area covers x 10 to 29 and y 5 to 24. The checks
        // below take its last pixel (29, 24) and the outside neighbours (30, 25) and (9, 5).
        const RECT area{10, 5, 30, 25};
        {
            // The copy back happens in the destructor, so the inner scope must end before the
            // target is checked.
            CMemDC memory(&target.dc, &area, c.copyBackground);
            memory.SetPixel(12, 6, kDrawn);
            memory.SetPixel(2, 2, kDrawn);   // outside the rectangle: lost
            EXPECT_EQ(target.dc.GetPixel(12, 6), kUnder) << "nothing reaches the target before the end";
        }
        EXPECT_EQ(target.dc.GetPixel(12, 6), kDrawn);
        EXPECT_EQ(target.dc.GetPixel(20, 20), c.inside);
        EXPECT_EQ(target.dc.GetPixel(29, 24), c.inside);
        EXPECT_EQ(target.dc.GetPixel(2, 2), kUnder);
        EXPECT_EQ(target.dc.GetPixel(30, 25), kUnder);
        EXPECT_EQ(target.dc.GetPixel(9, 5), kUnder);
    }
}

TEST(MemDCTest, WithoutRectangleCoversTheClipBox)
{
    Target target;
    target.dc.IntersectClipRect(4, 4, 8, 8);
    {
        CMemDC memory(&target.dc);
        EXPECT_EQ(memory.Rect(), CRect(4, 4, 8, 8));
        memory.SetPixel(5, 5, kDrawn);
    }
    // GetPixel gives no colour outside the clip region, so the clip must go before (8, 8) can be
    // read.
    target.dc.ResetClip();
    EXPECT_EQ(target.dc.GetPixel(5, 5), kDrawn);
    EXPECT_EQ(target.dc.GetPixel(7, 7), kBackground);
    EXPECT_EQ(target.dc.GetPixel(8, 8), kUnder);
}

}
