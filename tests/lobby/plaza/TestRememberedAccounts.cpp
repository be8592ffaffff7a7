// The remembered accounts in a registry store of the test's own (named in
// JV_CONFIG_DIR before the first registry call).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Profile.h"
#include "RegKey.h"

#include "RememberedAccounts.h"

namespace {

// All tests of the suite share one registry store in a temporary folder, created once before the
// first test and removed after the last. SetUp clears the accounts between tests; Remember writes
// entries through the code under test, and Value reads them back directly from the registry.
class RememberedAccountsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "jv-remember-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        setenv("JV_CONFIG_DIR", folder.c_str(), 1);
        SetRegistryKey(u"JolvoGamesCenter");
        SetProfileApplicationName(u"jolvogame");
    }
    static void TearDownTestSuite()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    void SetUp() override
    {
        // Entries left by an earlier test would show up in the lists compared below. Before the
        // first entry is written the key may not exist yet, and then there is nothing to delete.
        CRegKey root;
        if (root.Open(HKEY_CURRENT_USER, u"Software\\Vexlorin\\JolvoGame") == ERROR_SUCCESS)
            root.RecurseDeleteKey(u"UserInfo");
    }

    // An entry that does not exist reads as an empty string, so a test for emptiness alone does
    // not prove that the key is there.
    static CString Value(DWORD gameId, const WCHAR* name)
    {
        CRegKey key;
        CString value;
        if (key.Open(HKEY_CURRENT_USER, CString(kUserInfoKey) + u"\\" + GameIdKeyName(gameId), KEY_READ) == ERROR_SUCCESS)
            key.QueryStringValue(name, value);
        return value;
    }

    // The first field is the logon mode: 0 when an account is given, 1 when there is only a game
    // id. The token is derived from the id, so 80001 gets "token-80001". The account must not be
    // null, since its first character is read.
    static void Remember(DWORD gameId, const WCHAR* account, const WCHAR* password, bool remember)
    {
        RememberAccount({account[0] ? 0 : 1, u"10.0.0.1", gameId, account, u"token-" + GameIdKeyName(gameId), password,
                         remember});
    }

    static std::string folder;
};

std::string RememberedAccountsTest::folder;

TEST_F(RememberedAccountsTest, WritesTheEntryAndTheLastChoices)
{
    Remember(80001, u"demo", u"secret", true);
    EXPECT_EQ(Value(80001, u"UserAccount").str(), u"demo");
    EXPECT_EQ(Value(80001, u"UserPassToken").str(), u"token-80001");
    EXPECT_EQ(Value(80001, u"AcountsRule").str(), u"1");
    const CString cipher = Value(80001, u"UserPassword");
    EXPECT_FALSE(cipher.IsEmpty());
    EXPECT_EQ(cipher.Find(u"secret"), -1); // never stored in the clear

    // The default of -1 differs from both modes, so a value that was never written cannot pass for
    // mode 0.
    EXPECT_EQ(GetProfileInt(u"OptionLogon", u"LogonMode", -1), 0u);
    EXPECT_EQ(GetProfileString(u"OptionLogon", u"LogonServer", u"").str(), u"10.0.0.1");
    EXPECT_EQ(ReadLastUserId().str(), u"80001");
    EXPECT_EQ(AccountsRuleOption(true), 3);
    EXPECT_EQ(AccountsRuleOption(false), 2);

    const StoredPassword stored = LoadStoredPassword(80001);
    EXPECT_TRUE(stored.remembered);
    EXPECT_EQ(stored.password.str(), u"secret");
}

TEST_F(RememberedAccountsTest, StoredPasswordFollowsTheRule)
{
    Remember(80002, u"nopass", u"secret", false);
    EXPECT_TRUE(Value(80002, u"UserPassword").IsEmpty());
    EXPECT_EQ(Value(80002, u"AcountsRule").str(), u"0");

    struct Case {
        const char* name;
        DWORD gameId;
        const WCHAR* rule;  // written over the stored rule; null keeps it
        bool remembered;
        std::u16string password;
    };
    // The cases run in order on this one entry and overwrite only its rule; the encrypted password
    // stays. That is why "1" brings "pw-3" back after "0" had hidden it. "12abc" is read as 12,
    // and any rule but 0 counts as remembered here. It is also the last rule written, and the
    // damaged password below relies on it to be still remembered.
    Remember(80003, u"kept", u"pw-3", true);
    const Case cases[] = {
        {"not remembered", 80002, nullptr, false, u""},
        {"rule 0 with a password", 80003, u"0", false, u""},
        {"rule 1", 80003, u"1", true, u"pw-3"},
        {"rule read as a number", 80003, u"12abc", true, u"pw-3"},
        {"id 0", 0, nullptr, false, u""},
        {"no key", 89999, nullptr, false, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rule) {
            CRegKey key;
            ASSERT_EQ(key.Open(HKEY_CURRENT_USER, CString(kUserInfoKey) + u"\\" + GameIdKeyName(c.gameId)), ERROR_SUCCESS);
            key.SetStringValue(u"AcountsRule", c.rule);
        }
        const StoredPassword stored = LoadStoredPassword(c.gameId);
        EXPECT_EQ(stored.remembered, c.remembered);
        EXPECT_EQ(stored.password.str(), c.password);
    }

    // A damaged cipher text still checks the box but gives no password.
    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, CString(kUserInfoKey) + u"\\80003"), ERROR_SUCCESS);
    key.SetStringValue(u"UserPassword", u"00FF");
    const StoredPassword damaged = LoadStoredPassword(80003);
    EXPECT_TRUE(damaged.remembered);
    EXPECT_TRUE(damaged.password.IsEmpty());
}

TEST_F(RememberedAccountsTest, ListsEntriesNamedByNonZeroNumbers)
{
    // The second call for 80001 replaces the entry and does not add another, so the id is listed
    // once.
    Remember(80001, u"demo", u"a", true);
    Remember(80001, u"", u"a", false); // later by game id only: the account goes empty
    Remember(70002, u"second", u"b", false);
    // None of these names is a usable id: no number, zero, and seventy digits, far more than a
    // DWORD can hold.
    const std::u16string junkNames[] = {u"abc", u"0", std::u16string(70, u'7')};
    for (const std::u16string& junk : junkNames) {
        CRegKey key;
        key.Create(HKEY_CURRENT_USER, CString(kUserInfoKey) + u"\\" + CString(junk));
    }
    {
        // A key without any values is still listed, because its name alone decides; its account is
        // then empty.
        CRegKey key;
        key.Create(HKEY_CURRENT_USER, CString(kUserInfoKey) + u"\\90005");
    }

    std::vector<std::u16string> names;
    std::vector<DWORD> ids;
    std::vector<std::u16string> accounts;
    for (const RememberedAccount& entry : ListRememberedAccounts()) {
        names.push_back(entry.keyName.str());
        ids.push_back(entry.gameId);
        accounts.push_back(entry.account.str());
    }
    // The order is that of the key names and not of writing: 70002 was stored after 80001 but
    // comes first.
    EXPECT_EQ(names, (std::vector<std::u16string> {u"70002", u"80001", u"90005"}));
    EXPECT_EQ(ids, (std::vector<DWORD> {70002, 80001, 90005}));
    EXPECT_EQ(accounts, (std::vector<std::u16string> {u"second", u"", u""}));
}

TEST_F(RememberedAccountsTest, ForgettingDeletesTheWholeEntry)
{
    Remember(80001, u"demo", u"a", true);
    {
        // A key below the entry makes a plain delete insufficient, since the registry refuses to
        // delete a key that has subkeys. The block closes the handle before the entry is
        // forgotten.
        CRegKey below;
        ASSERT_EQ(below.Create(HKEY_CURRENT_USER, CString(kUserInfoKey) + u"\\80001\\Extra"), ERROR_SUCCESS);
    }
    Remember(80002, u"other", u"b", true);
    EXPECT_TRUE(ForgetAccount(80001));
    // The second call finds no entry and reports false. Account 80002 must survive both calls.
    EXPECT_FALSE(ForgetAccount(80001));
    const auto entries = ListRememberedAccounts();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].gameId, 80002u);
    EXPECT_FALSE(LoadStoredPassword(80001).remembered);
}

} // namespace
