// The proxy panel's values: the ones the logon dialog starts from, stored
// in the application profile's section OptionLogon (the lobby reads them,
// it never writes them), and the record they describe. The one record of
// the process that both server connections read is g_ProxySettings
// (LobbyGlobals.h), which the logon form fills.
#pragma once

#include "CString.h"
#include "IClientSocket.h"
#include "WinTypes.h"

// What the dialog's proxy panel holds: the data of the selected type entry
// (0 none, 1 SOCKS 4, 2 SOCKS 5) and the four edits' texts.
struct LogonProxyFields {
    BYTE type = PROXY_NONE;
    CString port;
    CString user;
    CString password;
    CString server;
};

constexpr int kDefaultProxyPort = 8080;

// ProxyType (0; a type other than 0, 1 or 2 selects the first entry, none),
// ProxyPort (8080), ProxyName, ProxyServer (empty) and ProxyPass (32
// characters at most). ProxyPass is the password as it was written there;
// a value that is this user's own cipher text (CXOREncrypt) is deciphered,
// so a password the lobby keeps there stays enciphered.
LogonProxyFields ReadStoredProxyFields();

// The port edit (five digits) read as an unsigned decimal number; a text
// that is no number, or a number above 65535, gives 0, which no connection
// accepts.
WORD ParseProxyPort(const CString& portText);

// The record the panel's values describe.
ProxySettings ProxySettingsFromFields(const LogonProxyFields& fields);
