/*
 * Starts child programs and follows each one through a process descriptor until its exit status
 * has been collected. SpawnResolvedProgram does the launch and puts a ChildProcess in the handle
 * table; CreateProcess prepares the path and words for it. The calls that take a child's handle
 * look the ChildProcess up again. The status can be collected from the kernel just once, so
 * ChildProcess stores it, and a child that still runs when its object ends passes its descriptor
 * to the Reaper thread.
 */
#include "Processes.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "CommandLine.h"
#include "FilePaths.h"
#include "WindowDirectory.h"
#include "LastError.h"
#include "TextCodec.h"

#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
// This header of glibc 2.36 lacks the C linkage block.
extern "C" {
#include <sys/pidfd.h>
}
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// waitid's id type for a process file descriptor (Linux 5.4 and later).
constexpr idtype_t kWaitForPidFd = static_cast<idtype_t>(3);

// Reaps children whose handles were closed while they still ran, so that
// none is left behind as a zombie. One thread for the program, started on
// first use; it sleeps in poll until a child ends or a new one is handed in.
class Reaper {
public:
    static Reaper& Instance()
    {
        // Never deleted, so the detached thread cannot find its object gone while the program
        // exits.
        static Reaper* reaper = new Reaper;  // lives as long as the program
        return *reaper;
    }

    // Takes over the descriptor, which Run closes later. It is queued before the wake-up is
    // written, so the thread finds it in m_adopted once it wakes.
    void Adopt(int pidfd)
    {
        {
            std::lock_guard lock(m_mutex);
            m_adopted.push_back(pidfd);
        }
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = write(m_wake, &one, sizeof(one));
    }

private:
    Reaper()
        : m_wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        std::thread([this] { Run(); }).detach();
    }

    void Run()
    {
        std::vector<int> watched;
        for (;;) {
            {
                std::lock_guard lock(m_mutex);
                watched.insert(watched.end(), m_adopted.begin(), m_adopted.end());
                m_adopted.clear();
            }
            std::vector<pollfd> polled {{m_wake, POLLIN, 0}};
            for (int pidfd : watched)
                polled.push_back({pidfd, POLLIN, 0});
            if (poll(polled.data(), polled.size(), -1) < 0)
                continue;
            std::uint64_t count = 0;
            // One read resets the eventfd to zero however many Adopt calls added to it; left
            // unread, it would make every later poll return at once.
            if (polled[0].revents & POLLIN)
                [[maybe_unused]] ssize_t drained = read(m_wake, &count, sizeof(count));
            std::vector<int> running;
            for (std::size_t i = 1; i < polled.size(); ++i) {
                if (polled[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                    siginfo_t info {};
                    waitid(kWaitForPidFd, static_cast<id_t>(polled[i].fd), &info, WEXITED | WNOHANG);
                    close(polled[i].fd);
                } else {
                    running.push_back(polled[i].fd);
                }
            }
            watched.swap(running);
        }
    }

    int m_wake;
    std::mutex m_mutex;
    std::vector<int> m_adopted;
};

class ChildProcess final : public KernelObject {
public:
    ChildProcess(pid_t pid, int pidfd)
        : m_pid(pid)
        , m_pidfd(pidfd)
    {
    }
    // Exactly one side closes the descriptor: the Reaper when the child has not been collected
    // here, this destructor otherwise.
    ~ChildProcess() override
    {
        std::lock_guard lock(m_mutex);
        if (!m_exitCode && !ReapLocked(false))
            Reaper::Instance().Adopt(m_pidfd);
        else
            close(m_pidfd);
    }

    pid_t Id() const { return m_pid; }
    int EndDescriptor() const { return m_pidfd; }

    // The exit code once the child has ended and been reaped.
    std::optional<DWORD> ExitCode(bool block)
    {
        std::lock_guard lock(m_mutex);
        if (!m_exitCode)
            ReapLocked(block);
        return m_exitCode;
    }

    bool Wait(DWORD milliseconds)
    {
        // Catches a child that has already ended, or was collected earlier, before polling. The
        // poll then runs without m_mutex, so another thread can still call Terminate meanwhile.
        if (ExitCode(false))
            return true;
        pollfd waiting {m_pidfd, POLLIN, 0};
        // poll takes a signed int and waits for ever on a negative one, so 0x80000000 is cut to
        // 0x7FFFFFFF and only INFINITE becomes -1.
        int timeout = milliseconds == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(milliseconds, 0x7FFFFFFF));
        int ready;
        do {
            ready = poll(&waiting, 1, timeout);
        } while (ready < 0 && errno == EINTR);
        // A readable process descriptor means the child has ended, so the
        // reap below does not block.
        return ready > 0 && ExitCode(true).has_value();
    }

    bool Terminate(UINT code)
    {
        // Held over both the signal and the store of the code, so no other thread can collect the
        // SIGKILL death before m_terminateCode is set.
        std::lock_guard lock(m_mutex);
        if (m_exitCode)
            return false;
        if (pidfd_send_signal(m_pidfd, SIGKILL, nullptr, 0) != 0)
            return false;
        m_terminateCode = code;
        return true;
    }

private:
    // The caller holds m_mutex and has found m_exitCode empty; a false return leaves it empty.
    bool ReapLocked(bool block)
    {
        siginfo_t info {};
        // With WNOHANG, waitid also returns 0 for a child that still runs; si_pid then stays 0,
        // which tells the two cases apart.
        if (waitid(kWaitForPidFd, static_cast<id_t>(m_pidfd), &info, WEXITED | (block ? 0 : WNOHANG)) != 0
            || info.si_pid == 0)
            return false;
        // An exit with 3 gives 3. A death by SIGKILL after Terminate(7) gives 7, by SIGKILL
        // without it 137 (128 + 9), and by SIGSEGV 139. A child that exited by itself just before
        // the signal keeps its own status, as that case is tested first.
        if (info.si_code == CLD_EXITED)
            m_exitCode = static_cast<DWORD>(info.si_status);
        else if (m_terminateCode && info.si_status == SIGKILL)
            m_exitCode = *m_terminateCode;
        else
            m_exitCode = static_cast<DWORD>(128 + info.si_status);
        return true;
    }

    std::mutex m_mutex;
    pid_t m_pid;
    int m_pidfd;
    std::optional<DWORD> m_exitCode;
    std::optional<DWORD> m_terminateCode;
};

HANDLE const kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

// The program's full path: a relative path is taken from the program folder,
// never from the search path.
std::string ResolveProgramPath(std::u16string_view program)
{
    if (program.empty())
        return {};
    std::u16string full(program);
    if (full[0] != u'/')
        full = GetProgramFolder().str() + full;
    return NativePath(full);
}

}

HANDLE SpawnResolvedProgram(const std::string& path, const std::vector<std::string>& arguments,
                            const std::string& currentFolder)
{
    if (path.empty() || path[0] != '/' || access(path.c_str(), X_OK) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // The pointers refer to the caller's strings, which outlive the spawn; the list must end with
    // a null.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    if (argv.empty())
        argv.push_back(const_cast<char*>(path.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!currentFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, currentFolder.c_str());
    // Blocked and ignored signals would otherwise carry over into the new program. SIGKILL and
    // SIGSTOP are left out because their handling cannot be changed, and the two sets count only
    // with the flags set below.
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigfillset(&defaults);
    sigdelset(&defaults, SIGKILL);
    sigdelset(&defaults, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The new program may look up windows it is told of at once (on its
    // command line or in shared memory): what the directory holds is
    // written first.
    WindowDirectory::WriteHeldEverywhere();
    pid_t pid = 0;
    int error = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        SetLastError(ErrorFromErrno(error));
        return nullptr;
    }
    // The child is ours and not yet reaped, so its id cannot have been
    // reused before the descriptor pins it.
    int pidfd = pidfd_open(pid, 0);
    if (pidfd < 0) {
        // Without a descriptor the child could not be followed, so it is ended and reaped; errno
        // is saved first, as kill and waitpid may change it.
        int openError = errno;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        SetLastError(ErrorFromErrno(openError));
        return nullptr;
    }
    return AddKernelObject(std::make_shared<ChildProcess>(pid, pidfd));
}

BOOL CreateProcess(const WCHAR* applicationName, const WCHAR* commandLine, void*, void*, BOOL, DWORD,
                   void* environment, const WCHAR* currentFolder, STARTUPINFO*,
                   PROCESS_INFORMATION* processInformation)
{
    std::vector<std::u16string> words = SplitCommandLine(commandLine ? commandLine : u"");
    std::u16string program = applicationName ? std::u16string(applicationName)
                                             : (words.empty() ? std::u16string() : words.front());
    if (environment || program.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string path = ResolveProgramPath(program);
    std::vector<std::string> arguments;
    // For a line whose words are tool, a and b, the child gets those three as its argv, even when
    // applicationName names another program. With no words, the resolved path becomes argv[0].
    arguments.push_back(words.empty() ? path : Utf16ToUtf8(words.front()));
    for (std::size_t i = 1; i < words.size(); ++i)
        arguments.push_back(Utf16ToUtf8(words[i]));
    std::string folder = currentFolder && *currentFolder ? NativePath(std::u16string_view(currentFolder)) : "";

    HANDLE process = SpawnResolvedProgram(path, arguments, folder);
    if (!process)
        return FALSE;
    if (processInformation) {
        DWORD id = static_cast<DWORD>(FindKernelObjectOf<ChildProcess>(process)->Id());
        *processInformation = PROCESS_INFORMATION {process, nullptr, id, id};
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

HANDLE GetCurrentProcess()
{
    return kCurrentProcess;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    // This reference keeps the child object, and so the descriptor being polled, alive if another
    // thread closes the handle during the wait.
    std::shared_ptr<ChildProcess> process = FindKernelObjectOf<ChildProcess>(handle);
    if (!process) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return process->Wait(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL GetExitCodeProcess(HANDLE handle, DWORD* exitCode)
{
    std::shared_ptr<ChildProcess> process = FindKernelObjectOf<ChildProcess>(handle);
    if (!process || !exitCode) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *exitCode = process->ExitCode(false).value_or(STILL_ACTIVE);
    return TRUE;
}

int ProcessEndDescriptor(HANDLE handle)
{
    std::shared_ptr<ChildProcess> process = FindKernelObjectOf<ChildProcess>(handle);
    return process ? process->EndDescriptor() : -1;
}

BOOL TerminateProcess(HANDLE handle, UINT exitCode)
{
    // _exit leaves without running destructors or atexit handlers. The test comes before the
    // lookup since the pseudo handle has no table entry.
    if (handle == kCurrentProcess)
        _exit(static_cast<int>(exitCode));
    std::shared_ptr<ChildProcess> process = FindKernelObjectOf<ChildProcess>(handle);
    if (!process) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Refused when the exit status has been collected already or the signal cannot be sent.
    if (!process->Terminate(exitCode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}
