#include "WindowTesting.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "CWnd.h"
#include "DeviceContext.h"
#include "MessagePump.h"
#include "VirtualKeys.h"
#include "WindowLayer.h"
#include "WindowState.h"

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
    if (!std::getenv("QT_QPA_PLATFORM")) {
        std::string configuration = WriteScreenConfiguration(width, height);
        std::string platform = configuration.empty() ? "offscreen" : "offscreen:configfile=" + configuration;
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    }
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

}

void InjectMouse(HWND window, UINT message, POINT clientPoint, UINT keyFlags)
{
    WindowState* state = WindowLayer::StateOf(window);
    if (!state)
        return;
    QPoint screen = WindowLayer::ScreenOrigin(*state) + QPoint(clientPoint.x, clientPoint.y);
    WindowLayer::RouteMouse(TopLevelForInput(window, screen), screen, message, keyFlags, 0);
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
    WindowLayer::RouteKey(virtualKey, true, false, false, text);
    WindowLayer::RouteKey(virtualKey, false, false, false, std::u16string());
}

void InjectText(const std::u16string& text)
{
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

COLORREF PixelAt(HWND window, POINT clientPoint)
{
    QImage image = CaptureWindow(window);
    if (image.isNull() || !image.rect().contains(clientPoint.x, clientPoint.y))
        return CLR_INVALID;
    return ColourOf(image.pixel(clientPoint.x, clientPoint.y));
}

}
