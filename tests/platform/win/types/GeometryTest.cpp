/*
 * Checks the arithmetic of CRect, whose right and bottom edges lie outside it: size, hit tests,
 * moving, growing, intersection and union. The moving test applies its steps to one rectangle in
 * turn, so an expected value there builds on the one before it.
 */
#include <gtest/gtest.h>

#include "Geometry.h"

namespace {

TEST(CRect, EdgesAndPointsFollowTheClassLibrary)
{
    CRect rect(10, 20, 30, 60);
    EXPECT_EQ(rect.Width(), 20);
    EXPECT_EQ(rect.Height(), 40);
    EXPECT_EQ(rect.CenterPoint(), CPoint(20, 40));
    // Right and bottom edges lie outside.
    EXPECT_TRUE(rect.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(rect.PtInRect(CPoint(29, 59)));
    EXPECT_FALSE(rect.PtInRect(CPoint(30, 40)));
    EXPECT_FALSE(rect.PtInRect(CPoint(20, 60)));
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    // A left edge beyond the right one counts as empty, just like a width of zero.
    EXPECT_TRUE(CRect(9, 5, 5, 9).IsRectEmpty());
}

TEST(CRect, MovesGrowsAndShrinks)
{
    CRect rect(0, 0, 10, 10);
    rect.OffsetRect(5, -5);
    EXPECT_EQ(rect, CRect(5, -5, 15, 5));
    rect.InflateRect(2, 3);
    EXPECT_EQ(rect, CRect(3, -8, 17, 8));
    // The four amounts are for left, top, right and bottom: (3, -8, 17, 8) becomes (3+1, -8+2,
    // 17-3, 8-4).
    rect.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(rect, CRect(4, -6, 14, 4));
    rect.MoveToXY(0, 0);
    EXPECT_EQ(rect, CRect(0, 0, 10, 10));
    EXPECT_EQ(rect + CPoint(1, 1), CRect(1, 1, 11, 11));

    CRect turned(10, 10, 0, 0);
    turned.NormalizeRect();
    EXPECT_EQ(turned, CRect(0, 0, 10, 10));
}

TEST(CRect, IntersectsAndUnites)
{
    const struct {
        CRect a, b;
        bool overlaps;
        CRect intersection, unionRect;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}, {0, 0, 15, 15}},
        // Touching edges do not overlap.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 0, 0}, {0, 0, 20, 10}},
        // An empty rectangle takes no part in a union.
        {{0, 0, 10, 10}, {50, 50, 50, 60}, false, {0, 0, 0, 0}, {0, 0, 10, 10}},
    };
    for (const auto& c : cases) {
        // Starts with stray values, so a failed intersection must be seen to reset the result to
        // zeros.
        CRect result(1, 2, 3, 4);
        EXPECT_EQ(result.IntersectRect(c.a, c.b), c.overlaps);
        EXPECT_EQ(result, c.intersection);
        EXPECT_TRUE(result.UnionRect(c.a, c.b));
        EXPECT_EQ(result, c.unionRect);
        EXPECT_EQ(c.a & c.b, c.intersection);
        EXPECT_EQ(c.a | c.b, c.unionRect);
    }
    CRect empty;
    // With both inputs empty there is nothing to unite, and the call reports that by returning
    // false.
    EXPECT_FALSE(empty.UnionRect(CRect(), CRect(3, 3, 3, 3)));
}

}
