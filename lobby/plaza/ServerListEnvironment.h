// What the server list model takes from outside: whether a game's program
// is installed, the show-online switch and the client texts. The program
// folder provides them in the lobby; tests give their own.
#pragma once

#include <functional>

#include "CString.h"
#include "WinTypes.h"

struct ServerListEnvironment {
    // True when the program file, named relative to the program folder,
    // exists and can be opened.
    std::function<bool(const WCHAR* programFile)> isProgramInstalled;
    // SHOW_ONLINE_COUNT of section System of jolvogame.ini.
    bool showOnlineCount = true;
    // A client text by key with its built-in text as default.
    std::function<CString(const WCHAR* key, const WCHAR* builtInText)> clientText;
};

// The lobby's environment: the installed test opens the file in the program
// folder (a name that is absolute or climbs out of the folder is never
// installed), the switch is read from jolvogame.ini now, and the texts come
// from Images\PlatformClient.ini.
ServerListEnvironment ProgramFolderEnvironment();

