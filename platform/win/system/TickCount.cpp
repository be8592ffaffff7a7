/*
 * Reads the monotonic clock as milliseconds, so setting the system time cannot disturb measured
 * intervals.
 */
#include "TickCount.h"

#include <ctime>

DWORD GetTickCount()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    auto milliseconds = static_cast<unsigned long long>(now.tv_sec) * 1000ull + static_cast<unsigned long long>(now.tv_nsec) / 1000000ull;
    return static_cast<DWORD>(milliseconds);
}
