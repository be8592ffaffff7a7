// Arbitrary registry texts given to the decipher step: anything but an
// intact sealed text must be refused; and the input, read as a text, must
// seal and open again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CipherText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0)
            break;
        text += unit;
    }
    CipherKey key{};
    key[3] = 0x5A;
    OpenText(key, text);

    CipherNonce nonce{};
    for (size_t i = 0; i < nonce.size() && i < size; ++i)
        nonce[i] = data[i];
    std::u16string sealed = SealText(key, nonce, text);
    if (sealed.size() != SealedTextLength(text.size()) || OpenText(key, sealed) != text)
        std::abort();
    return 0;
}
