// The C runtime's reading of a number at the start of a text (_wtol): blanks,
// an optional sign, decimal digits; 0 when there are none. Values beyond the
// range of a 32-bit number stop at its limits.
#pragma once

#include <string_view>

#include "WinTypes.h"

LONG WideToLong(std::u16string_view text);
