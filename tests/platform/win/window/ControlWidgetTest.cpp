// Real Qt controls under windows: input reaches the control, the layer's
// focus follows it, what it leaves unhandled becomes messages, and the
// captured image shows it.
#include <QLineEdit>

#include "RecordingWindow.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

class ControlWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowTesting::ResetQuitRequest();
        ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, Rect(40, 40, 200, 120), nullptr, 0));
        ASSERT_TRUE(other.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(10, 70, 50, 20), &frame, 2));
        ASSERT_TRUE(edit.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(10, 10, 150, 30), &frame, 1));
        lineEdit = new QLineEdit();
        ASSERT_TRUE(WindowLayer::AttachControl(edit.m_hWnd, lineEdit));
        WindowTesting::ProcessPendingMessages();
    }
    void TearDown() override { WindowTesting::ProcessPendingMessages(); }

    MessageLog log;
    RecordingWindow frame{"frame", &log};
    RecordingWindow other{"other", &log};
    RecordingWindow edit{"edit", &log};
    QLineEdit* lineEdit = nullptr;
};

TEST_F(ControlWidgetTest, TheControlFillsTheWindowAndFollowsItsSize)
{
    EXPECT_EQ(lineEdit->geometry(), QRect(0, 0, 150, 30));
    edit.MoveWindow(10, 10, 120, 24);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(lineEdit->geometry(), QRect(0, 0, 120, 24));
}

TEST_F(ControlWidgetTest, ClicksAndTypingReachTheControlAndTheFocusFollows)
{
    other.SetFocus();
    WindowTesting::Click(edit.m_hWnd, {20, 10});
    EXPECT_EQ(::GetFocus(), edit.m_hWnd) << "the layer's focus follows the Qt focus into the control";
    EXPECT_EQ(CountOf(log, "other", WM_KILLFOCUS), 1);
    EXPECT_EQ(CountOf(log, "edit", WM_LBUTTONDOWN), 0) << "the control took the click itself";

    WindowTesting::InjectKey('A', u"a");
    WindowTesting::InjectText(u"好");
    EXPECT_EQ(lineEdit->text(), QString::fromUtf16(u"a好"));
    EXPECT_EQ(CountOf(log, "edit", WM_CHAR), 0);

    // Enter is left to the dialog: it reaches the window as a key message.
    WindowTesting::InjectKey(VK_RETURN, u"\r");
    EXPECT_EQ(CountOf(log, "edit", WM_KEYDOWN), 1);
}

TEST_F(ControlWidgetTest, FocusGivenByTheLayerReachesTheControl)
{
    edit.SetFocus();
    EXPECT_TRUE(lineEdit->hasFocus());
}

TEST_F(ControlWidgetTest, TheCapturedImageShowsTheControl)
{
    lineEdit->setText(u"W"_qs);
    QImage before = WindowTesting::CaptureWindow(frame.m_hWnd).copy(10, 10, 150, 30);
    lineEdit->setText(QString());
    QImage after = WindowTesting::CaptureWindow(frame.m_hWnd).copy(10, 10, 150, 30);
    EXPECT_NE(before, after) << "the control's own drawing is part of the window's image";
}

}
