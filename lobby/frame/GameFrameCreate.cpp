// The frame's construction, creation, message table, pre-translation,
// command dispatch and closing.
#include "GameFrame.h"

#include "CWinApp.h"
#include "ControlMessages.h"
#include "DynamicLibrary.h"
#include "ProgramResources.h"
#include "SystemMetrics.h"
#include "TabOrder.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WinTypes.h"

#include "Global.h"
#include "IniFile.h"
#include "SkinScrollBar.h"

#include "ClientText.h"
#include "DlgSwitchAccount.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "ICompanionManager.h"
#include "LobbyGlobals.h"

namespace {

constexpr UINT kFrameIcon = 107;
constexpr UINT kScrollBarBitmap = 144;
constexpr UINT kTreeCollapsedBitmap = 330;
constexpr UINT kTreeExpandedBitmap = 331;
constexpr COLORREF kTreeButtonKey = RGB(255, 0, 255);

// Picture paths have two roots: this one is the game skin folder "Hall", while HallUserFile goes
// through the user path. The title buttons use the latter, the other buttons this one.
CString HallSkinFile(const WCHAR* name)
{
    return CGlobal::instance().GetGameSkinPath(u"Hall") + name;
}

CString HallUserFile(const WCHAR* name)
{
    return CGlobal::instance().GetUserPath(u"Images/Hall/") + name;
}

}

// Pictures and settings are loaded before the window exists; OnCreate later needs the scroll bar
// bitmap for the server tree.
CGameFrame::CGameFrame() : m_BankPage(this)
{
    LoadSkinPictures();
    m_scrollBarBitmap.LoadBitmap(kScrollBarBitmap);
    ReadFrameSettings();
}

// The colour popup is made on demand, so it may be null or have no window. Its window is destroyed
// before the object that wraps it is released.
CGameFrame::~CGameFrame()
{
    if (m_pColorSet && m_pColorSet->GetSafeHwnd())
        m_pColorSet->DestroyWindow();
    m_pColorSet.reset();
}

void CGameFrame::ReadFrameSettings()
{
    const CINIFile ini(CINIFile::GetAppPath() + u"jolvogame.ini");
    // The default -1 equals no toolbar button, since those count from 1.
    m_toolbarIndexes.lockMachine = ini.GetKeyVal(u"System", u"LOCKMACHINE_INDEX", -1);
    m_toolbarIndexes.bankTransfer = ini.GetKeyVal(u"System", u"BANKTRANSFER_INDEX", -1);
    m_toolbarIndexes.buddyConfig = ini.GetKeyVal(u"System", u"BUDDY_CONFIG_INDEX", -1);
    m_toolbarIndexes.exitLobby = ini.GetKeyVal(u"System", u"EXIT_INDEX", -1);
    // The loop index is the button number as OnToolbarButton uses it, so entry 3 comes from
    // POPUP_URL3. A missing key reads as 0 and leaves the page inside the lobby.
    for (size_t i = 0; i < m_externalPage.size(); ++i) {
        CString key;
        key.Format(u"POPUP_URL%d", int(i));
        m_externalPage[i] = ini.GetKeyVal(u"System", key.GetString(), 0) != 0;
    }
}

// The map is built on the first call and shared afterwards, with the base class map as its parent.
// The copy-id button and the toolbar are routed here; the frame's other buttons are handled by the
// switch in OnCommand. The range ends on its last id, hence the -1.
const MessageMap* CGameFrame::GetMessageMap() const
{
    static const MessageMap map(CWnd::GetMessageMap(), {
        Route::Message(WM_SETTINGCHANGE, &CGameFrame::OnSettingChange),
        Route::Message(kFrameKindInstalled, &CGameFrame::OnKindInstalled),
        Route::Message(kFrameOpenServer, &CGameFrame::OnOpenServer),
        Route::Message(kColorSetChanged, &CGameFrame::OnColorChanged),
        Route::Message(kFrameBankRequest, &CGameFrame::OnBankRequest),
        Route::Command(FrameId::kCopyId, &CGameFrame::OnCopyId),
        Route::CommandRange(kFirstToolbarCommand, kFirstToolbarCommand + kToolbarButtonLimit - 1,
                            &CGameFrame::OnToolbarButton),
    });
    return &map;
}

// Builds the frame's children, then the plaza page, and shows the window last. The children are
// made with empty rectangles; RectifyControl places them, and it does nothing until the splitter
// exists and the plaza page is initialised. Returning -1 makes the window's creation fail.
int CGameFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;

    CallFaultLibrary();
    // Without the system caption the frame relies on its own title buttons from CreateButtons and
    // on OnNcHitTest for resizing.
    ModifyStyle(WS_CAPTION, 0);
    ModifyStyleEx(WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, 0);

    HICON icon = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(kFrameIcon));
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
    SetWindowText(GetClientText(u"STR12", u"游戏大厅"));

    const CRect empty(0, 0, 0, 0);
    m_Splitter.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, empty, this, FrameId::kSplitter);
    m_Splitter.SetSplitterSink(this);
    SetSplitterButton(false);

    m_ServerItemView.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, empty, this, FrameId::kServerTree);
    m_ServerItemView.InitServerItemView(this);
    // The tree becomes the sink for server list changes after it has its window and its own setup.
    g_GlobalUnits.GetServerListManager().SetListSink(&m_ServerItemView);
    m_ServerItemView.LoadButtonImages(kTreeCollapsedBitmap, kTreeExpandedBitmap, kTreeButtonKey);
    // Needs the tree's window and the bitmap loaded by the constructor.
    SkinSB_Init(m_ServerItemView.GetSafeHwnd(), m_scrollBarBitmap);

    m_wShowListType = FrameId::kServerListTab;
    // Made without WS_VISIBLE because the server list is the starting tab; OnListTab swaps the
    // two.
    m_UserCompanionList.Create(WS_CHILD | WS_TABSTOP, empty, this, FrameId::kCompanionList);

    CreateButtons();

    m_AdvertPane.Create(WS_CHILD | WS_VISIBLE, empty, this, FrameId::kAdvertPane);
    m_AdvertPane.Navigate(CGlobal::instance().GetWebBaseAddress());
    m_AdvertPane.EnableBrowser(true);

    CreateToolbar();
    CreateToolTips();

    // The page must exist before ShowPlazaPage, which shows its window and runs the layout.
    m_PlazaViewItem.CreatePage(this);
    ShowPlazaPage();

    g_GlobalUnits.RegisterAltHotKey(m_hWnd, kBossHotKeyId, g_GlobalOption.m_wBossHotKey);

    // Sized before it is shown, so the frame first appears at its full size.
    MaximizeFrame();
    ShowWindow(SW_SHOW);
    TellDesktopMaximised();

    RECT workArea{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
    const int w = workArea.right - workArea.left;
    const int h = workArea.bottom - workArea.top;
    // Half of the spare room goes on each side. With a 1920 by 1040 work area and, say, a restored
    // size of 1000 by 700, the rectangle runs from (460, 170) to (1460, 870). RestoreFrame returns
    // to it.
    m_rcNormalSize = CRect((w - kFrameRestoredWidth) / 2, (h - kFrameRestoredHeight) / 2,
                           (w + kFrameRestoredWidth) / 2, (h + kFrameRestoredHeight) / 2);
    // The colour popup is made when it is first asked for, not on the way
    // to the logon dialog.
    return 0;
}

void CGameFrame::CallFaultLibrary()
{
    // The optional fault-report library hears the program's build text once;
    // it stays loaded when it has the entry.
    HMODULE library = LoadLibrary(u"faultkit.dll");
    // A missing library is no error: the frame is created without it.
    if (!library)
        return;
    using CallPro = void (*)(const char*);
    auto entry = reinterpret_cast<CallPro>(GetProcAddress(library, "callpro"));
    if (!entry) {
        FreeLibrary(library);
        return;
    }
    entry("jolvogame.exe 2.0 unicode");
}

// Creates the buttons from two tables, one for the skin buttons and one for the title buttons. An
// entry without WS_VISIBLE starts hidden, as the spare, options and room buttons do, and the two
// list tabs get no picture here.
void CGameFrame::CreateButtons()
{
    const CRect empty(0, 0, 0, 0);
    const DWORD visible = WS_CHILD | WS_VISIBLE;
    const struct {
        CSkinButton* button;
        UINT id;
        const WCHAR* caption;
        DWORD style;
        const WCHAR* picture;   // in the "Hall" skin folder; null for none
    } buttons[] = {
        {&m_btHall, FrameId::kHallButton, u"游戏大厅", visible, u"BAR_ITEM_HOME.png"},
        {&m_btSpare, FrameId::kSpare, u"", WS_CHILD, u"BAR_BUTTON.bmp"},
        {&m_btSwitchAccount, FrameId::kSwitchAccount, u"", visible, u"BAR_BUTTON_SWITCH.png"},
        {&m_btOptions, FrameId::kOptions, u"", WS_CHILD, u"BAR_BUTTON_OPTION.png"},
        {&m_btServerListTab, FrameId::kServerListTab, u"", visible, nullptr},
        {&m_btCompanionListTab, FrameId::kCompanionListTab, u"", visible, nullptr},
        {&m_btCopyId, FrameId::kCopyId, u"", visible, u"copyid.png"},
        {&m_btRoom, FrameId::kRoomButton, u"", WS_CHILD, u"BAR_BUTTON.png"},
    };
    for (const auto& b : buttons) {
        b.button->Create(b.caption, b.style, empty, this, b.id);
        if (b.picture)
            b.button->SetButtonImage(HallSkinFile(b.picture), false);
    }
    // The copy-id button is shown unless SHOW_COPY_ID is 0. ShowCopyIdSetting reads the same key
    // when the list panel unfolds, so key and default must stay the same in both places.
    const CINIFile skin(CINIFile::GetAppPath() + u"Images\\skin.ini");
    if (skin.GetKeyVal(u"HALL", u"SHOW_COPY_ID", 1) == 0)
        m_btCopyId.ShowWindow(SW_HIDE);

    // The maximise button starts with the restore picture because OnCreate maximises the frame;
    // MaximizeFrame and RestoreFrame exchange the picture later.
    const struct {
        CPngButton* button;
        UINT id;
        const WCHAR* picture;   // under the user path Images/Hall/
    } titleButtons[] = {
        {&m_btMin, FrameId::kMinimise, u"F_min.png"},
        {&m_btClose, FrameId::kClose, u"F_Close.png"},
        {&m_btMax, FrameId::kMaximise, u"F_Restore.png"},
        {&m_btColour, FrameId::kColour, u"F_Color.png"},
    };
    for (const auto& b : titleButtons) {
        b.button->Create(u"", visible, empty, this, b.id);
        b.button->SetButtonImage(HallUserFile(b.picture), false);
    }
}

// Creates the configured number of buttons from index 0 upwards without gaps, which
// CurrentLayoutInput relies on, and sums their total width for the layout.
void CGameFrame::CreateToolbar()
{
    const CINIFile skin(CINIFile::GetAppPath() + u"Images\\skin.ini");
    // The count comes from a file, so it is clamped to the size the button array and the command
    // range allow.
    m_toolbarCount = std::clamp(skin.GetKeyVal(u"HALL", u"TOOLBAR_BTN_COUNT", 5), 0, kToolbarButtonLimit);
    m_toolbarWidth = 0;
    for (int i = 1; i <= m_toolbarCount; ++i) {
        CPngButton& button = m_btToolbar[size_t(i - 1)];
        button.Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kFirstToolbarCommand + UINT(i) - 1);
        CString picture;
        picture.Format(u"Title_%d.png", i);
        // A button adds to the width when its picture exists under the user path and also loads
        // from the skin folder.
        if (CINIFile::IsFileExist(HallUserFile(picture.GetString())) &&
            button.SetButtonImage(HallSkinFile(picture.GetString()), false)) {
            CRect rect;
            // Measured after the picture is set: the button was created empty and gets its size
            // from the picture.
            button.GetWindowRect(&rect);
            m_toolbarWidth += rect.Width();
        }
    }
    // Five buttons of 80 pixels with a space of 1 give 400 + 4 = 404. Without the test, a count of
    // 0 would add one negative space.
    if (m_toolbarCount > 0)
        m_toolbarWidth += skin.GetKeyVal(u"HALL", u"TOOLBAR_SPACE", 1) * (m_toolbarCount - 1);
}

// Runs after CreateButtons because the tools are existing button windows. The tips depend on
// PreTranslateMessage relaying messages to the control.
void CGameFrame::CreateToolTips()
{
    m_ToolTipCtrl.Create(this);
    m_ToolTipCtrl.Activate(TRUE);
    m_ToolTipCtrl.AddTool(&m_btMin, GetClientText(u"STR40", u"最小化游戏广场"));
    m_ToolTipCtrl.AddTool(&m_btClose, GetClientText(u"STR41", u"退出游戏广场"));
    m_ToolTipCtrl.AddTool(&m_btMax, GetClientText(u"STR42", u"恢复游戏广场"));
}

// Returns true when the key was consumed, and false when it should travel on to the window it was
// meant for.
bool CGameFrame::MoveFocusByTab(MSG* msg)
{
    // Keys for windows outside the frame, such as a separate dialog, are left alone.
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return false;
    // The control is asked first whether it handles Tab itself, as a multi-line edit may; if so it
    // keeps the key.
    if (::SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) &
        (DLGC_WANTTAB | DLGC_WANTALLKEYS))
        return false;
    const std::vector<CWnd*> stops = TabStopsWithin(*this);
    // The stop that holds the focus is the focus window or one of its
    // parents (a combo box's edit, a web page's inner widgets).
    CWnd* holding = nullptr;
    // Climbs from the focus window towards the frame and stops at the first window that is a tab
    // stop. With the focus in a combo box's edit, the first step finds nothing and the second
    // finds the combo box.
    for (HWND holder = ::GetFocus(); holder && holder != m_hWnd && !holding; holder = ::GetParent(holder)) {
        for (CWnd* stop : stops) {
            if (stop->GetSafeHwnd() == holder)
                holding = stop;
        }
    }
    // The high bit of the key state means that Shift is held down.
    const bool backwards = (GetKeyState(int(VK_SHIFT)) & 0x8000) != 0;
    // Without a next stop the focus stays where it is, but the key still counts as handled.
    if (CWnd* next = NextTabStop(stops, holding, backwards))
        FocusAsTabDoes(*next);
    return true;
}

BOOL CGameFrame::PreTranslateMessage(MSG* msg)
{
    // The frame has no dialog manager of its own: Tab and Shift+Tab take
    // the focus through the tab stops of the tree, the plaza page and the
    // shown room, in the order they were made.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && MoveFocusByTab(msg))
        return TRUE;
    // The bank page dialog tells the frame it was closed; the open room
    // would pass it on to its server.
    if (msg->message == kWebDialogClosedMessage && msg->hwnd == m_hWnd)
        return TRUE;
    // Messages can arrive before CreateToolTips has run, so the control's window is checked first.
    if (m_ToolTipCtrl.GetSafeHwnd())
        m_ToolTipCtrl.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

// The base class goes first so that the routes of the message map win. FALSE is returned for ids
// that neither place knows.
BOOL CGameFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    switch (LOWORD(DWORD(wParam))) {
    case FrameId::kMinimise:
        ShowWindow(SW_MINIMIZE);
        return TRUE;
    case FrameId::kClose:
    case FrameId::kCloseView:
        CloseCurrentView();
        return TRUE;
    case FrameId::kMaximise:
        if (m_bMaximised)
            RestoreFrame();
        else
            MaximizeFrame();
        return TRUE;
    case 1003:
    case FrameId::kSpare:
        return TRUE;
    case FrameId::kColour:
        ToggleColorPopup();
        return TRUE;
    case FrameId::kSwitchAccount:
        // Without a logged-on user there is no account to leave, so the command is swallowed.
        if (g_GlobalUnits.IsLoggedOn())
            LogOff(true);
        return TRUE;
    case FrameId::kServerListTab:
    case FrameId::kCompanionListTab:
        OnListTab(LOWORD(DWORD(wParam)));
        return TRUE;
    case FrameId::kHallButton:
        ShowPlazaPage();
        return TRUE;
    case FrameId::kRoomButton:
        if (GetOpenRoom())
            ShowRoomView();
        return TRUE;
    case FrameId::kOptions:
        ShowOptionsDialog(false);
        return TRUE;
    default:
        return FALSE;
    }
}

// The close is posted, not called, so the button's command finishes first; handling it can end
// with the frame deleting itself.
void CGameFrame::CloseCurrentView()
{
    // Only the plaza page can be the current view until rooms exist.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_CLOSE);
}

// A logged-on user is asked first. Choosing to switch accounts logs off and keeps the frame,
// choosing to exit goes on to ExitLobby, and another answer cancels the close. With nobody logged
// on the lobby exits at once.
void CGameFrame::OnClose()
{
    if (g_GlobalUnits.IsLoggedOn()) {
        CDlgSwitchAccount choice;
        const INT_PTR result = choice.DoModal();
        if (result == kSwitchAccountResult) {
            // Checked again because the logon can end while the dialog is open.
            if (g_GlobalUnits.IsLoggedOn())
                LogOff(false);
            return;
        }
        if (result != kExitLobbyResult)
            return;
    }
    ExitLobby();
}

// The window is hidden first so the teardown is not seen. Options and companions are written
// before DestroyWindow, since that leads to PostNcDestroy, which deletes this object; no member
// may be touched after it.
void CGameFrame::ExitLobby()
{
    ShowWindow(SW_HIDE);
    RemoveRoom();
    g_GlobalOption.Save();
    if (ICompanionManager* companions = g_GlobalUnits.GetCompanionManager())
        companions->WriteCompanionFile();
    DestroyWindow();
}

// Returns false if the user declines, with nothing changed. Otherwise it closes the room, clears
// the cookies and the user record, and opens the logon dialog again.
bool CGameFrame::LogOff(bool fromSwitchCommand)
{
    const WCHAR* question = m_pRoomViewItem ? u"切换用户帐号，将会关闭所有游戏房间，确实要切换用户帐号吗？ "
                                            : u"确实要注销当前用户，切换用户帐号吗？ ";
    if (ShowFrameMessage(question) != 1)
        return false;
    // The plaza page becomes the active view before the room is removed, so the active view does
    // not point at a room that is gone.
    ShowPlazaPage();
    RemoveRoom();
    g_GlobalUnits.ClearWebCookies();
    // A fresh record replaces the old one whole, so no field of the last user, such as the game id
    // or lock state, carries over.
    g_GlobalUnits.GetUserRecord() = tagLobbyUser{};
    // Painted at once, before the logon dialog opens over the frame.
    if (fromSwitchCommand)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    m_PlazaViewItem.OpenLogonDialog();
    return true;
}

void CGameFrame::PostNcDestroy()
{
    // The application makes the frame with new and never frees it.
    delete this;
}
