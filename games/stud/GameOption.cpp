/*
 * Runs the small options dialog with its two check boxes, for sound and for onlookers. The
 * template is built in code and registered before the base class needs it. The two flags carry the
 * values: the caller sets them before the dialog opens, OnInitDialog copies them to the boxes and
 * OnOK copies them back, so cancelling leaves them as they were.
 */
#include "GameOption.h"

#include "ControlMessages.h"
#include "DialogConstants.h"
#include "DialogTemplate.h"
#include "DrawingConstants.h"
#include "Global.h"
#include "WindowStyles.h"

namespace stud {

namespace {

// A colour reference holds blue in the high byte, so this is red 0x21, green 0x29, blue 0x46: a
// dark blue.
constexpr COLORREF kGround = 0x462921;

void RegisterOptionTemplate()
{
    // Later dialogs find the template already registered and skip the work.
    if (FindDialogTemplate(IDD_STUD_OPTION))
        return;
    DialogTemplate layout;
    layout.style = WS_POPUP | DS_SETFONT;
    layout.width = 174;
    layout.height = 98;
    layout.faceName = u"宋体";
    layout.pointSize = 9;
    layout.items = {
        {u"Button", UINT(IDOK), u"确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, RECT{27, 76, 27 + 46, 76 + 13}},
        {u"Button", UINT(IDCANCEL), u"取消", WS_VISIBLE | WS_TABSTOP, 0, RECT{101, 76, 101 + 46, 76 + 13}},
        {u"Button", IDC_OPTION_SOUND, u"声效打开", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0,
         RECT{65, 32, 65 + 64, 32 + 10}},
        {u"Button", IDC_OPTION_LOOKON, u"允许用户旁观", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0,
         RECT{65, 49, 65 + 64, 49 + 10}},
    };
    RegisterDialogTemplate(IDD_STUD_OPTION, std::move(layout));
}

} // namespace

// The comma expression registers the template before its id reaches the base constructor.
CGameOption::CGameOption(CWnd* parent) : CSkinDialogEx((RegisterOptionTemplate(), IDD_STUD_OPTION), parent)
{
}

CGameOption::~CGameOption() = default;

BOOL CGameOption::OnInitDialog()
{
    CSkinDialogEx::OnInitDialog();
    SetWindowText(u"设置选项：");
    const CString skin = CGlobal::instance().GetGameSkinPath(u"stud14");
    if (m_ok.SubclassDlgItem(IDOK, this))
        m_ok.SetButtonImage(skin + u"ok.bmp", false);
    if (m_cancel.SubclassDlgItem(IDCANCEL, this))
        m_cancel.SetButtonImage(skin + u"cancel.bmp", false);
    CheckDlgButton(IDC_OPTION_SOUND, m_bEnableSound ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPTION_LOOKON, m_bAllowLookon ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CGameOption::OnOK()
{
    // The boxes are read before the base class closes the dialog.
    m_bEnableSound = IsDlgButtonChecked(IDC_OPTION_SOUND) == BST_CHECKED;
    m_bAllowLookon = IsDlgButtonChecked(IDC_OPTION_LOOKON) == BST_CHECKED;
    CSkinDialogEx::OnOK();
}

void CGameOption::OnPaint()
{
    CPaintDC dc(this);
    dc.FillSolidRect(0, 0, 300, 300, kGround);
    // The etched line above the two buttons.
    CRect line(21, 67, 21 + 131, 68);
    // The line is given in dialog units like the template, so it follows the font's size; grey
    // above white makes it look engraved.
    MapDialogRect(&line);
    dc.FillSolidRect(line.left, line.top, line.Width(), 1, RGB(0x80, 0x80, 0x80));
    dc.FillSolidRect(line.left, line.top + 1, line.Width(), 1, RGB(0xFF, 0xFF, 0xFF));
}

HBRUSH CGameOption::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    const int id = control ? control->GetDlgCtrlID() : 0;
    if (id == int(IDC_OPTION_SOUND) || id == int(IDC_OPTION_LOOKON) || id == 0) {
        // Made on first use and kept as a member, because the system paints with the returned
        // brush after this method has ended.
        if (!m_brush.GetSafeHandle())
            m_brush.CreateSolidBrush(kGround);
        dc->SetBkColor(kGround);
        dc->SetTextColor(RGB(255, 255, 255));
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    }
    return CSkinDialogEx::OnCtlColor(dc, control, kind);
}

} // namespace stud
