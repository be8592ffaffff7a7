// The whole lobby as a program on the test's X server, for the tests of
// what a player sees of the frame and the room at the frame's sizes and of
// the lobby's windows on the desktop (RoomPanesTest.cpp). It says "LOGON"
// once the logon dialog shows and logs on only after a line "GO", so that
// the test can look at the dialog first; then it takes the player into the
// first bull-hand room as the player would and says "READY". Lines on its
// standard input:
// - "PANES": where the frame, the room, its splitter, the table grid, the
//   user list, the item bag and bar, the chat pane, the chat input and the
//   send button lie on the screen ("AT name x y width height", each
//   window's whole rectangle), the frame's maximise button's client area,
//   the centres of the first two tables ("AT table-N"), the total width of
//   the user list's columns ("COLUMNS n"), then "PANES END";
// - "WHISPER": opens a private conversation with the first other user of
//   the list and says "WHISPERING";
// - "OPTIONS": opens the options dialog as the frame's command does (modal)
//   and says where it and its owner lie and "OPTIONS OPEN"; "CLOSE OPTIONS"
//   cancels it ("OPTIONS CLOSED");
// - "GRAB path": saves the whole screen there and says "GRABBED", for a
//   look by hand.
// At the end of its input it closes the room and ends.
#include <string>

#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "../../support/LobbyProbeSteps.h"
#include "CWinApp.h"
#include "DlgOption.h"
#include "ItemBar.h"
#include "ParcelDlg.h"
#include "RoomPeople.h"

namespace {

using lobby_probe::Say;
using lobby_probe::SayAt;
using lobby_probe::SayPoint;

// "AT name ..." with the window's whole rectangle on the screen.
void SayWindow(const std::string& name, const CWnd* window)
{
    if (window == nullptr || !window->GetSafeHwnd() || !window->IsWindowVisible())
        return;
    CRect rect;
    window->GetWindowRect(&rect);
    Say("AT " + name + " " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " "
        + std::to_string(rect.Width()) + " " + std::to_string(rect.Height()));
}

class Script {
public:
    explicit Script(CGamePlazaApp& application)
        : m_road(application, 10011), m_input([this](const std::string& line) { command(line); }, [this] { ending(); })
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start(50);
    }

private:
    void step()
    {
        CGameFrame* lobby = m_road.Frame();
        if (lobby == nullptr)
            return;
        if (!m_go) {
            CDlgLogon& logon = lobby->GetPlazaPage().GetLogonDialog();
            if (!m_saidLogon && logon.GetSafeHwnd() && logon.IsWindowVisible()) {
                m_saidLogon = true;
                Say("LOGON");
            }
            return;
        }
        if (!m_ready && m_road.Step()) {
            m_ready = true;
            Say("READY");
        }
    }

    void panes()
    {
        CGameFrame* lobby = m_road.Frame();
        CRoomViewItem* room = m_road.Room();
        if (lobby == nullptr || room == nullptr) {
            Say("PANES END");
            return;
        }
        SayWindow("frame", lobby);
        SayWindow("room", room);
        SayWindow("splitter", &room->Splitter());
        SayWindow("grid", &room->Grid());
        SayWindow("userlist", &room->UserList());
        SayWindow("bag", room->BankItems().ItemBag());
        SayWindow("bar", room->BankItems().ItemBar());
        SayWindow("chat", &room->ChatPane());
        SayWindow("input", &room->ChatInput());
        SayWindow("send", room->GetDlgItem(1052));
        if (CWnd* maximise = lobby->GetDlgItem(int(FrameId::kMaximise))) {
            CRect client;
            maximise->GetClientRect(&client);
            SayAt("maximise-button", *maximise, client);
        }
        for (WORD table : {WORD(0), WORD(1)})
            SayPoint("table-" + std::to_string(table), room->Grid(), room->Grid().TableCentre(table));
        int columns = 0;
        for (int i = 0; i < room->UserList().GetColumnCount(); ++i)
            columns += room->UserList().GetColumnWidth(i);
        Say("COLUMNS " + std::to_string(columns));
        Say("PANES END");
    }

    void whisper()
    {
        CRoomViewItem* room = m_road.Room();
        CUserListView* list = room ? &room->UserList() : nullptr;
        IUserItem* own = room ? room->Session().GetOwnUser() : nullptr;
        for (int row = 0; list && row < list->GetItemCount(); ++row) {
            auto* user = reinterpret_cast<IUserItem*>(list->GetItemData(row));
            if (user != nullptr && user != own && room->People() && room->People()->OpenWhisperTo(user)) {
                Say("WHISPERING");
                return;
            }
        }
        Say("NO WHISPER");
    }

    // A line of the test's.
    void command(const std::string& line)
    {
        if (line == "GO")
            m_go = true;
        else if (line == "PANES")
            panes();
        else if (line == "WHISPER")
            whisper();
        else if (line == "OPTIONS")
            // Run from the loop, not from inside this handler, so that
            // the next line is read while the dialog is up.
            QTimer::singleShot(0, [this] { options(); });
        else if (line == "CLOSE OPTIONS" && m_options)
            m_options->EndDialog(IDCANCEL);
        else if (line.rfind("GRAB ", 0) == 0) {
            QScreen* screen = QGuiApplication::primaryScreen();
            const bool saved = screen && screen->grabWindow(0).save(QString::fromStdString(line.substr(5)));
            Say(saved ? "GRABBED" : "GRAB FAILED");
        }
    }

    // The end of the test's input, before the probe ends.
    void ending()
    {
        if (CGameFrame* lobby = m_road.Frame()) {
            if (m_options)
                m_options->EndDialog(IDCANCEL);
            if (CRoomViewItem* open = lobby->GetOpenRoom())
                open->CloseRoom();
        }
    }

    void options()
    {
        CGameFrame* lobby = m_road.Frame();
        if (lobby == nullptr)
            return;
        CDlgOption dialog(nullptr, nullptr);
        m_options = &dialog;
        QTimer::singleShot(300, [this] {
            SayWindow("options", m_options);
            if (m_options)
                SayWindow("options-owner", m_options->GetOwner());
            Say("OPTIONS OPEN");
        });
        dialog.DoModal();
        m_options = nullptr;
        Say("OPTIONS CLOSED");
    }

    lobby_probe::RoadIntoRoom m_road;
    lobby_probe::ProbeInput m_input;
    QTimer m_timer;
    bool m_saidLogon = false;
    bool m_go = false;
    bool m_ready = false;
    CDlgOption* m_options = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    return lobby_probe::RunLobbyProbe<Script>(argc, argv);
}
