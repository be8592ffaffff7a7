// One socket notifier per descriptor of a session endpoint's receive side,
// on the user-interface thread's event loop, so that the loop sleeps on the
// sockets themselves rather than on an epoll set that holds them. A wake-up
// passed on through a nested epoll set is a plain one, without the hint that
// lets the woken thread start on the sender's CPU.
#pragma once

#include <functional>
#include <map>

#include <QSocketNotifier>

#include "SessionEndpoint.h"

class ReceiveNotifiers final : public IReceiveWatcher {
public:
    // `readable` runs on the user-interface thread whenever any of the
    // descriptors can be read.
    explicit ReceiveNotifiers(std::function<void()> readable);
    ~ReceiveNotifiers() override;
    ReceiveNotifiers(const ReceiveNotifiers&) = delete;
    ReceiveNotifiers& operator=(const ReceiveNotifiers&) = delete;

    void StartWatching(int descriptor) override;
    void StopWatching(int descriptor) override;

private:
    std::function<void()> m_readable;
    std::map<int, QSocketNotifier*> m_notifiers;
};
