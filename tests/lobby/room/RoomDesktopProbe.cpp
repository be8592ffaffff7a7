// The whole lobby as a program on the test's X server, logged on and in
// the first bull-hand room, for the desktop test of the room's windows
// under a window manager. Once the logon dialog shows it says "LOGON",
// and the test types the logon with real keys, as the player does; then the
// probe takes the steps a player takes before the room itself and says
// "READY"; from then on its standard input asks it:
// - "WHERE": where the player would click or type, as "AT name x y width
//   height" lines, then "WHERE END": the room's lock and exit buttons
//   ("lock", "exit"), its user list ("userlist"), its chat input
//   ("chat-input"), the centre of a free chair at a table without a game
//   ("free-chair"), and the input of the first private conversation while
//   it shows ("whisper-input").
// - "STATE": what the player sees, "STATE key=value ...": selected=<the
//   user id of the user list's selected row, or none> whisper=<shown|none>
//   (the first private conversation) whisper-text=<its input's text>
//   chat-text=<the chat input's text> options=<shown|none> (the options
//   dialog) room=<open|none> focus=<chat-input|grid|room|other|none> (the
//   window holding the keyboard) seat=<table>-<chair>, the player's seat.
// At the end of its standard input it closes the room, and so the game
// client it started, and ends.
#include <string>

#include <QTimer>

#include "../../support/LobbyProbeSteps.h"
#include "CWinApp.h"
#include "RoomControlIds.h"
#include "RoomPeople.h"
#include "ShortMessageWnd.h"
#include "TableGridWnd.h"
#include "UserListView.h"

namespace {

using lobby_probe::Say;
using lobby_probe::SayAt;
using lobby_probe::SayPoint;

bool Shown(CWnd* window) { return window && window->GetSafeHwnd() && window->IsWindowVisible(); }

void SayClient(const std::string& name, CWnd& window)
{
    CRect client;
    window.GetClientRect(&client);
    SayAt(name, window, client);
}

std::string TextOf(CWnd* window)
{
    if (!window || !window->GetSafeHwnd())
        return "";
    CString text;
    window->GetWindowText(text);
    return text.ToUtf8();
}

class Script {
public:
    explicit Script(CGamePlazaApp& application)
        : m_road(application, 10011, nullptr, lobby_probe::LogonTypedBy::Test),
          m_input([this](const std::string& line) { command(line); }, [this] { ending(); })
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_road.Step() && !m_reported) {
                m_reported = true;
                Say("READY");
            }
        });
        m_timer.start(50);
    }

private:
    // The room the player is in, also after the road's end.
    CRoomViewItem* room()
    {
        CGameFrame* frame = m_road.Frame();
        return frame ? frame->GetOpenRoom() : nullptr;
    }
    CShortMessage* conversation()
    {
        CRoomViewItem* view = room();
        CRoomPeople* people = view ? view->People() : nullptr;
        return people ? people->Conversation(0) : nullptr;
    }

    void command(const std::string& line)
    {
        if (line == "WHERE")
            where();
        else if (line == "STATE")
            state();
    }

    void ending()
    {
        if (CRoomViewItem* open = room())
            open->CloseRoom();
    }

    void where()
    {
        if (CRoomViewItem* view = room()) {
            for (auto [name, id] : {std::pair<const char*, UINT>{"lock", room_controls::kLock},
                                    {"exit", room_controls::kExitRoom},
                                    {"userlist", room_controls::kUserList}})
                if (CWnd* control = view->GetDlgItem(int(id)); Shown(control))
                    SayClient(name, *control);
            if (Shown(&view->ChatInput()))
                SayClient("chat-input", view->ChatInput());
            sayFreeChair(*view);
        }
        if (CShortMessage* whisper = conversation(); Shown(whisper))
            if (CWnd* input = whisper->GetDlgItem(int(IDC_WHISPER_INPUT)); Shown(input))
                SayClient("whisper-input", *input);
        Say("WHERE END");
    }

    // The first free chair at a table where no game is being played.
    static void sayFreeChair(CRoomViewItem& view)
    {
        const TableStates& tables = view.Session().Tables();
        for (WORD table = 0; table < tables.CountTables(); ++table) {
            if (tables.IsPlaying(table))
                continue;
            for (WORD chair = 0; chair < tables.CountChairs(); ++chair)
                if (tables.GetChairUser(table, chair) == nullptr) {
                    SayPoint("free-chair", view.Grid(), view.Grid().ChairCentre(table, chair));
                    return;
                }
        }
    }

    void state()
    {
        std::string line = "STATE";
        auto add = [&line](const std::string& key, const std::string& value) { line += " " + key + "=" + value; };
        CRoomViewItem* view = room();
        std::string selected = "none";
        if (view) {
            CUserListView& users = view->UserList();
            const int row = users.GetNextItem(-1, LVNI_SELECTED);
            if (auto* user = row >= 0 ? reinterpret_cast<IUserItem*>(users.GetItemData(row)) : nullptr)
                selected = std::to_string(user->GetRecord()->dwUserID);
        }
        add("selected", selected);
        CShortMessage* whisper = conversation();
        add("whisper", Shown(whisper) ? "shown" : "none");
        add("whisper-text", whisper ? TextOf(whisper->GetDlgItem(int(IDC_WHISPER_INPUT))) : "");
        add("chat-text", view ? TextOf(&view->ChatInput()) : "");
        HWND options = FindWindow(nullptr, u"配置选项");
        add("options", options && IsWindowVisible(options) ? "shown" : "none");
        add("room", view ? "open" : "none");
        add("focus", focusName(view));
        const tagUserData* own = m_road.Own();
        add("seat", own ? std::to_string(own->wTableID) + "-" + std::to_string(own->wChairID) : "none");
        Say(line);
    }

    // Which of the room's windows holds the keyboard.
    static std::string focusName(CRoomViewItem* view)
    {
        const HWND focused = ::GetFocus();
        if (focused == nullptr)
            return "none";
        auto within = [focused](CWnd& window) {
            return focused == window.GetSafeHwnd() || ::IsChild(window.GetSafeHwnd(), focused);
        };
        if (view && within(view->ChatInput()))
            return "chat-input";
        if (view && within(view->Grid()))
            return "grid";
        if (view && within(*view))
            return "room";
        return "other";
    }

    lobby_probe::RoadIntoRoom m_road;
    lobby_probe::ProbeInput m_input;
    QTimer m_timer;
    bool m_reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    return lobby_probe::RunLobbyProbe<Script>(argc, argv);
}
