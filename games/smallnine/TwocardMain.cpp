// The small-nine client program (twocard10): the application object makes
// the small-nine game dialog; the frame does the rest.
#include <new>

#include <QApplication>

#include "GameClientApp.h"
#include "GameClientDlg.h"
#include "SkinPicturePrefetch.h"
#include "TwocardFirstPictures.h"

CGameFrameDlg* CGameClientApp::CreateGameDialog()
{
    return new (std::nothrow) smallnine::CGameClientDlg();
}

int main(int argc, char** argv)
{
    // Made first so that it outlives the application object.
    QApplication qtApplication(argc, argv);
    // The pictures the window loads before it is first shown, decoded
    // beside the rest of the start (the frame's, the dialog's).
    SkinPicturePrefetch pictures(smallnine::kFirstPicturesSkin, smallnine::kFirstPictures);
    CGameClientApp application;
    return AfxWinMain(argc, argv);
}
