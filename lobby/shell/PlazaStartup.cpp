/*
 * Prepares the lobby's start: seeds the random generator, sets the registry key, loads the options
 * and then initialises the units, whose failure alone stops the start. Separate readers fetch
 * start switches from the ini file.
 */
#include "PlazaStartup.h"

#include "ClientText.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"

#include "CrtRandom.h"
#include "IniFile.h"
#include "Profile.h"
#include "TickCount.h"

namespace {

// The file name is appended directly, so programFolder must end with a path separator.
int ReadSystemSwitch(const CString& programFolder, const WCHAR* key, int defaultValue)
{
    CINIFile lobbyIni(programFolder + u"jolvogame.ini", 256);
    return lobbyIni.GetKeyVal(u"System", key, defaultValue);
}

}

bool RunPlazaStartup(CGlobalOption& options, CGlobalUnits& units, CString& failureText)
{
    CrtSrand(GetTickCount());
    SetRegistryKey(kPlazaRegistryKey);
    options.Load();
    if (!units.Initialise()) {
        // The text is set only on failure; after success the caller's string is unchanged.
        failureText = GetClientText(u"STR50", u"游戏广场初始化失败，程序即将退出！");
        return false;
    }
    return true;
}

int ReadFlashPlatformSwitch(const CString& programFolder)
{
    return ReadSystemSwitch(programFolder, u"FLASH_PLATFORM", 1);
}

bool ReadShowLogonFirst(const CString& programFolder)
{
    return ReadSystemSwitch(programFolder, u"SHOW_LOGON_FIRST", 0) != 0;
}

FlashPlatformNotice MakeFlashPlatformNotice(FlashPlatformNoticeCode code)
{
    FlashPlatformNotice notice;
    notice.dataWord = static_cast<DWORD>(code);
    return notice;
}
