// An optional --pin=A,B on the command line of a round-trip benchmark: this
// program's thread runs on CPU A and the far side (peer program, echo
// process or thread) on CPU B, for the path and its floor alike. Without
// it the scheduler places both, often on one core, where a round trip
// costs no wake-up of an idle core; pinned apart, every message crosses
// cores as between two busy programs.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include <pthread.h>
#include <sched.h>
#include <sys/types.h>

struct CpuPair {
    int own = -1;
    int far = -1;
};

// Takes --pin=A,B out of the arguments (before benchmark::Initialize sees them).
inline std::optional<CpuPair> TakePinOption(int& argc, char** argv)
{
    std::optional<CpuPair> pin;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        int own = -1;
        int far = -1;
        if (std::sscanf(argv[i], "--pin=%d,%d", &own, &far) == 2 && own >= 0 && far >= 0) {
            pin = CpuPair{own, far};
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return pin;
}

inline cpu_set_t CpuSetOf(int cpu)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return set;
}

// Pins a process (0: this one) or, with pthread, a thread.
inline void PinProcess(pid_t process, int cpu)
{
    const cpu_set_t set = CpuSetOf(cpu);
    if (sched_setaffinity(process, sizeof(set), &set) != 0)
        std::perror("sched_setaffinity");
}

inline void PinThread(pthread_t thread, int cpu)
{
    const cpu_set_t set = CpuSetOf(cpu);
    if (pthread_setaffinity_np(thread, sizeof(set), &set) != 0)
        std::fprintf(stderr, "could not pin a thread to CPU %d\n", cpu);
}
