// The window region cut from a background picture.
#include <QImage>

#include <gtest/gtest.h>

#include "DialogRegion.h"
#include "RegionHandles.h"

namespace {

// One row of the table below. The name ends the test's name, and inside tells whether the middle
// pixel must belong to the region built with that key.
struct RegionCase {
    const char* name;
    QRgb pixel;     // the picture's middle pixel
    COLORREF key;
    bool inside;
};

class DialogRegionTest : public ::testing::TestWithParam<RegionCase> {};

TEST_P(DialogRegionTest, KeyAndTransparentPixelsAreOutside)
{
    // A 5 x 3 picture of opaque grey with one pixel under test in its middle.
    QImage picture(5, 3, QImage::Format_ARGB32);
    picture.fill(qRgba(120, 130, 140, 255));
    picture.setPixel(2, 1, GetParam().pixel);

    CSize size;
    HRGN region = BuildWindowRegion(picture, GetParam().key, &size);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(size.cx, 5);
    EXPECT_EQ(size.cy, 3);
    EXPECT_EQ(bool(PtInRegion(region, 2, 1)), GetParam().inside);
    // The neighbours keep the grey of the fill, which matches no key in the table, so they must
    // stay inside whatever the middle pixel does.
    EXPECT_TRUE(PtInRegion(region, 1, 1));
    EXPECT_TRUE(PtInRegion(region, 3, 1));
    // Columns run from 0 to 4, so x = 5 is the first one past the picture and the region must end
    // before it.
    EXPECT_FALSE(PtInRegion(region, 5, 1));
    // The region handle belongs to the test once it is returned, so it is deleted here.
    DeleteObject(region);
}

INSTANTIATE_TEST_SUITE_P(Pixels, DialogRegionTest,
                         ::testing::Values(RegionCase {"black_key", qRgba(0, 0, 0, 255), RGB(0, 0, 0), false},
                                           RegionCase {"transparent_red_black_key", qRgba(255, 0, 0, 0), RGB(0, 0, 0), false},
                                           RegionCase {"near_black_kept", qRgba(1, 0, 0, 255), RGB(0, 0, 0), true},
                                           RegionCase {"magenta_key", qRgba(255, 0, 255, 255), RGB(255, 0, 255), false},
                                           RegionCase {"black_with_magenta_key", qRgba(0, 0, 0, 255), RGB(255, 0, 255), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DialogRegion, NullPictureGivesNoRegion)
{
    EXPECT_EQ(BuildWindowRegion(QImage(), RGB(0, 0, 0)), nullptr);
}

}
