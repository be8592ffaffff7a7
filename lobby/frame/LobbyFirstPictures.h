// The Hall skin's pictures that the lobby decodes before its logon dialog
// shows, in the order it decodes them: the splitter's bar
// (SkinSplitterMy.cpp), the frame's tintable pictures (GameFramePaint.cpp)
// and the logon dialog's background, whose shape the dialog takes
// (DlgLogon.cpp). The lobby's main() has them decoded ahead on worker
// threads while the rest of the start goes on (PicturePrefetch); the
// windows' own loads then take them decoded, or wait for a decode under way.
#pragma once

#include <vector>

#include "CString.h"
#include "Global.h"

constexpr const char16_t* kLobbyFirstPictures[] = {
    u"SPLITTER_VOR.bmp",       u"GMLIST/FRAME_TL.bmp",   u"GMLIST/FRAME_TM.bmp",
    u"GMLIST/FRAME_TR.bmp",    u"GMLIST/FRAME_L.bmp",    u"GMLIST/FRAME_R.bmp",
    u"GMLIST/hallmyself.bmp",  u"GMLIST/GAMELIST_TR.bmp", u"loginbg.png",
};

inline std::vector<CString> LobbyFirstPicturePaths()
{
    const CString folder = CGlobal::instance().GetGameSkinPath(u"Hall");
    std::vector<CString> paths;
    for (const char16_t* file : kLobbyFirstPictures)
        paths.push_back(folder + file);
    return paths;
}
