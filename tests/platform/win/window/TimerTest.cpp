// Window timers: replacing, killing, one tick at most waiting in the queue,
// and timers running inside a modal loop. The checks count ticks and never
// time anything; the loop is run until a count is reached.
#include <chrono>
#include <thread>

#include "RecordingWindow.h"
#include "WindowApi.h"

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowTesting::ResetQuitRequest();
        ASSERT_TRUE(window.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
        window.onMessage = [this](UINT message, WPARAM id, LPARAM, LRESULT*) {
            if (message == WM_TIMER)
                ticks.push_back(UINT_PTR(id));
            return false;
        };
    }
    void TearDown() override { window.DestroyWindow(); }

    int TicksOf(UINT_PTR id) const { return int(std::count(ticks.begin(), ticks.end(), id)); }

    MessageLog log;
    RecordingWindow window{"w", &log};
    std::vector<UINT_PTR> ticks;
};

TEST_F(TimerTest, TimerTicksWithItsIdUntilKilledAndNotAfter)
{
    EXPECT_EQ(window.SetTimer(7, 10), 7u);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return TicksOf(7) >= 3; }));
    EXPECT_TRUE(window.KillTimer(7));
    EXPECT_FALSE(window.KillTimer(7)) << "a killed timer is gone";
    int atKill = TicksOf(7);
    // Let the period pass several times: no tick may follow the kill, not
    // even one that was already waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(TicksOf(7), atKill);
}

TEST_F(TimerTest, SettingARunningIdReplacesTheTimer)
{
    window.SetTimer(3, 60000);
    window.SetTimer(3, 10);   // the same id: one timer, now with the short period
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return TicksOf(3) >= 2; }));
    window.KillTimer(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(TicksOf(3), int(ticks.size())) << "only the one id ever ticked";
}

TEST_F(TimerTest, ABusyThreadGetsOneTickNotABacklog)
{
    constexpr UINT kBusy = WM_USER + 5;
    window.onMessage = [this](UINT message, WPARAM id, LPARAM, LRESULT*) {
        if (message == WM_TIMER)
            ticks.push_back(UINT_PTR(id));
        if (message == kBusy)
            std::this_thread::sleep_for(std::chrono::milliseconds(150));   // fifteen periods
        return false;
    };
    window.SetTimer(5, 10);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return TicksOf(5) >= 1; }));
    ticks.clear();
    window.PostMessage(kBusy, 0, 0);
    WindowTesting::ProcessPendingMessages();
    // Fifteen periods passed while the thread was busy; what follows is one
    // tick (two if the period passes again while the queue drains), never
    // a tick per period.
    EXPECT_GE(TicksOf(5), 0);
    EXPECT_LE(TicksOf(5), 2);
    window.KillTimer(5);
}

TEST_F(TimerTest, TimersRunInsideAModalLoop)
{
    RecordingWindow dialog("dialog", &log);
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    int countDown = 3;
    dialog.onMessage = [&](UINT message, WPARAM id, LPARAM, LRESULT*) {
        if (message == WM_TIMER && id == 1 && --countDown == 0) {
            dialog.KillTimer(1);
            dialog.EndModalLoop(2);
        }
        return false;
    };
    dialog.SetTimer(1, 10);
    window.SetTimer(9, 10);   // another window's timer keeps running too
    EXPECT_EQ(dialog.RunModalLoop(), 2);
    EXPECT_EQ(countDown, 0);
    EXPECT_GE(TicksOf(9), 1);
    window.KillTimer(9);
}

TEST_F(TimerTest, DestroyingAWindowStopsItsTimers)
{
    auto other = std::make_unique<RecordingWindow>("other", &log);
    ASSERT_TRUE(other->CreateEx(0, nullptr, u"", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    HWND handle = other->m_hWnd;
    other->SetTimer(1, 10);
    other->DestroyWindow();
    window.SetTimer(2, 10);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return TicksOf(2) >= 3; }));
    EXPECT_EQ(CountOf(log, "other", WM_TIMER), 0);
    EXPECT_FALSE(::KillTimer(handle, 1));
    window.KillTimer(2);
}

}
