// FormatHexBytes: two upper-case hex digits per byte, in order, with
// nothing between them; the machine serial is built with it.
#pragma once

#include <cstddef>

#include "CString.h"
#include "WinTypes.h"

CString FormatHexBytes(const BYTE* bytes, size_t count);
