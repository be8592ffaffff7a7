// The stud room as a player meets it: the whole lobby on the test's X
// server against the scripted servers of the demonstration hall, with the
// scripted players' steps made short. A real click on the free chair of a
// table with three players seats the player, the room starts the real
// studpoker, and two games are played by real clicks on the table's own
// buttons: the first followed to the last card, the second raised and then
// given up. Each game's end books the player's winnings or losses.
#include "TableRoadTest.h"

namespace {

constexpr int kStudKind = 10001;
constexpr long long kStartingCoins = 500000;

// The view fills the window's left 784 x 738: centre (392, 369). Start
// lies at (c + 10, d + 156), 90 x 34; the operation buttons, 110 x 34, at
// the layout file's x offsets (110 and 230) on the rows d + 218, d + 256
// and d + 294: follow and show hand, the two raises, the one-cell raise
// and give up.
constexpr int kCx = 392;
constexpr int kCy = 369;
constexpr table_road::Click kStart {kCx + 10 + 45, kCy + 156 + 17};
constexpr table_road::Click kFollow {kCx + 110 + 55, kCy + 218 + 17};
constexpr table_road::Click kRaiseByOne {kCx + 110 + 55, kCy + 294 + 17};
constexpr table_road::Click kGiveUp {kCx + 230 + 55, kCy + 294 + 17};

const std::string kReady = "{\"main\": 102, \"sub\": 2,";
const std::string kBet = "{\"main\": 100, \"sub\": 1,";
const std::string kFold = "{\"main\": 100, \"sub\": 2,";
// One cell (100) over nothing to follow: no follow of the first game asks
// for it (0, then the scripted raise of two cells, then 0 again).
const std::string kRaiseOfOneCell = "{\"main\": 100, \"sub\": 1, \"hex\": \"6400000000000000\"";

class StudRoad : public table_road::TableRoadTest {
protected:
    // Follows whenever the turn comes, until the game ends for the player:
    // the coins after it, -1 when it did not end.
    long long FollowToTheEnd(long long coins)
    {
        long long after = -1;
        test_wait::WaitUntil(
            [&] {
                ClickAt(kFollow);
                after = AwaitSettlement(coins, 1000);
                return after >= 0;
            },
            90000, 0);
        return after;
    }
};

TEST_F(StudRoad, ThePlayerSitsAndPlaysTwoGamesByClicksOnTheTable)
{
    JV_SKIP_WITHOUT_X_SERVER();
    QJsonObject pace;
    pace["stepSeconds"] = 0.3;
    ASSERT_TRUE(StartServers(QStringLiteral("stud"), kStudKind, pace)) << "a test server did not start";
    // Table 1 holds three players (chairs 0, 1 and 3).
    ASSERT_NO_FATAL_FAILURE(SitDown(0, 2));

    ASSERT_TRUE(ClickUntil(kStart, kReady, 1)) << "no ready from the start button:\n" << m_lobby->Said();
    const long long afterFirst = FollowToTheEnd(kStartingCoins);
    ASSERT_GE(afterFirst, 0) << "the first game did not end:\n" << m_lobby->Said();
    // Four betting rounds followed: one follow request at least in each.
    EXPECT_GE(table_road::Count(m_record, kBet), 4);
    EXPECT_EQ(table_road::Count(m_record, kFold), 0);

    // Start comes back once the end has been shown.
    ASSERT_TRUE(ClickUntil(kStart, kReady, 2)) << "no ready after the first game:\n" << m_lobby->Said();
    ASSERT_TRUE(ClickUntil(kRaiseByOne, kRaiseOfOneCell, 1)) << "no raise from the button";
    ASSERT_TRUE(ClickUntil(kGiveUp, kFold, 1)) << "no fold from the give-up button";
    const long long afterSecond = AwaitSettlement(afterFirst);
    ASSERT_GE(afterSecond, 0) << "the second game did not end:\n" << m_lobby->Said();
    // Giving up at the next turn loses what the player put in: the ante
    // and the raise, which the others followed.
    EXPECT_EQ(afterSecond, afterFirst - 200);
    ExpectEveryRequestWellFormed();
}

} // namespace
