#include "IniReadCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>

#include "ProfileEncoding.h"

namespace {

// How recent a change may be for the file to be read afresh every time.
constexpr std::time_t kSettledSeconds = 2;
// The most files kept; past that the cache starts empty again.
constexpr std::size_t kMostFiles = 64;

struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileState& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
            && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

struct Entry {
    FileState state;
    std::shared_ptr<const IniDocument> document;
};

// Made on first use and never freed: programs read settings from their
// global objects' constructors and destructors, before and after this
// file's own statics would live.
struct Files {
    std::mutex lock;
    std::map<std::string, Entry> entries;
};

Files& Kept()
{
    static Files* files = new Files;
    return *files;
}

std::optional<FileState> StateOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileState{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

std::shared_ptr<const IniDocument> ReadDocument(const std::string& path)
{
    std::optional<std::string> bytes = IniReadCache::ReadWholeFile(path);
    if (!bytes)
        return nullptr;
    return std::make_shared<const IniDocument>(IniDocument::Parse(DecodeProfileBytes(*bytes).text));
}

bool Settled(const FileState& state)
{
    const std::time_t now = std::time(nullptr);
    return now - state.modified.tv_sec >= kSettledSeconds && now - state.changed.tv_sec >= kSettledSeconds;
}

}

namespace IniReadCache {

std::optional<std::string> ReadWholeFile(const std::string& nativePath)
{
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // A folder or a device under the file's name reads as no file.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(buffer, std::size_t(got));
    }
    ::close(fd);
    return bytes;
}

std::shared_ptr<const IniDocument> Document(const std::string& nativePath)
{
    // Taken before the read: a change during the read leaves an entry that
    // no longer matches, so the next read reads again.
    const std::optional<FileState> state = StateOf(nativePath);
    if (!state)
        return ReadDocument(nativePath);
    Files& files = Kept();
    {
        std::lock_guard guard(files.lock);
        auto known = files.entries.find(nativePath);
        if (known != files.entries.end() && known->second.state == *state)
            return known->second.document;
    }
    std::shared_ptr<const IniDocument> document = ReadDocument(nativePath);
    if (!document || !Settled(*state))
        return document;
    std::lock_guard guard(files.lock);
    if (files.entries.size() >= kMostFiles)
        files.entries.clear();
    files.entries[nativePath] = Entry{*state, document};
    return document;
}

}
