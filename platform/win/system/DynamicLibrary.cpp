/*
 * Loads libraries through dlopen behind the Windows calls, and also gives out handles for files
 * opened only as data. Both kinds share the HMODULE type and are told apart by the lowest bit,
 * which is set for data files. A data handle is a key into a locked table of paths, so
 * GetProcAddress and FreeLibrary test the bit before they pass a handle to the dl functions.
 */
#include "DynamicLibrary.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FilePaths.h"
#include "LastError.h"

namespace {

// The files opened as data files, by handle value. Handles count up and are
// never given twice, so a freed handle can never name another file.
struct DataFiles {
    std::mutex lock;
    std::unordered_map<std::uintptr_t, std::string> paths;
    std::uintptr_t next = 1;
};

// Allocated once and never freed, so static objects destroyed at program end can still release
// their handles.
DataFiles& dataFiles()
{
    static auto* files = new DataFiles();
    return *files;
}

// Tests only the bit, not whether the handle is still open; IsDataFileModule checks the table too.
// It relies on dlopen handles being even.
bool hasDataFileMark(HMODULE module)
{
    return (reinterpret_cast<std::uintptr_t>(module) & 1u) != 0;
}

// Whether the path names a regular file this process can read.
bool isReadableFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // Checks the opened descriptor rather than the path, so the answer is about the very file that
    // was opened. A folder can be opened for reading too, but fails S_ISREG.
    bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular;
}

HMODULE loadDataFile(const WCHAR* name)
{
    if (!name || !*name) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    std::string path = LibraryPath(name);
    if (path.find('/') == std::string::npos || !isReadableFile(path)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    DataFiles& files = dataFiles();
    std::lock_guard guard(files.lock);
    // The shift leaves the low four bits free for the mark: the first handles are 0x11, 0x21 and
    // 0x31.
    std::uintptr_t value = (files.next++ << 4) | 1u;
    files.paths.emplace(value, std::move(path));
    return reinterpret_cast<HMODULE>(value);
}

}

// A name that starts with either kind of slash is used as it stands; other names are taken from
// the program folder, not the current one.
std::string LibraryPath(const CString& name)
{
    bool absolute = !name.IsEmpty() && (name[0] == u'/' || name[0] == u'\\');
    if (absolute)
        return NativePath(name);
    return NativePath(GetProgramFolder() + name);
}

HMODULE LoadLibrary(const WCHAR* name)
{
    if (!name || !*name) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::string path = LibraryPath(name);
    // A path with a separator makes dlopen load that file and nothing else;
    // without one (no program folder known) it would search, so refuse.
    if (path.find('/') == std::string::npos) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // RTLD_NOW makes a library with unresolved symbols fail here instead of at a later call, and
    // RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(handle);
}

HMODULE LoadLibraryEx(const WCHAR* name, HANDLE file, DWORD flags)
{
    if (file) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (flags == 0)
        return LoadLibrary(name);
    // The flag must stand alone; combined with others it is refused as an invalid parameter.
    if (flags == LOAD_LIBRARY_AS_DATAFILE)
        return loadDataFile(name);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

bool IsDataFileModule(HMODULE module)
{
    if (!hasDataFileMark(module))
        return false;
    DataFiles& files = dataFiles();
    std::lock_guard guard(files.lock);
    return files.paths.count(reinterpret_cast<std::uintptr_t>(module)) != 0;
}

std::string DataFileModulePath(HMODULE module)
{
    if (!hasDataFileMark(module))
        return std::string();
    DataFiles& files = dataFiles();
    std::lock_guard guard(files.lock);
    auto found = files.paths.find(reinterpret_cast<std::uintptr_t>(module));
    return found == files.paths.end() ? std::string() : found->second;
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A data file has no code to look up, and its handle is no dlopen handle.
    if (hasDataFileMark(module)) {
        // IsDataFileModule takes the table lock itself, so it must not be held here.
        SetLastError(IsDataFileModule(module) ? ERROR_PROC_NOT_FOUND : ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!name || !*name) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    ::dlerror();
    void* symbol = ::dlsym(reinterpret_cast<void*>(module), name);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module)
{
    if (hasDataFileMark(module)) {
        DataFiles& files = dataFiles();
        std::lock_guard guard(files.lock);
        // Because values are not reused, freeing a handle twice fails here and cannot close
        // another file.
        if (files.paths.erase(reinterpret_cast<std::uintptr_t>(module)) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        return TRUE;
    }
    if (!module || ::dlclose(reinterpret_cast<void*>(module)) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
