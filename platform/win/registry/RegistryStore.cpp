/*
 * Keeps one tree of registry keys in memory in step with its file on disk. Queries go through
 * read(), which loads the file again if it changed and then answers from memory; edits go through
 * modify(), which does the same check, changes the tree and writes the whole file out. A mutex
 * guards the tree between threads, and a lock file beside the data file orders the programs that
 * share it. The private methods that load, set aside and write the file take neither lock
 * themselves, so they must be called from read() or modify().
 */
#include "RegistryStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LastError.h"
#include "RegistryFile.h"

namespace {

// A larger file is not one this store wrote; it is refused unread.
constexpr off_t kMaximumFileSize = 64 * 1024 * 1024;

// An empty $HOME counts as unset; the password database comes next, and /tmp is the last resort.
std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "/tmp";
}

// Makes the folder and any missing parents, each with mode 0700.
bool makeFolders(const std::string& folder)
{
    struct stat info;
    if (folder.empty() || ::stat(folder.c_str(), &info) == 0)
        return true;
    size_t slash = folder.find_last_of('/');
    // Parents come first: for /a/b/c with only /a present, the inner call makes /a/b and this one
    // then makes c. A slash at position 0 ends the recursion, since the root folder needs no
    // making.
    if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash)))
        return false;
    // Another program may make the folder between the stat() above and this call, so EEXIST counts
    // as success.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// An exclusive or shared lock on the lock file, held for one operation.
class FileLock {
public:
    FileLock(const std::string& path, bool exclusive)
    {
        // The lock has a file of its own because each write renames a new data file into place,
        // and a lock on the old file would not hold back a program that opens the new one.
        // O_CLOEXEC keeps a started program from inheriting the descriptor, and the lock with it.
        m_descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_descriptor >= 0) {
            // flock() waits for its turn; a signal can end the wait early, so EINTR tries again.
            while (::flock(m_descriptor, exclusive ? LOCK_EX : LOCK_SH) != 0 && errno == EINTR) {
            }
        }
    }
    ~FileLock()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int m_descriptor = -1;
};

// Succeeds only with as many bytes as fstat() reported. If the file gets shorter meanwhile, read()
// returns 0 and the call fails, so a half-filled buffer is not parsed.
bool readWholeFile(const std::string& path, std::vector<BYTE>& bytes)
{
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat info;
    bool ok = ::fstat(descriptor, &info) == 0 && info.st_size <= kMaximumFileSize;
    if (ok) {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (ok && done < bytes.size()) {
            ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            ok = got > 0;
            done += got > 0 ? static_cast<size_t>(got) : 0;
        }
    }
    ::close(descriptor);
    return ok;
}

bool writeAll(int descriptor, const std::vector<BYTE>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than it was given, so each round goes on from `done`.
        ssize_t wrote = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

}

// Only works out the folder; the file is first read by the first call that needs the tree. A bare
// name such as "r.dat" gets the folder ".".
RegistryStore::RegistryStore(std::string filePath) : m_filePath(std::move(filePath))
{
    size_t slash = m_filePath.find_last_of('/');
    m_folder = slash == std::string::npos ? "." : m_filePath.substr(0, slash);
}

RegistryStore& RegistryStore::Global()
{
    static RegistryStore store(DefaultFilePath());
    return store;
}

std::string RegistryStore::DefaultFilePath()
{
    // This folder is used as it stands, with no subfolder added, unlike the two choices below.
    const char* overridden = std::getenv("JV_CONFIG_DIR");
    if (overridden && *overridden)
        return std::string(overridden) + "/registry.dat";
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative $XDG_CONFIG_HOME is ignored, so the file does not move with the working
    // directory.
    std::string base = xdg && *xdg == '/' ? std::string(xdg) : homeFolder() + "/.config";
    return base + "/jolvohall/registry.dat";
}

// A write by this store puts a newly made file in place, so the inode, size and times together
// reveal it without the file being opened. When stat() fails, `exists` stays false and the file is
// treated as missing.
RegistryStore::FileIdentity RegistryStore::identifyFile() const
{
    FileIdentity identity;
    struct stat info;
    if (::stat(m_filePath.c_str(), &info) != 0)
        return identity;
    identity.exists = true;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.size = info.st_size;
    identity.modifiedSeconds = info.st_mtim.tv_sec;
    identity.modifiedNanoseconds = info.st_mtim.tv_nsec;
    return identity;
}

void RegistryStore::reloadIfChanged()
{
    FileIdentity current = identifyFile();
    if (m_loadedOnce && current == m_loaded)
        return;
    m_loadedOnce = true;
    // The identity was taken before the read, so a change that lands later differs from it and
    // causes another load.
    m_loaded = current;
    m_damaged = false;
    m_root = RegistryKey();
    // A missing file is an empty registry, not a damaged one.
    if (!current.exists)
        return;
    std::vector<BYTE> bytes;
    // A file that is too large or cannot be read counts as damaged too, not just one that fails to
    // parse. The flag stays until the file is replaced or moved aside, and queries see an empty
    // tree.
    if (!readWholeFile(m_filePath, bytes) || !ParseRegistryFile(bytes.data(), bytes.size(), m_root))
        m_damaged = true;
}

bool RegistryStore::setDamagedFileAside()
{
    // The time and process number keep an earlier damaged copy from being overwritten by this one.
    std::string aside = m_filePath + ".damaged-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(::getpid());
    if (::rename(m_filePath.c_str(), aside.c_str()) != 0)
        return false;
    std::fprintf(stderr, "registry: %s could not be read; kept as %s, starting empty\n", m_filePath.c_str(), aside.c_str());
    m_damaged = false;
    return true;
}

LONG RegistryStore::writeFile()
{
    if (!makeFolders(m_folder))
        return static_cast<LONG>(ErrorFromErrno(errno));
    // This must come before the rename below, which would otherwise replace the damaged file with
    // the new tree. If it cannot be moved, nothing is written.
    if (m_damaged && !setDamagedFileAside())
        return static_cast<LONG>(ERROR_ACCESS_DENIED);

    std::vector<BYTE> bytes = SerializeRegistryFile(m_root);
    std::string temporary = m_filePath + ".tmp-" + std::to_string(::getpid());
    int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return static_cast<LONG>(ErrorFromErrno(errno));
    // The mode given to open() applies only to a file it creates, so fchmod() also covers a
    // leftover temporary file. fsync() comes before the rename so that the final name does not
    // point at contents still on their way to the disk.
    bool ok = ::fchmod(descriptor, 0600) == 0 && writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    // close() stands first in the condition so that it runs even after a failed write.
    ok = ::close(descriptor) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), m_filePath.c_str()) != 0) {
        DWORD error = ErrorFromErrno(errno);
        ::unlink(temporary.c_str());
        return static_cast<LONG>(error == ERROR_SUCCESS ? ERROR_WRITE_FAULT : error);
    }
    // The rename itself reaches the disk with the folder's entry.
    int folder = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so a folder that cannot be opened does not fail the
    // call.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    // Remembering the new file's identity saves the next call from loading what this one just
    // wrote.
    m_loaded = identifyFile();
    return static_cast<LONG>(ERROR_SUCCESS);
}

template <typename Action>
LONG RegistryStore::read(Action action)
{
    std::lock_guard guard(m_mutex);
    {
        // The file lock covers only the load. The action works on memory alone, which the mutex
        // still guards.
        FileLock lock(m_filePath + ".lock", false);
        reloadIfChanged();
    }
    return action();
}

template <typename Action>
LONG RegistryStore::modify(Action action)
{
    std::lock_guard guard(m_mutex);
    // The lock file lives in this folder, so the folder must exist before the lock is taken.
    makeFolders(m_folder);
    FileLock lock(m_filePath + ".lock", true);
    // The exclusive lock is held from this load to the end of the write; otherwise another
    // program's change made in between would be overwritten by the older tree.
    reloadIfChanged();
    bool changed = false;
    LONG result = action(changed);
    if (result != static_cast<LONG>(ERROR_SUCCESS) || !changed)
        return result;
    LONG written = writeFile();
    if (written != static_cast<LONG>(ERROR_SUCCESS))
        m_loadedOnce = false;  // the next call reads the file again, undoing the change
    return written;
}

RegistryKey* RegistryStore::find(const KeyPath& path)
{
    RegistryKey* key = &m_root;
    for (const std::u16string& name : path) {
        key = key->findSubkey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

LONG RegistryStore::CreateKey(const KeyPath& path, bool* created)
{
    // The limits are checked before anything changes, because the parser refuses a whole file that
    // holds a deeper or badly named key.
    if (path.size() > kMaximumKeyDepth)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    for (const std::u16string& name : path)
        if (!IsValidKeyName(name))
            return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    return modify([&](bool& changed) {
        RegistryKey* key = &m_root;
        for (const std::u16string& name : path) {
            bool added = false;
            key = &key->addSubkey(name, &added);
            // One missing key anywhere on the path is enough: with A present, creating A\B gives
            // false for A and true for B, so the file is written. An empty path adds nothing and
            // succeeds.
            changed = changed || added;
        }
        if (created)
            *created = changed;
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG RegistryStore::KeyExists(const KeyPath& path)
{
    return read([&] { return static_cast<LONG>(find(path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND); });
}

LONG RegistryStore::SetValue(const KeyPath& path, std::u16string_view name, DWORD type, std::vector<BYTE> data)
{
    if (name.size() > kMaximumValueNameLength)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    return modify([&](bool& changed) {
        RegistryKey* key = find(path);
        if (!key)
            return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
        key->setValue(name, type, std::move(data));
        changed = true;
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG RegistryStore::QueryValue(const KeyPath& path, std::u16string_view name, RegistryValue& value)
{
    return read([&] {
        RegistryKey* key = find(path);
        const RegistryValue* found = key ? key->findValue(name) : nullptr;
        if (!found)
            return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
        // Copied while the mutex is held, since a later reload replaces the tree that `found`
        // points into.
        value = *found;
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG RegistryStore::EnumKey(const KeyPath& path, DWORD index, std::u16string& name)
{
    return read([&] {
        RegistryKey* key = find(path);
        if (!key)
            return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
        if (index >= key->subkeys().size())
            return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
        auto at = key->subkeys().begin();
        std::advance(at, index);
        // The order is that of the case-folded names, but the name returned has its original
        // spelling. Adding or deleting a key shifts the indexes after it.
        name = at->second->name();
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG RegistryStore::EnumValue(const KeyPath& path, DWORD index, RegistryValue& value)
{
    return read([&] {
        RegistryKey* key = find(path);
        if (!key)
            return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
        if (index >= key->values().size())
            return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
        value = key->values()[index];
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG RegistryStore::DeleteKey(const KeyPath& path)
{
    if (path.empty())
        return static_cast<LONG>(ERROR_ACCESS_DENIED);
    return modify([&](bool& changed) {
        // The parent does the removing, so the last name is split off: A\B\C looks up A\B and
        // removes C from it.
        KeyPath parentPath(path.begin(), path.end() - 1);
        RegistryKey* parent = find(parentPath);
        changed = parent && parent->removeSubkey(path.back());
        return static_cast<LONG>(changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
    });
}

LONG RegistryStore::DeleteValue(const KeyPath& path, std::u16string_view name)
{
    return modify([&](bool& changed) {
        RegistryKey* key = find(path);
        if (!key)
            return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
        changed = key->deleteValue(name);
        return static_cast<LONG>(changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
    });
}
