// Feeds arbitrary file bytes to the profile reader and writer: decoding,
// parsing, a lookup, and an update that must read back as written while
// keeping every other key's value.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "IniDocument.h"
#include "ProfileEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    DecodedProfile decoded = DecodeProfileBytes(bytes);
    IniDocument document = IniDocument::Parse(decoded.text);

    auto before = document.Find(u"System", u"Name");
    auto other = document.Find(u"Other", u"Key");
    if (before)
        ParseProfileInteger(*before);

    if (!document.Set(u"System", u"Name", u"fuzz value"))
        std::abort();
    std::string written = EncodeProfileText(document.Serialize(), decoded.encoding);
    IniDocument reread = IniDocument::Parse(DecodeProfileBytes(written).text);
    auto after = reread.Find(u"System", u"Name");
    if (!after || *after != u"fuzz value")
        std::abort();
    // Only texts that survive the round trip through the file's encoding can
    // be compared (undecodable input bytes came in as U+FFFD).
    if (other && other->find(u'\uFFFD') == std::u16string::npos && reread.Find(u"Other", u"Key") != other)
        std::abort();
    return 0;
}
