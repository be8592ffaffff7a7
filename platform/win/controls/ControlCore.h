// The behaviour of one control window: what the control's own window
// procedure does with the messages its class handles. It lives as a child
// object of the window's Qt widget, so it belongs to the window and not to
// the C++ object that wraps it: a window made by one object and taken over
// by another (SubclassDlgItem) keeps its items, check state and text.
//
// A control that the user types into or selects in carries a real Qt widget
// filling its window, given to the layer with WindowLayer::AttachControl
// (which keeps it filling the window, lets the layer's focus follow the Qt
// focus, and draws it in captures). Input reaches that widget only as the
// window's messages: the widget's own mouse and key events are routed
// through the layer (capture, hit testing, pre-translation, the dialog keys), and the
// control's handling of WM_LBUTTONDOWN, WM_KEYDOWN, WM_CHAR ... hands them
// back to the widget, so messages sent by code and real input behave alike.
// Text composed by an input method goes to the widget directly.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "WindowMessages.h"

class CWnd;
struct WindowState;

// The colours a parent gave through WM_CTLCOLOR.
struct ControlColours {
    COLORREF text = 0;
    COLORREF background = 0;
    bool transparent = false;   // a hollow brush or a transparent background mode
};

class ControlCore : public QObject {
public:
    explicit ControlCore(HWND window);
    ~ControlCore() override;

    // The core of a control window of this program; null for other windows.
    static ControlCore* Of(HWND window);
    template <class Core>
    static Core* As(HWND window) { return dynamic_cast<Core*>(Of(window)); }

    HWND Window() const { return m_window; }
    WindowState* State() const;
    UINT Id() const;
    DWORD Style() const;
    HWND Parent() const;
    QWidget* Inner() const { return m_inner; }
    // The window's widget, where AttachWidget places the inner widget. An
    // inner widget made in it from the start is never a window of its own:
    // one made without a parent is, until its move into the window settles
    // its whole tree again.
    QWidget* Host() const { return qobject_cast<QWidget*>(parent()); }

    // The class's handling of a message; false leaves it to the default
    // processing of every window.
    virtual bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Tells the parent: WM_COMMAND with the id and `code`, the control as lParam.
    void NotifyCommand(UINT code);
    // Tells the parent through WM_NOTIFY; fills the header's sender and id.
    LRESULT NotifyParent(NMHDR* header);
    LRESULT NotifyParent(UINT code);
    // Asks the parent for the control's colours with this WM_CTLCOLOR...
    // message, on a device context of the control.
    ControlColours AskColours(UINT ctlColorMessage);
    // Asks and puts the answer on the Qt widget.
    void RefreshColours();

protected:
    // Makes `inner` the widget filling the window.
    void AttachWidget(QWidget* inner);
    // The WM_CTLCOLOR message this class asks with.
    virtual UINT ColourMessage() const { return WM_CTLCOLORSTATIC; }
    // A change made by code rather than by the user: the notifications
    // that only user actions give are held back while one is alive.
    class CodeChange {
    public:
        explicit CodeChange(ControlCore& core) : m_core(core) { ++m_core.m_codeChanges; }
        ~CodeChange() { --m_core.m_codeChanges; }
        CodeChange(const CodeChange&) = delete;
        CodeChange& operator=(const CodeChange&) = delete;

    private:
        ControlCore& m_core;
    };
    bool InCodeChange() const { return m_codeChanges > 0; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchInput(QObject* object);
    bool RouteQtInput(QWidget* widget, QEvent* event);
    void ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void ForwardKey(UINT message, WPARAM wParam);

    HWND m_window;
    QPointer<QWidget> m_inner;
    int m_codeChanges = 0;
    bool m_forwarding = false;
};
