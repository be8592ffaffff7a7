// The plain window calls on handles. They work on the windows of this
// program and hand what concerns a window of another program to the window
// session (WindowSession.h).
#pragma once

#include "CString.h"
#include "Geometry.h"
#include "WindowMessages.h"

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A send whose result nobody waits for. To a window of another program it
// returns once the message is on its way; the window handles it as a sent
// message, in order with the sending thread's other sends to it, and its result goes
// nowhere. To a window of this program it is SendMessage (every window lives
// on the user-interface thread; another thread waits for it there). False
// when the window is none or cannot be reached.
BOOL SendNotifyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL IsChild(HWND parent, HWND window);
HWND GetParent(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL DestroyWindow(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL ClientToScreen(HWND window, LPPOINT point);
BOOL ScreenToClient(HWND window, LPPOINT point);
HWND GetDlgItem(HWND window, int id);
int GetDlgCtrlID(HWND window);
BOOL SetWindowText(HWND window, LPCTSTR text);
int GetWindowText(HWND window, LPTSTR buffer, int capacity);
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetCapture(HWND window);
HWND GetCapture();
BOOL ReleaseCapture();
HWND GetActiveWindow();
// The shown window owned by `window` that was active last; `window` itself
// when none is.
HWND GetLastActivePopup(HWND window);
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND window);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// A device context on the window's client area (as CClientDC), given back
// with ReleaseDC.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
BOOL UpdateWindow(HWND window);
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, void (*proc)(HWND, UINT, UINT_PTR, DWORD));
BOOL KillTimer(HWND window, UINT_PTR id);
// Positions collected and applied together. A window that is not a window
// of this program is left out of the batch (the rest still moves), so one
// control not yet made does not undo a whole layout.
struct HDWP__;
using HDWP = HDWP__*;
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL EndDeferWindowPos(HDWP batch);

// The first top-level window with this class (no regard to case) and
// title, of this program or another of the session; null texts match any.
HWND FindWindow(LPCTSTR className, LPCTSTR title);
// The last position the layer dispatched a mouse message at, real or
// injected, in screen coordinates.
BOOL GetCursorPos(LPPOINT point);
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
// Runs a window's procedure with these parameters (used by subclassing
// code that keeps the previous procedure).
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
