/*
 * Maps a small counter file into memory that several processes share. Opening tries the existing
 * file, makes one if there is none, then checks its owner, mode, size and tag before handing out
 * an object that keeps the mapping until it is destroyed.
 */
#include "DirectoryChangeCounter.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

static_assert(std::atomic_ref<std::uint64_t>::is_always_lock_free, "the count is shared between processes");

// "JvDirChg" read as a little-endian word: the file's first 8 bytes.
constexpr std::uint64_t kTag = 0x676843726944764aull;
// Directly after the tag, and a multiple of 8 from the page-aligned start of the mapping, as the
// atomic access needs.
constexpr std::size_t kCountOffset = 8;

// Writes a fresh file (tag, count 0) under a temporary name and links it
// into place, so the file appears whole; a file someone else made first
// stays.
void MakeFile(const std::string& path)
{
    const std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
    // The process id keeps programs that make the file at the same time from writing to one
    // temporary file.
    int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    std::uint8_t bytes[DirectoryChangeCounter::kFileSize] = {};
    std::memcpy(bytes, &kTag, sizeof(kTag));
    const bool written = write(descriptor, bytes, sizeof(bytes)) == ssize_t(sizeof(bytes));
    close(descriptor);
    if (written)
        [[maybe_unused]] int linked = link(temporary.c_str(), path.c_str());
    unlink(temporary.c_str());
}

}

std::unique_ptr<DirectoryChangeCounter> DirectoryChangeCounter::Open(const std::string& path)
{
    int descriptor = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0 && errno == ENOENT) {
        MakeFile(path);
        // Finds the file just made or the one another program linked first, so the outcome of
        // making it needs no report.
        descriptor = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    }
    if (descriptor < 0)
        return nullptr;
    struct stat status {};
    const bool usable = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == getuid()
        && (status.st_mode & 077) == 0 && status.st_size == off_t(kFileSize);
    // The size was checked first because touching a mapped page wholly past the end of a file
    // raises a signal.
    void* mapping = usable ? mmap(nullptr, kFileSize, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0) : MAP_FAILED;
    // The mapping stays valid without the descriptor.
    close(descriptor);
    if (mapping == MAP_FAILED)
        return nullptr;
    std::uint64_t tag = 0;
    std::memcpy(&tag, mapping, sizeof(tag));
    if (tag != kTag) {
        munmap(mapping, kFileSize);
        return nullptr;
    }
    auto* count = reinterpret_cast<std::uint64_t*>(static_cast<std::uint8_t*>(mapping) + kCountOffset);
    return std::unique_ptr<DirectoryChangeCounter>(new DirectoryChangeCounter(mapping, count));
}

DirectoryChangeCounter::~DirectoryChangeCounter()
{
    munmap(m_mapping, kFileSize);
}
