// Who a process is, in a way that survives process-id reuse: its id together
// with its start time (field 22 of /proc/<pid>/stat, in clock ticks since
// boot). An entry recorded for a program that has since died, and whose id
// now belongs to another program, no longer matches.
#pragma once

#include <cstdint>
#include <optional>

struct ProcessIdentity {
    std::uint32_t processId = 0;
    std::uint64_t startTime = 0;

    friend bool operator==(const ProcessIdentity&, const ProcessIdentity&) = default;
};

// The start time of a running (not zombie) process, or nothing when there is
// no such process.
std::optional<std::uint64_t> ProcessStartTime(std::uint32_t processId);

// True when the process with this id is running and started at this time.
bool IsProcessAlive(const ProcessIdentity& identity);

// The calling program's own identity (looked up once).
const ProcessIdentity& OwnProcessIdentity();

// The calling thread's id (gettid), as a 32-bit value.
std::uint32_t OwnThreadId();
