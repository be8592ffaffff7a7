/*
 * Checks regions as sets of pixels, mostly by drawing them as text with # for a pixel inside and a
 * dot for one outside. The shapes, the set operations, the system-style handle functions, the
 * regions keyed from pictures and the conversion to QRegion are each compared with masks or points
 * worked out by hand. ExpectBanded checks the order of the rectangles beside the pixels, since a
 * mask would look the same however a region was cut up. Right and bottom edges lie outside
 * throughout.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KeyedRegion.h"
#include "QtRegion.h"
#include "RegionHandles.h"
#include "RegionPicture.h"
#include "RegionShapes.h"

namespace {

// Checks the banded form: bands sorted and apart, spans of a band sorted
// and not touching, neighbouring bands that meet hold different spans.
void ExpectBanded(const Region& region)
{
    // Comparing each rectangle with the one before it is enough, as the list is ordered by band
    // and then from left to right. An equal top means the same band: the bottoms must agree and a
    // gap must lie between the spans, since touching spans belong in one rectangle. Any other
    // rectangle starts a new band at or below the last one's bottom.
    const auto& rects = region.rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        ASSERT_LT(rects[i].left, rects[i].right);
        ASSERT_LT(rects[i].top, rects[i].bottom);
        if (i == 0)
            continue;
        const RECT& before = rects[i - 1];
        if (before.top == rects[i].top) {
            ASSERT_EQ(before.bottom, rects[i].bottom);
            ASSERT_LT(before.right, rects[i].left);
        } else {
            ASSERT_LE(before.bottom, rects[i].top);
        }
    }
}

// `box` is the part drawn as text. It may be larger than the region, so that pixels just past the
// right and bottom edges show up as dots.
struct ShapeCase {
    const char* name;
    Region region;
    RECT box;
    std::string expected;
};

TEST(RegionShapes, CoverPixelsAsDrawnByHand)
{
    // The cut edge runs along x + y = 2. The centre of pixel (0, 0) adds up to 1 and is outside,
    // while those of (1, 0) and (0, 1) add up to 2, lie on the edge and belong to the region.
    const POINT notched[] = {{0, 2}, {2, 0}, {8, 0}, {8, 5}, {0, 5}};
    std::vector<ShapeCase> cases = {
        {"round rect 8x6 corners 4x4", RoundRectRegion(0, 0, 8, 6, 4, 4), {0, 0, 8, 6},
         Rows({".######.", "########", "########", "########", "########", ".######."})},
        {"round rect 10x7 corners 8x6", RoundRectRegion(0, 0, 10, 7, 8, 6), {0, 0, 10, 7},
         Rows({"..######..", ".########.", "##########", "##########", "##########", ".########.",
               "..######.."})},
        {"round rect given right to left", RoundRectRegion(8, 6, 0, 0, 4, 4), {0, 0, 8, 6},
         Rows({".######.", "########", "########", "########", "########", ".######."})},
        {"round rect without corners is the rectangle", RoundRectRegion(1, 1, 4, 3, 0, 0), {0, 0, 5, 4},
         Rows({".....", ".###.", ".###.", "....."})},
        {"ellipse 7x5", EllipseRegion({0, 0, 7, 5}), {0, 0, 7, 5},
         Rows({".#####.", "#######", "#######", "#######", ".#####."})},
        {"polygon with a cut corner, right and bottom edges outside", PolygonRegion(notched, PolygonFill::Alternate),
         {0, 0, 9, 6}, Rows({".#######.", "########.", "########.", "########.", "########.", "........."})},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectBanded(c.region);
        EXPECT_EQ(MaskOf(c.region, c.box), c.expected);
    }
}

TEST(RegionShapes, AlternateLeavesTheOverlapOfAStarOpenWindingFillsIt)
{
    // Two overlapping squares drawn as one closed path in the same
    // direction: the overlap is crossed twice.
    const POINT path[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}};
    // The path goes from the first square to the second and back along the same line, which
    // cancels out. Pixel (2, 2) lies within both squares: two crossings are even, so Alternate
    // leaves it out, while a winding of 2 is not zero, so Winding fills it.
    Region alternate = PolygonRegion(path, PolygonFill::Alternate);
    Region winding = PolygonRegion(path, PolygonFill::Winding);
    ExpectBanded(alternate);
    ExpectBanded(winding);
    EXPECT_EQ(MaskOf(alternate, {0, 0, 6, 6}),
              Rows({"####..", "####..", "##..##", "##..##", "..####", "..####"}));
    EXPECT_EQ(MaskOf(winding, {0, 0, 6, 6}),
              Rows({"####..", "####..", "######", "######", "..####", "..####"}));
}

TEST(RegionShapes, TheLobbyPanelPolygonCutsOnlyTheTopCorners)
{
    // The last point repeats the first, which adds an edge of no length and must change nothing.
    const POINT panel[] = {{0, 5}, {5, 0}, {287, 0}, {293, 5}, {293, 263}, {0, 263}, {0, 5}};
    Region region = PolygonRegion(panel, PolygonFill::Alternate);
    // The bounds reach the full rectangle although its top corners are cut, because the rows below
    // touch both sides. 293 and 263 are exclusive: (292, 262) is the last pixel inside.
    EXPECT_EQ(region.bounds().left, 0);
    EXPECT_EQ(region.bounds().top, 0);
    EXPECT_EQ(region.bounds().right, 293);
    EXPECT_EQ(region.bounds().bottom, 263);
    EXPECT_FALSE(region.contains({0, 0}));
    EXPECT_FALSE(region.contains({292, 0}));
    EXPECT_TRUE(region.contains({0, 5}));
    EXPECT_TRUE(region.contains({292, 262}));
    EXPECT_FALSE(region.contains({293, 100}));
    // Below the corners every row is one full-width band.
    EXPECT_EQ(region.rects().back().left, 0);
    EXPECT_EQ(region.rects().back().right, 293);
    EXPECT_EQ(region.rects().back().top, 5);
}

TEST(Region, RectanglesInAnyOrderGiveTheSameBands)
{
    // The third rectangle lies within the second and the fourth has no width. Neither may leave a
    // trace, so the list without them has to give an equal region.
    const RECT overlapping[] = {{4, 0, 8, 4}, {0, 2, 6, 6}, {0, 2, 1, 3}, {10, 0, 10, 9}};
    const RECT reversed[] = {{0, 2, 6, 6}, {4, 0, 8, 4}};
    Region a = Region::fromRects(overlapping);
    Region b = Region::fromRects(reversed);
    ExpectBanded(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(MaskOf(a, {0, 0, 8, 6}),
              Rows({"....####", "....####", "########", "########", "######..", "######.."}));
    // One rectangle a band: rows 0 and 1 from 4 to 8, rows 2 and 3 from 0 to 8, rows 4 and 5 from
    // 0 to 6.
    EXPECT_EQ(a.rects().size(), 3u);
}

TEST(Region, CombineGivesTheSetOperationAndItsKind)
{
    Region a(RECT{0, 0, 4, 4});
    Region b(RECT{2, 2, 6, 6});
    // The squares share the pixels from (2, 2) to (3, 3). The kind follows from the number of
    // rectangles: one is Simple, more are Complex. Copy gives the first region and ignores the
    // second.
    struct Case {
        RegionOp op;
        const char* mask;
        RegionKind kind;
    } cases[] = {
        {RegionOp::And, "......\n......\n..##..\n..##..\n......\n......\n", RegionKind::Simple},
        {RegionOp::Or, "####..\n####..\n######\n######\n..####\n..####\n", RegionKind::Complex},
        {RegionOp::Xor, "####..\n####..\n##..##\n##..##\n..####\n..####\n", RegionKind::Complex},
        {RegionOp::Diff, "####..\n####..\n##....\n##....\n......\n......\n", RegionKind::Complex},
        {RegionOp::Copy, "####..\n####..\n####..\n####..\n......\n......\n", RegionKind::Simple},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.op));
        Region result = Region::combine(a, b, c.op);
        ExpectBanded(result);
        EXPECT_EQ(MaskOf(result, {0, 0, 6, 6}), c.mask);
        EXPECT_EQ(result.kind(), c.kind);
    }
    // Regions that lie apart have nothing in common, and an empty result has a kind of its own.
    EXPECT_EQ(Region::combine(a, Region(RECT{10, 10, 12, 12}), RegionOp::And).kind(), RegionKind::Null);
    // Neighbours that meet merge back into one rectangle.
    EXPECT_EQ(Region(RECT{0, 0, 2, 2}).united(Region(RECT{2, 0, 4, 2})).united(Region(RECT{0, 2, 4, 3})),
              Region(RECT{0, 0, 4, 3}));
    EXPECT_EQ(a.subtracted(a).kind(), RegionKind::Null);
}

TEST(RegionHandles, FollowTheSystemFunctions)
{
    HRGN first = CreateRectRgn(4, 4, 0, 0);  // edges given the wrong way round
    HRGN second = CreateRectRgn(2, 2, 6, 6);
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(result, first, second, RGN_OR), COMPLEXREGION);
    // The result is also a source here, so the operation must read it before it is overwritten.
    // Taking the second square away leaves an L of two bands.
    EXPECT_EQ(CombineRgn(result, result, second, RGN_DIFF), COMPLEXREGION);
    EXPECT_EQ(CombineRgn(result, first, second, RGN_AND), SIMPLEREGION);
    RECT box{};
    EXPECT_EQ(GetRgnBox(result, &box), SIMPLEREGION);
    const RECT overlap{2, 2, 4, 4};
    EXPECT_TRUE(EqualRect(&box, &overlap));
    // Moves {2, 2, 4, 4} to {12, 0, 14, 2}; the points and rectangles below are chosen around
    // that.
    EXPECT_EQ(OffsetRgn(result, 10, -2), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(result, 12, 0));
    EXPECT_FALSE(PtInRegion(result, 14, 0));
    // Begins at column 14, the exclusive right edge, and so shares no pixel, whereas the next one
    // shares pixel (13, 1).
    RECT touching{14, 0, 20, 2};
    RECT overlapping{13, 1, 20, 2};
    EXPECT_FALSE(RectInRegion(result, &touching));
    EXPECT_TRUE(RectInRegion(result, &overlapping));
    // RGN_COPY uses one source only, so the second may be null.
    EXPECT_EQ(CombineRgn(result, first, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(result, first));
    // An unknown mode is an error and must leave the result as it was, which the next line checks.
    EXPECT_EQ(CombineRgn(result, first, second, 99), RGN_ERROR);
    EXPECT_TRUE(EqualRgn(result, first));
    // The region reaches from 0 to 4, so this move would carry its right edge past the limit.
    EXPECT_EQ(OffsetRgn(result, kRegionCoordinateLimit, 0), RGN_ERROR);
    HRGN empty = CreateRectRgn(0, 0, 0, 5);
    EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
    DeleteObject(empty);

    // Two points enclose nothing, and 7 below is no fill mode; both are answered with a null
    // handle.
    const POINT line[] = {{0, 0}, {5, 5}};
    EXPECT_EQ(CreatePolygonRgn(line, 2, ALTERNATE), nullptr);
    const POINT triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    EXPECT_EQ(CreatePolygonRgn(triangle, 3, 7), nullptr);

    // A deleted handle is refused everywhere, not read.
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_FALSE(DeleteObject(second));
    EXPECT_EQ(CombineRgn(result, first, second, RGN_OR), RGN_ERROR);
    EXPECT_FALSE(PtInRegion(second, 3, 3));
    EXPECT_EQ(GetRgnBox(second, &box), RGN_ERROR);
    EXPECT_EQ(LiveRegion(second), nullptr);
    DeleteObject(first);
    DeleteObject(result);
}

TEST(RegionHandles, ExtCreateRegionReadsOnlyTheListItWasGiven)
{
    // A header of 32 bytes and two rectangles of 16, built byte by byte so that the count and the
    // size can be made to disagree.
    std::vector<BYTE> data(32 + 2 * 16);
    // Stores a value low byte first, the order in which the structure is read on the platform.
    auto put = [&](std::size_t at, LONG value) {
        for (int i = 0; i < 4; ++i)
            data[at + i] = BYTE(DWORD(value) >> (8 * i));
    };
    put(0, 32);
    put(4, RDH_RECTANGLES);
    put(8, 2);
    const LONG rects[] = {0, 0, 2, 1, 1, 1, 3, 2};
    for (int i = 0; i < 8; ++i)
        put(32 + 4 * i, rects[i]);
    const auto* list = reinterpret_cast<const RGNDATA*>(data.data());
    HRGN region = ExtCreateRegion(nullptr, DWORD(data.size()), list);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(MaskOf(*LiveRegion(region), {0, 0, 3, 2}), Rows({"##.", ".##"}));
    DeleteObject(region);
    // A count larger than the bytes, or a huge count that would wrap, is refused.
    EXPECT_EQ(ExtCreateRegion(nullptr, DWORD(data.size() - 1), list), nullptr);
    // Times 16 bytes a rectangle this is 0x100000010, which in 32 bits wraps to 16 and would seem
    // to fit the 64 bytes given.
    put(8, 0x10000001);
    EXPECT_EQ(ExtCreateRegion(nullptr, DWORD(data.size()), list), nullptr);
}

TEST(KeyedRegion, EveryPixelButTheKeyBelongsToTheWindow)
{
    constexpr std::uint32_t M = 0xFFFF00FF;  // magenta
    constexpr std::uint32_t W = 0xFFFFFFFF;
    constexpr std::uint32_t T = 0x00FF00FF;  // magenta with alpha 0 still is the key
    const std::uint32_t pixels[] = {
        M, W, W, M, W, 0,
        M, W, W, M, W, 0,
        W, W, W, W, W, 0,
        M, M, T, M, M, 0,
        W, M, M, M, W, 0,
    };
    // Five columns are used out of rows six pixels long. The sixth holds 0, which is not the key,
    // so reading it by mistake would draw a # in the last column of the mask.
    PixelView view{pixels, 5, 5, 6};  // the last column is outside the view
    Region region = KeyedRegion(view, RGB(255, 0, 255));
    ExpectBanded(region);
    EXPECT_EQ(MaskOf(region, {0, 0, 6, 5}), Rows({".##.#.", ".##.#.", "#####.", "......", "#...#."}));
    // Two equal rows became one band of height 2.
    EXPECT_EQ(region.rects().front().bottom, 2);
    EXPECT_EQ(region.kind(), RegionKind::Complex);

    // The offsets move the result: pixel (1, 0) is white and lands on (11, 20), while the key
    // pixel (0, 0) would land on (10, 20).
    Region shifted = KeyedRegion(view, RGB(255, 0, 255), 10, 20);
    EXPECT_TRUE(shifted.contains({11, 20}));
    EXPECT_FALSE(shifted.contains({10, 20}));

    // The same pixels as a QImage, stepping over the sixth column, must give an equal region.
    QImage picture(5, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, pixels[y * 6 + x]);
    EXPECT_EQ(PictureRegion(picture, RGB(255, 0, 255)), region);
    // Scanning all columns but the last and all rows but the last.
    EXPECT_EQ(MaskOf(PictureRegion(picture, RGB(255, 0, 255), 4, 4), {0, 0, 5, 5}),
              Rows({".##..", ".##..", "####.", ".....", "....."}));
}

TEST(QtRegion, HoldsTheSamePixels)
{
    // Slanted and rounded edges give many bands of differing spans. The loops run past the shape
    // on all sides, so pixels wrongly added outside are noticed too.
    const POINT path[] = {{0, 0}, {9, 3}, {2, 8}};
    Region region = PolygonRegion(path, PolygonFill::Alternate).united(RoundRectRegion(5, 5, 15, 12, 6, 6));
    QRegion converted = ToQRegion(region);
    for (int y = -1; y < 14; ++y)
        for (int x = -1; x < 16; ++x)
            ASSERT_EQ(converted.contains(QPoint(x, y)), region.contains({x, y})) << x << "," << y;
    EXPECT_TRUE(ToQRegion(Region()).isEmpty());
}

}
