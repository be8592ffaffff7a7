// The class library's registry key object: one open key, closed with the
// object. Text values are stored with their NUL, as the class library does.
#pragma once

#include <vector>

#include "CString.h"
#include "Registry.h"

class CRegKey {
public:
    CRegKey() = default;
    ~CRegKey() { Close(); }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    CRegKey(CRegKey&& other) noexcept : m_hKey(other.Detach()) {}
    CRegKey& operator=(CRegKey&& other) noexcept;

    operator HKEY() const { return m_hKey; }

    LONG Create(HKEY parent, const WCHAR* name, REGSAM access = KEY_READ | KEY_WRITE, DWORD* disposition = nullptr);
    LONG Open(HKEY parent, const WCHAR* name, REGSAM access = KEY_READ | KEY_WRITE);
    LONG Close();
    void Attach(HKEY key);
    HKEY Detach();

    LONG SetStringValue(const WCHAR* name, const WCHAR* value);
    // `*length` is the buffer's size in characters (with the NUL) on entry
    // and the characters stored (with the NUL) on return.
    LONG QueryStringValue(const WCHAR* name, WCHAR* value, ULONG* length);
    LONG QueryStringValue(const WCHAR* name, CString& value);
    LONG SetDWORDValue(const WCHAR* name, DWORD value);
    LONG QueryDWORDValue(const WCHAR* name, DWORD& value);
    LONG SetBinaryValue(const WCHAR* name, const void* data, ULONG size);
    LONG QueryBinaryValue(const WCHAR* name, void* data, ULONG* size);
    LONG QueryBinaryValue(const WCHAR* name, std::vector<BYTE>& data);

    LONG EnumKey(DWORD index, WCHAR* name, DWORD* length);
    LONG DeleteValue(const WCHAR* name);
    // Deletes a subkey with everything below it (either call).
    LONG DeleteSubKey(const WCHAR* name);
    LONG RecurseDeleteKey(const WCHAR* name) { return DeleteSubKey(name); }

    HKEY m_hKey = nullptr;
};
