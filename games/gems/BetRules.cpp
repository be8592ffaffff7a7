#include "BetRules.h"

#include <algorithm>
#include <array>

#include "PostedBet.h"

namespace gems {

namespace {

// Sums and differences of amounts from the server and the player's coins
// saturate instead of wrapping, so a hostile figure cannot turn a refused
// bet into an allowed one.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

std::int64_t SaturatingSub(std::int64_t a, std::int64_t b)
{
    std::int64_t difference;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? INT64_MAX : INT64_MIN;
    return difference;
}

BetAsk WithdrawalAsk() { return {kWithdrawArea, kWithdrawAmount}; }

// The current chip a click on an area leaves in top-up mode: the chip, or
// all the free amount reaches when that is less; the click asks for the
// difference to the area's bet. None when the area holds the chip already
// or nothing is free.
std::optional<std::int64_t> TopUpChip(std::int64_t chip, std::int64_t areaBet, std::int64_t free)
{
    if (areaBet == chip || free <= 0)
        return std::nullopt;
    return std::min(chip, SaturatingAdd(areaBet, free));
}

} // namespace

bool ChooseChip(TableState& table, int chip)
{
    if (chip < 0 || chip >= kChipCount)
        return false;
    table.m_lCurrentChip = table.m_lChipValue[chip];
    table.m_bTopUpMode = false;
    return true;
}

bool ChooseAllIn(TableState& table, std::optional<std::int64_t> treasure)
{
    if (table.m_wMyViewChair == kNoChair || !treasure)
        return false;
    const std::int64_t free = SaturatingSub(*treasure, table.m_lMyTotalBet);
    table.m_lCurrentChip = free < table.m_lAreaLimit ? free : table.m_lAreaLimit;
    table.m_bTopUpMode = true;
    return true;
}

std::optional<BetAsk> BetOnArea(TableState& table, int area, std::optional<std::int64_t> treasure)
{
    if (area < 0 || area >= kAreaCount || !table.m_betButtonsEnabled)
        return std::nullopt;
    if (table.m_wMyViewChair == kNoChair || !treasure)
        return std::nullopt;
    const std::int64_t areaBet = table.m_lMyAreaBet[area];
    const std::int64_t free = SaturatingSub(*treasure, table.m_lMyTotalBet);
    if (table.m_bTopUpMode) {
        const std::optional<std::int64_t> chip = TopUpChip(table.m_lCurrentChip, areaBet, free);
        if (!chip)
            return std::nullopt;
        // The chip stays lowered to what the free amount reaches.
        table.m_lCurrentChip = *chip;
        return BetAsk{BYTE(area), SaturatingSub(*chip, areaBet)};
    }
    if (SaturatingAdd(areaBet, table.m_lCurrentChip) > table.m_lAreaLimit)
        return std::nullopt;
    if (free < table.m_lCurrentChip)
        return std::nullopt;
    return BetAsk{BYTE(area), table.m_lCurrentChip};
}

BetAsk WithdrawAllBets(TableState& table)
{
    table.m_lMyAreaBet = {};
    table.m_lMyTotalBet = 0;
    return WithdrawalAsk();
}

std::optional<BetAsk> BetAClickCouldAsk(const TableState& table, WPARAM area, LPARAM amount,
                                        std::optional<std::int64_t> treasure, bool lookingOn)
{
    if (area == kWithdrawArea && amount == kWithdrawAmount)
        return WithdrawalAsk();
    TableBetting betting;
    betting.open = table.m_betButtonsEnabled && table.m_wMyViewChair != kNoChair && treasure && !lookingOn;
    const std::int64_t free = treasure ? SaturatingSub(*treasure, table.m_lMyTotalBet) : 0;
    // A plain click bets the current chip, or any chip once chosen; the
    // all-in button's chip is the free amount up to the area limit until a
    // click in top-up mode has lowered it.
    std::array<std::int64_t, kChipCount + 1> chips{};
    std::copy(table.m_lChipValue.begin(), table.m_lChipValue.end(), chips.begin());
    chips.back() = table.m_bTopUpMode ? 0 : table.m_lCurrentChip;
    const std::int64_t allInChip = table.m_bTopUpMode ? table.m_lCurrentChip : std::min(free, table.m_lAreaLimit);
    betting.clickOn = [&](BYTE code) -> std::optional<AreaClickBets> {
        if (code >= kAreaCount)
            return std::nullopt;
        const std::int64_t areaBet = table.m_lMyAreaBet[code];
        AreaClickBets click{chips, std::min(free, SaturatingSub(table.m_lAreaLimit, areaBet)), std::nullopt};
        if (const std::optional<std::int64_t> chip = TopUpChip(allInChip, areaBet, free))
            click.allIn = SaturatingSub(*chip, areaBet);
        return click;
    };
    const std::optional<PostedBet> bet = BetAClickCouldMake(area, amount, betting);
    if (!bet)
        return std::nullopt;
    return BetAsk{bet->area, bet->amount};
}

} // namespace gems
