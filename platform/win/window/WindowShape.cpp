#include "WindowShape.h"

#include <QGuiApplication>

#include "CWnd.h"
#include "WindowLayer.h"
#include "WindowState.h"
#include "WindowWidget.h"

BOOL SetWindowShape(HWND window, const QRegion* shape, BOOL redraw)
{
    WindowState* state = WindowLayer::StateOf(window);
    if (!state || !WindowLayer::IsUiThread())
        return FALSE;
    state->shaped = shape != nullptr;
    state->shape = shape ? *shape : QRegion();
    if (state->widget) {
        // Child widgets take the mask on every platform; a top-level mask
        // is left to platforms that support one (the layer's own hit
        // testing and composition hold either way).
        if (state->IsChild() || QGuiApplication::platformName() != QLatin1String("offscreen")) {
            if (!shape)
                state->widget->clearMask();
            else if (shape->isEmpty())
                // An empty region shows nothing of the window, but Qt takes
                // an empty mask for none: a pixel wholly outside the window
                // masks all of it away.
                state->widget->setMask(QRegion(-1, -1, 1, 1));
            else
                state->widget->setMask(*shape);
        }
    }
    if (redraw) {
        if (CWnd* object = WindowLayer::Find(window))
            object->Invalidate(TRUE);
        if (state->IsChild()) {
            if (CWnd* parent = WindowLayer::Find(state->parent)) {
                RECT rect{state->rect.left(), state->rect.top(), state->rect.left() + state->rect.width(),
                          state->rect.top() + state->rect.height()};
                parent->InvalidateRect(&rect, TRUE);
            }
        }
    }
    return TRUE;
}

bool GetWindowShape(HWND window, QRegion* shape)
{
    WindowState* state = WindowLayer::StateOf(window);
    if (shape)
        *shape = state && state->shaped ? state->shape : QRegion();
    return state && state->shaped;
}

BOOL SetWindowOpacity(HWND window, BYTE alpha)
{
    WindowState* state = WindowLayer::StateOf(window);
    if (!state || state->IsChild() || !WindowLayer::IsUiThread())
        return FALSE;
    state->opacity = alpha;
    if (state->widget && QGuiApplication::platformName() != QLatin1String("offscreen"))
        state->widget->setWindowOpacity(alpha / 255.0);
    return TRUE;
}

BYTE GetWindowOpacity(HWND window)
{
    WindowState* state = WindowLayer::StateOf(window);
    return state ? state->opacity : 0;
}
