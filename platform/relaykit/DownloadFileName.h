// The check on a download's file name, which comes from server data: it
// must name a file inside the download folder.
#pragma once

#include <string_view>

// False for an empty name, "." or "..", and any name holding a path
// separator (either slash), a NUL or another control character.
bool IsSafeDownloadFileName(std::u16string_view name);
