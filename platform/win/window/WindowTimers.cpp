// Window timers. Each (window, id) pair has one QTimer; when it fires while
// a WM_TIMER of that pair is still waiting in the queue, nothing more is
// queued, so a slow handler sees one tick, not a backlog. Setting a timer
// with an id already running restarts it with the new period; killing it
// also drops a tick that is waiting, so no WM_TIMER arrives after KillTimer.
#include <algorithm>
#include <map>
#include <utility>

#include <QTimer>

#include "CWnd.h"
#include "MessagePump.h"
#include "TickCount.h"
#include "WindowLayer.h"

namespace {

struct TimerRecord {
    QTimer* timer = nullptr;
    TIMERPROC proc = nullptr;
    unsigned long long generation = 0;
    // The tick waiting in the queue, 0 for none.
    unsigned long long queuedTick = 0;
};

using TimerKey = std::pair<DWORD, UINT_PTR>;

std::map<TimerKey, TimerRecord> g_timers;
unsigned long long g_nextGeneration = 1;
unsigned long long g_lastTick = 0;
UINT_PTR g_nextThreadTimerId = 0x7F00;

// The platform's shortest and longest periods.
constexpr UINT kMinimumElapse = 10;
constexpr UINT kMaximumElapse = 0x7FFFFFFF;

}

UINT_PTR WindowLayer::SetTimer(HWND window, UINT_PTR id, UINT elapse, void* proc)
{
    MessagePump* pump = MessagePump::Instance();
    if (!pump || !IsUiThread())
        return 0;
    if (window && !Find(window))
        return 0;
    if (!window) {
        // A timer without a window is known by a new id and calls its proc.
        if (!proc)
            return 0;
        id = g_nextThreadTimerId++;
    }
    elapse = std::clamp(elapse, kMinimumElapse, kMaximumElapse);

    TimerKey key(HandleValue(window), id);
    TimerRecord& record = g_timers[key];
    if (!record.timer) {
        record.timer = new QTimer(pump);
        record.generation = g_nextGeneration++;
        unsigned long long generation = record.generation;
        QObject::connect(record.timer, &QTimer::timeout, pump, [key, generation, window, id] {
            auto found = g_timers.find(key);
            if (found == g_timers.end() || found->second.generation != generation || found->second.queuedTick)
                return;
            found->second.queuedTick = ++g_lastTick;
            MessagePump::Instance()->PostTimerEvent(window, id, found->second.queuedTick);
        });
    }
    record.proc = reinterpret_cast<TIMERPROC>(proc);
    record.timer->start(int(elapse));
    return id;
}

bool WindowLayer::KillTimer(HWND window, UINT_PTR id)
{
    auto found = g_timers.find(TimerKey(HandleValue(window), id));
    if (found == g_timers.end())
        return false;
    found->second.timer->stop();
    found->second.timer->deleteLater();
    g_timers.erase(found);
    return true;
}

void WindowLayer::KillAllTimers(HWND window)
{
    DWORD handle = HandleValue(window);
    for (auto it = g_timers.lower_bound(TimerKey(handle, 0)); it != g_timers.end() && it->first.first == handle;) {
        it->second.timer->stop();
        it->second.timer->deleteLater();
        it = g_timers.erase(it);
    }
}

void DeliverTimerMessage(HWND window, UINT_PTR id, unsigned long long tick)
{
    auto found = g_timers.find(TimerKey(HandleValue(window), id));
    if (found == g_timers.end() || found->second.queuedTick != tick)
        return;
    found->second.queuedTick = 0;
    TIMERPROC proc = found->second.proc;
    if (!window) {
        proc(nullptr, WM_TIMER, id, GetTickCount());
        return;
    }
    MSG msg{window, WM_TIMER, id, reinterpret_cast<LPARAM>(proc), GetTickCount(), {}};
    QPoint cursor = WindowLayer::CursorPos();
    msg.pt = {cursor.x(), cursor.y()};
    WindowLayer::DispatchQueued(msg);
}

void ForgetQueuedTimerMessage(HWND window, UINT_PTR id, unsigned long long tick)
{
    auto found = g_timers.find(TimerKey(HandleValue(window), id));
    if (found != g_timers.end() && found->second.queuedTick == tick)
        found->second.queuedTick = 0;
}
