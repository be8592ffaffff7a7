// ILogonSessionView: what the logon connection asks of the plaza page's
// windows. The page implements it with its wait window, message boxes, web
// pane and logon dialog; the connection's logic never touches a window.
#pragma once

#include "CString.h"

class ILogonSessionView {
public:
    virtual ~ILogonSessionView() = default;

    // The wait window with the text, shown or updated, owned by the page.
    virtual void ShowWaitWindow(const CString& text) = 0;
    // Closes the wait window when the page owns it.
    virtual void CloseWaitWindow() = 0;
    // A modal message box; returns when the player has closed it.
    virtual void ShowMessage(const CString& text, const CString& caption) = 0;
    // A modal question with yes and no; true for yes.
    virtual bool AskYesNo(const CString& text, const CString& caption) = 0;

    // Shows the logon dialog (creating its window when needed) and
    // activates it.
    virtual void ShowLogonDialog() = 0;
    // Destroys the logon dialog's window; it is made anew when needed.
    virtual void CloseLogonDialog() = 0;
    // Selects another logon server at random in the logon dialog (its box
    // and the form alike).
    virtual void PickRandomServer() = 0;
    virtual void ShowMainFrame() = 0;

    virtual void NavigateWebPane(const CString& address) = 0;
    virtual void EnableWebPane() = 0;
    // Repaints the page (erasing) and the main frame (without erasing),
    // and updates the frame at once.
    virtual void RepaintAfterLogon() = 0;
    // Opens a web address in the desktop's browser.
    virtual void OpenWebAddress(const CString& address) = 0;

    // Brings the running instant-messaging window to the top and shows it;
    // false when there is none.
    virtual bool RaiseInstantMessagingWindow() = 0;
    // Starts the program at that full path, which the caller has checked.
    virtual void StartProgram(const CString& fullPath) = 0;
    // Starts the phone verification's worker.
    virtual void StartPhoneCheck() = 0;
};
