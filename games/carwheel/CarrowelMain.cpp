// The car-emblem client program (carrowel10): the application object makes
// the car-emblem game dialog; the frame does the rest.
#include <new>

#include <QApplication>

#include "GameClientApp.h"
#include "GameClientDlg.h"
#include "SkinPicturePrefetch.h"
#include "CarrowelFirstPictures.h"

CGameFrameDlg* CGameClientApp::CreateGameDialog()
{
    return new (std::nothrow) carwheel::CGameClientDlg();
}

int main(int argc, char** argv)
{
    // Made first so that it outlives the application object.
    QApplication qtApplication(argc, argv);
    // The pictures the window loads before it is first shown, decoded
    // beside the rest of the start (the frame's, the dialog's).
    SkinPicturePrefetch pictures(carwheel::kFirstPicturesSkin, carwheel::kFirstPictures);
    CGameClientApp application;
    return AfxWinMain(argc, argv);
}
