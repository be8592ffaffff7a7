// The window procedure: the message table first, then the virtual handler
// of a standard message, then the default processing. Notifications that a
// control sends its parent are offered to the control first (OnChildNotify),
// so a control class can draw or answer for itself.
#include <algorithm>

#include "CDC.h"
#include "CWnd.h"
#include "GdiObjects.h"
#include "SystemColours.h"
#include "WindowLayer.h"
#include "WindowState.h"

// Carries one window message from its raw words to a CWnd member and back to an answer. WindowProc
// hands the message to OnWndMsg, whose TRUE means handled with the answer in the result pointer,
// while FALSE sends the message on to DefWindowProc. The base handlers further down take no notice
// of their arguments: they fetch the message again from the thread's current message, so they do
// their work only while a message is being dispatched. Commands, notifications, colour requests
// and owner-draw requests pass through ReflectToChild before the parent deals with them.
const MSG* CurrentThreadMessage();

namespace {

// The words are read as signed, since a point can lie left of or above the origin: lParam
// 0xFFF60005 gives x 5 and y -10, where unsigned words would give y 65526.
CPoint PointOf(LPARAM lParam)
{
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

// Relies on the WM_CTLCOLOR messages having consecutive numbers, from MSGBOX as the first to
// STATIC as the last. OnWndMsg relies on the same order when it derives the control kind.
bool IsCtlColor(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

}

const MessageMap* CWnd::GetMessageMap() const
{
    // A map without entries, so a lookup here finds nothing and dispatch goes on to the switch. It
    // is static because callers receive its address and use it after this function has returned.
    static const MessageMap root(nullptr, {});
    return &root;
}

const MSG* CWnd::GetCurrentMessage()
{
    return CurrentThreadMessage();
}

// Runs the default processing with the words the message arrived with. A handler that passes
// changed arguments to its base version therefore does not change what the default sees.
LRESULT CWnd::Default()
{
    const MSG* msg = CurrentThreadMessage();
    // Outside a dispatch there is no message to repeat, so a handler called directly does nothing
    // here and answers 0.
    if (!msg)
        return 0;
    return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Whatever OnWndMsg may have left in result is overwritten when it returns FALSE, so a
    // handler's answer counts only together with TRUE.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::ReflectToChild(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    CWnd* child = FromHandlePermanent(control);
    // The child must have a permanent CWnd of its own to be asked. A window that names itself as
    // the sender is turned away, which keeps it from being offered its own message as if it were a
    // child.
    if (!child || child == this)
        return FALSE;
    return child->OnChildNotify(message, wParam, lParam, result);
}

// FALSE means the control does not want the message, and the parent then goes on with its own
// table or the default. An override that returns TRUE ends the parent's handling.
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT ignored = 0;
    // Gives the code below a place to write when the caller wants no answer, so the handlers and
    // OnNotify can use the pointer without testing it.
    if (!result)
        result = &ignored;
    if (const MessageMap* map = GetMessageMap()) {
        // A table entry wins over the virtual handler: once one is found, the switch is not
        // reached. The last argument is 0 here, whereas commands and notifications pass the
        // control id in it.
        if (const MessageEntry* entry = map->FindMessage(message)) {
            *result = entry->handler(*this, wParam, lParam, 0);
            return TRUE;
        }
    }

    switch (message) {
    case WM_CREATE:
        *result = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        return TRUE;
    // Cases with a void handler leave the result as it came in. From WindowProc that is 0, the
    // usual Win32 answer for a processed message.
    case WM_DESTROY: OnDestroy(); return TRUE;
    case WM_NCDESTROY: OnNcDestroy(); return TRUE;
    case WM_PAINT: OnPaint(); return TRUE;
    case WM_ERASEBKGND: {
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        *result = OnEraseBkgnd(dc);
        return TRUE;
    }
    // Width and height are unsigned words, while WM_MOVE below reads signed ones, because a
    // position can be negative and a size cannot.
    case WM_SIZE: OnSize(UINT(wParam), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam))); return TRUE;
    case WM_MOVE: OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return TRUE;
    case WM_MOUSEMOVE: OnMouseMove(UINT(wParam), PointOf(lParam)); return TRUE;
    case WM_LBUTTONDOWN: OnLButtonDown(UINT(wParam), PointOf(lParam)); return TRUE;
    case WM_LBUTTONUP: OnLButtonUp(UINT(wParam), PointOf(lParam)); return TRUE;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(UINT(wParam), PointOf(lParam)); return TRUE;
    case WM_RBUTTONDOWN: OnRButtonDown(UINT(wParam), PointOf(lParam)); return TRUE;
    case WM_RBUTTONUP: OnRButtonUp(UINT(wParam), PointOf(lParam)); return TRUE;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(UINT(wParam), PointOf(lParam)); return TRUE;
    // The low word of wParam holds the key flags and the high word the signed wheel distance,
    // which is negative when the wheel turns towards the user. By Win32 convention the point is in
    // screen coordinates, unlike that of the mouse button messages.
    case WM_MOUSEWHEEL:
        *result = OnMouseWheel(LOWORD(DWORD(wParam)), GET_WHEEL_DELTA_WPARAM(wParam), PointOf(lParam));
        return TRUE;
    case WM_MOUSELEAVE: OnMouseLeave(); return TRUE;
    // Window handles travel in the message as 32-bit values, so HandleFromValue must turn them
    // back into an HWND before FromHandle can look them up. The same holds for the other cases
    // that carry a window.
    case WM_SETCURSOR:
        *result = OnSetCursor(FromHandle(HandleFromValue(DWORD(wParam))), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam)));
        return TRUE;
    case WM_KEYDOWN: OnKeyDown(UINT(wParam), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam))); return TRUE;
    case WM_KEYUP: OnKeyUp(UINT(wParam), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam))); return TRUE;
    case WM_CHAR: OnChar(UINT(wParam), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam))); return TRUE;
    case WM_TIMER: OnTimer(wParam); return TRUE;
    case WM_CLOSE: OnClose(); return TRUE;
    case WM_SHOWWINDOW: OnShowWindow(BOOL(wParam), UINT(lParam)); return TRUE;
    case WM_ACTIVATE:
        OnActivate(LOWORD(DWORD(wParam)), FromHandle(HandleFromValue(DWORD(lParam))), HIWORD(DWORD(wParam)));
        return TRUE;
    case WM_ENABLE: OnEnable(BOOL(wParam)); return TRUE;
    case WM_NCHITTEST: *result = OnNcHitTest(PointOf(lParam)); return TRUE;
    case WM_NCLBUTTONDOWN: OnNcLButtonDown(UINT(wParam), PointOf(lParam)); return TRUE;
    case WM_NCLBUTTONDBLCLK: OnNcLButtonDblClk(UINT(wParam), PointOf(lParam)); return TRUE;
    case WM_SYSCOMMAND: OnSysCommand(UINT(wParam), lParam); return TRUE;
    case WM_COMMAND:
        // FALSE lets WindowProc give an unclaimed command to the default processing.
        if (OnCommand(wParam, lParam))
            return TRUE;
        return FALSE;
    case WM_NOTIFY:
        return OnNotify(wParam, lParam, result);
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return TRUE;
    case WM_HOTKEY: OnHotKey(UINT(wParam), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam))); return TRUE;
    case WM_COPYDATA:
        *result = OnCopyData(FromHandle(HandleFromValue(DWORD(wParam))), reinterpret_cast<COPYDATASTRUCT*>(lParam));
        return TRUE;
    case WM_SETFOCUS: OnSetFocus(FromHandle(HandleFromValue(DWORD(wParam)))); return TRUE;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(HandleFromValue(DWORD(wParam)))); return TRUE;
    case WM_CAPTURECHANGED: OnCaptureChanged(FromHandle(HandleFromValue(DWORD(lParam)))); return TRUE;
    // The answer is TRUE whether the control, an override or the default did the drawing.
    case WM_DRAWITEM: OnDrawItem(int(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); *result = TRUE; return TRUE;
    case WM_MEASUREITEM:
        OnMeasureItem(int(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    default:
        break;
    }
    if (IsCtlColor(message)) {
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        // The distance from the first message is the CTLCOLOR_ number of the control type:
        // WM_CTLCOLORSTATIC, the last of the seven, gives 6.
        UINT kind = message - WM_CTLCOLORMSGBOX;
        *result = reinterpret_cast<LRESULT>(OnCtlColor(dc, FromHandle(HandleFromValue(DWORD(lParam))), kind));
        return TRUE;
    }
    return FALSE;
}

// The default handlers: each runs the default processing of its message.
int CWnd::OnCreate(LPCREATESTRUCT) { return int(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
// The default's answer is returned, not dropped, because OnWndMsg hands it back to the sender. For
// this message nonzero says that the background has been erased.
BOOL CWnd::OnEraseBkgnd(CDC*) { return BOOL(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return BOOL(Default()); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return BOOL(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnHotKey(UINT, UINT, UINT) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return BOOL(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }

// Splits wParam into id and notification code: 0x030003E9 is id 1001 with code 0x0300. A command
// from a menu or an accelerator has no control handle and goes straight to the table.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(DWORD(wParam));
    UINT code = HIWORD(DWORD(wParam));
    HWND control = HandleFromValue(DWORD(lParam));
    LRESULT ignored = 0;
    // The control's answer is dropped, since the return value here says only whether the command
    // was handled.
    if (control && ReflectToChild(control, WM_COMMAND, wParam, lParam, &ignored))
        return TRUE;
    if (const MessageMap* map = GetMessageMap()) {
        if (const MessageEntry* entry = map->FindCommand(id, code)) {
            entry->handler(*this, wParam, lParam, id);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    // The sender and its id are taken from the header and not from wParam. A control that returns
    // TRUE has written its answer through result, so the parent's table is not consulted.
    if (header->hwndFrom && ReflectToChild(header->hwndFrom, WM_NOTIFY, WPARAM(header->idFrom), lParam, result))
        return TRUE;
    if (const MessageMap* map = GetMessageMap()) {
        if (const MessageEntry* entry = map->FindNotify(UINT(header->idFrom), header->code)) {
            *result = entry->handler(*this, WPARAM(header->idFrom), lParam, UINT(header->idFrom));
            return TRUE;
        }
    }
    return FALSE;
}

HBRUSH CWnd::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    LRESULT result = 0;
    const MSG* msg = CurrentThreadMessage();
    // The control gets the raw words of the current message, because dc, control and kind no
    // longer hold them in that form. If it accepts, its answer is used as the brush even when that
    // is null.
    if (control && msg && ReflectToChild(control->m_hWnd, msg->message, msg->wParam, msg->lParam, &result))
        return reinterpret_cast<HBRUSH>(result);
    (void)dc;
    (void)kind;
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item)
{
    LRESULT result = 0;
    // For a menu item hwndItem holds a menu handle, not a window, so there is no control to ask
    // and the default takes it.
    if (item && item->CtlType != ODT_MENU &&
        ReflectToChild(item->hwndItem, WM_DRAWITEM, WPARAM(item->CtlID), reinterpret_cast<LPARAM>(item), &result))
        return;
    Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    LRESULT result = 0;
    if (item && item->CtlType != ODT_MENU) {
        // This structure carries no window handle, so the control has to be found among the
        // children by its id.
        if (CWnd* control = GetDlgItem(id)) {
            if (ReflectToChild(control->m_hWnd, WM_MEASUREITEM, WPARAM(id), reinterpret_cast<LPARAM>(item), &result))
                return;
        }
    }
    Default();
}

// FALSE leaves the message to the normal translation and dispatch; an override returns TRUE to
// swallow it.
BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}
