// Any session frame as another program of the session sends it, handed to
// this program's windows as the transport hands it: a top-level window
// holding the real controls (edit, rich edit, list box, combo box, list
// view, tree, button). The frame picks its target among them by its target
// field. Nothing may crash; a posted message whose parameters could be read
// as an address (a control's own messages among them) never reaches a
// window; a copy-data send reaches its window with exactly the frame's
// bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include <QCoreApplication>
#include <QEvent>

#include "CButton.h"
#include "CComboBox.h"
#include "CEdit.h"
#include "CListBox.h"
#include "CListCtrl.h"
#include "CRichEditCtrl.h"
#include "CTreeCtrl.h"
#include "CWnd.h"
#include "IncomingMessages.h"
#include "SessionFrame.h"
#include "StandardControls.h"
#include "WindowApi.h"
#include "WindowHandle.h"
#include "WindowMessages.h"
#include "WindowStyles.h"
#include "WindowTesting.h"

namespace {

// The top-level window: it notes what reaches it and what its controls
// tell it.
class Receiver : public CWnd {
public:
    UINT lastMessage = 0;
    std::vector<std::uint8_t> copiedBytes;
    DWORD copiedWord = 0;
    bool copied = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        lastMessage = message;
        if (message == WM_COPYDATA) {
            const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            copied = true;
            copiedWord = record->dwData;
            const auto* bytes = static_cast<const std::uint8_t*>(record->lpData);
            copiedBytes.assign(bytes, bytes + record->cbData);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct Windows {
    Windows()
    {
        WindowTesting::HeadlessApplication();
        RegisterStandardControls();
        top.CreateEx(0, u"JvFuzzReceiver", u"receiver", WS_POPUP | WS_VISIBLE, RECT{0, 0, 640, 480}, nullptr, 0);
        const DWORD child = WS_CHILD | WS_VISIBLE;
        edit.Create(child | ES_AUTOHSCROLL, RECT{0, 0, 200, 24}, &top, 101);
        edit.SetWindowText(u"some text to select");
        richEdit.Create(child, RECT{0, 30, 200, 130}, &top, 102);
        listBox.Create(child, RECT{210, 0, 400, 100}, &top, 103);
        listBox.AddString(u"one");
        listBox.AddString(u"two");
        comboBox.Create(child | CBS_DROPDOWN, RECT{210, 110, 400, 300}, &top, 104);
        comboBox.AddString(u"first");
        listView.Create(child | LVS_REPORT, RECT{0, 140, 200, 300}, &top, 105);
        listView.InsertColumn(0, u"name", 0, 100);
        listView.InsertItem(0, u"row");
        tree.Create(child | TVS_HASLINES, RECT{410, 0, 630, 300}, &top, 106);
        tree.InsertItem(u"root");
        button.Create(u"press", child, RECT{0, 310, 100, 340}, &top, 107);
        targets = {&top, &edit, &richEdit, &listBox, &comboBox, &listView, &tree, &button};
    }

    Receiver top;
    CEdit edit;
    CRichEditCtrl richEdit;
    CListBox listBox;
    CComboBox comboBox;
    CListCtrl listView;
    CTreeCtrl tree;
    CButton button;
    std::vector<CWnd*> targets;
};

std::unique_ptr<Windows>& TheWindows()
{
    static auto* windows = new std::unique_ptr<Windows>(std::make_unique<Windows>());
    return *windows;
}

DeliveryKind KindOf(FrameKind kind)
{
    switch (kind) {
    case FrameKind::Send: return DeliveryKind::Sent;
    case FrameKind::Show: return DeliveryKind::Show;
    case FrameKind::Foreground: return DeliveryKind::Foreground;
    default: return DeliveryKind::Posted;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<SessionFrame> frame = DecodeFrame(std::span<const std::uint8_t>(data, size));
    if (!frame || frame->kind == FrameKind::Reply)
        return 0;
    Windows& windows = *TheWindows();
    CWnd* target = windows.targets[frame->target % windows.targets.size()];

    DeliveredMessage message;
    message.kind = KindOf(frame->kind);
    message.target = HandleValue(target->GetSafeHwnd());
    message.sender = frame->sender;
    message.senderProcessId = 1;
    message.message = frame->message;
    message.wParam = static_cast<WPARAM>(frame->wParam);
    message.lParam = static_cast<LPARAM>(frame->lParam);
    message.dataWord = frame->dataWord;
    message.data = frame->data;

    windows.top.lastMessage = 0;
    windows.top.copied = false;
    IncomingMessages incoming;
    const std::optional<LRESULT> result = incoming.DeliverToWindow(message);
    WindowTesting::ProcessPendingMessages();

    const bool mayBePosted = MayBePostedFromAnotherProgram(message.message, message.lParam)
        && (message.message < WM_USER || target == &windows.top);
    if (message.kind == DeliveryKind::Posted && !mayBePosted) {
        if (result.has_value() || (target == &windows.top && windows.top.lastMessage == message.message))
            std::abort();
    }
    if (message.kind == DeliveryKind::Sent && message.message == WM_COPYDATA && target == &windows.top) {
        if (!result.has_value() || !windows.top.copied || windows.top.copiedWord != message.dataWord
            || windows.top.copiedBytes.size() != message.data.size()
            || !std::equal(message.data.begin(), message.data.end(), windows.top.copiedBytes.begin()))
            std::abort();
    }
    // A close (WM_CLOSE, or SC_CLOSE as a system command) may end a window,
    // as it may from another program; the next input gets a whole set.
    for (CWnd* window : windows.targets) {
        if (!IsWindow(window->GetSafeHwnd())) {
            TheWindows().reset();
            // The widgets of ended windows go at the event loop's next turn,
            // which a fuzz run never takes.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            TheWindows() = std::make_unique<Windows>();
            break;
        }
    }
    return 0;
}

// The font library keeps the patterns of the fonts the controls ask for in
// caches it never frees; those are the system's, not the layer's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
