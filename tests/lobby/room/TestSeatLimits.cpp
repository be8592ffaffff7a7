// The player's limits on the other players at a table, at their edges: a
// player exactly at a limit is welcome (the delay, the flee rate and the
// coins may reach the most the player allows, the win rate and the coins
// the least), one step beyond it refuses the seat with the limit's text.
// Each case asks for a seat through the room, as a click on a chair does.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "RoomSessionRig.h"

namespace {

struct EdgeCase {
    const char* name;
    SeatLimits limits;
    // The other player's record.
    DWORD win, lost, flee;
    LONGLONG coins;
    WORD delay;
    // The refusal's text, or empty when the seat is taken.
    std::string refusal;
};

// A case is named by its name in a failure's message.
void PrintTo(const EdgeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Only the limit `change` sets is in force.
template <typename Change>
SeatLimits Only(Change change)
{
    SeatLimits limits;
    limits.limitDetest = false;
    change(limits);
    return limits;
}

const SeatLimits kDelay = Only([](SeatLimits& l) { l.limitDelay = true; l.netDelay = 200; });
SeatLimits WinRate(WORD least)
{
    return Only([least](SeatLimits& l) { l.limitWin = true; l.winRate = least; });
}
SeatLimits FleeRate(WORD most)
{
    return Only([most](SeatLimits& l) { l.limitFlee = true; l.fleeRate = most; });
}
// Coins past 32 bits at the top and below zero at the bottom.
constexpr LONGLONG kMost = LONGLONG(1) << 40;
constexpr LONGLONG kLeast = -500;
const SeatLimits kCoins = Only([](SeatLimits& l) {
    l.limitScore = true;
    l.maxScore = kMost;
    l.lessScore = kLeast;
});

const std::string kDelayTooHigh = "[ bob ] 的网络延时太高了，与你的设置不符！ ";
const std::string kWinRateTooLow = "[ bob ] 的胜率太低了，与你的设置不符！";
const std::string kFleeRateTooHigh = "[ bob ] 的逃跑率太高了，与你的设置不符！";
const std::string kCoinsTooHigh = "[ bob ] 的积分太高了，与你的设置不符！";
const std::string kCoinsTooLow = "[ bob ] 的积分太低了，与你的设置不符！";

class SeatLimitEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SeatLimitEdges, APlayerAtALimitIsWelcomeAndOneStepBeyondRefusesTheSeat)
{
    const EdgeCase& c = GetParam();
    RoomSessionRig rig(false, 20025, c.limits);
    rig.ServeRoom();
    rig.UserComes(2000, 3, 0, US_READY, u"bob");
    tagUserData& other = *rig.session.Users().FindByUserId(2000)->GetRecord();
    other.score.dwWinCount = c.win;
    other.score.dwLostCount = c.lost;
    other.score.dwFleeCount = c.flee;
    other.score.lGameCoins = c.coins;
    other.score.lScore = 0;
    other.wNetDelay = c.delay;
    other.cbRelation = 0;
    const bool sat = rig.session.SitDown(3, 1);
    EXPECT_EQ(sat, c.refusal.empty());
    EXPECT_EQ(rig.socket.SentWith(2, 1).size(), c.refusal.empty() ? 1u : 0u);
    if (!c.refusal.empty()) {
        EXPECT_TRUE(rig.view.Saw("box 64 " + c.refusal)) << rig.view.events.back();
    }
}

// Win 1 of 4 games and flee 1 of 4 are rates of 2500 (hundredths of a
// percent); each step beyond a limit is the smallest there is.
INSTANTIATE_TEST_SUITE_P(
    Limits, SeatLimitEdges,
    ::testing::Values(EdgeCase {"DelayAtTheMost", kDelay, 0, 0, 0, 0, 200, ""},
                      EdgeCase {"DelayAboveTheMost", kDelay, 0, 0, 0, 0, 201, kDelayTooHigh},
                      EdgeCase {"WinRateAtTheLeast", WinRate(2500), 1, 3, 0, 0, 0, ""},
                      EdgeCase {"WinRateBelowTheLeast", WinRate(2501), 1, 3, 0, 0, 0, kWinRateTooLow},
                      EdgeCase {"FleeRateAtTheMost", FleeRate(2500), 3, 0, 1, 0, 0, ""},
                      EdgeCase {"FleeRateAboveTheMost", FleeRate(2499), 3, 0, 1, 0, 0, kFleeRateTooHigh},
                      EdgeCase {"CoinsAtTheMost", kCoins, 0, 0, 0, kMost, 0, ""},
                      EdgeCase {"CoinsAboveTheMost", kCoins, 0, 0, 0, kMost + 1, 0, kCoinsTooHigh},
                      EdgeCase {"CoinsAtTheLeast", kCoins, 0, 0, 0, kLeast, 0, ""},
                      EdgeCase {"CoinsBelowTheLeast", kCoins, 0, 0, 0, kLeast - 1, 0, kCoinsTooLow}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
