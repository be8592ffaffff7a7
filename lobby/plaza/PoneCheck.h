// CPoneCheck: the phone dialog. After a logon whose account must confirm
// itself, it asks the player for four characters of the code sent to the
// phone, at positions drawn at random, and has a check worker ask the
// service about each answer. The dialog ends with OK only when the service
// confirms a code; cancel ends it with cancel, and the query worker that
// runs it then ends the lobby.
//
// A topmost captionless 289 x 169 pop-up, centred, painted from the Hall
// skin's "mess_bg.png" with the prompt over it; the body drags the window.
// The dialog lives on the user-interface thread (a worker's DoModal is
// carried there); check workers reach it only through its handle, so a
// worker whose dialog has gone changes nothing.
#pragma once

#include <filesystem>

#include "CDialog.h"
#include "CEdit.h"
#include "CSkinButton.h"
#include "CSkinImage.h"
#include "CString.h"
#include "Geometry.h"

#include "PhoneCheckFlow.h"
#include "PhoneCheckRequests.h"

constexpr UINT kPhoneCheckTemplate = 314;
constexpr UINT kPhoneCodeEditId = 1102;
constexpr int kPhoneCodeLength = 4;
constexpr int kPhoneCheckWidth = 289;
constexpr int kPhoneCheckHeight = 169;

// Where the prompt and the code label are painted, in client coordinates.
constexpr RECT kPhonePromptRect{16, 40, 300, 80};
constexpr RECT kPhoneCodeLabelRect{22, 72, 300, 100};
inline constexpr WCHAR kPhoneCodeLabel[] = u"短信验证码:";

// Adds template 314 (and the standard controls it is made of) to the
// program's templates; called by the constructor, harmless when it is there.
void RegisterPhoneCheckTemplate();

// What a check request needs besides the typed code: the folder of the
// reply files, the service address and the logged-on account.
struct PhoneServiceContext {
    std::filesystem::path replyFolder;
    CString serviceAddress;
    CString account;
};

class CPoneCheck : public CDialog {
public:
    // Draws the first positions with the program's random numbers.
    explicit CPoneCheck(PhoneServiceContext service, CWnd* parent = nullptr);
    ~CPoneCheck() override;

    const PhoneCodePositions& GetPositions() const { return m_positions; }
    // The line painted above the code field.
    CString GetPrompt() const { return PhoneCodePrompt(m_positions); }
    // The number of check requests this dialog has started.
    int CountChecksStarted() const { return m_checksStarted; }

    // A check worker's answer, on the dialog's own thread: a confirmed code
    // ends the dialog with OK; otherwise the answer's text, if any, is shown
    // and the dialog stays open.
    void OnCodeChecked(const PhoneCheckOutcome& outcome);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    // Shows a notice in the plain message box owned by the dialog.
    virtual void ShowNotice(const CString& text);

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    PhoneServiceContext m_service;
    PhoneCodePositions m_positions{};
    CString m_code;
    int m_checksStarted = 0;
    CEdit m_codeEdit;
    CSkinButton m_ok;
    CSkinButton m_cancel;
    CSkinImage m_background;
};
