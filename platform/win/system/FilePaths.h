// Paths as the code writes them (`images\gameclienttext.ini`, `%s\Skin`,
// `Lobbykit.dll`) turned into the file system's, the program folder, the
// current folder, and the few file questions the code asks.
#pragma once

#include <string>
#include <string_view>

#include "CString.h"
#include "WinTypes.h"

// The file-system path (UTF-8) for a path written the Windows way: `\`
// becomes `/`; where the path does not exist as written, each component is
// matched without regard to case; a last component ending in `.exe` or
// `.dll` that does not exist resolves, inside its folder, to the name
// without `.exe` or with `.so`. Components that match nothing are kept as
// written, so the result also names a file that is about to be created.
// A relative path stays relative to the current folder.
std::string NativePath(const CString& path);
// The same for a path that is already 8-bit (UTF-8).
std::string NativePathUtf8(std::string_view path);

// The running program's full path, from /proc/self/exe.
CString GetProgramPath();
// The program folder with its trailing separator ("/opt/hall/").
CString GetProgramFolder();
// The program's file name without its folder and extension ("jolvogame").
CString GetProgramName();

// GetModuleFileName: the full path of a module loaded with LoadLibrary, or
// of the program for a null module. Returns the length copied without the
// terminator; a buffer that is too small gets the truncated, terminated
// path, the result is `size`, and the last error ERROR_INSUFFICIENT_BUFFER.
// An unknown module returns 0 with ERROR_MOD_NOT_FOUND.
DWORD GetModuleFileName(HMODULE module, WCHAR* buffer, DWORD size);

// The current folder, as the system calls of the same names handle it:
// GetCurrentDirectory returns the length without the terminator, or, when
// the buffer is too small, the size it needs including the terminator.
BOOL SetCurrentDirectory(const WCHAR* path);
DWORD GetCurrentDirectory(DWORD size, WCHAR* buffer);

// True for an existing file (anything but a folder) or folder.
bool FileExists(const CString& path);
bool FolderExists(const CString& path);

// Creates one folder; its parent must exist. Fails with
// ERROR_ALREADY_EXISTS or ERROR_PATH_NOT_FOUND as the system does.
BOOL CreateDirectory(const WCHAR* path, void* securityAttributes = nullptr);
