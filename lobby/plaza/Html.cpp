#include "Html.h"

#include <mutex>

#include "ControlMessages.h"
#include "DialogTemplate.h"
#include "Geometry.h"
#include "VirtualKeys.h"
#include "WindowStyles.h"

#include "Global.h"
#include "HtmlBrower.h"

namespace {

// F5, which the layer's key table does not name.
constexpr WPARAM kKeyF5 = 0x74;

// The keys a page uses for itself; a dialog would take Escape as cancel
// and Space as a press of the focused button.
bool IsPageKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN)
        return false;
    return msg.wParam == VK_ESCAPE || msg.wParam == VK_SPACE || msg.wParam == VK_F4 || msg.wParam == kKeyF5;
}

}

void RegisterHtmlTemplate()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterDialogTemplate(
            kHtmlTemplate,
            DialogTemplate{.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
                           .width = 684,
                           .height = 370,
                           .caption = u"Html",
                           .faceName = u"MS Shell Dlg",
                           .pointSize = 8,
                           .items = {
                               {u"Button", IDOK, u"确定", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, {572, 349, 622, 363}},
                               {u"Button", IDCANCEL, u"取消", WS_TABSTOP | BS_PUSHBUTTON, 0, {627, 349, 677, 363}},
                           }});
    });
}

CHtml::CHtml() : CDialog(kHtmlTemplate, nullptr)
{
    RegisterHtmlTemplate();
}

CHtml::~CHtml() = default;

BOOL CHtml::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(GetParent());
    m_browser = std::make_unique<CHtmlBrower>();
    m_browser->Create(WS_VISIBLE, RECT{0, 0, kHtmlBrowserWidth, kHtmlBrowserHeight}, this, kHtmlBrowserId);
    m_browser->SetErrURL(CGlobal::instance().GetWebBaseAddress());
    m_browser->EnableBrowser(true);
    return TRUE;
}

void CHtml::Navigate(const CString& address)
{
    if (!m_browser || !m_browser->GetSafeHwnd())
        return;
    m_browser->Navigate(address);
    m_browser->EnableBrowser(true);
}

BOOL CHtml::PreTranslateMessage(MSG* msg)
{
    // Not handled, and not given to the dialog manager either: the key
    // goes on to the focused window as it is.
    if (IsPageKey(*msg))
        return FALSE;
    return CDialog::PreTranslateMessage(msg);
}
