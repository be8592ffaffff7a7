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
class QWidget;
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
    // The top-level window at the end of the window's chain of owners.
    static HWND RootOwnerOf(HWND window);
    static bool IsVisibleChain(HWND window);
    static bool IsEnabledChain(HWND window);
    static bool IsInside(HWND ancestor, HWND window);
    // Stacks the children's widgets in the layer's order.
    static void RestackWidgets(HWND parent);
    // Raises the top-level window's widget on the desktop when the layer has
    // put the window at the top of its order.
    static void RaiseTopLevelWidget(HWND window);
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
    // The active window's keys go to a window of its own: when the focus
    // lies elsewhere it goes back to the control that held it when the
    // window was last deactivated, else to the window. Qt's focus follows.
    static void KeepFocusInActive();
    // Moves the activation on when `leaving`, the active window, is hidden
    // or destroyed.
    static void ActivateAfter(HWND leaving);
    // The top-level window owned by `window` (directly or through other
    // owners) that was active last and is still shown; `window` itself when
    // there is none.
    static HWND LastActivePopup(HWND window);
    static QPoint CursorPos();
    static void SetCursorPos(QPoint screenPoint);
    static HWND MainWindow();

    // Painting.
    static void Invalidate(HWND window, const QRegion& region, bool erase);
    static void PaintNow(HWND window);
    static void PaintPendingWindows();
    static bool HasPendingPaint();
    static void ResizeSurface(WindowState& state);
    // Makes the surface a hidden window's resize left owed: the button face
    // with a child's parent pixels under it, as a new window starts.
    static void EnsureSurface(WindowState& state);
    // A window whose whole client area something else covers for good (a
    // page's window over its pane, the page's opaque view over that window)
    // keeps no pixels from now on: what it paints draws nothing, its
    // children find no parent pixels under them, and a capture shows the
    // button face under its control and children.
    static void CoverWhole(HWND window);
    // Brings the window's kept area up to date with the children covered
    // whole for good over it: the area no child covers any more gets the
    // button face (and a child's parent pixels) and is painted again, the
    // area a child has come to cover is kept no more, and the memory of its
    // whole rows goes back to the system. A covered child that moved or was
    // resized calls it for its parent; EnsureSurface does the first part.
    static void SettleKeptArea(WindowState& state);
    static void CopyParentPixels(WindowState& state, const QRegion& region);
    // The parent's pixels a paint owes the window (BeginPaint): copied in
    // by Settle, given up by Forgive where a copy or a solid fill is about
    // to overwrite every pixel of `written` whatever it held.
    static void OweParentPixels(WindowState& state, const QRegion& region);
    static void SettleParentPixels(WindowState& state);
    static void ForgiveParentPixels(WindowState& state, const QRegion& written);
    static void ForgiveParentPixels(WindowState& state, const QRect& written);
    // Whether any window is owed parent pixels, so contexts need not look.
    static bool AnyParentPixelsOwed();
    static void SurfaceChanged(WindowState& state, const QRegion& region);
    static QImage ComposeImage(HWND window);
    // The screen's pixels in `area` as the layer shows them: the visible
    // top-level windows from the bottom of the stacking order up, each inside
    // its shape and mixed with what lies beneath by its constant opacity,
    // over black.
    static QImage ComposeScreen(const QRect& area);

    // Timers.
    static UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, void* proc);
    static bool KillTimer(HWND window, UINT_PTR id);
    static void KillAllTimers(HWND window);

    // Input: a mouse message at a screen point, routed as the platform does
    // (capture, hit testing, WM_SETCURSOR, non-client messages, the layer's
    // move and size tracking); a key going down or up with the text it types.
    // `inputTime` is the timestamp of the real input event the message comes
    // from (0 for input that code injects); while the message is handled,
    // RoutedInputTime() gives it, so that a control handing the input back
    // to its Qt widget gives that widget the event's own time, which Qt's
    // double-click detection compares.
    static void RouteMouse(HWND topLevel, QPoint screenPoint, UINT message, UINT keyFlags, short wheelDelta,
                           ulong inputTime = 0);
    static ulong RoutedInputTime();
    // The pointer left the top-level window (for another program's window,
    // or the desktop): the window it was over gets its WM_MOUSELEAVE now.
    static void RouteMouseLeave(HWND topLevel);
    static void RouteKey(UINT virtualKey, bool down, bool autoRepeat, bool alt, const std::u16string& text);
    static void BeginTracking(HWND window, LRESULT hitTest);
    static bool IsTracking();

    // Real Qt controls. A control class (an edit, a combo box...) gives its
    // window a Qt widget with AttachControl: the control becomes a child of
    // the window's widget and always fills it, takes the Qt focus whenever
    // the layer gives the window the focus, and gets the user's keyboard and
    // mouse input as Qt events; input it leaves unhandled (Enter, Escape,
    // Tab, clicks on a label) reaches the window's widget and takes the
    // normal path of messages. (The controls library watches its widgets'
    // events and sends them through the layer as messages first, so that
    // pre-translation and the dialog keys see them.) When the user moves the
    // Qt focus into a control,
    // the layer's focus follows it (WM_KILLFOCUS and WM_SETFOCUS as usual).
    // ComposeImage (CaptureWindow) draws the control over the window's
    // painted pixels, and the test input of WindowTesting reaches it as a
    // user's would. The control is owned by the window's widget.
    static bool AttachControl(HWND window, QWidget* control);
    // The window whose control `widget` is or lies in, else null.
    static HWND ControlWindowOf(const QWidget* widget);

    // Program end: modal loops and the main loop end, the code is kept.
    static void RequestQuit(int code);
    static bool QuitRequested();
    static int QuitCode();
    static void ResetQuit();
    // Runs a nested loop until `finished` holds or a quit is requested.
    static void RunLoop(const std::function<bool()>& finished);
    // The window whose modal loop runs innermost, null when none runs.
    static HWND InnermostModalWindow();
    // Wakes every running loop so that it checks its condition.
    static void WakeLoops();
};
