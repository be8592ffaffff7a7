/*
 * Asks for the second password in a modal dialog and hands a text back only when its length is
 * acceptable. The constructor registers the layout before the base class gets the template id,
 * OnInitDialog fits the window to its picture and prepares the edit, and OnOK either stores the
 * text and closes or shows a message and stays open. Whether the picture loaded at start decides
 * both the window size and what OnPaint draws.
 */
#include "DlgInputPassWd.h"

#include "CDC.h"
#include "ClientText.h"
#include "ControlMessages.h"
#include "DialogMessageBox.h"
#include "DialogTemplate.h"
#include "Global.h"
#include "Messagedlg.h"
#include "StandardControls.h"
#include "WindowMessages.h"
#include "WindowStyles.h"

namespace {

// The move command for the caption area, which lets the body drag the window.
constexpr UINT kMoveByBody = SC_MOVE | UINT(HTCAPTION);
constexpr COLORREF kPlainBackground = RGB(236, 240, 246);

// The static makes the registration run once, however many dialogs are built. If it reported
// failure, a template already present under the id still counts as success.
bool RegisterLayout()
{
    RegisterStandardControls();
    static const bool registered = RegisterDialogTemplate(
        IDD_INPUT_SECOND_PASSWORD,
        DialogTemplate {.style = WS_POPUP | WS_BORDER | DS_SETFONT | DS_MODALFRAME,
                        .width = 170,
                        .height = 70,
                        .caption = kSecondPasswordTitle,
                        .faceName = u"宋体",
                        .pointSize = 9,
                        .items = {
                            {u"Static", 0xFFFF, u"请输入二级密码：", WS_VISIBLE, 0, {10, 10, 160, 22}},
                            {u"Edit", IDC_SECOND_PASSWORD, u"",
                             WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, 0, {10, 24, 160, 36}},
                            {u"Button", IDOK, u"确定", WS_VISIBLE | WS_TABSTOP | 1, 0, {40, 48, 94, 62}},
                            {u"Button", IDCANCEL, u"取消", WS_VISIBLE | WS_TABSTOP, 0, {106, 48, 160, 62}},
                        }});
    return registered || FindDialogTemplate(IDD_INPUT_SECOND_PASSWORD) != nullptr;
}

} // namespace

CDlgInputPassWd::CDlgInputPassWd() : CDialog((RegisterLayout(), IDD_INPUT_SECOND_PASSWORD))
{
}

BOOL CDlgInputPassWd::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CString folder = CGlobal::instance().GetGameSkinPath(u"Hall");
    // With its picture the dialog takes the picture's size.
    if (m_background.LoadImage(folder + u"lockbg.png"))
        SetWindowPos(static_cast<HWND>(nullptr), 0, 0, m_background.GetWidth(), m_background.GetHeight(), SWP_NOMOVE | SWP_NOZORDER);
    // Comes after the resize, because centring depends on the window's size at that moment.
    CenterWindow();
    if (CWnd* edit = GetDlgItem(IDC_SECOND_PASSWORD)) {
        // One more than allowed, so that an over-long text is refused, not cut.
        edit->SendMessage(EM_LIMITTEXT, kSecondPasswordMaxChars + 1, 0);
        GotoDlgCtrl(edit);
    }
    // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
    return FALSE;
}

void CDlgInputPassWd::OnOK()
{
    CString typed;
    if (CWnd* edit = GetDlgItem(IDC_SECOND_PASSWORD))
        edit->GetWindowText(typed);
    // Lengths 0 and 65 both fail here. Leaving out the base OnOK then keeps the dialog open for
    // another try.
    if (typed.GetLength() >= 1 && typed.GetLength() <= kSecondPasswordMaxChars) {
        m_strPassword = typed;
        CDialog::OnOK();
        return;
    }
    CMessagedlg box(this);
    box.SetMessageText(CGlobal::instance().GetMessageCaption(),
                       GetClientText(u"STR16", u"对不起，请重新输入二级密码！"));
    box.DoModal();
}

void CDlgInputPassWd::OnPaint()
{
    // Made before the branch because both ways of painting need it, and it validates the window;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (!m_background.IsNull()) {
        m_background.DrawImage(&dc, 0, 0);
        return;
    }
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kPlainBackground);
}

void CDlgInputPassWd::OnLButtonDown(UINT flags, CPoint point)
{
    CDialog::OnLButtonDown(flags, point);
    SendMessage(WM_SYSCOMMAND, kMoveByBody, 0);
}
