// CHtml: a small pop-up that shows one page in the common services' web
// view, for the web and flash games of the server tree. Escape, Space, F4
// and F5 belong to the page shown: they neither close the pop-up nor press
// its buttons.
#pragma once

#include <memory>

#include "CDialog.h"
#include "CString.h"

class CHtmlBrower;

constexpr UINT kHtmlTemplate = 318;
// The web view's child id, position and size.
constexpr UINT kHtmlBrowserId = 20;
constexpr int kHtmlBrowserWidth = 1024;
constexpr int kHtmlBrowserHeight = 768;

// Adds template 318 to the program's templates; harmless when it is there.
void RegisterHtmlTemplate();

class CHtml : public CDialog {
public:
    // Binds template 318 without parent; the web view is made with the
    // window.
    CHtml();
    ~CHtml() override;

    // Navigates the web view and enables it; nothing before the window and
    // its web view exist.
    void Navigate(const CString& address);

    // The web view, once the window is made; null before.
    CHtmlBrower* GetBrowser() const { return m_browser.get(); }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    std::unique_ptr<CHtmlBrower> m_browser;
};
