/*
 * Queues page starts until the shown windows are exposed or the time limit passes. The first
 * queued start sets a timer polling, and the tick that ends the hold runs the queue in order. The
 * state has no lock, so calls belong on one thread.
 */
#include "WebEngineStart.h"

#include <chrono>
#include <vector>

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

constexpr std::chrono::milliseconds kCheckInterval(15);
constexpr std::chrono::milliseconds kLongestHold(1000);

struct Waiting {
    QPointer<QObject> context;
    std::function<void()> start;
};

struct StartHold {
    bool over = false;
    std::vector<Waiting> waiting;
    QTimer* check = nullptr;
    std::chrono::steady_clock::time_point since;
};

StartHold& Hold()
{
    static StartHold hold;
    return hold;
}

bool ShownWindowsAreOnScreen()
{
    // Hidden windows don't count, so with none shown the answer is true.
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && !window->isExposed())
            return false;
    return true;
}

void EndHold()
{
    StartHold& hold = Hold();
    hold.over = true;
    if (hold.check) {
        // Deleted later because this runs inside the timer's own timeout.
        hold.check->deleteLater();
        hold.check = nullptr;
    }
    std::vector<Waiting> waiting;
    // Swapped out so a start that calls back in cannot change the list being walked.
    waiting.swap(hold.waiting);
    for (Waiting& entry : waiting)
        if (entry.context)
            entry.start();
}

void StartChecking()
{
    StartHold& hold = Hold();
    // Later waiters share the first one's clock and don't extend the hold.
    if (hold.check)
        return;
    hold.since = std::chrono::steady_clock::now();
    hold.check = new QTimer(QCoreApplication::instance());
    hold.check->setInterval(kCheckInterval);
    QObject::connect(hold.check, &QTimer::timeout, [] {
        if (ShownWindowsAreOnScreen() || std::chrono::steady_clock::now() - Hold().since >= kLongestHold)
            EndHold();
    });
    hold.check->start();
}

}

bool WebEngineMayStart()
{
    return Hold().over;
}

void WhenWebEngineMayStart(QObject* context, std::function<void()> start)
{
    if (Hold().over) {
        QTimer::singleShot(0, context, std::move(start));
        return;
    }
    Hold().waiting.push_back({context, std::move(start)});
    StartChecking();
}
