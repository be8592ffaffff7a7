/*
 * Keeps one registry handle in an owning object and turns typed values into the raw bytes the
 * registry calls store, and back. The typed reads go through queryTyped, which checks the stored
 * type before the bytes are taken as text, number or binary; only the raw-buffer binary read
 * checks the type itself, after its query. Results are the registry's own error numbers, and the
 * methods use the same numbers for arguments or data they refuse themselves.
 */
#include "RegKey.h"

namespace {

constexpr LONG kSuccess = static_cast<LONG>(ERROR_SUCCESS);

// Queries a value of an expected type into a byte vector.
LONG queryTyped(HKEY key, const WCHAR* name, DWORD expectedType, std::vector<BYTE>& data)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first call passes no buffer and learns only type and size, so a value of the wrong type
    // is refused before its bytes are copied.
    LONG error = RegQueryValueEx(key, name, nullptr, &type, nullptr, &size);
    if (error != kSuccess)
        return error;
    // REG_EXPAND_SZ passes where REG_SZ is expected; its text is returned as stored, with nothing
    // expanded.
    if (type != expectedType && !(expectedType == REG_SZ && type == REG_EXPAND_SZ))
        return static_cast<LONG>(ERROR_INVALID_DATA);
    data.resize(size);
    return RegQueryValueEx(key, name, nullptr, &type, data.data(), &size);
}

}

CRegKey& CRegKey::operator=(CRegKey&& other) noexcept
{
    // Without this test a self-move would close the key it is meant to keep.
    if (this != &other) {
        Close();
        m_hKey = other.Detach();
    }
    return *this;
}

LONG CRegKey::Create(HKEY parent, const WCHAR* name, REGSAM access, DWORD* disposition)
{
    HKEY key = nullptr;
    LONG error = RegCreateKeyEx(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, disposition);
    if (error == kSuccess) {
        // The old key is given up only once the new one is open, so a failed call leaves the
        // object as it was. Open keeps the same order.
        Close();
        m_hKey = key;
    }
    return error;
}

LONG CRegKey::Open(HKEY parent, const WCHAR* name, REGSAM access)
{
    HKEY key = nullptr;
    LONG error = RegOpenKeyEx(parent, name, 0, access, &key);
    if (error == kSuccess) {
        Close();
        m_hKey = key;
    }
    return error;
}

LONG CRegKey::Close()
{
    LONG error = kSuccess;
    if (m_hKey)
        error = RegCloseKey(m_hKey);
    m_hKey = nullptr;
    return error;
}

void CRegKey::Attach(HKEY key)
{
    Close();
    m_hKey = key;
}

HKEY CRegKey::Detach()
{
    HKEY key = m_hKey;
    m_hKey = nullptr;
    return key;
}

LONG CRegKey::SetStringValue(const WCHAR* name, const WCHAR* value)
{
    if (!value)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    // The size is in bytes and counts the NUL: a two-letter text is stored as 6 bytes.
    DWORD size = static_cast<DWORD>((WideLength(value) + 1) * sizeof(WCHAR));
    return RegSetValueEx(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), size);
}

LONG CRegKey::QueryStringValue(const WCHAR* name, WCHAR* value, ULONG* length)
{
    if (!length)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    std::vector<BYTE> data;
    LONG error = queryTyped(m_hKey, name, REG_SZ, data);
    if (error != kSuccess)
        return error;
    // The text up to its first NUL, whatever the stored size says.
    std::u16string text(data.size() / 2, u'\0');
    // Each unit is two bytes, low byte first; the halved size above drops an odd last byte.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    text.resize(std::u16string_view(text.c_str()).size());
    ULONG needed = static_cast<ULONG>(text.size() + 1);
    // A null buffer asks for the length and succeeds, while a short one gets ERROR_MORE_DATA. A
    // two-letter text reports 3 in both cases.
    if (!value || *length < needed) {
        *length = needed;
        return value ? static_cast<LONG>(ERROR_MORE_DATA) : kSuccess;
    }
    std::copy(text.begin(), text.end(), value);
    value[text.size()] = 0;
    *length = needed;
    return kSuccess;
}

LONG CRegKey::QueryStringValue(const WCHAR* name, CString& value)
{
    ULONG length = 0;
    LONG error = QueryStringValue(name, nullptr, &length);
    if (error != kSuccess)
        return error;
    // The length counts the NUL, so even an empty text gives a buffer of one unit for the second
    // call to end.
    std::u16string text(length, u'\0');
    error = QueryStringValue(name, text.data(), &length);
    if (error == kSuccess)
        value = CString(text.c_str());
    return error;
}

LONG CRegKey::SetDWORDValue(const WCHAR* name, DWORD value)
{
    // Low byte first on every processor: 0x12345678 is stored as 78 56 34 12, and QueryDWORDValue
    // joins the bytes in the same order.
    BYTE bytes[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
    return RegSetValueEx(m_hKey, name, 0, REG_DWORD, bytes, sizeof bytes);
}

LONG CRegKey::QueryDWORDValue(const WCHAR* name, DWORD& value)
{
    std::vector<BYTE> data;
    LONG error = queryTyped(m_hKey, name, REG_DWORD, data);
    if (error != kSuccess)
        return error;
    if (data.size() != 4)
        return static_cast<LONG>(ERROR_INVALID_DATA);
    value = DWORD(data[0]) | (DWORD(data[1]) << 8) | (DWORD(data[2]) << 16) | (DWORD(data[3]) << 24);
    return kSuccess;
}

LONG CRegKey::SetBinaryValue(const WCHAR* name, const void* data, ULONG size)
{
    return RegSetValueEx(m_hKey, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size);
}

LONG CRegKey::QueryBinaryValue(const WCHAR* name, void* data, ULONG* size)
{
    DWORD type = REG_NONE;
    DWORD bytes = size ? *size : 0;
    LONG error = RegQueryValueEx(m_hKey, name, nullptr, &type, static_cast<BYTE*>(data), size ? &bytes : nullptr);
    // Written back on failure too, since with ERROR_MORE_DATA this is the size the caller has to
    // provide.
    if (size)
        *size = bytes;
    if (error == kSuccess && type != REG_BINARY)
        return static_cast<LONG>(ERROR_INVALID_DATA);
    return error;
}

LONG CRegKey::QueryBinaryValue(const WCHAR* name, std::vector<BYTE>& data)
{
    return queryTyped(m_hKey, name, REG_BINARY, data);
}

LONG CRegKey::EnumKey(DWORD index, WCHAR* name, DWORD* length)
{
    return RegEnumKeyEx(m_hKey, index, name, length, nullptr, nullptr, nullptr, nullptr);
}

LONG CRegKey::DeleteValue(const WCHAR* name)
{
    return RegDeleteValue(m_hKey, name);
}

LONG CRegKey::DeleteSubKey(const WCHAR* name)
{
    return RegDeleteKey(m_hKey, name);
}
