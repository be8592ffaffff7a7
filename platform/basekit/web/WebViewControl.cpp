#include "WebViewControl.h"

#include <QWidget>

#include "CWnd.h"
#include "WindowStyles.h"

namespace {

// The page's view paints every pixel of the window itself, so the window
// is never painted under it and takes no pixels of its own: Qt paints no
// window under a widget it knows to be opaque, and the window's own paint
// only validates.
class WebViewCore : public ControlCore {
public:
    WebViewCore(HWND window, QWidget* page) : ControlCore(window)
    {
        if (page)
            page->setAttribute(Qt::WA_OpaquePaintEvent);
        AttachWidget(page);
    }

    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        switch (message) {
        case WM_ERASEBKGND:
            *result = TRUE;
            return true;
        case WM_PAINT:
            if (CWnd* window = CWnd::FromHandle(Window()))
                window->ValidateRect(nullptr);
            *result = 0;
            return true;
        default:
            return ControlCore::WindowProc(message, wParam, lParam, result);
        }
    }
};

}

BOOL CWebViewControl::Create(QWidget* page, const RECT& rect, CWnd* parent, UINT id)
{
    m_page = page;
    const BOOL made = CreateControl(u"JvWebView", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
    m_page = nullptr;
    return made;
}

ControlCore* CWebViewControl::MakeCore()
{
    return new WebViewCore(m_hWnd, m_page);
}
