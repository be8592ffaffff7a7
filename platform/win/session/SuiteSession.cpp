/*
 * Finds the session's folder, makes sure it and its two subfolders are private to the user, and
 * derives shared memory names from its path. The environment picks the folder, and a session
 * object is handed out only after all three folders pass. Programs meet in one session when they
 * arrive at the same folder path, since the name prefix is a hash of that text.
 */
#include "SuiteSession.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "TextCodec.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kSessionFolderVariable = "JV_SESSION_DIR";
constexpr const char* kSuiteFolderName = "jolvohall";

// FNV-1a over the folder path: a short, stable tag that tells sessions apart
// in the system-wide shared memory name space.
std::uint64_t HashOf(const std::string& text)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

bool IsPlainNameByte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
        || c == '-';
}

}

SuiteSession::SuiteSession(std::string folder)
    : m_folder(std::move(folder))
{
    // The longest prefix is 32 characters: 4 for "/jv-", 10 digits of user id, 16 of hash and two
    // dashes.
    char prefix[64];
    std::snprintf(prefix, sizeof(prefix), "/jv-%u-%016llx-", static_cast<unsigned>(getuid()),
                  static_cast<unsigned long long>(HashOf(m_folder)));
    m_sharedMemoryPrefix = prefix;
}

bool SuiteSession::EnsurePrivateFolder(const std::string& folder)
{
    if (folder.empty())
        return false;
    // A folder that exists already goes on to the checks below. Only the last part of the path is
    // created, so its parent must exist.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // O_NOFOLLOW refuses a symbolic link in the folder's place, and fstat then examines the folder
    // actually opened.
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    bool sound = fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid()
        && (status.st_mode & 077) == 0;
    close(descriptor);
    return sound;
}

std::optional<SuiteSession> SuiteSession::AtFolder(const std::string& folder)
{
    std::string trimmed = folder;
    // "/run/a/" and "/run/a" must hash alike, or two programs would miss each other's blocks; "/"
    // alone is kept.
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    if (!EnsurePrivateFolder(trimmed))
        return std::nullopt;
    SuiteSession session(trimmed);
    if (!EnsurePrivateFolder(session.WindowsFolder()) || !EnsurePrivateFolder(session.SocketsFolder()))
        return std::nullopt;
    return session;
}

std::optional<SuiteSession> SuiteSession::FromEnvironment()
{
    // A chosen folder that fails its checks yields no session; the later choices are not tried.
    if (const char* chosen = std::getenv(kSessionFolderVariable); chosen && *chosen)
        return AtFolder(chosen);
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return AtFolder(std::string(runtime) + "/" + kSuiteFolderName);
    return AtFolder("/tmp/" + std::string(kSuiteFolderName) + "-" + std::to_string(getuid()));
}

std::string SuiteSession::SharedMemoryName(std::u16string_view name) const
{
    std::string result = m_sharedMemoryPrefix;
    for (unsigned char c : Utf16ToUtf8(name)) {
        if (IsPlainNameByte(c)) {
            result += static_cast<char>(c);
        } else {
            // Three characters and the terminator: a space becomes %20. The percent sign itself
            // becomes %25, so different names cannot end up the same.
            char escaped[4];
            std::snprintf(escaped, sizeof(escaped), "%%%02X", c);
            result += escaped;
        }
    }
    // Measured after escaping and with the prefix; a cut name could collide with another, so the
    // result is empty instead.
    if (result.size() > NAME_MAX)
        return {};
    return result;
}
