/*
 * Hosts a browser pane that fills a captioned dialog. SetWebInfo and SetTitle only store values,
 * so they must be called before the dialog starts; OnInitDialog then sizes the dialog, creates the
 * pane and opens the address. OnSize keeps the pane as large as the client area, and OnCancel
 * notifies the main window and ends the dialog.
 */
#include "DlgWebCtrl.h"

#include <mutex>

#include "CWinApp.h"
#include "DialogTemplate.h"
#include "WindowStyles.h"

namespace {

// A captioned dialog; its size is replaced by the one given with the
// address when it starts.
DialogTemplate WebDialogLayout()
{
    return DialogTemplate{
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
        .width = 400,
        .height = 233,
        .caption = u"网页",
        .faceName = u"宋体",
        .pointSize = 9,
        .items = {}};
}

}

void RegisterWebDialogTemplate()
{
    static std::once_flag registered;
    std::call_once(registered, [] { RegisterDialogTemplate(kWebDialogTemplate, WebDialogLayout()); });
}

CDlgWebCtrl::CDlgWebCtrl(CWnd* parent) : CDialog(kWebDialogTemplate, parent)
{
    RegisterWebDialogTemplate();
}

CDlgWebCtrl::~CDlgWebCtrl() = default;

void CDlgWebCtrl::SetWebInfo(LPCTSTR address, LONG width, LONG height)
{
    m_address = address ? address : u"";
    m_width = width;
    m_height = height;
}

void CDlgWebCtrl::SetTitle(LPCTSTR title)
{
    m_title = title ? title : u"";
}

BOOL CDlgWebCtrl::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_browser = std::make_unique<CHtmlBrower>();
    MoveWindow(kWebDialogPosition.x, kWebDialogPosition.y, m_width, m_height);
    // Measured after the move, so the pane starts at the dialog's final client size.
    CRect client;
    GetClientRect(&client);
    m_browser->Create(WS_VISIBLE, client, this, kWebPaneId);
    m_browser->EnableBrowser(true);
    if (!m_address.IsEmpty())
        m_browser->Navigate(m_address);
    if (!m_title.IsEmpty())
        SetWindowText(m_title);
    return TRUE;
}

void CDlgWebCtrl::OnSize(UINT type, int width, int height)
{
    CDialog::OnSize(type, width, height);
    // Size messages can arrive before the pane is made, or during the move in OnInitDialog, when
    // the object exists without a window; hence both checks.
    if (m_browser && m_browser->GetSafeHwnd())
        m_browser->SetWindowPos(static_cast<const CWnd*>(nullptr), 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void CDlgWebCtrl::OnOK()
{
    // Enter inside a page belongs to the page, never to the dialog.
}

void CDlgWebCtrl::OnCancel()
{
    if (CWnd* mainWindow = AfxGetMainWnd(); mainWindow && mainWindow->GetSafeHwnd())
        mainWindow->PostMessage(kWebDialogClosedMessage, 0, 0);
    EndDialog(int(kWebDialogResult));
}
