/*
 * Reads and writes single settings in the registry under the current user. The company and
 * application names sit in one shared, locked record; each read or write of a value builds its key
 * path from them, opens the section's key, handles one value and closes the key on return.
 * SetRegistryKey has to come first, since without a company there is no path. A failure shows as
 * the caller's default in the integer and text reads, and as a false result in the other value
 * calls.
 */
#include "Profile.h"

#include <mutex>

#include "FilePaths.h"
#include "RegKey.h"

namespace {

struct ProfileNames {
    std::mutex mutex;
    CString company;
    CString application;
    // Tells a name set to empty text from one never set; only the latter falls back to
    // GetProgramName.
    bool applicationSet = false;
};

ProfileNames& names()
{
    static ProfileNames profile;
    return profile;
}

constexpr LONG kSuccess = static_cast<LONG>(ERROR_SUCCESS);

// "Software\<company>\<application>", or empty before SetRegistryKey.
CString applicationKeyPath()
{
    // Both getters lock the mutex themselves and it is not recursive, so this must not run with it
    // held.
    CString company = GetProfileCompany();
    if (company.IsEmpty())
        return {};
    return CString(u"Software\\") + company + u"\\" + GetProfileApplicationName();
}

// Reads ask for KEY_READ and create nothing; with create set, missing keys are made and the handle
// gets CRegKey's default read and write access. Company C, application A and section S give
// Software\C\A\S under the user's root.
bool openSection(const WCHAR* section, CRegKey& key, bool create)
{
    CString path = applicationKeyPath();
    if (path.IsEmpty() || !section || !*section)
        return false;
    path += u"\\";
    path += section;
    LONG error = create ? key.Create(HKEY_CURRENT_USER, path.GetString()) : key.Open(HKEY_CURRENT_USER, path.GetString(), KEY_READ);
    return error == kSuccess;
}

}

void SetRegistryKey(const WCHAR* company)
{
    std::lock_guard guard(names().mutex);
    names().company = company;
}

void SetProfileApplicationName(const WCHAR* application)
{
    std::lock_guard guard(names().mutex);
    names().application = application;
    names().applicationSet = true;
}

CString GetProfileCompany()
{
    std::lock_guard guard(names().mutex);
    return names().company;
}

CString GetProfileApplicationName()
{
    std::lock_guard guard(names().mutex);
    return names().applicationSet ? names().application : GetProgramName();
}

UINT GetProfileInt(const WCHAR* section, const WCHAR* entry, int defaultValue)
{
    CRegKey key;
    DWORD value = 0;
    if (!entry || !openSection(section, key, false) || key.QueryDWORDValue(entry, value) != kSuccess)
        return static_cast<UINT>(defaultValue);
    // A stored -1 comes back as 4294967295, which is -1 again once cast to int.
    return value;
}

BOOL WriteProfileInt(const WCHAR* section, const WCHAR* entry, int value)
{
    CRegKey key;
    if (!entry || !openSection(section, key, true))
        return FALSE;
    return key.SetDWORDValue(entry, static_cast<DWORD>(value)) == kSuccess;
}

CString GetProfileString(const WCHAR* section, const WCHAR* entry, const WCHAR* defaultValue)
{
    CRegKey key;
    CString value;
    if (!entry || !openSection(section, key, false) || key.QueryStringValue(entry, value) != kSuccess)
        return CString(defaultValue);
    return value;
}

BOOL WriteProfileString(const WCHAR* section, const WCHAR* entry, const WCHAR* value)
{
    if (!entry) {
        // Open's default access includes KEY_SET_VALUE, which deleting a subkey requires.
        CRegKey application;
        CString path = applicationKeyPath();
        if (path.IsEmpty() || !section || application.Open(HKEY_CURRENT_USER, path.GetString()) != kSuccess)
            return FALSE;
        return application.DeleteSubKey(section) == kSuccess;
    }
    CRegKey key;
    if (!openSection(section, key, true))
        return FALSE;
    if (!value)
        return key.DeleteValue(entry) == kSuccess;
    return key.SetStringValue(entry, value) == kSuccess;
}

bool GetProfileBinary(const WCHAR* section, const WCHAR* entry, std::vector<BYTE>& data)
{
    CRegKey key;
    return entry && openSection(section, key, false) && key.QueryBinaryValue(entry, data) == kSuccess;
}

BOOL GetProfileBinary(const WCHAR* section, const WCHAR* entry, BYTE** data, UINT* bytes)
{
    if (!data || !bytes)
        return FALSE;
    *data = nullptr;
    *bytes = 0;
    std::vector<BYTE> stored;
    if (!GetProfileBinary(section, entry, stored))
        return FALSE;
    *data = new BYTE[stored.empty() ? 1 : stored.size()];
    // An empty value still gets a one-byte array, so TRUE comes with a pointer to delete[] even
    // when *bytes is 0.
    std::copy(stored.begin(), stored.end(), *data);
    *bytes = static_cast<UINT>(stored.size());
    return TRUE;
}

BOOL WriteProfileBinary(const WCHAR* section, const WCHAR* entry, const BYTE* data, UINT bytes)
{
    CRegKey key;
    if (!entry || !openSection(section, key, true))
        return FALSE;
    return key.SetBinaryValue(entry, data, bytes) == kSuccess;
}
