/*
 * Picks the decoder by testing the bytes, and strips a byte-order mark only from UTF-8.
 */
#include "WebText.h"

#include "ProfileEncoding.h"
#include "TextCodec.h"

CString DecodeWebText(std::string_view body)
{
    if (IsValidUtf8(body)) {
        if (body.substr(0, 3) == "\xEF\xBB\xBF")
            body.remove_prefix(3);
        return CString(Utf8ToUtf16(body));
    }
    return CString(AnsiToWide(body));
}
