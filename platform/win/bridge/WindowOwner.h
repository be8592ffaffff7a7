// Which program and thread own a window, for windows of this program and of
// the other programs of the session.
#pragma once

#include "WinTypes.h"
#include "WindowHandle.h"

// The owning thread's id, and the owning process's id through `processId`
// when it is not null; 0 (and the process id left alone) for a handle that
// is no window.
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);
