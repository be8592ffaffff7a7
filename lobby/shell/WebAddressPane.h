// CWebAddressPane: the lobby's web pane where no page can be embedded. It
// shows the address it was sent to and a button that opens that address in
// the desktop's browser (ShellExecute, which hands only http and https
// addresses to the opener). It answers the calls the lobby makes of a web
// view: made as a child window, navigated, enabled.
#pragma once

#include "CButton.h"
#include "CString.h"
#include "CWnd.h"
#include "GdiObjects.h"

// The pane's button that opens the address in the browser.
constexpr UINT kOpenInBrowserButtonId = 100;

class CWebAddressPane : public CWnd {
public:
    CWebAddressPane();
    ~CWebAddressPane() override;

    // A child window of `parent` over `rect`, with its button.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Shows `address`; the button opens it from now on. An empty address
    // leaves the pane empty with the button disabled.
    void Navigate(LPCTSTR address);
    void EnableBrowser(bool enable);
    const CString& GetAddress() const { return m_address; }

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
    void PlaceButton(int width, int height);
    void ShowButtonForAddress();

    CString m_address;
    CButton m_open;
    CFont m_font;
};
