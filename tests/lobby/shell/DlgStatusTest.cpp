// The wait window: one window for all texts, closed only for its owner, and
// a cancel button that reaches the owner while the owner is there.
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "DlgStatus.h"
#include "Global.h"
#include "LobbyDialogTestSupport.h"
#include "WindowApi.h"

namespace {

// Loads a hall skin picture for comparison with what the wait window shows; a file that cannot be
// read gives a null image. The tests show one status window on behalf of either of two recording
// frames, then check its text, recorded owner, animation, painting and cancel button. Each
// ShowText makes its caller the owner, and that owner decides who may hide the window and who
// receives the cancel command.
QImage HallPicture(const WCHAR* name)
{
    const CString path = CGlobal::instance().GetGameSkinPath(u"Hall") + name;
    return QImage(QString::fromUtf16(path.GetString())).convertToFormat(QImage::Format_ARGB32);
}

class DlgStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateFrame(Rect(0, 0, 200, 100)));
        ASSERT_TRUE(other.CreateFrame(Rect(300, 0, 500, 100)));
        WindowTesting::ProcessPendingMessages();
    }

    void TearDown() override
    {
        // Passing no owner closes the window whichever frame owns it. It goes first, while the
        // frames still exist.
        status.HideForOwner(nullptr);
        // The cancel test destroys the owner itself, so the handle may already be gone.
        if (owner.GetSafeHwnd())
            owner.DestroyWindow();
        other.DestroyWindow();
    }

    CommandRecorder owner;
    CommandRecorder other;
    CDlgStatus status;
};

TEST_F(DlgStatusTest, ShowingAgainReplacesTheTextInTheSameWindow)
{
    EXPECT_TRUE(status.ShowText(u"正在连接服务器，请稍候...", owner));
    const HWND first = status.GetSafeHwnd();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(status.IsWindowVisible());
    EXPECT_EQ(status.GetText(), CString(u"正在连接服务器，请稍候..."));

    EXPECT_TRUE(status.ShowText(u"正在验证用户登录信息...", other));
    EXPECT_EQ(status.GetSafeHwnd(), first);
    EXPECT_EQ(status.GetText(), CString(u"正在验证用户登录信息..."));
    EXPECT_EQ(status.GetOwnerWindow(), other.GetSafeHwnd());
    // The owner is only remembered and is not the window's parent. The status window therefore
    // outlives an owner that is destroyed, which the cancel test relies on.
    EXPECT_EQ(::GetParent(first), nullptr);

    // The busy animation keeps turning on its timer.
    const int frame = status.GetFrame();
    // Waits for any other frame number, not a higher one, because the animation runs through 0 to
    // 7 and starts again.
    EXPECT_TRUE(WindowTesting::ProcessUntil([&] { return status.GetFrame() != frame; }));
    EXPECT_GE(status.GetFrame(), 0);
    EXPECT_LT(status.GetFrame(), 8);
}

TEST_F(DlgStatusTest, TakesTheBackgroundsSizeAndDrawsItUnderTheCancelButton)
{
    status.ShowText(u"正在连接服务器，请稍候...", owner);
    WindowTesting::ProcessPendingMessages();
    const QImage background = HallPicture(u"updatebg.png");
    // A missing skin file would give a null picture with size 0, so it is caught before the sizes
    // are compared.
    ASSERT_FALSE(background.isNull());

    CRect window;
    status.GetWindowRect(&window);
    EXPECT_EQ(window.Width(), background.width());
    EXPECT_EQ(window.Height(), background.height());

    // Away from the text and the button the background shows as it is.
    const QImage shown = WindowTesting::CaptureWindow(status);
    for (const QPoint at : {QPoint(5, 80), QPoint(300, 5), QPoint(60, 20)})
        EXPECT_EQ(ColourOf(shown.pixel(at)), ColourOf(background.pixel(at))) << at.x() << "," << at.y();

    // The cancel button is one cell of its strip.
    CWnd* cancel = status.GetDlgItem(kStatusCancelButtonId);
    ASSERT_NE(cancel, nullptr);
    CRect button;
    cancel->GetClientRect(&button);
    // The strip holds four cells side by side, so the button is a quarter of the picture's width
    // and its full height.
    EXPECT_EQ(button.Width(), HallPicture(u"updatecancel.png").width() / 4);
    EXPECT_EQ(button.Height(), HallPicture(u"updatecancel.png").height());
}

TEST_F(DlgStatusTest, HidesOnlyForItsOwnerOrForAnyone)
{
    const struct {
        const char* name;
        bool useOwner;
        bool useOther;
        bool hidden;
    } cases[] = {
        {"another window", false, true, false},
        {"its owner", true, false, true},
        {"no window", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        status.ShowText(u"正在连接服务器，请稍候...", owner);
        // The handle is chosen inside the loop because the frames belong to the fixture and the
        // table holds only flags. With neither flag set the request comes from no window, which
        // may close it for anyone.
        const HWND asked = c.useOwner ? owner.GetSafeHwnd() : c.useOther ? other.GetSafeHwnd() : nullptr;
        EXPECT_EQ(status.HideForOwner(asked), c.hidden);
        // Hiding destroys the window, so its handle has to be null afterwards. After a refused
        // request the same window stays open, and the next case shows its text again.
        EXPECT_EQ(status.GetSafeHwnd() == nullptr, c.hidden);
    }
    // Hiding a window that is not there is no fault.
    status.HideForOwner(nullptr);
    // With no window left, even a request that names an owner reports success.
    EXPECT_TRUE(status.HideForOwner(owner));
}

TEST_F(DlgStatusTest, CancelPostsTheCancelCommandToTheOwnerWhileItLives)
{
    status.ShowText(u"正在连接服务器，请稍候...", owner);
    WindowTesting::ProcessPendingMessages();
    CWnd* cancel = status.GetDlgItem(kStatusCancelButtonId);
    ASSERT_NE(cancel, nullptr);

    WindowTesting::Click(*cancel, CentreOf(*cancel));
    WindowTesting::ProcessPendingMessages();
    // The command must reach the recorded owner once, and the other frame not at all.
    auto commands = owner.Of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, WPARAM(kCancelConnectionCommand));
    EXPECT_TRUE(other.Of(WM_COMMAND).empty());
    EXPECT_TRUE(status.GetSafeHwnd()) << "the owner closes the window when it has dropped the connection";

    // Once the owner is gone, the button does nothing.
    const HWND gone = owner.GetSafeHwnd();
    owner.DestroyWindow();
    ASSERT_FALSE(::IsWindow(gone));
    // The button pointer is still valid, since cancelling leaves the window open. This click has
    // to find that the remembered owner no longer exists and post nothing.
    WindowTesting::Click(*cancel, CentreOf(*cancel));
    WindowTesting::ProcessPendingMessages();
    EXPECT_TRUE(status.GetSafeHwnd());
}

}
