// The per-user key of the text cipher: 32 random bytes in the file
// "cipher.key" of the user's configuration folder, mode 0600, made on
// first use. Every program of the suite run by the same user shares it.
#pragma once

#include <optional>

#include "CipherText.h"

// The key, created when there is none yet; nothing when the folder cannot
// be made or the file is not a 32-byte key (a damaged key file is left as
// it is: texts sealed with the old key could not be opened in any case, and
// replacing it silently would hide the damage).
std::optional<CipherKey> LoadOrCreateUserCipherKey();

// Random bytes from the system's generator; false when it fails.
bool FillRandom(void* buffer, size_t size);
