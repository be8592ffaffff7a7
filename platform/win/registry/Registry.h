// The system's registry calls over the suite's registry store
// (RegistryStore.h). Only HKEY_CURRENT_USER exists. Key paths below a key
// are names joined by `\`, compared without regard to case. Results are
// the system's error numbers: ERROR_SUCCESS (0), ERROR_FILE_NOT_FOUND (2),
// ERROR_ACCESS_DENIED (5) for a handle opened without the right asked,
// ERROR_INVALID_HANDLE (6), ERROR_INVALID_PARAMETER (87), ERROR_MORE_DATA
// (234), ERROR_NO_MORE_ITEMS (259), ERROR_KEY_DELETED (1018).
#pragma once

#include <cstdint>

#include "LastError.h"
#include "RegistryTree.h"
#include "WinTypes.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
// Deleting keys and values counts as writing.
constexpr REGSAM KEY_DELETE_RIGHTS = KEY_SET_VALUE;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

LONG RegCreateKeyEx(HKEY key, const WCHAR* subKey, DWORD reserved, WCHAR* keyClass, DWORD options, REGSAM access,
                    void* securityAttributes, PHKEY result, DWORD* disposition);
LONG RegOpenKeyEx(HKEY key, const WCHAR* subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegCloseKey(HKEY key);

// Stores `size` bytes as given; a text (REG_SZ) is expected with its NUL.
LONG RegSetValueEx(HKEY key, const WCHAR* valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// With data null, tells the size in `*size`; with a buffer too small,
// ERROR_MORE_DATA and the size needed in `*size`.
LONG RegQueryValueEx(HKEY key, const WCHAR* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);

// Subkeys in order without regard to case. `*nameLength` is the buffer's
// size in characters on entry and the name's length (no NUL) on return.
LONG RegEnumKeyEx(HKEY key, DWORD index, WCHAR* name, DWORD* nameLength, DWORD* reserved, WCHAR* keyClass,
                  DWORD* classLength, FILETIME* lastWriteTime);
// Values in the order they were first set.
LONG RegEnumValue(HKEY key, DWORD index, WCHAR* name, DWORD* nameLength, DWORD* reserved, DWORD* type, BYTE* data,
                  DWORD* dataSize);

// Deletes the subkey with everything below it.
LONG RegDeleteKey(HKEY key, const WCHAR* subKey);
LONG RegDeleteValue(HKEY key, const WCHAR* valueName);
