// The face service's counts and sizes, and where each face is cut from.
#include <gtest/gtest.h>

#include "FaceGeometry.h"
#include "UserFaceRes.h"

namespace {

TEST(FaceImages, CountsAndSizesOfTheBuiltInFaces)
{
    // Made on the heap because Release ends the object's life; its result is part of the test.
    auto* faces = new CUserFaceRes();
    EXPECT_EQ(faces->CountFaces(), 40);
    EXPECT_EQ(faces->GetLargeFaceExtent(), CSize(40, 40));
    EXPECT_EQ(faces->GetSmallFaceExtent(), CSize(16, 16));
    EXPECT_TRUE(faces->Release());
}

// The area is worked out while the table is built, so each row pairs a finished result with its
// expected edges.
struct SourceCase {
    const char* name;
    RECT area;
    RECT expected;
};

// Compares edge by edge, as RECT is a plain struct without an == of its own.
bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(FaceImages, SourceAreas)
{
    const WORD count = FaceCountOfStrip(kFaceStripWidth);
    const SIZE picture{200, 48};
    // Right and bottom are exclusive: large face 3 runs from 3 * 40 = 120 up to 160. Built-in
    // faces have a fixed height, while a cell of a file takes the picture's full 48 rows.
    const SourceCase cases[] = {
        {"large face 3", LargeFaceSource(3, count), {120, 0, 160, 40}},
        {"large face 39, the last", LargeFaceSource(39, count), {1560, 0, 1600, 40}},
        {"large face 40 draws face 0", LargeFaceSource(40, count), {0, 0, 40, 40}},
        {"large face 65535 draws face 0", LargeFaceSource(65535, count), {0, 0, 40, 40}},
        {"small face 3 steps by 16", SmallFaceSource(3, count), {48, 0, 64, 16}},
        {"small face 40 draws face 0", SmallFaceSource(40, count), {0, 0, 16, 16}},
        {"file cell -1 is the whole picture", FaceFileSource(-1, picture), {0, 0, 200, 48}},
        {"file cell 2 is x 80 to 120 at full height", FaceFileSource(2, picture), {80, 0, 120, 48}},
    };
    for (const SourceCase& row : cases)
        EXPECT_TRUE(sameRect(row.area, row.expected)) << row.name;
}

}
