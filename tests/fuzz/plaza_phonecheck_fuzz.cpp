// Arbitrary phone verification replies: either refused, or a result with
// no line breaks and no blanks at its ends, whose meaning is one of the
// codes; a request built around any text stays one document.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "PhoneCheckReply.h"
#include "PhoneCheckRequests.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const auto result = ReadPhoneResult(reply);
    if (result) {
        const std::u16string_view text = result->view();
        if (text.find_first_of(u"\r\n") != std::u16string_view::npos)
            std::abort();
        if (!text.empty() && (text.front() == u' ' || text.back() == u' '))
            std::abort();
        const PhoneResult meaning = ClassifyPhoneResult(*result);
        if (meaning == PhoneResult::Confirm && text != u"0")
            std::abort();
        // Whatever the reply held, as a value of a request it opens no element.
        static const size_t valueStart = BuildPhoneQuery(u"").view().find(u"</properties>");
        const CString request = BuildPhoneQuery(text);
        if (request.view().find(u'<', valueStart) != request.view().find(u"</properties>"))
            std::abort();
    }
    return 0;
}
