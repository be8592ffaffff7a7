// The bull-hand client program (torvane10): the application object makes
// the bull-hand game dialog; the frame does the rest.
#include <new>

#include <QApplication>

#include "GameClientApp.h"
#include "GameClientDlg.h"
#include "SkinPicturePrefetch.h"

CGameFrameDlg* CGameClientApp::CreateGameDialog()
{
    return new (std::nothrow) bullhand::CGameClientDlg();
}

int main(int argc, char** argv)
{
    // Made first so that it outlives the application object.
    QApplication qtApplication(argc, argv);
    // The pictures the window loads before it is first shown, decoded
    // beside the rest of the start (the frame's, the dialog's).
    SkinPicturePrefetch pictures(u"torvane10", {
        u"GAME_CARD.png", u"WIN_FLAGS.PNG", u"Hand.PNG", u"BackSoundC.PNG", u"100.bmp", u"1000.bmp",
        u"1W.bmp", u"10W.bmp", u"50W.bmp", u"100W.bmp", u"500W.bmp", u"1000W.bmp",
        u"BT_APPLY_BANKER.PNG", u"BT_CANCEL_BANKER.PNG", u"BT_SCORE_MOVE_L.PNG",
        u"BT_SCORE_MOVE_R.PNG", u"AutoShowCard.PNG", u"ManualShowCard.PNG", u"BT_KeepUseCard.PNG",
        u"BtListUp.bmp", u"BtListDown.bmp", u"BT_BANK.PNG", u"BANK_DLG_BACK.PNG", u"btn_ok.PNG",
        u"btn_cancel.PNG", u"btn_close.PNG", u"BT_CANCEL_APPLY.PNG"});
    CGameClientApp application;
    return AfxWinMain(argc, argv);
}
