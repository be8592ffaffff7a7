// The car-emblem client program (carrowel10): the application object makes
// the car-emblem game dialog; the frame does the rest.
#include <new>

#include <QApplication>

#include "GameClientApp.h"
#include "GameClientDlg.h"
#include "SkinPicturePrefetch.h"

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
    SkinPicturePrefetch pictures(u"carrowel10", {
        u"BT_JETTON_1.bmp", u"BT_JETTON_2.bmp", u"BT_JETTON_3.bmp", u"BT_JETTON_4.bmp",
        u"BT_JETTON_5.bmp", u"BT_JETTON_6.bmp", u"BT_APPLY_BANKER.PNG", u"BT_CANCEL_BANKER.PNG",
        u"BT_BANK_GET.PNG", u"BT_BANK_STORE.PNG", u"BtListUp.bmp", u"BtListDown.bmp",
        u"BT_SCORE_MOVE_L.PNG", u"BT_SCORE_MOVE_R.PNG", u"BANK_DLG_BACK.PNG", u"btn_ok.PNG",
        u"btn_cancel.PNG", u"btn_close.PNG", u"BT_CANCEL_APPLY.PNG"});
    CGameClientApp application;
    return AfxWinMain(argc, argv);
}
