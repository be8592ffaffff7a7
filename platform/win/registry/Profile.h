// The class library's application profile: values under
// HKEY_CURRENT_USER\Software\<company>\<application>\<section>, once the
// program has named its company with SetRegistryKey (the lobby names
// "JolvoGamesCenter" at start). The application name is the program's
// file name without extension unless set. Before SetRegistryKey, reads give
// their defaults and writes fail.
#pragma once

#include <vector>

#include "CString.h"
#include "WinTypes.h"

void SetRegistryKey(const WCHAR* company);
void SetProfileApplicationName(const WCHAR* application);
CString GetProfileCompany();
CString GetProfileApplicationName();

// Integers are stored as REG_DWORD; a missing value, or one of another
// type, reads as the default.
UINT GetProfileInt(const WCHAR* section, const WCHAR* entry, int defaultValue);
BOOL WriteProfileInt(const WCHAR* section, const WCHAR* entry, int value);

// Texts are stored as REG_SZ. Writing a null entry deletes the whole
// section; writing a null value deletes the entry.
CString GetProfileString(const WCHAR* section, const WCHAR* entry, const WCHAR* defaultValue = nullptr);
BOOL WriteProfileString(const WCHAR* section, const WCHAR* entry, const WCHAR* value);

// Binary values are stored as REG_BINARY. The class library's form hands
// out a copy made with new[] that the caller deletes with delete[].
BOOL GetProfileBinary(const WCHAR* section, const WCHAR* entry, BYTE** data, UINT* bytes);
bool GetProfileBinary(const WCHAR* section, const WCHAR* entry, std::vector<BYTE>& data);
BOOL WriteProfileBinary(const WCHAR* section, const WCHAR* entry, const BYTE* data, UINT bytes);
