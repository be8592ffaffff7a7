/*
 * Hands out numbers from a block held in memory and returns to the shared file when the block runs
 * out. Allocate walks m_next and m_left one value at a time and calls TakeBlock at zero; TakeBlock
 * sets those two fields only after the file has moved past the block.
 */
#include "HandleCounter.h"

#include <cstdint>

#include "ByteOrder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

WindowHandle Following(WindowHandle value)
{
    return value == HandleCounter::kLastHandle ? HandleCounter::kFirstHandle : value + 1;
}

}

bool HandleCounter::TakeBlock()
{
    int descriptor = open(m_file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    if (flock(descriptor, LOCK_EX) != 0) {
        close(descriptor);
        return false;
    }
    std::uint8_t bytes[4] = {};
    // A new, empty file gives a short read and keeps this start; a stored value outside the range
    // falls back to it too.
    WindowHandle first = kFirstHandle;
    if (pread(descriptor, bytes, sizeof(bytes), 0) == sizeof(bytes))
        first = ReadU32(bytes, 0);
    if (first < kFirstHandle || first > kLastHandle)
        first = kFirstHandle;
    // From 0x00010010 the 64 steps end at 0x00010050, which is stored as the start of the next
    // block.
    WindowHandle after = first;
    for (unsigned i = 0; i < kBlockSize; ++i)
        after = Following(after);
    WriteU32(bytes, 0, after);
    const bool taken = pwrite(descriptor, bytes, sizeof(bytes), 0) == sizeof(bytes);
    flock(descriptor, LOCK_UN);
    close(descriptor);
    if (!taken)
        return false;
    m_next = first;
    m_left = kBlockSize;
    return true;
}

WindowHandle HandleCounter::Allocate(const std::function<bool(WindowHandle)>& isTaken)
{
    // A full turn over the range without a free value would mean two billion
    // live windows; the bound only keeps a damaged directory from looping.
    for (std::uint64_t tries = 0; tries < std::uint64_t(kLastHandle - kFirstHandle) + 1; ++tries) {
        if (m_left == 0 && !TakeBlock())
            return 0;
        const WindowHandle candidate = m_next;
        // The value is used up before isTaken is asked, so the next try moves on from a refused
        // one.
        m_next = Following(candidate);
        --m_left;
        if (!isTaken(candidate))
            return candidate;
    }
    return 0;
}
