/*
 * Computes a bet and the button states from a snapshot of the round, holding no state of its own.
 * DecideBet picks a base amount by button type, trims it in decimal mode, lifts it to the follow
 * amount and then caps it by the max score; that order decides the result. The raises and the
 * button labels share RoundChipAmount.
 */
#include "BetRules.h"

#include <limits>

#include "AmountText.h"

namespace stud {

namespace {

// Amounts come from the server unchecked; the sums of the rules are taken
// wide and brought back into range so that no sum wraps around.
using Wide = __int128;

std::int64_t Saturate(Wide value)
{
    constexpr Wide kLowest = std::numeric_limits<std::int64_t>::min();
    constexpr Wide kHighest = std::numeric_limits<std::int64_t>::max();
    if (value < kLowest)
        return std::numeric_limits<std::int64_t>::min();
    if (value > kHighest)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(value);
}

// Only the raise part is rounded; the follow amount is added untouched. With 4 cells of 35 and a
// follow of 50, 140 rounds to 100 and the bet is 150.
std::int64_t RaiseAmount(int cells, const BetInputs& in)
{
    std::int64_t raise = RoundChipAmount(Saturate(Wide(cells) * in.cellScore));
    return Saturate(Wide(raise) + in.followAmount);
}

} // namespace

std::int64_t RoundChipAmount(std::int64_t amount)
{
    if (amount <= 10)
        return amount;
    if (amount <= 100)
        return amount / 10 * 10;
    return amount / 100 * 100;
}

std::int64_t BetLimit(std::int64_t turnMaximum, std::int64_t startScore)
{
    return startScore < turnMaximum ? startScore : turnMaximum;
}

bool ReachesShowHand(std::int64_t followAmount, std::int64_t earlierTotal, std::int64_t turnMaximum,
                     std::int64_t startScore)
{
    return Wide(followAmount) + earlierTotal == BetLimit(turnMaximum, startScore);
}

BetDecision DecideBet(int type, const BetInputs& in)
{
    const std::int64_t limit = BetLimit(in.turnMaximum, in.startScore);
    const Wide total = in.earlierTotal;
    std::int64_t amount = 0;
    switch (type) {
    case kBetShowHand:
        amount = Saturate(Wide(limit) - total);
        break;
    case kBetRaiseFour:
        amount = RaiseAmount(4, in);
        break;
    case kBetRaiseTwo:
        amount = RaiseAmount(2, in);
        break;
    case kBetRaiseOne:
        amount = RaiseAmount(1, in);
        break;
    case kBetFollow:
        amount = in.followAmount;
        break;
    default:
        break;
    }
    // Runs before the follow clamp, so a follow amount that is no multiple of 1000 gets its
    // remainder back: 4500 is cut to 4000, then restored while the total is short of the limit.
    if (in.decimalMode)
        amount = amount / 1000 * 1000;
    if (total + amount < limit && amount <= in.followAmount)
        amount = in.followAmount;
    // Comes last, so that lifting to the follow amount cannot pass the max score.
    if (total + amount > in.maxScore)
        amount = Saturate(Wide(in.maxScore) - total);

    BetDecision decision;
    decision.amount = amount;
    decision.reachesLimit = total + amount == limit;
    decision.showsBanner = decision.reachesLimit && !in.showHandDeclared;
    return decision;
}

BetButtonStates DecideBetButtons(const BetInputs& in)
{
    const std::int64_t limit = BetLimit(in.turnMaximum, in.startScore);
    BetButtonStates states;
    states.showHandEnabled = in.cardCount >= 3
        && (Wide(in.maxScore) - in.roundBet - in.earlierTotal > 0 || in.showHandDeclared);
    // Raises need a follow amount of 0, or one above the own round bet that still leaves room
    // below the limit.
    const bool mayRaise = !in.showHandDeclared && in.turnCount <= 1
        && (in.followAmount == 0
            || (in.followAmount > in.roundBet && Wide(in.earlierTotal) + in.followAmount < limit));
    states.raisesEnabled = mayRaise;
    states.enablesFollow = mayRaise;
    states.chipTrayShown = mayRaise;
    return states;
}

std::array<CString, 3> RaiseButtonTexts(std::int64_t cellScore, bool decimalMode)
{
    const Wide cell = decimalMode ? cellScore / 1000 : cellScore;
    // A cell of 35 outside decimal mode gives 100, 70 and 30.
    return {FormatAmountText(RoundChipAmount(Saturate(4 * cell))),
            FormatAmountText(RoundChipAmount(Saturate(2 * cell))),
            FormatAmountText(RoundChipAmount(Saturate(cell)))};
}

} // namespace stud
