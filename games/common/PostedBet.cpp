/*
 * Weighs a posted bet against the table as it stands, and returns it unchanged or not at all.
 */
#include "PostedBet.h"

#include <algorithm>

std::optional<PostedBet> BetAClickCouldMake(WPARAM area, LPARAM amount, const TableBetting& table)
{
    static_assert(sizeof(LPARAM) == sizeof(std::int64_t), "a posted amount is read whole");
    // The area is tested before it is narrowed, or 0x103 would pass as area 3.
    if (!table.open || area > 0xFF || !table.clickOn)
        return std::nullopt;
    const PostedBet bet{BYTE(area), std::int64_t(amount)};
    const std::optional<AreaClickBets> areaClick = table.clickOn(bet.area);
    if (!areaClick)
        return std::nullopt;
    const AreaClickBets& click = *areaClick;
    // Tested before the sign check, since an all-in difference may be negative.
    if (click.allIn && *click.allIn != 0 && bet.amount == *click.allIn)
        return bet;
    if (bet.amount <= 0 || bet.amount > click.room)
        return std::nullopt;
    if (std::find(click.chips.begin(), click.chips.end(), bet.amount) == click.chips.end())
        return std::nullopt;
    return bet;
}
