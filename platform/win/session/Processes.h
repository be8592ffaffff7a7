// Starting, waiting for and ending other programs, shaped as the platform's
// process calls.
//
// A program starts with posix_spawn (never posix_spawnp: no search path),
// with every descriptor above standard error closed in the child
// (posix_spawn_file_actions_addclosefrom_np), default signal handling and an
// empty signal mask. The parent then holds the child by a process file
// descriptor (pidfd_open): waits poll it and reap with waitid(P_PIDFD), so a
// waited-for child never lingers as a zombie and no other process can take
// its place under the same id. A process handle closed while its program
// still runs is handed to a reaper thread that reaps the program when it
// ends.
//
// The program path is resolved inside the program folder: a relative path
// (also a bare name such as "torvane10.exe") is taken from the folder of
// the running program, through NativePath (`\` becomes `/`, `.exe` may be
// left out). The command line text is split with SplitCommandLine; the
// child reads its arguments back with GetCommandLineArguments.
#pragma once

#include <string>
#include <vector>

#include "KernelObjects.h"
#include "WinTypes.h"

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD CREATE_DEFAULT_ERROR_MODE = 0x04000000;

struct STARTUPINFO {
    DWORD cb = 0;
    DWORD dwFlags = 0;
    WORD wShowWindow = 0;
};

struct PROCESS_INFORMATION {
    HANDLE hProcess = nullptr;
    // Programs here have no separate thread object to hand out: hThread is
    // null (CloseHandle of it is a harmless FALSE) and dwThreadId is the
    // main thread's id, which equals the process id.
    HANDLE hThread = nullptr;
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};

// Starts the program `applicationName`, or, when that is null, the first
// word of `commandLine`. The child's arguments are the words of the command
// line after its first (the platform's convention: the line starts with the
// program name). Handle inheritance is never done, whatever
// `inheritHandles` says; creation flags are accepted and have no effect;
// `environment` must be null (the child gets this program's environment);
// `currentFolder`, when given, becomes the child's current folder.
// FALSE with ERROR_FILE_NOT_FOUND when the program does not exist.
BOOL CreateProcess(const WCHAR* applicationName, const WCHAR* commandLine, void* processAttributes,
                   void* threadAttributes, BOOL inheritHandles, DWORD creationFlags, void* environment,
                   const WCHAR* currentFolder, STARTUPINFO* startupInfo, PROCESS_INFORMATION* processInformation);

// The pseudo handle of the running program, for TerminateProcess.
HANDLE GetCurrentProcess();

// WAIT_OBJECT_0 once the process has ended, WAIT_TIMEOUT after the given
// milliseconds (INFINITE waits for ever), WAIT_FAILED for a handle that is
// not a process.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// STILL_ACTIVE while running; then the program's exit status, or the code
// given to TerminateProcess when that ended it.
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
// A descriptor that turns readable once the program has ended, for an event
// loop to watch (the waits above then return at once and reap it); -1 for a
// handle that is not a started program. It belongs to the handle and is
// closed with it, so a watch on it must end before CloseHandle.
int ProcessEndDescriptor(HANDLE process);
// Ends the program at once (SIGKILL through its process descriptor). For
// the running program's own pseudo handle, exits at once with the code.
BOOL TerminateProcess(HANDLE process, UINT exitCode);

// Internal to this layer (ShellExecute): starts a program already resolved
// to a full path with the given argument words (argv[0] included).
HANDLE SpawnResolvedProgram(const std::string& path, const std::vector<std::string>& arguments,
                            const std::string& currentFolder);
