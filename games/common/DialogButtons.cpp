/*
 * Makes a dialog's three picture buttons, loads their pictures and places them along its edges.
 */
#include "DialogButtons.h"

#include "GameCommonTemplates.h"
#include "Global.h"
#include "WindowStyles.h"

void DialogButtons::Create(CWnd* dialog, const CString& skinFolder)
{
    const CRect none(0, 0, 0, 0);
    ok.Create(u"", WS_CHILD | WS_VISIBLE, none, dialog, IDC_DLG_OK);
    cancel.Create(u"", WS_CHILD | WS_VISIBLE, none, dialog, IDC_DLG_CANCEL);
    close.Create(u"", WS_CHILD | WS_VISIBLE, none, dialog, IDC_DLG_CLOSE);
    ok.SetButtonImage((skinFolder + u"btn_ok.PNG").GetString(), false);
    cancel.SetButtonImage((skinFolder + u"btn_cancel.PNG").GetString(), false);
    close.SetButtonImage((skinFolder + u"btn_close.PNG").GetString(), false);

    // The buttons start with empty rectangles, so their sizes are read only after the pictures are
    // set; reading them earlier would give 0.
    CRect client;
    dialog->GetClientRect(&client);
    CRect cancelSize;
    cancel.GetClientRect(&cancelSize);
    CRect okSize;
    ok.GetClientRect(&okSize);
    CRect closeSize;
    close.GetClientRect(&closeSize);
    const int b = cancelSize.Width();
    const int c = cancelSize.Height();
    // Uses the cancel button's height, so both buttons share a top edge: in a client 300 high with
    // a cancel button 30 high, that is 260.
    ok.MoveWindow(10, client.Height() - c - 10, okSize.Width(), okSize.Height());
    cancel.MoveWindow(client.Width() - b - 10, client.Height() - c - 10, b, c);
    close.MoveWindow(client.Width() - closeSize.Width(), 0, closeSize.Width(), closeSize.Height());
}

CString GameSkinFolder(const WCHAR* skinKey)
{
    return CGlobal::instance().GetGameSkinPath(skinKey);
}
