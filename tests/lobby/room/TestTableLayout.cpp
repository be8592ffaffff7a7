// The table layout file: its version rule, the style and the chair keys,
// the resource key of a client program and the lobby's fallback file.
#include <fstream>

#include <gtest/gtest.h>

#include "TableLayout.h"
#include "TempFolder.h"

namespace {

CString Write(TempFolder& folder, const std::string& name, const std::string& text)
{
    folder.write(name, text);
    return CString::FromUtf8(folder.path().string() + "/" + name);
}

} // namespace

TEST(TableLayout, ReadsTheSectionOfTheRoomsChairCount)
{
    TempFolder folder;
    const CString path = Write(folder, "TableConfig.ini",
                               "[CONFIG]\nversion=1\n[TABLE-4-CHAIR]\nTableFace=3\nlock_x=10\nlock_y=12\n"
                               "chair2_x0=5\nchair2_y0=6\nchair2_x1=25\nchair2_y1=26\nformat2=4\n"
                               "[TABLE-2-CHAIR]\nTableFace=2\n"
                               "[GIRL-PLAY-OFFSET]\nlogo21_03x=-4\nlogo21_03y=7\n[BOY-OFFSET]\nlogo1_00x=3\n");
    const auto four = ReadTableLayout(path, 4);
    ASSERT_TRUE(four.has_value());
    EXPECT_EQ(four->tableFace, 3);
    EXPECT_EQ(four->lock, CPoint(10, 12));
    EXPECT_EQ(four->chairs[2].chair, CRect(5, 6, 25, 26));
    EXPECT_EQ(four->chairs[2].format, 4);
    EXPECT_TRUE(four->hasChairs);
    // The level pictures' offsets: boy, boy playing, girl, girl playing.
    EXPECT_EQ(four->offsets[3][20][3], CPoint(-4, 7));
    EXPECT_EQ(four->offsets[0][0][0], CPoint(3, 0));
    EXPECT_EQ(four->offsets[1][0][0], CPoint(0, 0));
    EXPECT_EQ(ReadTableLayout(path, 2)->tableFace, 2);
    // A section that is not there gives the defaults; 100 chairs read no chair keys.
    const auto many = ReadTableLayout(path, 100);
    EXPECT_EQ(many->tableFace, 1);
    EXPECT_EQ(many->lock, CPoint(117, 48));
    EXPECT_FALSE(many->hasChairs);
}

TEST(TableLayout, AnotherVersionFailsTheLayout)
{
    TempFolder folder;
    EXPECT_FALSE(ReadTableLayout(Write(folder, "TableConfig.ini", "[CONFIG]\nversion=2\n"), 4).has_value());
    // A missing file reads as the defaults.
    EXPECT_TRUE(ReadTableLayout(Write(folder, "other.ini", "") + u"-missing", 4).has_value());
}

TEST(TableLayout, TheResourceKeyAndTheFallbackFile)
{
    EXPECT_EQ(TableResourceKey(u"torvane10.exe"), CString(u"torvane10"));
    EXPECT_EQ(TableResourceKey(u"stud_poker.exe"), CString(u"stud"));
    EXPECT_EQ(TableResourceKey(u"_lead.exe"), CString(u"_lead"));
    TempFolder folder;
    const std::string root = folder.path().string() + "/";
    folder.write("Skin/torvane10/TableConfig.ini", "[CONFIG]\nversion=1\n");
    EXPECT_EQ(TableLayoutPath(CString::FromUtf8(root + "Skin/"), CString::FromUtf8(root), u"torvane10"),
              CString::FromUtf8(root + "Skin/torvane10/TableConfig.ini"));
    EXPECT_EQ(TableLayoutPath(CString::FromUtf8(root + "Skin/"), CString::FromUtf8(root), u"studpoker"),
              CString::FromUtf8(root + "Images/Room/TableConfig.ini"));
}
