/*
 * Builds the two request documents as UTF-16 text and turns them into bytes as a separate last
 * step. Both builders write the head, then one properties element per value through
 * AppendProperty, then the shared tail.
 */
#include "PhoneCheckRequests.h"

#include "TextCodec.h"

namespace {

// Only the value is escaped; the name goes in as it stands, so it must hold no markup characters.
// The callers pass fixed names.
void AppendProperty(std::u16string& out, std::u16string_view name, std::u16string_view value)
{
    out += u"<properties name=\"";
    out += name;
    out += u"\">";
    out += XmlEscape(value).view();
    out += u"</properties>";
}

std::u16string Decimal(LONG value)
{
    CString text;
    text.Format(u"%d", value);
    return text.str();
}

std::u16string RequestHead(std::u16string_view action)
{
    return u"<?xml version=\"1.0\"?><request action=\"" + std::u16string(action) + u"\">";
}

constexpr char16_t kRequestTail[] = u"</request>";

} // namespace

CString XmlEscape(std::u16string_view text)
{
    // One pass over the source into a new string, so the ampersand of an entity just written is
    // not escaped again.
    std::u16string escaped;
    escaped.reserve(text.size());
    for (const char16_t c : text) {
        switch (c) {
        case u'&': escaped += u"&amp;"; break;
        case u'<': escaped += u"&lt;"; break;
        case u'>': escaped += u"&gt;"; break;
        case u'"': escaped += u"&quot;"; break;
        case u'\'': escaped += u"&apos;"; break;
        default: escaped += c; break;
        }
    }
    return CString(std::move(escaped));
}

CString BuildPhoneQuery(std::u16string_view account)
{
    std::u16string request = RequestHead(u"cgetphone");
    AppendProperty(request, u"userid", account);
    request += kRequestTail;
    return CString(std::move(request));
}

CString BuildPhoneCheck(std::u16string_view account, const PhoneCodePositions& positions, std::u16string_view code)
{
    // Runs parallel to the positions: {5, 20, 33, 40} is sent as one = 5, two = 20, three = 33,
    // four = 40. A longer PhoneCodePositions would need more names here.
    static constexpr const char16_t* kPositionNames[] = {u"one", u"two", u"three", u"four"};
    std::u16string request = RequestHead(u"cphoneexist");
    AppendProperty(request, u"userid", account);
    for (size_t i = 0; i < positions.size(); ++i)
        AppendProperty(request, kPositionNames[i], Decimal(positions[i]));
    AppendProperty(request, u"code", code);
    request += kRequestTail;
    return CString(std::move(request));
}

std::string PhoneRequestBody(const CString& request)
{
    return WideToAnsi(request.view());
}
