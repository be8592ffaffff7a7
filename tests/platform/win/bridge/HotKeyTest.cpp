// Hot keys. The headless platform has no X11, so a hot key is a shortcut of
// the program: a key pressed in one of its windows becomes WM_HOTKEY.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "HotKeyTable.h"
#include "HotKeys.h"
#include "LastError.h"
#include "RecordingWindow.h"
#include "VirtualKeys.h"
#include "WindowLayer.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

// A key press as the desktop delivers it: to the window's Qt window.
void PressKey(HWND window, Qt::Key key, Qt::KeyboardModifiers modifiers, bool repeated = false)
{
    // An ASSERT here ends only this helper, not the calling test, which then fails later on its
    // message counts.
    WindowState* state = WindowLayer::StateOf(window);
    ASSERT_TRUE(state && state->widget);
    // Asking for the id makes Qt create the native window; until then windowHandle() can be null.
    state->widget->winId();
    QWindow* handle = state->widget->windowHandle();
    ASSERT_NE(handle, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), repeated);
    QCoreApplication::sendEvent(handle, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(handle, &release);
}

class HotKeyTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateEx(0, nullptr, u"frame", WS_POPUP | WS_VISIBLE, Rect(0, 0, 50, 50), nullptr, 0));
        ASSERT_TRUE(m_other.CreateEx(0, nullptr, u"other", WS_POPUP | WS_VISIBLE, Rect(60, 0, 50, 50), nullptr, 0));
    }
    void TearDown() override
    {
        // Frees the two window and id pairs the tests use, so Alt+Q is not still held when the
        // next test registers it. A pair that is not registered only gives FALSE, which is
        // ignored.
        UnregisterHotKey(m_frame.m_hWnd, 256);
        UnregisterHotKey(m_other.m_hWnd, 1);
    }

    // Declared before the windows that hold its address, so it is built first and destroyed last.
    MessageLog m_log;
    RecordingWindow m_frame{"frame", &m_log};
    RecordingWindow m_other{"other", &m_log};
};

TEST_F(HotKeyTest, AKeyPressedInAnyWindowOfTheProgramReachesTheRegisteredWindow)
{
    EXPECT_EQ(HotKeyReachOfDesktop(), HotKeyReach::ProgramShortcut);
    ASSERT_TRUE(RegisterHotKey(m_frame.m_hWnd, 256, MOD_ALT, 'Q'));

    // The key goes to one window and the hot key belongs to the other, so the message has to cross
    // over.
    PressKey(m_other.m_hWnd, Qt::Key_Q, Qt::AltModifier);
    PressKey(m_other.m_hWnd, Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);   // other modifiers
    PressKey(m_other.m_hWnd, Qt::Key_W, Qt::AltModifier);                       // another key
    WindowTesting::ProcessPendingMessages();
    // Three presses give one message: the modifiers must match exactly, and an extra Shift is
    // enough to miss.
    ASSERT_EQ(CountOf(m_log, "frame", WM_HOTKEY), 1);
    EXPECT_EQ(CountOf(m_log, "other", WM_HOTKEY), 0);
    for (const RecordedMessage& entry : m_log) {
        if (entry.window == "frame" && entry.message == WM_HOTKEY) {
            EXPECT_EQ(entry.wParam, 256u);
            // The low word holds the modifiers and the high word the key: MOD_ALT is 1 and 'Q' is
            // 0x51, so the value is 0x00510001.
            EXPECT_EQ(DWORD(entry.lParam), MAKELONG(MOD_ALT, 'Q'));
        }
    }

    // Registered again under its id with another key, only the new key works.
    m_log.clear();
    ASSERT_TRUE(RegisterHotKey(m_frame.m_hWnd, 256, MOD_ALT, 'B'));
    // If the old key were still held, the two presses would count 2 instead of 1.
    PressKey(m_frame.m_hWnd, Qt::Key_Q, Qt::AltModifier);
    PressKey(m_frame.m_hWnd, Qt::Key_B, Qt::AltModifier);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(CountOf(m_log, "frame", WM_HOTKEY), 1);

    m_log.clear();
    ASSERT_TRUE(UnregisterHotKey(m_frame.m_hWnd, 256));
    PressKey(m_frame.m_hWnd, Qt::Key_B, Qt::AltModifier);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(CountOf(m_log, "frame", WM_HOTKEY), 0);
    EXPECT_FALSE(UnregisterHotKey(m_frame.m_hWnd, 256));
    EXPECT_EQ(GetLastError(), ERROR_HOTKEY_NOT_REGISTERED);
}

TEST_F(HotKeyTest, AKeyIsHeldByOneHotKeyOnly)
{
    ASSERT_TRUE(RegisterHotKey(m_frame.m_hWnd, 256, MOD_ALT, 'Q'));
    // Window and id both differ from the first registration, so this is a clash over the key and
    // not a replacement.
    EXPECT_FALSE(RegisterHotKey(m_other.m_hWnd, 1, MOD_ALT, 'Q'));
    EXPECT_EQ(GetLastError(), ERROR_HOTKEY_ALREADY_REGISTERED);
    // Alt+Z is free, so the refusal can only come from the window handle.
    EXPECT_FALSE(RegisterHotKey(HandleFromValue(0x7FFFFF00), 1, MOD_ALT, 'Z'));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(HotKeyTableRules, RepeatsAndReplacement)
{
    // The table's rules can be tested without windows or events. An entry is given as window, id,
    // modifiers and key.
    HotKeyTable table;
    table.Put({1, 256, MOD_ALT | MOD_NOREPEAT, 'Q'});
    table.Put({1, 7, MOD_CONTROL, VK_F1});
    EXPECT_TRUE(table.Match(MOD_ALT, 'Q', false));
    EXPECT_FALSE(table.Match(MOD_ALT, 'Q', true)) << "MOD_NOREPEAT";
    // This entry lacks MOD_NOREPEAT, so a press repeated by holding the key down still matches.
    EXPECT_TRUE(table.Match(MOD_CONTROL, VK_F1, true));
    EXPECT_FALSE(table.Match(MOD_ALT | MOD_SHIFT, 'Q', false));
    EXPECT_TRUE(table.Conflicting({2, 256, MOD_ALT, 'Q'})) << "MOD_NOREPEAT does not pick the key";
    EXPECT_FALSE(table.Conflicting({1, 256, MOD_ALT, 'Q'})) << "the same window and id replace";
    // Window 1 and id 256 are already in the table, so this replaces the Q entry. That is why a
    // single Remove is enough below and the second one finds nothing.
    table.Put({1, 256, MOD_ALT, 'B'});
    EXPECT_FALSE(table.Match(MOD_ALT, 'Q', false));
    EXPECT_EQ(table.Match(MOD_ALT, 'B', false)->id, 256);
    EXPECT_TRUE(table.Remove(1, 256));
    EXPECT_FALSE(table.Remove(1, 256));
}

}
