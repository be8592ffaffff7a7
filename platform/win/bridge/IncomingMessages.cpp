#include "IncomingMessages.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "CWnd.h"
#include "UiThread.h"
#include "WindowApi.h"
#include "WindowMessages.h"
#include "WindowSession.h"

namespace {

// Show and foreground requests act only on a window of this program; the
// plain calls would otherwise hand an unknown handle back to the session.
std::optional<LRESULT> OnLocalWindow(WindowHandle target, const std::function<LRESULT(HWND)>& action)
{
    std::optional<LRESULT> result;
    RunOnUserInterfaceThread([&] {
        HWND window = HandleFromValue(target);
        if (CWnd::FromHandlePermanent(window))
            result = action(window);
    });
    return result;
}

}

bool CarriesAddress(UINT message)
{
    switch (message) {
    case WM_CREATE:
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_SETTINGCHANGE:
    case WM_GETMINMAXINFO:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_COPYDATA:
    case WM_NOTIFY:
    case WM_NCCREATE:
        return true;
    default:
        return false;
    }
}

std::optional<LRESULT> IncomingMessages::DeliverToWindow(const DeliveredMessage& message)
{
    switch (message.kind) {
    case DeliveryKind::Posted:
        if (CarriesAddress(message.message))
            return std::nullopt;
        return DeliverToLocalWindow(message.target, message.message, message.wParam, message.lParam, true);
    case DeliveryKind::Sent:
        if (message.message == WM_COPYDATA) {
            // The handler gets its own copy: the record is the sender's, and
            // the transport's buffer is not to be written through lpData.
            std::vector<std::uint8_t> bytes(message.data.begin(), message.data.end());
            COPYDATASTRUCT record{message.dataWord, DWORD(bytes.size()), bytes.empty() ? nullptr : bytes.data()};
            return DeliverToLocalWindow(message.target, WM_COPYDATA, WPARAM(message.sender),
                                        reinterpret_cast<LPARAM>(&record), false);
        }
        if (message.message == WM_CLOSE)
            return DeliverToLocalWindow(message.target, WM_CLOSE, 0, 0, false);
        return std::nullopt;
    case DeliveryKind::Show:
        return OnLocalWindow(message.target, [&](HWND window) {
            return LRESULT(::ShowWindow(window, int(message.wParam)) ? 1 : 0);
        });
    case DeliveryKind::Foreground:
        return OnLocalWindow(message.target, [](HWND window) { return LRESULT(::SetForegroundWindow(window)); });
    }
    return std::nullopt;
}
