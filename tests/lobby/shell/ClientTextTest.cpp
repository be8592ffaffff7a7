// Client texts beside the test's own Images/PlatformClient.ini, which the
// build writes with STR21 and STR180 only.
#include <gtest/gtest.h>

#include "ClientText.h"

namespace {

TEST(ClientText, StoredValueWinsWhateverTheBuiltInText)
{
    EXPECT_EQ(GetClientText(u"STR21", u"第一").ToUtf8(), "已存的文本");
    EXPECT_EQ(GetClientText(u"str21", u"第二").ToUtf8(), "已存的文本");
}

TEST(ClientText, MissingKeyGivesEachCallsBuiltInText)
{
    EXPECT_EQ(GetClientText(u"STR22", u"第一").ToUtf8(), "第一");
    EXPECT_EQ(GetClientText(u"STR22", u"第二").ToUtf8(), "第二");
}

TEST(ClientText, FormatTextsKeepTheirPlaceholders)
{
    EXPECT_EQ(GetClientText(u"STR180", u"剩余 %d 秒").ToUtf8(), "还有 %d 秒");
}

}
