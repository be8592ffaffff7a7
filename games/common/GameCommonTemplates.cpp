/*
 * Describes three dialog layouts in code and registers each under its id. The shared dialogs call
 * RegisterGameCommonTemplates from their constructors, so the layouts are in place before a window
 * is created from them. The OK, cancel and close buttons are absent from the layouts, as they are
 * made at run time.
 */
#include "GameCommonTemplates.h"

#include "ControlMessages.h"
#include "CListCtrl.h"
#include "DialogConstants.h"
#include "DialogTemplate.h"
#include "WindowStyles.h"

namespace {

DialogTemplate BankTemplate()
{
    DialogTemplate layout;
    layout.style = WS_POPUP | DS_SETFONT;
    layout.width = 246;
    layout.height = 150;
    // Each RECT is written as left, top, left + width, top + height: the amount edit spans 102 to
    // 177 across and 54 to 67 down. ES_NUMBER keeps typed input to digits.
    layout.items = {
        {u"Button", IDC_BANK_DEPOSIT, u"存", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, RECT{61, 87, 61 + 24, 87 + 10}},
        {u"Button", IDC_BANK_WITHDRAW, u"取", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, RECT{157, 87, 157 + 24, 87 + 10}},
        {u"Edit", IDC_BANK_AMOUNT, u"", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, 0,
         RECT{102, 54, 102 + 75, 54 + 13}},
        {u"Edit", IDC_BANK_PASSWORD, u"", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, 0,
         RECT{102, 68, 102 + 75, 68 + 12}},
    };
    return layout;
}

DialogTemplate SettingsTemplate()
{
    DialogTemplate layout;
    layout.style = WS_POPUP | DS_SETFONT;
    layout.width = 186;
    layout.height = 95;
    layout.items = {
        {u"Button", IDC_SET_GAME_SOUND, u"启用游戏音效", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0,
         RECT{69, 31, 69 + 64, 31 + 10}},
        {u"Button", IDC_SET_MUSIC, u"启用背景音效", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0,
         RECT{69, 51, 69 + 64, 51 + 10}},
    };
    return layout;
}

DialogTemplate ApplicantTemplate()
{
    DialogTemplate layout;
    layout.style = WS_CHILD | DS_SETFONT;
    layout.width = 328;
    layout.height = 105;
    layout.faceName = u"Arial";
    layout.pointSize = 9;
    layout.items = {
        {u"SysListView32", IDC_APPLY_LIST, u"", WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, 0,
         RECT{0, 0, 327, 105}},
    };
    return layout;
}

}

void RegisterGameCommonTemplates()
{
    // Several constructors lead here; the lookup keeps the first registration of an id, so
    // repeated calls change nothing.
    if (!FindDialogTemplate(IDD_GAME_BANK))
        RegisterDialogTemplate(IDD_GAME_BANK, BankTemplate());
    if (!FindDialogTemplate(IDD_GAME_SET))
        RegisterDialogTemplate(IDD_GAME_SET, SettingsTemplate());
    if (!FindDialogTemplate(IDD_APPLY_USER))
        RegisterDialogTemplate(IDD_APPLY_USER, ApplicantTemplate());
}
