// The lobby's user-visible texts by key ("STR12") from section CLIENT_SIDE
// of Images\PlatformClient.ini in the program folder, with the caller's
// built-in text as default, so an operator can reword the client.
#pragma once

#include "CString.h"

// A missing file, section or key yields the built-in text. The file is read
// anew on every call, so an edited file takes effect at once.
CString GetClientText(const WCHAR* key, const WCHAR* builtInText);
