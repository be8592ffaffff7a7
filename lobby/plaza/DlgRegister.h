// CDlgRegister: the new player's registration form. It gathers the account,
// nickname, password (twice), gender and mobile phone, and checks a
// four-digit picture code drawn here, so that a completed form can become
// the logon dialog's next request. The window is cut to the shape of its
// background picture and dragged by a press anywhere on it.
#pragma once

#include <array>
#include <functional>

#include "CComboBox.h"
#include "CDialog.h"
#include "CPngImage.h"
#include "CString.h"
#include "Geometry.h"

#include "LogonForm.h"

struct HICON__;
using HICON = HICON__*;

constexpr UINT kRegisterTemplate = 136;

// The form's controls.
constexpr UINT kRegisterAccountEdit = 1004;
constexpr UINT kRegisterNicknameEdit = 1006;
constexpr UINT kRegisterPasswordEdit = 1005;
constexpr UINT kRegisterConfirmEdit = 1011;
constexpr UINT kRegisterCodeEdit = 1007;
constexpr UINT kRegisterNewCodeLink = 1023;
constexpr UINT kRegisterGenderBox = 1074;
constexpr UINT kRegisterPhoneEdit = 1103;
// The four statics that show the code's digits, left to right.
constexpr std::array<UINT, 4> kRegisterCodeDigitIds = {1113, 1115, 1118, 1120};
// Icon 288 + d of the program's resources shows the digit d.
constexpr UINT kFirstCodeDigitIcon = 288;

constexpr int kRegisterPasswordLimit = 32;

// How the dialogs of the logon road show a refusal: text and caption, the
// box's answer. The lobby's skinned box unless a caller puts another in.
using LogonMessageBox = std::function<int(LPCTSTR text, LPCTSTR caption)>;

// Adds template 136 to the program's templates; harmless when it is there.
void RegisterRegistrationTemplate();

class CDlgRegister : public CDialog {
public:
    explicit CDlgRegister(CWnd* parent = nullptr);
    ~CDlgRegister() override;

    void SetMessageBox(LogonMessageBox show) { m_messageBox = std::move(show); }

    // The accepted form, valid after DoModal gave IDOK.
    const RegistrationEntry& GetEntry() const { return m_entry; }
    // The code drawn now (four digits) and the digit each static shows.
    const CString& GetCode() const { return m_code; }
    int GetShownDigit(size_t position) const { return m_digits.at(position); }
    // The window's size as its background picture gives it.
    CSize GetPictureSize() const { return m_pictureSize; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    const MessageMap* GetMessageMap() const override;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    // Draws four new digits with the C runtime's random numbers.
    void DrawCode();
    void OnNewCode();
    // Shows a refusal and puts the focus on `focusId` (0: nowhere).
    void Refuse(const WCHAR* key, const WCHAR* builtInText, UINT focusId);
    void PaintDigits(CDC& dc);

    LogonMessageBox m_messageBox;
    RegistrationEntry m_entry;
    CString m_code;
    std::array<int, 4> m_digits{};
    std::array<HICON, 10> m_digitIcons{};
    CPngImage m_background;
    CSize m_pictureSize;
    CComboBox m_gender;
};
