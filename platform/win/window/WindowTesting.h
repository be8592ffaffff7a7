// Support for tests and tools that drive windows without a desktop: a
// headless Qt application with a large enough screen, input injected as the
// messages real input becomes, the message queue run until it is idle, and
// the painted image of a window read back.
#pragma once

#include <string>

#include <QImage>

#include "Geometry.h"
#include "WindowMessages.h"

class QApplication;

namespace WindowTesting {

// The Qt application for headless runs, made on first call: always the
// offscreen platform with one screen of width x height pixels at 96 dots
// per inch (written to a configuration file in a private temporary folder),
// whatever QT_QPA_PLATFORM held. Later calls return the same application.
QApplication& HeadlessApplication(int width = 1280, int height = 1024);

// Mouse input at a point of `window`'s client area, routed as real input
// is: capture, the top-level window there in the layer's stacking order,
// hit testing down its children, WM_SETCURSOR, pre-translation. `message`
// is WM_MOUSEMOVE, WM_LBUTTONDOWN, ... .
void InjectMouse(HWND window, UINT message, POINT clientPoint, UINT keyFlags = 0);
// A move to the point, then WM_LBUTTONDOWN and WM_LBUTTONUP there.
void Click(HWND window, POINT clientPoint);
void InjectWheel(HWND window, POINT clientPoint, short delta);
// A key going down (with the text it types) and up, to the focus window.
void InjectKey(UINT virtualKey, const std::u16string& text = std::u16string());
// Text typed through an input method: WM_CHAR for each UTF-16 unit.
void InjectText(const std::u16string& text);

// Handles posted messages, pending paints and timers that are due, until
// nothing is left that is ready now.
void ProcessPendingMessages();
// Keeps the loop running until `condition` holds or `limitMilliseconds`
// passed; whether it holds. For waiting on timers and other threads.
bool ProcessUntil(const std::function<bool()>& condition, int limitMilliseconds = 5000);
// Forgets a request to end the program, so that a test may run loops again.
void ResetQuitRequest();

// The window's client area as painted, with its visible children drawn
// over it in stacking order.
QImage CaptureWindow(HWND window);
COLORREF PixelAt(HWND window, POINT clientPoint);
// The screen as the layer shows it (WindowLayer::ComposeScreen): the shown
// top-level windows in stacking order, with their shapes and constant
// opacity, over black.
QImage CaptureScreen(const RECT& area);

}
