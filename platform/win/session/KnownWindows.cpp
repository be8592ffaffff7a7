#include "KnownWindows.h"

#include <climits>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Entry names are exactly 8 hex digits; temporary files are not entries.
std::optional<WindowHandle> HandleOfEntryName(const char* name, std::uint32_t length)
{
    if (length < 8 || (length > 8 && name[8] != '\0'))
        return std::nullopt;
    WindowHandle handle = 0;
    for (int i = 0; i < 8; ++i) {
        const char c = name[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return std::nullopt;
        handle = (handle << 4) | WindowHandle(digit);
    }
    return handle;
}

}

KnownWindows::KnownWindows(const WindowDirectory& directory)
    : m_directory(directory)
    , m_changes(directory.Changes())
{
    m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_watch < 0)
        return;
    // Entries appear and change by rename and go by unlink; a write in place
    // or a removal of the folder counts too.
    const std::uint32_t changes =
        IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;
    if (inotify_add_watch(m_watch, directory.Session().WindowsFolder().c_str(), changes) < 0) {
        close(m_watch);
        m_watch = -1;
        return;
    }
    m_watching = true;
    // Nothing is known yet: what is learned from here on is read after any
    // change counted so far.
    if (m_changes)
        m_seenChanges = m_changes->Count();
}

KnownWindows::~KnownWindows()
{
    if (m_watch >= 0)
        close(m_watch);
}

void KnownWindows::ForgetAll()
{
    m_owners.clear();
    m_senderProofs.clear();
}

void KnownWindows::TakeChanges()
{
    std::lock_guard lock(m_mutex);
    TakeChangesLocked(false);
}

void KnownWindows::TakeWatchedChanges()
{
    std::lock_guard lock(m_mutex);
    TakeChangesLocked(true);
}

void KnownWindows::TakeChangesLocked(bool always)
{
    if (!m_watching)
        return;
    if (m_changes) {
        // The count first: every change it counts has its event queued.
        const std::uint64_t count = m_changes->Count();
        if (count == m_seenChanges && !always)
            return;
        m_seenChanges = count;
    }
    alignas(inotify_event) char events[8192];
    for (;;) {
        const ssize_t length = read(m_watch, events, sizeof(events));
        if (length <= 0)
            return;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                // The folder itself went: nothing learned holds, and nothing
                // more is kept, as no change would be seen.
                m_watching = false;
                ForgetAll();
                return;
            }
            if (event->mask & IN_Q_OVERFLOW) {
                // Changes were lost: nothing learned holds.
                ForgetAll();
                continue;
            }
            if (event->len == 0)
                continue;
            if (std::optional<WindowHandle> handle = HandleOfEntryName(event->name, event->len)) {
                m_owners.erase(*handle);
                m_senderProofs.erase(*handle);
            }
        }
        // A read that left room for one more event of the longest name has
        // emptied the queue.
        if (std::size_t(length) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof(events))
            return;
    }
}

std::optional<ProcessIdentity> KnownWindows::Owner(WindowHandle window, bool takeChanges)
{
    std::lock_guard lock(m_mutex);
    if (takeChanges)
        TakeChangesLocked(false);
    if (auto known = m_owners.find(window); known != m_owners.end())
        return known->second;
    std::optional<WindowRecord> record = m_directory.Lookup(window);
    if (!record)
        return std::nullopt;
    if (m_watching)
        m_owners[window] = record->owner;
    return record->owner;
}

void KnownWindows::Forget(WindowHandle window)
{
    std::lock_guard lock(m_mutex);
    m_owners.erase(window);
}

bool KnownWindows::IsSenderOf(WindowHandle sender, std::uint32_t peerProcessId, std::uint64_t connection)
{
    std::lock_guard lock(m_mutex);
    if (auto proof = m_senderProofs.find(sender); proof != m_senderProofs.end() && proof->second == connection)
        return true;
    std::optional<WindowRecord> record = m_directory.Lookup(sender);
    if (!record || record->owner.processId != peerProcessId)
        return false;
    if (m_watching)
        m_senderProofs[sender] = connection;
    return true;
}
