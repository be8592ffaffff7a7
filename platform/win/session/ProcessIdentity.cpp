/*
 * Tells processes apart by reading the kernel's stat text under /proc. ProcessStartTime does the
 * parsing, IsProcessAlive compares its answer with a recorded one, and OwnProcessIdentity keeps
 * the calling process's pair in a static that is filled on first use.
 */
#include "ProcessIdentity.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

std::optional<std::uint64_t> ProcessStartTime(std::uint32_t processId)
{
    if (processId == 0)
        return std::nullopt;
    char path[48];
    std::snprintf(path, sizeof(path), "/proc/%u/stat", processId);
    int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    char buffer[1024];
    // One byte is kept back for the terminator that strrchr and strtoull need.
    ssize_t length = read(descriptor, buffer, sizeof(buffer) - 1);
    close(descriptor);
    if (length <= 0)
        return std::nullopt;
    buffer[length] = '\0';
    // The command name in parentheses may itself hold ") ", so the fields
    // are counted from the last closing parenthesis: state is field 3 and the
    // start time field 22.
    const char* fields = std::strrchr(buffer, ')');
    if (!fields || fields[1] != ' ')
        return std::nullopt;
    fields += 2;
    // A zombie or dead process can still have a stat entry, so its state letter makes it count as
    // gone.
    if (*fields == 'Z' || *fields == 'X')
        return std::nullopt;
    int field = 3;
    const char* cursor = fields;
    // Each space moves on one field, so 19 spaces take the cursor from field 3 to the first
    // character of field 22; a text that ends sooner fails the check below.
    while (field < 22 && *cursor) {
        if (*cursor == ' ')
            ++field;
        ++cursor;
    }
    if (field != 22)
        return std::nullopt;
    char* end = nullptr;
    unsigned long long start = std::strtoull(cursor, &end, 10);
    if (end == cursor)
        return std::nullopt;
    return static_cast<std::uint64_t>(start);
}

bool IsProcessAlive(const ProcessIdentity& identity)
{
    std::optional<std::uint64_t> start = ProcessStartTime(identity.processId);
    return start && *start == identity.startTime;
}

const ProcessIdentity& OwnProcessIdentity()
{
    static const ProcessIdentity own = [] {
        ProcessIdentity identity;
        identity.processId = static_cast<std::uint32_t>(getpid());
        identity.startTime = ProcessStartTime(identity.processId).value_or(0);
        return identity;
    }();
    return own;
}

std::uint32_t OwnThreadId()
{
    return static_cast<std::uint32_t>(gettid());
}
