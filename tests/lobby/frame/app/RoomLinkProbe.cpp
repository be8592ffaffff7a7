// The whole lobby as a program on the test's X server, for the tests of a
// room link that ends: it logs on as the other lobby probes do and says
// "LOGGED ON" once the tree holds the servers; from then on the test opens
// rooms itself, with double clicks on the tree. Lines on its standard input:
//   "WHERE"  says where the tree's servers lie ("AT server-<kind>-<id> ...")
//            and the open room's exit button ("AT room-exit ..."), then
//            "WHERE END";
//   "STATE"  says what the player sees: "STATE room=<open|entering|none>
//            link=<the open room's state or -> wait=<text or hidden>";
//   "BOX <caption>"  says the text of the skinned message box with that
//            caption and where its buttons lie ("AT box-ok ...", "AT
//            box-cancel ..."), then "BOX <text>", or "BOX NONE" when no
//            such box is on the screen.
// At the end of its input it ends.
#include <string>
#include <utility>

#include <QTimer>

#include "../../../support/LobbyProbeSteps.h"
#include "CWinApp.h"
#include "GlobalAttemper.h"
#include "LobbyGlobals.h"
#include "Messagedlg.h"
#include "WindowLayer.h"

namespace {

using lobby_probe::Say;
using lobby_probe::SayAt;

std::string Utf8(const CString& text)
{
    return text.ToUtf8();
}

class Script {
public:
    explicit Script(CGamePlazaApp& application)
        : m_application(application), m_input([this](const std::string& line) { command(line); }, [this] { ending(); })
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { logOn(); });
        m_timer.start(50);
    }

private:
    CGameFrame* frame() { return dynamic_cast<CGameFrame*>(m_application.m_pMainWnd); }

    // The account and the password go into the logon dialog as the other
    // probes give them; the fault under test comes later.
    void logOn()
    {
        CGameFrame* lobby = frame();
        if (lobby == nullptr)
            return;
        if (!m_typed) {
            m_typed = lobby_probe::TypeLogon(*lobby);
            return;
        }
        if (!lobby->GetPlazaPage().IsLoggedOn() || lobby->GetServerTree().GetCount() == 0)
            return;
        m_timer.stop();
        Say("LOGGED ON");
    }

    // A line of the test's.
    void command(const std::string& line)
    {
        if (line == "WHERE")
            where();
        else if (line == "STATE")
            state();
        else if (line.rfind("BOX ", 0) == 0)
            box(line.substr(4));
    }

    // The end of the test's input, before the probe ends.
    void ending()
    {
        if (CGameFrame* lobby = frame()) {
            if (CRoomViewItem* open = lobby->GetOpenRoom())
                open->CloseRoom();
        }
    }

    void where()
    {
        CGameFrame* lobby = frame();
        if (lobby == nullptr)
            return;
        lobby_probe::SayServerPlaces(lobby->GetServerTree());
        if (CRoomViewItem* open = lobby->GetOpenRoom()) {
            if (CWnd* exit = open->GetDlgItem(1065); exit && exit->IsWindowVisible()) {
                CRect client;
                exit->GetClientRect(&client);
                SayAt("room-exit", *exit, client);
            }
        }
        Say("WHERE END");
    }

    void state()
    {
        CGameFrame* lobby = frame();
        if (lobby == nullptr)
            return;
        std::string slot = "none";
        std::string link = "-";
        if (CRoomViewItem* open = lobby->GetOpenRoom()) {
            slot = "open";
            link = std::to_string(open->Session().GetState());
        } else if (lobby->HasEnteringRoom()) {
            slot = "entering";
        }
        const CDlgStatus& waitWindow = g_GlobalAttemper.GetWaitWindow();
        const std::string wait =
            waitWindow.GetSafeHwnd() && waitWindow.IsWindowVisible() ? Utf8(waitWindow.GetText()) : "hidden";
        Say("STATE room=" + slot + " link=" + link + " wait=" + wait);
    }

    void box(const std::string& caption)
    {
        // Hidden windows of the room may carry the same caption.
        const CString wanted = CString::FromUtf8(caption);
        CMessagedlg* shown = nullptr;
        for (HWND window : WindowLayer::TopLevels()) {
            auto* box = dynamic_cast<CMessagedlg*>(CWnd::FromHandlePermanent(window));
            if (box != nullptr && box->IsWindowVisible() && box->GetCaption() == wanted)
                shown = box;
        }
        if (shown == nullptr) {
            Say("BOX NONE");
            return;
        }
        for (auto [name, id] : {std::pair<const char*, int> {"box-ok", IDOK}, {"box-cancel", IDCANCEL}}) {
            if (CWnd* button = shown->GetDlgItem(id)) {
                CRect client;
                button->GetClientRect(&client);
                SayAt(name, *button, client);
            }
        }
        Say("BOX " + Utf8(shown->GetText()));
    }

    CGamePlazaApp& m_application;
    lobby_probe::ProbeInput m_input;
    QTimer m_timer;
    bool m_typed = false;
};

} // namespace

int main(int argc, char** argv)
{
    return lobby_probe::RunLobbyProbe<Script>(argc, argv);
}
