// Two real programs of one session: this test, whose "room" window lives
// here, and bridge_peer, started with CreateProcess, both with the session
// windows installed. Every test has its own session folder.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BridgePeerProtocol.h"
#include "ByteOrder.h"
#include "ControlMessages.h"
#include "Processes.h"
#include "RecordingWindow.h"
#include "SessionFrame.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "WindowApi.h"
#include "WindowOwner.h"

namespace {

using namespace BridgePeerProtocol;

constexpr const char16_t* kPeerTitle = u"peer table 3";

struct CopyReceived {
    DWORD dataWord = 0;
    HWND sender = nullptr;
    std::vector<std::uint8_t> bytes;
};

class BridgeTwoPrograms : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InstallSessionWindows());
        m_room.onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
            if (message != WM_COPYDATA)
                return false;
            const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            const auto* bytes = static_cast<const std::uint8_t*>(data.lpData);
            m_copies.push_back({DWORD(data.dwData), HandleFromValue(DWORD(wParam)), {bytes, bytes + data.cbData}});
            *result = 5;
            return true;
        };
        RECT place = Rect(0, 0, 200, 100);
        ASSERT_TRUE(m_room.CreateEx(0, u"JvBridgeRoom", u"room", WS_POPUP | WS_VISIBLE, place, nullptr, 0));
        std::u16string line = std::u16string(u"bridge_peer \"") + kPeerTitle + u"\"";
        STARTUPINFO startup;
        startup.cb = sizeof(startup);
        ASSERT_TRUE(CreateProcess(nullptr, line.c_str(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                  &m_process));
        // The window is listed when it is made and shown just after.
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] { return (m_peer = ::FindWindow(kPeerClass, kPeerTitle)) && ::IsWindowVisible(m_peer); }, 20000))
            << "the peer's window never appeared";
    }

    void TearDown() override
    {
        if (m_process.hProcess) {
            TerminateProcess(m_process.hProcess, 0);
            WaitForSingleObject(m_process.hProcess, INFINITE);
            CloseHandle(m_process.hProcess);
        }
        m_room.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
    }

    LRESULT SendCopy(HWND target, DWORD dataWord, const std::vector<std::uint8_t>& bytes)
    {
        COPYDATASTRUCT data{dataWord, DWORD(bytes.size()), const_cast<std::uint8_t*>(bytes.data())};
        return ::SendMessage(target, WM_COPYDATA, WPARAM(HandleValue(m_room.m_hWnd)), reinterpret_cast<LPARAM>(&data));
    }

    BOOL NotifyCopy(HWND target, DWORD dataWord, const std::vector<std::uint8_t>& bytes)
    {
        COPYDATASTRUCT data{dataWord, DWORD(bytes.size()), const_cast<std::uint8_t*>(bytes.data())};
        return ::SendNotifyMessage(target, WM_COPYDATA, WPARAM(HandleValue(m_room.m_hWnd)),
                                   reinterpret_cast<LPARAM>(&data));
    }

    std::vector<WPARAM> CountedPosts() const
    {
        std::vector<WPARAM> values;
        for (const RecordedMessage& entry : m_log) {
            if (entry.window == "room" && entry.message == kCounted)
                values.push_back(entry.wParam);
        }
        return values;
    }

    SessionTestFolder m_folder;
    MessageLog m_log;
    RecordingWindow m_room{"room", &m_log};
    std::vector<CopyReceived> m_copies;
    PROCESS_INFORMATION m_process;
    HWND m_peer = nullptr;
};

std::vector<std::uint8_t> Utf16Bytes(const std::u16string& text)
{
    std::vector<std::uint8_t> bytes;
    for (char16_t unit : text) {
        bytes.push_back(std::uint8_t(unit & 0xFF));
        bytes.push_back(std::uint8_t(unit >> 8));
    }
    return bytes;
}

std::vector<WPARAM> Sequence(std::size_t count)
{
    std::vector<WPARAM> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = i;
    return values;
}

TEST_F(BridgeTwoPrograms, WindowsOfTheOtherProgramAreFoundAndDescribed)
{
    EXPECT_TRUE(::IsWindow(m_peer));
    EXPECT_EQ(::FindWindow(u"jvbridgepeer", kPeerTitle), m_peer) << "class names match without regard to case";
    EXPECT_EQ(::FindWindow(kPeerClass, u"peer table 4"), nullptr);
    // And the other way round: the peer finds this program's window.
    EXPECT_EQ(SendCopy(m_peer, kFind, Utf16Bytes(u"room")), LRESULT(HandleValue(m_room.m_hWnd)));

    DWORD processId = 0;
    EXPECT_NE(::GetWindowThreadProcessId(m_peer, &processId), 0u);
    EXPECT_EQ(processId, m_process.dwProcessId);
    DWORD ownProcess = 0;
    ::GetWindowThreadProcessId(m_room.m_hWnd, &ownProcess);
    EXPECT_EQ(ownProcess, DWORD(getpid()));

    HWND child = HandleFromValue(DWORD(SendCopy(m_peer, kMakeChild, {})));
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(::IsChild(m_peer, child));
    EXPECT_FALSE(::IsChild(m_room.m_hWnd, child));
    EXPECT_EQ(::GetParent(child), m_peer);
    EXPECT_TRUE(::IsWindowVisible(child));

    CWnd* standIn = CWnd::FromHandle(m_peer);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->m_hWnd, m_peer);
    EXPECT_EQ(CWnd::FromHandlePermanent(m_peer), nullptr);
}

TEST_F(BridgeTwoPrograms, TheOtherProgramSeesThisProgramsWindowsAsTheyChange)
{
    RecordingWindow lounge("lounge", nullptr);
    ASSERT_TRUE(lounge.CreateEx(0, u"JvBridgeRoom", u"lounge", WS_POPUP, Rect(0, 0, 50, 50), nullptr, 0));
    HWND made = lounge.m_hWnd;
    EXPECT_EQ(SendCopy(m_peer, kFind, Utf16Bytes(u"lounge")), LRESULT(HandleValue(made)));
    lounge.SetWindowText(u"hall");
    EXPECT_EQ(SendCopy(m_peer, kFind, Utf16Bytes(u"lounge")), 0);
    EXPECT_EQ(SendCopy(m_peer, kFind, Utf16Bytes(u"hall")), LRESULT(HandleValue(made)));
    lounge.DestroyWindow();
    EXPECT_EQ(SendCopy(m_peer, kFind, Utf16Bytes(u"hall")), 0) << "a destroyed window leaves the directory";
}

TEST_F(BridgeTwoPrograms, WindowsMadeWhileAnotherIsCreatedAreFoundAsSoonAsTheOtherProgramIsTold)
{
    // A window whose creation makes others and tells the peer of them
    // before the creation is over: each answer is what the peer finds at
    // that moment.
    struct Step {
        const char16_t* makeOrRename;  // a new window's title, or the inner window's new title
        bool rename;
        const char16_t* asked;
        bool found;
    };
    const Step steps[] = {
        {u"inner", false, u"inner", true},
        {u"inner renamed", true, u"inner renamed", true},
        {nullptr, false, u"inner", false},  // the title it had no longer matches
        {nullptr, false, u"outer", true},   // the window being created
    };
    RecordingWindow inner("inner", nullptr);
    RecordingWindow outer("outer", nullptr);
    std::vector<LRESULT> answers;
    bool listedShownAtOnce = false;
    outer.onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message != WM_CREATE)
            return false;
        for (const Step& step : steps) {
            if (step.makeOrRename && step.rename) {
                inner.SetWindowText(step.makeOrRename);
            } else if (step.makeOrRename) {
                inner.CreateEx(0, u"JvBridgeRoom", step.makeOrRename, WS_POPUP | WS_VISIBLE, Rect(0, 0, 40, 40),
                               nullptr, 0);
                // A top-level window that shows is listed as shown before
                // anything is sent: whoever sees it on the desktop finds it.
                listedShownAtOnce =
                    InstalledSessionWindows()->Directory().IsWindowVisible(HandleValue(inner.m_hWnd));
            }
            answers.push_back(SendCopy(m_peer, kFind, Utf16Bytes(step.asked)));
        }
        return false;
    };
    ASSERT_TRUE(outer.CreateEx(0, u"JvBridgeRoom", u"outer", WS_POPUP | WS_VISIBLE, Rect(0, 0, 50, 50), nullptr, 0));
    EXPECT_TRUE(listedShownAtOnce);
    ASSERT_EQ(answers.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        HWND expected = !steps[i].found ? nullptr : i == 3 ? outer.m_hWnd : inner.m_hWnd;
        EXPECT_EQ(answers[i], LRESULT(HandleValue(expected)));
    }
    inner.DestroyWindow();
    outer.DestroyWindow();
}

TEST_F(BridgeTwoPrograms, SynchronousCopyDataIsAnsweredBySendingBackFromTheHandler)
{
    std::vector<std::uint8_t> bytes = {1, 2, 3, 0, 250};
    // The peer sends back to the room while this program waits for it; the
    // room's answer (5) comes back in the peer's result.
    EXPECT_EQ(SendCopy(m_peer, kEcho, bytes), 105);
    ASSERT_EQ(m_copies.size(), 1u);
    EXPECT_EQ(m_copies[0].dataWord, kEchoReply);
    EXPECT_EQ(m_copies[0].sender, m_peer);
    EXPECT_EQ(m_copies[0].bytes, bytes);
}

TEST_F(BridgeTwoPrograms, CopyDataTravelsUpToTheStatedLimit)
{
    struct Case {
        std::size_t size;
        LRESULT result;
    };
    for (Case c : {Case{0, 105}, Case{5136, 105}, Case{kMaxCopyDataBytes, 105}, Case{kMaxCopyDataBytes + 1, 0}}) {
        m_copies.clear();
        std::vector<std::uint8_t> bytes(c.size);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = std::uint8_t(i * 7);
        EXPECT_EQ(SendCopy(m_peer, kEcho, bytes), c.result) << c.size << " bytes";
        if (c.result != 0) {
            ASSERT_EQ(m_copies.size(), 1u) << c.size << " bytes";
            EXPECT_EQ(m_copies[0].bytes, bytes);
        } else {
            EXPECT_TRUE(m_copies.empty()) << "an oversized message reached the peer";
        }
        // The same without a wait: the call returns once the message is on
        // its way, and the peer's echo comes while this program runs its
        // event loop.
        m_copies.clear();
        EXPECT_EQ(NotifyCopy(m_peer, kEcho, bytes), c.result != 0) << c.size << " bytes, notified";
        if (c.result != 0) {
            ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return !m_copies.empty(); }, 20000)) << c.size;
            EXPECT_EQ(m_copies[0].bytes, bytes) << c.size << " bytes, notified";
        } else {
            WindowTesting::ProcessPendingMessages();
            EXPECT_TRUE(m_copies.empty()) << "an oversized notified message reached the peer";
        }
    }
}

TEST_F(BridgeTwoPrograms, PostedMessagesArriveInTheOrderSent)
{
    constexpr std::size_t kCount = 300;
    std::vector<std::uint8_t> count(4);
    WriteU32(count.data(), 0, kCount);
    EXPECT_EQ(SendCopy(m_peer, kPostBurst, count), 1);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return CountedPosts().size() >= kCount; }, 20000));
    EXPECT_EQ(CountedPosts(), Sequence(kCount));
    EXPECT_EQ(CountOf(m_log, "pre:room", kCounted), int(kCount)) << "posts from another program are queued messages";

    // The other way: posts to the peer, with a message among them whose
    // lParam the peer would read as an address; it must be refused, not
    // followed.
    for (std::size_t i = 0; i < kCount; ++i) {
        ASSERT_TRUE(::PostMessage(m_peer, kCounted, WPARAM(i), 0));
        if (i == kCount / 2)
            ::PostMessage(m_peer, WM_SETTEXT, 0, LPARAM(0x10));
    }
    ASSERT_TRUE(::PostMessage(m_peer, kSendReport, WPARAM(HandleValue(m_room.m_hWnd)), 0));
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return !m_copies.empty(); }, 20000));
    ASSERT_EQ(m_copies[0].dataWord, kReport);
    std::vector<WPARAM> reported;
    for (std::size_t at = 0; at + 4 <= m_copies[0].bytes.size(); at += 4)
        reported.push_back(ReadU32(m_copies[0].bytes.data(), at));
    EXPECT_EQ(reported, Sequence(kCount));
    EXPECT_EQ(::FindWindow(kPeerClass, kPeerTitle), m_peer) << "the peer's title changed";
}

TEST_F(BridgeTwoPrograms, PostsWhoseParametersWouldBeAddressesNeverReachTheOtherProgram)
{
    const HWND list = HandleFromValue(DWORD(SendCopy(m_peer, kMakeListBox, {})));
    ASSERT_TRUE(::IsWindow(list));
    // A list box would copy its line to the address, and a timer message
    // with a procedure would call it: the peer must refuse both.
    ::PostMessage(list, LB_GETTEXT, 0, LPARAM(0x7FFF0000));
    ::PostMessage(m_peer, WM_TIMER, 1, LPARAM(0x401000));
    ::PostMessage(m_peer, WM_SETTEXT, 0, LPARAM(0x10));
    ASSERT_TRUE(::PostMessage(m_peer, kCounted, 7, 0));
    ASSERT_TRUE(::PostMessage(m_peer, kSendReport, WPARAM(HandleValue(m_room.m_hWnd)), 0));
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return !m_copies.empty(); }, 20000)) << "the peer did not answer";
    ASSERT_EQ(m_copies[0].dataWord, kReport);
    ASSERT_EQ(m_copies[0].bytes.size(), 4u);
    EXPECT_EQ(ReadU32(m_copies[0].bytes.data(), 0), 7u) << "a plain post still arrives";
    EXPECT_EQ(WaitForSingleObject(m_process.hProcess, 0), WAIT_TIMEOUT) << "the peer ended";
}

TEST_F(BridgeTwoPrograms, ShowAndForegroundReachTheOtherProgram)
{
    EXPECT_TRUE(::IsWindowVisible(m_peer));
    EXPECT_TRUE(::ShowWindow(m_peer, SW_HIDE)) << "the previous state: visible";
    EXPECT_FALSE(::IsWindowVisible(m_peer));
    EXPECT_FALSE(::ShowWindow(m_peer, SW_SHOW)) << "the previous state: hidden";
    EXPECT_TRUE(::IsWindowVisible(m_peer));
    EXPECT_TRUE(::SetForegroundWindow(m_peer));
}

// The lobby reaches another program's windows through CWnd stand-ins: the
// frame brings the instant-messaging window to the top and shows it, the room
// shows and hides a game client's window.
TEST_F(BridgeTwoPrograms, AStandInForTheOtherProgramsWindowForwardsItsCalls)
{
    CWnd* standIn = CWnd::FromHandle(m_peer);
    ASSERT_NE(standIn, nullptr);
    EXPECT_TRUE(standIn->IsWindowVisible());
    EXPECT_TRUE(standIn->ShowWindow(SW_HIDE)) << "the previous state: visible";
    EXPECT_FALSE(standIn->IsWindowVisible());
    EXPECT_FALSE(::IsWindowVisible(m_peer));
    EXPECT_TRUE(standIn->BringWindowToTop());
    EXPECT_FALSE(standIn->ShowWindow(SW_SHOW)) << "the previous state: hidden";
    EXPECT_TRUE(::IsWindowVisible(m_peer));
    EXPECT_TRUE(standIn->SetForegroundWindow());
}

TEST_F(BridgeTwoPrograms, CloseEndsTheOtherProgramsWindow)
{
    ::SendMessage(m_peer, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(m_process.hProcess, 20000), WAIT_OBJECT_0) << "the peer did not end";
    EXPECT_FALSE(::IsWindow(m_peer));
    EXPECT_EQ(::FindWindow(kPeerClass, nullptr), nullptr);
}

TEST_F(BridgeTwoPrograms, ManyProgramsAreHeardAtOnceAndTheirConnectionsComeAndGo)
{
    // Every other program has its own connection to this one, watched by the
    // event loop and by this program's waits. Some end while this program
    // waits for another's answer; newcomers, whose connections may take the
    // closed ones' descriptor numbers, are heard as before.
    struct Other {
        PROCESS_INFORMATION process;
        HWND window = nullptr;
    };
    std::vector<Other> others;
    auto start = [&](int number) {
        std::u16string title = u"other table " + std::u16string(1, char16_t(u'a' + number));
        std::u16string line = u"bridge_peer \"" + title + u"\"";
        STARTUPINFO startup;
        startup.cb = sizeof(startup);
        Other other;
        EXPECT_TRUE(CreateProcess(nullptr, line.c_str(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                  &other.process));
        EXPECT_TRUE(WindowTesting::ProcessUntil(
            [&] { return (other.window = ::FindWindow(kPeerClass, title.c_str())) && ::IsWindowVisible(other.window); },
            20000));
        others.push_back(other);
    };
    auto end = [](Other& other) {
        TerminateProcess(other.process.hProcess, 9);
        EXPECT_EQ(WaitForSingleObject(other.process.hProcess, 20000), WAIT_OBJECT_0);
        CloseHandle(other.process.hProcess);
        other.process.hProcess = nullptr;
    };
    // A request answered from inside the handler (heard in this program's
    // wait), then one that comes while this program sits in its event loop.
    auto heardFrom = [&](const Other& other, std::uint8_t mark) {
        m_copies.clear();
        EXPECT_EQ(SendCopy(other.window, kEcho, {mark}), 105) << "echo " << int(mark);
        EXPECT_TRUE(::PostMessage(other.window, kSendReport, WPARAM(HandleValue(m_room.m_hWnd)), 0));
        EXPECT_TRUE(WindowTesting::ProcessUntil([&] { return m_copies.size() >= 2; }, 20000)) << "report " << int(mark);
        if (m_copies.size() < 2)
            return;
        EXPECT_EQ(m_copies[0].sender, other.window);
        EXPECT_EQ(m_copies[0].bytes, std::vector<std::uint8_t>{mark});
        EXPECT_EQ(m_copies[1].dataWord, kReport);
        EXPECT_EQ(m_copies[1].sender, other.window);
    };

    constexpr int kOthers = 6;
    for (int i = 0; i < kOthers; ++i)
        start(i);
    ASSERT_EQ(others.size(), std::size_t(kOthers));
    for (int i = 0; i < kOthers; ++i)
        heardFrom(others[i], std::uint8_t(i));

    // Every program posts a burst to this one while it waits for their
    // answers; all of them arrive.
    std::vector<std::uint8_t> count(4);
    WriteU32(count.data(), 0, 40);
    for (const Other& other : others)
        EXPECT_EQ(SendCopy(other.window, kPostBurst, count), 1);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return CountedPosts().size() >= 40 * kOthers; }, 20000));
    EXPECT_EQ(CountedPosts().size(), std::size_t(40 * kOthers));

    // Half of them end while this program waits for the first peer, whose
    // answer still comes.
    auto answer = m_room.onMessage;
    m_room.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
        if (message == WM_COPYDATA && HandleFromValue(DWORD(wParam)) == m_peer) {
            for (int i = 0; i < kOthers / 2; ++i)
                end(others[i]);
        }
        return answer(message, wParam, lParam, result);
    };
    m_copies.clear();
    EXPECT_EQ(SendCopy(m_peer, kEcho, {77}), 105);
    m_room.onMessage = answer;
    for (int i = 0; i < kOthers / 2; ++i)
        EXPECT_EQ(SendCopy(others[i].window, kEcho, {1}), 0) << "an ended program answered";

    for (int i = 0; i < kOthers / 2; ++i)
        start(kOthers + i);
    ASSERT_EQ(others.size(), std::size_t(kOthers + kOthers / 2));
    for (std::size_t i = kOthers / 2; i < others.size(); ++i)
        heardFrom(others[i], std::uint8_t(100 + i));
    heardFrom(Other{m_process, m_peer}, 200);

    for (std::size_t i = kOthers / 2; i < others.size(); ++i)
        end(others[i]);
}

TEST_F(BridgeTwoPrograms, MessagesToADeadProgramFail)
{
    TerminateProcess(m_process.hProcess, 9);
    ASSERT_EQ(WaitForSingleObject(m_process.hProcess, 20000), WAIT_OBJECT_0);
    // The peer's directory entries are left behind; they count as absent.
    EXPECT_FALSE(::IsWindow(m_peer));
    EXPECT_EQ(SendCopy(m_peer, kEcho, {1}), 0);
    EXPECT_FALSE(NotifyCopy(m_peer, kEcho, {1}));
    EXPECT_EQ(::SendMessage(m_peer, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(::PostMessage(m_peer, kCounted, 0, 0));
    EXPECT_FALSE(::ShowWindow(m_peer, SW_HIDE));
    EXPECT_TRUE(m_copies.empty());
}

}
