// The Qt widget under a CWnd. It shows the window's painted pixels and
// turns Qt's events into the window's messages: mouse and wheel events go
// through the layer's input routing (so capture, hit testing and the
// layer's own window tree decide the target, as on the platform), key
// events to the focus window, size and move changes made by the desktop
// into WM_SIZE and WM_MOVE, the close box into WM_CLOSE and activation into
// WM_ACTIVATE.
#pragma once

#include <QWidget>

#include "WindowHandle.h"

class WindowWidget : public QWidget {
public:
    WindowWidget(HWND window, QWidget* parent, Qt::WindowFlags flags);

    HWND Window() const { return m_window; }
    // Forgets the window, which is being destroyed.
    void Detach() { m_window = nullptr; }
    void TakeQtFocus();
    // Asks the desktop to make this top-level widget its active window, as
    // the layer made its window the active one.
    void RequestActivation();
    // The window the desktop's activation of this one goes to: the window
    // itself, or for a window a modal dialog holds disabled, that dialog.
    HWND ActivationTarget() const;
    // Shows again an owned window the desktop minimised while its owner
    // stayed (see changeEvent).
    void ComeBackIfMinimisedAlone();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void RouteMouseEvent(QMouseEvent* event, UINT message);
    void RouteKeyEvent(QKeyEvent* event, bool down);

    HWND m_window;
};
