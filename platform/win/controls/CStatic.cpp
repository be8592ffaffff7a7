/*
 * Paints a label and answers the few messages it needs. StaticCore returns true for a message it
 * has dealt with and false for one it leaves to others. The text, font and enabled state are not
 * held here but read from WindowState at every paint. SS_NOTIFY decides both whether the mouse
 * reaches the label at all and whether clicks go to the parent.
 */
#include "CStatic.h"

#include "CDC.h"
#include "SystemColours.h"
#include "WindowApi.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

class StaticCore : public ControlCore {
public:
    explicit StaticCore(HWND window) : ControlCore(window) {}

    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        *result = 0;
        switch (message) {
        case WM_PAINT:
            Paint();
            return true;
        // Both only ask for a repaint and return false, since the core keeps neither value; Paint
        // reads the title and the enabled state afresh.
        case WM_SETTEXT:
        case WM_ENABLE:
            ::InvalidateRect(Window(), nullptr, TRUE);
            return false;
        case WM_LBUTTONUP:
            if (Style() & SS_NOTIFY)
                NotifyCommand(STN_CLICKED);
            return true;
        case WM_LBUTTONDBLCLK:
            if (Style() & SS_NOTIFY)
                NotifyCommand(STN_DBLCLK);
            return true;
        case WM_NCHITTEST:
            // Only a static that reports clicks takes the mouse; others let
            // it through to the window beneath, as labels do.
            *result = (Style() & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
            return true;
        default:
            return false;
        }
    }

private:
    void Paint()
    {
        CWnd* window = CWnd::FromHandlePermanent(Window());
        WindowState* state = State();
        if (!window || !state)
            return;
        CPaintDC dc(window);
        RECT client;
        window->GetClientRect(&client);
        ControlColours colours = AskColours(WM_CTLCOLORSTATIC);
        if (!colours.transparent)
            dc.FillSolidRect(&client, colours.background);
        if (state->font)
            dc.SelectObject(reinterpret_cast<HGDIOBJ>(state->font));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(state->enabled ? colours.text : GetSysColor(COLOR_GRAYTEXT));
        // The alignment is a value within SS_TYPEMASK, not a flag of its own, so it is compared
        // whole; types other than SS_CENTER and SS_RIGHT draw left.
        DWORD align = Style() & SS_TYPEMASK;
        UINT format = align == SS_CENTER ? DT_CENTER : align == SS_RIGHT ? DT_RIGHT : DT_LEFT;
        // DT_VCENTER works only together with DT_SINGLELINE, so a vertically centred label does
        // not wrap.
        format |= (Style() & SS_CENTERIMAGE) ? DT_VCENTER | DT_SINGLELINE : DT_WORDBREAK;
        if (Style() & SS_NOPREFIX)
            format |= DT_NOPREFIX;
        dc.DrawText(CString(state->title), &client, format);
    }
};

}

ControlCore* CStatic::MakeCore()
{
    return new StaticCore(m_hWnd);
}

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(u"Static", text, style, rect, parent, id);
}
