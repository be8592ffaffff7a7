// DefWindowProc: what a window does with a message its class leaves alone.
#include <algorithm>
#include <utility>

#include <QIcon>

#include "CDC.h"
#include "CWnd.h"
#include "Cursors.h"
#include "DesktopHints.h"
#include "DeviceContext.h"
#include "ProgramResources.h"
#include "SystemColours.h"
#include "VirtualKeys.h"
#include "WindowLayer.h"
#include "WindowSession.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

const WCHAR* CursorFor(LRESULT hitTest)
{
    switch (hitTest) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
    default: return IDC_ARROW;
    }
}

bool IsSizingHit(LRESULT hitTest)
{
    return hitTest >= HTLEFT && hitTest <= HTBOTTOMRIGHT;
}

}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_state)
        return 0;
    WindowState& state = *m_state;
    switch (message) {
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(&paint);
        EndPaint(&paint);
        return 0;
    }
    case WM_ERASEBKGND:
        // Windows of the layer have no class background: the pixels under
        // them stay until they paint.
        return 0;
    case WM_NCHITTEST: {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT rect;
        GetWindowRect(&rect);
        return ::PtInRect(&rect, point) ? HTCLIENT : HTNOWHERE;
    }
    case WM_NCLBUTTONDOWN:
        // A move or size with the mouse lasts while the button is held: one
        // asked for after the release (a posted press) ends before it starts,
        // instead of taking every mouse message until the next click.
        if ((LRESULT(wParam) == HTCAPTION || IsSizingHit(LRESULT(wParam))) && (GetKeyState(VK_LBUTTON) & 0x8000))
            WindowLayer::BeginTracking(m_hWnd, LRESULT(wParam));
        else if (LRESULT(wParam) == HTCLOSE)
            SendMessage(WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        if (LRESULT(wParam) == HTCAPTION && (state.style & WS_MAXIMIZEBOX) && !state.IsChild())
            SendMessage(WM_SYSCOMMAND, state.maximized ? SC_RESTORE : SC_MAXIMIZE, lParam);
        return 0;
    case WM_SYSCOMMAND: {
        UINT command = UINT(wParam) & 0xFFF0;
        UINT detail = UINT(wParam) & 0x000F;
        switch (command) {
        case SC_MOVE: WindowLayer::BeginTracking(m_hWnd, HTCAPTION); break;
        case SC_SIZE: if (detail) WindowLayer::BeginTracking(m_hWnd, LRESULT(HTLEFT + detail - 1)); break;
        case SC_MINIMIZE: ShowWindow(SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(SW_RESTORE); break;
        case SC_CLOSE: SendMessage(WM_CLOSE); break;
        default: break;
        }
        return 0;
    }
    case WM_SETCURSOR: {
        // The parent may decide first.
        if (state.IsChild()) {
            if (WindowLayer::Send(state.parent, WM_SETCURSOR, wParam, lParam))
                return TRUE;
        }
        LRESULT hitTest = LRESULT(SHORT(LOWORD(DWORD(lParam))));
        if (hitTest == HTCLIENT || IsSizingHit(hitTest)) {
            ::SetCursor(LoadCursor(nullptr, CursorFor(hitTest)));
            return TRUE;
        }
        return FALSE;
    }
    case WM_MOUSEWHEEL:
        // The wheel goes up the parents until one handles it.
        if (state.IsChild())
            return WindowLayer::Send(state.parent, WM_MOUSEWHEEL, wParam, lParam);
        return 0;
    case WM_SETTEXT: {
        auto* text = reinterpret_cast<const WCHAR*>(lParam);
        state.title = text ? std::u16string(text) : std::u16string();
        if (!state.IsChild())
            DesktopHints::ShowTitle(state);
        WindowLayer::ReportFacts(state);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<WCHAR*>(lParam);
        int capacity = int(wParam);
        if (!buffer || capacity <= 0)
            return 0;
        int copied = std::min(capacity - 1, int(state.title.size()));
        std::copy_n(state.title.data(), copied, buffer);
        buffer[copied] = u'\0';
        return copied;
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(state.title.size());
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            Invalidate(TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state.font);
    case WM_SETICON: {
        HICON& slot = wParam == ICON_BIG ? state.bigIcon : state.smallIcon;
        HICON old = std::exchange(slot, reinterpret_cast<HICON>(lParam));
        if (state.widget && !state.IsChild()) {
            // The desktop picks the size it shows from both pictures.
            QIcon icon;
            for (HICON given : {state.bigIcon, state.smallIcon}) {
                if (given && !given->pixmap.isNull())
                    icon.addPixmap(given->pixmap);
            }
            state.widget->setWindowIcon(icon);
        }
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? state.bigIcon : state.smallIcon);
    case WM_ACTIVATE:
        // An activated window takes the focus unless one of its windows has
        // it: back to the window that held it when it was deactivated, else
        // to itself.
        if (LOWORD(DWORD(wParam)) != WA_INACTIVE && WindowLayer::Active() == m_hWnd)
            WindowLayer::KeepFocusInActive();
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the window the keys are in, from whichever of its
        // controls holds the keyboard: where no window manager takes the
        // key (a bare X server), the program is the only one to close it.
        if (wParam == VK_F4) {
            if (HWND topLevel = WindowLayer::TopLevelOf(m_hWnd))
                WindowLayer::Send(topLevel, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        bool editLike = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
        int background = editLike ? COLOR_WINDOW : COLOR_BTNFACE;
        if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
            dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
            dc->SetBkColor(GetSysColor(background));
        }
        return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
    }
    case WM_NCDESTROY:
    case WM_DESTROY:
    case WM_CREATE:
    default:
        return 0;
    }
}
