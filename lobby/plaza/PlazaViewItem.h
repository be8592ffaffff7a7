// CPlazaViewItem: the lobby's home page, a child dialog of the main frame.
// It shows the web view with its navigation buttons over a tinted strip,
// owns the logon dialog, the web pop-up and the hidden photo-loader
// windows, and holds the lobby's one connection to a logon server
// (LogonSession), whose window effects it carries out as the session's view.
#pragma once

#include <memory>

#include "CDialog.h"
#include "CSkinButton.h"
#include "CString.h"
#include "CToolTipCtrl.h"
#include "Gdiplus.h"
#include "IClientSocket.h"

#include "DlgLogon.h"
#include "FaceDownLoadL.h"
#include "FaceLoad.h"
#include "Html.h"
#include "HtmlBrower.h"
#include "LogonForm.h"
#include "LogonSession.h"
#include "LogonSessionView.h"
#include "ViewItems.h"

constexpr UINT kPlazaPageTemplate = 102;
constexpr UINT kPlazaPageId = 102;
// The web view's child id.
constexpr UINT kPlazaWebViewId = 20;

// The page's buttons, which are also its commands.
constexpr UINT kWebBackButtonId = 101;
constexpr UINT kWebRefreshButtonId = 102;
constexpr UINT kWebHomeButtonId = 103;
constexpr UINT kWebForwardButtonId = 104;
constexpr UINT kWebStopButtonId = 105;
constexpr UINT kPhotoUploadButtonId = 106;
constexpr UINT kCharmExchangeButtonId = 107;
// The wait window's cancel.
constexpr UINT kPlazaCancelConnectCommand = 32776;

// The layout values of section HALL in Images/skin.ini.
struct PlazaPageLayout {
    int listTop = 45;       // LISTTOP
    int listLeft = 3;       // LISTLEFT
    int webTop = 27;        // WEBTOP
    int webBottom = 5;      // WEBBOTTOM
    int webButtonY = 6;     // WEBBUTTON_YPOS
};
PlazaPageLayout ReadPlazaPageLayout(const CString& programFolder);

// Adds template 102 to the program's templates; harmless when it is there.
void RegisterPlazaPageTemplate();

class CPlazaViewItem : public CDialog, public IPlazaViewItem, private ILogonSessionView {
public:
    // The logon connection makes its socket through the common services'
    // factory on the first connect.
    CPlazaViewItem();
    // A socket of the caller's, which outlives the page.
    explicit CPlazaViewItem(IClientSocket& socket);
    ~CPlazaViewItem() override;

    // The page's window, a child of the frame from template 102.
    BOOL CreatePage(CWnd* frame);
    bool IsInitialised() const { return m_initialised; }
    bool IsLoggedOn() const { return m_session->IsLoggedOn(); }

    // Navigates the web view when it has a window; with `enable`, enables it.
    void ShowWebPage(const CString& address, bool enable);
    // Remakes the tinted strip from its picture, re-tinted when any value
    // is not 0, and repaints.
    void SetSkinColor(int hue, int lightness, int saturation);
    HWND GetWebViewWindow() const { return m_browser.GetSafeHwnd(); }
    // Shows the web pop-up on the address.
    void ShowWebPopUp(const CString& address);

    CHtmlBrower& GetWebView() { return m_browser; }
    CHtml& GetWebPopUp() { return m_html; }
    CDlgLogon& GetLogonDialog() { return m_logonDialog; }
    LogonForm& GetLogonForm() { return m_form; }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }
    // The tinted strip as painted; null when its picture did not load.
    Gdiplus::Bitmap* GetTintedStrip() const { return m_tintedStrip.get(); }

    // IGameBase. The page belongs to the frame, which destroys it with
    // itself: Release leaves it alone.
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID iid, DWORD version) override;
    // IViewItem, IPlazaViewItem.
    HWND GetViewWindow() override { return m_hWnd; }
    bool OpenLogonDialog() override;
    bool PostConnectRequest() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    const MessageMap* GetMessageMap() const override;

protected:
    void OnSize(UINT type, int width, int height) override;
    void OnPaint() override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnOK() override;
    void OnCancel() override;

private:
    static LogonSessionContext SessionContext();
    void createButtons();
    void OnWebButton(UINT id);
    void OnPhotoUpload();
    void OnCharmExchange();
    void OnShowLogon();
    void OnConnect();
    void OnCancelConnect();
    void showWebDialog(const CString& address, const WCHAR* title, int width, int height);
    CWnd* frameWindow() const;

    // ILogonSessionView
    void ShowWaitWindow(const CString& text) override;
    void CloseWaitWindow() override;
    void ShowMessage(const CString& text, const CString& caption) override;
    bool AskYesNo(const CString& text, const CString& caption) override;
    void ShowLogonDialog() override;
    void CloseLogonDialog() override;
    void PickRandomServer() override;
    void ShowMainFrame() override;
    void NavigateWebPane(const CString& address) override;
    void EnableWebPane() override;
    void RepaintAfterLogon() override;
    void OpenWebAddress(const CString& address) override;
    bool RaiseInstantMessagingWindow() override;
    void StartProgram(const CString& fullPath) override;
    void StartPhoneCheck() override;

    CString m_programFolder;
    LogonForm m_form;
    std::unique_ptr<LogonSession> m_session;
    CDlgLogon m_logonDialog;

    CHtmlBrower m_browser;
    CSkinButton m_buttons[7]; // 101 to 107
    CToolTipCtrl m_toolTip;
    CHtml m_html;
    CFaceLoad m_faceLoad;
    CFaceDownLoadL m_faceDownLoad;

    std::unique_ptr<Gdiplus::Bitmap> m_strip;
    std::unique_ptr<Gdiplus::Bitmap> m_tintedStrip;
    bool m_initialised = false;
};
