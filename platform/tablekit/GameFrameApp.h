// CGameFrameApp: the game client's application base. Made in main() right
// after the Qt application object, it has the font database filled on a
// thread of its own meanwhile (FontDatabaseWarmUp). Its start-up joins
// the suite session, reads the room token from the command line, opens the
// room's shared block, asks the game for its dialog (CreateGameDialog),
// builds the game window and links it to the room. A client started without
// a valid token, or whose room is gone, tells the player so and ends with a
// non-zero exit code.
#pragma once

#include "CWinApp.h"
#include "FontDatabaseWarmUp.h"

class CGameFrameDlg;

// Exit codes of a client that could not start.
constexpr int kExitNoRoomToken = 2;
constexpr int kExitNoRoom = 3;
constexpr int kExitNoDialog = 4;

class CGameFrameApp : public CWinApp {
public:
    CGameFrameApp();
    ~CGameFrameApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The game's dialog, newly made; null on failure.
    virtual CGameFrameDlg* CreateGameDialog() = 0;

protected:
    CGameFrameDlg* m_pGameFrame = nullptr;

private:
    bool Refuse(LPCTSTR text, int exitCode);
    int m_startFailure = 0;
    FontDatabaseWarmUp m_fonts;
};
