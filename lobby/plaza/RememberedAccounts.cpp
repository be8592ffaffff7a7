/*
 * Keeps logon choices in the profile and one registry key per game id. GameIdKeyName gives the key
 * name that writing, reading and deleting share, so its format must stay stable or existing
 * entries are lost. RememberAccount writes the AcountsRule flag that LoadStoredPassword later
 * consults before it deciphers anything.
 */
#include "RememberedAccounts.h"

#include "CrtNumbers.h"
#include "Profile.h"
#include "RegKey.h"
#include "XOREncrypt.h"

namespace {

constexpr WCHAR kOptionLogon[] = u"OptionLogon";
// The cipher text of a password of at most 32 characters fits this.
constexpr WORD kCipherCapacity = 256;
constexpr WORD kPasswordCapacity = 34;
constexpr DWORD kMaxKeyNameLength = 63;
// UserAccount is read into 512 bytes.
constexpr ULONG kAccountCapacity = 256;

CString AccountKeyPath(DWORD gameId)
{
    return CString(kUserInfoKey) + u"\\" + GameIdKeyName(gameId);
}

} // namespace

CString GameIdKeyName(DWORD gameId)
{
    CString name;
    // An id above 2147483647 becomes a negative name, 4294967295 giving "-1"; the cast back to
    // DWORD in ListRememberedAccounts undoes this.
    name.Format(u"%ld", static_cast<LONG>(gameId));
    return name;
}

void RememberAccount(const AccountToRemember& logon)
{
    // The profile values are written before the key is made, so they are kept even when Create
    // fails.
    WriteProfileInt(kOptionLogon, u"LogonMode", logon.logonMode);
    WriteProfileString(kOptionLogon, u"LogonServer", logon.logonServer);
    WriteProfileString(kOptionLogon, u"LastUserID", GameIdKeyName(logon.gameId));

    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, AccountKeyPath(logon.gameId)) != ERROR_SUCCESS)
        return;
    // Stays empty unless the password is to be remembered, so writing it below also wipes a
    // password stored by an earlier logon.
    WCHAR cipher[kCipherCapacity] = {};
    if (logon.rememberPassword)
        CXOREncrypt::EncryptData(logon.password, cipher, kCipherCapacity);
    key.SetStringValue(u"UserAccount", logon.account);
    key.SetStringValue(u"UserPassToken", logon.passToken);
    key.SetStringValue(u"UserPassword", cipher);
    key.SetStringValue(u"AcountsRule", logon.rememberPassword ? u"1" : u"0");
}

std::vector<RememberedAccount> ListRememberedAccounts()
{
    std::vector<RememberedAccount> entries;
    CRegKey userInfo;
    if (userInfo.Open(HKEY_CURRENT_USER, kUserInfoKey, KEY_READ) != ERROR_SUCCESS)
        return entries;
    // A name too long for the buffer is skipped, and the index still advances; a result other than
    // success or ERROR_MORE_DATA ends the list.
    for (DWORD index = 0;; ++index) {
        WCHAR name[kMaxKeyNameLength + 1] = {};
        // Reset on each pass, because EnumKey replaces it with the length of the name it found.
        DWORD length = kMaxKeyNameLength + 1;
        const LONG result = userInfo.EnumKey(index, name, &length);
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            break;
        const LONG number = WideToLong(name);
        if (number == 0)
            continue;
        RememberedAccount entry {CString(name), static_cast<DWORD>(number), CString()};
        CRegKey key;
        if (key.Open(userInfo, name, KEY_READ) == ERROR_SUCCESS) {
            WCHAR account[kAccountCapacity] = {};
            ULONG capacity = kAccountCapacity;
            if (key.QueryStringValue(u"UserAccount", account, &capacity) == ERROR_SUCCESS)
                entry.account = account;
        }
        // The entry is added even when its key or UserAccount could not be read; the account is
        // then empty.
        entries.push_back(std::move(entry));
    }
    return entries;
}

CString ReadLastUserId()
{
    return GetProfileString(kOptionLogon, u"LastUserID", u"");
}

StoredPassword LoadStoredPassword(DWORD gameId)
{
    StoredPassword stored;
    if (gameId == 0)
        return stored;
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, AccountKeyPath(gameId), KEY_READ) != ERROR_SUCCESS)
        return stored;
    CString rule;
    CString cipher;
    // The order matters: the rule's value is tested last, once both reads have succeeded. Each
    // early return hands back the default, an empty password with remembered false.
    if (key.QueryStringValue(u"AcountsRule", rule) != ERROR_SUCCESS
        || key.QueryStringValue(u"UserPassword", cipher) != ERROR_SUCCESS || WideToLong(rule.view()) == 0)
        return stored;
    WCHAR password[kPasswordCapacity] = {};
    // The result is not tested, so remembered becomes true whether or not the text deciphers.
    CXOREncrypt::CrevasseData(cipher, password, kPasswordCapacity);
    stored.password = password;
    stored.remembered = true;
    return stored;
}

// Opens the parent key, since RecurseDeleteKey takes a name relative to it. LastUserID in the
// profile is left as it was, so it can still name the deleted id.
bool ForgetAccount(DWORD gameId)
{
    CRegKey userInfo;
    if (userInfo.Open(HKEY_CURRENT_USER, kUserInfoKey) != ERROR_SUCCESS)
        return false;
    return userInfo.RecurseDeleteKey(GameIdKeyName(gameId)) == ERROR_SUCCESS;
}
