/*
 * Looks the server text up as a registry key, deciphers the address stored there, and falls back
 * to the text itself when the lookup fails.
 */
#include "LogonServerAddress.h"

#include "RegKey.h"
#include "XOREncrypt.h"

namespace {

// The value is read into 2048 bytes.
constexpr ULONG kStoredValueCapacity = 1024;

} // namespace

CString ResolveLogonServerAddress(const CString& serverText)
{
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, CString(kLogonServerKey) + u"\\" + serverText, KEY_READ) != ERROR_SUCCESS)
        return serverText.Left(kMaxPlainServerAddress);

    WCHAR stored[kStoredValueCapacity] = {};
    ULONG capacity = kStoredValueCapacity;
    if (key.QueryStringValue(u"LogonServer", stored, &capacity) != ERROR_SUCCESS)
        return serverText;

    // The extra unit is for the terminator after 128 characters.
    WCHAR address[kMaxStoredServerAddress + 1] = {};
    CXOREncrypt::CrevasseData(stored, address, kMaxStoredServerAddress + 1);
    return CString(address);
}
