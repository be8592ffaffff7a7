// Input as the platform delivers it. A mouse event goes to the window with
// the capture, or else to the deepest visible, enabled window under the
// point whose WM_NCHITTEST answer is not HTTRANSPARENT; that window first
// gets WM_SETCURSOR, then the mouse message in client coordinates (for
// HTCLIENT) or the non-client message with the hit-test code. A key goes to
// the focus window as WM_KEYDOWN/WM_KEYUP (WM_SYSKEY... with Alt), followed
// by WM_CHAR for each UTF-16 unit it types unless pre-translation took the
// key. Every one of these is a queued message: it passes the
// pre-translation chain first. The layer also runs the move and size
// tracking that a frameless window asks for by answering HTCAPTION or a
// border code, where the desktop does not do it itself.
#include <algorithm>
#include <set>
#include <utility>

#include <QGuiApplication>
#include <QWindow>

#include "CWnd.h"
#include "DesktopHints.h"
#include "TickCount.h"
#include "VirtualKeys.h"
#include "WindowLayer.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

struct Tracking {
    bool active = false;
    HWND window = nullptr;
    LRESULT hitTest = HTNOWHERE;
    QPoint startCursor;
    QRect startRect;
};

Tracking g_tracking;
HWND g_hover = nullptr;
ulong g_routedInputTime = 0;

// The deepest window under a point of `window`'s client area, skipping
// hidden and disabled windows and those in `excluded`.
HWND DeepestAt(HWND window, QPoint clientPoint, const std::set<HWND>& excluded)
{
    WindowState* state = WindowLayer::StateOf(window);
    if (!state)
        return nullptr;
    for (HWND child : state->children) {
        WindowState* childState = WindowLayer::StateOf(child);
        if (!childState || !childState->IsVisibleFlag() || !childState->enabled || excluded.count(child))
            continue;
        if (childState->rect.contains(clientPoint) && childState->ShapeContains(clientPoint - childState->rect.topLeft())) {
            HWND deeper = DeepestAt(child, clientPoint - childState->rect.topLeft(), excluded);
            if (deeper)
                return deeper;
        }
    }
    return excluded.count(window) ? nullptr : window;
}

HWND TopLevelAt(QPoint screenPoint)
{
    for (HWND window : WindowLayer::TopLevels()) {
        WindowState* state = WindowLayer::StateOf(window);
        if (state && state->IsVisibleFlag() && state->rect.contains(screenPoint) &&
            state->ShapeContains(screenPoint - state->rect.topLeft()))
            return window;
    }
    return nullptr;
}

bool IsButtonDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
}

void RecordButtons(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: RecordKeyState(VK_LBUTTON, true); break;
    case WM_LBUTTONUP: RecordKeyState(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: RecordKeyState(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: RecordKeyState(VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: RecordKeyState(VK_MBUTTON, true); break;
    case WM_MBUTTONUP: RecordKeyState(VK_MBUTTON, false); break;
    default: break;
    }
}

// Follows the mouse during the layer's own move or size tracking.
void Track(QPoint screenPoint, UINT message)
{
    CWnd* window = WindowLayer::Find(g_tracking.window);
    if (!window) {
        g_tracking = Tracking{};
        return;
    }
    if (message == WM_LBUTTONUP || message == WM_RBUTTONUP) {
        g_tracking = Tracking{};
        return;
    }
    if (message != WM_MOUSEMOVE)
        return;
    QPoint delta = screenPoint - g_tracking.startCursor;
    QRect rect = g_tracking.startRect;
    LRESULT hit = g_tracking.hitTest;
    if (hit == HTCAPTION) {
        rect.translate(delta);
    } else {
        MINMAXINFO info{};
        info.ptMinTrackSize = {1, 1};
        info.ptMaxTrackSize = {32767, 32767};
        window->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        if (!WindowLayer::Find(g_tracking.window))
            return;
        int left = rect.left(), top = rect.top(), right = rect.left() + rect.width(), bottom = rect.top() + rect.height();
        if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT)
            left = std::clamp(left + delta.x(), right - int(info.ptMaxTrackSize.x), right - int(info.ptMinTrackSize.x));
        if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT)
            right = std::clamp(right + delta.x(), left + int(info.ptMinTrackSize.x), left + int(info.ptMaxTrackSize.x));
        if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT)
            top = std::clamp(top + delta.y(), bottom - int(info.ptMaxTrackSize.y), bottom - int(info.ptMinTrackSize.y));
        if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT)
            bottom = std::clamp(bottom + delta.y(), top + int(info.ptMinTrackSize.y), top + int(info.ptMaxTrackSize.y));
        rect = QRect(left, top, right - left, bottom - top);
    }
    window->SetWindowPos(HWND_TOP, rect.x(), rect.y(), rect.width(), rect.height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

Qt::Edges EdgesOf(LRESULT hit)
{
    Qt::Edges edges;
    if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT)
        edges |= Qt::LeftEdge;
    if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT)
        edges |= Qt::RightEdge;
    if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT)
        edges |= Qt::TopEdge;
    if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT)
        edges |= Qt::BottomEdge;
    return edges;
}

}

void WindowLayer::BeginTracking(HWND window, LRESULT hitTest)
{
    WindowState* state = StateOf(window);
    if (!state)
        return;
    // A top-level window on a desktop that moves windows itself is moved by
    // the desktop; elsewhere (headless, or a child window) the layer follows
    // the mouse until the button comes up.
    if (!state->IsChild() && state->widget && state->widget->windowHandle() &&
        QGuiApplication::platformName() != QLatin1String("offscreen") &&
        QGuiApplication::platformName() != QLatin1String("minimal")) {
        QWindow* handle = state->widget->windowHandle();
        bool started = hitTest == HTCAPTION ? handle->startSystemMove() : handle->startSystemResize(EdgesOf(hitTest));
        if (started)
            return;
    }
    g_tracking.active = true;
    g_tracking.window = window;
    g_tracking.hitTest = hitTest;
    g_tracking.startCursor = CursorPos();
    g_tracking.startRect = state->rect;
}

bool WindowLayer::IsTracking()
{
    return g_tracking.active;
}

namespace {

// The window under the pointer changes: the one it left gets the
// WM_MOUSELEAVE it asked for with TrackMouseEvent.
void ChangeHover(HWND window)
{
    if (g_hover == window)
        return;
    HWND old = std::exchange(g_hover, window);
    if (WindowState* oldState = WindowLayer::StateOf(old); oldState && oldState->trackLeave) {
        oldState->trackLeave = false;
        WindowLayer::Post(old, WM_MOUSELEAVE, 0, 0);
    }
}

}

void WindowLayer::RouteMouseLeave(HWND topLevel)
{
    // With the capture the pointer still belongs to the capturing window.
    if (!g_hover || Capture() || TopLevelOf(g_hover) != topLevel)
        return;
    ChangeHover(nullptr);
}

ulong WindowLayer::RoutedInputTime()
{
    return g_routedInputTime;
}

void WindowLayer::RouteMouse(HWND topLevel, QPoint screenPoint, UINT message, UINT keyFlags, short wheelDelta,
                             ulong inputTime)
{
    // Kept for the whole delivery, restored after it: a handler may run a
    // modal loop in which other input is routed.
    ulong outerInputTime = std::exchange(g_routedInputTime, inputTime);
    struct Restore {
        ulong time;
        ~Restore() { g_routedInputTime = time; }
    } restore{outerInputTime};
    SetCursorPos(screenPoint);
    RecordButtons(message);
    if (g_tracking.active) {
        Track(screenPoint, message);
        return;
    }

    HWND target = Capture();
    LRESULT hit = HTCLIENT;
    if (target && !Find(target))
        target = nullptr;
    if (!target) {
        HWND top = topLevel ? topLevel : TopLevelAt(screenPoint);
        WindowState* topState = StateOf(top);
        if (!topState)
            return;
        if (!topState->enabled) {
            // Input to a disabled window (one a modal dialog holds) is
            // dropped; a press there brings the dialog back to the front
            // with the keyboard.
            if (IsButtonDown(message) && topState->widget)
                if (WindowState* modal = StateOf(topState->widget->ActivationTarget());
                    modal && modal->handle != top && modal->widget) {
                    SetActive(modal->handle);
                    DesktopHints::PassActivation(*modal);
                }
            return;
        }
        std::set<HWND> excluded;
        while (true) {
            QPoint client = screenPoint - ScreenOrigin(*topState);
            if (!QRect(QPoint(0, 0), topState->rect.size()).contains(client))
                return;
            HWND candidate = DeepestAt(top, client, excluded);
            if (!candidate)
                return;
            hit = Send(candidate, WM_NCHITTEST, 0, MAKELPARAM(screenPoint.x(), screenPoint.y()));
            if (!Find(candidate))
                return;
            if (hit != HTTRANSPARENT) {
                target = candidate;
                break;
            }
            excluded.insert(candidate);
        }
    }

    ChangeHover(target);
    if (message != WM_MOUSEWHEEL && !Capture()) {
        Send(target, WM_SETCURSOR, WPARAM(HandleValue(target)), MAKELPARAM(int(hit), int(message)));
        if (!Find(target))
            return;
    }
    if (IsButtonDown(message) && Active() != TopLevelOf(target))
        SetActive(target);
    if (!Find(target))
        return;

    MSG msg{target, message, 0, 0, GetTickCount(), {screenPoint.x(), screenPoint.y()}};
    if (message == WM_MOUSEWHEEL) {
        msg.wParam = MAKEWPARAM(int(keyFlags), wheelDelta);
        msg.lParam = MAKELPARAM(screenPoint.x(), screenPoint.y());
    } else if (hit == HTCLIENT || Capture() == target) {
        QPoint client = screenPoint - ScreenOrigin(*StateOf(target));
        msg.wParam = keyFlags;
        msg.lParam = MAKELPARAM(client.x(), client.y());
    } else {
        msg.message = message - (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
        msg.wParam = WPARAM(hit);
        msg.lParam = MAKELPARAM(screenPoint.x(), screenPoint.y());
    }
    DispatchQueued(msg);
}

void WindowLayer::RouteKey(UINT virtualKey, bool down, bool autoRepeat, bool alt, const std::u16string& text)
{
    if (virtualKey)
        RecordKeyState(virtualKey, down);
    HWND target = Focus();
    if (!target)
        target = Active();
    if (!target || !Find(target) || !IsEnabledChain(target))
        return;
    bool typed = true;
    if (virtualKey) {
        UINT message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
        DWORD flags = 1;                       // repeat count
        if (alt)
            flags |= 1u << 29;                 // Alt held
        if (!down || autoRepeat)
            flags |= 1u << 30;                 // the key was down before
        if (!down)
            flags |= 1u << 31;                 // the key goes up
        MSG msg{target, message, virtualKey, LPARAM(flags), GetTickCount(), {CursorPos().x(), CursorPos().y()}};
        typed = DispatchQueued(msg);
    }
    if (!down || !typed || text.empty())
        return;
    for (char16_t unit : text) {
        HWND focus = Focus() ? Focus() : target;
        if (!Find(focus))
            return;
        MSG msg{focus, alt ? WM_SYSCHAR : WM_CHAR, WPARAM(unit), LPARAM(1 | (alt ? (1u << 29) : 0)), GetTickCount(),
                {CursorPos().x(), CursorPos().y()}};
        DispatchQueued(msg);
    }
}
