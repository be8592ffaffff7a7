// The web-token logon's steps: splitting the token, building the check
// address from a format that comes from a file, judging the answer, and the
// appends to the frame's web address.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "WebTokenLogon.h"

namespace {

// The hyphen alone makes a line a token. Both parts may be empty, as "-" shows, and later hyphens
// stay in the second part.
TEST(WebTokenLogonTest, CommandLineSplitsAtTheFirstHyphen)
{
    struct Case {
        std::u16string line;
        bool isToken;
        std::u16string a, b;
    };
    const Case cases[] = {
        {u"", false, u"", u""},
        {u"plain words", false, u"", u""},
        {u"abc-def", true, u"abc", u"def"},
        {u"abc-def-ghi", true, u"abc", u"def-ghi"},
        {u"-", true, u"", u""},
        {u"-tail", true, u"", u"tail"},
    };
    for (const Case& c : cases) {
        const auto token = SplitWebToken(c.line);
        // A wrong answer ends the test here, before the parts are compared.
        ASSERT_EQ(token.has_value(), c.isToken) << CString(c.line).ToUtf8();
        if (token) {
            EXPECT_EQ(token->partA.str(), c.a);
            EXPECT_EQ(token->partB.str(), c.b);
        }
    }
}

TEST(WebTokenLogonTest, TokenPartsCannotChangeTheCheckAddress)
{
    // The characters that would end or split a query value come out as percent escapes. Dots are
    // left alone, so "/../" becomes "%2F..%2F" and no longer separates path parts. The last
    // character is escaped as its three UTF-8 bytes, E7 8E A9.
    const WebToken hostile {u"a&admin=1#x", u"b/../?c=d e玩"};
    const auto address = BuildTokenCheckAddress(u"http://hall.example/check?a=%s&b=%s", hostile);
    ASSERT_TRUE(address.has_value());
    EXPECT_EQ(address->str(), u"http://hall.example/check?a=a%26admin%3D1%23x&b=b%2F..%2F%3Fc%3Dd%20e%E7%8E%A9");

    // Letters, digits and the four marks - _ . ~ pass through unchanged.
    EXPECT_EQ(UrlEncodeComponent(u"Az09-_.~").str(), u"Az09-_.~");
}

TEST(WebTokenLogonTest, FormatsWithoutExactlyTwoTextPlacesAreRefused)
{
    const WebToken token {u"a", u"b"};
    const std::u16string refused[] = {
        u"",                                    // no address configured
        u"http://x/check?a=%s",                 // one place
        u"http://x/check?a=%s&b=%s&c=%s",       // three places
        u"http://x/check?a=%d&b=%s",            // a number place
        u"http://x/%n?a=%s&b=%s",               // a place the formatter does not know
    };
    for (const auto& format : refused)
        EXPECT_FALSE(BuildTokenCheckAddress(format, token).has_value()) << CString(format).ToUtf8();
    // A doubled percent sign is not a text place: it does not count towards the two and comes out
    // as a single one.
    const auto literalPercent = BuildTokenCheckAddress(u"http://x/100%%/?a=%s&b=%s", token);
    ASSERT_TRUE(literalPercent.has_value());
    EXPECT_EQ(literalPercent->str(), u"http://x/100%/?a=a&b=b");
}

TEST(WebTokenLogonTest, CheckAddressIsAtMost511Characters)
{
    const std::u16string format = u"http://x/?a=%s&b=%s";
    // The two "%s" are four characters of the format that the token's parts replace. The format
    // has 19 characters, so 15 stay fixed and 496 are left for the parts. The letter a needs no
    // escape and counts once, so 496 of them give 511 and 497 give one too many.
    const int fixed = static_cast<int>(format.size()) - 4;
    const WebToken fits {CString(u'a', kMaxTokenCheckAddressLength - fixed), u""};
    const WebToken tooLong {CString(u'a', kMaxTokenCheckAddressLength - fixed + 1), u""};
    ASSERT_TRUE(BuildTokenCheckAddress(format, fits).has_value());
    EXPECT_EQ(BuildTokenCheckAddress(format, fits)->GetLength(), kMaxTokenCheckAddressLength);
    // An address that is too long is refused whole, not cut, since a cut one would ask about a
    // different token.
    EXPECT_FALSE(BuildTokenCheckAddress(format, tooLong).has_value());
}

TEST(WebTokenLogonTest, AnswerSplitsIntoCodeAndRest)
{
    struct Case {
        std::u16string answer, code, rest;
        bool accepted;
    };
    // The answer is split at the first comma, and later commas stay in the rest. Without a comma
    // the whole answer is the rest and the code is empty, so a bare "8" is not accepted. The code
    // is compared as text, which is why "08" fails.
    const Case cases[] = {
        {u"8,demo", u"8", u"demo", true},
        {u"8,", u"8", u"", true},
        {u"8,a,b", u"8", u"a,b", true},
        {u"08,demo", u"08", u"demo", false},
        {u"7,已过期", u"7", u"已过期", false},
        {u"8", u"", u"8", false},
        {u"", u"", u"", false},
    };
    for (const Case& c : cases) {
        const WebTokenAnswer answer = SplitWebTokenAnswer(c.answer);
        EXPECT_EQ(answer.code.str(), c.code);
        EXPECT_EQ(answer.rest.str(), c.rest);
        EXPECT_EQ(answer.IsAccepted(), c.accepted) << CString(c.answer).ToUtf8();
    }
}

TEST(WebTokenLogonTest, AcceptedTokenGivesTheAccountAndBothAppends)
{
    std::vector<CString> asked;
    const WebFetch fetch = [&](const CString& address) {
        asked.push_back(address);
        return CString(u"8,player&1");
    };
    const WebTokenOutcome outcome =
        CheckWebToken({u"ta", u"tb&x"}, u"http://check/?a=%s&b=%s", u"http://hall/?page=1", fetch);
    // One check makes exactly one request. The assertion also guards the access to asked[0] below.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].str(), u"http://check/?a=ta&b=tb%26x");
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.account.str(), u"player&1");
    // The tkey value is the token's second part and userid is the account from the answer. Both
    // are escaped for the address, while the account above keeps its plain "&".
    EXPECT_EQ(outcome.webAddress.str(), u"http://hall/?page=1&tkey=tb%26x&userid=player%261");
    EXPECT_TRUE(outcome.refusalText.IsEmpty());

    // A name of 40 characters is still accepted, but the account comes back cut to the limit.
    const WebFetch longName = [](const CString&) { return CString(u"8,") + CString(u'n', 40); };
    EXPECT_EQ(CheckWebToken({u"a", u"b"}, u"http://c/%s/%s", u"", longName).account.GetLength(), kMaxTokenAccountLength);
}

// The site address itself has no query: the token's values open one, so
// that the page receives them.
TEST(WebTokenLogonTest, AnAddressWithoutAQueryGetsOneForTheTokensValues)
{
    const struct {
        const char16_t* address;
        const char16_t* withToken;
    } cases[] = {
        {u"http://hall.example", u"http://hall.example?tkey=b&userid=p"},
        {u"http://hall.example/my.aspx", u"http://hall.example/my.aspx?tkey=b&userid=p"},
        {u"http://hall.example/my.aspx?from=hall", u"http://hall.example/my.aspx?from=hall&tkey=b&userid=p"},
        {u"", u"?tkey=b&userid=p"},
    };
    // The same answer serves all the cases, so only the address decides the joining character: "&"
    // if it already has a "?", otherwise "?". An empty address is treated like one without a
    // query.
    const WebFetch accept = [](const CString&) { return CString(u"8,p"); };
    for (const auto& c : cases)
        EXPECT_EQ(CheckWebToken({u"a", u"b"}, u"http://c/?a=%s&b=%s", c.address, accept).webAddress.str(),
                  std::u16string(c.withToken))
            << CString(c.address).ToUtf8();
}

TEST(WebTokenLogonTest, RefusedTokenKeepsOnlyTheTokenKey)
{
    // The counter is shared by both checks below, so it shows whether the second one asked
    // anything.
    int requests = 0;
    const WebFetch fetch = [&](const CString&) {
        ++requests;
        return CString(u"3,令牌无效");
    };
    const WebTokenOutcome refused = CheckWebToken({u"a", u"b"}, u"http://c/?a=%s&b=%s", u"http://hall/?p=1", fetch);
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.refusalText.str(), u"验证失败：返回代码3，返回信息 令牌无效");
    // No userid is added, because a refused token gives no account. The key is added all the same.
    EXPECT_EQ(refused.webAddress.str(), u"http://hall/?p=1&tkey=b");

    // An address that cannot be built asks nothing and counts as an empty answer.
    const WebTokenOutcome unbuilt = CheckWebToken({u"a", u"b"}, u"", u"http://hall/?p=1", fetch);
    // The one request is from the first check; the empty format made none.
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(unbuilt.accepted);
    // Code and text are both empty, so only the fixed wording remains, including the space at its
    // end.
    EXPECT_EQ(unbuilt.refusalText.str(), u"验证失败：返回代码，返回信息 ");
}

} // namespace
