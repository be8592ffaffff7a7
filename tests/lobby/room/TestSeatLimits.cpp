// The player's limits on the other players at a table: the first limit that
// fails refuses the seat with its text; at their edges, a player exactly at
// a limit is welcome (the delay, the flee rate and the coins may reach the
// most the player allows, the win rate and the coins the least), one step
// beyond it refuses the seat. Each case asks for a seat through the room,
// as a click on a chair does.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "RoomSessionRig.h"

namespace {

struct LimitCase {
    const char* name;
    SeatLimits limits;
    // The other player's record.
    DWORD win, lost, flee;
    LONGLONG coins;
    WORD delay;
    BYTE relation;
    // The refusal's text, or empty when the seat is taken.
    std::string refusal;
};

// A case is named by its name in a failure's message.
void PrintTo(const LimitCase& c, std::ostream* out)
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
const std::string kUnwelcome = "你设置了不与不受欢迎的玩家游戏，此桌有你不欢迎的玩家 [ bob ] ！";

class SeatLimitsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SeatLimitsTest, TheFirstLimitThatFailsRefusesTheSeat)
{
    const LimitCase& c = GetParam();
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
    other.cbRelation = c.relation;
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
    Limits, SeatLimitsTest,
    ::testing::Values(
        LimitCase {"NoLimits", Only([](SeatLimits&) {}), 0, 0, 0, 0, 900, 2, ""},
        LimitCase {"DelayTooHigh", Only([](SeatLimits& l) { l.limitDelay = true; l.netDelay = 100; }), 0, 0, 0, 0,
                   150, 0, kDelayTooHigh},
        LimitCase {"Unwelcome", Only([](SeatLimits& l) { l.limitDetest = true; }), 0, 0, 0, 0, 0, 2, kUnwelcome},
        // No games played is a win rate of 0.
        LimitCase {"NoGamesIsWinRateZero", WinRate(1), 0, 0, 0, 0, 0, 0, kWinRateTooLow},
        LimitCase {"FleeRateZeroAlwaysPasses", FleeRate(0), 5, 5, 0, 0, 0, 0, ""},
        LimitCase {"FleeRateTooHigh", FleeRate(1000), 1, 0, 1, 0, 0, 0, kFleeRateTooHigh},
        // The game coins count, not the score.
        LimitCase {"CoinsTooHigh", Only([](SeatLimits& l) { l.limitScore = true; l.maxScore = 100; l.lessScore = 0; }),
                   0, 0, 0, 101, 0, 0, kCoinsTooHigh},
        LimitCase {"CoinsTooLow", Only([](SeatLimits& l) { l.limitScore = true; l.maxScore = 100; l.lessScore = 50; }),
                   0, 0, 0, 49, 0, 0, kCoinsTooLow},
        LimitCase {"DelayAtTheMost", kDelay, 0, 0, 0, 0, 200, 0, ""},
        LimitCase {"DelayAboveTheMost", kDelay, 0, 0, 0, 0, 201, 0, kDelayTooHigh},
        LimitCase {"WinRateAtTheLeast", WinRate(2500), 1, 3, 0, 0, 0, 0, ""},
        LimitCase {"WinRateBelowTheLeast", WinRate(2501), 1, 3, 0, 0, 0, 0, kWinRateTooLow},
        LimitCase {"FleeRateAtTheMost", FleeRate(2500), 3, 0, 1, 0, 0, 0, ""},
        LimitCase {"FleeRateAboveTheMost", FleeRate(2499), 3, 0, 1, 0, 0, 0, kFleeRateTooHigh},
        LimitCase {"CoinsAtTheMost", kCoins, 0, 0, 0, kMost, 0, 0, ""},
        LimitCase {"CoinsAboveTheMost", kCoins, 0, 0, 0, kMost + 1, 0, 0, kCoinsTooHigh},
        LimitCase {"CoinsAtTheLeast", kCoins, 0, 0, 0, kLeast, 0, 0, ""},
        LimitCase {"CoinsBelowTheLeast", kCoins, 0, 0, 0, kLeast - 1, 0, 0, kCoinsTooLow}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
