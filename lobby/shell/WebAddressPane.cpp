/*
 * Shows an address with a button that opens it in the system browser. Navigate stores m_address,
 * and both the button's state and what OnPaint draws depend on whether it is empty. Navigate may
 * come before Create, which then applies the stored address to the new button. The helpers that
 * touch the button first check that it exists, as a size message can arrive while the window is
 * being made.
 */
#include "WebAddressPane.h"

#include "CDC.h"
#include "ShellExecute.h"
#include "WindowHandle.h"
#include "WindowStyles.h"

namespace {

constexpr COLORREF kPaneColour = RGB(244, 247, 251);
constexpr COLORREF kNoteColour = RGB(96, 108, 126);
constexpr COLORREF kAddressColour = RGB(29, 79, 145);
constexpr int kButtonWidth = 132;
constexpr int kButtonHeight = 28;
constexpr int kMargin = 24;

}

CWebAddressPane::CWebAddressPane() = default;
CWebAddressPane::~CWebAddressPane() = default;

const MessageMap* CWebAddressPane::GetMessageMap() const
{
    static const MessageMap map(CWnd::GetMessageMap(), {
        Route::Command(kOpenInBrowserButtonId, &CWebAddressPane::OnOpenClicked),
    });
    return &map;
}

BOOL CWebAddressPane::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(u"JvWebAddressPane", u"", style | WS_CHILD | WS_CLIPCHILDREN, rect, parent, id))
        return FALSE;
    m_font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 134, 3, 2, 1, 2, u"宋体");
    const CRect client(0, 0, rect.right - rect.left, rect.bottom - rect.top);
    m_open.Create(u"在浏览器中打开", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, client, this, kOpenInBrowserButtonId);
    m_open.SetFont(&m_font);
    PlaceButton(client.Width(), client.Height());
    ShowButtonForAddress();
    return TRUE;
}

void CWebAddressPane::Navigate(LPCTSTR address)
{
    m_address = address ? address : u"";
    ShowButtonForAddress();
    if (m_hWnd)
        Invalidate(FALSE);
}

void CWebAddressPane::ShowButtonForAddress()
{
    if (!m_open.GetSafeHwnd())
        return;
    m_open.ShowWindow(m_address.IsEmpty() ? SW_HIDE : SW_SHOW);
    m_open.EnableWindow(!m_address.IsEmpty());
}

void CWebAddressPane::EnableBrowser(bool enable)
{
    // Acts on the whole pane; the button's own enabled state follows only the address.
    EnableWindow(enable ? TRUE : FALSE);
}

bool CWebAddressPane::OpenInBrowser()
{
    if (m_address.IsEmpty())
        return false;
    const HINSTANCE result = ShellExecute(HandleValue(m_hWnd), u"open", m_address, nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success with a value above 32; smaller values are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void CWebAddressPane::OnOpenClicked()
{
    OpenInBrowser();
}

void CWebAddressPane::PlaceButton(int width, int height)
{
    // Starts 8 below the middle, where the address line ends: a pane 532 by 300 puts the button at
    // 200, 158.
    if (m_open.GetSafeHwnd())
        m_open.MoveWindow((width - kButtonWidth) / 2, height / 2 + 8, kButtonWidth, kButtonHeight);
}

void CWebAddressPane::OnSize(UINT type, int width, int height)
{
    CWnd::OnSize(type, width, height);
    PlaceButton(width, height);
}

BOOL CWebAddressPane::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole pane.
    return TRUE;
}

void CWebAddressPane::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kPaneColour);
    if (m_address.IsEmpty())
        return;

    CFont* oldFont = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    // In a pane 300 high the note takes 106 to 126 and the address 130 to 150, leaving a gap of 8
    // above the button.
    CRect note(kMargin, client.Height() / 2 - 44, client.right - kMargin, client.Height() / 2 - 24);
    dc.SetTextColor(kNoteColour);
    dc.DrawText(CString(u"这个页面将在系统浏览器中打开："), &note, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    CRect address(kMargin, client.Height() / 2 - 20, client.right - kMargin, client.Height() / 2);
    dc.SetTextColor(kAddressColour);
    // DT_NOPREFIX keeps each & of a query string visible, and DT_PATH_ELLIPSIS shortens an address
    // too wide for the line.
    dc.DrawText(m_address, &address, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_PATH_ELLIPSIS);
    dc.SelectObject(oldFont);
}
