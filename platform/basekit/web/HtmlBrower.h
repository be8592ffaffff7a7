// CHtmlBrower: the common services' web view. On the first address it is
// sent to it loads the web engine module (Webview.so in the program
// folder) and shows the page inside, in a child control of the window
// layer. Addresses sent before the program's first windows are on the
// screen wait for them, the pane blank meanwhile (WebEngineStart.h); back, forward, refresh and stop are the page's own, and a page
// that cannot load shows the error page. Links that ask for a new window
// go to the desktop's browser (ShellExecute, http and https only).
//
// Where the module cannot be loaded, the view shows the address it was
// sent to and a button that opens that address in the desktop's browser.
// It then keeps the addresses it was sent to, so back and forward move
// through them as a browser's history does.
//
// Either way an address other than an http or https one is never loaded:
// the error page is shown in its place.
#pragma once

#include <memory>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "CButton.h"
#include "CString.h"
#include "CWnd.h"
#include "GdiObjects.h"
#include "WebViewControl.h"

class IWebPage;

// The view's button that opens the address in the browser.
constexpr UINT kOpenInBrowserButtonId = 100;
// The child control holding the embedded page.
constexpr UINT kWebPageControlId = 101;

class CHtmlBrower : public CWnd {
public:
    CHtmlBrower();
    ~CHtmlBrower() override;

    using CWnd::Create;
    // A child window of `parent` over `rect`, with its button.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Shows `address` and makes it the newest entry of the history (the
    // entries ahead of the current one are dropped). An address other than
    // an http or https one shows the error page instead, when there is one.
    // An empty address leaves the view empty with the button hidden.
    void Navigate(LPCTSTR address);
    // The page shown in place of an address that cannot be opened.
    void SetErrURL(LPCTSTR address);
    void EnableBrowser(bool enable);

    // The history: back and forward show the previous or next entry and do
    // nothing at either end; refresh loads the current page again; stop
    // ends a load under way (without the engine nothing loads, so there is
    // nothing to stop).
    void GoBack();
    void GoForward();
    void Refresh();
    void Stop();
    bool CanGoBack() const;
    bool CanGoForward() const;

    // The address shown: the page's own once the engine shows it (links
    // followed inside move it).
    CString GetAddress() const;
    const CString& GetErrURL() const { return m_errorAddress; }

    // Hands the address to the desktop's browser; false when there is none
    // or the opener refused it.
    bool OpenInBrowser();

    CButton& OpenButton() { return m_open; }
    // The embedded page's widget; null until a page is shown inside, or
    // where the engine cannot be loaded.
    QWidget* PageWidget() const { return m_pageWidget.data(); }

    const MessageMap* GetMessageMap() const override;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int width, int height) override;
    void OnDestroy() override;

private:
    void OnOpenClicked();
    void Show(const CString& address);
    void PlaceButton(int width, int height);
    void ShowButtonForAddress();
    // The embedded page, made on first need; null without the engine.
    IWebPage* Page();
    // Shows the current address once the engine may start, when it still
    // waits for it.
    void StartWaitingPage();
    IWebPage* LivePage() const { return m_pageWidget ? m_page : nullptr; }
    // Hands a link that asked for a new window to the desktop's browser.
    void OpenOutside(const CString& address);

    CString m_address;
    CString m_errorAddress;
    std::vector<CString> m_history;
    size_t m_current = 0;
    CButton m_open;
    CFont m_font;
    CWebViewControl m_pageWindow;
    IWebPage* m_page = nullptr;
    QPointer<QWidget> m_pageWidget;
    bool m_engineTried = false;
    // A web address waits for the engine to start.
    bool m_waitingForEngine = false;
    // Ends with the view, so that a start that comes later finds nothing.
    std::unique_ptr<QObject> m_startContext;
};
