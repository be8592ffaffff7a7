// The switch-account choice: what each way out of it gives the frame, and
// its look.
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "CWinApp.h"
#include "DlgSwitchAccount.h"
#include "Global.h"
#include "LobbyDialogTestSupport.h"
#include "VirtualKeys.h"

namespace {

// A picture that can't be loaded comes back as a null QImage, which stays null through the
// conversion, so a caller that needs it has to check. The fixed ARGB32 format puts the file and a
// window capture on the same footing when their pixels are compared.
QImage HallPicture(const WCHAR* name)
{
    const CString path = CGlobal::instance().GetGameSkinPath(u"Hall") + name;
    return QImage(QString::fromUtf16(path.GetString())).convertToFormat(QImage::Format_ARGB32);
}

// The assertion returns from this helper alone, not from the test. If the button is missing
// nothing is clicked, and the scripted dialog then ends itself with kNotEnded, so the result check
// fails as well and the test can't hang.
void ClickButton(CDialog& dialog, UINT id)
{
    CWnd* button = dialog.GetDlgItem(id);
    ASSERT_NE(button, nullptr);
    WindowTesting::Click(*button, CentreOf(*button));
}

TEST(DlgSwitchAccountTest, EachWayOutGivesItsResult)
{
    // The two action buttons have results of their own, while the close box, Escape and WM_CLOSE
    // must all count as going back to the lobby.
    const struct {
        const char* name;
        std::function<void(CDialog&)> steps;
        INT_PTR result;
    } cases[] = {
        {"switch account", [](CDialog& d) { ClickButton(d, kSwitchAccountButtonId); }, kSwitchAccountResult},
        {"exit", [](CDialog& d) { ClickButton(d, kExitLobbyButtonId); }, kExitLobbyResult},
        {"close box", [](CDialog& d) { ClickButton(d, kBackToLobbyButtonId); }, kBackToLobbyResult},
        {"escape", [](CDialog&) { WindowTesting::InjectKey(VK_ESCAPE); }, kBackToLobbyResult},
        {"close message", [](CDialog& d) { d.PostMessage(WM_CLOSE); }, kBackToLobbyResult},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case keeps one case's result and window state out of the next. The
        // steps run inside DoModal, so they have to be set before it.
        ScriptedDialog<CDlgSwitchAccount> dialog;
        dialog.steps = c.steps;
        EXPECT_EQ(dialog.DoModal(), c.result);
    }
}

TEST(DlgSwitchAccountTest, ShowsTheBackgroundWithPictureButtons)
{
    ScriptedDialog<CDlgSwitchAccount> dialog;
    dialog.steps = [](CDialog& d) {
        // The dialog gets to handle its waiting messages, painting among them, before its picture
        // is taken.
        WindowTesting::ProcessPendingMessages();
        const QImage background = HallPicture(u"Leave_back.png");
        // This leaves the lambda before EndDialog, so a missing picture also shows up as a wrong
        // result from DoModal.
        ASSERT_FALSE(background.isNull());
        const QImage shown = WindowTesting::CaptureWindow(d);
        EXPECT_EQ(shown.size(), background.size());
        // Sample points stand in for the whole picture because the buttons are drawn over parts of
        // it; a point moved under a button would no longer match the background.
        for (const QPoint at : {QPoint(10, 10), QPoint(180, 60), QPoint(350, 160)})
            EXPECT_EQ(ColourOf(shown.pixel(at)), ColourOf(background.pixel(at))) << at.x() << "," << at.y();

        const struct {
            UINT id;
            const WCHAR* picture;
        } buttons[] = {{kSwitchAccountButtonId, u"choose_switch.png"},
                       {kExitLobbyButtonId, u"choose_exit.png"},
                       {kBackToLobbyButtonId, u"msgbox_btnclose.png"}};
        for (const auto& b : buttons) {
            CWnd* button = d.GetDlgItem(b.id);
            ASSERT_NE(button, nullptr);
            CString text;
            button->GetWindowText(text);
            EXPECT_TRUE(text.IsEmpty());
            CRect rect;
            button->GetClientRect(&rect);
            const QImage strip = HallPicture(b.picture);
            // A button picture is a strip of four equally wide images side by side, so the button
            // is a quarter of its width: a strip 400 pixels wide makes a button of 100.
            EXPECT_EQ(rect.Width(), strip.width() / 4) << b.id;
            EXPECT_EQ(rect.Height(), strip.height()) << b.id;
        }
        d.EndDialog(int(kBackToLobbyResult));
    };
    EXPECT_EQ(dialog.DoModal(), kBackToLobbyResult);
}

// The choice has no parent, yet it opens in the middle of the lobby's frame
// wherever the frame stands, and in the middle of the screen when there is
// no frame to show it over.
TEST(DlgSwitchAccountTest, OpensOverTheLobbysFrame)
{
    CWinApp application;
    CommandRecorder frame;
    ASSERT_TRUE(frame.CreateFrame(Rect(500, 300, 1100, 800)));
    WindowTesting::ProcessPendingMessages();
    const struct {
        const char* name;
        CWnd* mainWindow;
        // The frame's centre is (500 + 1100) / 2 = 800 and (300 + 800) / 2 = 550; without a frame
        // the centre is that of a 1280 by 1024 screen.
        CPoint centre;
    } cases[] = {
        {"over the frame", &frame, CPoint(800, 550)},
        {"no frame", nullptr, CPoint(1280 / 2, 1024 / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        application.m_pMainWnd = c.mainWindow;
        ScriptedDialog<CDlgSwitchAccount> dialog;
        // The rectangle is filled in by the steps while the window exists and checked after
        // DoModal, when the window is gone.
        CRect window;
        dialog.steps = [&](CDialog& d) {
            d.GetWindowRect(&window);
            d.EndDialog(int(kBackToLobbyResult));
        };
        dialog.DoModal();
        const QImage background = HallPicture(u"Leave_back.png");
        EXPECT_EQ(window.Width(), background.width());
        EXPECT_EQ(window.Height(), background.height());
        // One pixel of leeway covers the half pixel lost when an odd size is halved.
        EXPECT_NEAR(window.CenterPoint().x, c.centre.x, 1);
        EXPECT_NEAR(window.CenterPoint().y, c.centre.y, 1);
    }
    // The application lets go of the frame before the frame is destroyed, so it doesn't keep a
    // pointer to a dead window.
    application.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

}
