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

// The bet to ask the server for a WM_GAME_BET as it reached the game
// dialog, or none. Any program of the session can post that message, so only
// a bet the table's clicks could ask for now goes on: the withdrawal, or,
// while the bet buttons are enabled for a seated player who is not looking
// on, an area 0 to 7 with a chip that stays within the area limit and the
// free amount, or the difference all-in and a click on that area ask for.
std::optional<BetAsk> BetAClickCouldAsk(const TableState& table, WPARAM area, LPARAM amount,
                                        std::optional<std::int64_t> treasure, bool lookingOn);

} // namespace gems
