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
// client's window too) and answers "GRABBED". The first argument may give
// the frame's size ("1280x1024"; 1280 x 640 by default).
#include <cstdio>
#include <string>

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include "DlgLogon.h"
#include "GameFrame.h"
#include "GamePlazaApp.h"
#include "LogonForm.h"
#include "PlazaViewItem.h"
#include "RoomViewItem.h"
#include "ServerItemView.h"
#include "UserItem.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowTesting.h"

namespace {

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void SayAt(const std::string& name, CWnd& window, CRect rect)
{
    window.ClientToScreen(&rect);
    Say("AT " + name + " " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " "
        + std::to_string(rect.Width()) + " " + std::to_string(rect.Height()));
}

void SayPoint(const std::string& name, CWnd& window, CPoint point)
{
    SayAt(name, window, CRect(point.x, point.y, point.x + 1, point.y + 1));
}

class Script {
public:
    Script(CGamePlazaApp& application, int width, int height)
        : m_application(application), m_width(width), m_height(height), m_input(STDIN_FILENO, QSocketNotifier::Read)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start(50);
        QObject::connect(&m_input, &QSocketNotifier::activated, [this] { readCommand(); });
    }

private:
    CGameFrame* frame() { return dynamic_cast<CGameFrame*>(m_application.m_pMainWnd); }
    CRoomViewItem* room() { return frame() ? dynamic_cast<CRoomViewItem*>(frame()->GetViewWindow()) : nullptr; }

    void step()
    {
        CGameFrame* lobby = frame();
        if (lobby == nullptr)
            return;
        switch (m_stage) {
        case 0: {
            CDlgLogon& logon = lobby->GetPlazaPage().GetLogonDialog();
            if (!logon.GetSafeHwnd() || !logon.IsWindowVisible())
                return;
            logon.GetDlgItem(kAccountBoxId)->SetWindowText(u"");
            logon.GetDlgItem(kAccountBoxId)->SetFocus();
            WindowTesting::InjectText(u"demo");
            logon.GetDlgItem(int(kLogonPasswordEdit))->SetWindowText(u"");
            logon.GetDlgItem(int(kLogonPasswordEdit))->SetFocus();
            WindowTesting::InjectText(u"demo1234");
            WindowTesting::InjectKey(VK_RETURN);
            m_stage = 1;
            return;
        }
        case 1:
            if (!lobby->GetPlazaPage().IsLoggedOn() || lobby->GetServerTree().GetCount() == 0)
                return;
            lobby->SendMessage(kFrameOpenServer, 10011, 1);
            m_stage = 2;
            return;
        case 2:
            if (!room() || room()->Session().GetState() != ROOM_SERVING)
                return;
            // A frame small enough that the tables scroll.
            lobby->SetWindowPos(static_cast<HWND>(nullptr), 0, 0, m_width, m_height, SWP_NOZORDER);
            m_stage = 3;
            m_wait = 20;
            return;
        case 3:
            if (--m_wait > 0)
                return;
            report();
            m_stage = 4;
            return;
        default:
            watch();
            return;
        }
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
        if (IUserItem* own = view->Session().GetOwnUser()) {
            const tagUserData& record = *own->GetRecord();
            if (record.wTableID != m_table || record.wChairID != m_chair) {
                m_table = record.wTableID;
                m_chair = record.wChairID;
                Say("SEAT " + std::to_string(m_table) + " " + std::to_string(m_chair));
            }
        }
        const int scroll = view->Grid().ScrollPosition();
        if (scroll != m_scroll) {
            m_scroll = scroll;
            Say("SCROLL " + std::to_string(scroll));
        }
    }

    void readCommand()
    {
        char buffer[512];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof(buffer) - 1);
        if (got <= 0) {
            m_input.setEnabled(false);
            return;
        }
        m_command.append(buffer, size_t(got));
        for (size_t end; (end = m_command.find('\n')) != std::string::npos;) {
            const std::string line = m_command.substr(0, end);
            m_command.erase(0, end + 1);
            if (line.rfind("GRAB ", 0) == 0) {
                QScreen* screen = QGuiApplication::primaryScreen();
                const bool saved = screen && screen->grabWindow(0).save(QString::fromStdString(line.substr(5)));
                Say(saved ? "GRABBED" : "GRAB FAILED");
            }
        }
    }

    CGamePlazaApp& m_application;
    int m_width;
    int m_height;
    QSocketNotifier m_input;
    std::string m_command;
    QTimer m_timer;
    int m_stage = 0;
    int m_wait = 0;
    WORD m_table = 0xFFFF;
    WORD m_chair = 0xFFFF;
    int m_scroll = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qtApplication(argc, argv);
    CGamePlazaApp application;
    int width = 1280;
    int height = 640;
    if (argc > 1)
        std::sscanf(argv[1], "%dx%d", &width, &height);
    Script script(application, width, height);
    return AfxWinMain(argc, argv);
}
