// The amount texts of the stud client, which the mahjong client shares: a
// plain count of coins with its last four digits set apart.
#pragma once

#include <cstdint>

#include "CString.h"

namespace stud {

// The amount in decimal; from 10000 on, one space before the last four
// digits (one space only, however long the number). Negative amounts and
// amounts below 10000 are the plain number.
CString FormatAmountText(std::int64_t amount);

} // namespace stud
