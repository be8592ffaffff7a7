// The gem-symbol room as a player meets it: the whole lobby on the test's
// X server against the scripted servers of the demonstration hall, with
// the room's games made short. A real click on a chair seats the player,
// the room starts the real pellucine10, and on its window a chip and a
// click on an area bet in two games one after the other; each game's
// result settles the player's own bets.
#include "TableRoadTest.h"

namespace {

constexpr int kGemsKind = 10012;

class GemsRoad : public table_road::TableRoadTest {};

TEST_F(GemsRoad, ThePlayerSitsBetsByClicksAndTwoGamesSettleTheBets)
{
    JV_SKIP_WITHOUT_X_SERVER();
    QJsonObject pace;
    pace["freeSeconds"] = 2;
    pace["betSeconds"] = 8;
    pace["resultSeconds"] = 3;
    pace["games"] = 4;
    ASSERT_TRUE(StartServers(QStringLiteral("gems"), kGemsKind, pace)) << "a test server did not start";
    ASSERT_NO_FATAL_FAILURE(SitDown(2, 3, "Pellucine"));
    // The view fills the window's left 1024 x 738: centre (512, 369). Chip
    // 2 (500) at (cx - 481, cy - 67), 52 square; area 0, paying forty
    // times the bet, from (cx + 278, cy + 232).
    ASSERT_NO_FATAL_FAILURE(PlayTwoRounds({57, 328}, {832, 660}, BetRecord(0, 500), 500, 500000));
    ExpectEveryRequestWellFormed();
}

} // namespace
