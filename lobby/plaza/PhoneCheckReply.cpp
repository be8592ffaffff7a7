/*
 * Turns the bytes of a reply into a result code and the code into a PhoneResult. Size and NUL are
 * tested before decoding, undecodable text after it.
 */
#include "PhoneCheckReply.h"

#include <string>

#include "TextCodec.h"

std::optional<CString> ReadPhoneResult(std::string_view reply)
{
    if (reply.size() > kMaxPhoneReplyBytes || reply.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::u16string text = AnsiToWide(reply);
    // The decoder marks a byte sequence that is not GB18030 with U+FFFD.
    if (text.find(u'\uFFFD') != std::u16string::npos)
        return std::nullopt;
    // Line breaks vanish without a separator, so "1\r\n01\r\n" gives "101".
    std::u16string joined;
    for (const char16_t c : text)
        if (c != u'\r' && c != u'\n')
            joined += c;
    CString result(std::move(joined));
    result.Trim();
    return result;
}

// The whole text must match: an empty result or "00" is Other.
PhoneResult ClassifyPhoneResult(const CString& result)
{
    if (result == u"0")
        return PhoneResult::Confirm;
    if (result == u"101")
        return PhoneResult::BadDocument;
    if (result == u"102")
        return PhoneResult::NoCodeSent;
    if (result == u"103")
        return PhoneResult::CheckFailed;
    return PhoneResult::Other;
}
