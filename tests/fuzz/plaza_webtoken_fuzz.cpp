// Arbitrary web-token check answers, as the web answers them: the body is
// decoded as the HTTP layer decodes it, split and judged. An accepted
// answer gives an account of at most 31 characters, a refused one a
// message, and the appended web address never carries a raw separator from
// the answer.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "WebText.h"
#include "WebTokenLogon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const CString answer = DecodeWebText(body);
    const WebTokenOutcome outcome = CheckWebToken({u"part-a", u"part-b"}, u"http://check/?a=%s&b=%s",
                                                  u"http://hall/?p=1", [&](const CString&) { return answer; });
    const WebTokenAnswer split = SplitWebTokenAnswer(answer.view());
    if (outcome.accepted != split.IsAccepted())
        std::abort();
    if (outcome.accepted) {
        if (outcome.account.GetLength() > kMaxTokenAccountLength || !outcome.refusalText.IsEmpty())
            std::abort();
        // Everything after "&userid=" is percent-encoded.
        const std::u16string_view appended = outcome.webAddress.view().substr(outcome.webAddress.Find(u"&userid=") + 8);
        if (appended.find_first_of(u"&?#=/ ") != std::u16string_view::npos)
            std::abort();
    } else if (outcome.refusalText.IsEmpty()) {
        std::abort();
    }
    return 0;
}
