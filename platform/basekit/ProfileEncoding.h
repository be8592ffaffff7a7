// The byte encodings a profile file may be stored in, and the conversions
// between them and the UTF-16 text the profile parser works on.
#pragma once

#include <string>
#include <string_view>

enum class ProfileEncoding {
    Utf8,        // no byte-order mark, valid UTF-8 (plain ASCII included)
    Utf8Bom,     // EF BB BF, then UTF-8
    Utf16LeBom,  // FF FE, then UTF-16 little-endian
    Utf16BeBom,  // FE FF, then UTF-16 big-endian
    Gb18030,     // no mark and not valid UTF-8: the Chinese system code page
};

struct DecodedProfile {
    std::u16string text;
    ProfileEncoding encoding = ProfileEncoding::Utf8;
};

// Never fails: undecodable bytes become U+FFFD.
DecodedProfile DecodeProfileBytes(std::string_view bytes);
// Encodes the text back in the encoding it was read in, so that a write
// keeps the file's encoding (and its byte-order mark). The one exception is
// a GB18030 text whose bytes would be valid UTF-8 and so read back as other
// characters: it is written as UTF-8.
std::string EncodeProfileText(std::u16string_view text, ProfileEncoding encoding);

// Strict UTF-8 validity: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

