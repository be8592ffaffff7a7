/*
 * Passes input, focus, size, font and colours between a control's window and the Qt widget that
 * fills it. Mouse and key events that Qt delivers to the widget are caught in eventFilter and sent
 * into the window layer as messages by RouteQtInput; when such a message reaches WindowProc,
 * ForwardMouse or ForwardKey builds a fresh Qt event and sends it to the widget. The m_forwarding
 * flag tells the two directions apart, so a copy is not routed a second time. Until AttachWidget
 * has set the inner widget, WindowProc declines each message. Notifications and colour requests go
 * the other way, to the parent window.
 */
#include "ControlCore.h"

#include <algorithm>
#include <unordered_map>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "CDC.h"
#include "SystemColours.h"
#include "CWnd.h"
#include "GdiObjects.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowLayer.h"
#include "MouseMessages.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

const char* const kCoreName = "jv-control-core";

// The core of each control window, so that every call on a control reaches
// it without searching the window widget's children. Cores are made, found
// and destroyed on the interface thread only.
std::unordered_map<HWND, ControlCore*>& CoresByWindow()
{
    static std::unordered_map<HWND, ControlCore*> cores;
    return cores;
}

// Turns the MK_ flags of a mouse message's wParam into Qt buttons. Shift and Control bits in the
// same word are ignored here, since CurrentModifiers reads those from the key state.
Qt::MouseButtons ButtonsOf(WPARAM flags)
{
    Qt::MouseButtons buttons;
    if (flags & MK_LBUTTON)
        buttons |= Qt::LeftButton;
    if (flags & MK_RBUTTON)
        buttons |= Qt::RightButton;
    if (flags & MK_MBUTTON)
        buttons |= Qt::MiddleButton;
    return buttons;
}

Qt::KeyboardModifiers CurrentModifiers()
{
    Qt::KeyboardModifiers modifiers;
    // The high bit of GetKeyState means the key is down; the low bit is only the toggle state, so
    // testing for non-zero would be wrong.
    if (GetKeyState(int(VK_SHIFT)) & 0x8000)
        modifiers |= Qt::ShiftModifier;
    if (GetKeyState(int(VK_CONTROL)) & 0x8000)
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

// The Qt key of a virtual key that edits or moves without typing a
// character; letters and digits only count with Control held (the
// clipboard and select-all shortcuts). 0 for keys the characters carry.
int QtKeyOf(UINT virtualKey, bool control)
{
    switch (virtualKey) {
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_INSERT: return Qt::Key_Insert;
    default: break;
    }
    // Control+C arrives as 'C' (0x43) and becomes Qt::Key_C. Without Control the same key gives 0,
    // and ForwardKey leaves the letter to the WM_CHAR message.
    if (control && ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')))
        return int(virtualKey);   // Qt::Key_A.. and Qt::Key_0.. have the character codes
    return 0;
}

}

// Becoming a child of the window's widget makes Qt delete the core together with that widget. A
// later core for the same window replaces the earlier map entry. When the window has no widget,
// the core gets neither parent nor entry, so Of does not find it.
ControlCore::ControlCore(HWND window) : m_window(window)
{
    setObjectName(QLatin1String(kCoreName));
    if (WindowState* state = WindowLayer::StateOf(window); state && state->widget) {
        setParent(state->widget.data());
        CoresByWindow().insert_or_assign(window, this);
    }
}

ControlCore::~ControlCore()
{
    auto& cores = CoresByWindow();
    // The entry may already belong to a newer core of the same window, so it is erased only while
    // it still points to this one.
    if (auto found = cores.find(m_window); found != cores.end() && found->second == this)
        cores.erase(found);
}

ControlCore* ControlCore::Of(HWND window)
{
    WindowState* state = WindowLayer::StateOf(window);
    if (!state || !state->widget)
        return nullptr;
    const auto& cores = CoresByWindow();
    const auto found = cores.find(window);
    // Only the core living on the window's widget of now is the window's.
    return found != cores.end() && found->second->parent() == state->widget.data() ? found->second : nullptr;
}

WindowState* ControlCore::State() const
{
    // Looked up afresh on each call rather than kept, because the window's state can go while the
    // core still exists. The result may be null; Id, Style and Parent then answer 0 or null.
    return WindowLayer::StateOf(m_window);
}

UINT ControlCore::Id() const
{
    WindowState* state = State();
    return state ? state->id : 0;
}

DWORD ControlCore::Style() const
{
    WindowState* state = State();
    return state ? state->style : 0;
}

HWND ControlCore::Parent() const
{
    WindowState* state = State();
    return state ? state->parent : nullptr;
}

void ControlCore::NotifyCommand(UINT code)
{
    // The id goes in the low word of wParam and the code in the high word, so only 16 bits of each
    // survive: id 1001 (0x03E9) with code 0x0300 gives 0x030003E9.
    HWND parent = Parent();
    if (parent)
        WindowLayer::Send(parent, WM_COMMAND, MAKEWPARAM(int(Id()), int(code)), LPARAM(HandleValue(m_window)));
}

LRESULT ControlCore::NotifyParent(NMHDR* header)
{
    HWND parent = Parent();
    if (!parent || !header)
        return 0;
    // Callers set just the code. The header may be the first member of a larger structure such as
    // NMTREEVIEW, whose further fields the parent reaches through the same pointer. With no parent
    // the result is 0, the same as an answer of 0 from one.
    header->hwndFrom = m_window;
    header->idFrom = Id();
    return WindowLayer::Send(parent, WM_NOTIFY, WPARAM(Id()), reinterpret_cast<LPARAM>(header));
}

LRESULT ControlCore::NotifyParent(UINT code)
{
    // The header lives on this stack frame, so a parent must not keep the pointer after its
    // handler returns.
    NMHDR header{};
    header.code = code;
    return NotifyParent(&header);
}

ControlColours ControlCore::AskColours(UINT ctlColorMessage)
{
    ControlColours colours;
    CWnd* window = CWnd::FromHandlePermanent(m_window);
    HWND parent = Parent();
    if (!window || !parent)
        return colours;
    // The parent only sets colours and a mode on the context it is given,
    // so a memory context serves: a window context would build the
    // control's pixel surface (copying its parent's pixels into it) and mark
    // it all changed again, at every paint, only to be asked its colours.
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return colours;
    // Edit and list box messages start from the window colour, the other controls from the button
    // face, and this default is what shows when the parent sets nothing.
    bool editLike = ctlColorMessage == WM_CTLCOLOREDIT || ctlColorMessage == WM_CTLCOLORLISTBOX;
    // What the parent does not set stays as the platform's defaults.
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(editLike ? COLOR_WINDOW : COLOR_BTNFACE));
    dc.SetBkMode(OPAQUE);
    LRESULT answer = WindowLayer::Send(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc.m_hDC),
                                       LPARAM(HandleValue(m_window)));
    // The colours are read back after the send because the parent gives them by changing the
    // context.
    colours.text = dc.GetTextColor();
    colours.background = dc.GetBkColor();
    colours.transparent = dc.GetBkMode() == TRANSPARENT;
    // A returned brush outranks the background colour set on the context: with SetBkColor white
    // and a grey brush returned, the background is grey. A null brush instead makes the control
    // transparent, and without a live brush the context's colour stands.
    if (auto* brush = LiveGdiObjectAs<HBRUSH__>(reinterpret_cast<HGDIOBJ>(answer), GdiKind::Brush)) {
        if (brush->style == BS_NULL)
            colours.transparent = true;
        else
            colours.background = brush->colour;
    }
    return colours;
}

void ControlCore::RefreshColours()
{
    if (!m_inner)
        return;
    ControlColours colours = AskColours(ColourMessage());
    auto qtColour = [](COLORREF colour, int alpha) {
        return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour), alpha);
    };
    QPalette palette = m_inner->palette();
    QColor text = qtColour(colours.text, 255);
    // Transparency is expressed as alpha 0 on the background roles, so the colour itself is kept
    // but nothing is painted with it.
    QColor background = qtColour(colours.background, colours.transparent ? 0 : 255);
    bool changed = false;
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        // Comparing the Active group is enough, as setColor without a group writes the role for
        // all groups at once.
        if (palette.color(QPalette::Active, role) != text) {
            palette.setColor(role, text);
            changed = true;
        }
    }
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button}) {
        if (palette.color(QPalette::Active, role) != background) {
            palette.setColor(role, background);
            changed = true;
        }
    }
    // Setting an unchanged palette would repaint the widget and ask again.
    if (changed)
        m_inner->setPalette(palette);
}

void ControlCore::AttachWidget(QWidget* inner)
{
    WindowState* state = State();
    if (!state || !state->widget || !inner)
        return;
    m_inner = inner;
    // The layer keeps the widget filling the window, lets the layer's focus
    // follow the Qt focus into it, and draws it in the window's captures.
    if (!WindowLayer::AttachControl(m_window, inner))
        return;
    // Enabled state and font are copied from the window's state because WM_ENABLE and WM_SETFONT
    // messages that came before this point were declined by WindowProc, which had no inner widget
    // yet.
    inner->setEnabled(state->enabled);
    if (auto* font = LiveGdiObjectAs<HFONT__>(reinterpret_cast<HGDIOBJ>(state->font), GdiKind::Font))
        inner->setFont(font->QtFont());
    // The host is filtered too, so that a forwarded event climbing out of the inner widget can be
    // stopped there.
    state->widget->installEventFilter(this);
    WatchInput(inner);
    RefreshColours();
}

void ControlCore::WatchInput(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Pop-up parts (a drop-down list, a context menu) are windows of their
    // own that the layer does not know; they keep Qt's own input.
    if (!widget || widget->isWindow())
        return;
    // Installing the same filter on an object twice does not make it run twice, so a widget may be
    // met both here and through ChildAdded.
    widget->installEventFilter(this);
    for (QObject* child : widget->children())
        WatchInput(child);
}

bool ControlCore::eventFilter(QObject* watched, QEvent* event)
{
    // Parts that the inner widget creates later, such as an editor or a scroll bar, are watched
    // from the moment they are added. Children added to the host are left alone, as they are not
    // parts of the inner widget.
    if (event->type() == QEvent::ChildAdded && watched != static_cast<QObject*>(parent())) {
        WatchInput(static_cast<QChildEvent*>(event)->child());
        return false;
    }
    if (m_forwarding) {
        // Input the widget did not take would climb to the window's own
        // widget and come back as a message again: it stops here.
        WindowState* state = State();
        return state && watched == state->widget.data();
    }
    if (watched == parent())
        return false;   // the window's own widget routes its input itself
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && RouteQtInput(widget, event);
}

// Returning true keeps the event from the Qt widget, which will see only the copy that comes back
// through WindowProc. Events other than mouse, wheel and key return false and take Qt's usual
// course.
bool ControlCore::RouteQtInput(QWidget* widget, QEvent* event)
{
    HWND topLevel = WindowLayer::TopLevelOf(m_window);
    WindowState* top = WindowLayer::StateOf(topLevel);
    auto layerScreenPoint = [&](QPointF local) {
        QPoint global = widget->mapToGlobal(local.toPoint());
        // The layer's screen position is built from the top-level window's own rectangle, not from
        // where Qt shows it: with that rectangle at (100, 50) and the pointer at (30, 20) inside
        // the top widget, the result is (130, 70).
        return top && top->widget ? top->rect.topLeft() + top->widget->mapFromGlobal(global) : global;
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        UINT message = WM_MOUSEMOVE;
        if (event->type() != QEvent::MouseMove) {
            UINT down = ButtonDownMessage(mouse->button());
            if (!down)
                return true;
            // For each button the down, up and double-click messages have consecutive numbers:
            // WM_LBUTTONDOWN is 0x0201, WM_LBUTTONUP 0x0202 and WM_LBUTTONDBLCLK 0x0203.
            message = event->type() == QEvent::MouseButtonPress     ? down
                      : event->type() == QEvent::MouseButtonRelease ? down + 1
                                                                    : down + 2;
        }
        WindowLayer::RouteMouse(topLevel, layerScreenPoint(mouse->position()), message,
                                MouseKeyFlags(mouse->buttons(), mouse->modifiers()), 0, mouse->timestamp());
        return true;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // The message carries the wheel delta in 16 signed bits. Clamping first turns 40000 into
        // 32767, where a bare cast would wrap to -25536 and scroll the other way.
        short delta = short(std::clamp(wheel->angleDelta().y(), -32768, 32767));
        WindowLayer::RouteMouse(topLevel, layerScreenPoint(wheel->position()), WM_MOUSEWHEEL,
                                MouseKeyFlags(wheel->buttons(), wheel->modifiers()), delta, wheel->timestamp());
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        bool down = event->type() == QEvent::KeyPress;
        UINT virtualKey = VirtualKeyFromQtKey(key->key(), key->modifiers() & Qt::KeypadModifier);
        std::u16string text = down ? key->text().toStdU16String() : std::u16string();
        // A character without a virtual key is still routed for its text. A key with neither is
        // swallowed, and a release carries no text.
        if (virtualKey || !text.empty())
            WindowLayer::RouteKey(virtualKey, down, key->isAutoRepeat(), key->modifiers() & Qt::AltModifier, text);
        return true;
    }
    default:
        return false;
    }
}

void ControlCore::ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The coordinates are taken as signed values, because a captured drag can leave the window to
    // the left or above: a low word of 0xFFFB means x = -5. Wheel messages carry screen
    // coordinates, the other mouse messages client ones, hence the conversion below.
    QPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (message == WM_MOUSEWHEEL) {
        POINT client{point.x(), point.y()};
        ::ScreenToClient(m_window, &client);
        point = QPoint(client.x, client.y);
    }
    // The inner widget sits at the window's origin, so client points are its own points. The event
    // goes to the child under the point, with the position mapped into that child, or to the inner
    // widget itself when there is none.
    QWidget* target = m_inner->childAt(point);
    if (!target || target->isWindow())
        target = m_inner;
    QPointF local = target->mapFrom(m_inner.data(), point);
    QPointF global = m_inner->mapToGlobal(point);
    Qt::KeyboardModifiers modifiers = CurrentModifiers();

    QPointer<QWidget> guard(target);
    // While this is set, eventFilter lets the copy reach the widget instead of routing it into the
    // layer again, which would go round without end.
    m_forwarding = true;
    if (message == WM_MOUSEWHEEL) {
        QWheelEvent wheel(local, global, QPoint(), QPoint(0, GET_WHEEL_DELTA_WPARAM(wParam)),
                          ButtonsOf(LOWORD(DWORD(wParam))), modifiers, Qt::NoScrollPhase, false);
        if (ulong time = WindowLayer::RoutedInputTime())
            wheel.setTimestamp(time);
        QApplication::sendEvent(target, &wheel);
    } else {
        QEvent::Type type = QEvent::MouseMove;
        Qt::MouseButton button = Qt::NoButton;
        switch (message) {
        case WM_LBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
        case WM_LBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
        case WM_LBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::LeftButton; break;
        case WM_RBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::RightButton; break;
        case WM_RBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
        case WM_RBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::RightButton; break;
        default: break;
        }
        Qt::MouseButtons buttons = ButtonsOf(wParam);
        // Qt expects a press to list its own button among those held. A message sent by code may
        // come with wParam 0, so the button is added here; for a release it must stay out.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            buttons |= button;
        QMouseEvent mouse(type, local, local, global, button, buttons, modifiers);
        // The copy carries the real event's time: Qt tells a double click
        // by the times of the presses its widgets saw.
        if (ulong time = WindowLayer::RoutedInputTime())
            mouse.setTimestamp(time);
        QApplication::sendEvent(target, &mouse);
    }
    m_forwarding = false;
}

void ControlCore::ForwardKey(UINT message, WPARAM wParam)
{
    // Key-down messages supply moving, editing and shortcut keys, and WM_CHAR supplies the text,
    // so nothing is typed twice: pressing A sends WM_KEYDOWN 'A', dropped by QtKeyOf, then WM_CHAR
    // 'a', which inserts the letter. Backspace and Return likewise come through WM_CHAR alone.
    Qt::KeyboardModifiers modifiers = CurrentModifiers();
    int key = 0;
    QString text;
    QEvent::Type type = message == WM_KEYUP ? QEvent::KeyRelease : QEvent::KeyPress;
    if (message == WM_CHAR) {
        auto character = char16_t(wParam);
        if (character == u'\b') {
            key = Qt::Key_Backspace;
        } else if (character == u'\r') {
            key = Qt::Key_Return;
            text = QStringLiteral("\r");
        } else if (character >= 0x20) {
            text = QString(QChar(character));
            // Typing replaces what Control would otherwise mean.
            modifiers &= ~Qt::ControlModifier;
        } else {
            // Other control characters are dropped: Control+C also produces character 3, but its
            // key-down message has already given the widget the shortcut.
            return;
        }
    } else {
        key = QtKeyOf(UINT(wParam), modifiers & Qt::ControlModifier);
        if (!key)
            return;
    }
    // In a widget made of several parts the key goes to the part that last took the focus. One
    // outside the inner widget's tree is not used.
    QWidget* target = m_inner->focusWidget();
    if (!target || (target != m_inner && !m_inner->isAncestorOf(target)))
        target = m_inner;
    m_forwarding = true;
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(target, &event);
    m_forwarding = false;
}

bool ControlCore::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The pointer is also null again once Qt has destroyed the inner widget, and messages then
    // fall to the default processing.
    if (!m_inner)
        return false;
    switch (message) {
    case WM_SIZE:
        // Width is in the low word and height in the high word: 0x00C80140 means 320 by 200. Size,
        // enabling, focus, font and paint return false after updating the widget, so the default
        // processing still does its share.
        m_inner->setGeometry(0, 0, LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam)));
        return false;
    case WM_ENABLE:
        m_inner->setEnabled(wParam != 0);
        return false;
    case WM_SETFOCUS:
        // The focus cue shows however the focus came (Qt's styles draw it
        // only after keyboard moves, and the layer moves the focus itself).
        m_inner->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        m_inner->setFocus(Qt::OtherFocusReason);
        return false;
    case WM_SETFONT:
        if (auto* font = LiveGdiObjectAs<HFONT__>(reinterpret_cast<HGDIOBJ>(wParam), GdiKind::Font))
            m_inner->setFont(font->QtFont());
        return false;
    case WM_PAINT:
        // Asking at each paint lets a parent change its answer and have it shown by merely
        // invalidating the control.
        RefreshColours();
        return false;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Focus and capture are taken before the press is forwarded, so the widget handles it as
        // the focused one, and the moves and the release still arrive when the pointer leaves the
        // window.
        if (WindowLayer::Focus() != m_window)
            WindowLayer::SetFocus(m_window);
        if (WindowLayer::Capture() != m_window)
            WindowLayer::SetCapture(m_window);
        ForwardMouse(message, wParam, lParam);
        *result = 0;
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // The capture is let go before the widget sees the release, because the release may set
        // off a click notification whose handler should find the mouse free.
        if (WindowLayer::Capture() == m_window)
            WindowLayer::SetCapture(nullptr);
        ForwardMouse(message, wParam, lParam);
        *result = 0;
        return true;
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEMOVE:
        ForwardMouse(message, wParam, lParam);
        *result = 0;
        return true;
    case WM_MOUSEWHEEL:
        ForwardMouse(message, wParam, lParam);
        *result = 0;
        return true;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        // The message counts as handled even when ForwardKey drops the key, so the default
        // processing does not see it.
        ForwardKey(message, wParam);
        *result = 0;
        return true;
    default:
        return false;
    }
}
