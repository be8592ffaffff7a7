/*
 * Turns a text into a hex string and back. SealText lays out the format byte and nonce, enciphers
 * the body, then computes the tag over the enciphered bytes; OpenText reverses the order, so the
 * tag is compared before the body is deciphered. Both derive a stream key and a tag key from the
 * caller's key on each call, and nothing is kept between calls. The key stream depends only on key
 * and nonce, so the caller must pass a fresh nonce for every sealing under one key.
 */
#include "CipherText.h"

#include <algorithm>
#include <vector>

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace {

constexpr uint8_t kFormat = 1;
constexpr size_t kNonceOffset = 1;
constexpr size_t kBodyOffset = kNonceOffset + 12;
constexpr size_t kTagBytes = 16;

QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Qt's hash takes the message first and the key second, the reverse of this helper. Both are byte
// arrays, so a swap would still compile.
QByteArray hmac(const QByteArray& key, const QByteArray& message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

struct DerivedKeys {
    QByteArray stream;
    QByteArray mac;
};

DerivedKeys derive(const CipherKey& key)
{
    QByteArray master = bytesOf(key.data(), key.size());
    // The two labels give unrelated keys from one master key. They are part of the format:
    // changing a character in either makes texts sealed earlier unreadable.
    return {hmac(master, QByteArrayLiteral("jolvo text stream")), hmac(master, QByteArrayLiteral("jolvo text tag"))};
}

// XORs the body with the key stream in place; the same call enciphers and
// deciphers.
void applyStream(const QByteArray& streamKey, const uint8_t* nonce, uint8_t* body, size_t size)
{
    // Each pass covers up to 32 bytes with its own block number. A 40-byte body uses all of block
    // 0 and the first 8 bytes of block 1.
    for (size_t offset = 0, block = 0; offset < size; offset += 32, ++block) {
        QByteArray input = bytesOf(nonce, 12);
        // Appends the block number lowest byte first, so block 1 adds 01 00 00 00 after the nonce.
        for (int shift = 0; shift < 32; shift += 8)
            input.append(static_cast<char>((block >> shift) & 0xFF));
        QByteArray stream = hmac(streamKey, input);
        for (size_t i = 0; i < 32 && offset + i < size; ++i)
            body[offset + i] ^= static_cast<uint8_t>(stream[static_cast<qsizetype>(i)]);
    }
}

QByteArray tagOf(const QByteArray& macKey, const std::vector<uint8_t>& bytes, size_t tagOffset)
{
    return hmac(macKey, bytesOf(bytes.data(), tagOffset)).left(kTagBytes);
}

bool equalInConstantTime(const QByteArray& a, const uint8_t* b, size_t size)
{
    if (static_cast<size_t>(a.size()) != size)
        return false;
    // Differences are collected over the full length instead of stopping at the first one, so the
    // time taken does not tell how many leading bytes matched.
    uint8_t difference = 0;
    for (size_t i = 0; i < size; ++i)
        difference |= static_cast<uint8_t>(a[static_cast<qsizetype>(i)]) ^ b[i];
    return difference == 0;
}

int hexValue(char16_t digit)
{
    if (digit >= u'0' && digit <= u'9')
        return digit - u'0';
    if (digit >= u'A' && digit <= u'F')
        return digit - u'A' + 10;
    if (digit >= u'a' && digit <= u'f')
        return digit - u'a' + 10;
    return -1;
}

} // namespace

std::u16string SealText(const CipherKey& key, const CipherNonce& nonce, std::u16string_view text)
{
    DerivedKeys keys = derive(key);
    // Three units take 6 body bytes, so the tag starts at 13 + 6 = 19 and the whole is 35 bytes,
    // or 70 digits.
    size_t tagOffset = kBodyOffset + 2 * text.size();
    std::vector<uint8_t> bytes(tagOffset + kTagBytes);
    bytes[0] = kFormat;
    std::copy(nonce.begin(), nonce.end(), bytes.begin() + kNonceOffset);
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[kBodyOffset + 2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
        bytes[kBodyOffset + 2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
    }
    applyStream(keys.stream, nonce.data(), bytes.data() + kBodyOffset, 2 * text.size());
    QByteArray tag = tagOf(keys.mac, bytes, tagOffset);
    std::copy(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(tagOffset));

    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string sealed;
    sealed.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        sealed += kDigits[byte >> 4];
        sealed += kDigits[byte & 0x0F];
    }
    return sealed;
}

std::optional<std::u16string> OpenText(const CipherKey& key, std::u16string_view sealed)
{
    // Whole bytes, room for the fixed fields, and whole UTF-16 units.
    if (sealed.size() % 4 != 2 || sealed.size() < SealedTextLength(0))
        return std::nullopt;
    // The length check above guarantees at least 29 bytes here, so reading the format byte and
    // subtracting the tag and body offsets below cannot run out of range.
    std::vector<uint8_t> bytes(sealed.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        int high = hexValue(sealed[2 * i]);
        int low = hexValue(sealed[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = static_cast<uint8_t>((high << 4) | low);
    }
    if (bytes[0] != kFormat)
        return std::nullopt;
    size_t tagOffset = bytes.size() - kTagBytes;
    DerivedKeys keys = derive(key);
    if (!equalInConstantTime(tagOf(keys.mac, bytes, tagOffset), bytes.data() + tagOffset, kTagBytes))
        return std::nullopt;

    size_t bodySize = tagOffset - kBodyOffset;
    applyStream(keys.stream, bytes.data() + kNonceOffset, bytes.data() + kBodyOffset, bodySize);
    std::u16string text;
    text.reserve(bodySize / 2);
    for (size_t i = 0; i < bodySize; i += 2)
        text += static_cast<char16_t>(bytes[kBodyOffset + i] | (bytes[kBodyOffset + i + 1] << 8));
    // A sealed text never holds a NUL: it came from a terminated text.
    if (text.find(u'\0') != std::u16string::npos)
        return std::nullopt;
    return text;
}
