// The player's limits on the other players at a table, as the kind's game
// options and the global options hold them, and the checks of them that
// the room makes before it asks for a seat.
#pragma once

#include <string>

#include "WinTypes.h"

class IUserItem;

struct SeatLimits {
    LONGLONG maxScore = 0;
    LONGLONG lessScore = 0;
    bool limitScore = false;
    WORD netDelay = 500;
    bool limitDelay = false;
    WORD fleeRate = 5000;
    bool limitFlee = false;
    WORD winRate = 0;
    bool limitWin = false;
    bool limitDetest = true;
    bool limitSameAddress = false;
};

// Rates in hundredths of a percent of the games played; 0 without games.
WORD WinRateOf(IUserItem& user);
WORD FleeRateOf(IUserItem& user);

// The text key and built-in format of the first limit that the user at a
// table breaks, or an empty key when the user passes every limit.
struct SeatRefusal {
    const char16_t* key = nullptr;
    const char16_t* builtIn = nullptr;
    explicit operator bool() const { return key != nullptr; }
};
SeatRefusal CheckSeatLimits(const SeatLimits& limits, IUserItem& user);
