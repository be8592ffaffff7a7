/*
 * Takes a start token through its check and turns the answer into the logon's account and the
 * frame's address. CheckWebToken runs the whole path: it encodes both parts into the check
 * address, hands that to the caller's fetch, splits the answer and appends what it learned to the
 * web address. Nothing here keeps state between calls, and the check request goes out only through
 * fetch.
 */
#include "WebTokenLogon.h"

#include <string>

#include "CheckedFormat.h"
#include "TextCodec.h"

std::optional<WebToken> SplitWebToken(std::u16string_view commandLine)
{
    // Only the first hyphen splits: "AB-12-3" gives "AB" and "12-3". A hyphen at either end leaves
    // an empty part, which still counts as a token.
    const size_t hyphen = commandLine.find(u'-');
    if (hyphen == std::u16string_view::npos)
        return std::nullopt;
    return WebToken {CString(commandLine.substr(0, hyphen)), CString(commandLine.substr(hyphen + 1))};
}

CString UrlEncodeComponent(std::u16string_view value)
{
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string encoded;
    for (const char byte : Utf16ToUtf8(value)) {
        // A plain char may be signed, and a byte such as 0xE4 would then shift to a negative index
        // into kHex. As unsigned it gives 14 and 4, so "%E4".
        const unsigned char c = static_cast<unsigned char>(byte);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            encoded += static_cast<char16_t>(c);
        } else {
            encoded += u'%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return CString(std::move(encoded));
}

std::optional<CString> BuildTokenCheckAddress(std::u16string_view addressFormat, const WebToken& token)
{
    const CString partA = UrlEncodeComponent(token.partA.view());
    const CString partB = UrlEncodeComponent(token.partB.view());
    CString address;
    if (!CheckedFormat(address, addressFormat, {partA, partB}))
        return std::nullopt;
    // Measured after the encoding, which turns one byte into up to three characters. 511
    // characters pass, 512 do not.
    if (address.GetLength() > kMaxTokenCheckAddressLength)
        return std::nullopt;
    return address;
}

WebTokenAnswer SplitWebTokenAnswer(std::u16string_view answer)
{
    const size_t comma = answer.find(u',');
    // An answer of just "8" has no comma and so no code; it is refused.
    if (comma == std::u16string_view::npos)
        return WebTokenAnswer {CString(), CString(answer)};
    return WebTokenAnswer {CString(answer.substr(0, comma)), CString(answer.substr(comma + 1))};
}

namespace {

// "&name=value" after the address's query; an address without a query
// (the bare site address) gets "?" in place of "&", or the page would never
// see the value.
CString appendQueryValue(const CString& webAddress, std::u16string_view name, std::u16string_view value)
{
    const bool hasQuery = webAddress.view().find(u'?') != std::u16string_view::npos;
    return webAddress + (hasQuery ? u"&" : u"?") + CString(name) + u"=" + UrlEncodeComponent(value);
}

} // namespace

CString AppendTokenKey(const CString& webAddress, std::u16string_view partB)
{
    return appendQueryValue(webAddress, u"tkey", partB);
}

CString AppendUserId(const CString& webAddress, std::u16string_view account)
{
    return appendQueryValue(webAddress, u"userid", account);
}

CString WebTokenRefusalText(const WebTokenAnswer& answer)
{
    CString text;
    text.Format(u"验证失败：返回代码%s，返回信息 %s", answer.code, answer.rest);
    return text;
}

CString ReadTokenCheckFormat(const CINIFile& lobbyIni)
{
    return lobbyIni.GetKeyVal(u"System", u"THIRDPART_INFO_UPDATE_URL", u"");
}

CString ReadWebTokenPassword(const CINIFile& lobbyIni)
{
    return lobbyIni.GetKeyVal(u"System", u"WEB_TOKEN_PASSWORD", kDefaultWebTokenPassword);
}

WebTokenOutcome CheckWebToken(const WebToken& token, std::u16string_view addressFormat, const CString& frameWebAddress,
                              const WebFetch& fetch)
{
    WebTokenOutcome outcome;
    // Added before the check, so a refused outcome carries the key too. The address then surely
    // has a query, and the account follows with "&": "p" becomes "p?tkey=B" and then
    // "p?tkey=B&userid=name".
    outcome.webAddress = AppendTokenKey(frameWebAddress, token.partB.view());
    const std::optional<CString> checkAddress = BuildTokenCheckAddress(addressFormat, token);
    const CString answerText = checkAddress ? fetch(*checkAddress) : CString();
    const WebTokenAnswer answer = SplitWebTokenAnswer(answerText.view());
    if (!answer.IsAccepted()) {
        outcome.refusalText = WebTokenRefusalText(answer);
        return outcome;
    }
    outcome.accepted = true;
    outcome.webAddress = AppendUserId(outcome.webAddress, answer.rest.view());
    // Only the account is cut to 31 characters; the address keeps the full name.
    outcome.account = answer.rest.Left(kMaxTokenAccountLength);
    return outcome;
}
