#include "BetRules.h"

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
        if (areaBet == table.m_lCurrentChip || free <= 0)
            return std::nullopt;
        const std::int64_t reach = SaturatingAdd(areaBet, free);
        if (reach <= table.m_lCurrentChip)
            table.m_lCurrentChip = reach;
        return BetAsk{BYTE(area), SaturatingSub(table.m_lCurrentChip, areaBet)};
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

bool IsBetAClickCouldAsk(const TableState& table, const BetAsk& bet, std::optional<std::int64_t> treasure)
{
    if (bet == WithdrawalAsk())
        return true;
    if (bet.area >= kAreaCount || bet.amount == 0 || !table.m_betButtonsEnabled)
        return false;
    if (table.m_wMyViewChair == kNoChair || !treasure)
        return false;
    const std::int64_t free = SaturatingSub(*treasure, table.m_lMyTotalBet);
    const std::int64_t after = SaturatingAdd(table.m_lMyAreaBet[bet.area], bet.amount);
    if (bet.amount < 0)
        return table.m_bTopUpMode && free > 0 && after >= 0;
    return bet.amount <= free && after <= table.m_lAreaLimit;
}

} // namespace gems
