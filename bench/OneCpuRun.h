// A table bench's second run, on one CPU. Qt's raster engine hands parts of
// a large fill or picture draw to its thread pool, so on several CPUs the
// floor's and the view's wall times both include work done on other CPUs
// at the same time, and their ratio is not the ratio of the work. After its
// own run a bench starts itself again with the same arguments, pinned to
// the first CPU it may run on (so that the thread pool has one thread and
// everything runs one after another), and prints that run's figures after
// its own, under a heading of their own. Made first in main(), before the
// benchmark library takes its arguments; Finish() returns what main
// returns.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

class OneCpuRun {
public:
    OneCpuRun(int argc, char** argv) : m_arguments(argv, argv + argc), m_again(std::getenv(kMark) == nullptr) {}

    // Runs the bench again on one CPU unless this is that run; the exit
    // status of main: 1 when either run failed.
    int Finish(int result) const
    {
        if (!m_again)
            return result;
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return 1;
        int cpu = 0;
        while (cpu < CPU_SETSIZE && !CPU_ISSET(cpu, &allowed))
            ++cpu;
        std::printf("\n---- the same run on one CPU (CPU %d)\n", cpu);
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t child = fork();
        if (child == 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof one, &one);
            setenv(kMark, "1", 1);
            std::vector<char*> argv;
            for (const std::string& argument : m_arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv("/proc/self/exe", argv.data());
            std::_Exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
        return result;
    }

private:
    static constexpr const char* kMark = "JV_BENCH_ON_ONE_CPU";
    std::vector<std::string> m_arguments;
    bool m_again;
};
