// The wait window and the switch-account choice as the player sees them,
// saved for the project's documentation. Run by hand, with JV_SCREENSHOT_DIR
// naming docs/screenshots, and the options --gtest_also_run_disabled_tests
// --gtest_filter='LobbyDialogsScreenshot.*'.
#include <cstdlib>
#include <string>

#include <QImage>

#include <gtest/gtest.h>

#include "DlgStatus.h"
#include "DlgSwitchAccount.h"
#include "LobbyDialogTestSupport.h"

namespace {

void Save(const QImage& picture, const char* name)
{
    const char* folder = std::getenv("JV_SCREENSHOT_DIR");
    ASSERT_NE(folder, nullptr) << "JV_SCREENSHOT_DIR names the folder to save into";
    EXPECT_TRUE(picture.save(QString::fromStdString(std::string(folder) + "/" + name)));
}

TEST(LobbyDialogsScreenshot, DISABLED_SaveStatusWindowAndSwitchAccount)
{
    FrameStandIn plaza;
    ASSERT_TRUE(plaza.CreateFrame(Rect(0, 0, 200, 100)));
    CDlgStatus status;
    status.ShowText(u"正在连接服务器，请稍候...", plaza);
    WindowTesting::ProcessPendingMessages();
    Save(WindowTesting::CaptureWindow(status), "status-window.png");
    status.HideForOwner(nullptr);

    ScriptedDialog<CDlgSwitchAccount> choice;
    choice.steps = [](CDialog& d) {
        WindowTesting::ProcessPendingMessages();
        Save(WindowTesting::CaptureWindow(d), "switch-account.png");
        d.EndDialog(int(kBackToLobbyResult));
    };
    choice.DoModal();
    plaza.DestroyWindow();
}

}
