// Decoding a web answer's body: UTF-8 when it is valid UTF-8, else GB18030.
#include <gtest/gtest.h>

#include <string>

#include "WebText.h"

namespace {

TEST(WebTextTest, BodyIsReadInTheEncodingItIsValidIn)
{
    EXPECT_EQ(DecodeWebText("8,\xE7\x8E\xA9\xE5\xAE\xB6").str(), u"8,玩家");
    EXPECT_EQ(DecodeWebText("\xEF\xBB\xBF" "8,\xE7\x8E\xA9\xE5\xAE\xB6").str(), u"8,玩家");
    EXPECT_EQ(DecodeWebText("8,\xCD\xE6\xBC\xD2").str(), u"8,玩家");
    EXPECT_EQ(DecodeWebText("").str(), u"");
    // An overlong form is not UTF-8, so the bytes are read in the code page.
    EXPECT_NE(DecodeWebText("\xC0\xAF").str(), u"/");
}

} // namespace
