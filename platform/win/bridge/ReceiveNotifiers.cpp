#include "ReceiveNotifiers.h"

#include <utility>

ReceiveNotifiers::ReceiveNotifiers(std::function<void()> readable) : m_readable(std::move(readable)) {}

ReceiveNotifiers::~ReceiveNotifiers()
{
    for (auto& [descriptor, notifier] : m_notifiers)
        delete notifier;
}

void ReceiveNotifiers::StartWatching(int descriptor)
{
    StopWatching(descriptor);
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [this] { m_readable(); });
    m_notifiers[descriptor] = notifier;
}

void ReceiveNotifiers::StopWatching(int descriptor)
{
    auto found = m_notifiers.find(descriptor);
    if (found == m_notifiers.end())
        return;
    // A connection is closed from inside a pass that this very notifier may
    // have started, so it is switched off now (its descriptor number may be
    // reused at once) and deleted once the pass is over.
    found->second->setEnabled(false);
    found->second->deleteLater();
    m_notifiers.erase(found);
}
