// The accounts the logon dialog remembers, in the current user's registry:
// one key per game id under kUserInfoKey with the account name, the pass
// token and, when the player asked for it, the password enciphered with
// the user's own cipher key; and the last logon's choices in the profile
// section OptionLogon. The dialog fills its two boxes from these calls.
// Registry failures are silent: a key that cannot be made is not written
// and a value that cannot be read counts as missing. A password is never
// logged or shown; the dialog shows kStoredPasswordMask in its place.
#pragma once

#include <vector>

#include "CString.h"
#include "WinTypes.h"

inline constexpr WCHAR kUserInfoKey[] = u"Software\\Vexlorin\\JolvoGame\\UserInfo";
inline constexpr WCHAR kStoredPasswordMask[] = u"**********";

// What a finished logon leaves behind.
struct AccountToRemember {
    int logonMode = 0;        // 0 by account, 1 by game id
    CString logonServer;      // the chosen server address
    DWORD gameId = 0;
    CString account;          // the account name sent; empty after a logon by game id
    CString passToken;
    CString password;
    bool rememberPassword = false;
};

// The global option AcountsRule after a logon: 3 when the password is
// remembered, else 2. The caller keeps it with the other global options.
constexpr int AccountsRuleOption(bool rememberPassword)
{
    return rememberPassword ? 3 : 2;
}

// The key name of a game id: the id in decimal, as "%ld" writes it.
CString GameIdKeyName(DWORD gameId);

// Writes LogonMode, LogonServer and LastUserID of OptionLogon, then the
// game id's key: UserAccount, UserPassToken, UserPassword (enciphered, or
// empty when not remembered) and AcountsRule ("1" or "0").
void RememberAccount(const AccountToRemember& logon);

// One remembered entry: a subkey whose name reads as a non-zero decimal
// number, with its UserAccount (empty when missing).
struct RememberedAccount {
    CString keyName;
    DWORD gameId = 0;
    CString account;
};

// Every entry in key order (names of at most 63 characters; longer names
// and names that read as 0 are passed over).
std::vector<RememberedAccount> ListRememberedAccounts();

// LastUserID of OptionLogon; empty when missing.
CString ReadLastUserId();

// The password to use for a game id. Not remembered (empty password, the
// remember box unchecked) for id 0, a missing key, a missing AcountsRule or
// UserPassword, or an AcountsRule that reads as 0. Otherwise the deciphered
// password (empty when it does not decipher) and the box checked.
struct StoredPassword {
    CString password;
    bool remembered = false;
};
StoredPassword LoadStoredPassword(DWORD gameId);

// Deletes the game id's key with everything below it; false when there was
// none or it could not be deleted.
bool ForgetAccount(DWORD gameId);
