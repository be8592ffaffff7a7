/*
 * Registers an empty 160 by 80 popup template under the dialog's id and creates the modeless
 * window by that id.
 */
#include "BankerRoundsDlg.h"

#include "DialogConstants.h"
#include "DialogTemplate.h"
#include "WindowStyles.h"

namespace smallnine {

namespace {

void RegisterBankerRoundsTemplate()
{
    // Every construction comes through here, so a template registered earlier is kept.
    if (FindDialogTemplate(IDD_BANKER_ROUNDS))
        return;
    DialogTemplate layout;
    layout.style = WS_POPUP | DS_SETFONT;
    layout.width = 160;
    layout.height = 80;
    RegisterDialogTemplate(IDD_BANKER_ROUNDS, layout);
}

} // namespace

CBankerRoundsDlg::CBankerRoundsDlg(CWnd* parent) : CDialog(IDD_BANKER_ROUNDS, parent)
{
    RegisterBankerRoundsTemplate();
}

CBankerRoundsDlg::~CBankerRoundsDlg()
{
    // Runs before the base destructor.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CBankerRoundsDlg::Create(CWnd* parent)
{
    return CDialog::Create(IDD_BANKER_ROUNDS, parent);
}

} // namespace smallnine
