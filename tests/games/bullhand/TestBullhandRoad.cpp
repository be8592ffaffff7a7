// The bull-hand room as a player meets it: the whole lobby on the test's X
// server against the scripted servers of the demonstration hall, with the
// room's rounds made short. A real click on a chair seats the player at
// the banker's table, the room starts the real torvane10, and on its
// window a chip and a click on an area bet in two rounds one after the
// other; each round settles the player's own bets.
#include "TableRoadTest.h"

namespace {

constexpr int kBullhandKind = 10011;

class BullhandRoad : public table_road::TableRoadTest {};

TEST_F(BullhandRoad, ThePlayerSitsBetsByClicksAndTwoRoundsSettleTheBets)
{
    JV_SKIP_WITHOUT_X_SERVER();
    QJsonObject pace;
    pace["freeSeconds"] = 1;
    pace["bettingSeconds"] = 8;
    pace["dealSeconds"] = 2;
    pace["settleSeconds"] = 1;
    pace["rounds"] = 3;
    ASSERT_TRUE(StartServers(QStringLiteral("bullhand"), kBullhandKind, pace)) << "a test server did not start";
    // Table 1 holds the banker (chair 0) and another player (chair 2).
    ASSERT_NO_FATAL_FAILURE(SitDown(0, 1));
    // The view fills the window's left 784 x 738: centre (392, 369). The
    // third chip button (10000) lies at (cx - 242 + 2 * 58, cy + 163), 52
    // pixels square; area 2 from (cx - 144, cy - 79), 140 x 106.
    ASSERT_NO_FATAL_FAILURE(PlayTwoRounds({292, 558}, {310, 330}, BetRecord(2, 10000), 10000, 500000));
    ExpectEveryRequestWellFormed();
}

} // namespace
