#include "CWnd.h"

#include <algorithm>
#include <map>

#include <QGuiApplication>
#include <QScreen>

#include "CDC.h"
#include "CWinApp.h"
#include "GdiObjects.h"
#include "MessagePump.h"
#include "WindowLayer.h"
#include "WindowSession.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

// Stand-ins for windows of other programs, one per handle, kept for the
// life of the program so that pointers handed out stay valid.
std::map<DWORD, std::unique_ptr<CWnd>> g_foreignWindows;

constexpr QSize kDefaultTopLevelSize(640, 480);
constexpr QPoint kDefaultTopLevelPlace(100, 100);

// An owned window is a dialog to the desktop, so that its owner becomes
// its transient parent (WM_TRANSIENT_FOR, which Qt writes only for dialog
// and tool windows): the window manager keeps it above its owner, minimises
// and restores it with the owner, and gives it the keyboard as the owner's.
Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle, bool owned)
{
    Qt::WindowFlags flags = (exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : (owned ? Qt::Dialog : Qt::Window);
    if (owned && !(exStyle & WS_EX_TOOLWINDOW) && (style & WS_CAPTION) == WS_CAPTION) {
        // A dialog's caption has only its close box unless asked for more.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if ((style & WS_CAPTION) != WS_CAPTION)
        flags |= Qt::FramelessWindowHint;
    if (exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

}

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_hWnd && WindowLayer::Find(m_hWnd) == this)
        DestroyWindow();
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    return WindowLayer::Find(window);
}

CWnd* CWnd::FromHandle(HWND window)
{
    if (!window)
        return nullptr;
    if (CWnd* own = WindowLayer::Find(window))
        return own;
    std::unique_ptr<CWnd>& standIn = g_foreignWindows[HandleValue(window)];
    if (!standIn) {
        standIn = std::make_unique<CWnd>();
        standIn->m_hWnd = window;
    }
    return standIn.get();
}

BOOL CWnd::SubclassWindow(HWND window)
{
    if (m_hWnd || !WindowLayer::IsUiThread())
        return FALSE;
    CWnd* current = WindowLayer::Find(window);
    if (!current || current == this || !current->m_state || current->m_state->destroying)
        return FALSE;
    m_state = std::move(current->m_state);
    m_state->window = this;
    m_hWnd = window;
    current->m_hWnd = nullptr;
    WindowLayer::Register(this);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    CWnd* item = parent ? parent->GetDlgItem(int(id)) : nullptr;
    return item && SubclassWindow(item->m_hWnd);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void*)
{
    return CreateEx(0, className, windowName, style, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, id, param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parentHandle, UINT_PTR idOrMenu, LPVOID param)
{
    if (m_hWnd || !WindowLayer::IsUiThread() || !MessagePump::Instance())
        return FALSE;

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hMenu = reinterpret_cast<void*>(idOrMenu);
    cs.hwndParent = parentHandle;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = LONG(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!PreCreateWindow(cs))
        return FALSE;
    style = DWORD(cs.style);

    WindowState* parent = WindowLayer::StateOf(cs.hwndParent);
    bool child = (style & WS_CHILD) != 0;
    if (child && !parent)
        return FALSE;   // a child window needs a parent of this program
    if (cs.hwndParent && !parent)
        return FALSE;   // an owner in another program is not supported

    auto state = std::make_unique<WindowState>();
    state->window = this;
    state->style = style & ~WS_VISIBLE;
    state->exStyle = cs.dwExStyle;
    state->className = cs.lpszClass ? std::u16string(cs.lpszClass) : std::u16string();
    state->title = cs.lpszName ? std::u16string(cs.lpszName) : std::u16string();
    state->id = child ? UINT(reinterpret_cast<UINT_PTR>(cs.hMenu)) : 0;
    state->enabled = (style & WS_DISABLED) == 0;
    state->topmost = (cs.dwExStyle & WS_EX_TOPMOST) != 0;
    state->font = nullptr;

    QPoint place(cs.x, cs.y);
    QSize size(cs.cx, cs.cy);
    if (!child) {
        if (cs.x == CW_USEDEFAULT)
            place = kDefaultTopLevelPlace;
        if (cs.cx == CW_USEDEFAULT)
            size = kDefaultTopLevelSize;
    }
    state->rect = QRect(place, QSize(std::max(size.width(), 0), std::max(size.height(), 0)));
    state->restoreRect = state->rect;

    if (child) {
        state->parent = cs.hwndParent;
    } else if (parent) {
        state->owner = WindowLayer::TopLevelOf(cs.hwndParent);
    }

    // The window's entry, its first show and the windows its creation makes
    // reach other programs at once, when the creation is over.
    HeldWindowReports held;
    DWORD handle = CurrentWindowSession().RegisterWindow(WindowLayer::FactsOf(*state));
    if (!handle)
        return FALSE;
    state->handle = HandleFromValue(handle);
    m_hWnd = state->handle;

    // The widget: a child widget of the parent's, or a top-level widget
    // owned by the owner's so the desktop keeps it above its owner.
    WindowState* ownerState = WindowLayer::StateOf(state->owner);
    QWidget* parentWidget = child ? parent->widget.data() : (ownerState ? ownerState->widget.data() : nullptr);
    Qt::WindowFlags flags = child ? Qt::Widget : TopLevelFlags(style, cs.dwExStyle, ownerState != nullptr);
    state->widget = new WindowWidget(m_hWnd, parentWidget, flags);
    // A child widget not hidden explicitly would show with its parent's,
    // whatever the window's style; it shows when the window is shown.
    if (child)
        state->widget->hide();
    state->widget->setGeometry(state->rect);
    state->widget->setWindowTitle(QString::fromStdU16String(state->title));

    WindowState* raw = state.get();
    m_state = std::move(state);
    WindowLayer::Register(this);

    // Stacking: a new child goes below its siblings, so creation order is
    // stacking order from the top (and tab order); a new top-level window
    // goes above the others of its group.
    if (child) {
        parent->children.push_back(m_hWnd);
        raw->widget->lower();
        if (parent->control)
            parent->control->lower();
    } else {
        auto& order = WindowLayer::TopLevels();
        auto firstOfGroup = std::find_if(order.begin(), order.end(), [&](HWND other) {
            WindowState* otherState = WindowLayer::StateOf(other);
            return otherState && (raw->topmost || !otherState->topmost);
        });
        order.insert(firstOfGroup, m_hWnd);
    }

    WindowLayer::ResizeSurface(*raw);

    HWND self = m_hWnd;
    if (WindowLayer::Send(self, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (WindowLayer::Find(self) == this)
            DestroyWindow();
        return FALSE;
    }
    if (WindowLayer::Find(self) != this)
        return FALSE;   // destroyed by its own WM_CREATE handler

    WindowLayer::Send(self, WM_SIZE, SIZE_RESTORED, MAKELPARAM(raw->rect.width(), raw->rect.height()));
    WindowLayer::Send(self, WM_MOVE, 0, MAKELPARAM(raw->rect.x(), raw->rect.y()));
    if (WindowLayer::Find(self) == this && (style & WS_VISIBLE))
        ShowWindow(child ? SW_SHOWNA : SW_SHOW);
    return WindowLayer::Find(self) == this;
}

namespace {

void SendDestroyTree(HWND window)
{
    WindowState* state = WindowLayer::StateOf(window);
    if (!state)
        return;
    WindowLayer::Send(window, WM_DESTROY, 0, 0);
    state = WindowLayer::StateOf(window);
    if (!state)
        return;
    std::vector<HWND> children = state->children;
    for (HWND child : children)
        SendDestroyTree(child);
}

void FinishDestroyTree(HWND window, bool rootOfTree)
{
    CWnd* object = WindowLayer::Find(window);
    if (!object)
        return;
    std::vector<HWND> children = object->State()->children;
    for (HWND child : children)
        FinishDestroyTree(child, false);
    WindowLayer::Send(window, WM_NCDESTROY, 0, 0);
    object = WindowLayer::Find(window);
    if (!object)
        return;
    WindowState* state = object->State();

    WindowLayer::KillAllTimers(window);
    if (WindowLayer::Focus() == window)
        WindowLayer::SetFocus(nullptr);
    if (WindowLayer::Capture() == window)
        WindowLayer::SetCapture(nullptr);
    if (WindowLayer::Active() == window)
        WindowLayer::ActivateAfter(window);

    if (state->IsChild()) {
        if (WindowState* parent = WindowLayer::StateOf(state->parent)) {
            auto& siblings = parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
        }
    } else {
        auto& order = WindowLayer::TopLevels();
        order.erase(std::remove(order.begin(), order.end(), window), order.end());
    }
    if (WindowWidget* widget = state->widget.data()) {
        widget->Detach();
        if (rootOfTree || !state->IsChild()) {
            widget->hide();
            widget->deleteLater();
        }
    }
    bool hadModalLoops = !state->modalLoops.empty();
    bool wasMain = WindowLayer::MainWindow() == window;
    WindowLayer::Unregister(window);
    CurrentWindowSession().UnregisterWindow(HandleValue(window));
    object->m_hWnd = nullptr;
    WindowLayer::ReleaseState(*object);
    if (hadModalLoops)
        WindowLayer::WakeLoops();
    if (wasMain) {
        // The application forgets its main window with the window: the
        // object may free itself below, and later readers of the main
        // window must find none rather than a freed one.
        if (CWinApp* application = AfxGetApp(); application && application->m_pMainWnd == object)
            application->m_pMainWnd = nullptr;
        WindowLayer::RequestQuit(0);
    }
    object->PostNcDestroy();
}

}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd || !m_state || m_state->destroying || !WindowLayer::IsUiThread())
        return FALSE;
    HWND self = m_hWnd;
    // Top-level windows owned by this one go first, as on the platform.
    std::vector<HWND> owned;
    for (HWND other : WindowLayer::TopLevels()) {
        WindowState* otherState = WindowLayer::StateOf(other);
        if (otherState && otherState->owner == self)
            owned.push_back(other);
    }
    for (HWND window : owned) {
        if (CWnd* object = WindowLayer::Find(window))
            object->DestroyWindow();
    }
    if (WindowLayer::Find(self) != this)
        return TRUE;

    // Mark the whole tree, so that nothing in it is shown, painted or
    // destroyed twice while the messages below run.
    std::function<void(HWND)> mark = [&](HWND window) {
        if (WindowState* state = WindowLayer::StateOf(window)) {
            state->destroying = true;
            for (HWND child : state->children)
                mark(child);
        }
    };
    mark(self);
    if (m_state->widget)
        m_state->widget->hide();
    HWND focus = WindowLayer::Focus();
    if (focus && WindowLayer::IsInside(self, focus))
        WindowLayer::SetFocus(nullptr);
    HWND capture = WindowLayer::Capture();
    if (capture && WindowLayer::IsInside(self, capture))
        WindowLayer::SetCapture(nullptr);

    // WM_DESTROY reaches the window before its children; WM_NCDESTROY
    // reaches the children first.
    SendDestroyTree(self);
    FinishDestroyTree(self, true);
    return TRUE;
}
