/*
 * Builds the options dialog's layout in memory and carries two on/off settings between its check
 * boxes and the object's fields. Opening the dialog copies the fields into the boxes and OK copies
 * the boxes back, so a caller sets the fields before showing it and reads them afterwards.
 */
#include "GameOption.h"

#include "ControlIds.h"
#include "ControlMessages.h"
#include "DataExchange.h"
#include "DialogConstants.h"
#include "DialogTemplate.h"
#include "WindowStyles.h"

namespace mahjong {

namespace {
constexpr int kSoundBox = 1002;
constexpr int kLookonBox = 1000;

RECT At(int x, int y, int width, int height)
{
    // RECT stores edges, not sizes: At(26, 75, 46, 13) gives left 26, top 75, right 72 and bottom
    // 88.
    return RECT {x, y, x + width, y + height};
}
} // namespace

void RegisterOptionsTemplate()
{
    if (FindDialogTemplate(kOptionsTemplateId))
        return;
    DialogTemplate layout;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME;
    layout.width = 169;
    layout.height = 94;
    layout.faceName = u"宋体";
    layout.pointSize = 9;
    layout.items = {
        {u"Button", IDOK, u"确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, At(26, 75, 46, 13)},
        {u"Button", IDCANCEL, u"取消", WS_VISIBLE | WS_TABSTOP, 0, At(95, 75, 46, 13)},
        {u"Button", UINT(kSoundBox), u"允许声音效果", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, At(79, 36, 64, 10)},
        {u"Button", UINT(kLookonBox), u"允许旁观", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, At(79, 48, 48, 10)},
        {u"Button", UINT(-1), u"常规配置", WS_VISIBLE | BS_GROUPBOX, 0, At(17, 24, 134, 36)},
        {u"Static", UINT(-1), u"#128", WS_VISIBLE | SS_ICON, 0, At(32, 35, 21, 21)},
    };
    RegisterDialogTemplate(kOptionsTemplateId, layout);
}

CGameOption::CGameOption(CWnd* parent) : CSkinDialogEx(kOptionsTemplateId, parent)
{
    // The base class was handed just the id; the template behind it has to be registered before
    // the dialog is shown.
    RegisterOptionsTemplate();
}

CGameOption::~CGameOption() = default;

void CGameOption::DoDataExchange(CDataExchange* exchange)
{
    CSkinDialogEx::DoDataExchange(exchange);
    DDX_Control(exchange, IDOK, m_ok);
    DDX_Control(exchange, IDCANCEL, m_cancel);
}

BOOL CGameOption::OnInitDialog()
{
    CSkinDialogEx::OnInitDialog();
    SetWindowText(u"游戏配置");
    // A field value other than 1 shows as unchecked.
    CheckDlgButton(kLookonBox, m_allowLookon == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kSoundBox, m_sound == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CGameOption::OnOK()
{
    // The boxes are read before the base OnOK ends the dialog. Cancelling skips this method, so
    // the fields keep their old values.
    m_allowLookon = IsDlgButtonChecked(kLookonBox) == BST_CHECKED ? 1 : 0;
    m_sound = IsDlgButtonChecked(kSoundBox) == BST_CHECKED ? 1 : 0;
    CSkinDialogEx::OnOK();
}

} // namespace mahjong
