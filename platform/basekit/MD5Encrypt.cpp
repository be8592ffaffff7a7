/*
 * Hashes the text's code page bytes with Qt's MD5 and writes the digest as hex text; a null
 * pointer hashes like an empty string.
 */
#include "MD5Encrypt.h"

#include <string>

#include <QByteArray>
#include <QCryptographicHash>

#include "TextCodec.h"

void CMD5Encrypt::EncryptData(const WCHAR* text, WCHAR out[kResultLength])
{
    std::string ansi = WideToAnsi(text ? std::u16string_view(text) : std::u16string_view());
    QByteArray digest = QCryptographicHash::hash(QByteArray(ansi.data(), static_cast<qsizetype>(ansi.size())),
                                                 QCryptographicHash::Md5)
                            .toHex();
    // Sixteen digest bytes make 32 hex digits, which leaves index 32 for the terminator.
    for (int i = 0; i < 32; ++i)
        out[i] = static_cast<WCHAR>(digest[i]);
    out[32] = 0;
}
