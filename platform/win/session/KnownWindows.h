// What the session transport has learned of windows and keeps while it
// stays true, so that a message costs no directory read and no look at
// /proc: which program owns a window it sends to, and which incoming
// connection has shown that its process owns the sender window it names.
//
// It is kept true by watching the directory folder (inotify): an entry that
// is removed or replaced (a window that closes, changes or is found stale)
// drops what was learned of that handle once TakeChanges reads the watch,
// and a lost watch event (queue overflow) drops everything. The endpoint
// reads the watch through its receive set before it reads any frame, so a
// sender proof never outlives a change that came before the frame; a post
// reads it before the owner is used. A synchronous request may use an
// owner learned before a change: a receiver that no longer has the window
// refuses it, the sender forgets the owner and looks again. A process that
// dies leaves its entries in place, so what rests on it is tied to a
// connection instead: its socket closes with it, a send to it fails and the
// sender forgets the window; a sender proof belongs to one connection and
// ends with it. Without a watch (inotify unavailable) nothing is kept and
// every message reads the directory.
//
// Safe to use from any thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "WindowDirectory.h"

class KnownWindows {
public:
    explicit KnownWindows(const WindowDirectory& directory);
    ~KnownWindows();
    KnownWindows(const KnownWindows&) = delete;
    KnownWindows& operator=(const KnownWindows&) = delete;

    // The descriptor that is readable when the directory has changed since
    // the last TakeChanges; -1 without a watch.
    int WatchDescriptor() const { return m_watch; }
    // Drops what the directory's changes since the last call make untrue.
    void TakeChanges();

    // The owning process of a live window, as learned before or read now;
    // `takeChanges` first applies the directory's changes.
    std::optional<ProcessIdentity> Owner(WindowHandle window, bool takeChanges);
    // After a failed send: the next Owner reads the directory again.
    void Forget(WindowHandle window);

    // True when the connection `connection` has already shown that its
    // process owns `sender`, or shows it now: the directory names that
    // process (alive) as the window's owner.
    bool IsSenderOf(WindowHandle sender, std::uint32_t peerProcessId, std::uint64_t connection);

private:
    void TakeChangesLocked();
    void ForgetAll();

    const WindowDirectory& m_directory;
    int m_watch = -1;
    std::mutex m_mutex;
    // False without a watch or once the folder itself went: nothing is kept.
    bool m_watching = false;
    std::map<WindowHandle, ProcessIdentity> m_owners;
    std::map<WindowHandle, std::uint64_t> m_senderProofs;
};
