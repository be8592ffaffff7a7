/*
 * Runs the dialog that asks for characters of a phone code and waits for the service's verdict.
 * One set of positions feeds both the painted prompt and the check request, so a new draw is
 * followed by a repaint. OnOK lets DecidePhoneOk choose between new positions, a notice and a
 * check worker. The worker's answer arrives in OnCodeChecked, which closes the dialog with OK or
 * leaves it open for another try.
 */
#include "PoneCheck.h"

#include <mutex>
#include <utility>

#include "CDC.h"
#include "ControlMessages.h"
#include "DialogMessageBox.h"
#include "DialogTemplate.h"
#include "DrawingConstants.h"
#include "GdiObjects.h"
#include "Global.h"
#include "StandardControls.h"
#include "WindowHandle.h"
#include "WindowMessages.h"
#include "WindowStyles.h"

#include "PhoneCheckWorkers.h"

namespace {

constexpr COLORREF kTextColour = RGB(0, 0, 0);
// The move command for the caption area, which lets the body drag the window.
constexpr UINT kMoveByBody = SC_MOVE | UINT(HTCAPTION);

CString HallPicture(const WCHAR* name)
{
    return CGlobal::instance().GetGameSkinPath(u"Hall") + name;
}

// 289 x 169 pixels (宋体 9: 1.5 pixels per dialog unit both ways): the code
// field right of its painted label, the two buttons centred under it. The
// buttons take the size of their pictures' cells.
DialogTemplate PhoneCheckLayout()
{
    const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    return DialogTemplate{
        .style = WS_POPUP | DS_SETFONT,
        .width = 193,
        .height = 113,
        .caption = u"",
        .faceName = u"宋体",
        .pointSize = 9,
        .items = {
            {u"Edit", kPhoneCodeEditId, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0,
             {61, 45, 113, 59}},
            {u"Button", IDOK, u"", button | BS_DEFPUSHBUTTON, 0, {47, 88, 90, 104}},
            {u"Button", IDCANCEL, u"", button, 0, {103, 88, 146, 104}},
        }};
}

} // namespace

// Runs its body once per process, however many dialogs are made. The standard controls are
// registered before the template that uses the Edit and Button classes.
void RegisterPhoneCheckTemplate()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterStandardControls();
        RegisterDialogTemplate(kPhoneCheckTemplate, PhoneCheckLayout());
    });
}

// The positions are drawn in the initialiser list, so GetPrompt has a valid answer before a window
// exists.
CPoneCheck::CPoneCheck(PhoneServiceContext service, CWnd* parent)
    : CDialog(kPhoneCheckTemplate, parent), m_service(std::move(service)), m_positions(DrawPhoneCodePositions())
{
    RegisterPhoneCheckTemplate();
}

CPoneCheck::~CPoneCheck() = default;

BOOL CPoneCheck::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Sets the exact pixel size, whatever the dialog units came to; SWP_NOMOVE makes the two zeros
    // ignored. Centring comes after this because it depends on the final size.
    SetWindowPos(HWND_TOPMOST, 0, 0, kPhoneCheckWidth, kPhoneCheckHeight, SWP_NOMOVE);
    CenterWindow();

    m_codeEdit.SubclassDlgItem(kPhoneCodeEditId, this);
    m_codeEdit.LimitText(kPhoneCodeLength);
    m_ok.SubclassDlgItem(IDOK, this);
    m_ok.SetButtonImage(HallPicture(u"ok.png"), false);
    m_cancel.SubclassDlgItem(IDCANCEL, this);
    m_cancel.SetButtonImage(HallPicture(u"cancle.png"), false);
    m_background.SetLoadInfo(HallPicture(u"mess_bg.png"), true);

    Invalidate(FALSE);
    return TRUE;
}

// Does not call the base handler, which would close the dialog before the service has answered.
void CPoneCheck::OnOK()
{
    CString typed;
    m_codeEdit.GetWindowText(typed);
    const PhoneOkAction action = DecidePhoneOk(m_positions, typed);
    switch (action.kind) {
    case PhoneOkAction::Kind::DrawAgain:
        // The old prompt no longer matches these positions, so the repaint has to follow.
        m_positions = DrawPhoneCodePositions();
        Invalidate(FALSE);
        break;
    case PhoneOkAction::Kind::AskForCode:
        ShowNotice(CString(kPhoneAskForCodeText));
        break;
    case PhoneOkAction::Kind::SendCheck:
        m_code = action.code;
        ++m_checksStarted;
        StartPhoneCodeWorker(m_hWnd, PhoneCodeRequest{m_service, m_positions, m_code});
        Invalidate(FALSE);
        break;
    }
    BringWindowToTop();
    ShowWindow(SW_SHOW);
}

void CPoneCheck::OnCodeChecked(const PhoneCheckOutcome& outcome)
{
    // An answer can arrive after the window has gone; there is then nothing to end and no owner
    // for a notice.
    if (!m_hWnd)
        return;
    if (outcome.confirmed) {
        EndDialog(IDOK);
        return;
    }
    if (!outcome.message.IsEmpty())
        ShowNotice(outcome.message);
}

void CPoneCheck::ShowNotice(const CString& text)
{
    ::MessageBox(m_hWnd, text, CGlobal::instance().GetMessageCaption(), MB_OK);
}

void CPoneCheck::OnPaint()
{
    CPaintDC dc(this);
    m_background.AlphaDrawImage(&dc, 0, 0, RGB(255, 0, 255));

    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, 134, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, u"宋体");
    // The old font goes back in before the function ends, because a font must not be deleted while
    // a device context still has it selected.
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTextColour);
    RECT prompt = kPhonePromptRect;
    dc.DrawText(GetPrompt(), &prompt, DT_WORDBREAK);
    RECT label = kPhoneCodeLabelRect;
    dc.DrawText(kPhoneCodeLabel, &label, DT_WORDBREAK);
    dc.SelectObject(oldFont);
}

// TRUE tells Windows the erasing is done, so no background brush flashes before OnPaint.
BOOL CPoneCheck::OnEraseBkgnd(CDC*)
{
    // The background picture covers the whole window.
    return TRUE;
}

void CPoneCheck::OnLButtonDown(UINT flags, CPoint point)
{
    CDialog::OnLButtonDown(flags, point);
    // SC_MOVE is 0xF010 and HTCAPTION is 2, so the command sent is 0xF012, and Windows moves the
    // window as if its caption had been pressed.
    SendMessage(WM_SYSCOMMAND, kMoveByBody, 0);
}
