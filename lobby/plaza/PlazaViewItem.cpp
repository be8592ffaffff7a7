/*
 * Runs the lobby's plaza page, a child dialog with a web view, its buttons, a tinted strip and a
 * pop-up web window, and serves the logon session as its view. Commands come in through the
 * message map and go on to the browser, a modal web dialog or m_session; the session calls back
 * through the view methods to show wait windows, messages, the logon dialog and the frame. The
 * constructors build the session and register the dialog template, OnInitDialog makes the child
 * windows, and OnSize places them only once that is done.
 */
#include "PlazaViewItem.h"

#include <mutex>

#include "CDC.h"
#include "CheckedFormat.h"
#include "DialogTemplate.h"
#include "ShellExecute.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowHandle.h"
#include "WindowStyles.h"

#include "Global.h"
#include "IniFile.h"

#include "ClientText.h"
#include "DlgWebCtrl.h"
#include "GlobalAttemper.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "ImageColorAdjustBitmap.h"
#include "InstantMessagingStart.h"
#include "LobbyGlobals.h"
#include "Messagedlg.h"
#include "PhoneCheckWorkers.h"
#include "WireBytes.h"

namespace {

// One row of the button table. createButtons makes m_buttons[i] from row i, while OnSize finds a
// button by its id minus kWebBackButtonId, so ids and row order must stay in step.
struct PageButton {
    UINT id;
    const WCHAR* picture; // in the Hall skin folder
    const WCHAR* tip;     // null: no tool tip
    bool visible;
};

// In the order of the page's button array: id − 101 is the index.
constexpr PageButton kPageButtons[] = {
    {kWebBackButtonId, u"BT_WEB_BEFORE.png", u"后退", true},
    {kWebRefreshButtonId, u"BT_WEB_REFRESH.png", u"刷新", true},
    {kWebHomeButtonId, u"BT_WEB_HOME.png", u"主页", true},
    {kWebForwardButtonId, u"BT_WEB_NEXT.png", u"前进", true},
    {kWebStopButtonId, u"BT_WEB_STOP.png", u"停止", true},
    {kPhotoUploadButtonId, u"potoftp.png", nullptr, false},
    {kCharmExchangeButtonId, u"pressdui.png", nullptr, false},
};

// Where the navigation buttons stand along the top strip.
struct ButtonPlace {
    UINT id;
    int x;
};
// From left to right at steps of 68, in an order of its own that differs from the id order; the
// height comes from the skin's layout.
constexpr ButtonPlace kNavigationPlaces[] = {
    {kWebHomeButtonId, 0},    {kWebBackButtonId, 68},     {kWebForwardButtonId, 136},
    {kWebStopButtonId, 204},  {kWebRefreshButtonId, 272},
};

// The web view stands below the strip.
constexpr int kWebViewTop = 28;

// Appended directly to the Hall skin folder, whose text must therefore end with a separator.
constexpr WCHAR kStripPicture[] = u"GMLIST/WEB_TM.bmp";

CString HallSkinFolder()
{
    return CGlobal::instance().GetGameSkinPath(u"Hall");
}

CINIFile LobbyIni(const CString& programFolder)
{
    return CINIFile(programFolder + u"jolvogame.ini");
}

} // namespace

// Each member's initial value is passed as the fallback for its own key, so skin.ini need only
// name the values that differ.
PlazaPageLayout ReadPlazaPageLayout(const CString& programFolder)
{
    const CINIFile skin(programFolder + u"Images/skin.ini");
    PlazaPageLayout layout;
    layout.listTop = skin.GetKeyVal(u"HALL", u"LISTTOP", layout.listTop);
    layout.listLeft = skin.GetKeyVal(u"HALL", u"LISTLEFT", layout.listLeft);
    layout.webTop = skin.GetKeyVal(u"HALL", u"WEBTOP", layout.webTop);
    layout.webBottom = skin.GetKeyVal(u"HALL", u"WEBBOTTOM", layout.webBottom);
    layout.webButtonY = skin.GetKeyVal(u"HALL", u"WEBBUTTON_YPOS", layout.webButtonY);
    return layout;
}

// Both constructors call this, and call_once keeps it to one registration however many pages are
// made. The item list is empty because OnInitDialog and createButtons make the controls in code.
void RegisterPlazaPageTemplate()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterDialogTemplate(kPlazaPageTemplate,
                               DialogTemplate{.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | DS_CONTROL | DS_SETFONT,
                                              .width = 400,
                                              .height = 300,
                                              .caption = u"",
                                              .faceName = u"宋体",
                                              .pointSize = 9,
                                              .items = {}});
    });
}

// Shared by both constructors, so a session gets the same surroundings with or without a given
// socket. The download callback captures nothing and so does not depend on the page's lifetime.
LogonSessionContext CPlazaViewItem::SessionContext()
{
    return LogonSessionContext{
        .units = g_GlobalUnits,
        .commonServices = CGlobal::instance(),
        .options = g_GlobalOption,
        .programFolder = CString(g_GlobalUnits.GetProgramFolder()),
        .requestDownload = [](const WCHAR* displayName, WORD kindId, WORD flag) {
            g_GlobalAttemper.RequestClientDownload(displayName, kindId, flag);
        }};
}

// Members are initialised in the order of their declaration, not of this list: m_programFolder
// must be declared before m_form, which reads the settings from that folder, and m_form before
// m_session and m_logonDialog, which receive it.
CPlazaViewItem::CPlazaViewItem()
    : m_programFolder(g_GlobalUnits.GetProgramFolder()),
      m_form(g_GlobalUnits, g_ProxySettings,
             ReadLogonFormSettings(LobbyIni(m_programFolder), CGlobal::instance())),
      m_session(std::make_unique<LogonSession>(static_cast<ILogonSessionView&>(*this), m_form, SessionContext())),
      m_logonDialog(m_form, *this),
      m_faceLoad(this),
      m_faceDownLoad(this)
{
    RegisterPlazaPageTemplate();
}

// Differs from the default constructor only in handing the given socket to the session.
CPlazaViewItem::CPlazaViewItem(IClientSocket& socket)
    : m_programFolder(g_GlobalUnits.GetProgramFolder()),
      m_form(g_GlobalUnits, g_ProxySettings,
             ReadLogonFormSettings(LobbyIni(m_programFolder), CGlobal::instance())),
      m_session(std::make_unique<LogonSession>(static_cast<ILogonSessionView&>(*this), m_form, SessionContext(),
                                               socket)),
      m_logonDialog(m_form, *this),
      m_faceLoad(this),
      m_faceDownLoad(this)
{
    RegisterPlazaPageTemplate();
}

CPlazaViewItem::~CPlazaViewItem()
{
    // The wait window must not call back into a page that is gone.
    if (m_hWnd)
        g_GlobalAttemper.CloseWaitWindow(m_hWnd);
}

const MessageMap* CPlazaViewItem::GetMessageMap() const
{
    // Built at the first call and then shared by all pages; the base class's map is passed in as
    // the parent. The range covers the five web buttons, which OnWebButton tells apart by id,
    // while the photo and charm buttons have handlers of their own.
    static const MessageMap map(CDialog::GetMessageMap(), {
        Route::CommandRange(kWebBackButtonId, kWebStopButtonId, &CPlazaViewItem::OnWebButton),
        Route::Command(kPhotoUploadButtonId, &CPlazaViewItem::OnPhotoUpload),
        Route::Command(kCharmExchangeButtonId, &CPlazaViewItem::OnCharmExchange),
        Route::Command(kPlazaShowLogonCommand, &CPlazaViewItem::OnShowLogon),
        Route::Command(kPlazaConnectCommand, &CPlazaViewItem::OnConnect),
        Route::Command(kPlazaCancelConnectCommand, &CPlazaViewItem::OnCancelConnect),
    });
    return &map;
}

// The result is a void pointer, which the caller cannot adjust, so each branch must cast to
// exactly the interface that was asked for.
void* CPlazaViewItem::QueryInterface(REFGUID iid, DWORD version)
{
    if (iid == IID_IViewItem && IsVersionAccepted(version, VER_IViewItem_Main))
        return static_cast<IViewItem*>(this);
    if (iid == IID_IPlazaViewItem && IsVersionAccepted(version, VER_IPlazaViewItem_Main))
        return static_cast<IPlazaViewItem*>(this);
    // The session answers for the socket sink and gets the version unchecked, so the test is left
    // to it.
    if (iid == IID_IClientSocketSink)
        return m_session->QueryInterface(iid, version);
    // The step through IPlazaViewItem fixes which IGameBase part of the page is returned.
    if (iid == IID_IGameBase && IsVersionAccepted(version, VER_IGameBase_Main))
        return static_cast<IGameBase*>(static_cast<IPlazaViewItem*>(this));
    return nullptr;
}

BOOL CPlazaViewItem::CreatePage(CWnd* frame)
{
    return Create(kPlazaPageTemplate, frame);
}

BOOL CPlazaViewItem::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgCtrlID(kPlazaPageId);

    const CString webBase = CGlobal::instance().GetWebBaseAddress();
    // The browser and the buttons start with empty rectangles; OnSize gives them their places.
    m_browser.Create(WS_VISIBLE, RECT{0, 0, 0, 0}, this, kPlazaWebViewId);
    m_browser.SetErrURL(webBase);
    m_browser.Navigate(webBase);
    m_browser.EnableBrowser(true);

    createButtons();
    m_html.Create(kHtmlTemplate, this);

    // Comes after the browser, the buttons and the pop-up are made, so view calls from the session
    // find their windows.
    OpenLogonDialog();
    m_faceLoad.CreateHidden();
    m_faceDownLoad.CreateHidden();
    // No tint, but the call is still needed: it loads the strip and makes the copy that OnPaint
    // draws.
    SetSkinColor(0, 0, 0);
    // Set last because OnSize moves the browser and the buttons; sizes that arrive during creation
    // are ignored.
    m_initialised = true;
    return TRUE;
}

void CPlazaViewItem::createButtons()
{
    const CString skin = HallSkinFolder();
    // The tool tip window must exist before the loop adds buttons to it.
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    for (size_t i = 0; i < std::size(kPageButtons); ++i) {
        const PageButton& entry = kPageButtons[i];
        CSkinButton& button = m_buttons[i];
        // A button not marked visible is still created, so it has a handle that can be placed and
        // shown later.
        const DWORD style = WS_CHILD | (entry.visible ? WS_VISIBLE : 0);
        button.Create(u"", style, RECT{0, 0, 0, 0}, this, entry.id);
        button.SetButtonImage(skin + entry.picture, false);
        if (entry.tip)
            m_toolTip.AddTool(&button, entry.tip);
    }
}

BOOL CPlazaViewItem::PreTranslateMessage(MSG* msg)
{
    // The tool tip has to see the mouse messages before they are dispatched, or it would not know
    // when to appear.
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.RelayEvent(msg);
    // The page is one of the frame's controls: Tab follows the frame's
    // order, which runs through the page's controls and on past them.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB)
        return CWnd::PreTranslateMessage(msg);
    return CDialog::PreTranslateMessage(msg);
}

void CPlazaViewItem::OnOK()
{
    // Enter on the page belongs to the web view, never closes the page.
}

void CPlazaViewItem::OnCancel()
{
    // Nor does Escape.
}

// True says only that the request went to the session, not that a window opened.
bool CPlazaViewItem::OpenLogonDialog()
{
    m_session->OpenLogonDialog();
    return true;
}

// Posted, not called: OnConnect runs from the message loop after the caller has returned, so the
// caller may still close its own window first.
bool CPlazaViewItem::PostConnectRequest()
{
    PostMessage(WM_COMMAND, kPlazaConnectCommand, 0);
    return true;
}

// A call before the browser has a window is dropped, not kept for later. `enable` can only switch
// the browser on; false leaves its state as it is.
void CPlazaViewItem::ShowWebPage(const CString& address, bool enable)
{
    if (!m_browser.GetSafeHwnd())
        return;
    m_browser.Navigate(address);
    if (enable)
        m_browser.EnableBrowser(true);
}

void CPlazaViewItem::ShowWebPopUp(const CString& address)
{
    if (!m_html.GetSafeHwnd())
        return;
    m_html.ShowWindow(SW_SHOW);
    m_html.Navigate(address);
}

// The loaded picture stays untouched in m_strip and each call tints a fresh 24-bit copy, so tints
// do not add up: hue 30 set twice is still 30, not 60. A picture without a size leaves
// m_tintedStrip null and the strip unpainted.
void CPlazaViewItem::SetSkinColor(int hue, int lightness, int saturation)
{
    if (!m_strip)
        m_strip = std::make_unique<Gdiplus::Bitmap>((HallSkinFolder() + kStripPicture).GetString());
    m_tintedStrip.reset();
    const INT width = INT(m_strip->GetWidth());
    const INT height = INT(m_strip->GetHeight());
    if (width > 0 && height > 0)
        m_tintedStrip.reset(m_strip->Clone(0, 0, width, height, Gdiplus::PixelFormat24bppRGB));
    // Mind the order: this method takes lightness before saturation, AdjustBitmapColor takes
    // saturation before lightness.
    if (m_tintedStrip && (hue != 0 || lightness != 0 || saturation != 0))
        AdjustBitmapColor(*m_tintedStrip, hue, saturation, lightness);
    if (m_hWnd)
        Invalidate(TRUE);
}

// Commands

void CPlazaViewItem::OnWebButton(UINT id)
{
    switch (id) {
    case kWebBackButtonId:
        m_browser.GoBack();
        break;
    case kWebForwardButtonId:
        m_browser.GoForward();
        break;
    case kWebRefreshButtonId:
        m_browser.Refresh();
        break;
    case kWebStopButtonId:
        m_browser.Stop();
        break;
    case kWebHomeButtonId:
        m_browser.Navigate(CGlobal::instance().GetWebBaseAddress());
        break;
    default:
        break;
    }
}

void CPlazaViewItem::OnPhotoUpload()
{
    const CString format = LobbyIni(m_programFolder).GetKeyVal(u"System", u"POTOFTP_URL", u"");
    if (format.IsEmpty())
        return;
    // The address is an operator's format with one number, the game id; a
    // format with other places is not used, one without places as it is.
    CString address;
    // The format is tried with the game id first and without arguments second; `address` comes
    // from the attempt that succeeds. With one number place and game id 1234 the address contains
    // 1234; if both attempts fail, no dialog opens.
    const DWORD gameId = g_GlobalUnits.GetUserRecord().gameId;
    if (!CheckedFormat(address, format.view(), {gameId}) && !CheckedFormat(address, format.view(), {}))
        return;
    showWebDialog(address, u"头像上传", 315, 330);
}

void CPlazaViewItem::OnCharmExchange()
{
    const CString address = LobbyIni(m_programFolder).GetKeyVal(u"System", u"LOVENESS_URL", u"");
    if (!address.IsEmpty())
        showWebDialog(address, u"魅力值兑换", 420, 280);
}

// Address, size and title are set before DoModal, which makes the window and returns only when it
// is closed, so the local dialog outlives its own display.
void CPlazaViewItem::showWebDialog(const CString& address, const WCHAR* title, int width, int height)
{
    CDlgWebCtrl dialog(this);
    dialog.SetWebInfo(address, width, height);
    dialog.SetTitle(title);
    dialog.DoModal();
}

void CPlazaViewItem::OnShowLogon()
{
    ShowLogonDialog();
}

void CPlazaViewItem::OnConnect()
{
    m_session->ConnectToLogon();
}

void CPlazaViewItem::OnCancelConnect()
{
    m_session->Cancel();
}

// Layout and painting

void CPlazaViewItem::OnSize(UINT type, int width, int height)
{
    CDialog::OnSize(type, width, height);
    // A minimised window reports a size of 0, for which no useful layout exists.
    if (!m_initialised || width == 0 || height == 0)
        return;
    const PlazaPageLayout layout = ReadPlazaPageLayout(m_programFolder);
    constexpr UINT kMoveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

    // Collects the moves of seven windows (photo button, browser, five navigation buttons) so that
    // they happen together; 8 is only the initial capacity. DeferWindowPos may return a different
    // handle, so each result must replace `batch`.
    HDWP batch = BeginDeferWindowPos(8);
    batch = DeferWindowPos(batch, m_buttons[kPhotoUploadButtonId - kWebBackButtonId].GetSafeHwnd(), nullptr,
                           layout.listLeft + 10, layout.listTop + 20, 0, 0, kMoveOnly);
    // The view starts at 28 whatever the skin says; webTop and webBottom only reduce its height.
    // With height 600, webTop 30 and webBottom 10 it is 560 high and ends at 588.
    batch = DeferWindowPos(batch, m_browser.GetSafeHwnd(), nullptr, 0, kWebViewTop, width,
                           height - layout.webTop - layout.webBottom, SWP_NOZORDER | SWP_NOACTIVATE);
    for (const ButtonPlace& place : kNavigationPlaces)
        batch = DeferWindowPos(batch, m_buttons[place.id - kWebBackButtonId].GetSafeHwnd(), nullptr, place.x,
                               layout.webButtonY - 5, 0, 0, kMoveOnly);
    EndDeferWindowPos(batch);
}

void CPlazaViewItem::OnPaint()
{
    // Made before the early return on purpose: it validates the update region, and without that
    // the system would keep sending paint messages.
    CPaintDC dc(this);
    if (!m_tintedStrip)
        return;
    CRect client;
    GetClientRect(&client);
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    // Stretched to the client width at the picture's own height, so it covers only the top of the
    // page.
    graphics.DrawImage(m_tintedStrip.get(), Gdiplus::Rect(0, 0, client.Width(), INT(m_tintedStrip->GetHeight())));
}

// The frame takes the lobby's title each time the page is shown; hiding the page leaves the title
// alone.
void CPlazaViewItem::OnShowWindow(BOOL show, UINT status)
{
    CDialog::OnShowWindow(show, status);
    if (!show)
        return;
    if (CWnd* frame = frameWindow())
        frame->SetWindowText(GetClientText(u"STR12", u"游戏大厅"));
}

CWnd* CPlazaViewItem::frameWindow() const
{
    return GetParent();
}

// The logon session's view

void CPlazaViewItem::ShowWaitWindow(const CString& text)
{
    // The page's handle identifies the wait window's user; CloseWaitWindow and the destructor pass
    // the same handle to close it.
    g_GlobalAttemper.ShowWaitWindow(text, m_hWnd);
}

void CPlazaViewItem::CloseWaitWindow()
{
    g_GlobalAttemper.CloseWaitWindow(m_hWnd);
}

void CPlazaViewItem::ShowMessage(const CString& text, const CString& caption)
{
    ShowMessageBox(text, caption);
}

// Yes is IDOK here; any other answer counts as no.
bool CPlazaViewItem::AskYesNo(const CString& text, const CString& caption)
{
    return ShowMessageBox(text, caption) == IDOK;
}

void CPlazaViewItem::PickRandomServer()
{
    m_logonDialog.PickRandomServer();
}

void CPlazaViewItem::ShowLogonDialog()
{
    // A window of its own: it shows while the frame is still hidden.
    if (m_logonDialog.EnsureLogonWindow(nullptr))
        m_logonDialog.ShowAndActivate();
}

// Only the window goes; m_logonDialog stays, so ShowLogonDialog can make a new window later.
void CPlazaViewItem::CloseLogonDialog()
{
    m_logonDialog.DestroyLogonWindow();
}

void CPlazaViewItem::ShowMainFrame()
{
    if (CWnd* frame = frameWindow())
        frame->ShowWindow(SW_SHOW);
}

void CPlazaViewItem::NavigateWebPane(const CString& address)
{
    if (m_browser.GetSafeHwnd())
        m_browser.Navigate(address);
}

void CPlazaViewItem::EnableWebPane()
{
    if (m_browser.GetSafeHwnd())
        m_browser.EnableBrowser(true);
}

void CPlazaViewItem::RepaintAfterLogon()
{
    // The page is repainted with its background erased, the frame without, and UpdateWindow paints
    // the frame at once instead of waiting for the message loop.
    Invalidate(TRUE);
    if (CWnd* frame = frameWindow()) {
        frame->Invalidate(FALSE);
        frame->UpdateWindow();
    }
}

void CPlazaViewItem::OpenWebAddress(const CString& address)
{
    ShellExecute(HandleValue(m_hWnd), u"open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

bool CPlazaViewItem::RaiseInstantMessagingWindow()
{
    // Class and title must both match. False means that no such window is open and nothing was
    // raised.
    const HWND window = FindWindow(kInstantMessagingWindowClass, kInstantMessagingWindowTitle);
    if (!window)
        return false;
    ::SetForegroundWindow(window);
    ::ShowWindow(window, SW_SHOW);
    return true;
}

void CPlazaViewItem::StartProgram(const CString& fullPath)
{
    // The program folder is passed as the working directory, so relative paths in the started
    // program begin there.
    ShellExecute(HandleValue(m_hWnd), u"open", fullPath, nullptr, m_programFolder, SW_SHOWNORMAL);
}

void CPlazaViewItem::StartPhoneCheck()
{
    const tagLobbyUser& user = g_GlobalUnits.GetUserRecord();
    // The account is a fixed-size field, so its full length goes along as the limit. The worker
    // thread gets its own copy of the text, and the call returns before the service has answered.
    StartPhoneCheckWorker(m_programFolder, CString(wire::fieldText(user.account, std::size(user.account))));
}
