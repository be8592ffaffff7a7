// What the player's clicks on the table do: choosing a chip, the all-in
// button, a click on an area and the right button's withdrawal. A click
// that may bet gives the bet to ask the server for; the table's bet totals
// change only when the server's bet notice comes back, so quick clicks are
// all weighed against the same totals.
#pragma once

#include <cstdint>
#include <optional>

#include "TableState.h"

namespace gems {

struct BetAsk {
    BYTE area = 0;
    std::int64_t amount = 0;
    bool operator==(const BetAsk&) const = default;
};

// Chip buttons 0 to 7: the chip's value becomes the current chip and plain
// mode returns. False (nothing changes) for a chip number out of range.
bool ChooseChip(TableState& table, int chip);

// All-in: the current chip becomes the player's free amount (game coins
// less the game's total bet), at most the area limit, in top-up mode.
// Nothing happens without a chair or without the player's game coins.
bool ChooseAllIn(TableState& table, std::optional<std::int64_t> treasure);

// A click on area 0 to 7 while the bet buttons are enabled. Plain mode bets
// the current chip when the area stays within the area limit and the free
// amount covers it; top-up mode asks for the difference that brings the
// area to the current chip (negative when it holds more), lowering the
// current chip to what the free amount reaches.
std::optional<BetAsk> BetOnArea(TableState& table, int area, std::optional<std::int64_t> treasure);

// The right button released over the table: the request to take back all
// the player's bets; the table forgets them at once.
BetAsk WithdrawAllBets(TableState& table);

// Whether a bet that reached the game dialog is one the table's clicks could
// have asked for, now: the withdrawal, or an area 0 to 7 while the bet
// buttons are enabled, with a chair and coins, that stays within the area
// limit and the free amount; a negative amount only lowers an area's own bet
// in top-up mode, to no less than nothing. Any program of the session can
// post the bet message, so the dialog drops every other bet.
bool IsBetAClickCouldAsk(const TableState& table, const BetAsk& bet, std::optional<std::int64_t> treasure);

} // namespace gems
