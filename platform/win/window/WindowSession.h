// Where window handles come from and where messages to windows of other
// programs go. The window layer asks the installed session for a handle when
// a window is created, tells it when the window's title, visibility or parent
// change and when it goes, and hands it every message or question addressed
// to a handle that is not a window of this program. The default session
// draws handles from an in-process counter and knows no other program; the
// cross-program session replaces it with SetWindowSession at start-up.
//
// All calls arrive on the user-interface thread except SendForeign,
// NotifyForeign and PostForeign, which arrive on whichever thread sent or
// posted.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "WinTypes.h"

struct WindowFacts {
    std::u16string className;
    std::u16string title;
    DWORD parent = 0;   // the parent's handle, or the owner's for a top-level window; 0 for none
    bool visible = false;
    bool topLevel = true;
};

class IWindowSession {
public:
    virtual ~IWindowSession() = default;

    // A new handle, unique while the window lives; 0 refuses the window.
    virtual DWORD RegisterWindow(const WindowFacts& facts) = 0;
    virtual void UpdateWindow(DWORD handle, const WindowFacts& facts) = 0;
    virtual void UnregisterWindow(DWORD handle) = 0;
    // Between these (nested) the layer's reports may reach other programs
    // together at the end rather than one by one, so that a window made and
    // shown in one go is published once; anything sent to another program
    // meanwhile still finds every window reported before it.
    virtual void HoldReports() {}
    virtual void ReleaseReports() {}

    // A window of another program: its facts, or nothing when it is none.
    virtual std::optional<WindowFacts> LookupForeign(DWORD handle) const = 0;
    // The first top-level window of another program with that class (no
    // regard to case) and title; a null text matches any. 0 when none.
    virtual DWORD FindForeign(const char16_t* className, const char16_t* title) const = 0;
    // SendMessage to another program's window; nothing when it is not
    // reachable. For WM_COPYDATA lParam points to the COPYDATASTRUCT.
    virtual std::optional<LRESULT> SendForeign(DWORD target, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // SendNotifyMessage to another program's window: the message is handled
    // there as a sent one, in order with the sending thread's other sends to
    // that window, and nothing waits for its result. True once it is on its way;
    // false when it is not reachable. For WM_COPYDATA lParam points to the
    // COPYDATASTRUCT, whose bytes go with the message.
    virtual bool NotifyForeign(DWORD target, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual bool PostForeign(DWORD target, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // ShowWindow and SetForegroundWindow on another program's window.
    virtual std::optional<bool> ShowForeign(DWORD target, int showCommand) = 0;
    virtual bool ForegroundForeign(DWORD target) = 0;
};

// The session in use; never null.
IWindowSession& CurrentWindowSession();
// Installs a session (nullptr restores the in-process default). Call it
// before the first window is created.
void SetWindowSession(std::shared_ptr<IWindowSession> session);

// Holds the current session's reports for the life of the object.
class HeldWindowReports {
public:
    HeldWindowReports() : m_session(CurrentWindowSession()) { m_session.HoldReports(); }
    ~HeldWindowReports() { m_session.ReleaseReports(); }
    HeldWindowReports(const HeldWindowReports&) = delete;
    HeldWindowReports& operator=(const HeldWindowReports&) = delete;

private:
    IWindowSession& m_session;
};

// The in-process default: handles from a counter starting at 0x00010010,
// skipping values still in use; no other programs.
class LocalWindowSession : public IWindowSession {
public:
    DWORD RegisterWindow(const WindowFacts& facts) override;
    void UpdateWindow(DWORD handle, const WindowFacts& facts) override;
    void UnregisterWindow(DWORD handle) override;
    std::optional<WindowFacts> LookupForeign(DWORD handle) const override;
    DWORD FindForeign(const char16_t* className, const char16_t* title) const override;
    std::optional<LRESULT> SendForeign(DWORD target, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool NotifyForeign(DWORD target, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PostForeign(DWORD target, UINT message, WPARAM wParam, LPARAM lParam) override;
    std::optional<bool> ShowForeign(DWORD target, int showCommand) override;
    bool ForegroundForeign(DWORD target) override;

private:
    DWORD m_next = 0x00010010;
    // Handles in use; the counter skips them when it wraps, so a handle is
    // never given twice while its window lives.
    std::set<DWORD> m_handles;
};

// The way in for messages from other programs: runs the window procedure of
// a window of this program (on the user-interface thread, waiting for it
// when called from another thread) and gives its result; nothing when the
// handle is not a window of this program. A posted message is queued and
// gives 0.
std::optional<LRESULT> DeliverToLocalWindow(DWORD handle, UINT message, WPARAM wParam, LPARAM lParam,
                                            bool posted);
