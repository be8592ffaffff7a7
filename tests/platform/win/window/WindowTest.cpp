// Windows: creation and destruction order, relations and geometry,
// stacking, input routing (hit testing, capture, disabled windows,
// transparent hit tests), the layer's move tracking for frameless windows,
// and keys becoming WM_KEYDOWN and WM_CHAR.
#include "RecordingWindow.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowLayer.h"

namespace {

// Drives real window objects and reads back what they received from one shared message log. Each
// RecordingWindow writes to the log under its name, with a "pre:" entry for messages seen in
// pre-translation, and its onMessage hook lets a test answer a message itself. The plain fixture
// leaves window creation to the test; InputTest derives from it and adds a frame, a panel and a
// button nested in each other. Input is injected in the frame's client coordinates, and most
// checks compare who got a message, in which order and with which coordinates. Tests clear the log
// once their setup messages no longer matter.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { WindowTesting::ResetQuitRequest(); }
    void TearDown() override { WindowTesting::ProcessPendingMessages(); }

    MessageLog log;
};

TEST_F(WindowTest, CreationSendsCreateSizeMoveAndShow)
{
    RecordingWindow window("w", &log);
    ASSERT_TRUE(window.CreateEx(0, u"JvTestClass", u"title", WS_POPUP | WS_VISIBLE, Rect(30, 40, 120, 90), nullptr, 0));
    // Creation may log other messages as well, so only the four of interest are kept, in the order
    // they came.
    std::vector<UINT> order;
    for (const RecordedMessage& entry : log) {
        if (entry.message == WM_CREATE || entry.message == WM_SIZE || entry.message == WM_MOVE ||
            entry.message == WM_SHOWWINDOW)
            order.push_back(entry.message);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    EXPECT_TRUE(window.IsWindowVisible());
    // The class was given as "JvTestClass", so the class name is matched without regard to case.
    EXPECT_EQ(::FindWindow(u"jvtestclass", u"title"), window.m_hWnd);
    EXPECT_EQ(::FindWindow(nullptr, u"other"), nullptr);
    CString title;
    window.GetWindowText(title);
    EXPECT_EQ(title, CString(u"title"));
    window.SetWindowText(u"新标题");
    // Room for two characters and the terminator: the three-character title is cut to two, and the
    // returned 2 leaves the terminator out.
    WCHAR buffer[3];
    EXPECT_EQ(window.GetWindowText(buffer, 3), 2) << "cut to the buffer, terminated";
    EXPECT_EQ(std::u16string(buffer), u"新标");
}

TEST_F(WindowTest, CreateFailsWhenOnCreateRefuses)
{
    RecordingWindow window("w", &log);
    window.onMessage = [](UINT message, WPARAM, LPARAM, LRESULT* result) {
        // Only WM_CREATE is answered. The -1 makes CreateEx fail, yet the half-made window still
        // gets its one WM_DESTROY and the object ends without a handle.
        if (message != WM_CREATE)
            return false;
        *result = -1;
        return true;
    };
    EXPECT_FALSE(window.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(CountOf(log, "w", WM_DESTROY), 1);
    RecordingWindow orphan("orphan", &log);
    EXPECT_FALSE(orphan.Create(nullptr, u"", WS_CHILD, Rect(0, 0, 10, 10), nullptr, 1)) << "a child needs a parent";
}

TEST_F(WindowTest, DestroyReachesParentFirstThenChildrenAndNcDestroyChildrenFirst)
{
    RecordingWindow frame("frame", &log);
    RecordingWindow panel("panel", &log);
    RecordingWindow button("button", &log);
    ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(panel.Create(nullptr, u"", WS_CHILD, Rect(0, 0, 50, 50), &frame, 1));
    ASSERT_TRUE(button.Create(nullptr, u"", WS_CHILD, Rect(0, 0, 10, 10), &panel, 2));
    // Kept now, because destruction clears m_hWnd and the old value is needed to ask whether the
    // window still exists.
    HWND buttonHandle = button.m_hWnd;
    log.clear();
    EXPECT_TRUE(frame.DestroyWindow());
    // WM_DESTROY runs down the tree while the children still exist; WM_NCDESTROY runs back up, so
    // a parent gets its last message after its children got theirs.
    EXPECT_EQ(WindowsThatGot(log, WM_DESTROY), (std::vector<std::string>{"frame", "panel", "button"}));
    EXPECT_EQ(WindowsThatGot(log, WM_NCDESTROY), (std::vector<std::string>{"button", "panel", "frame"}));
    EXPECT_EQ(button.m_hWnd, nullptr);
    EXPECT_FALSE(::IsWindow(buttonHandle));
    EXPECT_FALSE(frame.DestroyWindow()) << "already gone";
}

TEST_F(WindowTest, RelationsIdsAndCoordinates)
{
    RecordingWindow frame("frame", &log);
    RecordingWindow panel("panel", &log);
    RecordingWindow button("button", &log);
    RecordingWindow popup("popup", &log);
    // Rect takes left, top, width and height, and a child's position is relative to its parent's
    // client area. The sums further down rely on both.
    ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP, Rect(100, 50, 300, 200), nullptr, 0));
    ASSERT_TRUE(panel.Create(nullptr, u"", WS_CHILD, Rect(20, 10, 200, 100), &frame, 1032));
    ASSERT_TRUE(button.Create(nullptr, u"", WS_CHILD, Rect(5, 6, 30, 20), &panel, 1000));
    // The panel is named as owner although it is a child window; the GetParent check below shows
    // that its top-level window is used instead.
    ASSERT_TRUE(popup.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 10, 10), &panel, 0));

    EXPECT_EQ(frame.GetDlgItem(1032), &panel);
    EXPECT_EQ(frame.GetDlgItem(1000), nullptr) << "only direct children";
    EXPECT_EQ(::GetDlgItem(panel.m_hWnd, 1000), button.m_hWnd);
    EXPECT_EQ(button.GetDlgCtrlID(), 1000);
    EXPECT_EQ(button.GetParent(), &panel);
    EXPECT_EQ(button.GetTopLevelParent(), &frame);
    EXPECT_EQ(popup.GetParent(), &frame) << "a pop-up's owner is the top-level window";
    EXPECT_TRUE(frame.IsChild(&button));
    // An owned pop-up is not a child, even though it is destroyed together with its owner.
    EXPECT_FALSE(frame.IsChild(&popup));

    RECT rect;
    button.GetWindowRect(&rect);
    // The offsets add up through the parents: left 100 + 20 + 5 = 125 and top 50 + 10 + 6 = 66.
    EXPECT_EQ(rect.left, 100 + 20 + 5);
    EXPECT_EQ(rect.top, 50 + 10 + 6);
    EXPECT_EQ(rect.right - rect.left, 30);
    POINT point{1, 2};
    button.ClientToScreen(&point);
    // The button's corner (125, 66) plus (1, 2) gives (126, 68). Taking off the frame's corner
    // (100, 50) then leaves (26, 18).
    EXPECT_EQ(point.x, 126);
    EXPECT_EQ(point.y, 68);
    frame.ScreenToClient(&point);
    EXPECT_EQ(point.x, 26);
    EXPECT_EQ(point.y, 18);
    button.GetClientRect(&rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.bottom, 20);

    EXPECT_FALSE(button.IsWindowVisible()) << "its parents are hidden";
    // None of the three was created with WS_VISIBLE, so each needs its own ShowWindow before the
    // button counts as visible.
    frame.ShowWindow(SW_SHOW);
    panel.ShowWindow(SW_SHOW);
    button.ShowWindow(SW_SHOW);
    EXPECT_TRUE(button.IsWindowVisible());
    frame.DestroyWindow();
    EXPECT_EQ(popup.m_hWnd, nullptr) << "owned windows go with their owner";
}

TEST_F(WindowTest, StackingKeepsTopmostWindowsAboveTheRest)
{
    RecordingWindow a("a", &log), b("b", &log), c("c", &log);
    for (RecordingWindow* window : {&a, &b, &c})
        ASSERT_TRUE(window->CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, Rect(0, 0, 50, 50), nullptr, 0));
    // The newest is on top: c, b, a.
    a.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Traced from the top: c, b, a at first; a becomes topmost, giving a, c, b; raising b puts it
    // above c but not above a, giving a, b, c.
    b.BringWindowToTop();
    // a stays above b although b was raised after it.
    CWnd* order = a.GetWindow(GW_HWNDFIRST);
    std::vector<CWnd*> stack;
    // The walk goes from the top downwards. Other top-level windows may exist, so only the three
    // of this test are kept.
    for (; order; order = order->GetWindow(GW_HWNDNEXT)) {
        if (order == &a || order == &b || order == &c)
            stack.push_back(order);
    }
    EXPECT_EQ(stack, (std::vector<CWnd*>{&a, &b, &c}));
    a.SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The first argument names the window to be placed below. Having lost its topmost state, a
    // still leads the ordinary windows, and c goes under b, so the order is a, b, c again.
    c.SetWindowPos(&b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    stack.clear();
    for (order = a.GetWindow(GW_HWNDFIRST); order; order = order->GetWindow(GW_HWNDNEXT)) {
        if (order == &a || order == &b || order == &c)
            stack.push_back(order);
    }
    EXPECT_EQ(stack, (std::vector<CWnd*>{&a, &b, &c}));
}

// Adds three nested, visible windows to the fixture, so that a single point can lie over all of
// them. The base SetUp has to run as well, since it clears a quit request left by an earlier test.
class InputTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // On screen the frame starts at (200, 100), the panel at (250, 150) and the button at
        // (260, 160). In the frame's client coordinates the button therefore covers 60 to 89 both
        // ways, so (65, 65) hits it and (5, 5) hits the frame alone.
        ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, Rect(200, 100, 300, 200), nullptr, 0));
        ASSERT_TRUE(panel.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(50, 50, 100, 100), &frame, 1));
        ASSERT_TRUE(button.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(10, 10, 30, 30), &panel, 2));
        // The messages of creation are dropped, so the tests count only what their own input
        // causes.
        log.clear();
    }

    // The windows whose procedure got a message (not the pre-translation
    // entries of the log).
    std::vector<std::string> Targets(UINT message)
    {
        std::vector<std::string> names;
        for (const std::string& name : WindowsThatGot(log, message)) {
            // rfind with position 0 tests only the start of the name, so this drops exactly the
            // names that begin with "pre:".
            if (name.rfind("pre:", 0) != 0)
                names.push_back(name);
        }
        return names;
    }

    RecordingWindow frame{"frame", &log};
    RecordingWindow panel{"panel", &log};
    RecordingWindow button{"button", &log};
};

TEST_F(InputTest, ClickGoesToTheDeepestWindowInClientCoordinates)
{
    WindowTesting::Click(frame.m_hWnd, {65, 65});   // inside the button
    EXPECT_EQ(Targets(WM_LBUTTONDOWN), std::vector<std::string>{"button"});
    EXPECT_EQ(Targets(WM_LBUTTONUP), std::vector<std::string>{"button"});
    for (const RecordedMessage& entry : log) {
        if (entry.window == "button" && entry.message == WM_LBUTTONDOWN) {
            // The button starts at (60, 60) in the frame, so the click at (65, 65) arrives as (5,
            // 5).
            EXPECT_EQ(GET_X_LPARAM(entry.lParam), 5);
            EXPECT_EQ(GET_Y_LPARAM(entry.lParam), 5);
            EXPECT_EQ(entry.wParam & MK_LBUTTON, MK_LBUTTON);
        }
    }
    // WM_SETCURSOR comes first, and the input passed pre-translation.
    EXPECT_EQ(CountOf(log, "button", WM_SETCURSOR), 3);
    // The frame sees the message in pre-translation although the button is its target: the parents
    // are asked before dispatch.
    EXPECT_EQ(CountOf(log, "pre:frame", WM_LBUTTONDOWN), 1);
    POINT cursor;
    ::GetCursorPos(&cursor);
    // The frame's corner (200, 100) plus (65, 65).
    EXPECT_EQ(cursor.x, 265);
    EXPECT_EQ(cursor.y, 165);
}

TEST_F(InputTest, DisabledAndTransparentWindowsPassTheClickOn)
{
    struct Case {
        const char* name;
        bool disableButton;
        bool transparentButton;
        bool disableFrame;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"enabled", false, false, false, {"button"}},
        {"disabled button", true, false, false, {"panel"}},
        {"transparent button", false, true, false, {"panel"}},
        {"disabled top-level", false, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both windows are set in each round, enabled or disabled, so no state carries over from
        // the case before.
        button.EnableWindow(!c.disableButton);
        frame.EnableWindow(!c.disableFrame);
        bool transparent = c.transparentButton;
        // HTTRANSPARENT makes the search go on to what lies beneath, here the panel. The flag is
        // captured by value, as the handler outlives the loop's local variable.
        button.onMessage = [transparent](UINT message, WPARAM, LPARAM, LRESULT* result) {
            if (message != WM_NCHITTEST || !transparent)
                return false;
            *result = HTTRANSPARENT;
            return true;
        };
        log.clear();
        WindowTesting::Click(frame.m_hWnd, {65, 65});
        // With the top-level window disabled the expected list is empty: the click is dropped, not
        // passed to another window.
        EXPECT_EQ(Targets(WM_LBUTTONDOWN), c.expected);
    }
    // The last case leaves the frame disabled, so both windows are enabled again.
    button.EnableWindow(TRUE);
    frame.EnableWindow(TRUE);
}

TEST_F(InputTest, CaptureTakesTheMouseWhereverItIs)
{
    // Capture is taken on the press and given up on the release, as a button control does.
    button.onMessage = [this](UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == WM_LBUTTONDOWN)
            button.SetCapture();
        if (message == WM_LBUTTONUP)
            ::ReleaseCapture();
        return false;
    };
    WindowTesting::InjectMouse(frame.m_hWnd, WM_LBUTTONDOWN, {65, 65}, MK_LBUTTON);
    WindowTesting::InjectMouse(frame.m_hWnd, WM_MOUSEMOVE, {5, 5}, MK_LBUTTON);   // over the frame
    WindowTesting::InjectMouse(frame.m_hWnd, WM_LBUTTONUP, {5, 5}, 0);
    // The point (5, 5) lies over the frame alone, so without the capture the frame would have got
    // both the move and the release.
    EXPECT_EQ(Targets(WM_MOUSEMOVE), std::vector<std::string>{"button"});
    EXPECT_EQ(Targets(WM_LBUTTONUP), std::vector<std::string>{"button"});
    for (const RecordedMessage& entry : log) {
        if (entry.message == WM_LBUTTONUP) {
            // The result is -55: the coordinates are signed and may lie outside the capturing
            // window.
            EXPECT_EQ(GET_X_LPARAM(entry.lParam), 5 - 60) << "client coordinates of the capturing window";
        }
    }
    EXPECT_EQ(CountOf(log, "button", WM_CAPTURECHANGED), 1);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(InputTest, CaptionHitTestMovesAFramelessWindow)
{
    struct Case {
        const char* name;
        bool bySysCommand;
    };
    for (const Case& c : {Case{"HTCAPTION", false}, Case{"WM_SYSCOMMAND 0xF012", true}}) {
        SCOPED_TRACE(c.name);
        // The case before has moved the frame, and the expected position below counts from (200,
        // 100).
        frame.SetWindowPos(HWND_TOP, 200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        bool bySysCommand = c.bySysCommand;
        // The frame is a member of the fixture and cannot be captured by its plain name, so the
        // capture introduces a reference with the same name.
        frame.onMessage = [&frame = frame, bySysCommand](UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
            if (!bySysCommand && message == WM_NCHITTEST) {
                // WM_NCHITTEST carries screen coordinates, so the point is converted before it is
                // compared with the 30-pixel caption strip.
                POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                frame.ScreenToClient(&point);
                *result = point.y < 30 ? HTCAPTION : HTCLIENT;
                return true;
            }
            if (bySysCommand && message == WM_LBUTTONDOWN) {
                // The second way to start a move: the client area gets the press and asks for the
                // move by a command.
                frame.SendMessage(WM_SYSCOMMAND, 0xF012, 0);
                *result = 0;
                return true;
            }
            return false;
        };
        WindowTesting::InjectMouse(frame.m_hWnd, WM_LBUTTONDOWN, {10, 10}, MK_LBUTTON);
        WindowTesting::InjectMouse(frame.m_hWnd, WM_MOUSEMOVE, {40, 30}, MK_LBUTTON);
        RECT rect;
        frame.GetWindowRect(&rect);
        // The mouse went from (10, 10) to (40, 30), which is 30 right and 20 down: 200 + 30 = 230
        // and 100 + 20 = 120.
        EXPECT_EQ(rect.left, 230);
        EXPECT_EQ(rect.top, 120);
        // The frame has moved under the mouse, so its (10, 10) is now screen point (240, 130), the
        // same point as the last move, and the release adds no movement of its own.
        WindowTesting::InjectMouse(frame.m_hWnd, WM_LBUTTONUP, {10, 10}, 0);
        frame.GetWindowRect(&rect);
        // Sent with no button held; a move that had not ended would drag the frame along.
        WindowTesting::InjectMouse(frame.m_hWnd, WM_MOUSEMOVE, {50, 50}, 0);
        RECT after;
        frame.GetWindowRect(&after);
        EXPECT_EQ(after.left, rect.left) << "the move ends with the button";
        frame.onMessage = nullptr;
    }
    // The log is not cleared between the cases, so this asks for two moves over both.
    EXPECT_GE(CountOf(log, "frame", WM_MOVE), 2);
}

TEST_F(InputTest, BorderHitTestResizesWithinTheMinimumTrackingSize)
{
    // Every point of the frame is reported as its bottom-right corner, so any press starts a
    // resize from there.
    frame.onMessage = [](UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
        if (message == WM_NCHITTEST) {
            *result = HTBOTTOMRIGHT;
            return true;
        }
        if (message == WM_GETMINMAXINFO) {
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {250, 180};
            *result = 0;
            return true;
        }
        return false;
    };
    WindowTesting::InjectMouse(frame.m_hWnd, WM_LBUTTONDOWN, {295, 195}, MK_LBUTTON);
    WindowTesting::InjectMouse(frame.m_hWnd, WM_MOUSEMOVE, {335, 215}, MK_LBUTTON);
    RECT rect;
    frame.GetWindowRect(&rect);
    // The mouse moved by (40, 20), so 300 x 200 becomes 340 x 220, well above the minimum.
    EXPECT_EQ(rect.right - rect.left, 340);
    EXPECT_EQ(rect.bottom - rect.top, 220);
    // Going back to (0, 0) would leave only 300 - 295 = 5 by 200 - 195 = 5 pixels, so the minimum
    // of 250 x 180 applies.
    WindowTesting::InjectMouse(frame.m_hWnd, WM_MOUSEMOVE, {0, 0}, MK_LBUTTON);
    frame.GetWindowRect(&rect);
    EXPECT_EQ(rect.right - rect.left, 250);
    EXPECT_EQ(rect.bottom - rect.top, 180);
    // Ends the resize, so that no tracking is left over for the tests that follow.
    WindowTesting::InjectMouse(frame.m_hWnd, WM_LBUTTONUP, {0, 0}, 0);
}

TEST_F(InputTest, KeysBecomeKeyDownAndCharsUnlessPreTranslationTakesThem)
{
    button.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &button);
    EXPECT_EQ(CountOf(log, "button", WM_SETFOCUS), 1);
    WindowTesting::InjectKey('A', u"a");
    WindowTesting::InjectText(u"中");
    std::vector<WPARAM> chars;
    for (const RecordedMessage& entry : log) {
        if (entry.window == "button" && entry.message == WM_CHAR)
            chars.push_back(entry.wParam);
    }
    // The key brings a character of its own and the injected text brings one without a key, which
    // is why WM_KEYDOWN is counted only once below.
    EXPECT_EQ(chars, (std::vector<WPARAM>{u'a', u'中'}));
    EXPECT_EQ(CountOf(log, "button", WM_KEYDOWN), 1);
    EXPECT_EQ(CountOf(log, "button", WM_KEYUP), 1);

    // The room catches Enter before dispatch: no WM_KEYDOWN, no WM_CHAR.
    frame.onPreTranslate = [](MSG* msg) { return msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN; };
    log.clear();
    WindowTesting::InjectKey(VK_RETURN, u"\r");
    // The focus is on the button, yet the frame's hook sees the key first. Its true result stops
    // the dispatch, and the character that came with the key is dropped too.
    EXPECT_EQ(CountOf(log, "pre:frame", WM_KEYDOWN), 1);
    EXPECT_EQ(CountOf(log, "button", WM_KEYDOWN), 0);
    EXPECT_EQ(CountOf(log, "button", WM_CHAR), 0);
    frame.onPreTranslate = nullptr;
}

TEST_F(InputTest, AltF4InAControlClosesItsTopLevelWindow)
{
    button.SetFocus();
    // Answering WM_CLOSE keeps the frame from being destroyed by the default handling, so it is
    // still there for the checks.
    frame.onMessage = [](UINT message, WPARAM, LPARAM, LRESULT* result) {
        if (message != WM_CLOSE)
            return false;
        *result = 0;
        return true;
    };
    log.clear();
    // The two calls differ only in the second argument, the press and then the release. The button
    // gets WM_SYSKEYDOWN once, and its unhandled key turns into WM_CLOSE for the frame, not for
    // the button.
    WindowLayer::RouteKey(VK_F4, true, false, true, std::u16string());
    WindowLayer::RouteKey(VK_F4, false, false, true, std::u16string());
    EXPECT_EQ(CountOf(log, "button", WM_SYSKEYDOWN), 1);
    EXPECT_EQ(Targets(WM_CLOSE), (std::vector<std::string>{"frame"}));
    frame.onMessage = nullptr;
}

TEST(VirtualKeyTest, QtKeysMapToTheCodesTheCodeCompares)
{
    struct Case {
        int qtKey;
        bool keypad;
        UINT expected;
    };
    // The keypad flag separates keys that share a Qt code: 5 and Plus have codes of their own
    // there. Shifted symbols go back to their key, so Exclam gives '1' and Backtab gives VK_TAB,
    // and an unknown key gives 0.
    const Case cases[] = {
        {Qt::Key_A, false, 'A'},         {Qt::Key_Z, false, 'Z'},        {Qt::Key_5, false, '5'},
        {Qt::Key_5, true, VK_NUMPAD0 + 5}, {Qt::Key_Return, false, VK_RETURN}, {Qt::Key_Enter, true, VK_RETURN},
        {Qt::Key_Escape, false, VK_ESCAPE}, {Qt::Key_F1, false, VK_F1},   {Qt::Key_F12, false, VK_F12},
        {Qt::Key_Exclam, false, '1'},    {Qt::Key_Left, false, VK_LEFT}, {Qt::Key_Delete, false, VK_DELETE},
        {Qt::Key_Backtab, false, VK_TAB}, {Qt::Key_Plus, true, VK_ADD},  {Qt::Key_Plus, false, VK_OEM_PLUS},
        {Qt::Key_unknown, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromQtKey(c.qtKey, c.keypad), c.expected) << std::hex << c.qtKey;
}

}

namespace {

TEST_F(InputTest, WheelGoesUpTheParentsAndLeaveFollowsTracking)
{
    // Only the frame answers the wheel; the button and the panel have no handler, so the message
    // passes through both on its way up.
    frame.onMessage = [](UINT message, WPARAM, LPARAM, LRESULT* result) {
        if (message != WM_MOUSEWHEEL)
            return false;
        *result = 1;
        return true;
    };
    WindowTesting::InjectWheel(frame.m_hWnd, {65, 65}, -WHEEL_DELTA);
    // The button and the panel leave it to their parents; the frame takes it.
    EXPECT_EQ(Targets(WM_MOUSEWHEEL), (std::vector<std::string>{"button", "panel", "frame"}));
    for (const RecordedMessage& entry : log) {
        if (entry.message == WM_MOUSEWHEEL) {
            EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(entry.wParam), -WHEEL_DELTA);
            // The value is the same for each window on the way, 200 + 65, because wheel messages
            // are not converted to client coordinates.
            EXPECT_EQ(GET_X_LPARAM(entry.lParam), 265) << "screen coordinates";
        }
    }

    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, button.m_hWnd, 0};
    ASSERT_TRUE(::TrackMouseEvent(&track));
    WindowTesting::InjectMouse(frame.m_hWnd, WM_MOUSEMOVE, {66, 66});
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(CountOf(log, "button", WM_MOUSELEAVE), 0) << "still inside";
    // The first step leaves the button and uses up the request. The next two enter and leave again
    // without a new request, so the count stays at one.
    WindowTesting::InjectMouse(frame.m_hWnd, WM_MOUSEMOVE, {5, 5});
    WindowTesting::InjectMouse(frame.m_hWnd, WM_MOUSEMOVE, {65, 65});
    WindowTesting::InjectMouse(frame.m_hWnd, WM_MOUSEMOVE, {6, 6});
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(CountOf(log, "button", WM_MOUSELEAVE), 1) << "once per TrackMouseEvent";
}

TEST_F(WindowTest, MaximiseUsesTheMinMaxAnswerAndRestoreGoesBack)
{
    RecordingWindow frame("frame", &log);
    // Set before creation, so the size limits are answered from the start and not only when the
    // window is maximised.
    frame.onMessage = [](UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
        if (message != WM_GETMINMAXINFO)
            return false;
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMaxPosition = {0, 0};
        info->ptMaxSize = {1100, 800};
        *result = 0;
        return true;
    };
    ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, Rect(100, 100, 1024, 720), nullptr, 0));
    log.clear();
    frame.ShowWindow(SW_MAXIMIZE);
    RECT rect;
    frame.GetWindowRect(&rect);
    // The size comes from the answer above, not from the screen.
    EXPECT_EQ(rect.right - rect.left, 1100);
    EXPECT_EQ(rect.bottom - rect.top, 800);
    EXPECT_TRUE(frame.IsZoomed());
    // WM_SIZE may come more than once, so it is enough that one of them carries SIZE_MAXIMIZED.
    bool sawMaximized = false;
    for (const RecordedMessage& entry : log)
        sawMaximized = sawMaximized || (entry.message == WM_SIZE && entry.wParam == SIZE_MAXIMIZED);
    EXPECT_TRUE(sawMaximized);
    frame.ShowWindow(SW_RESTORE);
    frame.GetWindowRect(&rect);
    // The place and size from before maximising have to be remembered: left 100 and width 1024 as
    // created.
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.right - rect.left, 1024);
    EXPECT_FALSE(frame.IsZoomed());
}

}

namespace {

TEST_F(WindowTest, SubclassingMovesTheWindowToTheNewObject)
{
    RecordingWindow dialog("dialog", &log);
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 100, 100), nullptr, 0));
    // Held by pointer so that it can be destroyed in the middle of the test while its former
    // window lives on.
    auto templateControl = std::make_unique<RecordingWindow>("template", &log);
    ASSERT_TRUE(templateControl->Create(nullptr, u"OK", WS_CHILD | WS_VISIBLE, Rect(5, 5, 40, 20), &dialog, 1));
    HWND handle = templateControl->m_hWnd;

    RecordingWindow button("button", &log);
    // The window with id 1 passes to this object and keeps its handle and text; the first object
    // is left without a handle.
    ASSERT_TRUE(button.SubclassDlgItem(1, &dialog));
    EXPECT_EQ(button.m_hWnd, handle);
    EXPECT_EQ(templateControl->m_hWnd, nullptr);
    EXPECT_EQ(dialog.GetDlgItem(1), &button);
    CString text;
    button.GetWindowText(text);
    EXPECT_EQ(text, CString(u"OK"));
    log.clear();
    ::SendMessage(handle, WM_USER, 0, 0);
    // The message is sent to the unchanged handle, so the count shows which object's procedure now
    // runs.
    EXPECT_EQ(CountOf(log, "button", WM_USER), 1);
    EXPECT_EQ(CountOf(log, "template", WM_USER), 0);
    templateControl.reset();   // the first object goes without taking the window with it
    EXPECT_TRUE(::IsWindow(handle));
    EXPECT_FALSE(button.SubclassDlgItem(2, &dialog)) << "no such control";
    dialog.DestroyWindow();
    // The new object follows its window's life: when the parent destroys the window, its handle is
    // cleared.
    EXPECT_EQ(button.m_hWnd, nullptr);
}

}

namespace {

TEST_F(InputTest, AClickGoesToTheWindowOnTopAtThatPoint)
{
    RecordingWindow tip("tip", &log);
    // The tip covers screen points 250 to 289 across and 150 to 189 down, which includes part of
    // the panel and of the button.
    ASSERT_TRUE(tip.CreateEx(WS_EX_TOPMOST, nullptr, u"", WS_POPUP | WS_VISIBLE, Rect(250, 150, 40, 40), nullptr, 0));
    frame.BringWindowToTop();   // the topmost window stays above it
    log.clear();
    WindowTesting::Click(frame.m_hWnd, {60, 60});   // screen (260, 160): under the tip
    WindowTesting::Click(frame.m_hWnd, {5, 5});     // screen (205, 105): the frame alone
    // The clicks are injected through the frame, but the window on top at the screen point gets
    // them, even a separate top-level one.
    EXPECT_EQ(Targets(WM_LBUTTONDOWN), (std::vector<std::string>{"tip", "frame"}));
    tip.ShowWindow(SW_HIDE);
    log.clear();
    // This is screen point (265, 165), which the tip also covers; hidden, it no longer takes part
    // in the search.
    WindowTesting::Click(frame.m_hWnd, {65, 65});
    EXPECT_EQ(Targets(WM_LBUTTONDOWN), std::vector<std::string>{"button"});
}

}

namespace {

TEST_F(WindowTest, DeferredBatchMovesEveryWindowItHolds)
{
    RecordingWindow frame("frame", &log);
    RecordingWindow first("first", &log);
    RecordingWindow second("second", &log);
    ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 300, 300), nullptr, 0));
    ASSERT_TRUE(first.Create(nullptr, u"", WS_CHILD, Rect(0, 0, 20, 10), &frame, 1));
    ASSERT_TRUE(second.Create(nullptr, u"", WS_CHILD, Rect(0, 0, 20, 10), &frame, 2));
    // Never created, so its handle is null; it serves as the bad entry in the middle of the batch.
    CWnd notCreated;
    log.clear();
    // No size change, no z-order change, no activation, no copied bits.
    constexpr UINT flags = 0x115;
    HDWP batch = BeginDeferWindowPos(32);
    // The result is assigned back each time, because DeferWindowPos may return a different handle.
    // The size of 999 must be ignored, since the flags include SWP_NOSIZE.
    batch = DeferWindowPos(batch, first.m_hWnd, nullptr, 40, 50, 999, 999, flags);
    // The entry with the null window must not spoil the batch: the one added after it still has to
    // move.
    batch = DeferWindowPos(batch, notCreated.m_hWnd, nullptr, 1, 1, 1, 1, flags);
    batch = DeferWindowPos(batch, second.m_hWnd, nullptr, 70, 80, 0, 0, flags);
    EXPECT_EQ(CountOf(log, "first", WM_MOVE), 0) << "nothing moves before the batch ends";
    EXPECT_TRUE(EndDeferWindowPos(batch));
    RECT rect;
    first.GetWindowRect(&rect);
    // The frame lies at (0, 0), so the children's screen coordinates equal the positions given to
    // the batch.
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.right - rect.left, 20) << "SWP_NOSIZE kept the size";
    second.GetWindowRect(&rect);
    EXPECT_EQ(rect.top, 80);
    // One move for the whole batch, and no WM_SIZE because the size stayed the same.
    EXPECT_EQ(CountOf(log, "first", WM_MOVE), 1);
    EXPECT_EQ(CountOf(log, "first", WM_SIZE), 0);
}

}
