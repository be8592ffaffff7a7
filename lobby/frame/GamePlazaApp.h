// CGamePlazaApp: the lobby's application object. It runs the start-up
// (platform set-up, scroll-bar redirection, skin attributes, options, the
// global units with their four component interfaces, the main frame) and
// the matching shut-down, and tells the separate flash-game platform
// program, when the lobby's jolvogame.ini asks for it, that the lobby starts
// and ends.
#pragma once

#include "CSkinRecordFile.h"
#include "CString.h"
#include "CWinApp.h"

// The window class of the lobby's main frame.
inline constexpr WCHAR kPlazaFrameClass[] = u"JolvoGamePlaza";
// The instant-messaging program's window, closed when the lobby exits.
inline constexpr WCHAR kMessengerWindowClass[] = u"Miranda";
inline constexpr WCHAR kMessengerWindowTitle[] = u"好友系统";
// The flash-game platform program, started from the program folder only.
inline constexpr WCHAR kFlashPlatformProgram[] = u"sparkplay.exe";

class CGamePlazaApp : public CWinApp {
public:
    // Reads FLASH_PLATFORM of jolvogame.ini beside the running program
    // (missing counts as on). When on, starts the platform program from the
    // program folder, hidden, and sends notice 4 to its window if one is
    // there right now. Opens the program's window session first, since the
    // platform's window belongs to another program of the session.
    CGamePlazaApp();
    // Sends notice 5 to the platform's window when the switch is on and the
    // window exists.
    ~CGamePlazaApp() override;

    // The start-up; FALSE, after the one start-up message, when a component
    // interface cannot be made (no frame is made then).
    BOOL InitInstance() override;
    // Closes the instant-messaging window, takes the wait window down,
    // removes the scroll-bar redirection, then the base's exit.
    int ExitInstance() override;

    int GetFlashPlatformSwitch() const { return m_nFlashPlatform; }

private:
    CSkinRecordFile m_SkinRecordFile;
    int m_nFlashPlatform = 0;
};
