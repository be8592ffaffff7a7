// CWnd's operations on position, stacking, visibility, input state,
// relations, text and styles.
#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "CWnd.h"
#include "DesktopHints.h"
#include "GdiObjects.h"
#include "WindowApi.h"
#include "WindowLayer.h"
#include "WindowSession.h"
#include "WindowState.h"
#include "WindowWidget.h"

// Carries out Win32-style window calls on a WindowState record, copies the outcome to the Qt
// widget and tells the program through messages. Stacking lives in lists of handles whose front is
// the topmost window: one list for the top-level windows and one in each parent for its children.
// Sending a message can run a handler that destroys the window, so the long operations keep the
// handle in a local and go on only while WindowLayer::Find still returns this object. SetWindowPos
// is the common path for moving, sizing and restacking, and ShowWindow is the one for visibility.
// A CWnd without a state either passes the call on by handle or answers with FALSE, zero or null.
std::vector<HWND>& WindowLayer::TopLevels()
{
    static std::vector<HWND> order;
    return order;
}

WindowFacts WindowLayer::FactsOf(const WindowState& state)
{
    WindowFacts facts;
    facts.className = state.className;
    facts.title = state.title;
    // One field serves both relations: a child reports its parent and a top-level window its
    // owner. The topLevel flag tells the reader which of the two it is.
    facts.parent = HandleValue(state.IsChild() ? state.parent : state.owner);
    facts.visible = state.IsVisibleFlag();
    facts.topLevel = !state.IsChild();
    return facts;
}

// Sends a fresh snapshot of the facts, so it has to be called after the state has changed.
// ShowWindow, for example, first alters WS_VISIBLE and then reports.
void WindowLayer::ReportFacts(const WindowState& state)
{
    CurrentWindowSession().UpdateWindow(HandleValue(state.handle), FactsOf(state));
}

// From here on the methods that test m_state take their path for a window without state. A
// reference to the state obtained earlier must not be used after this call.
void WindowLayer::ReleaseState(CWnd& window)
{
    window.m_state.reset();
}

void WindowLayer::RestackWidgets(HWND parent)
{
    // Qt stacks later-raised widgets above earlier ones: raise from the
    // bottom of the layer's order to its top.
    WindowState* state = StateOf(parent);
    if (!state)
        return;
    // With children A, B, C, where A is on top, the calls raise C, then B, then A, which leaves A
    // highest. Children without a widget are passed over.
    for (auto it = state->children.rbegin(); it != state->children.rend(); ++it)
        if (WindowState* child = StateOf(*it); child && child->widget)
            child->widget->raise();
}

void WindowLayer::RaiseTopLevelWidget(HWND window)
{
    // Headless platforms keep no stacking of top-level windows; the layer's
    // own order is what counts there. On a desktop only the window the
    // program moved is raised: a window manager takes each raise as the
    // program asking for that window (icewm then marks it as demanding
    // attention and gives an owned window a taskbar button), and it keeps
    // owned windows above their owners itself.
    QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    WindowState* state = StateOf(window);
    if (!state || !state->widget || !state->widget->isVisible())
        return;
    // The list has already been updated by Restack, so a window that was sent down or placed
    // behind another is not at the front and is not raised.
    if (!TopLevels().empty() && TopLevels().front() == window)
        state->widget->raise();
}

namespace {

QRect WorkArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // The fixed size keeps centring and maximising defined when Qt reports no screen.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
}

// Moves `window` within its sibling list (or the top-level list) as
// SetWindowPos's insert-after value says.
void Restack(WindowState& state, HWND insertAfter)
{
    std::vector<HWND>& order = state.IsChild() ? WindowLayer::StateOf(state.parent)->children : WindowLayer::TopLevels();
    // Compared as numbers because HWND_TOP, HWND_BOTTOM and the topmost pair are special values,
    // not handles of windows.
    DWORD after = HandleValue(insertAfter);
    // Only top-level windows change between the topmost and the normal group. A plain HWND_TOP or
    // HWND_BOTTOM leaves the group as it was.
    if (!state.IsChild()) {
        if (after == HandleValue(HWND_TOPMOST))
            state.topmost = true;
        else if (after == HandleValue(HWND_NOTOPMOST))
            state.topmost = false;
        // The style tells the code what the stacking is, as on the platform.
        state.exStyle = state.topmost ? (state.exStyle | WS_EX_TOPMOST) : (state.exStyle & ~WS_EX_TOPMOST);
    }
    // Taken out before any place is looked up, so the window cannot appear twice or be found as
    // its own neighbour, and the iterators found below are not invalidated by the erase.
    order.erase(std::remove(order.begin(), order.end(), state.handle), order.end());
    // Topmost windows stand before the normal ones in the list. With T1, T2, N1, a normal window
    // goes in before N1 and a topmost one before T1. If no entry qualifies, the place is the end
    // of the list.
    auto topOfGroup = [&] {
        return std::find_if(order.begin(), order.end(), [&](HWND other) {
            WindowState* otherState = WindowLayer::StateOf(other);
            return otherState && (state.topmost || !otherState->topmost);
        });
    };
    if (after == HandleValue(HWND_BOTTOM)) {
        auto place = order.end();
        // The bottom for a topmost window is the end of its own group: placed into T1, N1 it lands
        // between the two, still above the normal windows.
        if (state.topmost) {
            place = std::find_if(order.begin(), order.end(), [](HWND other) {
                WindowState* otherState = WindowLayer::StateOf(other);
                return otherState && !otherState->topmost;
            });
        }
        order.insert(place, state.handle);
    } else if (after == HandleValue(HWND_TOP) || after == HandleValue(HWND_TOPMOST) ||
               after == HandleValue(HWND_NOTOPMOST)) {
        order.insert(topOfGroup(), state.handle);
    } else {
        auto sibling = std::find(order.begin(), order.end(), insertAfter);
        // The place after the sibling is directly below it, since the front is the top. A handle
        // that is not in this list, such as one with another parent, puts the window at the top of
        // its group instead.
        order.insert(sibling == order.end() ? topOfGroup() : sibling + 1, state.handle);
    }
    if (!state.IsChild() && state.widget) {
        bool wantsTop = state.topmost;
        bool hasTop = state.widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        // The flags are touched only when the hint really differs, so ordinary restacking does not
        // disturb the native window.
        if (wantsTop != hasTop) {
            Qt::WindowFlags flags = state.widget->windowFlags();
            flags.setFlag(Qt::WindowStaysOnTopHint, wantsTop);
            if (QWindow* native = state.widget->windowHandle()) {
                // Told to the native window as it is: the widget's own call
                // would hide the window and map it again, losing its place
                // and the keyboard.
                state.widget->overrideWindowFlags(flags);
                native->setFlags(flags);
                DesktopHints::AfterFlagsChange(state);
            } else {
                // Without a native window nothing is on the screen yet, so the widget's own call
                // has nothing to unmap.
                state.widget->setWindowFlags(flags);
            }
        }
    }
    if (state.IsChild())
        WindowLayer::RestackWidgets(state.parent);
    else
        WindowLayer::RaiseTopLevelWidget(state.handle);
}

}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags)
{
    // A null pointer means the top of the stacking, not "leave the order alone"; that needs
    // SWP_NOZORDER.
    return SetWindowPos(insertAfter ? insertAfter->m_hWnd : HWND_TOP, x, y, width, height, flags);
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    // FALSE is returned only for a window without state. When a handler destroys the window on the
    // way, the result is still TRUE.
    if (!m_state)
        return FALSE;
    // Kept in a local because a message handler may destroy the window, after which neither m_hWnd
    // nor state may be relied on.
    HWND self = m_hWnd;
    WindowState& state = *m_state;
    if (!(flags & SWP_NOZORDER))
        Restack(state, insertAfter);

    QRect old = state.rect;
    QRect next = old;
    if (!(flags & SWP_NOMOVE))
        next.moveTopLeft(QPoint(x, y));
    // Negative sizes become 0, so a width of -5 gives an empty window and not an inverted
    // rectangle.
    if (!(flags & SWP_NOSIZE))
        next.setSize(QSize(std::max(width, 0), std::max(height, 0)));
    bool moved = next.topLeft() != old.topLeft();
    bool resized = next.size() != old.size();
    // A call that changes neither place nor size sends no WM_SIZE or WM_MOVE and does not repaint.
    if (moved || resized) {
        // Stored before the widget and the handlers are told, so a WM_SIZE handler that calls
        // GetClientRect already gets the new size.
        state.rect = next;
        // Only normal geometry is remembered. ShowWindow sets maximized before it calls here, so
        // filling the work area does not overwrite the place to return to.
        if (!state.maximized && !state.minimized)
            state.restoreRect = next;
        if (state.widget) {
            if (resized && !state.IsChild())
                DesktopHints::BeforeResize(state, next.size());
            state.widget->setGeometry(next);
        }
        // The surface is resized before WM_SIZE goes out, so a handler of that message finds it
        // already adjusted.
        if (resized)
            WindowLayer::ResizeSurface(state);
        // Its parent keeps no pixels where it lies and keeps them again where it left.
        if (state.coveredWhole && state.IsChild()) {
            if (WindowState* parent = WindowLayer::StateOf(state.parent))
                WindowLayer::SettleKeptArea(*parent);
        }
        if (resized) {
            UINT kind = state.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
            // Width goes in the low word and height in the high one: 640 by 480 is sent as
            // 0x01E00280.
            WindowLayer::Send(self, WM_SIZE, kind, MAKELPARAM(next.width(), next.height()));
        }
        // The WM_SIZE handler may have destroyed the window, hence the test. The position comes
        // from the local copy, not from state.
        if (moved && WindowLayer::Find(self) == this)
            WindowLayer::Send(self, WM_MOVE, 0, MAKELPARAM(next.x(), next.y()));
        // A moved child shows other pixels of its parent underneath, so it
        // paints again; a resized window paints whole.
        if (WindowLayer::Find(self) == this && !(flags & SWP_NOREDRAW) && (resized || state.IsChild()))
            Invalidate(TRUE);
    }
    if (WindowLayer::Find(self) != this)
        return TRUE;
    // Visibility comes last, so a window shown by this call appears at its new place and size. If
    // both flags are given, showing wins.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    // HWND_TOP is only a filler here: SWP_NOZORDER makes SetWindowPos skip the stacking.
    SetWindowPos(HWND_TOP, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    if (rect)
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

// The client area has the full size of the window, the same width and height that GetWindowRect
// reports. Without a state the result is an empty rectangle, not the caller's old values.
void CWnd::GetClientRect(LPRECT rect) const
{
    if (!rect)
        return;
    *rect = {0, 0, 0, 0};
    if (m_state)
        *rect = {0, 0, m_state->rect.width(), m_state->rect.height()};
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    if (!rect)
        return;
    *rect = {0, 0, 0, 0};
    if (!m_state)
        return;
    QPoint origin = WindowLayer::ScreenOrigin(*m_state);
    *rect = {origin.x(), origin.y(), origin.x() + m_state->rect.width(), origin.y() + m_state->rect.height()};
}

// One offset is enough because client coordinates start at the window's own origin. Without a
// state the point stays as it was.
void CWnd::ClientToScreen(LPPOINT point) const
{
    if (!point || !m_state)
        return;
    QPoint origin = WindowLayer::ScreenOrigin(*m_state);
    point->x += origin.x();
    point->y += origin.y();
}

void CWnd::ClientToScreen(LPRECT rect) const
{
    if (!rect || !m_state)
        return;
    QPoint origin = WindowLayer::ScreenOrigin(*m_state);
    ::OffsetRect(rect, origin.x(), origin.y());
}

void CWnd::ScreenToClient(LPPOINT point) const
{
    if (!point || !m_state)
        return;
    QPoint origin = WindowLayer::ScreenOrigin(*m_state);
    // The reverse of ClientToScreen: with the origin at 100, 50, screen point 130, 70 becomes 30,
    // 20.
    point->x -= origin.x();
    point->y -= origin.y();
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    if (!rect || !m_state)
        return;
    QPoint origin = WindowLayer::ScreenOrigin(*m_state);
    ::OffsetRect(rect, -origin.x(), -origin.y());
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    if (!m_state)
        return;
    // Centred on the owner (or parent) when it is shown, else on the work area.
    QRect area = WorkArea();
    // A window passed in takes precedence; otherwise a child is centred on its parent and a
    // top-level window on its owner.
    CWnd* around = alternateOwner ? alternateOwner : (m_state->IsChild() ? GetParent() : GetOwner());
    RECT aroundRect{};
    if (around && around->m_hWnd && around->IsWindowVisible()) {
        around->GetWindowRect(&aroundRect);
        area = QRect(aroundRect.left, aroundRect.top, aroundRect.right - aroundRect.left,
                     aroundRect.bottom - aroundRect.top);
    }
    // QRect::center rounds down because its right edge is the last pixel inside: an area of 1280
    // by 1024 at 0, 0 gives 639, 511. The added point makes that 640, 512, so a window of 400 by
    // 300 is placed at 440, 362.
    QPoint place = area.center() - QPoint(m_state->rect.width() / 2, m_state->rect.height() / 2) + QPoint(1, 1);
    if (m_state->IsChild()) {
        POINT inParent{place.x(), place.y()};
        // The place was worked out in screen coordinates, but a child's position is relative to
        // its parent.
        GetParent()->ScreenToClient(&inParent);
        place = QPoint(inParent.x, inParent.y);
    }
    SetWindowPos(HWND_TOP, place.x(), place.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A stand-in for another program's window (FromHandle of a handle this
// program does not own) has no state here: these calls go to that program
// through the session, as the plain calls on handles do.
BOOL CWnd::BringWindowToTop()
{
    // Bringing a top-level window to the top also activates it, and the
    // session has no separate raise request.
    if (!m_state)
        return ::SetForegroundWindow(m_hWnd);
    return SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL CWnd::IsIconic() const
{
    return m_state && m_state->minimized;
}

BOOL CWnd::IsZoomed() const
{
    return m_state && m_state->maximized;
}

// Works in stages: hiding returns early, then a top-level window changes between normal, maximised
// and minimised, then a hidden window is shown, and activation comes last. The result is the
// visibility before the call, not success.
BOOL CWnd::ShowWindow(int command)
{
    if (!m_state)
        return m_hWnd ? ::ShowWindow(m_hWnd, command) : FALSE;
    HWND self = m_hWnd;
    WindowState& state = *m_state;
    bool wasVisible = state.IsVisibleFlag();
    // A window being destroyed is left as it is, so no show or hide messages reach it at this
    // stage.
    if (state.destroying)
        return wasVisible;

    if (command == SW_HIDE) {
        if (!wasVisible)
            return FALSE;
        // Sent while the window still counts as visible; the style bit and the widget follow only
        // if the window survives its handler.
        WindowLayer::Send(self, WM_SHOWWINDOW, FALSE, 0);
        if (WindowLayer::Find(self) != this)
            return TRUE;
        // The activation moves on while the window is still on the screen:
        // a focused window that unmaps sends the X input focus to the root,
        // and on a server without a window manager the program's later
        // request for it, stamped with an earlier time, is refused.
        if (!state.IsChild()) {
            WindowLayer::ActivateAfter(self);
            if (WindowLayer::Find(self) != this)
                return TRUE;
        }
        state.style &= ~WS_VISIBLE;
        if (state.widget)
            state.widget->hide();
        // Read only now, since activating another window may already have moved the focus. If it
        // is still inside, a hidden child gives it to its parent, while a hidden top-level window
        // leaves nobody with it.
        HWND focus = WindowLayer::Focus();
        if (focus && WindowLayer::IsInside(self, focus))
            WindowLayer::SetFocus(state.IsChild() ? state.parent : nullptr);
        HWND capture = WindowLayer::Capture();
        // Mouse input must not stay captured by a window that can no longer be seen, or by one
        // inside it.
        if (capture && WindowLayer::IsInside(self, capture))
            WindowLayer::SetCapture(nullptr);
        WindowLayer::ReportFacts(state);
        return TRUE;
    }

    // Children skip this stage, so SW_MAXIMIZE or SW_MINIMIZE on a hidden child simply makes it
    // visible.
    if (!state.IsChild()) {
        if (command == SW_MAXIMIZE && !state.maximized) {
            MINMAXINFO info{};
            QRect area = WorkArea();
            // The work area is only a proposal: the WM_GETMINMAXINFO handler may change the
            // structure. Afterwards the maximum size and position are used, and the tracking
            // limits are not read.
            info.ptMaxSize = {area.width(), area.height()};
            info.ptMaxPosition = {area.x(), area.y()};
            info.ptMinTrackSize = {1, 1};
            info.ptMaxTrackSize = {area.width(), area.height()};
            WindowLayer::Send(self, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            if (WindowLayer::Find(self) != this)
                return wasVisible;
            // The old rectangle is saved and maximized set before SetWindowPos runs, which then
            // sends SIZE_MAXIMIZED and leaves restoreRect alone.
            state.restoreRect = state.rect;
            state.maximized = true;
            state.minimized = false;
            SetWindowPos(HWND_TOP, info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxSize.x, info.ptMaxSize.y,
                         SWP_NOZORDER);
            // The window manager is told as well, so that it treats the
            // window as maximised (_NET_WM_STATE).
            if (WindowLayer::Find(self) == this && state.widget)
                state.widget->setWindowState(state.widget->windowState() | Qt::WindowMaximized);
        } else if ((command == SW_RESTORE || command == SW_SHOWNORMAL) && (state.maximized || state.minimized)) {
            // Remembered because the flags are cleared first. With them cleared, SetWindowPos
            // reports SIZE_RESTORED and treats the rectangle as normal geometry again.
            bool fromMaximized = state.maximized;
            state.maximized = false;
            state.minimized = false;
            if (state.widget && state.widget->isMinimized())
                state.widget->showNormal();
            if (fromMaximized && state.widget)
                state.widget->setWindowState(state.widget->windowState() & ~Qt::WindowMaximized);
            if (fromMaximized) {
                QRect restore = state.restoreRect;
                SetWindowPos(HWND_TOP, restore.x(), restore.y(), restore.width(), restore.height(), SWP_NOZORDER);
            }
        } else if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE) {
            state.minimized = true;
            if (state.widget)
                state.widget->showMinimized();
            // Minimising leaves state.rect unchanged, so the message carries a size of zero while
            // GetClientRect still gives the former one.
            WindowLayer::Send(self, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        if (WindowLayer::Find(self) != this)
            return wasVisible;
    }

    if (!wasVisible) {
        // As with hiding, the program hears of the change before WS_VISIBLE is altered.
        WindowLayer::Send(self, WM_SHOWWINDOW, TRUE, 0);
        if (WindowLayer::Find(self) != this)
            return FALSE;
        state.style |= WS_VISIBLE;
        if (!state.IsChild())
            DesktopHints::BeforeShow(state);
        if (WindowLayer::Find(self) != this)
            return FALSE;
        // A minimised window was already handed to Qt by showMinimized; a plain show is kept for
        // the others.
        if (state.widget && !state.minimized)
            state.widget->show();
        WindowLayer::ReportFacts(state);
        Invalidate(TRUE);
    }
    // Activation is decided by the command alone and also applies to a window that was already
    // visible: SW_SHOW brings it forward, SW_SHOWNA does not.
    bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
                    command != SW_MINIMIZE;
    if (activate && !state.IsChild())
        WindowLayer::SetActive(self);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    if (!m_state)
        return m_hWnd && ::IsWindowVisible(m_hWnd);
    // Asks about the whole chain of windows, whereas ShowWindow returns the window's own visible
    // flag.
    return WindowLayer::IsVisibleChain(m_hWnd);
}

BOOL CWnd::SetForegroundWindow()
{
    return m_hWnd && ::SetForegroundWindow(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_state)
        return FALSE;
    // The result tells whether the window was disabled before, as in Win32. Enabling an enabled
    // window returns FALSE, and no WM_ENABLE is sent.
    bool wasDisabled = !m_state->enabled;
    if (bool(enable) == m_state->enabled)
        return wasDisabled;
    m_state->enabled = enable != FALSE;
    // The style bit is kept in step with the enabled flag here, which is why ModifyStyle refuses
    // to change WS_DISABLED.
    if (enable)
        m_state->style &= ~WS_DISABLED;
    else
        m_state->style |= WS_DISABLED;
    HWND focus = WindowLayer::Focus();
    // Focus and capture are taken from the window and everything inside it before WM_ENABLE goes
    // out, so its handler already sees them released.
    if (!enable && focus && WindowLayer::IsInside(m_hWnd, focus))
        WindowLayer::SetFocus(nullptr);
    HWND capture = WindowLayer::Capture();
    if (!enable && capture && WindowLayer::IsInside(m_hWnd, capture))
        WindowLayer::SetCapture(nullptr);
    WindowLayer::Send(m_hWnd, WM_ENABLE, enable, 0);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_state && m_state->enabled;
}

CWnd* CWnd::SetFocus()
{
    // The layer deals in handles, and only one with a permanent CWnd is turned into an object.
    // Null can therefore also mean a window this program has no object for. The capture and
    // activation calls below behave alike.
    return FromHandlePermanent(WindowLayer::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandlePermanent(WindowLayer::Focus());
}

CWnd* CWnd::SetCapture()
{
    return FromHandlePermanent(WindowLayer::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandlePermanent(WindowLayer::Capture());
}

CWnd* CWnd::SetActiveWindow()
{
    return FromHandlePermanent(WindowLayer::SetActive(m_hWnd));
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandlePermanent(WindowLayer::Active());
}

CWnd* CWnd::GetParent() const
{
    // As on the platform, a top-level window's "parent" is its owner.
    if (!m_state)
        return nullptr;
    return FromHandlePermanent(m_state->IsChild() ? m_state->parent : m_state->owner);
}

CWnd* CWnd::GetOwner() const
{
    if (!m_state)
        return nullptr;
    return FromHandlePermanent(m_state->IsChild() ? m_state->parent : m_state->owner);
}

CWnd* CWnd::GetTopLevelParent() const
{
    return FromHandlePermanent(WindowLayer::TopLevelOf(m_hWnd));
}

BOOL CWnd::IsChild(const CWnd* window) const
{
    // The window itself does not count, and the last test leaves out top-level windows, so an
    // owned popup is not reported as a child.
    return window && window->m_hWnd && window->m_hWnd != m_hWnd && WindowLayer::IsInside(m_hWnd, window->m_hWnd) &&
           window->m_state && window->m_state->IsChild();
}

CWnd* CWnd::GetWindow(UINT relation) const
{
    if (!m_state)
        return nullptr;
    // The front of the list is the top, so this gives the highest child.
    if (relation == GW_CHILD)
        return m_state->children.empty() ? nullptr : FromHandlePermanent(m_state->children.front());
    if (relation == GW_OWNER)
        return FromHandlePermanent(m_state->owner);
    const std::vector<HWND>* siblings = &WindowLayer::TopLevels();
    if (m_state->IsChild()) {
        WindowState* parent = WindowLayer::StateOf(m_state->parent);
        if (!parent)
            return nullptr;
        siblings = &parent->children;
    }
    auto self = std::find(siblings->begin(), siblings->end(), m_hWnd);
    // A window missing from its list has no neighbours, and the steps to the next or previous
    // entry below need a valid position.
    if (self == siblings->end())
        return nullptr;
    switch (relation) {
    case GW_HWNDFIRST: return FromHandlePermanent(siblings->front());
    case GW_HWNDLAST: return FromHandlePermanent(siblings->back());
    // Next means one lower in the stacking: in A, B, C the next of B is C and the previous is A.
    // At either end the answer is null.
    case GW_HWNDNEXT: return self + 1 == siblings->end() ? nullptr : FromHandlePermanent(*(self + 1));
    case GW_HWNDPREV: return self == siblings->begin() ? nullptr : FromHandlePermanent(*(self - 1));
    default: return nullptr;
    }
}

CWnd* CWnd::GetDlgItem(int id) const
{
    if (!m_state)
        return nullptr;
    // Looks at direct children only, from the top down. If two share an id, the higher one is
    // found, so restacking can change the answer.
    for (HWND child : m_state->children) {
        WindowState* state = WindowLayer::StateOf(child);
        if (state && state->id == UINT(id))
            return state->window;
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return m_state ? int(m_state->id) : 0;
}

// Returns the former id. A result of 0 is ambiguous: it can be the old id, or mean that the window
// has no state or is not a child.
int CWnd::SetDlgCtrlID(int id)
{
    if (!m_state || !m_state->IsChild())
        return 0;
    int old = int(m_state->id);
    m_state->id = UINT(id);
    return old;
}

CWnd* CWnd::ChildWindowFromPoint(POINT clientPoint) const
{
    if (!m_state)
        return nullptr;
    QPoint point(clientPoint.x, clientPoint.y);
    // The far edges are outside: with a width of 100, x runs from 0 to 99.
    if (!QRect(QPoint(0, 0), m_state->rect.size()).contains(point))
        return nullptr;
    // The list starts at the top, so where children overlap the visible upper one is found.
    // Disabled children count too, and grandchildren are not searched. With no hit the answer is
    // this window.
    for (HWND child : m_state->children) {
        WindowState* state = WindowLayer::StateOf(child);
        if (state && state->IsVisibleFlag() && state->rect.contains(point))
            return state->window;
    }
    return const_cast<CWnd*>(this);
}

void CWnd::SetWindowText(LPCTSTR text)
{
    // Goes through a message so that a window class can store or show its text in its own way.
    // Null is sent as an empty text.
    if (m_hWnd)
        SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u""));
}

int CWnd::GetWindowText(LPTSTR buffer, int capacity) const
{
    if (!m_hWnd || !buffer || capacity <= 0)
        return 0;
    return int(WindowLayer::Send(m_hWnd, WM_GETTEXT, WPARAM(capacity), reinterpret_cast<LPARAM>(buffer)));
}

void CWnd::GetWindowText(CString& text) const
{
    int length = GetWindowTextLength();
    // One extra element leaves room for the terminator: for "Hello" the length is 5, the buffer
    // and capacity are 6, and 5 characters are copied. The buffer is then cut to the copied count,
    // which drops the terminator.
    std::u16string buffer(size_t(length) + 1, u'\0');
    int copied = GetWindowText(buffer.data(), length + 1);
    buffer.resize(size_t(std::max(copied, 0)));
    text = CString(buffer);
}

int CWnd::GetWindowTextLength() const
{
    return m_hWnd ? int(WindowLayer::Send(m_hWnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    // Only the font's handle travels in the message, not the CFont object; a null font is sent as
    // a null handle.
    if (m_hWnd)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), redraw);
}

HICON CWnd::SetIcon(HICON icon, BOOL big)
{
    if (!m_hWnd)
        return nullptr;
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL big) const
{
    if (!m_hWnd)
        return nullptr;
    return reinterpret_cast<HICON>(WindowLayer::Send(m_hWnd, WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0));
}

CFont* CWnd::GetFont() const
{
    if (!m_hWnd)
        return nullptr;
    auto font = reinterpret_cast<HFONT>(WindowLayer::Send(m_hWnd, WM_GETFONT, 0, 0));
    return CFont::FromHandle(font);
}

DWORD CWnd::GetStyle() const
{
    return m_state ? m_state->style : 0;
}

DWORD CWnd::GetExStyle() const
{
    return m_state ? m_state->exStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    if (!m_state)
        return FALSE;
    // Visibility, child-ness and the enabled state have their own calls.
    constexpr DWORD fixed = WS_VISIBLE | WS_CHILD | WS_POPUP | WS_DISABLED;
    DWORD old = m_state->style;
    // Protected bits are filtered from both masks, so removing WS_VISIBLE together with WS_BORDER
    // clears only the border. A bit named in both masks ends up set, because adding comes second.
    m_state->style = (old & ~(remove & ~fixed)) | (add & ~fixed);
    // The extra flags keep this call from moving, resizing, restacking or activating the window;
    // only what the caller asked for in flags remains.
    if (flags)
        SetWindowPos(HWND_TOP, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return old != m_state->style;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    if (!m_state)
        return FALSE;
    DWORD old = m_state->exStyle;
    m_state->exStyle = (old & ~remove) | add;
    // Changing the bit alone would not move the window, so SetWindowPos is called without
    // SWP_NOZORDER. Restack then sets the topmost state, moves the window to its group and writes
    // the same bit again.
    if ((m_state->exStyle & WS_EX_TOPMOST) != (old & WS_EX_TOPMOST) && !m_state->IsChild())
        SetWindowPos((m_state->exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (flags)
        SetWindowPos(HWND_TOP, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return old != m_state->exStyle;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    return m_hWnd ? WindowLayer::SetTimer(m_hWnd, id, elapse, reinterpret_cast<void*>(proc)) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return m_hWnd && WindowLayer::KillTimer(m_hWnd, id);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handler has run when this returns and may have destroyed the window, so callers that go
    // on using it must check. PostMessage only queues the message for later.
    return WindowLayer::Send(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowLayer::Post(m_hWnd, message, wParam, lParam);
}
