// The gem-symbol client program (pellucine10): the application object makes
// the gem-symbol game dialog; the frame does the rest.
#include <new>

#include <QApplication>

#include "GameClientApp.h"
#include "GameClientDlg.h"
#include "SkinPicturePrefetch.h"

CGameFrameDlg* CGameClientApp::CreateGameDialog()
{
    return new (std::nothrow) gems::CGameClientDlg();
}

int main(int argc, char** argv)
{
    // Made first so that it outlives the application object.
    QApplication qtApplication(argc, argv);
    // The pictures the window loads before it is first shown, decoded
    // beside the rest of the start (the frame's, the dialog's).
    SkinPicturePrefetch pictures(u"pellucine10", {
        u"JETTON.png", u"CHANGE_1.PNG", u"CHANGE_3.PNG", u"CHANGE_2.PNG", u"CHANGE_4.PNG",
        u"touming.png", u"Gold.PNG", u"元素1.png", u"元素2.png", u"元素3.png", u"元素4.png", u"元素5.png",
        u"元素6.png", u"元素7.png", u"元素8.png", u"元素9.png", u"元素10.png", u"元素11.png",
        u"BT_JETTON_1.bmp", u"BT_JETTON_2.bmp", u"BT_JETTON_3.bmp", u"BT_JETTON_4.bmp",
        u"BT_JETTON_5.bmp", u"BT_JETTON_6.bmp", u"BT_JETTON_7.bmp", u"BT_JETTON_8.bmp",
        u"BT_JETTON_ALL.png", u"fll1.PNG", u"fll2.PNG", u"fll3.PNG", u"bc1.PNG", u"bc2.PNG",
        u"bc3.PNG", u"bm1.PNG", u"bm2.PNG", u"LEAVE.PNG", u"SET.PNG", u"CANCEL.PNG"});
    CGameClientApp application;
    return AfxWinMain(argc, argv);
}
