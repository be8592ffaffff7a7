// The small-nine room as a player meets it: the whole lobby on the test's
// X server against the scripted servers of the demonstration hall, with
// the room's rounds made short. A real click on a chair seats the player
// at the banker's table, the room starts the real twocard10, and on its
// window a chip and a click on a door bet in two rounds one after the
// other; each round settles the player's own bets.
#include "TableRoadTest.h"

namespace {

constexpr int kSmallnineKind = 10034;

class SmallnineRoad : public table_road::TableRoadTest {};

TEST_F(SmallnineRoad, ThePlayerSitsBetsByClicksAndTwoRoundsSettleTheBets)
{
    JV_SKIP_WITHOUT_X_SERVER();
    QJsonObject pace;
    pace["freeSeconds"] = 1;
    pace["bettingSeconds"] = 8;
    pace["revealSeconds"] = 2;
    pace["settleSeconds"] = 1;
    pace["rounds"] = 3;
    ASSERT_TRUE(StartServers(QStringLiteral("smallnine"), kSmallnineKind, pace)) << "a test server did not start";
    // Table 1 holds the banker (chair 0) and another player (chair 3).
    ASSERT_NO_FATAL_FAILURE(SitDown(0, 2));
    // The second chip (10000) at (cx - 100, cy + 172), 48 square; ShunMen
    // from (cx - 347, cy - 233).
    ASSERT_NO_FATAL_FAILURE(PlayTwoRounds({316, 565}, {150, 300}, BetRecord(1, 10000), 10000, 500000));
    ExpectEveryRequestWellFormed();
}

} // namespace
