// Real Qt controls under windows: input reaches the control, the layer's
// focus follows it inside the active window and comes back to it with the
// activation, what it leaves unhandled becomes messages, and the captured
// image shows it.
#include <functional>

#include <QLineEdit>

#include "RecordingWindow.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowLayer.h"
#include "WindowState.h"
#include "WindowWidget.h"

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

TEST_F(ControlWidgetTest, TheQtFocusMovingIntoAWindowBehindLeavesTheKeysInFront)
{
    // A box opens in front while the desktop still focuses the window
    // behind it (a window manager focusing the window under a new box
    // first): Qt moves its focus into that window's edit, and the keys stay
    // with the box.
    RecordingWindow away{"away", &log};
    ASSERT_TRUE(away.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, Rect(300, 60, 80, 80), nullptr, 0));
    edit.SetFocus();
    away.SetActiveWindow();
    WindowTesting::ProcessUntil([] { return false; }, 100);
    RecordingWindow box{"box", &log};
    ASSERT_TRUE(box.CreateEx(0, nullptr, u"", WS_POPUP, Rect(60, 60, 120, 80), &frame, 0));
    // The desktop's activation of the frame arrives after the box asked
    // for its own.
    WindowLayer::StateOf(frame.m_hWnd)->widget->activateWindow();
    box.ShowWindow(SW_SHOW);
    WindowTesting::ProcessUntil([] { return false; }, 100);
    EXPECT_EQ(::GetActiveWindow(), box.m_hWnd);
    EXPECT_EQ(::GetFocus(), box.m_hWnd) << "the keys went to the edit behind the box";
    WindowTesting::InjectKey('A', u"a");
    EXPECT_TRUE(lineEdit->text().isEmpty());
    EXPECT_EQ(CountOf(log, "box", WM_CHAR), 1);
    box.DestroyWindow();
    away.DestroyWindow();
}

TEST_F(ControlWidgetTest, AWindowActivatedAgainGivesTheKeysBackToTheControlThatHadThem)
{
    // The user goes to another window and comes back (a game client that
    // ends gives the activation back the same way): the edit has the keys.
    struct Row {
        const char* name;
        std::function<void(CWnd& away)> leave;
    };
    const Row rows[] = {
        {"another window of the program activated", [](CWnd& away) { away.SetActiveWindow(); }},
        {"another program activated", [](CWnd&) { WindowLayer::SetActive(nullptr); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingWindow away{"away", &log};
        ASSERT_TRUE(away.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, Rect(300, 60, 80, 80), nullptr, 0));
        frame.SetActiveWindow();
        edit.SetFocus();
        row.leave(away);
        ASSERT_NE(::GetActiveWindow(), frame.m_hWnd);
        // Something in between took the focus out of the frame.
        away.SetFocus();
        frame.SetActiveWindow();
        EXPECT_EQ(::GetFocus(), edit.m_hWnd);
        EXPECT_TRUE(lineEdit->hasFocus());
        lineEdit->clear();
        WindowTesting::InjectKey('B', u"b");
        EXPECT_EQ(lineEdit->text(), QStringLiteral("b"));
        away.DestroyWindow();
    }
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
