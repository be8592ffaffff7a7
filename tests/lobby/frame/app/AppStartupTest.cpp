// The lobby's start-up and shut-down through its application object, from
// a program folder with the whole lobby: what the flash-game platform is
// told, how the frame starts, and what is undone at exit.
#include <filesystem>

#include <gtest/gtest.h>

#include "GamePlazaApp.h"
#include "LobbyHallTestSupport.h"
#include "ScrollBarRedirection.h"
#include "SessionWindows.h"

namespace {

struct StartupCase {
    const char* name;
    std::string systemKeys;
    bool platformOn;
    bool frameShown;
};

class AppStartupTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(AppStartupTest, TellsThePlatformStartsTheFrameAndUndoesItAtExit)
{
    const StartupCase& row = GetParam();
    std::filesystem::remove(FlashPlatformMark());
    WriteLobbyIni(row.systemKeys);
    // The stand-ins for the other programs' windows join the session before
    // they are made, as every program of the suite does with its windows.
    if (!InstalledSessionWindows())
        ASSERT_TRUE(InstallSessionWindows());
    FlashPlatformWindow platform;
    MessengerWindow messenger;
    ASSERT_TRUE(platform.CreateWindowNow());
    ASSERT_TRUE(messenger.CreateWindowNow());

    {
        CGamePlazaApp application;
        EXPECT_EQ(application.GetFlashPlatformSwitch() != 0, row.platformOn);
        ASSERT_EQ(platform.notices.size(), row.platformOn ? 1u : 0u);
        if (row.platformOn) {
            EXPECT_EQ(platform.notices[0].dataWord, 4u);
            EXPECT_EQ(platform.notices[0].size, 72u);
            EXPECT_EQ(platform.notices[0].bytes, std::vector<unsigned char>(72, 0));
            EXPECT_TRUE(WindowTesting::ProcessUntil([] { return std::filesystem::exists(FlashPlatformMark()); }));
        }

        ASSERT_TRUE(application.InitInstance());
        const HWND frame = FindPlazaFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(application.m_pMainWnd->GetSafeHwnd(), frame);
        EXPECT_EQ(IsWindowVisible(frame) != FALSE, row.frameShown);
        EXPECT_EQ(CountScrollBarRedirections(), 8);

        // Nobody is logged on, so closing ends the lobby at once.
        SendMessage(frame, WM_CLOSE, 0, 0);
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(FindPlazaFrame(), nullptr);
        application.ExitInstance();
        WindowTesting::ResetQuitRequest();
        EXPECT_EQ(messenger.closeRequests, 1);
        EXPECT_EQ(CountScrollBarRedirections(), 0);
        EXPECT_EQ(platform.notices.size(), row.platformOn ? 1u : 0u);
    }

    ASSERT_EQ(platform.notices.size(), row.platformOn ? 2u : 0u);
    if (row.platformOn) {
        EXPECT_EQ(platform.notices[1].dataWord, 5u);
        EXPECT_EQ(platform.notices[1].bytes, std::vector<unsigned char>(72, 0));
    }
    EXPECT_EQ(std::filesystem::exists(FlashPlatformMark()), row.platformOn);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, AppStartupTest,
    ::testing::Values(StartupCase{"NoKeysAtAll", "", true, true},
                      StartupCase{"PlatformOffFrameFirst", "FLASH_PLATFORM=0\nSHOW_LOGON_FIRST=0\n", false, true},
                      StartupCase{"LogonFirst", "FLASH_PLATFORM=0\nSHOW_LOGON_FIRST=1\n", false, false}),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });

}
