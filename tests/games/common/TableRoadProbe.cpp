// The whole lobby as a program on the test's X server, for the games' road
// tests: it logs on as the player does, opens the first server of the game
// kind given as its first argument and, once the room serves, prints where
// the chair given as its third argument of the table given as its second
// lies on the screen ("AT chair-T-C x y width height", "READY").
// Then it says what the room makes of the player: the seat ("SEAT table
// chair") and every settlement the room server books ("SCORE rounds
// coins", rounds being the player's wins and losses together). The room
// starts the real game client of the program folder, on the same screen.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QTimer>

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

class Script {
public:
    Script(CGamePlazaApp& application, WORD kind, WORD table, WORD chair)
        : m_application(application), m_kind(kind), m_table(table), m_chair(chair)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start(50);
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
            lobby->SendMessage(kFrameOpenServer, m_kind, 1);
            m_stage = 2;
            return;
        case 2:
            if (!room() || room()->Session().GetState() != ROOM_SERVING)
                return;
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
        CTableFrame& grid = room()->Grid();
        CPoint centre = grid.ChairCentre(m_table, m_chair);
        grid.ClientToScreen(&centre);
        Say("AT chair-" + std::to_string(m_table) + "-" + std::to_string(m_chair) + " " + std::to_string(centre.x) + " "
            + std::to_string(centre.y) + " 1 1");
        Say("READY");
    }

    void watch()
    {
        CRoomViewItem* view = room();
        if (view == nullptr)
            return;
        IUserItem* own = view->Session().GetOwnUser();
        if (own == nullptr)
            return;
        const tagUserData& record = *own->GetRecord();
        if (record.wTableID != m_seatTable || record.wChairID != m_seatChair) {
            m_seatTable = record.wTableID;
            m_seatChair = record.wChairID;
            Say("SEAT " + std::to_string(m_seatTable) + " " + std::to_string(m_seatChair));
        }
        const DWORD rounds = record.score.dwWinCount + record.score.dwLostCount;
        if (!m_roundsKnown) {
            m_roundsKnown = true;
            m_firstRounds = rounds;
        }
        if (rounds != m_firstRounds + m_settled) {
            m_settled = rounds - m_firstRounds;
            Say("SCORE " + std::to_string(m_settled) + " " + std::to_string(record.score.lGameCoins));
        }
    }

    CGamePlazaApp& m_application;
    WORD m_kind;
    WORD m_table;
    WORD m_chair;
    QTimer m_timer;
    int m_stage = 0;
    int m_wait = 0;
    WORD m_seatTable = 0xFFFF;
    WORD m_seatChair = 0xFFFF;
    bool m_roundsKnown = false;
    DWORD m_firstRounds = 0;
    DWORD m_settled = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qtApplication(argc, argv);
    CGamePlazaApp application;
    const WORD kind = argc > 1 ? WORD(std::atoi(argv[1])) : WORD(10011);
    const WORD table = argc > 2 ? WORD(std::atoi(argv[2])) : WORD(0);
    const WORD chair = argc > 3 ? WORD(std::atoi(argv[3])) : WORD(0);
    Script script(application, kind, table, chair);
    return AfxWinMain(1, argv);
}
