// CWnd: the class library's window. Each CWnd that has been created owns a
// Qt widget (a child widget for WS_CHILD windows, a top-level widget
// otherwise) and a 32-bit handle from the window session. Messages reach it
// through WindowProc, which looks the message up in the class's message
// table (MessageMap.h) and otherwise calls the virtual handler for it;
// handlers that are not overridden call Default(), the layer's default
// processing (DefWindowProc).
//
// A control class that wants a real Qt control under its window (so that
// typing, selection, input methods and the clipboard work natively) hands
// the widget to WindowLayer::AttachControl (WindowLayer.h) after creation.
//
// Windows live on the user-interface thread (the thread of the Qt
// application object). SendMessage and PostMessage may be called from any
// thread; everything else only from the user-interface thread.
#pragma once

#include <memory>

#include "CString.h"
#include "Geometry.h"
#include "MessageMap.h"
#include "WindowMessages.h"
#include "WindowStyles.h"

class CDC;
class CFont;
struct HRGN__;
using HRGN = HRGN__*;
struct HICON__;
using HICON = HICON__*;
struct PAINTSTRUCT;
struct WindowState;

using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD time);

// The default position or size of a top-level window.
constexpr int CW_USEDEFAULT = int(0x80000000);

// GetWindow relations.
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The window object of a handle: a window of this program, or for a
    // window of another program a stand-in that lives as long as the
    // program and forwards what it is asked through the window session.
    static CWnd* FromHandle(HWND window);
    // Only windows of this program; nullptr otherwise.
    static CWnd* FromHandlePermanent(HWND window);

    // Creation and destruction.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, void* context = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, UINT_PTR idOrMenu, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();
    // Takes over a window of this program made through another object (a
    // control made from a dialog template): from now on its messages reach
    // this object's handlers, and the other object has no window.
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called last when the window has gone; a class that lives on the heap
    // alone may delete itself here.
    virtual void PostNcDestroy();

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Offered every queued message for this window or a child before it is
    // dispatched; TRUE means it was handled and goes no further.
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Runs the table entry or virtual handler for a message; FALSE when the
    // class handles it neither way.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A control's own handling of a notification it sent its parent
    // (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR...):
    // the parent offers it to the control first; TRUE means handled.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual const MessageMap* GetMessageMap() const;
    // The default processing of the message being handled.
    LRESULT Default();
    // The message this thread is handling (the innermost one).
    static const MSG* GetCurrentMessage();

    // Modal loops: RunModalLoop handles messages until EndModalLoop is
    // called for this window and returns its result; -1 when the window goes
    // or the program is asked to end first. Loops nest.
    int RunModalLoop();
    void EndModalLoop(int result);
    bool IsInModalLoop() const;

    // Position, size and stacking.
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags);
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);
    BOOL BringWindowToTop();
    BOOL SetForegroundWindow();
    BOOL IsIconic() const;
    BOOL IsZoomed() const;

    // Visibility, input state and relations.
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    CWnd* GetTopLevelParent() const;
    BOOL IsChild(const CWnd* window) const;
    CWnd* GetWindow(UINT relation) const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    CWnd* ChildWindowFromPoint(POINT clientPoint) const;

    // Text and font.
    void SetWindowText(LPCTSTR text);
    int GetWindowText(LPTSTR buffer, int capacity) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    // The window's big or small icon (WM_SETICON); the previous one.
    HICON SetIcon(HICON icon, BOOL big);
    HICON GetIcon(BOOL big) const;
    CFont* GetFont() const;

    // Styles.
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

    // The window's region (WindowRegions.h); the window owns the handle.
    int SetWindowRgn(HRGN region, BOOL redraw);
    int GetWindowRgn(HRGN region) const;

    // Painting.
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, void* region = nullptr, UINT flags = 0x0105);
    BOOL GetUpdateRect(LPRECT rect, BOOL erase = FALSE);
    CDC* BeginPaint(PAINTSTRUCT* paint);
    void EndPaint(PAINTSTRUCT* paint);
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* dc);

    // Timers.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // The layer's record of the window; for the layer's own use.
    WindowState* State() const { return m_state.get(); }

protected:
    // The virtual handlers, one per message, with the parameters unpacked.
    virtual int OnCreate(LPCREATESTRUCT cs);
    virtual void OnDestroy();
    virtual void OnNcDestroy();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual void OnSize(UINT type, int width, int height);
    virtual void OnMove(int x, int y);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnRButtonDblClk(UINT flags, CPoint point);
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint);
    virtual void OnMouseLeave();
    virtual BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
    virtual void OnChar(UINT character, UINT repeat, UINT flags);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnClose();
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual void OnActivate(UINT state, CWnd* other, BOOL minimized);
    virtual void OnEnable(BOOL enable);
    virtual LRESULT OnNcHitTest(CPoint screenPoint);
    virtual void OnNcLButtonDown(UINT hitTest, CPoint screenPoint);
    virtual void OnNcLButtonDblClk(UINT hitTest, CPoint screenPoint);
    virtual void OnSysCommand(UINT id, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void OnGetMinMaxInfo(MINMAXINFO* info);
    virtual void OnHotKey(UINT id, UINT modifiers, UINT virtualKey);
    virtual BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);
    virtual void OnSetFocus(CWnd* oldWindow);
    virtual void OnKillFocus(CWnd* newWindow);
    virtual void OnCaptureChanged(CWnd* newCapture);
    virtual HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    virtual void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    virtual void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);

    // Offers a notification from `control` to the control itself first.
    BOOL ReflectToChild(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

private:
    friend struct WindowLayer;
    std::unique_ptr<WindowState> m_state;
};

// PAINTSTRUCT as BeginPaint fills it; hdc is the paint device context.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;
