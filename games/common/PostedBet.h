// The rule every betting client holds a WM_GAME_BET to. The table view sends
// that message when a click bets, but any program of the session can post it
// with numbers of its choosing. So the game dialog reads both parameters at
// their whole width, before anything narrows them, and sends only a bet that
// a click on the table could have made now: while betting is open for the
// player, on an area a click names, of one of the table's chip amounts that
// fits the room for that area, or of the all-in amount where the game has
// one. Each game gives its own areas, chips, room and betting status.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "WinTypes.h"

// What a click on one area could bet now.
struct AreaClickBets {
    // The chips the table offers; one counts only while it is worth more
    // than nothing (a chip from a bad record is none) and fits the room.
    std::span<const std::int64_t> chips;
    // The most one chip may put on this area now.
    std::int64_t room = 0;
    // The amount the all-in button and a click on this area ask for, as the
    // click works it out, where the game has such a button and it asks now.
    std::optional<std::int64_t> allIn;
};

// The table as a game knows it when the message arrives.
struct TableBetting {
    // Betting time, and the player may bet in it: seated, not looking on,
    // not the banker, whatever else the game's own buttons wait for.
    bool open = false;
    // What a click on an area could bet; none for a code no click names.
    std::function<std::optional<AreaClickBets>(BYTE area)> clickOn;
};

struct PostedBet {
    BYTE area = 0;
    std::int64_t amount = 0;
    bool operator==(const PostedBet&) const = default;
};

// The bet to send for a posted WM_GAME_BET, or none when no click could
// have made it.
std::optional<PostedBet> BetAClickCouldMake(WPARAM area, LPARAM amount, const TableBetting& table);
