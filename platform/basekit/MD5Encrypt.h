// CMD5Encrypt: the password digest the logon and room servers compare.
// The digest is taken over the text in the system code page (GB18030), the
// 8-bit form the servers' peers hash, so an ASCII password gives the
// standard MD5 of its letters. The result is 32 lower-case hex digits and a
// NUL.
#pragma once

#include "WinTypes.h"

class CMD5Encrypt {
public:
    static constexpr int kResultLength = 33;
    static void EncryptData(const WCHAR* text, WCHAR out[kResultLength]);
};
