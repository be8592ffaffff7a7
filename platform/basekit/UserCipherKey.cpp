/*
 * Reads the user's cipher key from disk, or makes it on first use. The loader tries to read first,
 * goes on to create a key only when the path is found to be absent, and otherwise returns nothing.
 * Creation fills a temporary file and hard-links it to the final name; a program that loses that
 * race reads the winner's key instead.
 */
#include "UserCipherKey.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "UserConfigFolder.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kKeyFileName = "cipher.key";

std::optional<CipherKey> readKey(const std::string& path)
{
    // O_NOFOLLOW makes the open fail when the file name itself is a symbolic link.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    CipherKey key;
    uint8_t extra;
    struct stat info;
    // The size must match exactly and the extra one-byte read must find the end of the file, so a
    // longer file is refused rather than cut to a key.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == static_cast<off_t>(key.size())
              && ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::read(fd, &extra, 1) == 0;
    ::close(fd);
    return ok ? std::optional<CipherKey>(key) : std::nullopt;
}

// Writes a new key to a temporary file and links it into place, so that
// two programs starting at once agree on one key and nobody ever reads a
// half-written file.
std::optional<CipherKey> createKey(const std::string& folder, const std::string& path)
{
    CipherKey key;
    if (!FillRandom(key.data(), key.size()))
        return std::nullopt;
    std::string temporary = folder + "/.cipher.key.XXXXXX";
    int fd = ::mkstemp(temporary.data()); // mode 0600
    if (fd < 0)
        return std::nullopt;
    bool written = ::fchmod(fd, 0600) == 0 && ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size())
                   && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    // link fails with EEXIST when the name is already taken, whereas rename would replace a key
    // that another program may already be using.
    bool linked = written && ::link(temporary.c_str(), path.c_str()) == 0;
    // Saved before unlink, which may change errno. The value counts only when the write succeeded,
    // since otherwise link was not called.
    int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked)
        return key;
    if (written && linkError == EEXIST)
        return readKey(path);
    return std::nullopt;
}

} // namespace

bool FillRandom(void* buffer, size_t size)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < size) {
        // getrandom may return fewer bytes than asked for, so the loop goes on from where it
        // stopped.
        ssize_t n = ::getrandom(bytes + done, size - done, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::optional<CipherKey> LoadOrCreateUserCipherKey()
{
    std::string folder = UserConfigFolder();
    if (folder.empty())
        return std::nullopt;
    std::string path = folder + "/" + kKeyFileName;
    if (auto key = readKey(path))
        return key;
    // errno is looked at only when access has failed. A file that exists but was refused above, or
    // an error such as EACCES, ends here without a new key.
    if (::access(path.c_str(), F_OK) == 0 || errno != ENOENT)
        return std::nullopt;
    return createKey(folder, path);
}
