// The number rules of GetDlgItemInt and SetDlgItemInt, apart from any
// window: spaces around the number are allowed, a minus sign only for a
// signed reading, and anything else (letters, a second number, a value
// that does not fit 32 bits) is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "WinTypes.h"

// The value of a control's text read as a decimal number; for a signed
// reading the value is the 32-bit pattern of the signed number.
std::optional<UINT> ParseDialogInt(std::u16string_view text, bool isSigned);
std::u16string FormatDialogInt(UINT value, bool isSigned);
