/*
 * Indexes one digit table with the high and then the low half of each byte, so 0x0A gives "0A".
 */
#include "HexText.h"

#include <string>

CString FormatHexBytes(const BYTE* bytes, size_t count)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string text;
    text.reserve(2 * count);
    for (size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return CString(std::move(text));
}
