// The two-player mahjong room as a player meets it: the whole lobby on the
// test's X server against the scripted servers of the demonstration hall.
// A real click on the free chair beside the scripted opponent seats the
// player, the room starts the real duotiles12, and two rounds of the room's
// fixed deal are played by real clicks in its window: the start button, the
// discard of each drawn tile from the hand (a flower drawn between them goes
// back by itself) and the win the action panel offers on the fifth draw.
// Each win books the round's score for the player. Two rounds of the
// demonstration's shuffled deal are played to their ends as well.
#include <QThread>

#include "FixedRound.h"
#include "TableRoadTest.h"

namespace {

constexpr int kMahjongKind = 10021;
constexpr long long kStartingCoins = 500000;
constexpr long long kWinScore = 800;

// The view is 784 x 738 at the window's left. The start button at
// ((784 + 80) / 2, 738 - 12 - 135), 80 x 34; the hand's drawn tile apart at
// its right, around (715, 655); the action panel's bottom right at (690,
// 606), 41 high with a win alone, its buttons 48 x 26 with win at x 15.
constexpr table_road::Click kStart {472, 608};
constexpr table_road::Click kDrawnTile {715, 655};
constexpr table_road::Click kWin {690 - 173 + 15 + 24, 606 - 41 + 6 + 13};

const std::string kReady = "{\"main\": 102, \"sub\": 2,";
const std::string kWinRequest = "{\"main\": 100, \"sub\": 3, \"hex\": \"4000\"";

std::string Discard(const char* tile)
{
    return std::string("{\"main\": 100, \"sub\": 1, \"hex\": \"") + tile + "\"";
}

// The score panel, 515 x 375 at ((784 - 515) / 2, 2 * (738 - 375) / 5),
// away from its close button.
constexpr table_road::Click kScorePanel {392, 300};

class MahjongRoad : public table_road::TableRoadTest {
protected:
    // Round `round` from the start button to its settlement, won by clicks:
    // the player is the banker, with the fourteenth tile (0x35), then the
    // wall's 0x36 and, after the flower, 0x37. A click while the turn is
    // the opponent's does nothing; the pause keeps a late click from
    // discarding the winning tile.
    void WinRound(int round, long long& coins)
    {
        ASSERT_TRUE(ClickUntil(kStart, kReady, round)) << "no ready from the start button in round " << round
                                                       << ":\n" << m_lobby->Said();
        for (const char* tile : {"35", "36", "37"})
            ASSERT_TRUE(ClickUntil(kDrawnTile, Discard(tile), round, 3000))
                << "no discard of " << tile << " in round " << round;
        ASSERT_TRUE(ClickUntil(kWin, kWinRequest, round, 2000)) << "no win from the panel in round " << round;
        const long long after = AwaitSettlement(coins);
        ASSERT_GE(after, 0) << "round " << round << " did not settle:\n" << m_lobby->Said();
        EXPECT_EQ(after, coins + kWinScore) << round;
        coins = after;
    }
};

TEST_F(MahjongRoad, ThePlayerSitsAndWinsTwoRoundsByClicksInTheHand)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers(QStringLiteral("mahjong"), kMahjongKind, MahjongFixedRound())) << "a test server did not start";
    // Table 1 holds the opponent at chair 0.
    ASSERT_NO_FATAL_FAILURE(SitDown(0, 1, "Quemora"));

    long long coins = kStartingCoins;
    for (int round = 1; round <= 2; ++round)
        ASSERT_NO_FATAL_FAILURE(WinRound(round, coins));
    EXPECT_EQ(table_road::Count(m_record, "{\"main\": 100, \"sub\": 5, \"hex\": \"42\""), 2);
    ExpectEveryRequestWellFormed();
}

// The demonstration's own rounds, dealt from the shuffled set: the player
// discards each drawn tile and passes on every offer (the pass button's
// place does not move with the panel's rows: the panel stands on its bottom
// right corner), until the round is won by either side or the wall runs
// out; then a second round. The room's script takes every request.
TEST_F(MahjongRoad, TwoShuffledRoundsPlayToTheirEnd)
{
    JV_SKIP_WITHOUT_X_SERVER();
    QJsonObject pace;
    pace["seed"] = 7;
    ASSERT_TRUE(StartServers(QStringLiteral("mahjong"), kMahjongKind, pace)) << "a test server did not start";
    ASSERT_NO_FATAL_FAILURE(SitDown(0, 1, "Quemora"));
    constexpr table_road::Click kPass {690 - 8 - 24, 606 - 9 - 13};
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(ClickUntil(kStart, kReady, round)) << "no ready in round " << round;
        const bool settled = test_wait::WaitUntil(
            [&] {
                ClickAt(kDrawnTile);
                ClickAt(kPass);
                return !m_lobby->WaitFor("SCORE " + std::to_string(round) + " ", 300).empty();
            },
            120000, 0);
        ASSERT_TRUE(settled) << "round " << round << " did not end:\n" << m_lobby->Said();
    }
    ExpectEveryRequestWellFormed();
}

// Clicks on the score panel drag it only while the button is held: the
// panel does not stick to the pointer over the start button and the hand,
// and the next round's single clicks on the drawn tile, one every 2.5 s,
// discard it before the count-down plays it by itself.
TEST_F(MahjongRoad, ClicksOnTheScorePanelLeaveTheNextRoundToTheHand)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers(QStringLiteral("mahjong"), kMahjongKind, MahjongFixedRound())) << "a test server did not start";
    ASSERT_NO_FATAL_FAILURE(SitDown(0, 1, "Quemora"));
    long long coins = kStartingCoins;
    ASSERT_NO_FATAL_FAILURE(WinRound(1, coins));

    // A quick click: the press and the release reach the window together.
    XServer::Shared().Output("mousemove --window " + m_window + " " + std::to_string(kScorePanel.x) + " "
                             + std::to_string(kScorePanel.y) + " sleep 0.2 mousedown 1 mouseup 1");
    QThread::msleep(300);
    ASSERT_TRUE(ClickUntil(kStart, kReady, 2, 1000, 12000)) << "the start button took no click";
    ASSERT_TRUE(ClickUntil(kDrawnTile, Discard("35"), 2, 2500, 12000))
        << "no click on the drawn tile was taken within the count-down";
}

} // namespace
