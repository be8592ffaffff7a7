// Loadable libraries the way the code uses them: LoadLibrary by name,
// GetProcAddress by 8-bit entry name, FreeLibrary. Libraries always load
// by full path: a name that is not absolute is looked for in the program
// folder (never along the system's search path), with the path rules of
// NativePath, so `Lobbykit.dll` loads `<program folder>/Lobbykit.so`.
// Failures leave ERROR_MOD_NOT_FOUND (126) or ERROR_PROC_NOT_FOUND (127) as
// the thread's last error.
//
// LoadLibraryEx with LOAD_LIBRARY_AS_DATAFILE opens a file only for its
// resources, so it works on any readable file, programs included (a program
// cannot be loaded with dlopen). Such a handle has its lowest bit set, which
// no handle of a loaded library has; it serves the resource calls
// (ProgramResources.h) and FreeLibrary, and GetProcAddress refuses it.
#pragma once

#include <string>
#include <string_view>

#include "CString.h"
#include "WinTypes.h"

// The file-system path that LoadLibrary would open for `name`.
std::string LibraryPath(const CString& name);

constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;

HMODULE LoadLibrary(const WCHAR* name);
// Flags 0 loads as LoadLibrary does; LOAD_LIBRARY_AS_DATAFILE opens the file
// named as LoadLibrary names it (ERROR_FILE_NOT_FOUND when it is missing or
// no regular readable file). `file` is reserved and must be null; other
// flags give ERROR_INVALID_PARAMETER.
HMODULE LoadLibraryEx(const WCHAR* name, HANDLE file, DWORD flags);
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);

// Whether `module` is a live handle from LoadLibraryEx as a data file.
bool IsDataFileModule(HMODULE module);
// The file-system path of a live data-file handle; empty for any other.
std::string DataFileModulePath(HMODULE module);
