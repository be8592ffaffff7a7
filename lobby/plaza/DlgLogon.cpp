/*
 * Runs the lobby's logon dialog: it lays out the controls in code, fills them from the INI files
 * and the remembered accounts, and turns the player's input into a connect request. The controls
 * are the view and m_form holds the data; ValidateInput copies the one into the other and lets the
 * form accept or refuse, after which OnOK hides the window and asks m_plaza to connect. Picking or
 * deleting an account goes through UseStoredPassword, which keeps the password box, the remember
 * box and the form in step. A web token on the command line takes another path, posted from
 * OnInitDialog, that ends in the same OnOK. The window must exist before the handlers run, since
 * they reach for its controls.
 */
#include "DlgLogon.h"

#include <algorithm>
#include <map>
#include <optional>
#include <mutex>

#include "CDC.h"
#include "CWinApp.h"
#include "Cursors.h"
#include "DialogTemplate.h"
#include "GdiObjects.h"
#include "Global.h"
#include "HttpClient.h"
#include "IniFile.h"
#include "PictureLoader.h"
#include "ProgramResources.h"
#include "WindowApi.h"
#include "WindowRegions.h"
#include "WindowStyles.h"
#include "CommandLine.h"
#include "ShellExecute.h"

#include "ClientText.h"
#include "DialogRegion.h"
#include "EditBoxFrame.h"
#include "GlobalOption.h"
#include "LobbyGlobals.h"
#include "Messagedlg.h"
#include "RememberedAccounts.h"

namespace {

// The program's icon resource, which the frame carries too.
constexpr UINT kProgramIcon = 107;
constexpr COLORREF kRegionKey = RGB(0, 0, 0);
// A COLORREF holds blue in its high byte and red in its low one, so 0xFFEACF is red 207, green
// 234, blue 255, a light blue.
constexpr COLORREF kDefaultBackground = 0xFFEACF;
constexpr COLORREF kStaticBrushColour = 0x845219;
// A link's colours: as it stands, once opened, and under the mouse.
constexpr COLORREF kLinkColour = 0x1D6B8F;
// In COLORREF order 0xFF0000 is pure blue, and the hover colour 0x0000FF below is pure red.
constexpr COLORREF kLinkVisitedColour = 0xFF0000;
constexpr COLORREF kLinkHoverColour = 0x0000FF;
constexpr COLORREF kForgetTextColour = 0xFF0000;
// The frame colour of the background picture's outline, for the network
// panel that opens below it.
constexpr COLORREF kPanelFrameColour = RGB(30, 74, 132);
// SC_MOVE with the caption's hit code in its low bits starts a move that follows the mouse, as if
// the player had pressed on a title bar.
constexpr UINT kMoveByBody = SC_MOVE | UINT(HTCAPTION);
constexpr UINT kWebTokenLogonMessage = WM_APP + 0x124;
constexpr int kWidth = 420;
constexpr int kTabHeight = 20;
constexpr int kTabWidthExtra = 35;
constexpr int kGameIdLimit = 11;
constexpr int kPasswordLimit = 32;
constexpr int kProxyPortLimit = 5;
// The labels' and links' backgrounds other than the skin's logon colour.
constexpr COLORREF kFieldLabelBackground = 0xFFF0F0;
constexpr UINT kServerLabel = 1092;
constexpr UINT kPasswordLabel = 1096;
constexpr UINT kProxyLabels[] = {1123, 1122, 1125, 1124, 1126};

const UINT kProxyControls[] = {kLogonProxyTypeBox, kProxyServerEditId, kLogonProxyPortEdit, kLogonProxyUserEdit,
                               kLogonProxyPasswordEdit};

// The template's font maps 2 dialog units to 3 pixels; the layout is
// written in pixels of the 420 x 330 background: title band to y 44, field
// panel (16, 62)-(404, 262), button row from y 278, and the network panel
// below the picture.
RECT Px(int left, int top, int right, int bottom)
{
    // Integer division drops the fraction, so an edge can land a pixel short: 102 becomes 68 units
    // and comes back as 102 pixels, but 112 becomes 74 units and comes back as 111.
    return RECT{left * 2 / 3, top * 2 / 3, right * 2 / 3, bottom * 2 / 3};
}

// The account label and box share their rectangles with the game id label and box; SwitchMode
// shows one pair and hides the other, so a change to one rectangle needs the same change in its
// twin.
DialogTemplate LogonLayout()
{
    const DWORD shown = WS_CHILD | WS_VISIBLE;
    const DWORD button = shown | WS_TABSTOP;
    const DWORD label = shown | SS_RIGHT | SS_CENTERIMAGE;
    // Without SS_NOTIFY a static control reports no clicks to its parent, and the links and the
    // clear-account text would never reach the message map.
    const DWORD link = shown | SS_NOTIFY | SS_CENTERIMAGE;
    const DWORD edit = shown | WS_TABSTOP | ES_AUTOHSCROLL;
    const DWORD dropList = shown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    // Unlike the server list, these boxes can be typed into, so their text need not match a row.
    const DWORD dropDown = shown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
    const DWORD check = shown | WS_TABSTOP | BS_AUTOCHECKBOX;
    // The children's order is both the tab order and the stacking order
    // (first on top). The form's fields come first, as the player fills
    // them in: server, account or id, password, remember; then the buttons
    // and the links, all before the tab they sit on, so that they stay
    // above it; the network panel last.
    return DialogTemplate{
        .style = WS_POPUP | DS_SETFONT,
        .width = kWidth * 2 / 3,
        .height = kLogonCollapsedHeight * 2 / 3,
        .caption = u"",
        .faceName = u"宋体",
        .pointSize = 9,
        .items = {
            {u"Static", kServerLabel, u"登录服务器：", label, 0, Px(30, 102, 108, 126)},
            {u"ComboBox", kServerBoxId, u"", dropList, 0, Px(112, 102, 300, 126)},
            {u"Static", kLogonAccountLabel, u"登录帐号：", label, 0, Px(30, 136, 108, 160)},
            {u"ComboBox", kAccountBoxId, u"", dropDown, 0, Px(112, 136, 300, 160)},
            {u"Static", kLogonGameIdLabel, u"登录 ID：", label, 0, Px(30, 136, 108, 160)},
            {u"ComboBox", kGameIdBoxId, u"", dropDown, 0, Px(112, 136, 300, 160)},
            {u"Static", kPasswordLabel, u"登录密码：", label, 0, Px(30, 170, 108, 194)},
            {u"Edit", kLogonPasswordEdit, u"", edit | ES_PASSWORD, 0, Px(112, 170, 300, 194)},
            {u"Button", kLogonRememberCheck, u"记住密码", check, 0, Px(112, 204, 196, 224)},
            {u"Button", IDOK, u"", button | BS_DEFPUSHBUTTON, 0, Px(296, 286, 396, 320)},
            {u"Button", IDCANCEL, u"", button, 0, Px(386, 11, 408, 33)},
            {u"Button", kLogonRegisterButton, u"", button, 0, Px(24, 289, 116, 317)},
            {u"Button", kLogonForgetButton, u"", button, 0, Px(306, 138, 326, 158)},
            {u"Static", kLogonForgetText, u"清除账号", link, 0, Px(330, 138, 390, 158)},
            {u"Button", kLogonGetPasswordButton, u"", button, 0, Px(122, 289, 214, 317)},
            {u"Button", kLogonByAccountButton, u"", button, 0, Px(318, 70, 340, 92)},
            {u"Button", kLogonByGameIdButton, u"", button, 0, Px(346, 70, 368, 92)},
            {u"Button", kLogonAgreementCheck, u"同意条款", check, 0, Px(204, 204, 290, 224)},
            {u"Button", kLogonPayButton, u"游戏充值", WS_CHILD | WS_TABSTOP, 0, Px(220, 289, 290, 317)},
            {u"Button", kLogonHomeButton, u"访问官网", WS_CHILD | WS_TABSTOP, 0, Px(220, 289, 290, 317)},
            {u"Button", kLogonNetworkButton, u"网络设置", button, 0, Px(300, 230, 380, 254)},
            {u"Static", kLogonGetPasswordLink, u"取回密码", link, 0, Px(306, 172, 370, 192)},
            {u"Static", kLogonRegisterLink, u"申请帐号", link, 0, Px(306, 204, 370, 224)},
            {u"Static", kLogonHomeLink, u"访问官网", link, 0, Px(40, 232, 108, 252)},
            {u"Static", kLogonProtectLink, u"申请密码保护", link, 0, Px(112, 232, 208, 252)},
            {u"SysTabControl32", kLogonModeTab, u"", shown, 0, Px(24, 68, 396, 258)},
            {u"Static", kProxyLabels[0], u"代理类型：", label, 0, Px(20, 344, 96, 368)},
            {u"ComboBox", kLogonProxyTypeBox, u"", dropList, 0, Px(100, 344, 210, 368)},
            {u"Static", kProxyLabels[1], u"代理地址：", label, 0, Px(214, 344, 284, 368)},
            {u"Edit", kProxyServerEditId, u"", edit, 0, Px(288, 344, 400, 368)},
            {u"Static", kProxyLabels[2], u"代理端口：", label, 0, Px(20, 378, 96, 402)},
            {u"Edit", kLogonProxyPortEdit, u"", edit | ES_NUMBER, 0, Px(100, 378, 210, 402)},
            {u"Static", kProxyLabels[3], u"用户名：", label, 0, Px(214, 378, 284, 402)},
            {u"Edit", kLogonProxyUserEdit, u"", edit, 0, Px(288, 378, 400, 402)},
            {u"Static", kProxyLabels[4], u"密码：", label, 0, Px(20, 412, 96, 436)},
            {u"Edit", kLogonProxyPasswordEdit, u"", edit | ES_PASSWORD, 0, Px(100, 412, 210, 436)},
        }};
}

CString HallPicture(const WCHAR* name)
{
    return CGlobal::instance().GetGameSkinPath(u"Hall") + name;
}

// The clear-account text is clickable too but is not counted here, so it keeps its fixed colour
// and gets neither the hand cursor nor a visited state.
bool IsLink(UINT id)
{
    return id == kLogonHomeLink || id == kLogonProtectLink || id == kLogonGetPasswordLink ||
           id == kLogonRegisterLink;
}

void RegisterLogonTemplate()
{
    static std::once_flag registered;
    // The template is registered once per process, however many dialogs are constructed.
    std::call_once(registered, [] { RegisterDialogTemplate(kLogonTemplate, LogonLayout()); });
}

bool RunRegistrationDialog(CWnd* owner, RegistrationEntry& entry)
{
    CDlgRegister dialog(owner);
    // On any result but IDOK the caller's entry is left as it was.
    if (dialog.DoModal() != IDOK)
        return false;
    entry = dialog.GetEntry();
    return true;
}

}

// What construction reads from Images/skin.ini and jolvogame.ini.
struct CDlgLogon::Settings {
    CString title;
    CString accountTab;
    CString gameIdTab;
    COLORREF background = kDefaultBackground;
    CString getPasswordAddress;
    CString agreementAddress;
    CString payAddress;
    CString homeAddress;
    CString registerAddress;
    bool registrationDialog = true;
    bool gameIdLogon = true;
    CString tokenCheckFormat;
    CString tokenPassword;

    // Everything is read once, at construction; a later change to the INI files reaches a new
    // dialog object, not this one.
    Settings()
    {
        const CString folder = CINIFile::GetAppPath();
        const CINIFile skin(folder + u"Images\\skin.ini");
        title = skin.GetKeyVal(u"CONFIG", u"LOGON_TITLE", u"游戏登录");
        accountTab = skin.GetKeyVal(u"CONFIG", u"LOGON_NAME", u"帐号登录");
        gameIdTab = skin.GetKeyVal(u"CONFIG", u"LOGON_ID", u"ＩＤ登录");
        // The skin gives this colour as one integer in COLORREF order, blue in the high byte.
        background = COLORREF(skin.GetKeyVal(u"HALL", u"LOGON_BKCOLOR", int(kDefaultBackground)));

        const CINIFile lobby(folder + u"jolvogame.ini");
        // The password and registration addresses fall back to the web base address. The
        // agreement, pay and home addresses fall back to empty text, which OpenAddress ignores.
        const CString webBase = CGlobal::instance().GetWebBaseAddress();
        getPasswordAddress = lobby.GetKeyVal(u"System", u"GETPWD_URL", webBase);
        agreementAddress = lobby.GetKeyVal(u"System", u"AGREEMENT_URL", u"");
        payAddress = lobby.GetKeyVal(u"System", u"EPAY_URL", u"");
        homeAddress = lobby.GetKeyVal(u"System", u"HOME_URL", u"");
        registerAddress = lobby.GetKeyVal(u"System", u"USER_REG_URL", webBase);
        // The two switches read their numbers differently: any value but 0 turns the registration
        // dialog on, while game id logon needs at least 1, so -1 enables the first and disables
        // the second.
        registrationDialog = lobby.GetKeyVal(u"BUTTONS", u"REG_BTN_ENABLE", 1) != 0;
        gameIdLogon = lobby.GetKeyVal(u"System", u"ISIDLOGIN", 1) >= 1;
        tokenCheckFormat = ReadTokenCheckFormat(lobby);
        tokenPassword = ReadWebTokenPassword(lobby);
    }
};

CDlgLogon::CDlgLogon(LogonForm& form, IPlazaViewItem& plaza)
    : CDialog(kLogonTemplate, nullptr), m_form(form), m_plaza(plaza), m_settings(std::make_unique<Settings>())
{
    // Must be done before EnsureLogonWindow creates the window, which names the template by its id
    // alone.
    RegisterLogonTemplate();
    // The dialog's boxes are modal over the dialog itself: it takes no key
    // or click while one is up, and the desktop's activation of it goes to
    // the box, so an Enter meant for the box never presses the dialog's OK.
    m_services.messageBox = [this](LPCTSTR text, LPCTSTR caption) {
        // Before the window exists there is no owner to give, so the box then stands on its own.
        // The lambda holds this and must not be called after the dialog object is gone.
        CMessagedlg box(GetSafeHwnd() ? this : nullptr);
        box.SetMessageText(caption, text);
        return int(box.DoModal());
    };
    // Kept as functions rather than results, so the command line and the web are consulted when
    // they are needed and SetServices can put others in their place.
    m_services.commandLine = GetCommandLineArguments;
    m_services.fetch = GetHttpResult;
    m_services.runRegistration = RunRegistrationDialog;
    const CString dropPicture = HallPicture(u"sin.png");
    m_serverBox.SetImage(dropPicture, 0xFFFFFF);
    m_accountBox.SetImage(dropPicture, 0xFFFFFF);
    m_gameIdBox.SetImage(dropPicture, 0xFFFFFF);
}

// Defined here, where Settings is a complete type, because the unique_ptr that owns it needs the
// whole type to delete it.
CDlgLogon::~CDlgLogon() = default;

// Replaces just the services that are filled in; an empty one keeps the default from the
// constructor. A different command line has to be set before the window is created, because
// OnInitDialog reads it to choose between the token path and the normal one.
void CDlgLogon::SetServices(const LogonDialogServices& services)
{
    if (services.messageBox)
        m_services.messageBox = services.messageBox;
    if (services.commandLine)
        m_services.commandLine = services.commandLine;
    if (services.fetch)
        m_services.fetch = services.fetch;
    if (services.runRegistration)
        m_services.runRegistration = services.runRegistration;
}

const MessageMap* CDlgLogon::GetMessageMap() const
{
    // Built on the first call and shared by all dialogs of this class. CommandRange is used even
    // for single ids because those handlers take the id and tell their controls apart by it. The
    // range from the protection link to the get-password link also catches any id between the two,
    // which OnLinkClicked's default case ignores.
    static const MessageMap map(CDialog::GetMessageMap(), {
        Route::Command(kLogonByAccountButton, &CDlgLogon::OnAccountMode),
        Route::Command(kLogonByGameIdButton, &CDlgLogon::OnGameIdMode),
        Route::Command(kLogonNetworkButton, &CDlgLogon::ToggleNetworkPanel),
        Route::Command(kLogonRegisterButton, &CDlgLogon::OnRegister),
        Route::Command(kLogonForgetButton, &CDlgLogon::DeleteAccount),
        Route::Command(kLogonForgetText, &CDlgLogon::DeleteAccount),
        Route::Command(kLogonRememberCheck, &CDlgLogon::OnRememberClicked),
        Route::Command(kLogonAgreementCheck, &CDlgLogon::OnAgreement),
        Route::CommandRange(kLogonHomeLink, kLogonHomeLink, &CDlgLogon::OnLinkClicked),
        Route::CommandRange(kLogonProtectLink, kLogonGetPasswordLink, &CDlgLogon::OnLinkClicked),
        Route::CommandRange(kLogonRegisterLink, kLogonRegisterLink, &CDlgLogon::OnLinkClicked),
        Route::CommandRange(kLogonGetPasswordButton, kLogonGetPasswordButton, &CDlgLogon::OnWebButton),
        Route::CommandRange(kLogonPayButton, kLogonPayButton, &CDlgLogon::OnWebButton),
        Route::CommandRange(kLogonHomeButton, kLogonHomeButton, &CDlgLogon::OnWebButton),
        Route::Control(EN_CHANGE, kLogonPasswordEdit, &CDlgLogon::OnPasswordChanged),
        Route::Control(CBN_SELCHANGE, kAccountBoxId, &CDlgLogon::OnAccountSelected),
        Route::Control(CBN_SELCHANGE, kGameIdBoxId, &CDlgLogon::OnGameIdSelected),
        // A remembered entry picked in the list, the shown one too, brings
        // back its stored password.
        Route::Control(CBN_SELENDOK, kAccountBoxId, &CDlgLogon::OnAccountSelected),
        Route::Control(CBN_SELENDOK, kGameIdBoxId, &CDlgLogon::OnGameIdSelected),
        Route::Notify(TCN_SELCHANGE, kLogonModeTab, &CDlgLogon::OnModeTabChanged),
        Route::Message(kWebTokenLogonMessage, &CDlgLogon::OnWebTokenLogon),
    });
    return &map;
}

// May be called again at any time: a standing window is kept with what was typed into it. The
// IsWindow test catches a handle that has outlived its window. Returns false when creation fails.
bool CDlgLogon::EnsureLogonWindow(CWnd* parent)
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        return true;
    return Create(kLogonTemplate, parent) != FALSE;
}

void CDlgLogon::ShowAndActivate()
{
    if (!m_hWnd)
        return;
    ShowWindow(SW_SHOW);
    BringWindowToTop();
    ::SetForegroundWindow(m_hWnd);
}

void CDlgLogon::DestroyLogonWindow()
{
    if (m_hWnd)
        DestroyWindow();
}

// The form makes the choice and the box follows, so this also works before the window is created.
// The form's index is used directly as a row number, which holds because FillServerList adds the
// servers in the form's order and the template asks for no sorting.
void CDlgLogon::PickRandomServer()
{
    m_form.PickRandomServer();
    if (m_serverBox.GetSafeHwnd())
        m_serverBox.SetCurSel(m_form.GetSelectedServer());
}

// The order matters: the shape sets the window's size before it is centred, the boxes are
// subclassed before their limits are set or SwitchMode shows them, and the lists come last because
// choosing an account writes to the password and remember boxes.
BOOL CDlgLogon::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_settings->title);
    // The window the lobby starts with carries the program's icon, the
    // frame's, in the desktop's window list and switcher.
    HICON icon = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(kProgramIcon));
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
    ApplyWindowShape();
    SetUpButtons();
    SetUpModeTab();

    m_serverBox.SubclassDlgItem(kServerBoxId, this);
    m_accountBox.SubclassDlgItem(kAccountBoxId, this);
    m_gameIdBox.SubclassDlgItem(kGameIdBoxId, this);
    m_gameIdBox.LimitText(kGameIdLimit);
    m_accountBox.LimitText(kMaxAccountLength);
    SendDlgItemMessage(int(kLogonPasswordEdit), EM_LIMITTEXT, kPasswordLimit);
    SendDlgItemMessage(int(kLogonProxyPortEdit), EM_LIMITTEXT, kProxyPortLimit);

    SetUpProxyPanel();
    FrameTextEdits();
    CenterWindow();

    // With a token the server and account lists stay empty here; OnWebTokenLogon fills the server
    // list itself once the check has passed.
    if (SplitWebToken(m_services.commandLine().view())) {
        // The check asks a web address and may end the lobby; it runs once
        // the window stands.
        PostMessage(kWebTokenLogonMessage);
        return TRUE;
    }
    SwitchMode(kLogonByAccount);
    // This is just the starting state: when FillAccountLists finds a remembered account, that
    // account's own setting replaces it.
    if (g_GlobalOption.m_nAcountsRule == AccountsRuleOption(true)) {
        CheckDlgButton(int(kLogonRememberCheck), BST_CHECKED);
        m_form.SetRememberPassword(true);
    }
    FillServerList();
    FillAccountLists();
    // The player starts typing where the form needs input: the account, or
    // the password when a remembered account is already chosen.
    GotoDlgCtrl(m_accountBox.GetCurSel() >= 0 ? GetDlgItem(int(kLogonPasswordEdit)) : &m_accountBox);
    // FALSE tells the dialog manager that the focus has been placed; TRUE would move it to the
    // first tab stop.
    return FALSE;
}

// Cuts the window to the outline of the background picture and adds the network panel's strip
// while that panel is open. It runs at start-up and again on each toggle, and it is what sets
// m_pictureSize, by which OnPaint places the panel.
void CDlgLogon::ApplyWindowShape()
{
    const CString path = HallPicture(u"loginbg.png");
    m_background.LoadImage(path);
    HRGN region = BuildWindowRegion(LoadPictureFile(path), kRegionKey, &m_pictureSize);
    // Without a region the window keeps its plain rectangle, and m_pictureSize gets the template's
    // own size in pixels so that painting still has a value to work with.
    if (!region) {
        m_pictureSize = CSize(kWidth, kLogonCollapsedHeight);
        return;
    }
    const int height = m_networkPanelOpen ? kLogonExpandedHeight : m_pictureSize.cy;
    // SWP_NOMOVE and SWP_NOZORDER make the position and HWND_TOP count for nothing; this changes
    // the size alone.
    SetWindowPos(HWND_TOP, 0, 0, m_pictureSize.cx, height, SWP_NOMOVE | SWP_NOZORDER);
    if (m_networkPanelOpen) {
        // The picture's region ends at its lower edge, so without this strip the panel's controls
        // would be clipped away. CombineRgn copies the strip, which is then deleted here, while
        // the combined region belongs to the system once SetWindowRgn has taken it and must not be
        // deleted.
        HRGN panel = ::CreateRectRgn(0, m_pictureSize.cy, m_pictureSize.cx, kLogonExpandedHeight);
        ::CombineRgn(region, region, panel, RGN_OR);
        ::DeleteObject(panel);
    }
    ::SetWindowRgn(m_hWnd, region, TRUE);
}

void CDlgLogon::SetUpButtons()
{
    // Ties each button object to its template control and its picture; a new skinned button needs
    // a row here as well as an item in LogonLayout.
    const struct {
        CSkinButton& button;
        UINT id;
        const WCHAR* picture;
    } buttons[] = {
        {m_okButton, IDOK, u"go.PNG"},
        {m_cancelButton, IDCANCEL, u"btn_close.PNG"},
        {m_registerButton, kLogonRegisterButton, u"btn_regAccount.PNG"},
        {m_forgetButton, kLogonForgetButton, u"btn_clear.PNG"},
        {m_getPasswordButton, kLogonGetPasswordButton, u"btn_getpass.PNG"},
        {m_accountModeButton, kLogonByAccountButton, u"btn_select.png"},
        {m_gameIdModeButton, kLogonByGameIdButton, u"btn_disselect.png"},
    };
    for (const auto& entry : buttons) {
        entry.button.SubclassDlgItem(entry.id, this);
        entry.button.SetButtonImage(HallPicture(entry.picture), false);
    }
    if (!m_settings->gameIdLogon)
        m_gameIdModeButton.ShowWindow(SW_HIDE);

    // The agreement box and the clear-account text are alternatives: without an agreement address
    // the box is hidden, and with one the text gives way and the box starts checked. The clear
    // button beside the text stays in both cases.
    if (m_settings->agreementAddress.IsEmpty()) {
        GetDlgItem(int(kLogonAgreementCheck))->ShowWindow(SW_HIDE);
    } else {
        GetDlgItem(int(kLogonForgetText))->ShowWindow(SW_HIDE);
        CheckDlgButton(int(kLogonAgreementCheck), BST_CHECKED);
    }
    // The password-protection link has no address; it stays hidden.
    GetDlgItem(int(kLogonProtectLink))->ShowWindow(SW_HIDE);
    // Raises these links above the tab control, whose area they lie in; position and size stay
    // untouched.
    for (const UINT id : {kLogonHomeLink, kLogonProtectLink, kLogonGetPasswordLink})
        GetDlgItem(int(id))->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CDlgLogon::FrameTextEdits()
{
    // The edits draw neither a frame nor a background of their own: each
    // sits inside a white box framed as the combo boxes are.
    m_editFrames.clear();
    // The old frames were dropped just above, so calling this again does not put a second frame
    // around an edit.
    for (const UINT id : {UINT(kLogonPasswordEdit), UINT(kProxyServerEditId), UINT(kLogonProxyPortEdit),
                          UINT(kLogonProxyUserEdit), UINT(kLogonProxyPasswordEdit)}) {
        // Where no frame comes back the edit simply goes without; otherwise m_editFrames owns the
        // frame for as long as the dialog uses it.
        if (auto frame = EditBoxFrame::Surround(*this, *GetDlgItem(int(id))))
            m_editFrames.push_back(std::move(frame));
    }
}

void CDlgLogon::SetUpModeTab()
{
    m_modeTab.SubclassDlgItem(kLogonModeTab, this);
    // The mode constants double as tab indexes. SwitchMode selects a tab by mode and
    // OnModeTabChanged reads a mode from the tab, so a new tab must keep the two equal.
    m_modeTab.InsertItem(kLogonByAccount, m_settings->accountTab);
    m_modeTab.InsertItem(kLogonByGameId, m_settings->gameIdTab);
    // The tab width comes from the control's height, as the skin's
    // layout expects.
    CRect client;
    m_modeTab.GetClientRect(&client);
    // For a client area 190 pixels high with two tabs this gives 190 / 2 + 35 = 130 pixels. The
    // lower bound of 1 keeps an empty control from causing a division by zero.
    const int width = client.Height() / std::max(m_modeTab.GetItemCount(), 1) + kTabWidthExtra;
    m_modeTab.SetMinTabWidth(width);
    m_modeTab.SetItemSize(CSize(width, kTabHeight));
}

void CDlgLogon::SetUpProxyPanel()
{
    m_proxyTypeBox.SubclassDlgItem(kLogonProxyTypeBox, this);
    const struct {
        const WCHAR* key;
        const WCHAR* text;
        BYTE type;
    } types[] = {
        {u"STR22", u"不使用代理", PROXY_NONE},
        {u"STR23", u"SOCK 4 代理", PROXY_SOCKS4},
        {u"STR24", u"SOCK 5 代理", PROXY_SOCKS5},
    };
    const LogonProxyFields stored = ReadStoredProxyFields();
    // A stored type that matches none of the rows leaves the first one chosen, which is no proxy.
    int selected = 0;
    for (const auto& entry : types) {
        const int index = m_proxyTypeBox.AddString(GetClientText(entry.key, entry.text));
        // The type travels as item data, so ValidateInput reads it from the row and does not
        // depend on the order of the list.
        m_proxyTypeBox.SetItemData(index, entry.type);
        if (entry.type == stored.type)
            selected = index;
    }
    m_proxyTypeBox.SetCurSel(selected);
    SetDlgItemText(int(kProxyServerEditId), stored.server);
    SetDlgItemText(int(kLogonProxyPortEdit), stored.port);
    SetDlgItemText(int(kLogonProxyUserEdit), stored.user);
    SetDlgItemText(int(kLogonProxyPasswordEdit), stored.password);
    // While the panel is closed its controls lie outside the window's shape; disabling them keeps
    // the Tab key from moving the focus to something the player cannot see.
    for (const UINT id : kProxyControls)
        GetDlgItem(int(id))->EnableWindow(m_networkPanelOpen);
}

// Records the mode in the form first. For a mode other than these two the tab and the fields are
// then left as they stand.
void CDlgLogon::SwitchMode(int mode)
{
    m_form.SetLogonMode(mode);
    if (mode != kLogonByAccount && mode != kLogonByGameId)
        return;
    const bool byAccount = mode == kLogonByAccount;
    m_modeTab.SetCurSel(mode);
    GetDlgItem(int(kLogonAccountLabel))->ShowWindow(byAccount ? SW_SHOW : SW_HIDE);
    m_accountBox.ShowWindow(byAccount ? SW_SHOW : SW_HIDE);
    GetDlgItem(int(kLogonGameIdLabel))->ShowWindow(byAccount ? SW_HIDE : SW_SHOW);
    m_gameIdBox.ShowWindow(byAccount ? SW_HIDE : SW_SHOW);
}

void CDlgLogon::OnAccountMode()
{
    SwitchMode(kLogonByAccount);
}

void CDlgLogon::OnGameIdMode()
{
    SwitchMode(kLogonByGameId);
}

void CDlgLogon::OnModeTabChanged(NMHDR*, LRESULT* result)
{
    const int tab = m_modeTab.GetCurSel();
    // With no tab selected the index is -1 and the mode stays as it was.
    if (tab == kLogonByAccount || tab == kLogonByGameId)
        SwitchMode(tab);
    *result = 0;
}

// Flips the flag first, since ApplyWindowShape and OnPaint read it to decide on the height, the
// region and the strip below the picture.
void CDlgLogon::ToggleNetworkPanel()
{
    m_networkPanelOpen = !m_networkPanelOpen;
    for (const UINT id : kProxyControls)
        GetDlgItem(int(id))->EnableWindow(m_networkPanelOpen);
    ApplyWindowShape();
    Invalidate();
}

void CDlgLogon::FillServerList()
{
    m_serverBox.ResetContent();
    const std::vector<LogonServerEntry>& servers = m_form.GetServers();
    for (size_t index = 0; index < servers.size(); ++index) {
        const int entry = m_serverBox.AddString(servers[index].name);
        // Each row carries its index in the form's server list, which ValidateInput hands back to
        // SelectServer.
        m_serverBox.SetItemData(entry, index);
    }
    PickRandomServer();
}

int CDlgLogon::FindExactEntry(CComboBox& box, const CString& text) const
{
    return box.FindStringExact(-1, text);
}

// Every remembered account gets a row in the game id box, but the account box takes a name once
// and skips empty ones. If two ids share one account name, its row carries the id that was listed
// first.
void CDlgLogon::FillAccountLists()
{
    for (const RememberedAccount& entry : ListRememberedAccounts()) {
        const int index = m_gameIdBox.AddString(entry.keyName);
        m_gameIdBox.SetItemData(index, entry.gameId);
        if (!entry.account.IsEmpty() && FindExactEntry(m_accountBox, entry.account) < 0) {
            const int accountIndex = m_accountBox.AddString(entry.account);
            m_accountBox.SetItemData(accountIndex, entry.gameId);
        }
    }
    const CString lastUserId = ReadLastUserId();
    // The box may have selected an entry of its own while it was filled, so
    // whether the last id was found decides, not the box's selection.
    const int last = lastUserId.IsEmpty() ? -1 : FindExactEntry(m_gameIdBox, lastUserId);
    // Without a usable last id the first row is chosen. With no remembered accounts nothing is
    // selected, and OnInitDialog then puts the focus on the account box.
    if (last >= 0) {
        m_gameIdBox.SetCurSel(last);
        SyncAccountSelection(kGameIdBoxId);
    } else if (m_gameIdBox.GetCount() > 0) {
        m_gameIdBox.SetCurSel(0);
        SyncAccountSelection(kGameIdBoxId);
    }
}

// Takes the selection of one box as the lead, loads that account's stored password and moves both
// boxes to the row with the same game id. The id in the item data is the link between the boxes,
// whose texts differ.
void CDlgLogon::SyncAccountSelection(UINT boxId)
{
    CComboBox& box = boxId == kGameIdBoxId ? static_cast<CComboBox&>(m_gameIdBox) : m_accountBox;
    const int selected = box.GetCurSel();
    const DWORD gameId = selected >= 0 ? DWORD(box.GetItemData(selected)) : 0;
    UseStoredPassword(gameId);
    for (CComboBox* each : {static_cast<CComboBox*>(&m_accountBox), static_cast<CComboBox*>(&m_gameIdBox)}) {
        for (int index = 0; index < each->GetCount(); ++index) {
            const DWORD data = DWORD(each->GetItemData(index));
            // Zero stands for no selection here, so a row with a zero id is never taken as a
            // match.
            if (data != 0 && data == gameId) {
                each->SetCurSel(index);
                break;
            }
        }
    }
}

// The form takes the stored entry and decides what the password box shows and whether the remember
// box is checked; the controls are then set from the form, so the two cannot drift apart.
void CDlgLogon::UseStoredPassword(DWORD gameId)
{
    m_form.UseStoredPassword(::LoadStoredPassword(gameId));
    ShowPasswordBoxText(m_form.GetPasswordBoxText());
    CheckDlgButton(int(kLogonRememberCheck), m_form.GetRememberPassword() ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgLogon::ShowPasswordBoxText(const CString& text)
{
    // Setting the text raises EN_CHANGE before the call returns. The flag makes OnPasswordChanged
    // skip that notification, which would otherwise hand the form a text from the program as if
    // the player had typed it.
    m_settingPasswordBox = true;
    SetDlgItemText(int(kLogonPasswordEdit), text);
    m_settingPasswordBox = false;
}

void CDlgLogon::ClearTypedPassword()
{
    ShowPasswordBoxText(CString());
    // The form has to be told separately, because the flag in ShowPasswordBoxText keeps the change
    // from reaching it.
    m_form.SetPasswordBoxText(CString());
}

void CDlgLogon::OnPasswordChanged()
{
    if (m_settingPasswordBox)
        return;
    CString text;
    GetDlgItemText(int(kLogonPasswordEdit), text);
    m_form.SetPasswordBoxText(text);
}

void CDlgLogon::OnRememberClicked()
{
    m_form.SetRememberPassword(IsDlgButtonChecked(int(kLogonRememberCheck)) == BST_CHECKED);
}

// One pick in the list can raise both notifications that lead here. Running twice does no harm,
// since the sync just loads and selects the same account again.
void CDlgLogon::OnAccountSelected()
{
    SyncAccountSelection(kAccountBoxId);
}

void CDlgLogon::OnGameIdSelected()
{
    SyncAccountSelection(kGameIdBoxId);
}

// Forgets the account named in the box of the current mode and takes its row out of both boxes,
// then moves on to the first account left. A typed text that matches no row is cleared without
// forgetting anything, and the first row is still chosen. With an empty box nothing happens.
void CDlgLogon::DeleteAccount()
{
    CComboBox& box = m_form.GetLogonMode() == kLogonByGameId ? static_cast<CComboBox&>(m_gameIdBox) : m_accountBox;
    CString text;
    box.GetWindowText(text);
    box.SetWindowText(u"");
    if (text.IsEmpty())
        return;

    const int found = FindExactEntry(box, text);
    if (found >= 0) {
        // Read before the rows are deleted, because the id is gone with its row and is still
        // needed for the other box.
        const DWORD gameId = DWORD(box.GetItemData(found));
        ForgetAccount(gameId);
        for (CComboBox* each : {static_cast<CComboBox*>(&m_accountBox), static_cast<CComboBox*>(&m_gameIdBox)}) {
            for (int index = 0; index < each->GetCount(); ++index) {
                if (DWORD(each->GetItemData(index)) != gameId)
                    continue;
                // Has to be asked before the deletion, after which the selection no longer tells.
                // A deleted row that was selected would otherwise leave its text in the edit
                // field.
                const bool wasSelected = each->GetCurSel() == index;
                each->DeleteString(UINT(index));
                if (wasSelected)
                    each->SetWindowText(u"");
                // The rows behind a deleted one move up, so the loop ends here instead of going on
                // with a stale index; one row per box is removed.
                break;
            }
        }
    }

    box.SetFocus();
    // With the last account gone the form gets an empty stored password, so the forgotten one
    // cannot be used for the next logon.
    if (box.GetCount() == 0) {
        m_form.UseStoredPassword(StoredPassword {});
        ShowPasswordBoxText(CString());
        CheckDlgButton(int(kLogonRememberCheck), BST_UNCHECKED);
        return;
    }
    box.SetCurSel(0);
    UseStoredPassword(DWORD(box.GetItemData(0)));
    SyncAccountSelection(&box == &m_gameIdBox ? kGameIdBoxId : kAccountBoxId);
}

// Copies the controls into the form and asks it to accept them. The password is not read here: the
// form already has it from OnPasswordChanged, UseStoredPassword or the token path, and what the
// box shows is the form's own choice. Both name boxes are copied whatever the mode.
bool CDlgLogon::ValidateInput()
{
    CString text;
    m_accountBox.GetWindowText(text);
    m_form.SetAccountText(text);
    m_gameIdBox.GetWindowText(text);
    m_form.SetGameIdText(text);
    const int server = m_serverBox.GetCurSel();
    // The row's item data is the index into the form's servers; -1 tells the form that none is
    // selected.
    m_form.SelectServer(server >= 0 ? int(m_serverBox.GetItemData(server)) : -1);
    m_form.SetRememberPassword(IsDlgButtonChecked(int(kLogonRememberCheck)) == BST_CHECKED);

    LogonProxyFields proxy;
    const int type = m_proxyTypeBox.GetCurSel();
    // With no row selected the type falls back to no proxy, as in SetUpProxyPanel.
    proxy.type = type >= 0 ? BYTE(m_proxyTypeBox.GetItemData(type)) : BYTE(PROXY_NONE);
    GetDlgItemText(int(kLogonProxyPortEdit), proxy.port);
    GetDlgItemText(int(kLogonProxyUserEdit), proxy.user);
    GetDlgItemText(int(kLogonProxyPasswordEdit), proxy.password);
    GetDlgItemText(int(kProxyServerEditId), proxy.server);
    m_form.SetProxyFields(proxy);

    const LogonFormCheck check = m_form.Accept();
    if (check.accepted)
        return true;
    // The window has to be visible before the message box, which it owns, and before the focus can
    // go to the control the form names.
    ShowWindow(SW_SHOW);
    BringWindowToTop();
    // A refusal in the proxy fields opens their panel, so that the focus
    // lands on a control the player can see and use.
    if (check.focusControl == kProxyServerEditId && !m_networkPanelOpen)
        ToggleNetworkPanel();
    m_services.messageBox(check.message, CGlobal::instance().GetMessageCaption());
    if (CWnd* control = GetDlgItem(check.focusControl))
        control->SetFocus();
    return false;
}

// Does not call the base class, so the window is hidden rather than closed and ShowAndActivate can
// bring it back with the player's input still in it.
void CDlgLogon::OnOK()
{
    if (!ValidateInput())
        return;
    ShowWindow(SW_HIDE);
    m_plaza.PostConnectRequest();
}

// Leaving the logon ends the lobby too: the main window is asked to close. The request is posted,
// so this handler returns before the main window acts on it.
void CDlgLogon::OnCancel()
{
    DestroyWindow();
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_CLOSE);
}

// With the registration dialog switched off the web page opens instead and the logon window stays
// up. Otherwise the finished entry goes straight into the form and on to the connect request;
// ValidateInput is skipped, because what the logon controls hold has no part in a registration.
void CDlgLogon::OnRegister()
{
    if (!m_settings->registrationDialog) {
        OpenAddress(m_settings->registerAddress, false);
        return;
    }
    ShowWindow(SW_HIDE);
    RegistrationEntry entry;
    // A cancelled registration brings the logon window back with its fields unchanged.
    if (!m_services.runRegistration(this, entry)) {
        ShowWindow(SW_SHOW);
        return;
    }
    m_form.TakeRegistration(entry);
    ShowWindow(SW_HIDE);
    m_plaza.PostConnectRequest();
}

void CDlgLogon::OnLinkClicked(UINT id)
{
    // insert reports true just for the first click on a link, so the repaint in the visited colour
    // is asked for once.
    if (m_visitedLinks.insert(id).second)
        if (CWnd* link = GetDlgItem(int(id)))
            link->Invalidate();
    switch (id) {
    case kLogonHomeLink:
        // The home link opens the web base address, whereas the home button opens HOME_URL from
        // the INI file.
        OpenAddress(CGlobal::instance().GetWebBaseAddress(), false);
        break;
    case kLogonGetPasswordLink:
        OpenAddress(m_settings->getPasswordAddress, false);
        break;
    case kLogonRegisterLink:
        OpenAddress(m_settings->registerAddress, false);
        break;
    default:
        break;
    }
}

void CDlgLogon::OnWebButton(UINT id)
{
    switch (id) {
    case kLogonGetPasswordButton:
        OpenAddress(m_settings->getPasswordAddress, false);
        break;
    case kLogonPayButton:
        OpenAddress(m_settings->payAddress, true);
        break;
    case kLogonHomeButton:
        OpenAddress(m_settings->homeAddress, true);
        break;
    default:
        break;
    }
}

void CDlgLogon::OnAgreement()
{
    OpenAddress(m_settings->agreementAddress, true);
}

// The shell hands only http and https addresses to the desktop's browser,
// so an address from the INI file cannot start a program or open a file.
void CDlgLogon::OpenAddress(const CString& address, bool throughBrowserProgram)
{
    // Addresses missing from the INI file arrive here empty, and their buttons then do nothing.
    if (address.IsEmpty())
        return;
    // One way starts the browser program with the address as its argument; the other gives the
    // shell the address itself and leaves the choice of program to the desktop.
    if (throughBrowserProgram)
        ShellExecute(HandleValue(m_hWnd), u"open", u"IEXPLORE.EXE", address, nullptr, SW_SHOWNORMAL);
    else
        ShellExecute(HandleValue(m_hWnd), u"open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

// Runs from the message OnInitDialog posted. The message carries no data, so the command line is
// split again here.
LRESULT CDlgLogon::OnWebTokenLogon(WPARAM, LPARAM)
{
    const std::optional<WebToken> token = SplitWebToken(m_services.commandLine().view());
    if (!token)
        return 0;
    CGlobal& commonServices = CGlobal::instance();
    const WebTokenOutcome outcome = CheckWebToken(*token, m_settings->tokenCheckFormat.view(),
                                                  commonServices.GetFrameWebAddress(), m_services.fetch);
    // The frame's page carries the token from now on, and after an accepted
    // check the account too.
    commonServices.SetFrameWebAddress(outcome.webAddress);
    if (!outcome.accepted) {
        m_services.messageBox(outcome.refusalText, kWebTokenRefusalCaption);
        // The cancel path at once, not behind a posted close: input queued
        // while the check or the box ran (an Enter pressed again) would
        // reach the dialog first and run a logon that is not to be.
        OnCancel();
        return 0;
    }
    SwitchMode(kLogonByAccount);
    // From here on the code fills in what a player would: account, password and server. The
    // password goes both to the box and to the form, because ShowPasswordBoxText alone does not
    // tell the form.
    m_accountBox.SetWindowText(outcome.account);
    ShowPasswordBoxText(m_settings->tokenPassword);
    m_form.SetPasswordBoxText(m_settings->tokenPassword);
    FillServerList();
    // Takes the same path as a pressed OK, so the form still checks the input, and a refusal
    // leaves the dialog open with its message.
    OnOK();
    return 0;
}

BOOL CDlgLogon::PreTranslateMessage(MSG* msg)
{
    // A press into the account box's edit field starts a new password; the
    // drop-down button and the list leave the password as it is.
    if (msg->message == WM_LBUTTONDOWN && msg->wParam == MK_LBUTTON && m_accountBox.GetSafeHwnd() &&
        msg->hwnd == m_accountBox.GetSafeHwnd() &&
        m_accountBox.IsOnEditField(CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam))))
        ClearTypedPassword();
    // The press is passed on in either case, so the box still gets its click and the caret is
    // placed as usual.
    return CDialog::PreTranslateMessage(msg);
}

BOOL CDlgLogon::OnEraseBkgnd(CDC*)
{
    // The painting covers the whole window.
    return TRUE;
}

void CDlgLogon::OnPaint()
{
    CPaintDC dc(this);
    if (m_networkPanelOpen) {
        // The panel fills the strip from the picture's lower edge to the expanded height, the same
        // strip that ApplyWindowShape adds to the region.
        CRect panel(0, m_pictureSize.cy, m_pictureSize.cx, kLogonExpandedHeight);
        dc.FillSolidRect(&panel, m_settings->background);
        dc.Draw3dRect(&panel, kPanelFrameColour, kPanelFrameColour);
    }
    m_background.DrawImage(&dc, 0, 0);
}

HBRUSH CDlgLogon::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    // These brushes are static because the system goes on using the returned brush after this
    // handler has ended; a local one would already be deleted.
    static CBrush white(RGB(255, 255, 255));
    static CBrush statics(kStaticBrushColour);
    switch (kind) {
    case CTLCOLOR_EDIT:
    case CTLCOLOR_LISTBOX:
        // Black on the white brush; the window layer fills a control with
        // its brush only when the mode is opaque.
        dc->SetTextColor(RGB(0, 0, 0));
        dc->SetBkColor(RGB(255, 255, 255));
        dc->SetBkMode(OPAQUE);
        return white;
    case CTLCOLOR_STATIC: {
        // A missing control gives id 0, which is no link and has no background of its own, so it
        // gets black text and the default brush.
        const UINT id = control ? UINT(control->GetDlgCtrlID()) : 0;
        COLORREF text = RGB(0, 0, 0);
        if (IsLink(id))
            text = LinkColour(id);
        else if (id == kLogonForgetText)
            text = kForgetTextColour;
        dc->SetTextColor(text);
        if (const std::optional<COLORREF> background = StaticBackground(id)) {
            // Keeps one brush per colour for the life of the program. try_emplace creates a brush
            // only for a new colour, and map entries do not move, so brushes handed out earlier
            // remain valid when another is added.
            static std::map<COLORREF, CBrush> brushes;
            CBrush& brush = brushes.try_emplace(*background, *background).first->second;
            dc->SetBkColor(*background);
            dc->SetBkMode(OPAQUE);
            return brush;
        }
        dc->SetBkMode(TRANSPARENT);
        return statics;
    }
    default:
        return CDialog::OnCtlColor(dc, control, kind);
    }
}

// Gives the solid colour a label or link is painted on: the skin's logon colour, the fixed field
// colour, or nothing, in which case OnCtlColor draws the text transparently.
std::optional<COLORREF> CDlgLogon::StaticBackground(UINT id) const
{
    switch (id) {
    case kLogonHomeLink:
    case kServerLabel:
    case kLogonForgetText:
        return m_settings->background;
    case kLogonGetPasswordLink:
    case kLogonRegisterLink:
    case kLogonAccountLabel:
    case kLogonGameIdLabel:
    case kPasswordLabel:
        return kFieldLabelBackground;
    default:
        break;
    }
    // The proxy labels lie on the network panel, which OnPaint fills with this same colour, so
    // their rectangles do not show.
    for (const UINT label : kProxyLabels)
        if (id == label)
            return m_settings->background;
    return std::nullopt;
}

COLORREF CDlgLogon::LinkColour(UINT id) const
{
    // The hover colour is tested first and so wins over the visited one.
    if (id == m_hoverLink)
        return kLinkHoverColour;
    return m_visitedLinks.count(id) != 0 ? kLinkVisitedColour : kLinkColour;
}

void CDlgLogon::SetHoverLink(UINT id)
{
    if (id == m_hoverLink)
        return;
    // Both the link being left and the one being entered change colour; 0 means no link and is
    // skipped.
    for (const UINT repainted : {m_hoverLink, id})
        if (CWnd* link = repainted ? GetDlgItem(int(repainted)) : nullptr)
            link->Invalidate();
    // Invalidate only marks the links, and the painting comes later, when LinkColour already sees
    // the new value.
    m_hoverLink = id;
}

BOOL CDlgLogon::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // The controls ask their parent first, so every link reaches here.
    const HWND under = window ? window->GetSafeHwnd() : nullptr;
    // The dialog itself and windows that are not its children give id 0, so moving off a link onto
    // the background clears the hover state.
    const UINT id = under && under != m_hWnd && ::IsChild(m_hWnd, under) ? UINT(window->GetDlgCtrlID()) : 0;
    SetHoverLink(IsLink(id) ? id : 0);
    if (m_hoverLink) {
        ::SetCursor(AfxGetApp()->LoadStandardCursor(IDC_HAND));
        // TRUE ends the cursor handling here; passing the message on would let the default cursor
        // replace the hand.
        return TRUE;
    }
    return CDialog::OnSetCursor(window, hitTest, message);
}

// The template has no title bar, so a press on any bare part of the dialog is turned into a window
// move. The base class sees the press first, because the move holds this call until the button is
// released.
void CDlgLogon::OnLButtonDown(UINT flags, CPoint point)
{
    CDialog::OnLButtonDown(flags, point);
    SendMessage(WM_SYSCOMMAND, kMoveByBody, 0);
}
