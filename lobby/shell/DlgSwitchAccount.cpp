#include "DlgSwitchAccount.h"

#include <mutex>

#include "CDC.h"
#include "CWinApp.h"
#include "DialogTemplate.h"
#include "Global.h"
#include "WindowStyles.h"

namespace {

// A 360 x 170 pop-up (宋体 9: 1.5 pixels per dialog unit) matching the
// background picture: the two choices side by side in its lower part, the
// close box in its title band. The buttons take the size of their pictures.
DialogTemplate SwitchAccountLayout()
{
    const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    return DialogTemplate{
        .style = WS_POPUP | DS_SETFONT,
        .width = 240,
        .height = 113,
        .caption = u"",
        .faceName = u"宋体",
        .pointSize = 9,
        .items = {
            {u"Button", kSwitchAccountButtonId, u"", button, 0, {27, 60, 114, 87}},
            {u"Button", kExitLobbyButtonId, u"", button, 0, {127, 60, 213, 87}},
            {u"Button", kBackToLobbyButtonId, u"", button, 0, {223, 3, 236, 16}},
        }};
}

CString HallPicture(const WCHAR* name)
{
    return CGlobal::instance().GetGameSkinPath(u"Hall") + name;
}

}

void RegisterSwitchAccountTemplate()
{
    static std::once_flag registered;
    std::call_once(registered, [] { RegisterDialogTemplate(kSwitchAccountTemplate, SwitchAccountLayout()); });
}

CDlgSwitchAccount::CDlgSwitchAccount() : CDialog(kSwitchAccountTemplate, nullptr)
{
    RegisterSwitchAccountTemplate();
}

CDlgSwitchAccount::~CDlgSwitchAccount() = default;

const MessageMap* CDlgSwitchAccount::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(), {
        Route::Command(kExitLobbyButtonId, &CDlgSwitchAccount::OnExitLobby),
    });
    return &map;
}

BOOL CDlgSwitchAccount::OnInitDialog()
{
    CDialog::OnInitDialog();
    const struct {
        CSkinButton& button;
        UINT id;
        const WCHAR* picture;
    } buttons[] = {
        {m_switch, kSwitchAccountButtonId, u"choose_switch.png"},
        {m_exit, kExitLobbyButtonId, u"choose_exit.png"},
        {m_back, kBackToLobbyButtonId, u"msgbox_btnclose.png"},
    };
    for (const auto& entry : buttons) {
        entry.button.SubclassDlgItem(entry.id, this);
        entry.button.SetWindowText(u"");
        entry.button.SetButtonImage(HallPicture(entry.picture), false);
    }
    m_background.SetLoadInfo(HallPicture(u"Leave_back.png"), true);
    if (!m_background.IsNull())
        SetWindowPos(static_cast<HWND>(nullptr), 0, 0, m_background.GetWidth(), m_background.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The choice has no parent; it opens over the lobby's frame, or in the
    // middle of the work area while the frame is hidden.
    CenterWindow(AfxGetMainWnd());
    // The first button gets the focus as the dialog manager gives it.
    return TRUE;
}

void CDlgSwitchAccount::OnExitLobby()
{
    EndDialog(int(kExitLobbyResult));
}

BOOL CDlgSwitchAccount::OnEraseBkgnd(CDC* dc)
{
    if (!m_background.BitBlt(dc, 0, 0))
        return CDialog::OnEraseBkgnd(dc);
    return TRUE;
}

void CDlgSwitchAccount::OnPaint()
{
    // Everything is drawn with the background.
    CPaintDC dc(this);
}
