/*
 * Maps the handle-based window calls onto the CWnd objects and the window layer of this program.
 * Most calls look the handle up with Own and forward to the object; a handle that is not found
 * gives FALSE, 0 or null. A few, among them SendNotifyMessage, IsWindow, GetParent, ShowWindow and
 * FindWindow, go on to the window session for windows of other programs. Messages, focus, capture
 * and timers go straight to WindowLayer. The entry for messages arriving from outside and the two
 * functions of UiThread.h are here as well.
 */
#include "WindowApi.h"
#include "UiThread.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "CDC.h"
#include "CWnd.h"
#include "WindowLayer.h"
#include "WindowSession.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

// Null means the handle is not a window of this program; callers use that to choose between the
// object, the session and failure.
CWnd* Own(HWND window)
{
    return WindowLayer::Find(window);
}

}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowLayer::Send(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowLayer::Post(window, message, wParam, lParam);
}

// For an own window the message is handled before this returns, and TRUE says nothing about the
// handler's result, which is dropped.
BOOL SendNotifyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!window)
        return FALSE;
    if (Own(window)) {
        WindowLayer::Send(window, message, wParam, lParam);
        return TRUE;
    }
    return CurrentWindowSession().NotifyForeign(HandleValue(window), message, wParam, lParam);
}

BOOL IsWindow(HWND window)
{
    if (!window)
        return FALSE;
    // The session is asked only when the handle is not found locally.
    return Own(window) || CurrentWindowSession().LookupForeign(HandleValue(window)).has_value();
}

BOOL IsWindowVisible(HWND window)
{
    if (CWnd* own = Own(window))
        return own->IsWindowVisible();
    auto facts = CurrentWindowSession().LookupForeign(HandleValue(window));
    return facts && facts->visible;
}

// The session is not asked here, so a window of another program always reads as disabled.
BOOL IsWindowEnabled(HWND window)
{
    CWnd* own = Own(window);
    return own && own->IsWindowEnabled();
}

// With an own parent the CWnd decides. Otherwise the walk climbs from `window`: for a control in a
// panel in a dialog, the first step reaches the panel and the second the dialog, which matches.
// The comparison follows the step up, so a window is not its own child.
BOOL IsChild(HWND parent, HWND window)
{
    CWnd* own = Own(parent);
    if (own)
        return own->IsChild(Own(window));
    // A window of another program: walk its parents through the session.
    for (int depth = 0; window && depth < 64; ++depth) {
        auto facts = CurrentWindowSession().LookupForeign(HandleValue(window));
        // A top-level window ends the walk before its parent value is read, so that value never
        // counts as a parent here. The limit of 64 steps ends the walk even if the reported
        // parents form a loop.
        if (!facts || facts->topLevel)
            return FALSE;
        window = HandleFromValue(facts->parent);
        if (window == parent)
            return TRUE;
    }
    return FALSE;
}

HWND GetParent(HWND window)
{
    if (CWnd* own = Own(window)) {
        CWnd* parent = own->GetParent();
        return parent ? parent->m_hWnd : nullptr;
    }
    auto facts = CurrentWindowSession().LookupForeign(HandleValue(window));
    return facts ? HandleFromValue(facts->parent) : nullptr;
}

BOOL ShowWindow(HWND window, int command)
{
    if (CWnd* own = Own(window))
        return own->ShowWindow(command);
    // No answer from the session counts as FALSE.
    return CurrentWindowSession().ShowForeign(HandleValue(window), command).value_or(false);
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    CWnd* own = Own(window);
    return own ? own->EnableWindow(enable) : FALSE;
}

BOOL DestroyWindow(HWND window)
{
    CWnd* own = Own(window);
    return own ? own->DestroyWindow() : FALSE;
}

// TRUE only says that the window was found and the call forwarded.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    CWnd* own = Own(window);
    if (!own)
        return FALSE;
    own->MoveWindow(x, y, width, height, repaint);
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    CWnd* own = Own(window);
    return own ? own->SetWindowPos(insertAfter, x, y, width, height, flags) : FALSE;
}

BOOL GetClientRect(HWND window, LPRECT rect)
{
    CWnd* own = Own(window);
    if (!own || !rect)
        return FALSE;
    own->GetClientRect(rect);
    return TRUE;
}

BOOL GetWindowRect(HWND window, LPRECT rect)
{
    CWnd* own = Own(window);
    if (!own || !rect)
        return FALSE;
    own->GetWindowRect(rect);
    return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point)
{
    CWnd* own = Own(window);
    if (!own || !point)
        return FALSE;
    own->ClientToScreen(point);
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point)
{
    CWnd* own = Own(window);
    if (!own || !point)
        return FALSE;
    own->ScreenToClient(point);
    return TRUE;
}

HWND GetDlgItem(HWND window, int id)
{
    CWnd* own = Own(window);
    CWnd* item = own ? own->GetDlgItem(id) : nullptr;
    return item ? item->m_hWnd : nullptr;
}

int GetDlgCtrlID(HWND window)
{
    CWnd* own = Own(window);
    return own ? own->GetDlgCtrlID() : 0;
}

BOOL SetWindowText(HWND window, LPCTSTR text)
{
    CWnd* own = Own(window);
    if (!own)
        return FALSE;
    own->SetWindowText(text);
    return TRUE;
}

int GetWindowText(HWND window, LPTSTR buffer, int capacity)
{
    CWnd* own = Own(window);
    return own ? own->GetWindowText(buffer, capacity) : 0;
}

HWND SetFocus(HWND window)
{
    return WindowLayer::SetFocus(window);
}

HWND GetFocus()
{
    return WindowLayer::Focus();
}

HWND SetCapture(HWND window)
{
    return WindowLayer::SetCapture(window);
}

HWND GetCapture()
{
    return WindowLayer::Capture();
}

// Releasing is setting the capture to null, and it gives TRUE even when nothing held the capture.
BOOL ReleaseCapture()
{
    WindowLayer::SetCapture(nullptr);
    return TRUE;
}

HWND GetActiveWindow()
{
    return WindowLayer::Active();
}

HWND GetLastActivePopup(HWND window)
{
    return Own(window) ? WindowLayer::LastActivePopup(window) : nullptr;
}

// Gives the same answer as GetActiveWindow; the session is not asked about other programs.
HWND GetForegroundWindow()
{
    return WindowLayer::Active();
}

// The layer's active window is set first, then the widget of the enclosing top-level window is
// raised and activated, since `window` may be a child. Without a widget only the layer's state
// changes. A window of another program is left to the session.
BOOL SetForegroundWindow(HWND window)
{
    if (CWnd* own = Own(window)) {
        WindowLayer::SetActive(window);
        if (WindowState* state = WindowLayer::StateOf(WindowLayer::TopLevelOf(window)); state && state->widget) {
            state->widget->raise();
            state->widget->activateWindow();
        }
        return own != nullptr;
    }
    return CurrentWindowSession().ForegroundForeign(HandleValue(window));
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    CWnd* own = Own(window);
    if (!own)
        return FALSE;
    own->InvalidateRect(rect, erase);
    return TRUE;
}

HDC GetDC(HWND window)
{
    CWnd* own = Own(window);
    CDC* dc = own ? own->GetDC() : nullptr;
    return dc ? dc->m_hDC : nullptr;
}

// The handle from GetDC is turned back into its CDC, so pass the same window that GetDC was called
// with.
int ReleaseDC(HWND window, HDC dc)
{
    CWnd* own = Own(window);
    return own ? own->ReleaseDC(CDC::FromHandle(dc)) : 0;
}

BOOL UpdateWindow(HWND window)
{
    CWnd* own = Own(window);
    if (!own)
        return FALSE;
    own->UpdateWindow();
    return TRUE;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, void (*proc)(HWND, UINT, UINT_PTR, DWORD))
{
    return WindowLayer::SetTimer(window, id, elapse, reinterpret_cast<void*>(proc));
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    return WindowLayer::KillTimer(window, id);
}

// The batch behind the handle. It is allocated by BeginDeferWindowPos and freed by
// EndDeferWindowPos, so each begin needs its end.
struct HDWP__ {
    struct Move {
        HWND window;
        HWND insertAfter;
        int x, y, width, height;
        UINT flags;
    };
    std::vector<Move> moves;
};

HDWP BeginDeferWindowPos(int count)
{
    auto* batch = new HDWP__();
    // The count is only a hint for reserving memory. Clamping keeps a negative count from becoming
    // a huge size_t; a batch of more than 1024 moves simply grows.
    batch->moves.reserve(size_t(std::clamp(count, 0, 1024)));
    return batch;
}

HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    if (!batch)
        return nullptr;
    // The batch is returned even when the window is left out, because callers pass the result on
    // to the next call and null would lose the remaining moves.
    if (Own(window))
        batch->moves.push_back({window, insertAfter, x, y, width, height, flags});
    return batch;
}

BOOL EndDeferWindowPos(HDWP batch)
{
    if (!batch)
        return FALSE;
    // Takes ownership, so the batch is freed on every way out and the handle must not be used
    // again. The moves are applied one by one in the order they were added.
    std::unique_ptr<HDWP__> owned(batch);
    for (const HDWP__::Move& move : owned->moves) {
        // A handler of an earlier move may have destroyed a later window.
        if (CWnd* window = Own(move.window))
            window->SetWindowPos(move.insertAfter, move.x, move.y, move.width, move.height, move.flags);
    }
    return TRUE;
}

// Own windows come first, and the session is searched only if none matches. A window being
// destroyed is passed over. The title must match exactly; an empty title is not the same as null
// and matches only untitled windows.
HWND FindWindow(LPCTSTR className, LPCTSTR title)
{
    for (HWND window : WindowLayer::TopLevels()) {
        WindowState* state = WindowLayer::StateOf(window);
        if (!state || state->destroying)
            continue;
        if (className && WideCompareNoCase(state->className, className) != 0)
            continue;
        if (title && state->title != title)
            continue;
        return window;
    }
    return HandleFromValue(CurrentWindowSession().FindForeign(className, title));
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    QPoint cursor = WindowLayer::CursorPos();
    *point = {cursor.x(), cursor.y()};
    return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track)
{
    if (!track)
        return FALSE;
    WindowState* state = WindowLayer::StateOf(track->hwndTrack);
    if (!state)
        return FALSE;
    // TME_LEAVE alone switches leave tracking on, and together with TME_CANCEL it switches it off.
    // Without TME_LEAVE the state stays as it was and the call still gives TRUE.
    if (track->dwFlags & TME_LEAVE)
        state->trackLeave = (track->dwFlags & TME_CANCEL) == 0;
    return TRUE;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* own = Own(window);
    return own ? own->DefWindowProc(message, wParam, lParam) : 0;
}

// An empty result means the message was not delivered. A posted message gives 0 as soon as it is
// queued; a sent one gives the handler's own result.
std::optional<LRESULT> DeliverToLocalWindow(DWORD handle, UINT message, WPARAM wParam, LPARAM lParam, bool posted)
{
    HWND window = HandleFromValue(handle);
    if (!WindowLayer::Find(window))
        return std::nullopt;
    if (posted) {
        if (!WindowLayer::Post(window, message, wParam, lParam))
            return std::nullopt;
        return 0;
    }
    std::optional<LRESULT> result;
    // The lambda writes to a local variable by reference, which works because the call waits for
    // it. If it could not run, `result` stays empty.
    WindowLayer::CallOnUiThread([&] {
        // The window is looked up again because it may have been destroyed between the first check
        // and this call's turn on the user-interface thread.
        if (WindowLayer::Find(window))
            result = WindowLayer::Send(window, message, wParam, lParam);
    });
    return result;
}

bool IsUserInterfaceThread()
{
    return WindowLayer::IsUiThread();
}

bool RunOnUserInterfaceThread(const std::function<void()>& work)
{
    return WindowLayer::CallOnUiThread(work);
}
