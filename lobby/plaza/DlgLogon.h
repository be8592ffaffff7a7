// CDlgLogon: the shaped, skinned logon window the plaza page shows while
// nobody is logged on. The player picks a logon server, logs on by account
// or by game id with a typed or remembered password, may set a proxy,
// register a new account or open the site's pages; OK checks the input
// through the logon form and asks the plaza page to connect. The rules live
// in LogonForm and the remembered-account store; this class keeps the
// controls and the form in step.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "CDialog.h"
#include "CPngImage.h"
#include "CSkinButton.h"
#include "CString.h"
#include "Geometry.h"

#include "DlgRegister.h"
#include "LogonForm.h"
#include "TabCtrlLogon.h"
#include "ViewItems.h"
#include "WebTokenLogon.h"
#include "XPComboBox.h"

constexpr UINT kLogonTemplate = 111;

// The dialog's controls.
constexpr UINT kLogonPasswordEdit = 1005;
constexpr UINT kLogonRememberCheck = 1006;
constexpr UINT kLogonModeTab = 1016;
constexpr UINT kLogonRegisterButton = 1013;
constexpr UINT kLogonForgetButton = 1008;
constexpr UINT kLogonForgetText = 1111;
constexpr UINT kLogonGetPasswordButton = 2037;
constexpr UINT kLogonByAccountButton = 1099;
constexpr UINT kLogonByGameIdButton = 1105;
constexpr UINT kLogonAgreementCheck = 2033;
constexpr UINT kLogonPayButton = 1101;
constexpr UINT kLogonHomeButton = 1106;
constexpr UINT kLogonNetworkButton = 1010;
constexpr UINT kLogonProxyTypeBox = 1026;
constexpr UINT kLogonProxyPortEdit = 1029;
constexpr UINT kLogonProxyUserEdit = 1028;
constexpr UINT kLogonProxyPasswordEdit = 1030;
constexpr UINT kLogonAccountLabel = 1095;
constexpr UINT kLogonGameIdLabel = 1127;
constexpr UINT kLogonHomeLink = 1019;
constexpr UINT kLogonProtectLink = 1021;
constexpr UINT kLogonGetPasswordLink = 1022;
constexpr UINT kLogonRegisterLink = 1025;

// The window's height with the network panel closed (the background's) and
// open (the panel below it).
constexpr int kLogonCollapsedHeight = 330;
constexpr int kLogonExpandedHeight = 446;

// What the dialog reaches outside itself; each is the lobby's own unless a
// caller puts another in (tests do).
struct LogonDialogServices {
    LogonMessageBox messageBox;
    // The lobby's command line after the program name.
    std::function<CString()> commandLine;
    // The web-token check's request.
    WebFetch fetch;
    // Runs the registration form; true with the entry when it was completed.
    std::function<bool(CWnd* owner, RegistrationEntry& entry)> runRegistration;
};

class CDlgLogon : public CDialog {
public:
    // Reads the texts, colours and addresses of Images/skin.ini and
    // jolvogame.ini in the program folder; the window is made later.
    CDlgLogon(LogonForm& form, IPlazaViewItem& plaza);
    ~CDlgLogon() override;

    // Replaces the services that are set in `services`.
    void SetServices(const LogonDialogServices& services);

    // Makes the modeless window from template 111 when there is none.
    bool EnsureLogonWindow(CWnd* parent);
    void ShowAndActivate();
    void DestroyLogonWindow();
    // Lets the form pick a random server and selects it in the server box.
    void PickRandomServer();

    bool IsNetworkPanelOpen() const { return m_networkPanelOpen; }
    // The size the background picture gives the window.
    CSize GetPictureSize() const { return m_pictureSize; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    const MessageMap* GetMessageMap() const override;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    // A link under the mouse takes its hover colour and the hand cursor.
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;

private:
    struct Settings;

    void SetUpButtons();
    void SetUpModeTab();
    void SetUpProxyPanel();
    void ApplyWindowShape();
    void FrameTextEdits();

    void SwitchMode(int mode);
    void OnAccountMode();
    void OnGameIdMode();
    void OnModeTabChanged(NMHDR* header, LRESULT* result);
    void ToggleNetworkPanel();
    void OnRegister();
    void OnRememberClicked();
    void OnPasswordChanged();
    void OnAccountSelected();
    void OnGameIdSelected();
    void OnLinkClicked(UINT id);
    void SetHoverLink(UINT id);
    COLORREF LinkColour(UINT id) const;
    // The filled background of a label or link; none for the others, which
    // show the window's picture through.
    std::optional<COLORREF> StaticBackground(UINT id) const;
    void OnWebButton(UINT id);
    void OnAgreement();

    void FillServerList();
    void FillAccountLists();
    int FindExactEntry(CComboBox& box, const CString& text) const;
    void SyncAccountSelection(UINT boxId);
    void UseStoredPassword(DWORD gameId);
    void DeleteAccount();
    // Puts `text` into the password box without counting it as typed.
    void ShowPasswordBoxText(const CString& text);
    void ClearTypedPassword();

    // Copies the controls into the form and lets it check them; a refusal
    // is shown and focused.
    bool ValidateInput();
    LRESULT OnWebTokenLogon(WPARAM, LPARAM);
    void OpenAddress(const CString& address, bool throughBrowserProgram);

    LogonForm& m_form;
    IPlazaViewItem& m_plaza;
    LogonDialogServices m_services;
    std::unique_ptr<Settings> m_settings;
    // The link under the mouse (0: none) and the links opened so far.
    UINT m_hoverLink = 0;
    std::set<UINT> m_visitedLinks;

    CXPComboBox m_serverBox;
    CXPComboBox m_accountBox;
    CXPComboBox m_gameIdBox;
    CComboBox m_proxyTypeBox;
    CTabCtrlLogon m_modeTab;
    CSkinButton m_okButton;
    CSkinButton m_cancelButton;
    CSkinButton m_registerButton;
    CSkinButton m_forgetButton;
    CSkinButton m_getPasswordButton;
    CSkinButton m_accountModeButton;
    CSkinButton m_gameIdModeButton;

    CPngImage m_background;
    CSize m_pictureSize;
    // The boxes the text edits sit in.
    std::vector<std::unique_ptr<CWnd>> m_editFrames;
    bool m_networkPanelOpen = false;
    bool m_settingPasswordBox = false;
};
