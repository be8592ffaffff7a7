// The small-nine client program (twocard10): the application object makes
// the small-nine game dialog; the frame does the rest.
#include <new>

#include <QApplication>

#include "GameClientApp.h"
#include "GameClientDlg.h"
#include "SkinPicturePrefetch.h"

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
    SkinPicturePrefetch pictures(u"smallnine10", {
        u"GAME_CARD.png", u"SCORE_R.PNG", u"ShunMen.PNG", u"DaoMen.PNG", u"DuiMen.PNG",
        u"AllLoseFrame.PNG", u"ScoreInfo.png", u"Scoretip.png", u"Hand.PNG", u"1000.bmp", u"1W.bmp",
        u"10W.bmp", u"100W.bmp", u"500W.bmp", u"1000W.bmp", u"BT_APPLY_BANKER.PNG",
        u"BT_CANCEL_BANKER.PNG", u"BackSoundC.PNG", u"BT_SCORE_MOVE_L.bmp", u"BT_SCORE_MOVE_R.bmp",
        u"AutoShowCard.bmp", u"ManualShowCard.bmp", u"BT_BANK.bmp", u"BtListUp.bmp",
        u"BtListDown.bmp", u"BANK_DLG_BACK.PNG", u"btn_ok.PNG", u"btn_cancel.PNG", u"btn_close.PNG",
        u"BT_CANCEL_APPLY.PNG"});
    CGameClientApp application;
    return AfxWinMain(argc, argv);
}
