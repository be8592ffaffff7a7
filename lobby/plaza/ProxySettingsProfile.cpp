/*
 * Turns the proxy values of the profile into panel texts, and panel texts into the record a
 * connection uses. ReadStoredProxyFields replaces unusable types with defaults and accepts a
 * password in cipher or plain form. ProxySettingsFromFields copies the texts and has
 * ParseProxyPort convert the port, where 0 stands for unusable input.
 */
#include "ProxySettingsProfile.h"

#include "Profile.h"
#include "XOREncrypt.h"

namespace {

constexpr WCHAR kOptionLogon[] = u"OptionLogon";
// The panel's password edit holds 32 characters.
constexpr WORD kProxyPasswordCapacity = 33;

} // namespace

LogonProxyFields ReadStoredProxyFields()
{
    LogonProxyFields fields;
    const UINT type = GetProfileInt(kOptionLogon, u"ProxyType", PROXY_NONE);
    fields.type = type <= PROXY_SOCKS5 ? static_cast<BYTE>(type) : BYTE(PROXY_NONE);
    CString port;
    port.Format(u"%u", GetProfileInt(kOptionLogon, u"ProxyPort", kDefaultProxyPort));
    fields.port = port;
    fields.user = GetProfileString(kOptionLogon, u"ProxyName", u"");
    fields.server = GetProfileString(kOptionLogon, u"ProxyServer", u"");
    // Deciphering is tried first; a value that fails it is taken as plain text and cut to 32
    // characters, the length the buffer also allows beside its terminator.
    const CString stored = GetProfileString(kOptionLogon, u"ProxyPass", u"");
    WCHAR password[kProxyPasswordCapacity] = {};
    if (!stored.IsEmpty() && CXOREncrypt::CrevasseData(stored, password, kProxyPasswordCapacity))
        fields.password = password;
    else
        fields.password = stored.Left(kProxyPasswordCapacity - 1);
    return fields;
}

WORD ParseProxyPort(const CString& portText)
{
    // As the dialog reads an unsigned number from an edit: blanks, then
    // digits up to the end.
    CString text = portText;
    text.Trim();
    if (text.IsEmpty())
        return 0;
    DWORD value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const WCHAR c = text[i];
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + static_cast<DWORD>(c - u'0');
        // Checking after each digit keeps the sum small: it is at most 65535 * 10 + 9 here, so a
        // long text cannot wrap the DWORD. "65535" passes, while "65536" gives 0 at its last
        // digit.
        if (value > 0xFFFF)
            return 0;
    }
    return static_cast<WORD>(value);
}

ProxySettings ProxySettingsFromFields(const LogonProxyFields& fields)
{
    ProxySettings settings;
    settings.type = fields.type;
    settings.port = ParseProxyPort(fields.port);
    settings.user = fields.user;
    settings.password = fields.password;
    settings.server = fields.server;
    return settings;
}
