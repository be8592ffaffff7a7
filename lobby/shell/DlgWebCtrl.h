// CDlgWebCtrl: a captioned dialog that shows one web page, such as the
// frame's bank page. The frame gives it the address, its size and a title,
// then runs it modally. Closing it tells the main window, which passes the
// news on to the open room.
#pragma once

#include <memory>

#include "CDialog.h"
#include "CString.h"
#include "HtmlBrower.h"

constexpr UINT kWebDialogTemplate = 147;
// The web pane's child id.
constexpr UINT kWebPaneId = 20;
// Posted to the main window when the dialog is closed.
constexpr UINT kWebDialogClosedMessage = WM_USER + 85;
// What DoModal gives however the dialog is closed.
constexpr INT_PTR kWebDialogResult = 1;
// Where the dialog is placed on the screen.
constexpr POINT kWebDialogPosition{60, 200};

// Adds template 147 to the program's templates; harmless when it is there.
void RegisterWebDialogTemplate();

class CDlgWebCtrl : public CDialog {
public:
    explicit CDlgWebCtrl(CWnd* parent = nullptr);
    ~CDlgWebCtrl() override;

    // The page and the dialog's outer size in pixels, for the next start.
    void SetWebInfo(LPCTSTR address, LONG width, LONG height);
    // The caption; an empty one keeps the template's.
    void SetTitle(LPCTSTR title);

    // The web pane, once the dialog has started; null before.
    CHtmlBrower* GetBrowser() const { return m_browser.get(); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnSize(UINT type, int width, int height) override;

private:
    std::unique_ptr<CHtmlBrower> m_browser;
    CString m_address;
    CString m_title;
    LONG m_width = 0;
    LONG m_height = 0;
};
