// Sending, posting, pre-translation, message tables, modal loops and
// messages from other threads. The tests run Qt's event loop through the
// layer's own helpers, since posted messages are Qt events.
#include <atomic>
#include <thread>

#include <QGuiApplication>
#include <QScreen>

#include "CWinApp.h"
#include "RecordingWindow.h"
#include "WindowApi.h"

namespace {

// Two distinct messages from the private WM_USER range, so a count or chain can be filtered down
// to what the test itself sent, and a nested send can be told from the one around it.
constexpr UINT kPing = WM_USER + 1;
constexpr UINT kNested = WM_USER + 2;

// The quit request outlives a single test, so it is cleared on both sides of each one.
class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override { WindowTesting::ResetQuitRequest(); }
    void TearDown() override
    {
        // Drained before the reset, so a leftover message is not delivered during the next test,
        // and a quit request raised while draining is still cleared.
        WindowTesting::ProcessPendingMessages();
        WindowTesting::ResetQuitRequest();
    }

    // The windows keep the address of this log. As a fixture member it outlives the windows local
    // to a test body. Pre-translation is recorded under "pre:" plus the window's name, handling
    // under the bare name.
    MessageLog log;
};

TEST_F(MessageQueueTest, HeadlessScreenIsLargeEnoughForTheFrame)
{
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_GE(screen.width(), 1280);
    EXPECT_GE(screen.height(), 1024);
    EXPECT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
}

TEST_F(MessageQueueTest, PostedMessagesArriveInOrderAfterTheCurrentHandler)
{
    RecordingWindow window("w", &log);
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"w", WS_POPUP, Rect(0, 0, 50, 50), nullptr, 0));
    // Creation may already have logged messages, so counting starts from here.
    log.clear();
    for (WPARAM i = 0; i < 20; ++i)
        ASSERT_TRUE(window.PostMessage(kPing, i, 0));
    EXPECT_EQ(CountOf(log, "w", kPing), 0) << "posting must not call the window";
    WindowTesting::ProcessPendingMessages();

    std::vector<WPARAM> order;
    for (const RecordedMessage& entry : log) {
        if (entry.window == "w" && entry.message == kPing)
            order.push_back(entry.wParam);
    }
    // This has to be an ASSERT: the loop below indexes up to 19 and would read past the end of a
    // shorter vector.
    ASSERT_EQ(order.size(), 20u);
    for (WPARAM i = 0; i < 20; ++i)
        EXPECT_EQ(order[i], i);
}

TEST_F(MessageQueueTest, SendInsideSendReturnsEachResultToItsCaller)
{
    RecordingWindow outer("outer", &log);
    RecordingWindow inner("inner", &log);
    ASSERT_TRUE(outer.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(inner.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    std::vector<UINT> currentSeenAfterNestedSend;
    // Returning true claims the message and makes *result the sender's answer; returning false
    // leaves the message unclaimed.
    inner.onMessage = [](UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
        if (message != kNested)
            return false;
        *result = LRESULT(wParam * 10);
        return true;
    };
    outer.onMessage = [&](UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
        if (message != kPing)
            return false;
        LRESULT nested = inner.SendMessage(kNested, wParam + 1, 0);
        // The message being handled is this one again after the nested send.
        currentSeenAfterNestedSend.push_back(CWnd::GetCurrentMessage()->message);
        *result = nested + 1;
        return true;
    };
    // Traced: outer gets 4 and sends 5 to inner, inner answers 5 * 10 = 50, and outer returns 50 +
    // 1 = 51. A result slot shared between the two sends would break this.
    EXPECT_EQ(outer.SendMessage(kPing, 4, 0), 51);
    EXPECT_EQ(currentSeenAfterNestedSend, std::vector<UINT>{kPing});
    // A sent message never passes pre-translation.
    EXPECT_EQ(CountOf(log, "pre:outer", kPing), 0);
    EXPECT_EQ(CountOf(log, "pre:inner", kNested), 0);
}

// Pre-translation starts at the target and climbs the parents to the top-level popup. The frame is
// the popup's owner and also the application's main window, and it must be asked once, last. The
// first window to return true ends the walk, and the message is then not dispatched.
TEST_F(MessageQueueTest, QueuedMessagesPassTargetParentsTopLevelThenMainWindow)
{
    CWinApp application;
    RecordingWindow frame("frame", &log);
    RecordingWindow popup("popup", &log);
    RecordingWindow panel("panel", &log);
    RecordingWindow button("button", &log);
    ASSERT_TRUE(frame.CreateEx(0, nullptr, u"frame", WS_POPUP, Rect(0, 0, 200, 200), nullptr, 0));
    application.m_pMainWnd = &frame;
    ASSERT_TRUE(popup.CreateEx(0, nullptr, u"popup", WS_POPUP, Rect(10, 10, 100, 100), &frame, 0));
    ASSERT_TRUE(panel.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(0, 0, 80, 80), &popup, 10));
    ASSERT_TRUE(button.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, Rect(5, 5, 20, 20), &panel, 11));

    struct Case {
        const char* name;
        const char* takenBy;       // nullptr: nobody takes it
        // Windows in the order they see kPing. The bare "button" entry is the dispatch itself, so
        // it appears only when nobody took the message.
        std::vector<std::string> expectedChain;
        bool dispatched;
    };
    const Case cases[] = {
        {"nobody", nullptr, {"pre:button", "pre:panel", "pre:popup", "pre:frame", "button"}, true},
        {"parent", "panel", {"pre:button", "pre:panel"}, false},
        {"main window", "frame", {"pre:button", "pre:panel", "pre:popup", "pre:frame"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (RecordingWindow* window : {&frame, &popup, &panel, &button}) {
            std::string name = window->Name();
            const char* takenBy = c.takenBy;
            // Name and takenBy are captured by value because they are locals of this loop, while
            // the handler runs later, when the queue is processed. The null test must come before
            // the comparison, since a std::string cannot be compared with a null pointer.
            window->onPreTranslate = [name, takenBy](MSG* msg) {
                return msg->message == kPing && takenBy && name == takenBy;
            };
        }
        log.clear();
        button.PostMessage(kPing, 0, 0);
        WindowTesting::ProcessPendingMessages();
        std::vector<std::string> chain;
        for (const RecordedMessage& entry : log) {
            if (entry.message == kPing)
                chain.push_back(entry.window);
        }
        EXPECT_EQ(chain, c.expectedChain);
    }
    // The frame is declared after the application and so is destroyed first; detaching it here
    // keeps the application from pointing at a dead window.
    application.m_pMainWnd = nullptr;
}

// A class with a message table: a WM_USER message, a command, a command
// range and a control notification.
class TableWindow : public CWnd {
public:
    std::vector<std::string> calls;

    const MessageMap* GetMessageMap() const override
    {
        // Built once, on the first call, and shared by all instances. The base map is fetched with
        // a qualified call, because a virtual one would re-enter this function. Control and Notify
        // take the notification code first and the id second.
        static const MessageMap map(CWnd::GetMessageMap(), {
            Route::Message(WM_USER + 100, &TableWindow::OnKindInstalled),
            Route::Command(1001, &TableWindow::OnClose1001),
            Route::CommandRange(1004, 1009, &TableWindow::OnToolbar),
            Route::Control(5, 1020, &TableWindow::OnDoubleClicked),
            Route::Notify(7, 1032, &TableWindow::OnTreeNotify),
        });
        return &map;
    }

    LRESULT OnKindInstalled(WPARAM kind, LPARAM) { calls.push_back("kind " + std::to_string(kind)); return 0; }
    void OnClose1001() { calls.push_back("1001"); }
    void OnToolbar(UINT id) { calls.push_back("toolbar " + std::to_string(id)); }
    void OnDoubleClicked() { calls.push_back("dblclk 1020"); }
    void OnTreeNotify(NMHDR* header, LRESULT* result) { calls.push_back("notify " + std::to_string(header->idFrom)); *result = 9; }
};

// Command 1005 also lies in the base class's range 1004 to 1009. The derived table is searched
// first, so its entry wins, while 1004 and 1009 still fall through to the base.
class DerivedTableWindow : public TableWindow {
public:
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(TableWindow::GetMessageMap(), {
            Route::Command(1005, &DerivedTableWindow::OnOverride1005),
        });
        return &map;
    }
    void OnOverride1005() { calls.push_back("derived 1005"); }
};

TEST_F(MessageQueueTest, MessageTableDispatchesMessagesCommandsRangesAndNotifications)
{
    DerivedTableWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    window.SendMessage(WM_USER + 100, 7, 0);
    // WM_COMMAND carries the id in the low word of wParam and the notification code in the high
    // word.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0);
    window.SendMessage(WM_COMMAND, MAKEWPARAM(1004, BN_CLICKED), 0);
    window.SendMessage(WM_COMMAND, MAKEWPARAM(1005, BN_CLICKED), 0);
    window.SendMessage(WM_COMMAND, MAKEWPARAM(1009, BN_CLICKED), 0);
    window.SendMessage(WM_COMMAND, MAKEWPARAM(1010, BN_CLICKED), 0);   // outside the range
    window.SendMessage(WM_COMMAND, MAKEWPARAM(1020, BN_CLICKED), 0);   // wrong code
    window.SendMessage(WM_COMMAND, MAKEWPARAM(1020, 5), 0);
    // Fields in order: sending window, id 1032, code 7. The 9 expected below is what OnTreeNotify
    // stores through its result pointer.
    NMHDR header{nullptr, 1032, 7};
    EXPECT_EQ(window.SendMessage(WM_NOTIFY, 1032, reinterpret_cast<LPARAM>(&header)), 9);
    // Nine messages give seven calls: 1010 is just past the inclusive range end, and 1020 with
    // BN_CLICKED does not match the route's code 5.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"kind 7", "1001", "toolbar 1004", "derived 1005", "toolbar 1009",
                                                      "dblclk 1020", "notify 1032"}));
}

TEST_F(MessageQueueTest, ModalLoopsNestAndKeepPostedMessagesFlowing)
{
    RecordingWindow outer("outer", &log);
    RecordingWindow inner("inner", &log);
    ASSERT_TRUE(outer.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(inner.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    int innerResult = 0;
    outer.onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == kPing) {
            // Re-entered from the outer loop: open the inner loop, and ask
            // the outer one to end while the inner still runs.
            outer.EndModalLoop(11);
            // Posted before the inner loop starts, so only that loop can deliver it. This shows
            // that messages still flow after the outer loop has been told to end.
            inner.PostMessage(kNested, 0, 0);
            innerResult = inner.RunModalLoop();
        }
        return false;
    };
    inner.onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == kNested)
            inner.EndModalLoop(22);
        return false;
    };
    // Posted first because RunModalLoop blocks. The inner loop returns 22 into outer's handler,
    // and only when that handler returns can the outer loop finish with its stored 11.
    outer.PostMessage(kPing, 0, 0);
    EXPECT_EQ(outer.RunModalLoop(), 11);
    EXPECT_EQ(innerResult, 22);
    EXPECT_FALSE(outer.IsInModalLoop());
}

TEST_F(MessageQueueTest, ModalLoopEndsWhenItsWindowIsDestroyed)
{
    auto* window = new RecordingWindow("w", &log);
    ASSERT_TRUE(window->CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    // The window is destroyed from inside its own handler, with the modal loop still on the stack,
    // so the C++ object must survive DestroyWindow. That is why the test owns it and deletes it at
    // the end.
    window->onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == kPing)
            window->DestroyWindow();
        return false;
    };
    window->PostMessage(kPing, 0, 0);
    // No EndModalLoop call supplies a result here; -1 reports that the window went away.
    EXPECT_EQ(window->RunModalLoop(), -1);
    EXPECT_EQ(window->m_hWnd, nullptr);
    delete window;
}

TEST_F(MessageQueueTest, WorkerSendWaitsForTheUserInterfaceThread)
{
    RecordingWindow window("w", &log);
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    std::thread::id handledOn;
    window.onMessage = [&](UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
        if (message != kPing)
            return false;
        handledOn = std::this_thread::get_id();
        *result = LRESULT(wParam + 1000);
        return true;
    };
    // Copied up front so the worker uses only the handle and never touches the window object.
    HWND handle = window.m_hWnd;
    std::atomic<LRESULT> workerResult{0};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        workerResult = ::SendMessage(handle, kPing, 5, 0);
        ::PostMessage(handle, kNested, 0, 0);
        done = true;
    });
    // This thread has to keep processing while the worker waits in its send. Joining first would
    // deadlock, each thread waiting for the other.
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return done.load(); }));
    worker.join();
    // The worker sets its flag right after posting, so kNested may still be queued at this point.
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(workerResult.load(), 1005);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
    // The worker's post came after its send had returned.
    EXPECT_EQ(CountOf(log, "w", kNested), 1);
}

TEST_F(MessageQueueTest, WorkerSendToAWindowThatGoesGivesZero)
{
    auto window = std::make_unique<RecordingWindow>("w", &log);
    ASSERT_TRUE(window->CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    HWND handle = window->m_hWnd;
    window->DestroyWindow();
    // Starts at a value other than the expected 0, so the check proves that the send really
    // returned 0.
    LRESULT result = -5;
    std::thread worker([&] { result = ::SendMessage(handle, kPing, 0, 0); });
    // Joining without processing messages works only because a send to a dead handle returns at
    // once instead of waiting for this thread.
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_FALSE(::PostMessage(handle, kPing, 0, 0));
}

TEST_F(MessageQueueTest, WorkerEndsTheProgramThroughTheApplicationLoop)
{
    class ExitingApp : public CWinApp {
    public:
        int exitCalls = 0;
        int ExitInstance() override { ++exitCalls; return CWinApp::ExitInstance(); }
    };
    ExitingApp application;
    // The worker may call ExitProgram before Run has entered its loop or while it is running; code
    // 3 must come back either way, with ExitInstance called once.
    std::thread worker([] { ExitProgram(3); });
    int code = application.Run();
    worker.join();
    EXPECT_EQ(code, 3);
    EXPECT_EQ(application.exitCalls, 1);
}

TEST_F(MessageQueueTest, DestroyingTheMainWindowEndsRunAndTheApplicationForgetsIt)
{
    CWinApp application;
    auto* frame = new RecordingWindow("frame", &log);
    ASSERT_TRUE(frame->CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, Rect(0, 0, 10, 10), nullptr, 0));
    application.m_pMainWnd = frame;
    // Queued before Run, so the close is handled inside the application loop. No handler is
    // installed, so the default handling destroys the window, which ends Run with 0.
    frame->PostMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(frame->m_hWnd, nullptr);
    // A window that frees itself when it goes would leave the application
    // naming freed memory.
    EXPECT_EQ(application.m_pMainWnd, nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    delete frame;
}

}
