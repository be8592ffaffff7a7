// The layer-wide state and operations behind CWnd: the handle registry, the
// focus, capture and active window, the queued-message path with its
// pre-translation chain, painting, timers and the routing of input. Only the
// layer's own files use this header.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QPoint>
#include <QRegion>

#include "WindowMessages.h"
#include "WindowSession.h"

class CWnd;
class QImage;
struct WindowState;

struct WindowLayer {
    // Threads.
    static bool IsUiThread();
    // Runs `call` on the user-interface thread and waits for it; runs it at
    // once on that thread. False when there is no user-interface thread to
    // run it (the program is ending).
    static bool CallOnUiThread(const std::function<void()>& call);

    // The handle registry (any thread).
    static CWnd* Find(HWND handle);
    static WindowState* StateOf(HWND handle);
    static void Register(CWnd* window);
    static void Unregister(HWND handle);

    // Messages. Send runs the window procedure now (from another thread it
    // waits for the user-interface thread); DispatchQueued is the path of
    // every posted message, input message and timer: pre-translation first,
    // then the window procedure. True when the window procedure ran (the
    // message was neither dropped nor taken by pre-translation).
    static LRESULT Send(HWND target, UINT message, WPARAM wParam, LPARAM lParam);
    static bool Post(HWND target, UINT message, WPARAM wParam, LPARAM lParam);
    static bool DispatchQueued(MSG& msg);
    static bool PreTranslate(MSG& msg);
    static bool WalkPreTranslateTree(MSG& msg, HWND mainWindow);
    static LRESULT CallWindowProc(CWnd* window, const MSG& msg);

    // Window tree helpers.
    static QPoint ScreenOrigin(const WindowState& state);
    static HWND TopLevelOf(HWND window);
    static bool IsVisibleChain(HWND window);
    static bool IsEnabledChain(HWND window);
    static bool IsInside(HWND ancestor, HWND window);
    static void RestackWidgets(HWND parent);
    // Top-level windows in stacking order, topmost first.
    static std::vector<HWND>& TopLevels();
    static void ReleaseState(CWnd& window);
    // What the window session is told of a window, and telling it.
    static WindowFacts FactsOf(const WindowState& state);
    static void ReportFacts(const WindowState& state);

    // Focus, capture, activation, cursor.
    static HWND Focus();
    static HWND SetFocus(HWND window);
    static HWND Capture();
    static HWND SetCapture(HWND window);
    static HWND Active();
    static HWND SetActive(HWND window);
    static QPoint CursorPos();
    static void SetCursorPos(QPoint screenPoint);
    static HWND MainWindow();

    // Painting.
    static void Invalidate(HWND window, const QRegion& region, bool erase);
    static void PaintNow(HWND window);
    static void PaintPendingWindows();
    static bool HasPendingPaint();
    static void ResizeSurface(WindowState& state);
    static void CopyParentPixels(WindowState& state, const QRegion& region);
    static void SurfaceChanged(WindowState& state, const QRegion& region);
    static QImage ComposeImage(HWND window);

    // Timers.
    static UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, void* proc);
    static bool KillTimer(HWND window, UINT_PTR id);
    static void KillAllTimers(HWND window);

    // Input: a mouse message at a screen point, routed as the platform does
    // (capture, hit testing, WM_SETCURSOR, non-client messages, the layer's
    // move and size tracking); a key going down or up with the text it types.
    static void RouteMouse(HWND topLevel, QPoint screenPoint, UINT message, UINT keyFlags, short wheelDelta);
    static void RouteKey(UINT virtualKey, bool down, bool autoRepeat, bool alt, const std::u16string& text);
    static void BeginTracking(HWND window, LRESULT hitTest);
    static bool IsTracking();

    // Program end: modal loops and the main loop end, the code is kept.
    static void RequestQuit(int code);
    static bool QuitRequested();
    static int QuitCode();
    static void ResetQuit();
    // Runs a nested loop until `finished` holds or a quit is requested.
    static void RunLoop(const std::function<bool()>& finished);
    // Wakes every running loop so that it checks its condition.
    static void WakeLoops();
};
