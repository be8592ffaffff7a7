// The file-backed registry under HKEY_CURRENT_USER, shared by every program
// of the suite run by one user. The file lives in the user's configuration
// folder ($JV_CONFIG_DIR when set, else $XDG_CONFIG_HOME or ~/.config, then
// "jolvohall"), with mode 0600 in a folder made with mode 0700.
//
// Every change is written at once, atomically (a temporary file in the same
// folder, flushed, then renamed over the old one), under an exclusive lock
// on a lock file beside it, after re-reading the file when another program
// changed it; so a program that dies loses nothing it had written, and a
// program sees what the others wrote. A file that cannot be parsed is
// refused as a whole: the store reads as empty, and the damaged file is
// moved aside (named "<file>.damaged-<time>") before the first new write.
// Values are never logged.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "RegistryTree.h"
#include "WinTypes.h"

class RegistryStore {
public:
    // Names of the keys from HKEY_CURRENT_USER down; empty for the root.
    using KeyPath = std::vector<std::u16string>;

    explicit RegistryStore(std::string filePath);
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // The store of this program, at DefaultFilePath() as it was at first use.
    static RegistryStore& Global();
    static std::string DefaultFilePath();

    const std::string& filePath() const { return m_filePath; }

    // Each call returns a system error number: ERROR_SUCCESS, or
    // ERROR_FILE_NOT_FOUND for a missing key or value, ERROR_NO_MORE_ITEMS
    // past the last entry, ERROR_ACCESS_DENIED for deleting the root, or
    // the error of a write that failed (the change is then undone).
    LONG CreateKey(const KeyPath& path, bool* created = nullptr);
    LONG KeyExists(const KeyPath& path);
    LONG SetValue(const KeyPath& path, std::u16string_view name, DWORD type, std::vector<BYTE> data);
    LONG QueryValue(const KeyPath& path, std::u16string_view name, RegistryValue& value);
    LONG EnumKey(const KeyPath& path, DWORD index, std::u16string& name);
    LONG EnumValue(const KeyPath& path, DWORD index, RegistryValue& value);
    // Deletes the key with all its subkeys.
    LONG DeleteKey(const KeyPath& path);
    LONG DeleteValue(const KeyPath& path, std::u16string_view name);

private:
    struct FileIdentity {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modifiedSeconds = 0;
        long modifiedNanoseconds = 0;
        bool operator==(const FileIdentity&) const = default;
    };

    template <typename Action>
    LONG read(Action action);
    template <typename Action>
    LONG modify(Action action);

    RegistryKey* find(const KeyPath& path);
    FileIdentity identifyFile() const;
    void reloadIfChanged();
    bool setDamagedFileAside();
    LONG writeFile();

    std::mutex m_mutex;
    std::string m_filePath;
    std::string m_folder;
    RegistryKey m_root;
    FileIdentity m_loaded;
    bool m_loadedOnce = false;
    bool m_damaged = false;
};
