/*
 * Carries posted messages, timer ticks, paint requests and calls from other threads to the
 * application's thread as custom Qt events. The posting methods wrap their arguments in an event,
 * and event() later picks the matching handler by type. Call() also keeps a shared record of each
 * waiting sender, so that either running the call or destroying the pump wakes it.
 */
#include "MessagePump.h"

#include <QCoreApplication>
#include <QThread>

#include "TickCount.h"
#include "WindowLayer.h"

void DeliverTimerMessage(HWND window, UINT_PTR id, unsigned long long tick);
void ForgetQueuedTimerMessage(HWND window, UINT_PTR id, unsigned long long tick);

namespace {

// QEvent::User is 1000, so these types run from 2184 to 2187. They must stay distinct, because
// event() casts on the type alone.
const QEvent::Type kPostedMessage = QEvent::Type(QEvent::User + 0x4A0);
const QEvent::Type kTimerMessage = QEvent::Type(QEvent::User + 0x4A1);
const QEvent::Type kPaintScan = QEvent::Type(QEvent::User + 0x4A2);
const QEvent::Type kCrossThreadCall = QEvent::Type(QEvent::User + 0x4A3);

// Lower numbers come later: posted messages at normal priority, then paint,
// then timers, as the platform retrieves them.
constexpr int kPaintPriority = Qt::LowEventPriority;
// Qt::LowEventPriority is -1, which puts timers at -2, behind a paint scan even if the tick was
// posted first.
constexpr int kTimerPriority = Qt::LowEventPriority - 1;

class PostedMessageEvent : public QEvent {
public:
    explicit PostedMessageEvent(const MSG& msg) : QEvent(kPostedMessage), m_msg(msg) {}
    MSG m_msg;
};

// Qt deletes a posted event after delivery too, so the destructor runs for handled ticks as well
// as dropped ones.
class TimerMessageEvent : public QEvent {
public:
    TimerMessageEvent(HWND window, UINT_PTR id, unsigned long long tick)
        : QEvent(kTimerMessage), m_window(window), m_id(id), m_tick(tick) {}
    // A tick dropped unseen (its queue went away) must not keep the timer
    // from queueing the next one.
    ~TimerMessageEvent() override { ForgetQueuedTimerMessage(m_window, m_id, m_tick); }
    HWND m_window;
    UINT_PTR m_id;
    unsigned long long m_tick;
};

MessagePump* g_pump = nullptr;

}

// Stays outside the unnamed namespace because the friend declaration in MessagePump names the
// global class; the private record type would be out of reach otherwise.
class CallEvent : public QEvent {
public:
    explicit CallEvent(std::shared_ptr<MessagePump::CrossThreadCall> call) : QEvent(kCrossThreadCall), m_call(std::move(call)) {}
    std::shared_ptr<MessagePump::CrossThreadCall> m_call;
};

MessagePump* MessagePump::Instance()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    // Other threads get null until the application's thread has made the pump.
    if (!g_pump && QThread::currentThread() == application->thread()) {
        // The pump belongs to the application's thread and goes with the
        // application object.
        auto* pump = new MessagePump();
        pump->moveToThread(application->thread());
        pump->setParent(application);
        g_pump = pump;
    }
    return g_pump;
}

MessagePump::~MessagePump()
{
    // Release every sender still waiting: its message will not be handled.
    std::lock_guard lock(m_callsLock);
    for (const auto& call : m_calls) {
        std::lock_guard callLock(call->lock);
        call->abandoned = true;
        call->done.notify_all();
    }
    m_calls.clear();
    if (g_pump == this)
        g_pump = nullptr;
}

void MessagePump::PostMessageEvent(const MSG& msg)
{
    QCoreApplication::postEvent(this, new PostedMessageEvent(msg), Qt::NormalEventPriority);
}

void MessagePump::PostTimerEvent(HWND window, UINT_PTR id, unsigned long long tick)
{
    QCoreApplication::postEvent(this, new TimerMessageEvent(window, id, tick), kTimerPriority);
}

void MessagePump::SchedulePaint()
{
    // Requests made while a scan is queued merge into that one event.
    if (m_paintScheduled)
        return;
    m_paintScheduled = true;
    QCoreApplication::postEvent(this, new QEvent(kPaintScan), kPaintPriority);
}

bool MessagePump::Call(const std::function<void()>& call)
{
    // Waiting here on the pump's own thread would block the loop that has to run the call.
    if (QThread::currentThread() == thread()) {
        call();
        return true;
    }
    auto record = std::make_shared<CrossThreadCall>();
    record->call = call;
    {
        // Registered before posting, so the destructor can find and release this sender even if
        // the event is never delivered.
        std::lock_guard lock(m_callsLock);
        m_calls.insert(record);
    }
    QCoreApplication::postEvent(this, new CallEvent(record), Qt::HighEventPriority);
    std::unique_lock wait(record->lock);
    // The condition is tested under the record's lock, so a call that finishes before the wait
    // begins is not missed.
    record->done.wait(wait, [&] { return record->finished || record->abandoned; });
    return record->finished;
}

bool MessagePump::event(QEvent* event)
{
    if (event->type() == kPostedMessage) {
        MSG msg = static_cast<PostedMessageEvent*>(event)->m_msg;
        msg.time = GetTickCount();
        WindowLayer::DispatchQueued(msg);
        return true;
    }
    if (event->type() == kTimerMessage) {
        auto* timer = static_cast<TimerMessageEvent*>(event);
        DeliverTimerMessage(timer->m_window, timer->m_id, timer->m_tick);
        return true;
    }
    if (event->type() == kPaintScan) {
        // Cleared before painting, so a window invalidated during the scan can queue another one.
        m_paintScheduled = false;
        WindowLayer::PaintPendingWindows();
        return true;
    }
    if (event->type() == kCrossThreadCall) {
        std::shared_ptr<CrossThreadCall> record = static_cast<CallEvent*>(event)->m_call;
        {
            // The lock covers only the removal, so other threads can register calls while this one
            // runs.
            std::lock_guard lock(m_callsLock);
            m_calls.erase(record);
        }
        record->call();
        std::lock_guard lock(record->lock);
        record->finished = true;
        record->done.notify_all();
        return true;
    }
    return QObject::event(event);
}
