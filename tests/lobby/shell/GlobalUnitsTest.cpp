// The global units over program folders of the test's own: the INI values
// read at construction, and Initialise with the lobby's libraries, which
// lie beside this test program.
#include <string>

#include <gtest/gtest.h>

#include "GlobalAttemper.h"
#include "GlobalUnits.h"
#include "ProgramFolder.h"
#include "ShellTestFolder.h"

#include "FilePaths.h"
#include "Global.h"

namespace {

std::string Utf8(const WCHAR* text)
{
    return CString(text).ToUtf8();
}

// Folder() already ends in a slash, so the name is simply appended. No such file is created; the
// path serves to locate the program folder.
CString ProgramFileIn(const ShellTestFolder& folder)
{
    return CString::FromUtf8(folder.Folder() + "jolvogame");
}

struct VersionCase {
    const char* name;
    const char* ini;  // nullptr: no jolvogame.ini at all
    DWORD expectedVersion;
    const char* expectedDownloadAddress;
};

class GlobalUnitsConstruction : public ::testing::TestWithParam<VersionCase> {};

TEST_P(GlobalUnitsConstruction, ReadsTheVersionAndDownloadAddress)
{
    const VersionCase& c = GetParam();
    ShellTestFolder folder;
    // The INI file is read in the constructor, so it has to be written before the units are made.
    if (c.ini)
        folder.WriteFile("jolvogame.ini", c.ini);
    CGlobalUnits units(ProgramFileIn(folder));
    EXPECT_EQ(units.GetPlazaVersion(), c.expectedVersion);
    // The placeholder in the address is kept as it stands, because the kind isn't known until a
    // download is requested.
    EXPECT_EQ(units.GetDownloadAddress().ToUtf8(), c.expectedDownloadAddress);
    EXPECT_EQ(Utf8(units.GetWebAddress()), "http://hall.invalid");
    // The money name stays empty until Initialise has run, even where a default exists.
    EXPECT_EQ(Utf8(units.GetMoneyName()), "");
    EXPECT_FALSE(units.IsLoggedOn());
}

// The version holds the main number in its upper 16 bits and the sub number in its lower 16, so 6
// and 3 give 0x00060003. Each is cut to 16 bits first: 65537 becomes 1 and -1 becomes 0xFFFF,
// giving 0x0001FFFF.
INSTANTIATE_TEST_SUITE_P(
    Table, GlobalUnitsConstruction,
    ::testing::Values(
        VersionCase{"NoFile", nullptr, 0x00090000, ""},
        VersionCase{"Given", "[System]\nMAIN_VERSION=6\nSUB_VERSION=3\nDOWNLOAD_URL=http://dl.invalid/%ld\n",
                    0x00060003, "http://dl.invalid/%ld"},
        VersionCase{"SixteenBitsEach", "[System]\nMAIN_VERSION=65537\nSUB_VERSION=-1\n", 0x0001FFFF, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GlobalUnits, WebAddressKeeps31Characters)
{
    ShellTestFolder folder;
    CGlobalUnits units(ProgramFileIn(folder));
    // This makes 7 + 40 = 47 characters, of which the first 31 are kept. SetWebAddress returns the
    // text as stored, so a caller can see the cut.
    const CString longAddress = CString(u"http://") + CString(u'x', 40);
    EXPECT_EQ(CString(units.SetWebAddress(longAddress)), longAddress.Left(31));
    // A shorter address replaces the longer one completely, with nothing of the old text left
    // behind it.
    EXPECT_EQ(Utf8(units.SetWebAddress(u"http://a.invalid")), "http://a.invalid");
}

struct FolderCase {
    const char* programFile;
    const char* programFolder;
    const char* skinFolder;
};

// The folder is everything up to and including the last separator of either kind, so a dot in a
// folder name does no harm and a bare file name gives an empty folder. The skin folder adds its
// own backslash, which is why two separators can meet.
TEST(ProgramFolders, FromTheProgramFile)
{
    const FolderCase cases[] = {
        {"C:\\games\\jolvogame.exe", "C:\\games\\", "C:\\games\\\\Skin"},
        {"/opt/hall/jolvogame", "/opt/hall/", "/opt/hall/\\Skin"},
        {"/opt/hall.d/jolvo", "/opt/hall.d/", "/opt/hall.d/\\Skin"},
        {"jolvogame", "", "\\Skin"},
    };
    for (const FolderCase& c : cases) {
        const CString folder = ProgramFolderOf(CString::FromUtf8(c.programFile));
        EXPECT_EQ(folder.ToUtf8(), c.programFolder) << c.programFile;
        EXPECT_EQ(SkinFolderOf(folder).ToUtf8(), c.skinFolder) << c.programFile;
    }
}

TEST(GlobalUnitsInitialise, LoadsTheFourInterfacesAndTheSkinNames)
{
    ShellTestFolder folder;
    // The money name has ten Chinese characters and ten letters. The 15 that are kept are counted
    // in characters and not in bytes, so all ten Chinese ones and abcde remain.
    folder.WriteFile("Images/skin.ini", "[CONFIG]\nMONEY_NAME=一二三四五六七八九十abcdefghij\nSCORE_NAME=点数\n");
    CGlobalUnits units(ProgramFileIn(folder));
    ASSERT_TRUE(units.Initialise());
    EXPECT_NE(units.GetUserFaceRes(), nullptr);
    EXPECT_NE(units.GetGameRankManager(), nullptr);
    EXPECT_NE(units.GetDownLoadService(), nullptr);
    EXPECT_NE(units.GetCompanionManager(), nullptr);
    EXPECT_EQ(Utf8(units.GetMoneyName()), "一二三四五六七八九十abcde");
    EXPECT_EQ(units.GetScoreName().ToUtf8(), "点数");
    EXPECT_EQ(Utf8(units.GetProgramFolder()), folder.Folder());
    EXPECT_EQ(Utf8(units.GetSkinFolder()), folder.Folder() + "\\Skin");

    // Initialise also makes the program folder the current directory, which relative paths then
    // start from. The system gives it without the final slash that Folder() has.
    WCHAR current[MAX_PATH] = {};
    GetCurrentDirectory(MAX_PATH, current);
    EXPECT_EQ(Utf8(current) + "/", folder.Folder());
}

TEST(GlobalUnitsInitialise, DefaultNamesWithoutSkinFile)
{
    ShellTestFolder folder;
    // There is no skin file here, so the default names must come from Initialise itself, which
    // still succeeds.
    CGlobalUnits units(ProgramFileIn(folder));
    ASSERT_TRUE(units.Initialise());
    EXPECT_EQ(Utf8(units.GetMoneyName()), "游戏币");
    EXPECT_EQ(units.GetScoreName().ToUtf8(), "积分");
}

TEST(GlobalAttemper, AsksForTheDownloadInTheProgramFolder)
{
    ShellTestFolder folder;
    // This section is read by CGlobal for its web base address, so the file must be in place
    // before commonServices is made.
    folder.WriteFile("jolvogame.ini", "[Global]\nWEB_BASE_URL=http://site.invalid\n");
    CGlobalUnits units(ProgramFileIn(folder));
    ASSERT_TRUE(units.Initialise());
    CGlobal commonServices(CString::FromUtf8(folder.Folder()));
    EXPECT_EQ(commonServices.GetWebBaseAddress().ToUtf8(), "http://site.invalid");
    CGlobalAttemper attemper(units, commonServices);
    EXPECT_TRUE(attemper.RequestClientDownload(u"twocard10", 0, 1));
    // The request creates the download folder itself, under the program folder.
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "DownLoad"));
    // The service was asked; the address never resolves, so how far it got varies.
    EXPECT_NE(units.GetDownLoadService()->GetDownloadStatus(0), DOWNLOAD_NONE);
}

}
