/*
 * Maps the Windows library calls onto dlopen, dlsym and dlclose, with failures reported through
 * the thread's last error. An HMODULE is the dlopen handle itself, merely cast, so only values
 * from LoadLibrary may be passed to the other two calls.
 */
#include "DynamicLibrary.h"

#include <dlfcn.h>

#include "FilePaths.h"
#include "LastError.h"

std::string LibraryPath(const CString& name)
{
    // Only a leading slash or backslash counts as absolute; any other name, even one with folders
    // in it, is put behind the program folder.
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
    // RTLD_NOW makes a library with unresolved functions fail here instead of at a later call;
    // RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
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
    // dlclose counts references, so a library loaded twice needs two calls before it can be
    // unloaded.
    if (!module || ::dlclose(reinterpret_cast<void*>(module)) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
