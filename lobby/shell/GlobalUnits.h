// CGlobalUnits: the lobby's one global state: the logged-on user, the web
// base address, the lobby version, the program and skin folders, the money
// and score names, the server list model and the four component interfaces
// the lobby creates at start-up.
#pragma once

#include "ComponentLoaders.h"
#include "CString.h"
#include "LobbyUser.h"
#include "MachineSerial.h"
#include "ServerListManager.h"
#include "WinTypes.h"
#include "WindowHandle.h"

// The web base address until a logon reply brings the real one. The
// reserved ".invalid" domain never resolves, so nothing is fetched from it.
inline constexpr WCHAR kDefaultWebAddress[] = u"http://hall.invalid";

constexpr int kWebAddressSize = 32;
constexpr int kMoneyNameSize = 16;

class CGlobalUnits {
public:
    // Reads jolvogame.ini beside the running program.
    CGlobalUnits();
    // The same for the given program file; the folders and files the units
    // use are taken from its folder.
    explicit CGlobalUnits(const CString& programFile);
    CGlobalUnits(const CGlobalUnits&) = delete;
    CGlobalUnits& operator=(const CGlobalUnits&) = delete;
    // Releases and unloads the companion, download, rank and user-face
    // interfaces, in that order.
    virtual ~CGlobalUnits();

    // Makes the program folder the current folder, forms the skin folder,
    // creates the user-face, download, companion and rank interfaces in that
    // order (the first failure ends it with false; those made stay), has the
    // companion store read its file and reads the money and score names.
    bool Initialise();

    const WCHAR* GetMoneyName() const { return m_szMoneyName; }
    CString GetScoreName() const { return m_strScoreName; }
    // Keeps at most 31 characters of the text.
    const WCHAR* SetWebAddress(const WCHAR* address);
    const WCHAR* GetWebAddress() const { return m_szWebAddress; }
    DWORD GetPlazaVersion() const { return m_dwPlazaVersion; }
    const WCHAR* GetProgramFolder() const { return m_szProgramFolder; }
    const WCHAR* GetSkinFolder() const { return m_szSkinFolder; }
    const CString& GetDownloadAddress() const { return m_strDownloadAddress; }
    void BuildMachineSerial(char (&buffer)[kMachineSerialSize]) const;

    // Registers Alt + the key's low byte as the window's system-wide hot key
    // under `id` (replacing what that id held); true when the desktop took it.
    bool RegisterAltHotKey(HWND window, int id, UINT key);
    // Forgets the logged-on player's web cookies. The lobby's web panes hand
    // their pages to the desktop's browser, so the lobby keeps no cookie
    // store of its own and never puts the player's account into one: there
    // is nothing to clear here, and the browser's own cookies are the
    // user's. Always true.
    bool ClearWebCookies();

    tagLobbyUser& GetUserRecord() { return m_UserData; }
    const tagLobbyUser& GetUserRecord() const { return m_UserData; }
    // Someone is logged on when the user record has a user id.
    bool IsLoggedOn() const;
    CServerListManager& GetServerListManager() { return m_ServerListManager; }

    IUserFaceRes* GetUserFaceRes() const { return m_UserFaceResHelper.GetInterface(); }
    IGameRankManager* GetGameRankManager() const { return m_GameRankManagerHelper.GetInterface(); }
    IDownLoadService* GetDownLoadService() const { return m_DownLoadServiceHelper.GetInterface(); }
    ICompanionManager* GetCompanionManager() const { return m_CompanionManagerHelper.GetInterface(); }

private:
    CString m_programFile;
    WCHAR m_szWebAddress[kWebAddressSize] = {};
    tagLobbyUser m_UserData{};
    WCHAR m_szMoneyName[kMoneyNameSize] = {};
    CString m_strScoreName;
    DWORD m_dwPlazaVersion = 0;
    WCHAR m_szSkinFolder[MAX_PATH] = {};
    WCHAR m_szProgramFolder[MAX_PATH] = {};
    CServerListManager m_ServerListManager;
    CString m_strDownloadAddress;
    CUserFaceResHelper m_UserFaceResHelper;
    CGameRankManagerHelper m_GameRankManagerHelper;
    CDownLoadServiceHelper m_DownLoadServiceHelper;
    CCompanionManagerHelper m_CompanionManagerHelper;
};

// The room's rule byte: bit 0 and bit 2 of the word.
constexpr bool TestRuleBit0(DWORD word) { return (word & 0x1) != 0; }
constexpr bool TestRuleBit2(DWORD word) { return (word & 0x4) != 0; }
