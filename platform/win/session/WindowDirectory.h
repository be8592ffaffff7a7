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
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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

    // The live entry of any program of the session.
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

private:
    std::string EntryPath(WindowHandle window) const;
    bool WriteEntry(const WindowRecord& record) const;
    std::vector<WindowRecord> LiveEntries() const;
    template <typename Change> bool ChangeOwn(WindowHandle window, Change change);

    SuiteSession m_session;
    HandleCounter m_counter;
    std::mutex m_mutex;
    std::map<WindowHandle, WindowRecord> m_own;
};
