// Arbitrary logon-server messages through the plaza page: u16 main command,
// u16 sub command, then the data, delivered on a fake socket to a page that
// has just connected. The page carries out every window effect (wait
// window, message boxes, which a watcher answers, logon dialog, web view).
// Nothing may crash, and a message the page refuses must leave the user
// record as it was.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "FuzzInput.h"
#include "StandardControls.h"
#include "WindowApi.h"
#include "WindowTesting.h"

#include "Global.h"

#include "GlobalUnits.h"
#include "LobbyGlobals.h"
#include "LogonSessionRig.h"
#include "Messagedlg.h"
#include "PlazaViewItem.h"

namespace {

// A top-level window standing in for the main frame.
class FrameWindow : public CWnd {};

struct PageUnderTest {
    PageUnderTest()
    {
        UseOwnRegistry();
        // Names the program folder; the libraries it loads are not needed.
        g_GlobalUnits.Initialise();
        RegisterStandardControls();
        WindowTesting::HeadlessApplication();
        frame.CreateEx(0, u"JvFuzzFrame", u"", WS_POPUP, RECT{0, 0, 800, 600}, nullptr, 0);
        page = std::make_unique<CPlazaViewItem>(socket);
        // The fuzzer's own options are no web token for the logon dialog.
        LogonDialogServices services;
        services.commandLine = [] { return CString(); };
        page->GetLogonDialog().SetServices(services);
        page->CreatePage(&frame);
        page->MoveWindow(0, 0, 700, 560);
        // Every message box is answered at once: OK for the first byte's
        // low bit, cancel otherwise.
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            for (const CString& caption : {CString(CGlobal::instance().GetMessageCaption()), CString(u"游戏大厅")}) {
                if (HWND window = FindWindow(nullptr, caption)) {
                    if (auto* box = dynamic_cast<CMessagedlg*>(CWnd::FromHandle(window)))
                        box->EndDialog(answerYes ? IDOK : IDCANCEL);
                }
            }
        });
        answerer.start(0);
        WarmUp();
    }

    // A refusal with a text, a version question and a finished logon, with
    // every window painted, before the inputs run: the font library fills
    // its caches on first use and keeps them, which is not a leak of an
    // input.
    void WarmUp()
    {
        page->SendMessage(WM_COMMAND, kPlazaConnectCommand, 0);
        socket.DeliverConnectResult(0);
        WindowTesting::ProcessPendingMessages();
        std::vector<BYTE> refusal(4, 0);
        for (const char16_t c : std::u16string_view(u"帐号或密码错误！")) {
            refusal.push_back(BYTE(c & 0xFF));
            refusal.push_back(BYTE(c >> 8));
        }
        socket.DeliverMessage(1, 101, refusal);
        WindowTesting::ProcessPendingMessages();
        for (const WORD main : {WORD(3), WORD(1)}) {
            page->SendMessage(WM_COMMAND, kPlazaConnectCommand, 0);
            socket.DeliverConnectResult(0);
            if (main == 3)
                socket.DeliverMessage(3, 100, {0, 1});
            else
                socket.DeliverMessage(1, 102);
            WindowTesting::ProcessPendingMessages();
        }
        page->SendMessage(WM_COMMAND, kPlazaCancelConnectCommand, 0);
        WindowTesting::ProcessPendingMessages();
    }

    FrameWindow frame;
    FakeClientSocket socket;
    std::unique_ptr<CPlazaViewItem> page;
    QTimer answerer;
    bool answerYes = false;
};

PageUnderTest& Page()
{
    static PageUnderTest* page = new PageUnderTest;
    return *page;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<ServerMessage> input = ReadServerMessage(data, size, 0xFFFF);
    if (!input)
        return 0;
    const auto& [mainCommand, subCommand, message] = *input;

    PageUnderTest& rig = Page();
    rig.answerYes = !message.empty() && (message[0] & 1) != 0;
    rig.page->SendMessage(WM_COMMAND, kPlazaCancelConnectCommand, 0);
    rig.page->SendMessage(WM_COMMAND, kPlazaConnectCommand, 0);
    if (rig.socket.sink == nullptr)
        std::abort();
    rig.socket.DeliverConnectResult(0);

    std::array<BYTE, sizeof(tagLobbyUser)> before {};
    std::memcpy(before.data(), &g_GlobalUnits.GetUserRecord(), sizeof(tagLobbyUser));
    const bool accepted = rig.socket.DeliverMessage(mainCommand, subCommand, message);
    WindowTesting::ProcessPendingMessages();
    if (!accepted && std::memcmp(before.data(), &g_GlobalUnits.GetUserRecord(), sizeof(tagLobbyUser)) != 0)
        std::abort();
    if (!IsWindow(rig.page->GetSafeHwnd()))
        std::abort();
    // No wait window is left for the program's exit, where the window
    // layer may be gone before the global services.
    rig.page->SendMessage(WM_COMMAND, kPlazaCancelConnectCommand, 0);
    // The widgets of the windows that ended (message boxes, the wait
    // window) go at the event loop's next turn, which a fuzz run never takes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

// The font library keeps the patterns of the fonts the windows ask for in
// caches it never frees; those are the system's, not the page's. The wait
// window of the global services is destroyed at exit after the window
// layer's handle table, so its dialog font cannot be given back then.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:CDlgStatus::ShowText\n";
}
