/*
 * Keeps the table of the program's window handles and brings messages to the windows behind them,
 * along with the focus, capture, activation and quit request. A sent message runs the window
 * procedure before Send returns; a posted one goes through the pump, and DispatchQueued offers it
 * to pre-translation first. Handles missing from the table go to the window session as foreign. A
 * handler may destroy windows or move the focus, so handles are looked up again after one has run.
 * The table has a lock for use from other threads; the focus, capture, activation and cursor have
 * none.
 */
#include "WindowLayer.h"

#include <mutex>
#include <unordered_map>

#include <QCoreApplication>
#include <QThread>

#include "CWinApp.h"
#include "CWnd.h"
#include "MessagePump.h"
#include "TickCount.h"
#include "WindowSession.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

// Guards g_windows alone. Find releases it before returning, so a handler run by Send can look up,
// register or unregister windows without locking this non-recursive mutex twice.
std::mutex g_registryLock;
std::unordered_map<DWORD, CWnd*> g_windows;

HWND g_focus = nullptr;
HWND g_capture = nullptr;
HWND g_active = nullptr;
QPoint g_cursor;

bool g_quitRequested = false;
int g_quitCode = 0;

// The message each thread is handling, innermost first, for Default() and
// GetCurrentMessage.
thread_local const MSG* t_currentMessage = nullptr;

// Saves the outer message and puts it back, so nested sends unwind in order: when a WM_ACTIVATE
// handler sends WM_KILLFOCUS, the current message is WM_ACTIVATE again once that send returns. It
// keeps a pointer, not a copy, so the MSG must outlive the scope.
class CurrentMessageScope {
public:
    explicit CurrentMessageScope(const MSG* msg) : m_previous(t_currentMessage) { t_currentMessage = msg; }
    ~CurrentMessageScope() { t_currentMessage = m_previous; }

private:
    const MSG* m_previous;
};

}

const MSG* CurrentThreadMessage()
{
    return t_currentMessage;
}

bool WindowLayer::IsUiThread()
{
    // Without an application object the answer is false on all threads, the main one included.
    QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

bool WindowLayer::CallOnUiThread(const std::function<void()>& call)
{
    if (IsUiThread()) {
        call();
        return true;
    }
    MessagePump* pump = MessagePump::Instance();
    return pump && pump->Call(call);
}

CWnd* WindowLayer::Find(HWND handle)
{
    if (!handle)
        return nullptr;
    std::lock_guard lock(g_registryLock);
    auto found = g_windows.find(HandleValue(handle));
    // The table does not own the windows, and the lock ends here. Hold on to the handle rather
    // than the pointer across anything that can run a handler.
    return found == g_windows.end() ? nullptr : found->second;
}

WindowState* WindowLayer::StateOf(HWND handle)
{
    CWnd* window = Find(handle);
    return window ? window->State() : nullptr;
}

void WindowLayer::Register(CWnd* window)
{
    std::lock_guard lock(g_registryLock);
    // The handle must already be set in m_hWnd. Registering a value that is present replaces its
    // window.
    g_windows[HandleValue(window->m_hWnd)] = window;
}

void WindowLayer::Unregister(HWND handle)
{
    std::lock_guard lock(g_registryLock);
    g_windows.erase(HandleValue(handle));
}

LRESULT WindowLayer::CallWindowProc(CWnd* window, const MSG& msg)
{
    CurrentMessageScope scope(&msg);
    return window->WindowProc(msg.message, msg.wParam, msg.lParam);
}

LRESULT WindowLayer::Send(HWND target, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!target)
        return 0;
    // From another thread a foreign handle goes straight to the session, while a window of this
    // program needs the user-interface thread. The lambda may write `result` by reference because
    // the call is waited for; if it does not run, or the window has gone, the result stays 0.
    if (!IsUiThread()) {
        if (!Find(target)) {
            return CurrentWindowSession().SendForeign(HandleValue(target), message, wParam, lParam).value_or(0);
        }
        LRESULT result = 0;
        CallOnUiThread([&] {
            // The window may have gone while the call waited.
            if (Find(target))
                result = Send(target, message, wParam, lParam);
        });
        return result;
    }
    CWnd* window = Find(target);
    if (!window)
        return CurrentWindowSession().SendForeign(HandleValue(target), message, wParam, lParam).value_or(0);
    QPoint cursor = g_cursor;
    MSG msg{target, message, wParam, lParam, GetTickCount(), {cursor.x(), cursor.y()}};
    return CallWindowProc(window, msg);
}

bool WindowLayer::Post(HWND target, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!target)
        return false;
    if (!Find(target))
        return CurrentWindowSession().PostForeign(HandleValue(target), message, wParam, lParam);
    // Qt's postEvent may be called from any thread; the pump itself is made
    // on the user-interface thread before the first window exists.
    MessagePump* pump = MessagePump::Instance();
    if (!pump)
        return false;
    // The point is left at 0,0, which DispatchQueued replaces with the cursor position at the time
    // of dispatch. True tells the caller that the message was queued; it is still dropped if its
    // window goes first.
    pump->PostMessageEvent(MSG{target, message, wParam, lParam, 0, {}});
    return true;
}

bool WindowLayer::PreTranslate(MSG& msg)
{
    if (CWinApp* application = AfxGetApp())
        return application->PreTranslateMessage(&msg) != FALSE;
    return WalkPreTranslateTree(msg, MainWindow());
}

bool WindowLayer::WalkPreTranslateTree(MSG& msg, HWND mainWindow)
{
    // The target, then each parent up to its top-level window, then the
    // main window when the target lies in another top-level window.
    HWND topLevel = TopLevelOf(msg.hwnd);
    // For an edit in a panel of a dialog, the order is edit, panel, dialog, then the main window.
    // The top-level window is worked out before the walk because the target may be destroyed
    // during it.
    for (HWND current = msg.hwnd; current;) {
        CWnd* window = Find(current);
        if (!window)
            return true;   // the target went while it was being offered the message
        if (window->PreTranslateMessage(&msg))
            return true;
        WindowState* state = StateOf(current);
        if (!state || !state->IsChild())
            break;
        current = state->parent;
    }
    // When the main window is the target's own top-level window, the walk above has already
    // reached it, so it is not asked twice.
    if (mainWindow && mainWindow != topLevel) {
        if (CWnd* main = Find(mainWindow))
            return main->PreTranslateMessage(&msg) != FALSE;
    }
    return false;
}

bool WindowLayer::DispatchQueued(MSG& msg)
{
    if (!Find(msg.hwnd))
        return false;
    if (msg.pt.x == 0 && msg.pt.y == 0)
        msg.pt = {g_cursor.x(), g_cursor.y()};
    if (PreTranslate(msg))
        return false;
    // Pre-translation may have destroyed the target, so the pointer is fetched afresh.
    CWnd* window = Find(msg.hwnd);
    if (!window)
        return false;
    // A timer with a callback carries it in lParam. The callback replaces the window procedure,
    // and the result is still true; CurrentThreadMessage does not show this message, as
    // CallWindowProc is bypassed.
    if (msg.message == WM_TIMER && msg.lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg.lParam);
        proc(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
        return true;
    }
    CallWindowProc(window, msg);
    return true;
}

// Adds up the offsets, since a child's rect is relative to its parent: a child at (10,20) in a
// top-level window at (100,50) gives (110,70).
QPoint WindowLayer::ScreenOrigin(const WindowState& state)
{
    QPoint origin = state.rect.topLeft();
    if (state.IsChild()) {
        if (WindowState* parent = StateOf(state.parent))
            origin += ScreenOrigin(*parent);
    }
    return origin;
}

// Gives null for an unregistered handle. If a parent is missing on the way up, the highest window
// reached is the answer.
HWND WindowLayer::TopLevelOf(HWND window)
{
    WindowState* state = StateOf(window);
    while (state && state->IsChild()) {
        WindowState* parent = StateOf(state->parent);
        if (!parent)
            break;
        state = parent;
    }
    return state ? state->handle : nullptr;
}

HWND WindowLayer::RootOwnerOf(HWND window)
{
    // Owners never form a ring; the bound only keeps a damaged tree from
    // holding the program here.
    constexpr int kLongestOwnerChain = 64;
    HWND root = TopLevelOf(window);
    for (int step = 0; step < kLongestOwnerChain; ++step) {
        // An owner may itself be a child, so each step lifts it to its top-level window. A window
        // without an owner, or owning itself, ends the chain.
        WindowState* state = StateOf(root);
        if (!state || !state->owner || state->owner == state->handle)
            break;
        HWND owner = TopLevelOf(state->owner);
        if (!owner)
            break;
        root = owner;
    }
    return root;
}

// Owners are not asked, just parents. A child whose parent is no longer registered counts as not
// visible.
bool WindowLayer::IsVisibleChain(HWND window)
{
    WindowState* state = StateOf(window);
    if (!state)
        return false;
    while (state) {
        if (!state->IsVisibleFlag() || state->destroying)
            return false;
        if (!state->IsChild())
            return true;
        state = StateOf(state->parent);
    }
    return false;
}

// An unregistered handle gives true because the loop does not run, so callers such as SetFocus
// check Find first.
bool WindowLayer::IsEnabledChain(HWND window)
{
    for (WindowState* state = StateOf(window); state; state = state->IsChild() ? StateOf(state->parent) : nullptr) {
        if (!state->enabled)
            return false;
    }
    return true;
}

bool WindowLayer::IsInside(HWND ancestor, HWND window)
{
    for (WindowState* state = StateOf(window); state; state = state->IsChild() ? StateOf(state->parent) : nullptr) {
        if (state->handle == ancestor)
            return true;
    }
    return false;
}

HWND WindowLayer::Focus()
{
    return g_focus;
}

HWND WindowLayer::SetFocus(HWND window)
{
    HWND old = g_focus;
    if (window == old)
        return old;
    // Null passes this test and clears the focus. A refused window leaves the focus as it was and
    // returns null, the same value as when nothing held the focus before.
    if (window && (!Find(window) || !IsEnabledChain(window)))
        return nullptr;
    // Sent before g_focus changes, so Focus() still gives the old window inside the handler.
    if (old && Find(old))
        Send(old, WM_KILLFOCUS, WPARAM(HandleValue(window)), 0);
    g_focus = window;
    if (window) {
        Send(window, WM_SETFOCUS, WPARAM(HandleValue(old)), 0);
        if (WindowState* state = StateOf(window); state && state->widget)
            state->widget->TakeQtFocus();
    }
    return old;
}

HWND WindowLayer::Capture()
{
    return g_capture;
}

HWND WindowLayer::SetCapture(HWND window)
{
    HWND old = g_capture;
    if (window == old)
        return old;
    // Unlike SetFocus, the new value is stored before the old window is told, so Capture() in its
    // handler already gives the new holder.
    g_capture = window;
    if (old && Find(old))
        Send(old, WM_CAPTURECHANGED, 0, LPARAM(HandleValue(window)));
    return old;
}

HWND WindowLayer::Active()
{
    return g_active;
}

HWND WindowLayer::SetActive(HWND window)
{
    HWND old = g_active;
    // A child stands for its top-level window here; null or an unregistered handle clears the
    // activation.
    window = TopLevelOf(window);
    if (window == old)
        return old;
    g_active = window;
    // Each owner up the chain remembers its most recently active pop-up,
    // which is where a message box without an owner of its own goes.
    for (WindowState* owned = StateOf(window); owned;) {
        // If M owns D and D owns B, activating B records B in both D and M.
        WindowState* owner = StateOf(owned->owner);
        if (!owner || owner == owned)
            break;
        owner->lastActivePopup = window;
        owned = owner;
    }
    // The window remembers its focus, which it takes back when it is
    // activated again.
    if (WindowState* oldState = StateOf(old); oldState && g_focus && TopLevelOf(g_focus) == old)
        oldState->lastFocus = g_focus;
    // The old window's focus is recorded before this message, as its handler may move the focus.
    if (old && Find(old))
        Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), LPARAM(HandleValue(window)));
    if (window)
        Send(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), LPARAM(HandleValue(old)));
    // The desktop's keyboard follows: the shown window becomes the active
    // one on the display, so that keys reach it without a click first.
    WindowState* activeState = window && g_active == window ? StateOf(window) : nullptr;
    // The state is null if a handler of either message has activated another window, so the
    // desktop is not asked for a window that lost its turn.
    if (activeState && activeState->widget)
        activeState->widget->RequestActivation();
    return old;
}

void WindowLayer::KeepFocusInActive()
{
    HWND active = g_active;
    WindowState* state = StateOf(active);
    if (!state)
        return;
    if (!g_focus || TopLevelOf(g_focus) != active) {
        HWND last = state->lastFocus;
        // The remembered control may since have been destroyed, hidden, disabled or moved to
        // another top-level window; then the active window itself is tried.
        bool lastCanTake = last && Find(last) && TopLevelOf(last) == active && IsVisibleChain(last) &&
                           IsEnabledChain(last);
        SetFocus(lastCanTake ? last : active);
    }
    // The desktop's keyboard reaches Qt's focus widget of the active
    // window: it is the layer's focus window's.
    if (WindowState* focus = StateOf(g_focus); focus && focus->widget && TopLevelOf(g_focus) == active)
        focus->widget->TakeQtFocus();
}

void WindowLayer::ActivateAfter(HWND leaving)
{
    if (g_active != leaving)
        return;
    // As on the platform: the owner takes the activation back, else the
    // topmost other window of the program that could take it.
    const auto canTake = [leaving](HWND window) {
        WindowState* state = StateOf(window);
        return window != leaving && state && !state->IsChild() && state->IsVisibleFlag() && state->enabled &&
               !state->destroying && !state->minimized;
    };
    HWND next = nullptr;
    // The owner can be found while `leaving` is still registered. With no owner that can take over
    // and no other candidate, `next` stays null and the activation is cleared.
    if (WindowState* state = StateOf(leaving); state && canTake(state->owner))
        next = state->owner;
    for (auto it = TopLevels().begin(); !next && it != TopLevels().end(); ++it)
        if (canTake(*it))
            next = *it;
    SetActive(next);
}

HWND WindowLayer::LastActivePopup(HWND window)
{
    WindowState* state = StateOf(window);
    if (!state)
        return nullptr;
    HWND popup = state->lastActivePopup;
    WindowState* popupState = StateOf(popup);
    if (!popupState || popup == window || !popupState->IsVisibleFlag() || popupState->destroying)
        return window;
    // Still owned by the window, through however many owners.
    for (WindowState* owned = popupState; owned; owned = StateOf(owned->owner)) {
        if (owned->owner == window)
            return popup;
        if (owned->owner == owned->handle)
            break;
    }
    return window;
}

QPoint WindowLayer::CursorPos()
{
    return g_cursor;
}

void WindowLayer::SetCursorPos(QPoint screenPoint)
{
    g_cursor = screenPoint;
}

HWND WindowLayer::MainWindow()
{
    CWinApp* application = AfxGetApp();
    return application && application->m_pMainWnd ? application->m_pMainWnd->m_hWnd : nullptr;
}

void WindowLayer::RequestQuit(int code)
{
    if (!IsUiThread()) {
        // Carried to the user-interface thread without waiting for it.
        if (MessagePump* pump = MessagePump::Instance())
            QMetaObject::invokeMethod(pump, [code] { RequestQuit(code); }, Qt::QueuedConnection);
        return;
    }
    // The flag and code are set before the loops wake, since they check the condition on waking. A
    // later request replaces the code.
    g_quitRequested = true;
    g_quitCode = code;
    WakeLoops();
}

bool WindowLayer::QuitRequested()
{
    return g_quitRequested;
}

int WindowLayer::QuitCode()
{
    return g_quitCode;
}

void WindowLayer::ResetQuit()
{
    g_quitRequested = false;
    g_quitCode = 0;
}
