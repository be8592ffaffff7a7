// The user-interface thread's side of the message queue, on Qt's event loop.
// Posted messages become Qt events of normal priority, so they arrive in the
// order posted and interleaved with input as it comes; a pending paint is one
// event of low priority and a due timer one of lower priority still, so both
// wait until the queue is otherwise empty. Calls from other threads (a
// worker's SendMessage) are events of high priority whose sender waits.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

#include <QEvent>
#include <QObject>

#include "WindowMessages.h"

class MessagePump : public QObject {
public:
    // The pump of the user-interface thread, made on first use there; null
    // when no Qt application exists.
    static MessagePump* Instance();

    void PostMessageEvent(const MSG& msg);
    void PostTimerEvent(HWND window, UINT_PTR id, unsigned long long tick);
    void SchedulePaint();
    // Runs `call` on the user-interface thread; waits when called from
    // another thread. False when the pump went away before it ran.
    bool Call(const std::function<void()>& call);
    bool PaintScheduled() const { return m_paintScheduled; }

    ~MessagePump() override;

protected:
    bool event(QEvent* event) override;

private:
    MessagePump() = default;

    struct CrossThreadCall {
        std::function<void()> call;
        std::mutex lock;
        std::condition_variable done;
        bool finished = false;
        bool abandoned = false;
    };

    bool m_paintScheduled = false;
    std::mutex m_callsLock;
    std::set<std::shared_ptr<CrossThreadCall>> m_calls;

    friend class CallEvent;   // carries a CrossThreadCall
};
