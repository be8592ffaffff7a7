#include "ServerListEnvironment.h"

#include "IniFile.h"
#include "WinFileInfo.h"

#include "ClientText.h"
#include "ProgramFileName.h"
#include "ServerListManager.h"

ServerListEnvironment ProgramFolderEnvironment()
{
    ServerListEnvironment environment;
    environment.isProgramInstalled = [](const WCHAR* programFile) {
        if (!IsNameInsideProgramFolder(programFile))
            return false;
        CString path = CINIFile::GetAppPath() + programFile;
        CWinFileInfo file;
        return file.OpenWinFile(path);
    };
    CINIFile lobbyIni(CINIFile::GetAppPath() + u"jolvogame.ini");
    environment.showOnlineCount = lobbyIni.GetKeyVal(u"System", u"SHOW_ONLINE_COUNT", 1) != 0;
    environment.clientText = [](const WCHAR* key, const WCHAR* builtInText) {
        return GetClientText(key, builtInText);
    };
    return environment;
}

// The lobby's own model is built on the program folder; it lives here so
// that code which injects its environment does not pull in the file and
// INI access.
CServerListManager::CServerListManager()
    : CServerListManager(ProgramFolderEnvironment())
{
}
