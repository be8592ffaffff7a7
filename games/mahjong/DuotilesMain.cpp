// The mahjong client program (duotiles12): the application object makes the
// mahjong game dialog; the frame does the rest.
#include <new>

#include <QApplication>

#include "GameClientApp.h"
#include "GameClientDlg.h"
#include "SkinPicturePrefetch.h"

CGameFrameDlg* CGameClientApp::CreateGameDialog()
{
    return new (std::nothrow) mahjong::CGameClientDlg();
}

int main(int argc, char** argv)
{
    // Made first so that it outlives the application object.
    QApplication qtApplication(argc, argv);
    // The pictures the window loads before it is first shown, decoded
    // beside the rest of the start (the frame's, the dialog's).
    SkinPicturePrefetch pictures(u"duotiles12", {
        u"GAME_SCORE_FLAG.png", u"ACTIONANI.png", u"DISC.png", u"GAME_SCORE.bmp", u"closescore.bmp",
        u"ting.bmp", u"giveup.bmp", u"hu.bmp", u"btn_chips.bmp", u"btn_start.bmp", u"btn_leave.bmp",
        u"START_TRUSTEE.bmp", u"CARD_USER_BOTTOM.bmp", u"CARD_TABLE_TOP.bmp",
        u"CARD_TABLE_LEFT.bmp", u"CARD_TABLE_RIGHT.bmp", u"CARD_TABLE_BOTTOM.bmp"});
    CGameClientApp application;
    return AfxWinMain(argc, argv);
}
