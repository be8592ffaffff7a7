// The whole lobby as a program on the test's X server, logged on and in
// the first bull-hand room, for the room's real-input test. It takes the
// steps a player takes before the room (log on, open the server) itself,
// then prints where the room's tables, chairs and chat input lie on the
// screen ("AT name x y width height", "READY") and what the room makes of
// the input it is given: the player's seat ("SEAT table chair"), the
// grid's scroll position ("SCROLL n"), left clicks as the grid hands
// them to the room ("LEFT table chair room-state"), right clicks on chairs
// ("RIGHT table chair") and double clicks on tables ("DOUBLE table"). A line
// "GRAB path" on its standard input saves the whole screen there (the game
// client's window too) and answers "GRABBED". A line "WHERE" prints again
// where the frame's hall and room buttons, the room's options button and
// the tree's servers ("server-<kind>-<id>") lie, then "WHERE END"; a line
// "STATE" prints what the player sees: "STATE view=<plaza|room|none>
// roomtab=<caption or hidden> wait=<text or hidden> options=<password|
// rules|none> room=<open|entering|none>"; a line "FOCUS" prints which
// of the room's controls holds the keyboard ("FOCUS input", "FOCUS
// target" for the chat input and the chat target, "FOCUS other" for any
// other window). The first argument may give the
// frame's size ("1280x1024"; by default 1024 x 720, the smallest, at
// which the tables scroll). At the end of its
// standard input it closes the room (and so its game client) and ends.
#include <cstdio>
#include <string>
#include <utility>

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "../../support/LobbyProbeSteps.h"
#include "CWinApp.h"
#include "DlgOption.h"
#include "LobbyGlobals.h"
#include "GlobalAttemper.h"

namespace {

using lobby_probe::Say;
using lobby_probe::SayAt;
using lobby_probe::SayPoint;

class Script {
public:
    Script(CGamePlazaApp& application, int width, int height)
        : m_road(application, 10011,
                 [width, height](CGameFrame& lobby) {
                     // A frame small enough that the tables scroll.
                     lobby.SetWindowPos(static_cast<HWND>(nullptr), 0, 0, width, height, SWP_NOZORDER);
                 }),
          m_input([this](const std::string& line) { command(line); }, [this] { ending(); })
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start(50);
    }

private:
    CGameFrame* frame() { return m_road.Frame(); }
    CRoomViewItem* room() { return m_road.Room(); }

    void step()
    {
        if (!m_road.Step())
            return;
        if (!m_reported) {
            report();
            m_reported = true;
            return;
        }
        watch();
    }

    void report()
    {
        CRoomViewItem& view = *room();
        CTableFrame& grid = view.Grid();
        grid.onRightClick = [](WORD table, WORD chair) {
            Say("RIGHT " + std::to_string(table) + " " + std::to_string(chair));
        };
        grid.onDoubleClick = [](WORD table) { Say("DOUBLE " + std::to_string(table)); };
        grid.onLeftClick = [&view, seat = grid.onLeftClick](WORD table, WORD chair) {
            Say("LEFT " + std::to_string(table) + " " + std::to_string(chair) + " " + std::to_string(view.Session().GetState()));
            seat(table, chair);
        };
        for (WORD table : {WORD(0), WORD(2)}) {
            for (WORD chair = 0; chair < 4; ++chair)
                SayPoint("chair-" + std::to_string(table) + "-" + std::to_string(chair), grid,
                         grid.ChairCentre(table, chair));
            SayPoint("table-" + std::to_string(table), grid, grid.TableCentre(table));
        }
        CRect client;
        grid.GetClientRect(&client);
        SayAt("grid", grid, client);
        view.ChatInput().GetClientRect(&client);
        SayAt("input", view.ChatInput(), client);
        Say("MAXSCROLL " + std::to_string(grid.MaxScroll()));
        Say("READY");
    }

    void watch()
    {
        CRoomViewItem* view = room();
        if (view == nullptr)
            return;
        if (const tagUserData* own = m_road.Own())
            m_road.SaySeat(*own);
        const int scroll = view->Grid().ScrollPosition();
        if (scroll != m_scroll) {
            m_scroll = scroll;
            Say("SCROLL " + std::to_string(scroll));
        }
    }

    // A line of the test's.
    void command(const std::string& line)
    {
        if (line == "WHERE")
            where();
        else if (line == "STATE")
            state();
        else if (line == "FOCUS")
            focus();
        if (line.rfind("GRAB ", 0) == 0) {
            QScreen* screen = QGuiApplication::primaryScreen();
            const bool saved = screen && screen->grabWindow(0).save(QString::fromStdString(line.substr(5)));
            Say(saved ? "GRABBED" : "GRAB FAILED");
        }
    }

    // The end of the test's input, before the probe ends.
    void ending()
    {
        // The test is done: the room stops the game client it started,
        // which would outlive the lobby otherwise.
        if (CGameFrame* lobby = frame()) {
            if (CRoomViewItem* open = lobby->GetOpenRoom())
                open->CloseRoom();
        }
    }

    static std::string Utf8(const CString& text) { return text.ToUtf8(); }

    void where()
    {
        CGameFrame* lobby = frame();
        if (lobby == nullptr)
            return;
        for (auto [name, id] : {std::pair<const char*, UINT>{"hall-button", FrameId::kHallButton},
                                {"room-button", FrameId::kRoomButton}}) {
            if (CWnd* button = lobby->GetDlgItem(int(id)); button && button->IsWindowVisible()) {
                CRect client;
                button->GetClientRect(&client);
                SayAt(name, *button, client);
            }
        }
        if (CRoomViewItem* view = room()) {
            if (CWnd* options = view->GetDlgItem(1051); options && options->IsWindowVisible()) {
                CRect client;
                options->GetClientRect(&client);
                SayAt("options-button", *options, client);
            }
        }
        const CDlgStatus& waitWindow = g_GlobalAttemper.GetWaitWindow();
        if (waitWindow.GetSafeHwnd() && waitWindow.IsWindowVisible()) {
            if (CWnd* cancel = waitWindow.GetDlgItem(int(kStatusCancelButtonId))) {
                CRect client;
                cancel->GetClientRect(&client);
                SayAt("wait-cancel", *cancel, client);
            }
        }
        lobby_probe::SayServerPlaces(lobby->GetServerTree());
        Say("WHERE END");
    }

    void state()
    {
        CGameFrame* lobby = frame();
        if (lobby == nullptr)
            return;
        std::string view = "none";
        if (CWnd* shown = lobby->GetViewWindow())
            view = dynamic_cast<CRoomViewItem*>(shown) ? "room" : "plaza";
        std::string roomTab = "hidden";
        if (CWnd* button = lobby->GetDlgItem(int(FrameId::kRoomButton)); button && button->IsWindowVisible()) {
            CString caption;
            button->GetWindowText(caption);
            roomTab = Utf8(caption);
        }
        const CDlgStatus& waitWindow = g_GlobalAttemper.GetWaitWindow();
        const std::string wait = waitWindow.GetSafeHwnd() && waitWindow.IsWindowVisible() ? Utf8(waitWindow.GetText())
                                                                                          : "hidden";
        std::string options = "none";
        if (HWND found = FindWindow(nullptr, u"配置选项")) {
            if (auto* dialog = dynamic_cast<CDlgOption*>(CWnd::FromHandle(found)); dialog && dialog->IsWindowVisible())
                options = dialog->m_bPasswordOnly ? "password" : "rules";
        }
        std::string slot = "none";
        if (lobby->GetOpenRoom())
            slot = "open";
        else if (lobby->HasEnteringRoom())
            slot = "entering";
        Say("STATE view=" + view + " roomtab=" + roomTab + " wait=" + wait + " options=" + options + " room=" + slot);
    }

    void focus()
    {
        CRoomViewItem* view = room();
        const HWND focused = ::GetFocus();
        auto holds = [focused](CWnd& control) {
            return focused && (focused == control.GetSafeHwnd() || ::IsChild(control.GetSafeHwnd(), focused));
        };
        if (view && holds(view->ChatInput()))
            Say("FOCUS input");
        else if (view && holds(view->ChatTarget()))
            Say("FOCUS target");
        else
            Say("FOCUS other");
    }

    lobby_probe::RoadIntoRoom m_road;
    lobby_probe::ProbeInput m_input;
    QTimer m_timer;
    bool m_reported = false;
    int m_scroll = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    CGamePlazaApp application;
    int width = 1024;
    int height = 720;
    if (argc > 1)
        std::sscanf(argv[1], "%dx%d", &width, &height);
    Script script(application, width, height);
    return AfxWinMain(argc, argv);
}
