// The car-emblem room as a player meets it: the whole lobby on the test's
// X server against the scripted servers of the demonstration hall, with
// the room's rounds made short. A real click on a chair seats the player,
// the room starts the real carrowel10, and on its window a chip and a
// click on an area bet in two rounds one after the other; each round's
// wheel settles the player's own bets.
#include "TableRoadTest.h"

namespace {

constexpr int kCarEmblemKind = 10031;

class CarwheelRoad : public table_road::TableRoadTest {};

TEST_F(CarwheelRoad, ThePlayerSitsBetsByClicksAndTwoRoundsSettleTheBets)
{
    JV_SKIP_WITHOUT_X_SERVER();
    QJsonObject pace;
    pace["freeSeconds"] = 2;
    pace["bettingSeconds"] = 8;
    pace["wheelSeconds"] = 3;
    pace["rounds"] = 4;
    ASSERT_TRUE(StartServers(QStringLiteral("carwheel"), kCarEmblemKind, pace)) << "a test server did not start";
    ASSERT_NO_FATAL_FAILURE(SitDown(2, 1, "Carrowel"));
    // The view fills the window's left 1040 x 738: centre (520, 369). The
    // third chip (10000) at (cx - 501, cy - 67), 52 square; area 3 the top
    // row of the second column, around (cx - 64, cy - 110). Area 3 pays
    // twenty times the bet.
    ASSERT_NO_FATAL_FAILURE(PlayTwoRounds({45, 328}, {456, 259}, BetRecord(3, 10000), 10000, 500000));
    ExpectEveryRequestWellFormed();
}

} // namespace
