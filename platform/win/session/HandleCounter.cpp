#include "HandleCounter.h"

#include <cstdint>

#include "ByteOrder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

WindowHandle HandleCounter::Allocate(const std::function<bool(WindowHandle)>& isTaken) const
{
    int descriptor = open(m_file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return 0;
    if (flock(descriptor, LOCK_EX) != 0) {
        close(descriptor);
        return 0;
    }
    std::uint8_t bytes[4] = {};
    WindowHandle next = kFirstHandle;
    if (pread(descriptor, bytes, sizeof(bytes), 0) == sizeof(bytes))
        next = ReadU32(bytes, 0);
    if (next < kFirstHandle || next > kLastHandle)
        next = kFirstHandle;

    // A full turn over the range without a free value would mean two billion
    // live windows; the bound only keeps a damaged directory from looping.
    WindowHandle handle = 0;
    for (std::uint64_t tries = 0; tries < std::uint64_t(kLastHandle - kFirstHandle) + 1; ++tries) {
        WindowHandle candidate = next;
        next = candidate == kLastHandle ? kFirstHandle : candidate + 1;
        if (!isTaken(candidate)) {
            handle = candidate;
            break;
        }
    }
    WriteU32(bytes, 0, next);
    if (handle != 0 && pwrite(descriptor, bytes, sizeof(bytes), 0) != sizeof(bytes))
        handle = 0;
    flock(descriptor, LOCK_UN);
    close(descriptor);
    return handle;
}
