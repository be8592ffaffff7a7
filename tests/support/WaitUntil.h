// A wait in a test for a state that another program or thread brings
// about: asked again and again, with a pause between, until it holds or the
// time is up. The test's own event loop does not run meanwhile
// (WindowTesting::ProcessUntil waits while it runs).
#pragma once

#include <QElapsedTimer>
#include <QThread>

namespace test_wait {

// Asks `ready` every `pollMilliseconds` until it holds or `limitMilliseconds`
// passed; whether it holds. `ready` is asked at least once.
template <typename Ready>
bool WaitUntil(Ready&& ready, int limitMilliseconds, int pollMilliseconds = 100)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        if (clock.elapsed() >= limitMilliseconds)
            return false;
        QThread::msleep(pollMilliseconds);
    }
    return true;
}

} // namespace test_wait
