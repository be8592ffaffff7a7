// The global services' wait window, shared by every owner in turn, and the
// units' Alt hot key, on the lobby's own global objects.
#include <gtest/gtest.h>

#include "GlobalAttemper.h"
#include "GlobalUnits.h"
#include "HotKeys.h"
#include "LobbyGlobals.h"
#include "WindowTestSupport.h"

namespace {

TEST(GlobalServicesTest, TheWaitWindowComesDownOnlyForItsOwnerOrForAnyone)
{
    FrameStandIn page;
    FrameStandIn room;
    ASSERT_TRUE(page.CreateFrame(Rect(0, 0, 300, 200)));
    ASSERT_TRUE(room.CreateFrame(Rect(0, 0, 300, 200)));
    const CDlgStatus& wait = g_GlobalAttemper.GetWaitWindow();

    EXPECT_TRUE(g_GlobalAttemper.ShowWaitWindow(u"正在连接服务器，请稍候...", page));
    const HWND shown = wait.GetSafeHwnd();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(IsWindowVisible(shown));
    EXPECT_TRUE(g_GlobalAttemper.ShowWaitWindow(u"正在连接游戏房间，请稍候...", room));
    EXPECT_EQ(wait.GetSafeHwnd(), shown);
    EXPECT_EQ(wait.GetText(), CString(u"正在连接游戏房间，请稍候..."));

    g_GlobalAttemper.CloseWaitWindow(page);
    EXPECT_EQ(wait.GetSafeHwnd(), shown);
    g_GlobalAttemper.CloseWaitWindow(room);
    EXPECT_EQ(wait.GetSafeHwnd(), nullptr);

    g_GlobalAttemper.ShowWaitWindow(u"正在读取服务器列表信息...", page);
    g_GlobalAttemper.CloseWaitWindow(nullptr);
    EXPECT_EQ(wait.GetSafeHwnd(), nullptr);
}

TEST(GlobalServicesTest, TheBossKeyIsAltWithTheLowByteOfTheKey)
{
    FrameStandIn frame;
    FrameStandIn other;
    ASSERT_TRUE(frame.CreateFrame(Rect(0, 0, 300, 200)));
    ASSERT_TRUE(other.CreateFrame(Rect(0, 0, 300, 200)));

    // Only the low byte names the key: 0x151 is Alt+Q.
    ASSERT_TRUE(g_GlobalUnits.RegisterAltHotKey(frame, 256, 0x151));
    EXPECT_FALSE(RegisterHotKey(other, 1, MOD_ALT, 'Q'));
    EXPECT_TRUE(RegisterHotKey(other, 1, MOD_CONTROL, 'Q'));

    // Registering the id again moves it to the new key.
    ASSERT_TRUE(g_GlobalUnits.RegisterAltHotKey(frame, 256, 'W'));
    EXPECT_TRUE(RegisterHotKey(other, 2, MOD_ALT, 'Q'));
    EXPECT_FALSE(g_GlobalUnits.RegisterAltHotKey(other, 3, 'W'));
}

}
