// The sealed text format behind CXOREncrypt: a wide text enciphered and
// authenticated with a 32-byte key, written as hex digits so that it fits a
// registry text value.
//
// Bytes (the text is their upper-case hex, two digits a byte):
//   offset 0         u8        format, 1
//   offset 1         12 bytes  nonce, random for every sealing
//   offset 13        2n bytes  the text's n UTF-16 units, little-endian,
//                              XORed with the key stream
//   offset 13 + 2n   16 bytes  tag: the first 16 bytes of
//                              HMAC-SHA256(mac key, bytes 0 .. 13 + 2n)
// Key stream block i (32 bytes) = HMAC-SHA256(stream key, nonce | u32 LE i).
// stream key = HMAC-SHA256(key, "jolvo text stream"),
// mac key = HMAC-SHA256(key, "jolvo text tag").
// Opening checks the format, the length and the tag before anything is
// deciphered, so a damaged or foreign text is refused as a whole.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using CipherKey = std::array<uint8_t, 32>;
using CipherNonce = std::array<uint8_t, 12>;

constexpr size_t kCipherOverheadBytes = 1 + 12 + 16;

// Hex digits needed to seal a text of `units` UTF-16 units (no terminator).
constexpr size_t SealedTextLength(size_t units)
{
    return 2 * (kCipherOverheadBytes + 2 * units);
}

std::u16string SealText(const CipherKey& key, const CipherNonce& nonce, std::u16string_view text);
std::optional<std::u16string> OpenText(const CipherKey& key, std::u16string_view sealed);
