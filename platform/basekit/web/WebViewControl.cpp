#include "WebViewControl.h"

#include "WindowStyles.h"

namespace {

class WebViewCore : public ControlCore {
public:
    WebViewCore(HWND window, QWidget* page) : ControlCore(window) { AttachWidget(page); }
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
