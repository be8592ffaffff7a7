// The window session of a program that shares the suite session with other
// programs: window handles come from the session's counter, every window of
// this program is listed in the session's window directory (class, title,
// visibility, parent, top-level flag) for as long as it lives, and messages
// to windows of other programs travel through the program's session
// endpoint. Messages from other programs arrive on the endpoint's event
// descriptor, which a socket notifier watches on the user-interface thread's
// event loop (so modal loops keep them flowing too).
//
// A program calls InstallSessionWindows once at start, before it creates
// its first window.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QSocketNotifier>

#include "IncomingMessages.h"
#include "SessionEndpoint.h"
#include "WindowDirectory.h"
#include "WindowSession.h"

class SessionWindows final : public IWindowSession {
public:
    // The session named by the environment (JV_SESSION_DIR, ...) with this
    // program's endpoint listening; nothing when the session folder or the
    // endpoint cannot be made.
    static std::shared_ptr<SessionWindows> Open();
    ~SessionWindows() override;

    DWORD RegisterWindow(const WindowFacts& facts) override;
    void UpdateWindow(DWORD handle, const WindowFacts& facts) override;
    void UnregisterWindow(DWORD handle) override;
    void HoldReports() override;
    void ReleaseReports() override;
    // Another program's window, with `visible` true only when the window
    // and all its parents are shown (what IsWindowVisible answers).
    std::optional<WindowFacts> LookupForeign(DWORD handle) const override;
    DWORD FindForeign(const char16_t* className, const char16_t* title) const override;
    // WM_COPYDATA (wParam the sending window, lParam the COPYDATASTRUCT, at
    // most kMaxCopyDataBytes bytes) and WM_CLOSE; any other message cannot
    // be sent to another program.
    std::optional<LRESULT> SendForeign(DWORD target, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PostForeign(DWORD target, UINT message, WPARAM wParam, LPARAM lParam) override;
    // WM_COPYDATA as SendForeign takes it, on its way without a wait for
    // the result; any other message goes as SendForeign sends it.
    bool NotifyForeign(DWORD target, UINT message, WPARAM wParam, LPARAM lParam) override;
    std::optional<bool> ShowForeign(DWORD target, int showCommand) override;
    bool ForegroundForeign(DWORD target) override;

    const WindowDirectory& Directory() const { return m_directory; }

private:
    explicit SessionWindows(const SuiteSession& session);
    // Starts watching the endpoint once the user-interface thread has an
    // event loop (the Qt application may be made after the installation).
    void WatchEndpoint();

    WindowDirectory m_directory;
    IncomingMessages m_incoming;
    std::unique_ptr<SessionEndpoint> m_endpoint;
    std::unique_ptr<QSocketNotifier> m_notifier;
    // What the directory was last told of each window of this program, so
    // that only what changed is written. Used on the user-interface thread.
    std::map<DWORD, WindowFacts> m_reported;
};

// Opens the session named by the environment and makes it the window
// session of this program (replacing one installed before). False, with the
// in-process default left in place, when the session cannot be opened.
bool InstallSessionWindows();
// The installed session, or null when InstallSessionWindows has not
// succeeded.
std::shared_ptr<SessionWindows> InstalledSessionWindows();
// Removes from the installed session's window directory what programs that
// no longer run left behind (a program that ended without closing its
// windows); nothing without a session.
void ForgetDepartedPrograms();
