// The lobby program: builds the application object and runs it.
#include <QApplication>

#include "FontDatabaseWarmUp.h"
#include "GamePlazaApp.h"
#include "LobbyFirstPictures.h"
#include "PicturePrefetch.h"

int main(int argc, char** argv)
{
    // Made first so that it outlives the application object, whose
    // destructor still sends its notice through the window session.
    // No GL context is made here: the web view makes the one the engine's
    // pages share when it loads the engine, after the logon dialog shows.
    QApplication qtApplication(argc, argv);
    // fontconfig reads its configuration on a thread of its own while the
    // start-up loads the modules and the skin, before the first text.
    FontDatabaseWarmUp fonts;
    // The skin pictures decoded before the logon dialog shows, decoded on
    // worker threads meanwhile.
    PicturePrefetch pictures(LobbyFirstPicturePaths(), {});
    CGamePlazaApp application;
    return AfxWinMain(argc, argv);
}
