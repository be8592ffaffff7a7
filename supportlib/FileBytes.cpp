/*
 * Moves whole files between memory and disk with plain POSIX calls. Descriptors are held in a
 * guard that closes them on every return path, and calls interrupted by a signal are repeated in
 * the read and write loops. Failure is reported only through the return value.
 */
#include "FileBytes.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    // Closes now and reports the result, which a write must look at.
    bool close()
    {
        // The member is cleared before closing, so the destructor cannot close the same number
        // again after it may have passed to another open file.
        int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const BYTE* data, std::size_t size)
{
    // write may take fewer bytes than offered: if 4 of 10 go out, the next round offers the
    // remaining 6 from data + 4.
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    // "a/b.ini" gives "a", "/b.ini" gives "/", and a bare "b.ini" gives the current folder.
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}

FileReadStatus ReadFileBytes(const std::string& path, std::size_t limit, std::vector<BYTE>& bytes)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return FileReadStatus::Missing;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return FileReadStatus::Failed;
    if (static_cast<unsigned long long>(info.st_size) > limit)
        return FileReadStatus::TooLong;

    // Filled locally, so the caller's vector stays untouched unless the result is Read.
    std::vector<BYTE> contents(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < contents.size()) {
        ssize_t got = ::read(file.get(), contents.data() + done, contents.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before its measured size, so it shrank meanwhile.
        if (got <= 0)
            return FileReadStatus::Failed;
        done += static_cast<std::size_t>(got);
    }
    // A file that grew after the size was taken is not the file we sized.
    BYTE extra;
    ssize_t more;
    do {
        more = ::read(file.get(), &extra, 1);
    } while (more < 0 && errno == EINTR);
    if (more != 0)
        return FileReadStatus::Failed;
    bytes = std::move(contents);
    return FileReadStatus::Read;
}

bool ReplaceFileAtomically(const std::string& path, const BYTE* data, std::size_t size)
{
    static std::atomic<unsigned> counter{0};
    // The process id and counter keep simultaneous writers on separate files; O_EXCL refuses a
    // name that already exists.
    const std::string temporary = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);

    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0)
        return false;
    bool written = writeAll(file.get(), data, size) && ::fsync(file.get()) == 0;
    // close() stands first so that it runs even after a failed write; && would otherwise skip it.
    written = file.close() && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    FileDescriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return true;
}
