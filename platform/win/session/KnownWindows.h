// What the session transport has learned of windows and keeps while it
// stays true, so that a message costs no directory read and no look at
// /proc: which program owns a window it sends to, and which incoming
// connection has shown that its process owns the sender window it names.
//
// It is kept true by watching the directory folder (inotify): an entry that
// is removed or replaced (a window that closes, changes or is found stale)
// drops what was learned of that handle once the watch is read, and a lost
// watch event (queue overflow) drops everything. The session's count of
// directory changes (DirectoryChangeCounter) tells when there is anything
// to read: every change is counted after its watch event is queued and
// before the writer goes on, so TakeChanges reads the watch only when the
// count has moved since it last looked, and otherwise costs one memory
// read. The count is taken before the watch is read, so a change counted
// after that look is read at the next one. Without a usable count every
// TakeChanges reads the watch.
//
// The endpoint takes the changes after it reads a frame and before it
// handles it (and reads the watch whenever the receive set shows it
// readable), so a sender proof never outlives a change that came before the
// frame; a post takes them before the owner is used. A synchronous request
// may use an owner learned before a change: a receiver that no longer has
// the window refuses it, the sender forgets the owner and looks again. A
// process that dies leaves its entries in place, so what rests on it is
// tied to a connection instead: its socket closes with it, a send to it
// fails and the sender forgets the window; a sender proof belongs to one
// connection and ends with it. Without a watch (inotify unavailable)
// nothing is kept and every message reads the directory.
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
    // the watch was last read; -1 without a watch.
    int WatchDescriptor() const { return m_watch; }
    // True when a change shows in the count before the watch is read, so
    // TakeChanges of an unchanged directory makes no system call.
    bool CountsChanges() const { return m_changes != nullptr && m_watching; }
    // Drops what the directory's changes since the last call make untrue;
    // reads the watch only when the count moved (or there is no count).
    void TakeChanges();
    // The same after the watch descriptor showed readable: reads it
    // whatever the count says, so that it is drained.
    void TakeWatchedChanges();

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
    // Reads the watch when `always` or when the count moved.
    void TakeChangesLocked(bool always);
    void ForgetAll();

    const WindowDirectory& m_directory;
    const DirectoryChangeCounter* m_changes;
    // The count when the watch was last read.
    std::uint64_t m_seenChanges = 0;
    int m_watch = -1;
    std::mutex m_mutex;
    // False without a watch or once the folder itself went: nothing is kept.
    bool m_watching = false;
    std::map<WindowHandle, ProcessIdentity> m_owners;
    std::map<WindowHandle, std::uint64_t> m_senderProofs;
};
