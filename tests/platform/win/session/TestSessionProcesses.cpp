// Starting and stopping programs: the peer program is started from this
// test's own folder (the program folder of the test), by name.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "LastError.h"
#include "Processes.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

const std::u16string kPeer = u"session_peer.exe";

// A child that has ended keeps its /proc entry until its parent waits for it, so false here means
// reaped, not merely finished.
bool ProcessExists(DWORD processId)
{
    return std::filesystem::exists("/proc/" + std::to_string(processId));
}

struct Started {
    BOOL ok = FALSE;
    PROCESS_INFORMATION information;
};

// When ok is TRUE the caller owns information.hProcess and has to close it; when it is FALSE there
// is nothing to wait on.
Started Start(const std::u16string& commandLine)
{
    Started started;
    STARTUPINFO startup;
    startup.cb = sizeof(startup);
    started.ok = CreateProcess(nullptr, commandLine.c_str(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE,
                               nullptr, nullptr, &startup, &started.information);
    return started;
}

TEST(Processes, ChildStoppedWithinOneSecondLeavesNoZombie)
{
    // The peer would linger for 60 seconds, far beyond this test, so the zero wait must time out
    // and the later end can come from TerminateProcess alone.
    Started child = Start(kPeer + u" linger 60000");
    ASSERT_TRUE(child.ok);
    EXPECT_EQ(WaitForSingleObject(child.information.hProcess, 0), WAIT_TIMEOUT);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(child.information.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);

    ASSERT_TRUE(TerminateProcess(child.information.hProcess, 3));
    EXPECT_EQ(WaitForSingleObject(child.information.hProcess, 1000), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeProcess(child.information.hProcess, &code));
    EXPECT_EQ(code, 3u) << "the code given to TerminateProcess";
    // There is no polling here: once the wait has reported the end and the exit code has been
    // read, the child must already be reaped.
    EXPECT_FALSE(ProcessExists(child.information.dwProcessId)) << "reaped, not a zombie";
    EXPECT_TRUE(CloseHandle(child.information.hProcess));
    // A closed handle must give WAIT_FAILED; WAIT_TIMEOUT would mean it still counted as a running
    // process.
    EXPECT_EQ(WaitForSingleObject(child.information.hProcess, 0), WAIT_FAILED);
}

TEST(Processes, ExitCodeOfAProgramThatEnds)
{
    Started child = Start(kPeer + u" exit 7");
    ASSERT_TRUE(child.ok);
    EXPECT_EQ(WaitForSingleObject(child.information.hProcess, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(child.information.hProcess, &code);
    EXPECT_EQ(code, 7u);
    CloseHandle(child.information.hProcess);
}

TEST(Processes, AHandleClosedWhileTheChildRunsStillGetsItReaped)
{
    Started child = Start(kPeer + u" linger 50");
    ASSERT_TRUE(child.ok);
    // The id is saved because, with the handle closed, /proc is the one way left to watch the
    // child. The loop allows 1000 rounds of 10 ms, about 10 seconds, for a child that lingers 50
    // ms.
    DWORD id = child.information.dwProcessId;
    CloseHandle(child.information.hProcess);
    for (int i = 0; i < 1000 && ProcessExists(id); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(ProcessExists(id));
}

TEST(Processes, ChildInheritsNoDescriptors)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);  // deliberately without close-on-exec
    // Opened without O_CLOEXEC, so like both pipe ends it would survive an exec unless starting
    // the child prevents that.
    int file = open("/proc/self/stat", O_RDONLY);
    Started child = Start(kPeer + u" count-fds");
    ASSERT_TRUE(child.ok);
    WaitForSingleObject(child.information.hProcess, INFINITE);
    // Starting from 99 keeps a failed GetExitCodeProcess, which might leave code untouched, from
    // passing as the expected 0.
    DWORD code = 99;
    GetExitCodeProcess(child.information.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(child.information.hProcess);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    close(file);
}

TEST(Processes, ProgramsComeFromTheProgramFolderOnly)
{
    // "sh" exists on the search path but not in the program folder.
    Started bare = Start(u"sh -c true");
    EXPECT_FALSE(bare.ok);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    Started missing = Start(u"\"no such program.exe\" x");
    EXPECT_FALSE(missing.ok);
}

}
