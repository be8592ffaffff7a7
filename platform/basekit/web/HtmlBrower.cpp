#include "HtmlBrower.h"

#include "CDC.h"
#include "DialogMessageBox.h"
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

CHtmlBrower::CHtmlBrower() = default;
CHtmlBrower::~CHtmlBrower() = default;

const MessageMap* CHtmlBrower::GetMessageMap() const
{
    static const MessageMap map(CWnd::GetMessageMap(), {
        Route::Command(kOpenInBrowserButtonId, &CHtmlBrower::OnOpenClicked),
    });
    return &map;
}

BOOL CHtmlBrower::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(u"JvHtmlBrower", u"", style | WS_CHILD | WS_CLIPCHILDREN, rect, parent, id))
        return FALSE;
    m_font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 134, 3, 2, 1, 2, u"宋体");
    const CRect client(0, 0, rect.right - rect.left, rect.bottom - rect.top);
    m_open.Create(u"在浏览器中打开", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, client, this, kOpenInBrowserButtonId);
    m_open.SetFont(&m_font);
    PlaceButton(client.Width(), client.Height());
    ShowButtonForAddress();
    return TRUE;
}

namespace {

bool IsWebAddress(const CString& address)
{
    const CString lower = CString(address).MakeLower();
    return lower.Find(u"http://") == 0 || lower.Find(u"https://") == 0;
}

}

void CHtmlBrower::Navigate(LPCTSTR address)
{
    CString target = address ? address : u"";
    if (!target.IsEmpty() && !IsWebAddress(target) && !m_errorAddress.IsEmpty())
        target = m_errorAddress;
    if (!m_history.empty())
        m_history.resize(m_current + 1);
    m_history.push_back(target);
    m_current = m_history.size() - 1;
    Show(target);
}

void CHtmlBrower::SetErrURL(LPCTSTR address)
{
    m_errorAddress = address ? address : u"";
}

void CHtmlBrower::GoBack()
{
    if (!CanGoBack())
        return;
    --m_current;
    Show(m_history[m_current]);
}

void CHtmlBrower::GoForward()
{
    if (!CanGoForward())
        return;
    ++m_current;
    Show(m_history[m_current]);
}

void CHtmlBrower::Refresh()
{
    if (m_hWnd)
        Invalidate(FALSE);
}

void CHtmlBrower::Stop()
{
    // Pages open in the desktop's browser; nothing loads here.
}

void CHtmlBrower::Show(const CString& address)
{
    m_address = address;
    ShowButtonForAddress();
    if (m_hWnd)
        Invalidate(FALSE);
}

void CHtmlBrower::ShowButtonForAddress()
{
    if (!m_open.GetSafeHwnd())
        return;
    m_open.ShowWindow(m_address.IsEmpty() ? SW_HIDE : SW_SHOW);
    m_open.EnableWindow(!m_address.IsEmpty());
}

void CHtmlBrower::EnableBrowser(bool enable)
{
    EnableWindow(enable ? TRUE : FALSE);
}

bool CHtmlBrower::OpenInBrowser()
{
    if (m_address.IsEmpty())
        return false;
    const HINSTANCE result = ShellExecute(HandleValue(m_hWnd), u"open", m_address, nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void CHtmlBrower::OnOpenClicked()
{
    // The player asked for the page: a desktop without an opener, or one
    // that refuses the address, is said, not passed over in silence.
    if (!OpenInBrowser())
        MessageBox(GetTopLevelParent() ? GetTopLevelParent()->GetSafeHwnd() : m_hWnd,
                   CString(u"无法在浏览器中打开这个页面：没有找到可以打开网页的程序。\n") + m_address, u"网页", MB_OK);
}

void CHtmlBrower::PlaceButton(int width, int height)
{
    if (m_open.GetSafeHwnd())
        m_open.MoveWindow((width - kButtonWidth) / 2, height / 2 + 8, kButtonWidth, kButtonHeight);
}

void CHtmlBrower::OnSize(UINT type, int width, int height)
{
    CWnd::OnSize(type, width, height);
    PlaceButton(width, height);
}

BOOL CHtmlBrower::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole pane.
    return TRUE;
}

void CHtmlBrower::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kPaneColour);
    if (m_address.IsEmpty())
        return;

    CFont* oldFont = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    CRect note(kMargin, client.Height() / 2 - 44, client.right - kMargin, client.Height() / 2 - 24);
    dc.SetTextColor(kNoteColour);
    dc.DrawText(CString(u"这个页面将在系统浏览器中打开："), &note, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    CRect address(kMargin, client.Height() / 2 - 20, client.right - kMargin, client.Height() / 2);
    dc.SetTextColor(kAddressColour);
    dc.DrawText(m_address, &address, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_PATH_ELLIPSIS);
    dc.SelectObject(oldFont);
}
