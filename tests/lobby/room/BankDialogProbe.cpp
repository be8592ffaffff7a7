// A small program that shows the room's bank dialog on the window layer, for
// the real-input test that drives it with xdotool on its own X server. It
// prints where the controls are ("AT name x y width height", screen
// pixels), each bank request its owner receives ("REQUEST operation amount
// receiver password new-password") and the text of each notice box
// ("BOX text"), which the test answers with a key.
#include <cstdio>
#include <set>
#include <string>

#include <QString>
#include <QTimer>

#include "CWinApp.h"
#include "Messagedlg.h"
#include "StandardControls.h"
#include "WindowApi.h"
#include "WindowStyles.h"

#include "BankDlg.h"

namespace {

void Say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::string Utf8(const CString& text)
{
    return QString::fromStdU16String(text.str()).toStdString();
}

void SayPlace(const std::string& name, CWnd* window)
{
    if (window == nullptr)
        return;
    RECT client;
    window->GetClientRect(&client);
    POINT origin {0, 0};
    window->ClientToScreen(&origin);
    Say("AT " + name + " " + std::to_string(origin.x) + " " + std::to_string(origin.y) + " "
        + std::to_string(client.right) + " " + std::to_string(client.bottom));
}

CBankDlg* g_bank = nullptr;

// The frame's stand-in: it gets the dialog's requests.
class OwnerWindow : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_BANK_REQUEST && g_bank) {
            Say("REQUEST " + std::to_string(g_bank->m_nOperation) + " " + std::to_string(g_bank->m_lAmount) + " "
                + std::to_string(g_bank->m_dwReceiverID) + " " + Utf8(g_bank->m_strBankPassword) + " -"
                + Utf8(g_bank->m_strNewPassword));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void SayPlaces()
{
    for (int page = 0; page < kBankPageCount; ++page) {
        SayPlace("tab" + std::to_string(page), g_bank->GetDlgItem(int(kBankFirstTabId) + page));
        CPageDlg& shown = g_bank->Page(static_cast<BankPage>(page));
        const std::string prefix = "page" + std::to_string(page) + ".";
        SayPlace(prefix + "amount", shown.GetDlgItem(int(IDC_BANK_AMOUNT)));
        SayPlace(prefix + "whole", shown.GetDlgItem(int(IDC_BANK_WHOLE_AMOUNT)));
        SayPlace(prefix + "receiver", shown.GetDlgItem(int(IDC_BANK_RECEIVER)));
        SayPlace(prefix + "password", shown.GetDlgItem(int(IDC_BANK_PASSWORD)));
        SayPlace(prefix + "ok", shown.GetDlgItem(IDOK));
    }
}

class ProbeApp : public CWinApp {
public:
    ProbeApp() : CWinApp(u"bank probe") {}

    BOOL InitInstance() override
    {
        RegisterStandardControls();
        auto* owner = new OwnerWindow;
        owner->CreateEx(0, u"BankProbeOwner", u"bank probe owner", WS_POPUP | WS_VISIBLE, 20, 20, 900, 600, nullptr,
                        0);
        m_pMainWnd = owner;
        auto* room = new CWnd;
        room->Create(nullptr, u"room", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), owner, 109);
        g_bank = new CBankDlg;
        g_bank->CreateBank(room);
        g_bank->SetWindowPos(static_cast<HWND>(nullptr), 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        g_bank->ShowWindow(SW_SHOW);
        g_bank->SetBankInfo(500000, 5'000'000'000LL);
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [] {
            // A page is moved into place when it is first shown: its
            // controls are told again then.
            static BankPage shown = g_bank->CurrentPage();
            if (g_bank->CurrentPage() != shown) {
                shown = g_bank->CurrentPage();
                SayPlaces();
                Say("PAGE " + std::to_string(int(shown)));
            }
            static std::set<HWND> told;
            HWND box = FindWindow(nullptr, u"系统消息");
            auto* dialog = box ? dynamic_cast<CMessagedlg*>(CWnd::FromHandle(box)) : nullptr;
            if (dialog && IsWindowVisible(box) && told.insert(box).second) {
                SayPlace("box.ok", dialog->GetDlgItem(IDOK));
                Say("BOX " + Utf8(dialog->GetText()));
            }
            if (!box)
                told.clear();
        });
        poll->start(20);
        QTimer::singleShot(200, [] {
            SayPlaces();
            Say("READY");
        });
        return TRUE;
    }
};

ProbeApp g_application;

} // namespace

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
