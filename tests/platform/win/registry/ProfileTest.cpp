/*
 * Stores settings through the profile calls and reads them back, either through the same calls or
 * through CRegKey on the registry path where they should land. Company, application and section
 * become nested keys below Software in HKEY_CURRENT_USER. The company and application names stay
 * set between calls, so the fixture sets the company before a test and afterwards deletes its key
 * and restores the application name.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Profile.h"
#include "RegKey.h"

namespace {

class ProfileCalls : public ::testing::Test {
protected:
    void SetUp() override { SetRegistryKey(u"ProfileTestCompany"); }
    void TearDown() override
    {
        RegDeleteKey(HKEY_CURRENT_USER, u"Software\\ProfileTestCompany");
        // The first test expects this name at its start and later switches to another, so it is
        // put back for whichever test runs next.
        SetProfileApplicationName(u"win_registry_test");
    }
};

TEST_F(ProfileCalls, StoreUnderTheApplicationKey)
{
    EXPECT_EQ(GetProfileApplicationName(), u"win_registry_test");
    ASSERT_TRUE(WriteProfileInt(u"GlobalOption", u"BossHotKey", 0x51));
    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, u"Software\\ProfileTestCompany\\win_registry_test\\GlobalOption", KEY_READ), 0);
    DWORD value = 0;
    EXPECT_EQ(key.QueryDWORDValue(u"BossHotKey", value), 0);
    EXPECT_EQ(value, 0x51u);

    SetProfileApplicationName(u"JolvoGame");
    ASSERT_TRUE(WriteProfileString(u"OptionLogon", u"LastUserID", u"1001"));
    // The new application name takes effect from the next write: this entry lands in the JolvoGame
    // branch, beside win_registry_test.
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, u"Software\\ProfileTestCompany\\JolvoGame\\OptionLogon", KEY_READ), 0);
    CString text;
    EXPECT_EQ(key.QueryStringValue(u"LastUserID", text), 0);
    EXPECT_EQ(text, u"1001");
}

TEST_F(ProfileCalls, ReadBackWhatWasWrittenOrTheDefault)
{
    EXPECT_EQ(GetProfileInt(u"GlobalOption", u"AutoSit", 7), 7u);
    // A score stored as -1 reads back as its unsigned 32-bit value.
    ASSERT_TRUE(WriteProfileInt(u"Kind", u"LessScore", -1));
    // Section and entry are spelled in lower case here, so this also shows that lookup ignores
    // case.
    EXPECT_EQ(GetProfileInt(u"kind", u"lessscore", 0), 4294967295u);

    EXPECT_EQ(GetProfileString(u"OptionLogon", u"LogonServer", u"默认"), u"默认");
    EXPECT_EQ(GetProfileString(u"OptionLogon", u"LogonServer"), u"");
    ASSERT_TRUE(WriteProfileString(u"OptionLogon", u"LogonServer", u"大厅一区"));
    EXPECT_EQ(GetProfileString(u"OptionLogon", u"LogonServer", u"默认"), u"大厅一区");
    // A text is not an integer.
    EXPECT_EQ(GetProfileInt(u"OptionLogon", u"LogonServer", 3), 3u);

    // The zero inside the block shows that the length comes from the byte count and not from a
    // terminator.
    const BYTE blob[] = {9, 8, 0, 7};
    ASSERT_TRUE(WriteProfileBinary(u"Kind", u"Blob", blob, sizeof blob));
    BYTE* data = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(GetProfileBinary(u"Kind", u"Blob", &data, &bytes));
    EXPECT_EQ(std::vector<BYTE>(data, data + bytes), std::vector<BYTE>(std::begin(blob), std::end(blob)));
    delete[] data;
    // The array from a successful call belongs to the caller, who frees it with delete[]. A failed
    // call sets the pointer to null, so the address freed above does not linger in it.
    EXPECT_FALSE(GetProfileBinary(u"Kind", u"Missing", &data, &bytes));
    EXPECT_EQ(data, nullptr);
}

TEST_F(ProfileCalls, NullTextsDeleteEntriesAndSections)
{
    ASSERT_TRUE(WriteProfileString(u"Section", u"a", u"1"));
    ASSERT_TRUE(WriteProfileString(u"Section", u"b", u"2"));
    ASSERT_TRUE(WriteProfileString(u"Section", u"a", nullptr));
    EXPECT_EQ(GetProfileString(u"Section", u"a", u"gone"), u"gone");
    EXPECT_EQ(GetProfileString(u"Section", u"b"), u"2");
    // A null entry name removes the whole section, so b goes although only a was deleted by name
    // before.
    ASSERT_TRUE(WriteProfileString(u"Section", nullptr, nullptr));
    EXPECT_EQ(GetProfileString(u"Section", u"b", u"gone"), u"gone");
}

TEST_F(ProfileCalls, WithoutACompanyNothingIsStored)
{
    SetRegistryKey(u"");
    EXPECT_FALSE(WriteProfileInt(u"GlobalOption", u"AutoSit", 1));
    // The default 5 differs from the 1 just refused, so a value that was stored after all would
    // show.
    EXPECT_EQ(GetProfileInt(u"GlobalOption", u"AutoSit", 5), 5u);
    EXPECT_EQ(GetProfileString(u"GlobalOption", u"x", u"d"), u"d");
}

}
