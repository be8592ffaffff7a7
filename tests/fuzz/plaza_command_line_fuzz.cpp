// Any bytes as the lobby's command line as the system hands it over (the
// program name and the arguments, each ended by a zero): the text the lobby
// reads after its program name splits back into the same arguments, and a
// web token found in it reaches the check address only percent-encoded.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "TextCodec.h"
#include "WebTokenLogon.h"

namespace {

// The arguments as the system holds them: after the program name, each up
// to its zero (the last one may lack it).
std::vector<std::u16string> ArgumentsOf(std::string_view bytes)
{
    std::vector<std::u16string> arguments;
    size_t start = bytes.find('\0');
    while (start != std::string_view::npos && start + 1 < bytes.size()) {
        size_t end = bytes.find('\0', start + 1);
        if (end == std::string_view::npos)
            end = bytes.size();
        arguments.push_back(Utf8ToUtf16(bytes.substr(start + 1, end - start - 1)));
        start = end;
    }
    return arguments;
}

bool IsHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool OnlyEncoded(std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool unreserved = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')
            || c == u'-' || c == u'_' || c == u'.' || c == u'~';
        if (unreserved)
            continue;
        if (c != u'%' || i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2]))
            return false;
        i += 2;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CString line = CommandLineArgumentsFrom(bytes);

    std::vector<std::u16string> words = SplitCommandLine(u"jolvogame " + std::u16string(line.view()));
    if (words.empty())
        std::abort();
    words.erase(words.begin());
    if (words != ArgumentsOf(bytes))
        std::abort();

    if (const std::optional<WebToken> token = SplitWebToken(line.view())) {
        const std::u16string_view format = u"http://check.example/?a=%s&b=%s";
        if (const std::optional<CString> address = BuildTokenCheckAddress(format, *token)) {
            const std::u16string_view text = address->view();
            const size_t a = text.find(u"?a=") + 3;
            const size_t b = text.find(u"&b=", a);
            if (b == std::u16string_view::npos || !OnlyEncoded(text.substr(a, b - a)) || !OnlyEncoded(text.substr(b + 3)))
                std::abort();
        }
    }
    return 0;
}
