/*
 * Links this program's windows to the other programs of the session. Reports about its own windows
 * go into the shared directory, with m_reported remembering the last facts so that unchanged ones
 * are not written again. Requests for foreign windows first write out held directory entries and
 * then go through the endpoint, while incoming messages wake a socket notifier that makes the
 * endpoint dispatch them to m_incoming. Open builds the whole object, and InstallSessionWindows
 * publishes it both as the window session and in a lock-guarded global.
 */
#include "SessionWindows.h"

#include <limits>
#include <mutex>
#include <span>

#include <QCoreApplication>

#include "ProcessIdentity.h"
#include "SessionFrame.h"
#include "UiThread.h"
#include "WindowMessages.h"

namespace {

// Guards the pointer g_installed, not the session object behind it.
std::mutex g_installedLock;
std::shared_ptr<SessionWindows> g_installed;

// The fields are filled by position, so their order here must stay that of WindowDescription.
WindowDescription DescriptionOf(const WindowFacts& facts)
{
    return WindowDescription{facts.className, facts.title, facts.parent, facts.visible, facts.topLevel};
}

}

std::shared_ptr<SessionWindows> SessionWindows::Open()
{
    std::optional<SuiteSession> session = SuiteSession::FromEnvironment();
    if (!session)
        return nullptr;
    // The object exists before its endpoint because the endpoint is opened with the object's own
    // directory and message receiver. If that fails, the shared pointer destroys the half-built
    // session, which has reported no windows yet.
    std::shared_ptr<SessionWindows> windows(new SessionWindows(*session));
    windows->m_endpoint = SessionEndpoint::Open(windows->m_directory, windows->m_incoming);
    if (!windows->m_endpoint)
        return nullptr;
    windows->WatchEndpoint();
    return windows;
}

SessionWindows::SessionWindows(const SuiteSession& session) : m_directory(session) {}

SessionWindows::~SessionWindows()
{
    // The notifier goes before the descriptor it watches.
    m_notifier.reset();
    // Windows not unregistered by now would otherwise stay listed after the session is gone.
    for (const auto& [handle, facts] : m_reported)
        m_directory.Unregister(handle);
}

void SessionWindows::WatchEndpoint()
{
    // Giving up here is not an error: RegisterWindow calls this again for each new window, so
    // watching starts with the first one registered on the user-interface thread after the Qt
    // application exists.
    if (m_notifier || !QCoreApplication::instance() || !IsUserInterfaceThread())
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_endpoint->EventDescriptor(), QSocketNotifier::Read);
    // The plain pointer stays valid in the lambda because the destructor resets the notifier while
    // the endpoint is still alive.
    SessionEndpoint* endpoint = m_endpoint.get();
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [endpoint] { endpoint->DispatchIncoming(); });
}

DWORD SessionWindows::RegisterWindow(const WindowFacts& facts)
{
    WatchEndpoint();
    WindowHandle handle = m_directory.Register(DescriptionOf(facts));
    // A handle of 0 is not remembered, so later updates or removals for it do nothing.
    if (handle != 0)
        m_reported[handle] = facts;
    return handle;
}

void SessionWindows::UpdateWindow(DWORD handle, const WindowFacts& facts)
{
    auto known = m_reported.find(handle);
    if (known == m_reported.end())
        return;
    WindowFacts& last = known->second;
    // The class name is not compared, so a change in it alone writes nothing. A title going from
    // "A" to "B" gives one update, and reporting "B" again gives none.
    if (facts.title != last.title || facts.visible != last.visible || facts.parent != last.parent
        || facts.topLevel != last.topLevel) {
        m_directory.Update(handle, DescriptionOf(facts));
        // A top-level window shown or hidden changes the desktop at once, and
        // whoever sees that may search for the window: nothing waits for
        // the end of a creation then.
        if (facts.topLevel && facts.visible != last.visible)
            m_directory.WriteHeldTopLevels();
    }
    // Stored last, since the comparisons above, including the one for visibility, need the old
    // facts.
    last = facts;
}

void SessionWindows::UnregisterWindow(DWORD handle)
{
    // The erase decides: a handle that was never reported, or was already removed, does not reach
    // the directory.
    if (m_reported.erase(handle) != 0)
        m_directory.Unregister(handle);
}

void SessionWindows::HoldReports()
{
    m_directory.HoldWrites();
}

void SessionWindows::ReleaseReports()
{
    m_directory.ReleaseWrites();
}

std::optional<WindowFacts> SessionWindows::LookupForeign(DWORD handle) const
{
    std::optional<WindowRecord> record = m_directory.Lookup(handle);
    if (!record || record->owner == OwnProcessIdentity())
        return std::nullopt;
    WindowFacts facts;
    facts.className = record->className;
    facts.title = record->title;
    facts.parent = record->parent;
    facts.visible = m_directory.IsWindowVisible(handle);
    facts.topLevel = record->topLevel;
    return facts;
}

DWORD SessionWindows::FindForeign(const char16_t* className, const char16_t* title) const
{
    // The layer has already looked among this program's windows; an entry
    // of this program here is one it no longer counts (being destroyed).
    WindowHandle found = m_directory.FindWindow(className, title);
    // The search gives just a handle, so the record is read again to learn its owner. An entry
    // that vanished in between also ends as 0.
    std::optional<WindowRecord> record = m_directory.Lookup(found);
    if (!record || record->owner == OwnProcessIdentity())
        return 0;
    return found;
}

namespace {

// The copy-data record's bytes, or nothing for a record that cannot travel:
// only a 32-bit data word and sender handle travel, and a larger value is
// refused rather than cut into another one.
std::optional<std::span<const std::uint8_t>> CopyDataBytes(WPARAM sender, const COPYDATASTRUCT* record)
{
    // A null lpData is accepted with cbData 0 but refused with any other size. The range checks
    // protect the casts made by the callers: a dwData of 0x100000005 would otherwise arrive as 5.
    if (!record || record->cbData > kMaxCopyDataBytes || (record->cbData != 0 && !record->lpData)
        || record->dwData > std::numeric_limits<DWORD>::max() || sender > std::numeric_limits<DWORD>::max())
        return std::nullopt;
    // The span points into the sender's buffer without copying, so it must not outlive the record.
    return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(record->lpData), record->cbData);
}

}

std::optional<LRESULT> SessionWindows::SendForeign(DWORD target, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The receiver may look up the sender's window, or any window named in the message.
    m_directory.WriteHeld();
    LRESULT result = 0;
    if (message == WM_COPYDATA) {
        const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        std::optional<std::span<const std::uint8_t>> bytes = CopyDataBytes(wParam, record);
        // `bytes` is tested first because a null record yields none; that keeps record->dwData
        // from being read through a null pointer.
        if (!bytes || !m_endpoint->SendCopyData(target, WindowHandle(wParam), DWORD(record->dwData), *bytes, &result))
            return std::nullopt;
        return result;
    }
    if (message == WM_CLOSE) {
        if (!m_endpoint->SendClose(target, &result))
            return std::nullopt;
        return result;
    }
    return std::nullopt;
}

bool SessionWindows::NotifyForeign(DWORD target, UINT message, WPARAM wParam, LPARAM lParam)
{
    m_directory.WriteHeld();
    // True means that the message got through, whatever the window answered: a WM_CLOSE with
    // result 0 still counts. This path waits for that result.
    if (message != WM_COPYDATA)
        return SendForeign(target, message, wParam, lParam).has_value();
    const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    std::optional<std::span<const std::uint8_t>> bytes = CopyDataBytes(wParam, record);
    return bytes && m_endpoint->NotifyCopyData(target, WindowHandle(wParam), DWORD(record->dwData), *bytes);
}

bool SessionWindows::PostForeign(DWORD target, UINT message, WPARAM wParam, LPARAM lParam)
{
    m_directory.WriteHeld();
    // No message is refused here by its kind; IncomingMessages::DeliverToWindow applies that rule
    // to what arrives.
    return m_endpoint->PostMessage(target, message, wParam, lParam);
}

std::optional<bool> SessionWindows::ShowForeign(DWORD target, int showCommand)
{
    m_directory.WriteHeld();
    bool wasVisible = false;
    if (!m_endpoint->ShowWindow(target, showCommand, &wasVisible))
        return std::nullopt;
    // Two different negatives: an empty optional means the request failed, while false means that
    // it succeeded on a window hidden until then.
    return wasVisible;
}

bool SessionWindows::ForegroundForeign(DWORD target)
{
    m_directory.WriteHeld();
    return m_endpoint->SetForegroundWindow(target);
}

bool InstallSessionWindows()
{
    std::shared_ptr<SessionWindows> windows = SessionWindows::Open();
    if (!windows)
        return false;
    // This call takes the pointer before the move below empties it.
    SetWindowSession(windows);
    std::lock_guard lock(g_installedLock);
    g_installed = std::move(windows);
    return true;
}

std::shared_ptr<SessionWindows> InstalledSessionWindows()
{
    // The caller gets its own reference, so the session stays alive for it even if another is
    // installed meanwhile.
    std::lock_guard lock(g_installedLock);
    return g_installed;
}

void ForgetDepartedPrograms()
{
    // The lock is already released when the directory is cleaned up, so that work does not block
    // other users of g_installed.
    if (const std::shared_ptr<SessionWindows> session = InstalledSessionWindows())
        session->Directory().RemoveDepartedEntries();
}
