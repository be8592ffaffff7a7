// CGameClientApp: the application object of a game client. Each client
// program defines one global instance and its CreateGameDialog, which makes
// that program's CGameClientDlg (null when it cannot be made).
#pragma once

#include "GameFrameApp.h"

class CGameClientApp : public CGameFrameApp {
public:
    CGameFrameDlg* CreateGameDialog() override;
};
