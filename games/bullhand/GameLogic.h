// The bull-hand client's card logic. The server names every hand's kind, so
// the client only derives where the deal starts from the key card.
#pragma once

#include "WinTypes.h"

namespace bullhand {

class CGameLogic {
public:
    virtual ~CGameLogic() = default;

    // The hand that gets the first card: (value - 1) modulo 5 with a signed
    // remainder, so a value of 0 gives 255, which deals in the order of 0.
    static BYTE GetStartSeat(BYTE keyCard);
};

} // namespace bullhand
