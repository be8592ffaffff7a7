#include "WindowTesting.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include "CWnd.h"
#include "DeviceContext.h"
#include "MessagePump.h"
#include "VirtualKeys.h"
#include "WindowLayer.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

// Made once and never destroyed: a Qt application must not be torn down by
// the static destructors at exit, after parts of Qt it uses have gone.
QApplication* g_application = nullptr;
int g_argc = 1;
char g_programName[] = "window-test";
char* g_argv[] = {g_programName, nullptr};

// The offscreen platform's configuration: one screen of the given size.
std::string WriteScreenConfiguration(int width, int height)
{
    std::string folderTemplate = (std::filesystem::temp_directory_path() / "jv-screen-XXXXXX").string();
    std::vector<char> buffer(folderTemplate.begin(), folderTemplate.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return std::string();
    std::filesystem::path file = std::filesystem::path(buffer.data()) / "screen.json";
    std::ofstream out(file);
    out << "{ \"synchronousWindowSystemEvents\": false, \"windowFrameMargins\": false, \"screens\": [ "
        << "{ \"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": " << width << ", \"height\": " << height
        << ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }\n";
    return file.string();
}

}

namespace WindowTesting {

QApplication& HeadlessApplication(int width, int height)
{
    if (g_application)
        return *g_application;
    // The screen is the caller's whatever the environment names: a display
    // or a platform set for other programs must not change the sizes and
    // the input path that headless runs measure against.
    std::string configuration = WriteScreenConfiguration(width, height);
    std::string platform = configuration.empty() ? "offscreen" : "offscreen:configfile=" + configuration;
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    // Pixels are pixels: no scaling of the layer's images.
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    g_application = new QApplication(g_argc, g_argv);
    MessagePump::Instance();
    return *g_application;
}

namespace {

// The top-level window that gets input at a screen point: the first shown
// one there in the layer's stacking order, or the addressed window's own
// when none is shown there (a test may drive a hidden window).
HWND TopLevelForInput(HWND window, QPoint screen)
{
    for (HWND candidate : WindowLayer::TopLevels()) {
        WindowState* state = WindowLayer::StateOf(candidate);
        if (state && state->IsVisibleFlag() && state->rect.contains(screen) &&
            state->ShapeContains(screen - state->rect.topLeft()))
            return candidate;
    }
    return WindowLayer::TopLevelOf(window);
}

// The real Qt control under a screen point of a top-level window, when a
// control window lies there: input there goes to the control, as the
// user's would.
QWidget* ControlAt(HWND topLevel, QPoint screen)
{
    WindowState* top = WindowLayer::StateOf(topLevel);
    if (!top || !top->widget)
        return nullptr;
    QWidget* hit = top->widget->childAt(screen - top->rect.topLeft());
    return hit && WindowLayer::ControlWindowOf(hit) ? hit : nullptr;
}

Qt::MouseButtons ButtonsOf(UINT keyFlags)
{
    Qt::MouseButtons buttons;
    if (keyFlags & MK_LBUTTON)
        buttons |= Qt::LeftButton;
    if (keyFlags & MK_RBUTTON)
        buttons |= Qt::RightButton;
    if (keyFlags & MK_MBUTTON)
        buttons |= Qt::MiddleButton;
    return buttons;
}

// Delivers a mouse message to a Qt control as a mouse event; what the
// control leaves unhandled goes on to the window's widget, as real input.
bool DeliverMouseToControl(QWidget* control, QPoint screen, QPoint topLeftOnScreen, QWidget* topWidget, UINT message,
                           UINT keyFlags)
{
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (message) {
    case WM_MOUSEMOVE: break;
    case WM_LBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
    case WM_LBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
    case WM_LBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::LeftButton; break;
    case WM_RBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::RightButton; break;
    case WM_RBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
    default: return false;
    }
    QPoint inTop = screen - topLeftOnScreen;
    QPointF local = control->mapFrom(topWidget, inTop);
    QPointF global = topWidget->mapToGlobal(inTop);
    Qt::KeyboardModifiers modifiers;
    if (keyFlags & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (keyFlags & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    if (type == QEvent::MouseButtonPress) {
        // A press gives the focus by the widgets' focus policy, as a real
        // press does (Qt does that only for input from the desktop).
        for (QWidget* candidate = control; candidate; candidate = candidate->parentWidget()) {
            if (candidate->isEnabled() && (candidate->focusPolicy() & Qt::ClickFocus)) {
                candidate->setFocus(Qt::MouseFocusReason);
                break;
            }
            if (candidate->isWindow())
                break;
        }
    }
    QMouseEvent event(type, local, global, button, ButtonsOf(keyFlags) | (type == QEvent::MouseButtonRelease ? Qt::NoButton : button),
                      modifiers);
    QCoreApplication::sendEvent(control, &event);
    return true;
}

// The Qt key of a virtual key: the first key that maps to it.
int QtKeyOf(UINT virtualKey)
{
    static const std::map<UINT, int> keys = [] {
        std::map<UINT, int> found;
        auto add = [&](int key) {
            if (UINT vk = VirtualKeyFromQtKey(key, false))
                found.emplace(vk, key);
        };
        for (int key = 0x20; key < 0x7F; ++key)
            add(key);
        for (int key = Qt::Key_Escape; key <= Qt::Key_Direction_R; ++key)
            add(key);
        return found;
    }();
    auto found = keys.find(virtualKey);
    return found == keys.end() ? 0 : found->second;
}

QWidget* FocusedControl()
{
    // Qt's focus widget, when it is the control of the layer's focus window.
    // Qt's focus may still lie in a window that was active before; the keys
    // then take the layer's path to its focus window, as the desktop's go to
    // the active window's.
    QWidget* focus = QApplication::focusWidget();
    HWND window = focus ? WindowLayer::ControlWindowOf(focus) : nullptr;
    if (!window)
        return nullptr;
    HWND layerFocus = WindowLayer::Focus();
    return !layerFocus || window == layerFocus ? focus : nullptr;
}

}

void InjectMouse(HWND window, UINT message, POINT clientPoint, UINT keyFlags)
{
    WindowState* state = WindowLayer::StateOf(window);
    if (!state)
        return;
    QPoint screen = WindowLayer::ScreenOrigin(*state) + QPoint(clientPoint.x, clientPoint.y);
    HWND topLevel = TopLevelForInput(window, screen);
    if (!WindowLayer::Capture()) {
        if (QWidget* control = ControlAt(topLevel, screen)) {
            WindowState* top = WindowLayer::StateOf(topLevel);
            // A press activates the window it lands in, as the desktop does.
            if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
                WindowLayer::SetActive(topLevel);
            if (!WindowLayer::Find(topLevel))
                return;
            if (DeliverMouseToControl(control, screen, top->rect.topLeft(), top->widget, message, keyFlags))
                return;
        }
    }
    WindowLayer::RouteMouse(topLevel, screen, message, keyFlags, 0);
}

void Click(HWND window, POINT clientPoint)
{
    InjectMouse(window, WM_MOUSEMOVE, clientPoint, 0);
    InjectMouse(window, WM_LBUTTONDOWN, clientPoint, MK_LBUTTON);
    InjectMouse(window, WM_LBUTTONUP, clientPoint, 0);
}

void InjectWheel(HWND window, POINT clientPoint, short delta)
{
    WindowState* state = WindowLayer::StateOf(window);
    if (!state)
        return;
    QPoint screen = WindowLayer::ScreenOrigin(*state) + QPoint(clientPoint.x, clientPoint.y);
    WindowLayer::RouteMouse(TopLevelForInput(window, screen), screen, WM_MOUSEWHEEL, 0, delta);
}

void InjectKey(UINT virtualKey, const std::u16string& text)
{
    if (QWidget* control = FocusedControl()) {
        int key = QtKeyOf(virtualKey);
        QString typed = QString::fromStdU16String(text);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(control, &press);
        if (QWidget* still = FocusedControl()) {
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QCoreApplication::sendEvent(still, &release);
        }
        return;
    }
    WindowLayer::RouteKey(virtualKey, true, false, false, text);
    WindowLayer::RouteKey(virtualKey, false, false, false, std::u16string());
}

void InjectText(const std::u16string& text)
{
    if (QWidget* control = FocusedControl()) {
        QInputMethodEvent event;
        event.setCommitString(QString::fromStdU16String(text));
        QCoreApplication::sendEvent(control, &event);
        return;
    }
    WindowLayer::RouteKey(0, true, false, false, text);
}

void ProcessPendingMessages()
{
    // Posted events that handlers post in turn are taken in the next
    // round; a few rounds drain chains of posts.
    for (int round = 0; round < 64; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        MessagePump* pump = MessagePump::Instance();
        if (!pump || (!pump->PaintScheduled() && !WindowLayer::HasPendingPaint()))
            break;
    }
}

bool ProcessUntil(const std::function<bool()>& condition, int limitMilliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // A ticking timer wakes the wait below, so the condition is checked at
    // least every few milliseconds without spinning.
    QTimer wake;
    wake.start(5);
    while (!condition()) {
        if (clock.elapsed() > limitMilliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void ResetQuitRequest()
{
    WindowLayer::ResetQuit();
}

QImage CaptureWindow(HWND window)
{
    return WindowLayer::ComposeImage(window);
}

QImage CaptureScreen(const RECT& area)
{
    return WindowLayer::ComposeScreen(QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1)));
}

COLORREF PixelAt(HWND window, POINT clientPoint)
{
    QImage image = CaptureWindow(window);
    if (image.isNull() || !image.rect().contains(clientPoint.x, clientPoint.y))
        return CLR_INVALID;
    return ColourOf(image.pixel(clientPoint.x, clientPoint.y));
}

}
