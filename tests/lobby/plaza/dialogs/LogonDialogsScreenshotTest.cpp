// Renders the two logon dialogs for the documentation. Disabled: run once by
// hand with --gtest_also_run_disabled_tests and JV_SCREENSHOT_DIR set.
#include <cstdlib>
#include <string>

#include <QImage>
#include <QRegion>

#include <gtest/gtest.h>

#include "WindowShape.h"
#include "WindowTesting.h"

#include "DlgLogon.h"
#include "GlobalUnits.h"
#include "LobbyDialogTestSupport.h"
#include "LobbyGlobals.h"
#include "LogonDialogsTestSupport.h"

namespace {

// The window's pixels with everything outside its shape transparent.
QImage ShapedCapture(HWND window)
{
    // The pixels outside the shape are made transparent, which needs a format with an alpha
    // channel.
    QImage shot = WindowTesting::CaptureWindow(window).convertToFormat(QImage::Format_ARGB32);
    QRegion shape;
    // A window without a shape keeps its full rectangle, and the capture is returned as it is.
    if (GetWindowShape(window, &shape)) {
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (!shape.contains(QPoint(x, y)))
                    shot.setPixel(x, y, qRgba(0, 0, 0, 0));
            }
        }
    }
    return shot;
}

// Without the variable the picture goes to the current folder, as "./logon-dialog.png". The check
// is needed because getenv returns null then, and a std::string cannot be built from null.
std::string ScreenshotPath(const char* name)
{
    const char* folder = std::getenv("JV_SCREENSHOT_DIR");
    return std::string(folder ? folder : ".") + "/" + name;
}

TEST(LogonDialogsScreenshot, DISABLED_LogonDialog)
{
    ProxySettings proxy;
    LogonFormSettings settings;
    settings.servers = {{u"电信一区 · 华东", u"10.0.0.7"}, {u"网通二区 · 华北", u"10.0.0.8"}};
    // A fixed number keeps the picture the same from run to run.
    settings.random = [] { return 0; };
    LogonForm form(g_GlobalUnits, proxy, settings);
    RecordingPlaza plaza;
    CDlgLogon dialog(form, plaza);
    // The test program's own arguments are no web token.
    LogonDialogServices services;
    services.commandLine = [] { return CString(); };
    dialog.SetServices(services);
    ASSERT_TRUE(dialog.EnsureLogonWindow(nullptr));
    dialog.GetDlgItem(1004)->SetWindowText(u"jolvo_player");
    dialog.SetDlgItemText(int(kLogonPasswordEdit), u"password");
    dialog.ShowAndActivate();
    // Works off the pending paint messages, so the capture shows the texts just set.
    WindowTesting::ProcessPendingMessages();
    EXPECT_TRUE(ShapedCapture(dialog.GetSafeHwnd()).save(QString::fromStdString(ScreenshotPath("logon-dialog.png"))));
    // The window is closed while the dialog and the form it was built on still exist.
    dialog.DestroyLogonWindow();
}

TEST(LogonDialogsScreenshot, DISABLED_RegistrationDialog)
{
    ScriptedDialog<CDlgRegister> dialog;
    // Filled inside the steps and saved after them. If the steps never ran it would stay null, and
    // saving a null image fails, which the last check reports.
    QImage shot;
    // DoModal does not return while the dialog is open, so filling the fields and taking the
    // picture are handed over as steps to run in the meantime.
    dialog.steps = [&](CDlgRegister& form) {
        form.SetDlgItemText(int(kRegisterAccountEdit), u"xinghe01");
        form.SetDlgItemText(int(kRegisterNicknameEdit), u"星河漫步");
        form.SetDlgItemText(int(kRegisterPasswordEdit), u"123456");
        form.SetDlgItemText(int(kRegisterConfirmEdit), u"123456");
        form.SetDlgItemText(int(kRegisterPhoneEdit), u"13800000000");
        WindowTesting::ProcessPendingMessages();
        shot = ShapedCapture(form.GetSafeHwnd());
    };
    dialog.DoModal();
    EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("registration-dialog.png"))));
}

}
