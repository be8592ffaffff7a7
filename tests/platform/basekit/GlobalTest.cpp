/*
 * Checks the lookups of CGlobal: folders built from the program folder, a score index, a test for
 * private network addresses, and texts from an ini file with defaults behind them. An object is
 * given its folder in the constructor, so the tests can use made-up folders, and a temporary one
 * where the ini file must exist. CGlobal::instance() is compared with the folder of the running
 * program instead.
 */
#include <string>

#include <gtest/gtest.h>

#include "Global.h"
#include "IniFile.h"
#include "TempFolder.h"

namespace {

TEST(GlobalTest, FoldersHangOffTheProgramFolder)
{
    CGlobal global(u"/opt/hall/");
    EXPECT_EQ(global.GetSkinPath(), CString(u"/opt/hall/Skin/"));
    EXPECT_EQ(global.GetGameSkinPath(u"Hall"), CString(u"/opt/hall/Skin/Hall/"));
    EXPECT_EQ(global.GetGameSkinPath(u"stud14"), CString(u"/opt/hall/Skin/stud14/"));
    EXPECT_EQ(global.GetGameSoundPath(u"torvane10"), CString(u"/opt/hall/Sound/torvane10/"));
    EXPECT_EQ(global.GetUserPath(u"Images/Hall/"), CString(u"/opt/hall/Images/Hall/"));
    EXPECT_EQ(global.GetUserPath(u"Sound"), CString(u"/opt/hall/Sound"));
    // A folder given without its separator gets one.
    EXPECT_EQ(CGlobal(u"/opt/hall").GetSkinPath(), CString(u"/opt/hall/Skin/"));
    EXPECT_EQ(CGlobal::instance().GetSkinPath(), CINIFile::GetAppPath() + u"Skin/");
}

// The index is the digit count less three, held between 0 and 9: 9999 has four digits and gives 1,
// 10000 has five and gives 2, and 100000000000 has twelve and reaches the top, where INT64_MAX
// stays too. Negative and zero amounts give 0.
TEST(GlobalTest, ScoreIndexGrowsByPowersOfTen)
{
    CGlobal global(u"/opt/hall/");
    struct Case {
        LONGLONG coins;
        int index;
    };
    for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{999, 0}, Case{1000, 1}, Case{9999, 1}, Case{10000, 2},
                          Case{1000000, 4}, Case{99999999999LL, 8}, Case{100000000000LL, 9},
                          Case{INT64_MAX, 9}})
        EXPECT_EQ(global.GetUserScoreIndex(c.coins), c.index) << c.coins;
}

TEST(GlobalTest, InnerAddressesAreThePrivateRanges)
{
    CGlobal global(u"/opt/hall/");
    // Network order: a.b.c.d has a in the lowest byte.
    auto address = [](BYTE a, BYTE b, BYTE c, BYTE d) { return DWORD(a) | DWORD(b) << 8 | DWORD(c) << 16 | DWORD(d) << 24; };
    struct Case {
        DWORD address;
        bool inner;
    };
    // The cases sit at the edges of the ranges: after 172 the second byte must be 16 to 31, so 15
    // and 32 fail. The last case would pass as an address starting with 10 if the bytes were read
    // in the wrong order.
    for (const Case& c : {Case{address(10, 0, 0, 1), true}, Case{address(10, 255, 255, 255), true},
                          Case{address(172, 16, 0, 1), true}, Case{address(172, 31, 255, 1), true},
                          Case{address(172, 15, 0, 1), false}, Case{address(172, 32, 0, 1), false},
                          Case{address(192, 168, 1, 1), true}, Case{address(192, 169, 1, 1), false},
                          Case{address(127, 0, 0, 1), false}, Case{address(8, 8, 8, 8), false},
                          Case{address(1, 0, 0, 10), false}})
        EXPECT_EQ(global.isInnerIP(c.address), c.inner) << std::hex << c.address;
}

TEST(GlobalTest, TextsHaveDefaultsAndComeFromTheLobbyIniFile)
{
    CGlobal defaults(u"/nonexistent/");
    EXPECT_EQ(defaults.GetMessageCaption(), CString(kDefaultMessageCaption));
    EXPECT_EQ(defaults.GetServerHost(), CString(kDefaultServerHost));
    EXPECT_FALSE(defaults.IsServerHostResolvedByName());
    EXPECT_EQ(defaults.GetWebBaseAddress(), CString(kDefaultWebBase));
    EXPECT_EQ(defaults.GetButtonAddress(3), CString(kDefaultWebBase) + u"/bank.aspx");
    EXPECT_EQ(defaults.GetButtonAddress(1), CString());
    EXPECT_EQ(defaults.GetButtonAddress(7), CString());

    TempFolder folder;
    folder.write("jolvogame.ini",
                 "[Global]\n"
                 "CAPTION=测试大厅\n"
                 "SERVER_HOST=logon.test\n"
                 "SERVER_HOST_BY_NAME=1\n"
                 "RELAY_ADDRESS=10.1.2.3\n"
                 "WEB_BASE_URL=http://web.test/\n"
                 "BUTTON_URL_6=http://help.test/\n");
    // The slash ending WEB_BASE_URL is dropped, since the page of button 2 starts with one.
    // BUTTON_URL_6 replaces the built address whole and keeps its own slash.
    CGlobal global(CString::FromUtf8(folder.path().string()));
    EXPECT_EQ(global.GetMessageCaption(), CString(u"测试大厅"));
    EXPECT_EQ(global.GetServerHost(), CString(u"logon.test"));
    EXPECT_TRUE(global.IsServerHostResolvedByName());
    EXPECT_EQ(global.GetRelayText(), CString(u"10.1.2.3"));
    EXPECT_EQ(global.GetWebBaseAddress(), CString(u"http://web.test"));
    EXPECT_EQ(global.GetButtonAddress(2), CString(u"http://web.test/news.aspx"));
    EXPECT_EQ(global.GetButtonAddress(6), CString(u"http://help.test/"));
}

} // namespace
