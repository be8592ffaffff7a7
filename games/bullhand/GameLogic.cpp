/*
 * Picks the first hand from the key card's low four bits: 0x17 gives 1.
 */
#include "GameLogic.h"

namespace bullhand {

BYTE CGameLogic::GetStartSeat(BYTE keyCard)
{
    const int value = keyCard & 0x0F;
    return static_cast<BYTE>((value - 1) % 5);
}

} // namespace bullhand
