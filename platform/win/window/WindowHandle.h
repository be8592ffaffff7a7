// Window handles. A handle is a 32-bit value: it travels between programs in
// shared memory, on command lines and in copy-data, so it must mean the same
// everywhere. HWND is a distinct pointer type (so a window handle cannot be
// passed where a device context or a number is expected, and `hWnd == NULL`
// reads as it does in the code) whose value is the 32-bit handle,
// zero-extended. HandleValue and HandleFromValue convert between the two; the
// special insert-after values (HWND_TOPMOST = -1 ...) are compared by their
// 32-bit value.
#pragma once

#include <cstdint>

#include "WinTypes.h"

struct HWND__;
using HWND = HWND__*;

inline DWORD HandleValue(HWND window)
{
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(window));
}

inline HWND HandleFromValue(DWORD value)
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

// The insert-after values of SetWindowPos.
inline const HWND HWND_TOP = HandleFromValue(0);
inline const HWND HWND_BOTTOM = HandleFromValue(1);
inline const HWND HWND_TOPMOST = HandleFromValue(0xFFFFFFFFu);
inline const HWND HWND_NOTOPMOST = HandleFromValue(0xFFFFFFFEu);
