// The start-up steps beside the lobby's libraries, the System switches and
// the flash-platform notice.
#include <string>

#include <gtest/gtest.h>

#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "PlazaStartup.h"
#include "ShellTestFolder.h"

namespace {

// The registry store lives in a folder of this test alone.
class PlazaStartupTest : public ::testing::Test {
protected:
    // Runs before the test body, so the registry folder is already named when the options are
    // built and loaded. It must stay ahead of the first registry call.
    void SetUp() override { TestConfigFolder(); }

    ShellTestFolder m_hall;
};

TEST_F(PlazaStartupTest, InitialisesTheUnitsAndLoadsTheOptions)
{
    CGlobalOption options;
    // Folder() already ends in a separator, so this is a path inside m_hall and not the folder
    // itself.
    CGlobalUnits units(CString::FromUtf8(m_hall.Folder() + "jolvogame"));
    CString failure;
    EXPECT_TRUE(RunPlazaStartup(options, units, failure));
    EXPECT_TRUE(failure.IsEmpty());
    // The registry folder is made new for the test program, so 'Q' is what the options hold when
    // no key was saved.
    EXPECT_EQ(options.m_wBossHotKey, 'Q');
    EXPECT_NE(units.GetCompanionManager(), nullptr);
}

struct SwitchCase {
    const char* name;
    const char* ini;  // nullptr: no jolvogame.ini
    int flashPlatform;
    bool showLogonFirst;
};

class PlazaSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(PlazaSwitches, ReadFromSectionSystem)
{
    const SwitchCase& c = GetParam();
    ShellTestFolder hall;
    // A null ini writes no file at all, which makes the first row a check of the defaults: 1 and
    // false.
    if (c.ini)
        hall.WriteFile("jolvogame.ini", c.ini);
    const CString folder = CString::FromUtf8(hall.Folder());
    EXPECT_EQ(ReadFlashPlatformSwitch(folder), c.flashPlatform);
    EXPECT_EQ(ReadShowLogonFirst(folder), c.showLogonFirst);
}

// The last row spells section and key in lower case and leaves FLASH_PLATFORM out. It covers both
// matching without regard to case and the default of 1 for a single missing key.
INSTANTIATE_TEST_SUITE_P(
    Table, PlazaSwitches,
    ::testing::Values(SwitchCase{"NoFile", nullptr, 1, false},
                      SwitchCase{"Off", "[System]\nFLASH_PLATFORM=0\nSHOW_LOGON_FIRST=0\n", 0, false},
                      SwitchCase{"LogonFirst", "[system]\nshow_logon_first=1\n", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlashPlatformNotice, CarriesTheCodeAnd72ZeroBytes)
{
    for (auto code : {FlashPlatformNoticeCode::LobbyStarted, FlashPlatformNoticeCode::LobbyEnding}) {
        const FlashPlatformNotice notice = MakeFlashPlatformNotice(code);
        EXPECT_EQ(notice.dataWord, static_cast<DWORD>(code));
        // The size is checked on its own because the loop below would pass on empty data.
        EXPECT_EQ(notice.data.size(), 72u);
        for (BYTE b : notice.data)
            EXPECT_EQ(b, 0);
    }
    // The loop compares with the enum's own values and would follow a renumbering; these literals
    // pin the numbers 4 and 5.
    EXPECT_EQ(MakeFlashPlatformNotice(FlashPlatformNoticeCode::LobbyStarted).dataWord, 4u);
    EXPECT_EQ(MakeFlashPlatformNotice(FlashPlatformNoticeCode::LobbyEnding).dataWord, 5u);
}

}
