#include "HtmlBrower.h"

#include <QTimer>

#include "CDC.h"
#include "DialogMessageBox.h"
#include "ShellExecute.h"
#include "WebEngineModule.h"
#include "WebEngineStart.h"
#include "WindowHandle.h"
#include "WindowLayer.h"
#include "WindowStyles.h"

namespace {

constexpr COLORREF kPaneColour = RGB(244, 247, 251);
constexpr COLORREF kNoteColour = RGB(96, 108, 126);
constexpr COLORREF kAddressColour = RGB(29, 79, 145);
constexpr int kButtonWidth = 132;
constexpr int kButtonHeight = 28;
constexpr int kMargin = 24;

bool IsWebAddress(const CString& address)
{
    const CString lower = CString(address).MakeLower();
    return lower.Find(u"http://") == 0 || lower.Find(u"https://") == 0;
}

QString ToQString(const CString& text)
{
    return QString::fromUtf16(text.GetString(), text.GetLength());
}

}

CHtmlBrower::CHtmlBrower() : m_startContext(std::make_unique<QObject>()) {}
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

IWebPage* CHtmlBrower::Page()
{
    if (IWebPage* page = LivePage())
        return page;
    if (m_engineTried || !m_hWnd)
        return nullptr;
    m_engineTried = true;
    const WebEngineModule* module = LoadWebEngineModule();
    const QString profile = WebProfileFolder();
    if (!module || profile.isEmpty())
        return nullptr;
    WebPageSetup setup;
    setup.profileFolder = profile;
    setup.openOutside = [this](const QString& address) {
        // After the engine's signal has returned: the opener's message box
        // runs a loop of its own.
        const CString target(reinterpret_cast<const WCHAR*>(address.utf16()));
        QTimer::singleShot(0, m_pageWidget.data(), [this, target] { OpenOutside(target); });
    };
    IWebPage* page = module->createPage(setup);
    if (!page)
        return nullptr;
    m_page = page;
    m_pageWidget = page->Widget();
    m_page->SetErrorAddress(ToQString(m_errorAddress));
    CRect client;
    GetClientRect(&client);
    if (!m_pageWindow.Create(m_pageWidget.data(), client, this, kWebPageControlId)) {
        delete m_pageWidget.data();
        m_page = nullptr;
        return nullptr;
    }
    // The page's window fills the pane from now on (OnSize keeps it so) and
    // the page's opaque view fills that window: neither window's own pixels
    // would ever show, and each would hold over 3 MB at the lobby's size.
    WindowLayer::CoverWhole(m_hWnd);
    WindowLayer::CoverWhole(m_pageWindow.GetSafeHwnd());
    m_pageWindow.EnableWindow(IsWindowEnabled());
    ShowButtonForAddress();
    return m_page;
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
    m_waitingForEngine = false;
    if (IsWebAddress(target)) {
        if (!LivePage() && !m_engineTried && m_hWnd && !WebEngineMayStart() && WebEngineModulePresent()) {
            // The page comes once the program's first windows are on the
            // screen; until then the pane stays blank, without the button.
            m_address = target;
            m_waitingForEngine = true;
            ShowButtonForAddress();
            Invalidate(FALSE);
            WhenWebEngineMayStart(m_startContext.get(), [this] { StartWaitingPage(); });
            return;
        }
        if (IWebPage* page = Page()) {
            m_address = target;
            page->Load(ToQString(target));
            return;
        }
    }
    Show(target);
}

void CHtmlBrower::StartWaitingPage()
{
    if (!m_waitingForEngine || !m_hWnd)
        return;
    m_waitingForEngine = false;
    // Back and forward may have moved on while the engine was held back:
    // the address is the current one.
    const CString address = m_address;
    if (IWebPage* page = Page()) {
        page->Load(ToQString(address));
        return;
    }
    Show(address);
}

void CHtmlBrower::SetErrURL(LPCTSTR address)
{
    m_errorAddress = address ? address : u"";
    if (IWebPage* page = LivePage())
        page->SetErrorAddress(ToQString(m_errorAddress));
}

bool CHtmlBrower::CanGoBack() const
{
    if (IWebPage* page = LivePage())
        return page->CanGoBack();
    return m_current > 0;
}

bool CHtmlBrower::CanGoForward() const
{
    if (IWebPage* page = LivePage())
        return page->CanGoForward();
    return m_current + 1 < m_history.size();
}

CString CHtmlBrower::GetAddress() const
{
    if (IWebPage* page = LivePage()) {
        const QString shown = page->Address();
        if (!shown.isEmpty())
            return CString(reinterpret_cast<const WCHAR*>(shown.utf16()));
    }
    return m_address;
}

void CHtmlBrower::GoBack()
{
    if (IWebPage* page = LivePage()) {
        page->Back();
        return;
    }
    if (!CanGoBack())
        return;
    --m_current;
    Show(m_history[m_current]);
}

void CHtmlBrower::GoForward()
{
    if (IWebPage* page = LivePage()) {
        page->Forward();
        return;
    }
    if (!CanGoForward())
        return;
    ++m_current;
    Show(m_history[m_current]);
}

void CHtmlBrower::Refresh()
{
    if (IWebPage* page = LivePage()) {
        page->Reload();
        return;
    }
    if (m_hWnd)
        Invalidate(FALSE);
}

void CHtmlBrower::Stop()
{
    if (IWebPage* page = LivePage())
        page->Stop();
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
    // The embedded page has no use for the button, nor a page on its way.
    const bool shown = !m_address.IsEmpty() && !LivePage() && !m_waitingForEngine;
    m_open.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    m_open.EnableWindow(shown);
}

void CHtmlBrower::EnableBrowser(bool enable)
{
    EnableWindow(enable ? TRUE : FALSE);
    if (m_pageWindow.GetSafeHwnd())
        m_pageWindow.EnableWindow(enable ? TRUE : FALSE);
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
    OpenOutside(m_address);
}

void CHtmlBrower::OpenOutside(const CString& address)
{
    if (!m_hWnd || address.IsEmpty())
        return;
    const HINSTANCE result = ShellExecute(HandleValue(m_hWnd), u"open", address, nullptr, nullptr, SW_SHOWNORMAL);
    // The player asked for the page: a desktop without an opener, or one
    // that refuses the address, is said, not passed over in silence.
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        MessageBox(GetTopLevelParent() ? GetTopLevelParent()->GetSafeHwnd() : m_hWnd,
                   CString(u"无法在浏览器中打开这个页面：没有找到可以打开网页的程序。\n") + address, u"网页", MB_OK);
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
    if (m_pageWindow.GetSafeHwnd())
        m_pageWindow.MoveWindow(0, 0, width, height);
}

void CHtmlBrower::OnDestroy()
{
    m_waitingForEngine = false;
    // The page goes with its window, while the application and the engine
    // are still whole (the window's own widget may only go later).
    delete m_pageWidget.data();
    m_page = nullptr;
    CWnd::OnDestroy();
}

BOOL CHtmlBrower::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole pane.
    return TRUE;
}

void CHtmlBrower::OnPaint()
{
    // The page's window covers the whole pane while a page is shown: none of
    // the pane shows, and it takes no pixels of its own (a pane of the
    // lobby's size holds over 3 MB).
    if (LivePage()) {
        ValidateRect(nullptr);
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kPaneColour);
    if (m_address.IsEmpty() || LivePage() || m_waitingForEngine)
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
