/*
 * Carries a window's state over to the desktop: size limits, title, owner, offered functions and
 * activation. Each entry point acts on a top-level widget and returns early for a child or a
 * missing one. What Qt has no call for is written straight to X11 properties, guarded twice:
 * JV_HAVE_XCB decides at build time whether that code exists, and OnX11 decides at run time
 * whether it applies. BeforeShow has to run before the window is mapped, because the states it
 * adds are merged by Qt at mapping.
 */
#include "DesktopHints.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QWindow>

#include "CWnd.h"
#include "WindowLayer.h"
#include "WindowWidget.h"

#if JV_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

#if JV_HAVE_XCB
// Waits for the server's answer, so callers on repeated paths keep the atom in a static. The 0
// asks the server to create a name it doesn't know yet; XCB_ATOM_NONE therefore means the request
// failed.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    xcb_atom_t atom = reply->atom;
    // xcb allocates replies with malloc and leaves them to the caller, so the atom is copied out
    // first.
    std::free(reply);
    return atom;
}

// Null without an application object or when Qt runs on another platform plugin; callers treat
// that as nothing to do.
xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Adds a state to the unmapped window's _NET_WM_STATE; Qt merges its own
// states into what the property holds when it maps the window.
void AddNetState(QWidget& widget, const char* name)
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return;
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t added = Atom(connection, name);
    if (state == XCB_ATOM_NONE || added == XCB_ATOM_NONE)
        return;
    // winId() creates the native window if there is none yet, so the property can be set before
    // the first show. Append mode keeps the states already listed.
    const auto window = xcb_window_t(widget.winId());
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 1, &added);
}

void KeepOutOfTaskbar(QWidget& widget)
{
    AddNetState(widget, "_NET_WM_STATE_SKIP_TASKBAR");
}

void SayModal(QWidget& widget)
{
    AddNetState(widget, "_NET_WM_STATE_MODAL");
}

// _MOTIF_WM_HINTS as the window's styles give them. Qt offers a frameless
// window every function, so kwin gave the skinned dialogs minimise and
// maximise buttons of its own.
void OfferStyledFunctions(QWidget& widget, DWORD style)
{
    xcb_connection_t* connection = Connection();
    // Checks for the native handle first, because the winId() call below would otherwise create
    // the window as a side effect.
    if (!connection || !widget.windowHandle() || !widget.windowHandle()->handle())
        return;
    static const xcb_atom_t motifHints = Atom(connection, "_MOTIF_WM_HINTS");
    if (motifHints == XCB_ATOM_NONE)
        return;
    // The same idea has different bits in the two fields: minimise is 1 << 3 among the functions
    // but 1 << 5 among the decorations. The constants must not be mixed.
    constexpr std::uint32_t kFunctionsGiven = 1u << 0;
    constexpr std::uint32_t kDecorationsGiven = 1u << 1;
    constexpr std::uint32_t kResize = 1u << 1, kMove = 1u << 2, kMinimize = 1u << 3, kMaximize = 1u << 4,
                            kClose = 1u << 5;
    constexpr std::uint32_t kBorder = 1u << 1, kResizeHandle = 1u << 2, kTitle = 1u << 3, kMenu = 1u << 4,
                            kMinimizeButton = 1u << 5, kMaximizeButton = 1u << 6;
    std::uint32_t functions = kMove | kClose;
    std::uint32_t decorations = 0;
    if (style & WS_THICKFRAME)
        functions |= kResize;
    if (style & WS_MINIMIZEBOX)
        functions |= kMinimize;
    if (style & WS_MAXIMIZEBOX)
        functions |= kMaximize;
    // WS_CAPTION is made of two style bits, so a plain non-zero test would also accept a window
    // with just a border. Example: WS_CAPTION with WS_MINIMIZEBOX gives functions 4 + 32 + 8 = 44
    // and decorations 2 + 8 + 16 + 32 = 58. Without a caption decorations stay 0, and as the flag
    // below marks the field as given, that means none at all.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        decorations = kBorder | kTitle | kMenu;
        if (style & WS_THICKFRAME)
            decorations |= kResizeHandle;
        if (style & WS_MINIMIZEBOX)
            decorations |= kMinimizeButton;
        if (style & WS_MAXIMIZEBOX)
            decorations |= kMaximizeButton;
    }
    // flags, functions, decorations, input mode, status.
    const std::uint32_t hints[5] = {kFunctionsGiven | kDecorationsGiven, functions, decorations, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(widget.winId()), motifHints, motifHints, 32,
                        5, hints);
    xcb_flush(connection);
}

// Qt never leaves a window's name empty: it writes the program's name
// instead, which the window manager shows as the caption.
void ClearDesktopName(QWidget& widget)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !widget.windowHandle() || !widget.windowHandle()->handle())
        return;
    xcb_connection_t* connection = x11->connection();
    static const xcb_atom_t netName = Atom(connection, "_NET_WM_NAME");
    static const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    const auto window = xcb_window_t(widget.winId());
    // Replacing with zero elements leaves the property present but empty. Both the old and the
    // UTF-8 name are emptied, since a window manager may read either.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    if (netName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netName, utf8, 8, 0, nullptr);
    xcb_flush(connection);
}
// _NET_ACTIVE_WINDOW for the mapped window, as a pager sends it; false
// where no window manager takes it.
bool AskActivation(QWidget& widget)
{
    xcb_connection_t* connection = Connection();
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!connection || !x11 || !widget.windowHandle() || !widget.windowHandle()->handle())
        return false;
    static const xcb_atom_t activeWindow = Atom(connection, "_NET_ACTIVE_WINDOW");
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (activeWindow == XCB_ATOM_NONE || !screens.rem)
        return false;
    // Marks the request as coming from a pager, that is from direct user action, which window
    // managers commonly grant more readily than one from an application.
    constexpr std::uint32_t kFromPager = 2;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(widget.winId());
    event.type = activeWindow;
    event.data.data32[0] = kFromPager;
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Goes to the root window with the substructure masks, which is how a window manager receives
    // such requests. The true returned below says the message was sent, not that the window became
    // active.
    xcb_send_event(connection, 0, screens.data->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    return true;
}
#else
bool AskActivation(QWidget&) { return false; }
void KeepOutOfTaskbar(QWidget&) {}
void SayModal(QWidget&) {}
void OfferStyledFunctions(QWidget&, DWORD) {}
void ClearDesktopName(QWidget&) {}
#endif

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

}

void DesktopHints::BeforeShow(WindowState& state)
{
    WindowWidget* widget = state.widget.data();
    if (!widget || !widget->isWindow())
        return;
    HWND handle = state.handle;
    MINMAXINFO info{};
    info.ptMinTrackSize = {1, 1};
    info.ptMaxTrackSize = {32767, 32767};
    WindowLayer::Send(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The message runs the window's own handler, which may destroy the window or replace its
    // widget. The address is compared first, so a state that is gone is not read.
    if (WindowLayer::StateOf(handle) != &state || state.widget != widget)
        return;
    const QSize smallest(std::max(int(info.ptMinTrackSize.x), 1), std::max(int(info.ptMinTrackSize.y), 1));
    // A fixed size wins over the minimum the handler gave. For other windows a minimum left at 1 x
    // 1 counts as no wish, and the widget keeps its own.
    if (state.HasFixedSize())
        BeforeResize(state, state.rect.size());
    else if (widget->minimumSize() != smallest && smallest != QSize(1, 1))
        widget->setMinimumSize(smallest);
    if (state.title.empty() && OnX11()) {
        // Creates the native window, without which ClearDesktopName returns without doing
        // anything.
        widget->winId();
        ClearDesktopName(*widget);
    }
    // Everything from here on is for owned windows; one without an owner keeps its taskbar entry
    // and Qt's own hints.
    WindowState* owner = WindowLayer::StateOf(state.owner);
    if (!owner || !owner->widget)
        return;
    // Qt ties a window to its owner's native window when it makes its own;
    // an owner not yet made then had none to give.
    QWindow* native = widget->windowHandle();
    if (!native || !native->transientParent()) {
        owner->widget->winId();
        widget->winId();
        native = widget->windowHandle();
        if (native && owner->widget->windowHandle())
            native->setTransientParent(owner->widget->windowHandle());
    }
    if (!OnX11())
        return;
    // Comes before the function hints: its winId() call makes sure of the native window that
    // OfferStyledFunctions requires.
    KeepOutOfTaskbar(*widget);
    OfferStyledFunctions(*widget, state.style);
    if (state.modal)
        SayModal(*widget);
}

// The limits have to move before the size does, because Qt clamps a resize to them: a window fixed
// at 300 x 200 would stay there when asked for 400 x 250. An empty size is ignored, so the window
// is never pinned to nothing.
void DesktopHints::BeforeResize(WindowState& state, const QSize& size)
{
    WindowWidget* widget = state.widget.data();
    if (!widget || !widget->isWindow() || !state.HasFixedSize() || size.isEmpty())
        return;
    if (widget->minimumSize() != size || widget->maximumSize() != size)
        widget->setFixedSize(size);
}

// Rewrites the function hints from the current style, for owned windows only, matching those
// BeforeShow gives them to.
void DesktopHints::AfterFlagsChange(WindowState& state)
{
    WindowWidget* widget = state.widget.data();
    if (widget && widget->isWindow() && state.owner && OnX11())
        OfferStyledFunctions(*widget, state.style);
}

void DesktopHints::ShowTitle(WindowState& state)
{
    WindowWidget* widget = state.widget.data();
    if (!widget || !widget->isWindow())
        return;
    // Has to precede the clearing below, since setting an empty title is what makes Qt write the
    // program's name.
    widget->setWindowTitle(QString::fromStdU16String(state.title));
    if (state.title.empty() && OnX11())
        ClearDesktopName(*widget);
}

void DesktopHints::PassActivation(WindowState& state)
{
    WindowWidget* widget = state.widget.data();
    if (!widget || !widget->isWindow() || !widget->isVisible())
        return;
    // On a bare server no window manager answers: the program's own
    // request sets the focus itself.
    if (!OnX11() || !widget->isActiveWindow())
        widget->RequestActivation();
    // Sent even when Qt already counts the window as active, so a window manager that sees it
    // differently still gets the request.
    if (OnX11())
        AskActivation(*widget);
}
