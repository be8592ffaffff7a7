// The child window that holds an embedded page: a control of the window
// layer whose Qt widget is the page, so the page fills the window, takes
// the layer's focus and gets its input as the window's messages, as the
// layer's other real Qt controls do.
#pragma once

#include "CControlWnd.h"

class CWebViewControl : public CControlWnd {
public:
    // `page` becomes the control's widget and belongs to the window.
    BOOL Create(QWidget* page, const RECT& rect, CWnd* parent, UINT id);

protected:
    ControlCore* MakeCore() override;

private:
    QWidget* m_page = nullptr;
};
