// Amounts of game coins as the betting clients write them: digits grouped
// by four from the right with commas (1,0000,0000), or, while the money
// scale flag is set, in thousandths with two decimals cut, not rounded
// (1999 → 1.99).
#pragma once

#include <cstdint>

#include "CString.h"
#include "WinTypes.h"

// Set when amounts count in thousandths of a coin; 0 at start.
extern BYTE g_moneyScaleFlag;

// The smallest 64-bit value has no absolute value; it is written as the
// largest one with a minus sign.
CString FormatMoney(std::int64_t amount);
