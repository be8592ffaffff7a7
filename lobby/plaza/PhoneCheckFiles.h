// The reply files of the phone verification in the program folder: each
// worker first deletes "TEMP1.XML"; the reply is written to the first file
// of its pair and copied line by line to the second, whose text gives the
// result. Each file is written whole into a temporary file of the same
// folder and then renamed over the old one, so a reader never sees half a
// reply and a link planted under a reply's name is replaced, not followed.
// Several workers may store replies at once: each takes its result from the
// copy it wrote itself, never from a file another worker may have replaced.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "CString.h"

struct PhoneReplyFileNames {
    const char* first;
    const char* second;
};
inline constexpr PhoneReplyFileNames kPhoneQueryFiles {"PHONE1.XML", "PHONE.XML"};
inline constexpr PhoneReplyFileNames kPhoneCheckFiles {"PHONECHECK1.XML", "PHONECHECK.XML"};

void DeleteStaleTempReply(const std::filesystem::path& folder);

struct StoredPhoneReply {
    enum class State { FirstNotWritten, SecondNotWritten, Stored } state = State::FirstNotWritten;
    // Stored: the result code; nothing when the reply is malformed.
    std::optional<CString> result;
};

StoredPhoneReply StorePhoneReply(const std::filesystem::path& folder, const PhoneReplyFileNames& names,
                                 std::string_view reply);
