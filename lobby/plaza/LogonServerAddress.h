// The address the plaza page connects to for a chosen logon server. An
// installation may keep the real address of a server name enciphered in the
// current user's registry, under kLogonServerKey\<server text>, value
// "LogonServer"; the lobby only reads that key, it never writes it.
#pragma once

#include "CString.h"
#include "WinTypes.h"

inline constexpr WCHAR kLogonServerKey[] = u"Software\\Vexlorin\\JolvoGame\\LogonServer";

// The longest address taken from the server text itself, and the longest
// deciphered address.
constexpr int kMaxPlainServerAddress = 63;
constexpr int kMaxStoredServerAddress = 128;

// When the server text's key opens and its value can be read: the value
// deciphered with CXOREncrypt (empty when it does not decipher). When the
// key does not open: the server text, cut to kMaxPlainServerAddress
// characters. When the key opens but the value cannot be read: the whole
// server text.
CString ResolveLogonServerAddress(const CString& serverText);
