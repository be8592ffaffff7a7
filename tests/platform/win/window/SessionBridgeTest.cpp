// The window layer's side of the cross-program session: handles come from
// the installed session, changes are reported to it, messages to handles of
// other programs are handed to it, and messages from other programs reach
// local windows through DeliverToLocalWindow on any thread.
#include <atomic>
#include <map>
#include <thread>

#include "RecordingWindow.h"
#include "WindowApi.h"
#include "WindowSession.h"

namespace {

// Installs a fake session in the window layer and watches what passes between the two. Window
// creation, changes and destruction arrive as calls that keep the fake's map of live windows
// current, while sends, notify-sends and posts to a foreign handle are recorded in separate lists.
// The last test goes the other way and delivers messages to a local window from a second thread.
// The fixture installs a new session before each test and removes it afterwards, so numbering and
// lists start afresh.
constexpr DWORD kForeign = 0x00ABCDEF;

// A session that numbers windows from 0x5000 and knows one foreign window.
class FakeSession : public LocalWindowSession {
public:
    // Handles are handed out in sequence, so the first window of each test gets 0x5000, which the
    // first test relies on.
    DWORD RegisterWindow(const WindowFacts& facts) override
    {
        DWORD handle = next++;
        live[handle] = facts;
        return handle;
    }
    // The whole record is replaced, so the map holds the latest facts rather than a history.
    void UpdateWindow(DWORD handle, const WindowFacts& facts) override { live[handle] = facts; }
    void UnregisterWindow(DWORD handle) override { live.erase(handle); }
    // Any handle but kForeign gives nullopt, which is how the tests get a window that does not
    // exist.
    std::optional<WindowFacts> LookupForeign(DWORD handle) const override
    {
        if (handle != kForeign)
            return std::nullopt;
        WindowFacts facts;
        facts.className = u"GameClient";
        facts.visible = true;
        return facts;
    }
    DWORD FindForeign(const char16_t* className, const char16_t*) const override
    {
        // The comparison is exact and the title is ignored; a null class name finds nothing.
        return className && std::u16string(className) == u"GameClient" ? kForeign : 0;
    }
    std::optional<LRESULT> SendForeign(DWORD target, UINT message, WPARAM, LPARAM lParam) override
    {
        if (target != kForeign)
            return std::nullopt;
        // Only accepted sends are recorded, since an unknown target has already returned.
        sent.push_back(message);
        if (message == WM_COPYDATA)
            copied = reinterpret_cast<COPYDATASTRUCT*>(lParam)->cbData;
        // An arbitrary answer that a caller can only have received from here.
        return 77;
    }
    bool NotifyForeign(DWORD target, UINT message, WPARAM, LPARAM) override
    {
        // Recorded before the target is checked, unlike in SendForeign, so a refused message is in
        // the list too.
        notified.push_back(message);
        return target == kForeign;
    }
    bool PostForeign(DWORD target, UINT message, WPARAM, LPARAM) override
    {
        posted.push_back(message);
        return target == kForeign;
    }

    DWORD next = 0x5000;
    std::map<DWORD, WindowFacts> live;
    std::vector<UINT> sent;
    std::vector<UINT> notified;
    std::vector<UINT> posted;
    DWORD copied = 0;
};

class SessionBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session = std::make_shared<FakeSession>();
        SetWindowSession(session);
    }
    void TearDown() override
    {
        // Waiting messages are handled while the session is still installed; after that, null
        // brings back the in-process default.
        WindowTesting::ProcessPendingMessages();
        SetWindowSession(nullptr);
    }

    std::shared_ptr<FakeSession> session;
    MessageLog log;
};

TEST_F(SessionBridgeTest, HandlesComeFromTheSessionWhichFollowsTheWindow)
{
    RecordingWindow window("w", &log);
    // Created without WS_VISIBLE, so the visible flag checked below can only come from ShowWindow.
    ASSERT_TRUE(window.CreateEx(0, u"Lobby", u"大厅", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    // The value is kept because the object loses its handle when the window is destroyed.
    DWORD handle = HandleValue(window.m_hWnd);
    EXPECT_EQ(handle, 0x5000u);
    ASSERT_TRUE(session->live.count(handle));
    EXPECT_EQ(session->live[handle].className, u"Lobby");
    window.SetWindowText(u"新");
    window.ShowWindow(SW_SHOW);
    EXPECT_EQ(session->live[handle].title, u"新");
    EXPECT_TRUE(session->live[handle].visible);
    window.DestroyWindow();
    EXPECT_FALSE(session->live.count(handle));
}

TEST_F(SessionBridgeTest, MessagesToOtherProgramsGoThroughTheSession)
{
    HWND foreign = HandleFromValue(kForeign);
    EXPECT_TRUE(::IsWindow(foreign));
    EXPECT_TRUE(::IsWindowVisible(foreign));
    EXPECT_EQ(::FindWindow(u"GameClient", nullptr), foreign);
    BYTE bytes[5136] = {};
    COPYDATASTRUCT data{1, sizeof(bytes), bytes};
    EXPECT_EQ(::SendMessage(foreign, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 77);
    EXPECT_EQ(session->copied, sizeof(bytes));
    EXPECT_TRUE(::PostMessage(foreign, WM_CLOSE, 0, 0));
    // The stand-in object forwards as well.
    EXPECT_EQ(CWnd::FromHandle(foreign)->SendMessage(WM_CLOSE), 77);
    // FromHandle gave an object to send through, but no permanent object belongs to a foreign
    // window.
    EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr);
    EXPECT_EQ(session->sent, (std::vector<UINT>{WM_COPYDATA, WM_CLOSE}));
    EXPECT_EQ(session->posted, std::vector<UINT>{WM_CLOSE});
    // One below kForeign, so LookupForeign does not know it. For the send that follows, the
    // missing answer reaches the caller as 0.
    EXPECT_FALSE(::IsWindow(HandleFromValue(0x00ABCDEE)));
    EXPECT_EQ(::SendMessage(HandleFromValue(0x00ABCDEE), WM_CLOSE, 0, 0), 0);
}

TEST_F(SessionBridgeTest, NotifySendsRunLocalHandlersAtOnceAndHandForeignOnesToTheSession)
{
    RecordingWindow window("w", &log);
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"w", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    constexpr UINT kNote = WM_USER + 9;
    EXPECT_TRUE(::SendNotifyMessage(window.m_hWnd, kNote, 1, 0));
    // No messages are processed between the call and this count, so a posted message would still
    // be missing here.
    EXPECT_EQ(CountOf(log, "w", kNote), 1) << "a window of this program is sent to, not posted to";

    BYTE bytes[64] = {};
    COPYDATASTRUCT data{1, sizeof(bytes), bytes};
    const LPARAM record = reinterpret_cast<LPARAM>(&data);
    struct Case {
        DWORD target;
        BOOL result;
    };
    for (Case c : {Case{kForeign, TRUE}, Case{0x00ABCDEE, FALSE}})
        EXPECT_EQ(::SendNotifyMessage(HandleFromValue(c.target), WM_COPYDATA, 0, record), c.result) << c.target;
    // Both targets were offered to the session, and its answer became the caller's result: TRUE
    // for kForeign, FALSE for its neighbour.
    EXPECT_EQ(session->notified, (std::vector<UINT>{WM_COPYDATA, WM_COPYDATA}));
    EXPECT_TRUE(session->sent.empty()) << "a notify-send is not carried as a send";
    EXPECT_FALSE(::SendNotifyMessage(nullptr, WM_COPYDATA, 0, record));

    // The in-process default knows no other program.
    SetWindowSession(nullptr);
    EXPECT_FALSE(::SendNotifyMessage(HandleFromValue(kForeign), WM_COPYDATA, 0, record));
    // The window is still alive and was registered with this session, so its destruction has to be
    // reported there.
    SetWindowSession(session);
}

TEST_F(SessionBridgeTest, DeliveryFromTheTransportRunsTheWindowProcedure)
{
    RecordingWindow window("w", &log);
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    // Returning true means the handler has answered with *result; false leaves the message to the
    // usual handling.
    window.onMessage = [](UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
        if (message != WM_COPYDATA)
            return false;
        *result = LRESULT(reinterpret_cast<COPYDATASTRUCT*>(lParam)->cbData);
        return true;
    };
    DWORD handle = HandleValue(window.m_hWnd);
    std::optional<LRESULT> fromWorker;
    std::optional<LRESULT> toNobody;
    std::atomic<bool> done{false};
    // The payload lives on this thread's stack, so both sends must be finished with it when they
    // return. The last argument is false for a send and true for a post.
    std::thread transport([&] {
        BYTE bytes[12] = {};
        COPYDATASTRUCT data{0, sizeof(bytes), bytes};
        fromWorker = DeliverToLocalWindow(handle, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), false);
        toNobody = DeliverToLocalWindow(handle + 1, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), false);
        DeliverToLocalWindow(handle, WM_USER + 9, 0, 0, true);
        done = true;
    });
    // The window's thread keeps processing messages while the worker delivers. Joining first could
    // block both threads, the worker waiting for the window and the window's thread for the
    // worker.
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return done.load(); }));
    transport.join();
    // The posted message may still be queued when the worker is done, so the queue is drained
    // before counting.
    WindowTesting::ProcessPendingMessages();
    // The window procedure answers with cbData, here the 12 bytes of the worker's array. The
    // handle nobody owns gives no value at all, which differs from an answer of 0.
    EXPECT_EQ(fromWorker, std::optional<LRESULT>(12));
    EXPECT_FALSE(toNobody.has_value());
    EXPECT_EQ(CountOf(log, "w", WM_USER + 9), 1);
    EXPECT_EQ(CountOf(log, "pre:w", WM_USER + 9), 1) << "a posted message from another program is a queued message";
}

}
