// The client's side of stud betting: which operation buttons the player may
// use on his turn and what bet a button press sends. The server only sees
// the resulting bet.
#pragma once

#include <array>
#include <cstdint>

#include "CString.h"

namespace stud {

// The bet types of the operation buttons, as the view reports them.
enum BetType : int {
    kBetShowHand = 0,
    kBetRaiseFour = 1,
    kBetRaiseTwo = 2,
    kBetRaiseOne = 3,
    kBetFollow = 4,
};

// What the rules read of the round when the own chair acts.
struct BetInputs {
    std::int64_t maxScore = 0;      // most a chair may put in over the whole game
    std::int64_t followAmount = 0;  // what a chair must reach in this betting round
    std::int64_t turnMaximum = 0;
    std::int64_t startScore = 0;    // own treasure when the round started
    std::int64_t cellScore = 0;
    std::int64_t roundBet = 0;      // own bet in this betting round
    std::int64_t earlierTotal = 0;  // own bets of earlier rounds, ante included
    bool decimalMode = false;       // amounts in thousandths
    bool showHandDeclared = false;
    int turnCount = 0;              // turns of the own chair in this betting round
    int cardCount = 0;              // cards in the own row
};

// Amounts up to 10 (and every negative amount) stay; 11 to 100 round down
// to tens; above 100 round down to hundreds.
std::int64_t RoundChipAmount(std::int64_t amount);

// The smaller of the turn maximum and the start score.
std::int64_t BetLimit(std::int64_t turnMaximum, std::int64_t startScore);

// A chair has gone all in when the follow amount plus its earlier total
// reaches its limit exactly.
bool ReachesShowHand(std::int64_t followAmount, std::int64_t earlierTotal, std::int64_t turnMaximum,
                     std::int64_t startScore);

struct BetDecision {
    std::int64_t amount = 0;        // the new bet for this betting round, not an increment
    bool reachesLimit = false;      // declares show hand
    bool showsBanner = false;       // the declaration is new
};

// The bet a press of the button of the given type sends, after the clamps:
// a bet short of the limit is at least a follow, and no bet takes the
// chair's commitment over the max score. Unknown types bet 0.
BetDecision DecideBet(int type, const BetInputs& inputs);

struct BetButtonStates {
    bool showHandEnabled = false;
    bool raisesEnabled = false;     // the three raise buttons
    bool enablesFollow = false;     // follow is enabled here; it is never disabled
    bool chipTrayShown = false;
};

BetButtonStates DecideBetButtons(const BetInputs& inputs);

// The texts of the raise-by-four, by-two and by-one buttons: whole units,
// also in decimal mode.
std::array<CString, 3> RaiseButtonTexts(std::int64_t cellScore, bool decimalMode);

} // namespace stud
