/*
 * Seals and opens short texts with the user's key, writing into buffers the caller supplies. Both
 * methods load the key on each call, let the CipherText.h functions do the cipher work and pass
 * the result to copyOut, which delivers the whole text or an empty one.
 */
#include "XOREncrypt.h"

#include <string_view>

#include "CipherText.h"
#include "UserCipherKey.h"

namespace {

std::u16string_view viewOf(const WCHAR* text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

// Leaves `out` empty and reports the failure.
bool fail(WCHAR* out, WORD capacity)
{
    if (out && capacity > 0)
        out[0] = 0;
    return false;
}

// Copies the whole text with its terminator, or leaves `out` empty when it
// does not fit.
bool copyOut(std::u16string_view text, WCHAR* out, WORD capacity)
{
    if (!out || capacity == 0)
        return false;
    // The terminator counts: 9 characters fit a capacity of 10, and 10 do not.
    if (text.size() + 1 > capacity)
        return fail(out, capacity);
    text.copy(out, text.size());
    out[text.size()] = 0;
    return true;
}

} // namespace

bool CXOREncrypt::EncryptData(const WCHAR* plain, WCHAR* out, WORD capacity)
{
    std::u16string_view text = viewOf(plain);
    // Checked before the key is loaded, so a buffer that is too small does not cause a key file to
    // be created.
    if (SealedTextLength(text.size()) + 1 > capacity)
        return fail(out, capacity);
    auto key = LoadOrCreateUserCipherKey();
    // Drawn afresh for each call, so that sealing the same text twice does not reuse a nonce under
    // the one lasting key.
    CipherNonce nonce;
    if (!key || !FillRandom(nonce.data(), nonce.size()))
        return fail(out, capacity);
    return copyOut(SealText(*key, nonce, text), out, capacity);
}

bool CXOREncrypt::CrevasseData(const WCHAR* cipher, WCHAR* out, WORD capacity)
{
    auto key = LoadOrCreateUserCipherKey();
    auto text = key ? OpenText(*key, viewOf(cipher)) : std::nullopt;
    if (!text)
        return fail(out, capacity);
    return copyOut(*text, out, capacity);
}
