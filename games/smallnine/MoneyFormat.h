// The small-nine client's money text: groups of four digits joined by
// commas, no decimals and no scale ("1234,5678", "-2,0000", "0").
#pragma once

#include <cstdint>

#include "CString.h"

namespace smallnine {

// The smallest 64-bit amount is written with its true digits.
CString FormatMoney(std::int64_t amount);

} // namespace smallnine
