/*
 * Keeps one file per window in the session folder and answers questions about windows from those
 * files. Registrations and changes of this program's windows pass through Publish, which writes
 * the entry at once or notes its handle in m_held for WriteHeldLocked to write later; m_own has
 * the current facts either way. Queries end in LookupLocked, which answers own windows from m_own
 * and reads the file for others, removing entries whose owner is gone. A mutex in each directory
 * guards m_own, m_held and m_holds; the program-wide list has its own lock, which is taken before
 * a directory's mutex.
 */
#include "WindowDirectory.h"

#include <cstdio>

#include "CString.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Parent chains are short; the bound only stops a damaged directory whose
// parents form a loop.
constexpr int kMaxParentDepth = 64;

std::optional<std::vector<std::uint8_t>> ReadSmallFile(const std::string& path, std::size_t limit)
{
    int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    // The buffer has one byte more than the limit, so a file that is too large shows itself
    // without a size query: with a limit of 2596, a 2597th byte makes `used` exceed it and the
    // file is refused.
    std::vector<std::uint8_t> bytes(limit + 1);
    std::size_t used = 0;
    while (used < bytes.size()) {
        ssize_t count = read(descriptor, bytes.data() + used, bytes.size() - used);
        if (count <= 0)
            break;
        used += static_cast<std::size_t>(count);
    }
    close(descriptor);
    if (used > limit)
        return std::nullopt;
    bytes.resize(used);
    return bytes;
}

// A writer's temporary file, ".<handle>.<process id>.tmp"; the process id.
std::optional<std::uint32_t> TemporaryFileWriter(const char* name)
{
    unsigned handle = 0;
    unsigned processId = 0;
    int consumed = 0;
    // sscanf does not count %n in its result, so a match gives 2. If ".tmp" is missing, %n is
    // never reached, `consumed` stays 0 and name[0], the dot, fails the end check.
    if (std::sscanf(name, ".%8x.%u.tmp%n", &handle, &processId, &consumed) != 2 || name[consumed] != '\0')
        return std::nullopt;
    return processId;
}

bool ParseEntryName(const char* name, WindowHandle* handle)
{
    unsigned value = 0;
    int consumed = 0;
    // Exactly eight characters must be consumed and the name must end there: "00010002" passes,
    // "10002" does not. A temporary file's leading dot is no hex digit, so an unfinished entry is
    // never taken for a window.
    if (std::sscanf(name, "%8x%n", &value, &consumed) != 1 || consumed != 8 || name[8] != '\0')
        return false;
    *handle = value;
    return true;
}

}

namespace {

// Every directory of this program, for WriteHeldEverywhere. Never freed:
// a directory held by another static object leaves the list at the end of
// the program, after this file's statics would be gone.
struct DirectoryList {
    std::mutex lock;
    std::set<WindowDirectory*> directories;
};

DirectoryList& Directories()
{
    static DirectoryList* list = new DirectoryList;
    return *list;
}

}

// The directory joins the list in the body, after its members are built, so WriteHeldEverywhere on
// another thread can lock its mutex as soon as it finds it there.
WindowDirectory::WindowDirectory(const SuiteSession& session)
    : m_session(session)
    , m_counter(session.HandleCounterFile())
    , m_changes(DirectoryChangeCounter::Open(session.DirectoryChangesFile()))
{
    DirectoryList& list = Directories();
    std::lock_guard lock(list.lock);
    list.directories.insert(this);
}

// Takes the list lock, so it waits for a running WriteHeldEverywhere to finish before the members
// go away. Entries still held are not written here.
WindowDirectory::~WindowDirectory()
{
    DirectoryList& list = Directories();
    std::lock_guard lock(list.lock);
    list.directories.erase(this);
}

void WindowDirectory::WriteHeldEverywhere()
{
    DirectoryList& list = Directories();
    std::lock_guard lock(list.lock);
    for (WindowDirectory* directory : list.directories)
        directory->WriteHeld();
}

// The caller holds m_mutex and stores the new record in m_own only after this succeeds: until then
// m_own tells whether the window was top-level before. True means written or held. As m_held keeps
// only the handle, the caller must store the record before it unlocks, or a later write would use
// the old facts.
bool WindowDirectory::Publish(const WindowRecord& record)
{
    // A window that leaves the top level is written at once, so that no
    // search finds it as a top-level window after that.
    const auto written = m_own.find(record.handle);
    const bool wasTopLevel = written != m_own.end() && written->second.topLevel;
    if (m_holds > 0 || (!record.topLevel && !wasTopLevel)) {
        m_held.insert(record.handle);
        return true;
    }
    return WriteEntry(record);
}

void WindowDirectory::HoldWrites()
{
    std::lock_guard lock(m_mutex);
    ++m_holds;
}

void WindowDirectory::ReleaseWrites()
{
    std::lock_guard lock(m_mutex);
    // Only the outermost release writes: after two HoldWrites the first release takes the count
    // from 2 to 1 and writes nothing. A release without a hold leaves the count at 0.
    if (m_holds > 0 && --m_holds == 0)
        WriteHeldLocked(true);
}

bool WindowDirectory::WriteHeld()
{
    std::lock_guard lock(m_mutex);
    return WriteHeldLocked(false);
}

bool WindowDirectory::WriteHeldTopLevels()
{
    std::lock_guard lock(m_mutex);
    return WriteHeldLocked(true);
}

// Walks m_held and writes each entry from m_own as it is now, so several changes under a hold cost
// one write. With topLevelsOnly, child windows are passed over and stay held without making the
// result false; a failed write also stays held but does.
bool WindowDirectory::WriteHeldLocked(bool topLevelsOnly)
{
    bool allWritten = true;
    for (auto held = m_held.begin(); held != m_held.end();) {
        auto own = m_own.find(*held);
        if (topLevelsOnly && own != m_own.end() && !own->second.topLevel) {
            ++held;
        } else if (own == m_own.end() || WriteEntry(own->second)) {
            // erase returns the next element, which keeps the walk valid. A handle that m_own no
            // longer knows has nothing to write and is dropped as well.
            held = m_held.erase(held);
        } else {
            allWritten = false;
            ++held;
        }
    }
    return allWritten;
}

std::string WindowDirectory::EntryPath(WindowHandle window) const
{
    char name[16];
    std::snprintf(name, sizeof(name), "/%08x", window);
    return m_session.WindowsFolder() + name;
}

bool WindowDirectory::WriteEntry(const WindowRecord& record) const
{
    std::vector<std::uint8_t> bytes = EncodeWindowRecord(record);
    char name[48];
    // The name carries the process id so that RemoveDepartedEntries can tell whose leftover it is.
    // The file lies in the same folder as the entry, which keeps the rename within one file
    // system.
    std::snprintf(name, sizeof(name), "/.%08x.%u.tmp", record.handle, record.owner.processId);
    std::string temporary = m_session.WindowsFolder() + name;
    int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    // A short write counts as a failure, so a cut record never replaces a whole one.
    bool written = write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(descriptor);
    if (!written || rename(temporary.c_str(), EntryPath(record.handle).c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // Counted only after the rename: a program that sees the new count and then reads the entry
    // finds the new record.
    CountChange();
    return true;
}

void WindowDirectory::CountChange() const
{
    if (m_changes)
        m_changes->Bump();
}

WindowHandle WindowDirectory::Register(const WindowDescription& description)
{
    std::lock_guard lock(m_mutex);
    // The callback reports whether a candidate still names a live window. It must use
    // LookupLocked, since m_mutex is already held and std::mutex cannot be locked twice by one
    // thread.
    WindowHandle handle = m_counter.Allocate([this](WindowHandle candidate) { return LookupLocked(candidate).has_value(); });
    if (handle == 0)
        return 0;
    WindowRecord record;
    record.handle = handle;
    record.owner = OwnProcessIdentity();
    record.threadId = OwnThreadId();
    record.parent = description.parent;
    record.visible = description.visible;
    record.topLevel = description.topLevel;
    // Cut to the limits that EncodeWindowRecord applies, so that the facts in m_own equal what
    // other programs read from the file.
    record.className = description.className.substr(0, WindowRecord::kMaxClassLength);
    record.title = description.title.substr(0, WindowRecord::kMaxTitleLength);
    if (!Publish(record))
        return 0;
    m_own[handle] = record;
    return handle;
}

// Applies the change to a copy and stores it only once Publish has accepted it, so a failed write
// leaves m_own with the earlier facts.
template <typename Change> bool WindowDirectory::ChangeOwn(WindowHandle window, Change change)
{
    std::lock_guard lock(m_mutex);
    auto found = m_own.find(window);
    if (found == m_own.end())
        return false;
    WindowRecord updated = found->second;
    change(updated);
    if (!Publish(updated))
        return false;
    found->second = updated;
    return true;
}

bool WindowDirectory::SetTitle(WindowHandle window, std::u16string_view title)
{
    return ChangeOwn(window, [&](WindowRecord& record) {
        record.title = std::u16string(title.substr(0, WindowRecord::kMaxTitleLength));
    });
}

bool WindowDirectory::SetVisible(WindowHandle window, bool visible)
{
    return ChangeOwn(window, [&](WindowRecord& record) { record.visible = visible; });
}

bool WindowDirectory::SetParent(WindowHandle window, WindowHandle parent, bool topLevel)
{
    // Both fields change in one replacement, so no reader sees the new parent with the old
    // top-level flag.
    return ChangeOwn(window, [&](WindowRecord& record) {
        record.parent = parent;
        record.topLevel = topLevel;
    });
}

bool WindowDirectory::Update(WindowHandle window, const WindowDescription& description)
{
    std::lock_guard lock(m_mutex);
    auto found = m_own.find(window);
    if (found == m_own.end())
        return false;
    WindowRecord updated = found->second;
    // Cut before the comparison below: a title of 1500 units that was stored as 1024 would
    // otherwise differ on each call and cause a needless write.
    updated.title = description.title.substr(0, WindowRecord::kMaxTitleLength);
    updated.visible = description.visible;
    updated.parent = description.parent;
    updated.topLevel = description.topLevel;
    if (updated.title == found->second.title && updated.visible == found->second.visible
        && updated.parent == found->second.parent && updated.topLevel == found->second.topLevel)
        return true;
    if (!Publish(updated))
        return false;
    found->second = updated;
    return true;
}

bool WindowDirectory::Unregister(WindowHandle window)
{
    std::lock_guard lock(m_mutex);
    if (m_own.erase(window) == 0)
        return false;
    // An entry still held was never written; the unlink is then harmless.
    m_held.erase(window);
    // A child window whose entry was never written has no file; unlink then fails and no change is
    // counted, as other programs never saw one.
    if (unlink(EntryPath(window).c_str()) == 0)
        CountChange();
    return true;
}

std::optional<WindowRecord> WindowDirectory::Lookup(WindowHandle window) const
{
    std::lock_guard lock(m_mutex);
    return LookupLocked(window);
}

// The caller holds m_mutex. Own windows are answered from memory, so their held changes are
// visible here before any file has them.
std::optional<WindowRecord> WindowDirectory::LookupLocked(WindowHandle window) const
{
    if (window == 0)
        return std::nullopt;
    if (auto own = m_own.find(window); own != m_own.end())
        return own->second;
    std::string path = EntryPath(window);
    std::optional<std::vector<std::uint8_t>> bytes = ReadSmallFile(path, WindowRecord::kMaxSize);
    if (!bytes)
        return std::nullopt;
    std::optional<WindowRecord> record = DecodeWindowRecord(*bytes);
    // The handle inside the record must agree with the file name, so a file under the wrong name
    // does not pass for another window.
    if (!record || record->handle != window)
        return std::nullopt;
    if (!IsProcessAlive(record->owner)) {
        // The owner is gone: its entry is stale for every program, so the
        // first one to notice removes it.
        if (unlink(path.c_str()) == 0)
            CountChange();
        return std::nullopt;
    }
    return record;
}

// The folder only supplies handles; the facts come from Lookup, which locks for one entry at a
// time. An entry that vanishes during the walk is skipped, and an own window whose entry has not
// been written yet is not listed.
std::vector<WindowRecord> WindowDirectory::LiveEntries() const
{
    std::vector<WindowRecord> entries;
    DIR* folder = opendir(m_session.WindowsFolder().c_str());
    if (!folder)
        return entries;
    while (dirent* entry = readdir(folder)) {
        WindowHandle handle = 0;
        if (!ParseEntryName(entry->d_name, &handle))
            continue;
        if (std::optional<WindowRecord> record = Lookup(handle))
            entries.push_back(std::move(*record));
    }
    closedir(folder);
    return entries;
}

void WindowDirectory::RemoveDepartedEntries() const
{
    DIR* folder = opendir(m_session.WindowsFolder().c_str());
    if (!folder)
        return;
    while (dirent* entry = readdir(folder)) {
        WindowHandle handle = 0;
        if (ParseEntryName(entry->d_name, &handle)) {
            Lookup(handle);  // removes the entry when its owner is gone
            continue;
        }
        // Only the process id names the writer of a temporary file; while any
        // process holds that id the file is left alone.
        const std::optional<std::uint32_t> writer = TemporaryFileWriter(entry->d_name);
        if (writer && !ProcessStartTime(*writer))
            unlink((m_session.WindowsFolder() + "/" + entry->d_name).c_str());
    }
    closedir(folder);
}

WindowHandle WindowDirectory::FindWindow(const char16_t* className, const char16_t* title) const
{
    WindowHandle best = 0;
    for (const WindowRecord& record : LiveEntries()) {
        if (!record.topLevel)
            continue;
        if (className && WideCompareNoCase(record.className, className) != 0)
            continue;
        if (title && record.title != title)
            continue;
        // readdir gives no fixed order, so the lowest handle is chosen to make the answer the same
        // for the same set of windows.
        if (best == 0 || record.handle < best)
            best = record.handle;
    }
    return best;
}

bool WindowDirectory::IsWindow(WindowHandle window) const
{
    return Lookup(window).has_value();
}

bool WindowDirectory::IsChild(WindowHandle parent, WindowHandle child) const
{
    // A record without a parent stores 0, which would otherwise match here.
    if (parent == 0)
        return false;
    std::optional<WindowRecord> current = Lookup(child);
    // Climbs from the child and stops at a top-level window, whose own parent does not count. With
    // button 0x30 in pane 0x20 in top-level frame 0x10, asking for 0x10 compares 0x20, moves to
    // the pane and then matches.
    for (int depth = 0; current && !current->topLevel && depth < kMaxParentDepth; ++depth) {
        if (current->parent == parent)
            return true;
        current = Lookup(current->parent);
    }
    return false;
}

WindowHandle WindowDirectory::GetParent(WindowHandle window) const
{
    std::optional<WindowRecord> record = Lookup(window);
    // An unknown window and one without a parent both give 0.
    return record ? record->parent : 0;
}

bool WindowDirectory::IsWindowVisible(WindowHandle window) const
{
    // A child shows only while it and every parent up to its top-level
    // window are visible.
    std::optional<WindowRecord> current = Lookup(window);
    // A parent that is no longer live, or a chain longer than kMaxParentDepth, ends the loop and
    // counts as not visible.
    for (int depth = 0; current && depth < kMaxParentDepth; ++depth) {
        if (!current->visible)
            return false;
        if (current->topLevel || current->parent == 0)
            return true;
        current = Lookup(current->parent);
    }
    return false;
}

DWORD WindowDirectory::GetWindowThreadProcessId(WindowHandle window, DWORD* processId) const
{
    std::optional<WindowRecord> record = Lookup(window);
    if (!record)
        return 0;
    if (processId)
        *processId = record->owner.processId;
    return record->threadId;
}
