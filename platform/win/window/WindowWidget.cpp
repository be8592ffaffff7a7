#include "WindowWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include "CWnd.h"
#include "DesktopHints.h"
#include "MouseMessages.h"
#include "VirtualKeys.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

// The widget the layer last asked the desktop to activate, until the
// desktop reports it active. Reports about other windows that arrive in the
// meantime are the desktop catching up with earlier changes, not the user.
QPointer<WindowWidget> g_requestedActivation;

// The wait of a request made while shown windows were not yet on the
// screen, checked every few milliseconds, a second at the longest.
constexpr int kActivationCheckInterval = 10;
constexpr qint64 kLongestActivationWait = 1000;
QElapsedTimer g_activationWaitSince;

bool ShownWindowsAreOnScreen()
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && !window->isExposed() && window->windowState() != Qt::WindowMinimized)
            return false;
    return true;
}

// Only a desktop with a window manager maps windows later than asked.
bool DesktopMapsLater()
{
    static const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    return x11;
}

QTimer& ActivationWait()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(qApp);
        timer->setInterval(kActivationCheckInterval);
        QObject::connect(timer, &QTimer::timeout, timer, [] {
            if (!ShownWindowsAreOnScreen() && g_activationWaitSince.elapsed() < kLongestActivationWait)
                return;
            timer->stop();
            if (WindowWidget* target = g_requestedActivation.data(); target && !target->isActiveWindow())
                target->activateWindow();
        });
    }
    return *timer;
}

}

WindowWidget::WindowWidget(HWND window, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_window(window)
{
    // The widget only ever shows the window's own pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_InputMethodEnabled);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void WindowWidget::TakeQtFocus()
{
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void WindowWidget::RequestActivation()
{
    if (!isWindow() || !isVisible() || isMinimized())
        return;
    if (isActiveWindow()) {
        g_requestedActivation = nullptr;
        return;
    }
    g_requestedActivation = this;
    // A window manager gives the keyboard to each window it maps; a request
    // made before the program's other shown windows are on the screen would
    // be undone by the last of them to map. It waits until they are.
    if (DesktopMapsLater() && !ShownWindowsAreOnScreen()) {
        QTimer& wait = ActivationWait();
        if (!wait.isActive()) {
            g_activationWaitSince.start();
            wait.start();
        }
        return;
    }
    activateWindow();
}

HWND WindowWidget::ActivationTarget() const
{
    // The desktop activating a window that a modal dialog holds disabled
    // activates that dialog instead, as the platform does: the window's
    // last active pop-up, or for a window beside the dialog's owner (which
    // owns no part of the dialog) the modal window itself.
    WindowState* state = WindowLayer::StateOf(m_window);
    if (!state || state->enabled)
        return m_window;
    const auto canTake = [](HWND window) {
        WindowState* candidate = WindowLayer::StateOf(window);
        return candidate && candidate->enabled && candidate->IsVisibleFlag() && !candidate->destroying;
    };
    if (HWND popup = WindowLayer::LastActivePopup(m_window); canTake(popup))
        return popup;
    if (HWND modal = WindowLayer::TopLevelOf(WindowLayer::InnermostModalWindow()); canTake(modal))
        return modal;
    return m_window;
}

void WindowWidget::paintEvent(QPaintEvent* event)
{
    WindowState* state = WindowLayer::StateOf(m_window);
    if (state)
        WindowLayer::EnsureSurface(*state);
    if (!state || !state->surface || state->surface->isNull())
        return;
    QPainter painter(this);
    for (const QRect& rect : event->region())
        painter.drawImage(rect.topLeft(), *state->surface, rect);
}

void WindowWidget::RouteMouseEvent(QMouseEvent* event, UINT message)
{
    if (!m_window || !message)
        return;
    QPoint screen = mapToGlobal(event->position().toPoint());
    // Mouse positions are in the layer's screen coordinates: the top-level
    // window's recorded place plus the point within it.
    HWND topLevel = WindowLayer::TopLevelOf(m_window);
    if (WindowState* top = WindowLayer::StateOf(topLevel); top && top->widget)
        screen = top->rect.topLeft() + top->widget->mapFromGlobal(screen);
    Qt::MouseButtons buttons = event->buttons();
    WindowLayer::RouteMouse(topLevel, screen, message, MouseKeyFlags(buttons, event->modifiers()), 0,
                            event->timestamp());
    event->accept();
}

void WindowWidget::mousePressEvent(QMouseEvent* event)
{
    RouteMouseEvent(event, ButtonDownMessage(event->button()));
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event)
{
    UINT down = ButtonDownMessage(event->button());
    RouteMouseEvent(event, down ? down + 1 : 0);
}

void WindowWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    UINT down = ButtonDownMessage(event->button());
    RouteMouseEvent(event, down ? down + 2 : 0);
}

void WindowWidget::mouseMoveEvent(QMouseEvent* event)
{
    RouteMouseEvent(event, WM_MOUSEMOVE);
}

void WindowWidget::wheelEvent(QWheelEvent* event)
{
    if (!m_window)
        return;
    HWND topLevel = WindowLayer::TopLevelOf(m_window);
    QPoint screen = mapToGlobal(event->position().toPoint());
    if (WindowState* top = WindowLayer::StateOf(topLevel); top && top->widget)
        screen = top->rect.topLeft() + top->widget->mapFromGlobal(screen);
    short delta = short(std::clamp(event->angleDelta().y(), -32768, 32767));
    WindowLayer::RouteMouse(topLevel, screen, WM_MOUSEWHEEL, MouseKeyFlags(event->buttons(), event->modifiers()), delta,
                            event->timestamp());
    event->accept();
}

void WindowWidget::leaveEvent(QEvent* event)
{
    // Moves between the windows of one top-level window are routed by the
    // layer itself; only the top-level widget sees the pointer go out.
    if (m_window && isWindow())
        WindowLayer::RouteMouseLeave(m_window);
    QWidget::leaveEvent(event);
}

void WindowWidget::RouteKeyEvent(QKeyEvent* event, bool down)
{
    UINT virtualKey = VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier);
    std::u16string text = down ? event->text().toStdU16String() : std::u16string();
    if (!virtualKey && text.empty())
        return;
    WindowLayer::RouteKey(virtualKey, down, event->isAutoRepeat(), event->modifiers() & Qt::AltModifier, text);
    event->accept();
}

void WindowWidget::keyPressEvent(QKeyEvent* event)
{
    RouteKeyEvent(event, true);
}

void WindowWidget::keyReleaseEvent(QKeyEvent* event)
{
    RouteKeyEvent(event, false);
}

void WindowWidget::inputMethodEvent(QInputMethodEvent* event)
{
    // Text composed by an input method arrives as characters.
    std::u16string text = event->commitString().toStdU16String();
    if (!text.empty())
        WindowLayer::RouteKey(0, true, false, false, text);
    event->accept();
}

void WindowWidget::moveEvent(QMoveEvent* event)
{
    WindowState* state = WindowLayer::StateOf(m_window);
    if (!state || state->IsChild() || !isWindow())
        return;
    // Moves the layer made itself are already recorded; this is the
    // desktop moving the window.
    QPoint place = geometry().topLeft();
    if (place == state->rect.topLeft())
        return;
    state->rect.moveTopLeft(place);
    WindowLayer::Send(m_window, WM_MOVE, 0, MAKELPARAM(place.x(), place.y()));
}

void WindowWidget::resizeEvent(QResizeEvent* event)
{
    WindowState* state = WindowLayer::StateOf(m_window);
    if (state && state->control)
        state->control->setGeometry(QRect(QPoint(0, 0), event->size()));
    if (!state || state->IsChild() || !isWindow())
        return;
    QSize size = event->size();
    // Some window managers grant other programs' requests below the size
    // the window asked for as its smallest: the window takes it back.
    const QSize smallest = minimumSize();
    if (size.width() < smallest.width() || size.height() < smallest.height()) {
        resize(size.expandedTo(smallest));
        return;
    }
    if (size == state->rect.size())
        return;
    state->rect.setSize(size);
    WindowLayer::ResizeSurface(*state);
    WindowLayer::Send(m_window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.width(), size.height()));
    WindowLayer::Invalidate(m_window, QRegion(0, 0, size.width(), size.height()), true);
}

void WindowWidget::closeEvent(QCloseEvent* event)
{
    // The window decides: WM_CLOSE's default destroys it.
    event->ignore();
    if (m_window)
        WindowLayer::Post(m_window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

namespace {

// How long a window minimised alone waits before it comes back: the window
// manager minimises an owner's windows with it one by one.
constexpr int kMinimisedAloneCheckDelay = 200;

}

void WindowWidget::ComeBackIfMinimisedAlone()
{
    WindowState* state = WindowLayer::StateOf(m_window);
    if (!state || !isMinimized() || state->minimized || !state->IsVisibleFlag())
        return;
    WindowState* root = WindowLayer::StateOf(WindowLayer::RootOwnerOf(m_window));
    if (!root || root == state || !root->widget || root->widget->isMinimized())
        return;
    showNormal();
    if (WindowLayer::Active() == m_window || WindowLayer::InnermostModalWindow() == m_window)
        DesktopHints::PassActivation(*state);
}

void WindowWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && m_window && isWindow() && isMinimized()) {
        // An owned window without a minimise box cannot be minimised on the
        // platform. A window manager that minimises it anyway on request
        // (kwin offers every dialog a minimise) while its owner stays would
        // leave the owner held by a modal dialog nobody can reach: the
        // window comes back, unless its owner went too.
        WindowState* state = WindowLayer::StateOf(m_window);
        if (state && state->owner && !(state->style & WS_MINIMIZEBOX) && !state->minimized)
            QTimer::singleShot(kMinimisedAloneCheckDelay, this, [this] { ComeBackIfMinimisedAlone(); });
    }
    if (event->type() == QEvent::ActivationChange && m_window && isWindow()) {
        bool requestPending = !g_requestedActivation.isNull();
        if (isActiveWindow()) {
            if (g_requestedActivation == this) {
                g_requestedActivation = nullptr;
                requestPending = false;
            }
            if (!requestPending) {
                HWND target = ActivationTarget();
                WindowLayer::SetActive(target);
                // Also when the layer had the window active already: the
                // desktop's activation brings the keyboard to its focus.
                if (WindowLayer::Active() == target)
                    WindowLayer::KeepFocusInActive();
                // The desktop is told too, even when the layer had the
                // dialog active already.
                if (WindowState* state = WindowLayer::StateOf(target); target != m_window && state && state->widget)
                    DesktopHints::PassActivation(*state);
            }
        } else if (!requestPending && WindowLayer::Active() == m_window) {
            WindowLayer::SetActive(nullptr);
        }
    }
    QWidget::changeEvent(event);
}

bool WindowWidget::focusNextPrevChild(bool)
{
    // Tab is a key like any other here; dialogs move the focus themselves.
    return false;
}
