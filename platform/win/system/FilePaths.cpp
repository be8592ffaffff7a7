/*
 * Maps Windows-style paths onto a case-sensitive file system and builds the module, current-folder
 * and folder-creation calls on that mapping. Callers' paths pass through NativePath to
 * NativePathUtf8, which tries the path as written and otherwise resolves it one component at a
 * time against the real directory entries. The program's own path is read once and shared by the
 * functions that report the program's path, folder, name or null module. Functions that return
 * BOOL or DWORD leave their failure reason in the thread's last error, while the path lookups
 * simply return text.
 */
#include "FilePaths.h"

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <string>
#include <vector>

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DynamicLibrary.h"
#include "LastError.h"
#include "TextCodec.h"

namespace {

bool pathExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// The strict size test demands something before the suffix, so a component that is just `.dll`
// does not count as a library name.
bool endsWithNoCase(std::string_view name, std::u16string_view suffix)
{
    std::u16string wide = Utf8ToUtf16(name);
    return wide.size() > suffix.size() && WideCompareNoCase(std::u16string_view(wide).substr(wide.size() - suffix.size()), suffix) == 0;
}

// The entry of `folder` whose name equals `name` without regard to case;
// the first in byte order when several do, so the choice is stable.
std::string findEntryNoCase(const std::string& folder, std::string_view name)
{
    // An empty folder stands for the current one, which opendir needs spelled as a dot. A folder
    // that cannot be opened counts as having no match.
    DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!directory)
        return {};
    std::u16string wanted = Utf8ToUtf16(name);
    std::vector<std::string> matches;
    while (dirent* entry = ::readdir(directory)) {
        std::string_view candidate = entry->d_name;
        if (WideCompareNoCase(Utf8ToUtf16(candidate), wanted) == 0)
            matches.emplace_back(candidate);
    }
    ::closedir(directory);
    if (matches.empty())
        return {};
    return *std::min_element(matches.begin(), matches.end());
}

// The existing entry for one component: as written, without regard to
// case, or, for the last component, by the .exe and .dll rules.
std::string resolveComponent(const std::string& folder, std::string_view component, bool last)
{
    // `folder` is either empty or ends in a slash, so plain concatenation gives a valid path. The
    // exact spelling wins over a differently cased neighbour.
    if (pathExists(folder + std::string(component)))
        return std::string(component);
    std::string found = findEntryNoCase(folder, component);
    if (!found.empty() || !last)
        return found;
    // The min keeps the subtraction from wrapping for components shorter than four bytes. The stem
    // is used only after a suffix matched, and those suffixes are four single-byte characters, so
    // `Hall.exe` gives `Hall`.
    std::string stem(component.substr(0, component.size() - std::min<size_t>(4, component.size())));
    // Passing false for `last` ends the recursion after one substitution: `Lobbykit.dll` is
    // retried as `Lobbykit.so`, with exact spelling first and then any case, and no further
    // extension rule applies.
    if (endsWithNoCase(component, u".exe"))
        return resolveComponent(folder, stem, false);
    if (endsWithNoCase(component, u".dll"))
        return resolveComponent(folder, stem + ".so", false);
    return {};
}

std::string readProgramPath()
{
    std::string path(256, '\0');
    for (;;) {
        ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return {};
        // readlink adds no terminator and cuts a long path silently, so a result that fills the
        // buffer may be incomplete. Only a shorter length is accepted; otherwise the buffer
        // doubles and the link is read again.
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(static_cast<size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

const std::string& programPath()
{
    // Initialised once, on first use, and safely when threads race for it. A failed read is kept
    // too, as an empty path.
    static const std::string path = readProgramPath();
    return path;
}

// Copies a text into a caller's buffer with the truncation rule of
// GetModuleFileName.
DWORD copyTruncated(const std::u16string& text, WCHAR* buffer, DWORD size)
{
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The terminator needs a place of its own, so a text of exactly `size` units is already too
    // long. With size 4, `abcd` is stored as `abc` and returns 4, while `abc` fits and returns 3.
    if (text.size() >= size) {
        std::copy_n(text.begin(), size - 1, buffer);
        buffer[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    return static_cast<DWORD>(text.size());
}

}

std::string NativePathUtf8(std::string_view path)
{
    std::string written(path);
    std::replace(written.begin(), written.end(), '\\', '/');
    if (written.empty() || pathExists(written))
        return written;

    // From here on `resolved` holds the part already matched, ending in a slash whenever it is not
    // empty. An absolute path starts at the root, a relative one at the current folder.
    std::string resolved = written[0] == '/' ? "/" : "";
    size_t at = resolved.size();
    while (at < written.size()) {
        size_t end = written.find('/', at);
        bool last = end == std::string::npos;
        if (last)
            end = written.size();
        std::string_view component = std::string_view(written).substr(at, end - at);
        // Empty components come from doubled slashes and are kept as they are; the dot entries
        // need no lookup.
        if (component.empty() || component == "." || component == "..") {
            resolved += component;
        } else {
            std::string found = resolveComponent(resolved, component, last);
            if (found.empty()) {
                // Nothing matches: the rest is kept as written.
                resolved += written.substr(at);
                return resolved;
            }
            resolved += found;
        }
        if (!last)
            resolved += '/';
        // After the last component this moves past the end and stops the loop. A path with a
        // trailing slash stops here too, with `at` equal to the size.
        at = end + 1;
    }
    return resolved;
}

std::string NativePath(const CString& path)
{
    return NativePathUtf8(path.ToUtf8());
}

CString GetProgramPath()
{
    return CString::FromUtf8(programPath());
}

CString GetProgramFolder()
{
    const std::string& path = programPath();
    return CString::FromUtf8(path.substr(0, path.rfind('/') + 1));
}

CString GetProgramName()
{
    const std::string& path = programPath();
    std::string name = path.substr(path.rfind('/') + 1);
    // A dot in first place is part of the name, not the start of an extension, so such a name
    // stays whole.
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return CString::FromUtf8(name);
}

DWORD GetModuleFileName(HMODULE module, WCHAR* buffer, DWORD size)
{
    std::string path;
    if (!module) {
        path = programPath();
    } else if (reinterpret_cast<std::uintptr_t>(module) & 1u) {
        // A data-file handle (marked in its lowest bit, which no loaded
        // library's handle has) names its file; a freed one names nothing.
        path = DataFileModulePath(module);
        if (path.empty()) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
    } else {
        // The loader's link map records the path under which the library was loaded. The marked
        // handles had to be sorted out before this, because dlinfo accepts only real library
        // handles.
        link_map* map = nullptr;
        if (::dlinfo(reinterpret_cast<void*>(module), RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        path = map->l_name;
    }
    return copyTruncated(Utf8ToUtf16(path), buffer, size);
}

BOOL SetCurrentDirectory(const WCHAR* path)
{
    if (!path || !*path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (::chdir(NativePath(path).c_str()) != 0) {
        // ErrorFromErrno would report ENOENT as a missing file, but here a folder is what was
        // asked for.
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

DWORD GetCurrentDirectory(DWORD size, WCHAR* buffer)
{
    std::string path(256, '\0');
    // ERANGE only means the buffer was too short, so it doubles until the path fits; other errors
    // end the call.
    while (!::getcwd(path.data(), path.size())) {
        if (errno != ERANGE) {
            SetLastError(ErrorFromErrno(errno));
            return 0;
        }
        path.resize(path.size() * 2);
    }
    path.resize(path.find('\0'));
    std::u16string wide = Utf8ToUtf16(path);
    // With the nine-unit path `/opt/hall`, a size of 10 copies it and returns 9, while a size of 9
    // copies nothing and returns 10.
    if (!buffer || wide.size() >= size)
        return static_cast<DWORD>(wide.size() + 1);
    std::copy(wide.begin(), wide.end(), buffer);
    buffer[wide.size()] = 0;
    return static_cast<DWORD>(wide.size());
}

bool FileExists(const CString& path)
{
    struct stat info;
    // stat follows symbolic links, so a link is judged by its target and a dangling one does not
    // exist.
    return !path.IsEmpty() && ::stat(NativePath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool FolderExists(const CString& path)
{
    struct stat info;
    return !path.IsEmpty() && ::stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

BOOL CreateDirectory(const WCHAR* path, void*)
{
    if (!path || !*path) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // Because the path is matched without regard to case first, creating `skin` next to an
    // existing `Skin` fails with ERROR_ALREADY_EXISTS instead of making a second folder. The
    // process's umask narrows the mode.
    if (::mkdir(NativePath(path).c_str(), 0777) != 0) {
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}
