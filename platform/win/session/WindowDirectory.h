// The session's window directory: every program registers its windows here
// so that the other programs of the session can find them, ask who owns them
// and address messages to them. Each window is one file, windows/<handle as
// 8 hex digits>, holding a WindowRecord; it is replaced whole (written to a
// temporary file, then rename(2)), so a reader sees either the old or the
// new record, never half of one. An entry whose owning process has died (or
// whose process id now belongs to another process, told apart by the start
// time) counts as absent and is removed by whoever finds it; a sweep
// removes every such entry, and the temporary files of writers that died
// before their rename, at once.
//
// Only the owning program changes its entries; any program reads them.
// Each change of an entry (written, removed, or removed as stale) is
// counted in the session's DirectoryChangeCounter before the call that made
// it returns, so a program can tell at the cost of a memory read whether
// anything changed since it last looked (KnownWindows).
//
// A program may hold its writes while it makes a window (HoldWrites ..
// ReleaseWrites, nested): a window registered and then shown, named and
// given children in one go has its entry written once, when the outermost
// hold ends, rather than once for each change. Another program can only
// look for a window it has heard of or that it searches for, and a search
// finds top-level windows only; so the end of a hold writes the top-level
// entries, and the entries of child windows (a dialog's controls, a
// frame's panes: most of a program's windows) stay held, as their changes
// do outside a hold, until this program can tell another of a window:
// before it sends, posts or shows anything to another program or answers
// one (WriteHeld) and before it starts one (WriteHeldEverywhere). An entry
// whose write fails stays held and is tried again at the next of these.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DirectoryChangeCounter.h"
#include "HandleCounter.h"
#include "SuiteSession.h"
#include "WindowRecord.h"

struct WindowDescription {
    std::u16string className;
    std::u16string title;
    WindowHandle parent = 0;
    bool visible = false;
    bool topLevel = true;
};

class WindowDirectory {
public:
    explicit WindowDirectory(const SuiteSession& session);

    // Registers a window of the calling program and thread under a new
    // handle; 0 when the directory cannot be written.
    WindowHandle Register(const WindowDescription& description);
    ~WindowDirectory();
    WindowDirectory(const WindowDirectory&) = delete;
    WindowDirectory& operator=(const WindowDirectory&) = delete;
    // Changes to a window of this program; false for a handle it does not own.
    bool SetTitle(WindowHandle window, std::u16string_view title);
    bool SetVisible(WindowHandle window, bool visible);
    bool SetParent(WindowHandle window, WindowHandle parent, bool topLevel);
    // Title, visibility and parent at once, written as one replacement of
    // the entry (none when nothing differs): a window changed in several
    // ways costs one write and one rename, and readers never see it half
    // changed. The class name stays the one registered.
    bool Update(WindowHandle window, const WindowDescription& description);
    bool Unregister(WindowHandle window);

    // Starts (nests) a hold of this program's writes; the end of the
    // outermost hold writes each entry changed under it once. Safe from
    // any thread, like WriteHeld.
    void HoldWrites();
    void ReleaseWrites();
    // Writes what is held now; the holds stay open. False when an entry
    // could not be written (it stays held).
    bool WriteHeld();
    // Writes the held entries of top-level windows, those a search finds.
    bool WriteHeldTopLevels();
    // WriteHeld of every directory of this program.
    static void WriteHeldEverywhere();

    // The live entry of any program of the session; this program's own
    // windows answer with their facts now, written or held.
    std::optional<WindowRecord> Lookup(WindowHandle window) const;
    // The first live top-level window (lowest handle) whose class matches
    // without regard to case and whose title matches exactly; a null class or
    // title matches any.
    WindowHandle FindWindow(const char16_t* className, const char16_t* title) const;
    bool IsWindow(WindowHandle window) const;
    // True when `child` is a child window of `parent` or of one of its children.
    bool IsChild(WindowHandle parent, WindowHandle child) const;
    WindowHandle GetParent(WindowHandle window) const;
    // True when the window and each of its parents up to its top-level
    // window are visible.
    bool IsWindowVisible(WindowHandle window) const;
    // The owning thread's id, and the owning process id through `processId`;
    // 0 (and no process id) for an unknown window.
    DWORD GetWindowThreadProcessId(WindowHandle window, DWORD* processId) const;
    // Removes the entries of programs that no longer run and the temporary
    // files left by writers that died before their rename.
    void RemoveDepartedEntries() const;

    const SuiteSession& Session() const { return m_session; }
    // The session's count of directory changes; null when its file cannot
    // be used (see DirectoryChangeCounter).
    const DirectoryChangeCounter* Changes() const { return m_changes.get(); }

private:
    std::string EntryPath(WindowHandle window) const;
    bool WriteEntry(const WindowRecord& record) const;
    std::vector<WindowRecord> LiveEntries() const;
    std::optional<WindowRecord> LookupLocked(WindowHandle window) const;
    template <typename Change> bool ChangeOwn(WindowHandle window, Change change);
    // Writes the entry now, or marks it held: under a hold, and for a
    // child window that was a child before as well.
    bool Publish(const WindowRecord& record);
    bool WriteHeldLocked(bool topLevelsOnly);
    // After an entry was replaced or removed.
    void CountChange() const;

    SuiteSession m_session;
    HandleCounter m_counter;
    std::unique_ptr<DirectoryChangeCounter> m_changes;
    mutable std::mutex m_mutex;
    std::map<WindowHandle, WindowRecord> m_own;
    int m_holds = 0;
    // Entries of m_own changed under a hold and not written yet.
    std::set<WindowHandle> m_held;
};
