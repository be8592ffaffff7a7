// The server list names each game's program relative to the program folder.
// The name comes from the server, so before the lobby opens or starts the
// file it makes sure the name cannot reach outside that folder.
#pragma once

#include "WinTypes.h"

// True when the name is not empty, not absolute (no leading separator, no
// drive letter) and has no ".." component; both separators count.
bool IsNameInsideProgramFolder(const WCHAR* programFile);
