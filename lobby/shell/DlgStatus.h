// CDlgStatus: the lobby's wait window. While the logon connection works, the
// global services show it with a line saying what is happening; its cancel
// button asks the window that opened it (the plaza page) to drop the
// connection. It is a captionless pop-up without parent, made on first use
// and destroyed when its owner is done with it.
#pragma once

#include "CDialog.h"
#include "CSkinButton.h"
#include "CSkinImage.h"
#include "CString.h"

// The window's template and its one control.
constexpr UINT kStatusTemplate = 114;
constexpr UINT kStatusCancelButtonId = 1034;
// The command the cancel button posts to the owner: the plaza page's
// "cancel the network connection".
constexpr UINT kCancelConnectionCommand = 32776;
// The timer that moves the busy animation, and its period.
constexpr UINT_PTR kStatusAnimationTimer = 1;
constexpr UINT kStatusAnimationPeriod = 200;

// Adds template 114 to the program's templates; harmless when it is there.
void RegisterStatusTemplate();

class CDlgStatus : public CDialog {
public:
    CDlgStatus();
    ~CDlgStatus() override;

    // Makes the window on first use, then shows it with `text` for `owner`,
    // replacing the text and owner it had. Always true.
    bool ShowText(LPCTSTR text, HWND owner);
    // Destroys the window when `owner` is null or the owner it was shown
    // for; false, leaving it up, for any other window.
    bool HideForOwner(HWND owner);

    const CString& GetText() const { return m_text; }
    HWND GetOwnerWindow() const { return m_owner; }
    int GetFrame() const { return m_frame; }

    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;

protected:
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;

private:
    void OnCancelConnection();

    int m_frame = 0;             // the busy animation's picture, 0 to 7
    HWND m_owner = nullptr;      // receives the cancel command
    CString m_text;
    CSkinButton m_cancel;
    CSkinImage m_background;
};
