// Loadable libraries the way the code uses them: LoadLibrary by name,
// GetProcAddress by 8-bit entry name, FreeLibrary. Libraries always load
// by full path: a name that is not absolute is looked for in the program
// folder (never along the system's search path), with the path rules of
// NativePath, so `Lobbykit.dll` loads `<program folder>/Lobbykit.so`.
// Failures leave ERROR_MOD_NOT_FOUND (126) or ERROR_PROC_NOT_FOUND (127) as
// the thread's last error.
#pragma once

#include <string>
#include <string_view>

#include "CString.h"
#include "WinTypes.h"

// The file-system path that LoadLibrary would open for `name`.
std::string LibraryPath(const CString& name);

HMODULE LoadLibrary(const WCHAR* name);
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);
