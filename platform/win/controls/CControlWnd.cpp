/*
 * Offers each message to the control's core first and falls back to the plain window handling when
 * the core declines it.
 */
#include "CControlWnd.h"

LRESULT CControlWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ControlCore* core = Core();
    // Made as WM_CREATE arrives and before it is passed on, so the new core handles that message
    // too.
    if (!core && message == WM_CREATE)
        core = MakeCore();
    LRESULT result = 0;
    if (core && core->WindowProc(message, wParam, lParam, &result))
        return result;
    return CWnd::DefWindowProc(message, wParam, lParam);
}

QWidget* CControlWnd::Widget() const
{
    ControlCore* core = Core();
    return core ? core->Inner() : nullptr;
}

BOOL CControlWnd::CreateControl(LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent,
                                UINT id)
{
    return CWnd::Create(className, text, style | WS_CHILD, rect, parent, id);
}
