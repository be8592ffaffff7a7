// CXOREncrypt: the wide-text cipher for what the lobby remembers in the
// registry (passwords, logon-server addresses). The text is XORed with a
// key stream derived from the user's own random key (UserCipherKey.h) and
// authenticated; the result is a text of upper-case hex digits of
// 58 + 4 × (length) characters (format in CipherText.h). It deciphers only
// with the same user's key file; a damaged or foreign text deciphers to an
// empty text.
#pragma once

#include "WinTypes.h"

class CXOREncrypt {
public:
    // Enciphers `plain` into `out`, which holds `capacity` characters with
    // the terminator. False, with `out` empty, when the result does not fit
    // or no key is available.
    static bool EncryptData(const WCHAR* plain, WCHAR* out, WORD capacity);
    // Deciphers `cipher` into `out`. False, with `out` empty, when the text
    // is damaged, was made with another key, or its plain text does not fit.
    static bool CrevasseData(const WCHAR* cipher, WCHAR* out, WORD capacity);
};
