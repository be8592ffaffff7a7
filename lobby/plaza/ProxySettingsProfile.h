// The proxy that both server connections use: one process-wide record that
// the logon dialog fills when the player accepts it, and the panel values
// the dialog starts from, stored in the application profile's section
// OptionLogon (the lobby reads them, it never writes them).
#pragma once

#include "CString.h"
#include "IClientSocket.h"
#include "WinTypes.h"

// The one record of the process. The logon connection applies it before
// every attempt, and so does the room's connection.
ProxySettings& LobbyProxySettings();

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
// ProxyPort (8080), ProxyName, ProxyServer (empty) and ProxyPass. The
// password is kept enciphered with the user's cipher (CXOREncrypt), never
// in the clear; a value that does not decipher gives an empty password, so
// the player types it into the panel.
LogonProxyFields ReadStoredProxyFields();

// The port edit (five digits) read as an unsigned decimal number; a text
// that is no number, or a number above 65535, gives 0, which no connection
// accepts.
WORD ParseProxyPort(const CString& portText);

// The record the panel's values describe.
ProxySettings ProxySettingsFromFields(const LogonProxyFields& fields);
