#include "IncomingMessages.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "CWnd.h"
#include "ControlCore.h"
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

// A control's own messages start at WM_USER, and many of them carry the
// address of a record or a buffer of this program.
bool IsControl(WindowHandle target)
{
    bool control = false;
    RunOnUserInterfaceThread([&] { control = ControlCore::Of(HandleFromValue(target)) != nullptr; });
    return control;
}

}

bool MayBePostedFromAnotherProgram(UINT message, LPARAM lParam)
{
    if (message >= WM_USER)
        return true;
    switch (message) {
    case WM_NULL:
    case WM_CLOSE:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_HOTKEY:
        return true;
    case WM_TIMER:
        return lParam == 0;
    default:
        return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
    }
}

std::optional<LRESULT> IncomingMessages::DeliverToWindow(const DeliveredMessage& message)
{
    switch (message.kind) {
    case DeliveryKind::Posted:
        if (!MayBePostedFromAnotherProgram(message.message, message.lParam))
            return std::nullopt;
        if (message.message >= WM_USER && IsControl(message.target))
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
