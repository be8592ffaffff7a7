// The phone verification service's reply: a short text whose lines, joined
// without separators and trimmed, are the result code. A reply that cannot
// be a result (too long, a NUL inside, not text in the system code page) is
// refused and the worker that asked ends quietly.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "CString.h"

constexpr std::size_t kMaxPhoneReplyBytes = 4096;

std::optional<CString> ReadPhoneResult(std::string_view reply);

// What the codes mean: 0 the player must confirm (after the query) or has
// confirmed (after the check); 101 the request document was malformed; 102
// no code was sent to the phone; 103 the code was wrong.
enum class PhoneResult { Confirm, BadDocument, NoCodeSent, CheckFailed, Other };
PhoneResult ClassifyPhoneResult(const CString& result);
