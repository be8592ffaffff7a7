// Real Qt controls under windows: the widget that fills a control window,
// and the layer's focus following the Qt focus into it.
#include <QApplication>
#include <QWidget>

#include "WindowLayer.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

// When the user clicks or tabs into a control the Qt focus moves first; the
// layer's focus window follows, so key messages, dialog keys and the
// window's WM_SETFOCUS handling see the same focus as the desktop. Only
// inside the active window: Qt also moves its focus into a window the
// desktop activates on its way to another (a window manager focusing the
// window under a box before the box), and the keys belong to the window
// in front.
void FollowQtFocus(QWidget*, QWidget* now)
{
    HWND window = WindowLayer::ControlWindowOf(now);
    if (window && WindowLayer::Focus() != window && WindowLayer::IsEnabledChain(window) &&
        WindowLayer::TopLevelOf(window) == WindowLayer::Active())
        WindowLayer::SetFocus(window);
}

}

bool WindowLayer::AttachControl(HWND window, QWidget* control)
{
    WindowState* state = StateOf(window);
    if (!state || !state->widget || !control || !IsUiThread())
        return false;
    static const bool following = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, &FollowQtFocus);
        return true;
    }();
    (void)following;
    if (state->control && state->control != control)
        state->control->deleteLater();
    WindowWidget* widget = state->widget.data();
    control->setParent(widget);
    control->setGeometry(QRect(QPoint(0, 0), widget->size()));
    // Below the widgets of any child windows, which stack above it.
    control->lower();
    control->show();
    widget->setFocusProxy(control);
    state->control = control;
    if (Focus() == window)
        widget->TakeQtFocus();
    return true;
}

HWND WindowLayer::ControlWindowOf(const QWidget* widget)
{
    for (const QWidget* current = widget; current; current = current->parentWidget()) {
        auto* windowWidget = dynamic_cast<const WindowWidget*>(current->parentWidget());
        if (!windowWidget)
            continue;
        WindowState* state = StateOf(windowWidget->Window());
        if (state && state->control == current)
            return windowWidget->Window();
    }
    return nullptr;
}
