// Runs from a program folder that lacks the support library and has no
// client text file: start-up fails with the one built-in message, and every
// client text falls back to its built-in text.
#include <gtest/gtest.h>

#include "ClientText.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "PlazaStartup.h"
#include "ShellTestFolder.h"

namespace {

TEST(StartupWithoutLibrary, YieldsTheStartupFailureText)
{
    TestConfigFolder();
    ShellTestFolder hall;
    CGlobalOption options;
    CGlobalUnits units(CString::FromUtf8(hall.Folder() + "jolvogame"));
    CString failure;
    EXPECT_FALSE(RunPlazaStartup(options, units, failure));
    EXPECT_EQ(failure.ToUtf8(), "游戏广场初始化失败，程序即将退出！");
    EXPECT_EQ(units.GetUserFaceRes(), nullptr);
    EXPECT_EQ(units.GetCompanionManager(), nullptr);
}

TEST(ClientTextWithoutFile, EveryCallGivesItsOwnBuiltInText)
{
    EXPECT_EQ(GetClientText(u"STR21", u"第一").ToUtf8(), "第一");
    EXPECT_EQ(GetClientText(u"STR21", u"第二").ToUtf8(), "第二");
    EXPECT_EQ(GetClientText(u"STR12", u"").ToUtf8(), "");
}

}
