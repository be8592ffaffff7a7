// A suite session: the private runtime folder that the lobby and the game
// clients it starts share. Everything one program needs to find another
// (the window directory and the count of its changes, the handle counter,
// each program's socket) lives in
// it, and the names of shared memory blocks carry a prefix derived from it,
// so two sessions side by side never see each other.
//
// The folder is $JV_SESSION_DIR when that is set, else
// $XDG_RUNTIME_DIR/jolvohall, else /tmp/jolvohall-<uid>. It is created with
// mkdir(0700) and then opened with O_NOFOLLOW and checked with fstat: it must
// be a folder owned by the user with no group or other access bits, so a
// folder or symbolic link planted by someone else is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class SuiteSession {
public:
    // The session named by the environment (see above), or nothing when its
    // folder cannot be made or fails the ownership checks.
    static std::optional<SuiteSession> FromEnvironment();
    // The session in the given folder, created when missing, checked as above.
    static std::optional<SuiteSession> AtFolder(const std::string& folder);

    const std::string& Folder() const { return m_folder; }
    // The folder of the window directory's entries.
    std::string WindowsFolder() const { return m_folder + "/windows"; }
    // The folder of the programs' sockets.
    std::string SocketsFolder() const { return m_folder + "/sockets"; }
    // The file that holds the session's window handle counter.
    std::string HandleCounterFile() const { return m_folder + "/handle-counter"; }
    // The file that holds the count of the window directory's changes.
    std::string DirectoryChangesFile() const { return m_folder + "/window-changes"; }

    // The shm_open name for a shared memory block that the code names
    // `name`: "/jv-<uid>-<session hash>-" followed by the name, whose bytes
    // outside [A-Za-z0-9._-] are written as %XX so no name can leave the
    // prefix or reach a slash. Empty when the result would be too long.
    std::string SharedMemoryName(std::u16string_view name) const;

    // Makes (or checks) a private folder as the session folder is made.
    static bool EnsurePrivateFolder(const std::string& folder);

private:
    explicit SuiteSession(std::string folder);

    std::string m_folder;
    std::string m_sharedMemoryPrefix;
};
