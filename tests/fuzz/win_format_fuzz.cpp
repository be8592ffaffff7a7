// Format texts from files, given to the checked formatter with a fixed set
// of arguments: any text is either refused or formatted within them.
#include <cstdint>
#include <string>

#include "CheckedFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::u16string format(size / 2, u'\0');
    for (size_t i = 0; i < format.size(); ++i)
        format[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    CString out;
    CheckedFormat(out, format, {});
    CheckedFormat(out, format, {42});
    CheckedFormat(out, format, {u"玩家", 7, LONGLONG(-1)});
    CheckedFormat(out, format, {3, 2.5, u"text", -9});
    FormatWithFallback(format, u"剩余 %d 秒", {30});
    return 0;
}
