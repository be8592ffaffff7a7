// The whole lobby as a program on the test's X server, for the games' road
// tests: it logs on as the player does, opens the first server of the game
// kind given as its first argument and, once the room serves, prints where
// the chair given as its third argument of the table given as its second
// lies on the screen ("AT chair-T-C x y width height", "READY").
// Then it says what the room makes of the player: the seat ("SEAT table
// chair") and every settlement the room server books ("SCORE rounds
// coins", rounds being the player's wins and losses together). The room
// starts the real game client of the program folder, on the same screen.
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QTimer>

#include "../../support/LobbyProbeSteps.h"

namespace {

using lobby_probe::Say;

class Script {
public:
    Script(CGamePlazaApp& application, WORD kind, WORD table, WORD chair)
        : m_road(application, kind), m_table(table), m_chair(chair)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start(50);
    }

private:
    void step()
    {
        if (!m_road.Step())
            return;
        if (!m_reported) {
            CTableFrame& grid = m_road.Room()->Grid();
            lobby_probe::SayPoint("chair-" + std::to_string(m_table) + "-" + std::to_string(m_chair), grid,
                                  grid.ChairCentre(m_table, m_chair));
            Say("READY");
            m_reported = true;
            return;
        }
        watch();
    }

    void watch()
    {
        const tagUserData* own = m_road.Own();
        if (own == nullptr)
            return;
        m_road.SaySeat(*own);
        const DWORD rounds = own->score.dwWinCount + own->score.dwLostCount;
        if (!m_roundsKnown) {
            m_roundsKnown = true;
            m_firstRounds = rounds;
        }
        if (rounds != m_firstRounds + m_settled) {
            m_settled = rounds - m_firstRounds;
            Say("SCORE " + std::to_string(m_settled) + " " + std::to_string(own->score.lGameCoins));
        }
    }

    lobby_probe::RoadIntoRoom m_road;
    WORD m_table;
    WORD m_chair;
    QTimer m_timer;
    bool m_reported = false;
    bool m_roundsKnown = false;
    DWORD m_firstRounds = 0;
    DWORD m_settled = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    CGamePlazaApp application;
    const WORD kind = argc > 1 ? WORD(std::atoi(argv[1])) : WORD(10011);
    const WORD table = argc > 2 ? WORD(std::atoi(argv[2])) : WORD(0);
    const WORD chair = argc > 3 ? WORD(std::atoi(argv[3])) : WORD(0);
    Script script(application, kind, table, chair);
    return AfxWinMain(1, argv);
}
