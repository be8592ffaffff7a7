// Milliseconds since the system started, in 32 bits, wrapping after about
// 49.7 days as the code expects (it compares differences of two readings).
#pragma once

#include "WinTypes.h"

DWORD GetTickCount();
