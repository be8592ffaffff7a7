/*
 * Turns the raw bytes of a profile file into UTF-16 text and back. Decoding looks for the three
 * byte-order marks first, then tests for valid UTF-8, and takes GB18030 as the last resort. The
 * encoding found travels in DecodedProfile, and the caller hands it back for the write. The
 * validity test serves both directions: it picks the decoder on a read and guards the GB18030
 * branch on a write.
 */
#include "ProfileEncoding.h"

#include <cstdint>

#include "TextCodec.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

std::u16string utf16FromBytes(std::string_view bytes, bool bigEndian)
{
    std::u16string text;
    text.reserve(bytes.size() / 2 + 1);
    // The bound stops before an odd last byte: five bytes give two units here, and the fifth
    // becomes one replacement character below.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        uint8_t first = static_cast<uint8_t>(bytes[i]);
        uint8_t second = static_cast<uint8_t>(bytes[i + 1]);
        // The bytes 2D 4E read as little-endian and 4E 2D read as big-endian both give U+4E2D.
        text += bigEndian ? static_cast<char16_t>((first << 8) | second) : static_cast<char16_t>(first | (second << 8));
    }
    if (bytes.size() % 2 != 0)
        text += kReplacement;
    return text;
}

std::string utf16ToBytes(std::u16string_view text, bool bigEndian)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        char high = static_cast<char>(unit >> 8);
        char low = static_cast<char>(unit & 0xFF);
        if (bigEndian) {
            bytes += high;
            bytes += low;
        } else {
            bytes += low;
            bytes += high;
        }
    }
    return bytes;
}

} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        uint8_t lead = static_cast<uint8_t>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte fixes the sequence length, the first payload bits and the smallest code
        // point that needs that length.
        size_t length;
        uint32_t minimum;
        uint32_t code;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000, code = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the input is invalid, and this test keeps the loop
        // below inside the view. The subtraction cannot wrap, because i is less than the size
        // here.
        if (bytes.size() - i < length)
            return false;
        for (size_t k = 1; k < length; ++k) {
            uint8_t next = static_cast<uint8_t>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // C0 80 passes the bit tests but gives code 0, below the two-byte minimum of 0x80, so it
        // is refused as overlong. ED A0 80 gives 0xD800 and is refused as a surrogate.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

DecodedProfile DecodeProfileBytes(std::string_view bytes)
{
    DecodedProfile result;
    // The marks must be tested before validity: EF BB BF is itself valid UTF-8, so a marked file
    // would otherwise be classed as plain Utf8. Empty input falls through to Utf8 with empty text.
    if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE) {
        result.encoding = ProfileEncoding::Utf16LeBom;
        result.text = utf16FromBytes(bytes.substr(2), false);
    } else if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFE && static_cast<uint8_t>(bytes[1]) == 0xFF) {
        result.encoding = ProfileEncoding::Utf16BeBom;
        result.text = utf16FromBytes(bytes.substr(2), true);
    } else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        result.encoding = ProfileEncoding::Utf8Bom;
        result.text = Utf8ToUtf16(bytes.substr(3));
    } else if (IsValidUtf8(bytes)) {
        result.encoding = ProfileEncoding::Utf8;
        result.text = Utf8ToUtf16(bytes);
    } else {
        result.encoding = ProfileEncoding::Gb18030;
        result.text = AnsiToWide(bytes);
    }
    return result;
}

std::string EncodeProfileText(std::u16string_view text, ProfileEncoding encoding)
{
    switch (encoding) {
    case ProfileEncoding::Utf8Bom:
        return "\xEF\xBB\xBF" + Utf16ToUtf8(text);
    case ProfileEncoding::Utf16LeBom:
        return std::string("\xFF\xFE", 2) + utf16ToBytes(text, false);
    case ProfileEncoding::Utf16BeBom:
        return std::string("\xFE\xFF", 2) + utf16ToBytes(text, true);
    case ProfileEncoding::Gb18030: {
        // A file is read as GB18030 only when it is not valid UTF-8. When the
        // new text's GB18030 bytes happen to form valid UTF-8 (a few Chinese
        // characters do), they would read back as other characters, so the
        // text is written as UTF-8 instead.
        std::string bytes = WideToAnsi(text);
        // Plain ASCII text takes this branch too, with the same bytes either way.
        if (IsValidUtf8(bytes))
            return Utf16ToUtf8(text);
        return bytes;
    }
    case ProfileEncoding::Utf8:
        break;
    }
    return Utf16ToUtf8(text);
}
