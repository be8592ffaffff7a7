/*
 * Builds the lobby's shared state in two steps. The constructor reads the version and download
 * address and sets a default web address; Initialise then fills in the folders, loads the
 * components and reads the display names. Until Initialise runs, the folder and name getters
 * return empty text.
 */
#include "GlobalUnits.h"

#include "ProgramFolder.h"

#include "FilePaths.h"
#include "Global.h"
#include "HotKeys.h"
#include "IniFile.h"
#include "WebCookies.h"

namespace {

CString LobbyIniPath(const CString& programFolder)
{
    return programFolder + u"jolvogame.ini";
}

}

CGlobalUnits::CGlobalUnits() : CGlobalUnits(GetProgramPath()) {}

CGlobalUnits::CGlobalUnits(const CString& programFile) : m_programFile(programFile)
{
    // The folder comes from the parameter because m_szProgramFolder is not filled until
    // Initialise.
    CINIFile lobbyIni(LobbyIniPath(ProgramFolderOf(programFile)), 256);
    const int mainVersion = lobbyIni.GetKeyVal(u"System", u"MAIN_VERSION", 9);
    const int subVersion = lobbyIni.GetKeyVal(u"System", u"SUB_VERSION", 0);
    m_strDownloadAddress = lobbyIni.GetKeyVal(u"System", u"DOWNLOAD_URL", u"");
    // Main version in the high word, sub version in the low: 9 and 0 give 0x00090000. The WORD
    // casts keep a negative sub version from spilling into the main half.
    m_dwPlazaVersion = (DWORD(WORD(mainVersion)) << 16) | WORD(subVersion);
    WideCopy(m_szWebAddress, kWebAddressSize, kDefaultWebAddress);
}

CGlobalUnits::~CGlobalUnits() = default;

bool CGlobalUnits::Initialise()
{
    WideCopy(m_szProgramFolder, MAX_PATH, ProgramFolderOf(m_programFile).GetString());
    SetCurrentDirectory(m_szProgramFolder);
    WideCopy(m_szSkinFolder, MAX_PATH, SkinFolderOf(m_szProgramFolder).GetString());

    // The || chain stops at the first failure, so the companion call below runs only with all four
    // components loaded.
    if (!m_UserFaceResHelper.LoadComponent() || !m_DownLoadServiceHelper.LoadComponent()
        || !m_CompanionManagerHelper.LoadComponent() || !m_GameRankManagerHelper.LoadComponent())
        return false;

    m_CompanionManagerHelper->ReadCompanionFile();

    CINIFile skinIni(CString(m_szProgramFolder) + u"Images\\skin.ini", 256);
    const CString moneyName = skinIni.GetKeyVal(u"CONFIG", u"MONEY_NAME", u"游戏币");
    WideCopy(m_szMoneyName, kMoneyNameSize, moneyName.GetString());
    m_strScoreName = skinIni.GetKeyVal(u"CONFIG", u"SCORE_NAME", u"积分");
    return true;
}

const WCHAR* CGlobalUnits::SetWebAddress(const WCHAR* address)
{
    WideCopy(m_szWebAddress, kWebAddressSize, address);
    return m_szWebAddress;
}

void CGlobalUnits::BuildMachineSerial(char (&buffer)[kMachineSerialSize]) const
{
    ::BuildMachineSerial(buffer);
}

bool CGlobalUnits::IsLoggedOn() const
{
    return m_UserData.userId != 0;
}

bool CGlobalUnits::RegisterAltHotKey(HWND window, int id, UINT key)
{
    // Only the low byte counts as the key: 0x0451 registers Alt + 0x51, and the high byte is
    // dropped.
    return RegisterHotKey(window, id, MOD_ALT, LOBYTE(key)) != FALSE;
}

bool CGlobalUnits::ClearWebCookies()
{
    // The logon cookies of the common services' web base address (at most
    // 254 characters of it), in the web view's own profile; true only when
    // the profile took them.
    return ClearHallWebCookies(CGlobal::instance().GetWebBaseAddress().Left(254));
}
