/*
 * Checks how a download address is chosen and filled in, and how the request record is built from
 * a name and an address. The address rules run from one table through a parameterised test, while
 * the length limits and the record's contents are checked separately. Each test calls the builders
 * with its own values and shares no state with the others.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "DownloadRequestBuilder.h"

namespace {

std::string Utf8(const WCHAR* text)
{
    return CString(text).ToUtf8();
}

struct AddressCase {
    const char* name;
    const WCHAR* configured;
    WORD kindId;
    std::string expected;
};

class DownloadAddress : public ::testing::TestWithParam<AddressCase> {};

// A configured address wins over the web base, which is used with a fixed page and the kind as id
// when none is configured. The first %ld is replaced by the kind, so %ld/%ld with kind 12 gives
// 12/%ld.
TEST_P(DownloadAddress, FollowsTheConfiguredAddressOrTheWebBase)
{
    const AddressCase& c = GetParam();
    EXPECT_EQ(BuildDownloadAddress(c.configured, u"http://hall.invalid", c.kindId).ToUtf8(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DownloadAddress,
    ::testing::Values(
        AddressCase{"WebBaseWhenNoneConfigured", u"", 20025, "http://hall.invalid/gamedownload.aspx?id=20025"},
        AddressCase{"KindReplacesThePlaceholder", u"http://dl.invalid/get?kind=%ld&x=1", 7,
                    "http://dl.invalid/get?kind=7&x=1"},
        AddressCase{"OnlyTheFirstPlaceholder", u"http://dl.invalid/%ld/%ld", 12, "http://dl.invalid/12/%ld"},
        AddressCase{"NoPlaceholderKeepsTheAddress", u"http://dl.invalid/setup", 12, "http://dl.invalid/setup"},
        // The address comes from a file: other directives stay text.
        AddressCase{"OtherDirectivesStayText", u"http://dl.invalid/a%20b%s%n?id=%ld", 65535,
                    "http://dl.invalid/a%20b%s%n?id=65535"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DownloadAddressLimit, AtMost259Characters)
{
    // The limit leaves room for the terminating zero in a text of MAX_PATH, 260 characters. It
    // applies to both sources of the address; with a web base of 300 characters the page and id
    // are cut off altogether.
    const CString longAddress(u'a', 400);
    EXPECT_EQ(BuildDownloadAddress(longAddress, u"", 1).GetLength(), 259);
    EXPECT_EQ(BuildDownloadAddress(u"", CString(u'w', 300), 1).GetLength(), 259);
}

TEST(DownloadRequest, FillsTheRecordFromTheProgramFolder)
{
    const tagDownloadRequest request =
        BuildDownloadRequest(u"斗牛", 1, u"/opt/hall/", u"http://hall.invalid/gamedownload.aspx?id=20025");
    EXPECT_EQ(request.wFlag, 1);
    EXPECT_EQ(Utf8(request.szDisplayName), "斗牛");
    EXPECT_EQ(Utf8(request.szFileName), "斗牛.EXE");
    // The subfolder is added with its own backslash even though the program folder already ends in
    // a slash, so both separators stay in the text.
    EXPECT_EQ(Utf8(request.szFolder), "/opt/hall/\\DownLoad");
    EXPECT_EQ(Utf8(request.szAddress), "http://hall.invalid/gamedownload.aspx?id=20025");
    // Everything after each text is zero, as the service expects of a
    // zeroed record.
    EXPECT_EQ(request.szDisplayName[2], 0);
    EXPECT_EQ(request.szDisplayName[127], 0);
    EXPECT_EQ(request.szAddress[MAX_PATH - 1], 0);
}

TEST(DownloadRequest, LongDisplayNameIsCutTo127Characters)
{
    const CString name(u'n', 300);
    const tagDownloadRequest request = BuildDownloadRequest(name, 1, u"/opt/hall/", u"x");
    EXPECT_EQ(WideLength(request.szDisplayName), 127);
    // The file name is made from the shortened display name, which gives 127 + 4 = 131 characters.
    EXPECT_EQ(CString(request.szFileName), CString(u'n', 127) + u".EXE");
}

}
