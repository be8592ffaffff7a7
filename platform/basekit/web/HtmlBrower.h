// CHtmlBrower: the common services' web view where no page can be embedded.
// It shows the address it was sent to and a button that opens that address
// in the desktop's browser (ShellExecute, which hands only http and https
// addresses to the opener). It keeps the addresses it was sent to, so back
// and forward move through them as a browser's history does, and it shows
// its error page in place of an address that no browser would be given.
#pragma once

#include <vector>

#include "CButton.h"
#include "CString.h"
#include "CWnd.h"
#include "GdiObjects.h"

// The view's button that opens the address in the browser.
constexpr UINT kOpenInBrowserButtonId = 100;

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
    // nothing at either end; refresh paints the current page again. The
    // view loads nothing itself, so there is never a load to stop.
    void GoBack();
    void GoForward();
    void Refresh();
    void Stop();
    bool CanGoBack() const { return m_current > 0; }
    bool CanGoForward() const { return m_current + 1 < m_history.size(); }

    const CString& GetAddress() const { return m_address; }
    const CString& GetErrURL() const { return m_errorAddress; }

    // Hands the address to the desktop's browser; false when there is none
    // or the opener refused it.
    bool OpenInBrowser();

    CButton& OpenButton() { return m_open; }

    const MessageMap* GetMessageMap() const override;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int width, int height) override;

private:
    void OnOpenClicked();
    void Show(const CString& address);
    void PlaceButton(int width, int height);
    void ShowButtonForAddress();

    CString m_address;
    CString m_errorAddress;
    std::vector<CString> m_history;
    size_t m_current = 0;
    CButton m_open;
    CFont m_font;
};
