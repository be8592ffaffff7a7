#include "Messagedlg.h"

#include <mutex>

#include "CDC.h"
#include "CheckedFormat.h"
#include "ClientText.h"
#include "ControlMessages.h"
#include "DialogConstants.h"
#include "DialogTemplate.h"
#include "DrawingConstants.h"
#include "GdiObjects.h"
#include "Global.h"
#include "StandardControls.h"
#include "WindowHandle.h"
#include "WindowMessages.h"
#include "WindowStyles.h"

namespace {

constexpr const WCHAR* kCountDownKey = u"STR180";
constexpr const WCHAR* kCountDownBuiltIn = u"剩余 %d 秒";

// The skin's key colour for the background: white pixels are left out.
constexpr COLORREF kBackgroundKey = RGB(255, 255, 255);
constexpr COLORREF kTextColour = RGB(244, 244, 244);
// Centred both ways, word-wrapped, an ellipsis where the text does not fit.
constexpr UINT kTextFlags = DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_END_ELLIPSIS;
// The message keeps this far from the box's left and right edges, clear
// of the picture's frame, as the answer buttons below it do.
constexpr int kTextMargin = 24;
// The move command for the caption area, which lets the body drag the box.
constexpr UINT kMoveByBody = SC_MOVE | UINT(HTCAPTION);

CString HallSkinFile(const WCHAR* name)
{
    return CGlobal::instance().GetGameSkinPath(u"Hall") + name;
}

// 420 x 130 pixels (宋体 9: 1.5 pixels per dialog unit both ways). The two
// answer buttons sit side by side under the message, centred; the close
// button in the top right corner of the title band. The buttons take the
// size of their pictures' cells.
DialogTemplate MessageBoxLayout()
{
    const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    return DialogTemplate{
        .style = WS_POPUP | DS_SETFONT,
        .width = 280,
        .height = 87,
        .caption = u"",
        .faceName = u"宋体",
        .pointSize = 9,
        .items = {
            {u"Button", kMessageBoxOkId, u"", button, 0, {82, 62, 132, 81}},
            {u"Button", kMessageBoxCancelId, u"", button, 0, {148, 62, 198, 81}},
            {u"Button", kMessageBoxCloseId, u"", button, 0, {264, 2, 277, 15}},
        }};
}

}

void RegisterMessageBoxTemplate()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        // The template's buttons must be made as real buttons.
        RegisterStandardControls();
        RegisterDialogTemplate(kMessageBoxTemplate, MessageBoxLayout());
    });
}

CMessagedlg::CMessagedlg(CWnd* parent) : CDialog(kMessageBoxTemplate, parent)
{
    RegisterMessageBoxTemplate();
    m_background.SetLoadInfo(HallSkinFile(u"msgbox_bg.png"), true);
}

CMessagedlg::~CMessagedlg() = default;

const MessageMap* CMessagedlg::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(), {
        Route::Command(kMessageBoxCloseId, &CMessagedlg::OnCloseButton),
    });
    return &map;
}

void CMessagedlg::SetMessageText(LPCTSTR caption, LPCTSTR text)
{
    m_caption = caption ? caption : u"";
    m_text = text ? text : u"";
    if (GetSafeHwnd())
        SetWindowText(m_caption);
}

BOOL CMessagedlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_caption);

    SetWindowPos(HWND_TOPMOST, 200, 100, kMessageBoxWidth, kMessageBoxHeight, SWP_FRAMECHANGED);
    CenterWindow();

    const struct {
        CSkinButton& button;
        UINT id;
        const WCHAR* picture;
    } buttons[] = {
        {m_ok, kMessageBoxOkId, u"msgbox_btnok.png"},
        {m_cancel, kMessageBoxCancelId, u"msgbox_btncancel.png"},
        {m_close, kMessageBoxCloseId, u"msgbox_btnclose.png"},
    };
    for (const auto& entry : buttons) {
        entry.button.SubclassDlgItem(entry.id, this);
        entry.button.SetButtonImage(HallSkinFile(entry.picture), false);
    }

    m_secondsLeft = kMessageBoxCountDownStart;
    m_timerId = SetTimer(kMessageBoxTimerId, kMessageBoxTimerPeriod);
    return TRUE;
}

CString CMessagedlg::GetCountDownText() const
{
    const CString stored = GetClientText(kCountDownKey, kCountDownBuiltIn);
    return FormatWithFallback(stored.view(), kCountDownBuiltIn, {m_secondsLeft});
}

CRect CMessagedlg::GetTextRect() const
{
    CRect client;
    GetClientRect(&client);
    const int height = client.Height();
    return CRect(client.left + kTextMargin, height / 4 + 6, client.right - kTextMargin, height / 4 + 90);
}

CRect CMessagedlg::GetCountDownRect() const
{
    CRect client;
    GetClientRect(&client);
    const int height = client.Height();
    return CRect(client.right - 100, height / 3 + 55, client.right, height / 3 + 100);
}

void CMessagedlg::OnPaint()
{
    CPaintDC dc(this);
    m_background.AlphaDrawImage(&dc, 0, 0, kBackgroundKey);

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTextColour);
    CFont font;
    font.CreateFont(-12, 0, 0, 0, 500, FALSE, FALSE, 0, 134, 3, 2, 1, 2, u"宋体");
    CFont* oldFont = dc.SelectObject(&font);

    CRect textRect = GetTextRect();
    dc.DrawText(m_text.Left(kMessageBoxTextLimit), &textRect, kTextFlags);
    CRect countDownRect = GetCountDownRect();
    dc.DrawText(GetCountDownText(), &countDownRect, kTextFlags);

    dc.SelectObject(oldFont);
}

BOOL CMessagedlg::OnEraseBkgnd(CDC*)
{
    // The paint covers the whole box; erasing first would only flicker.
    return TRUE;
}

void CMessagedlg::OnTimer(UINT_PTR id)
{
    if (id != m_timerId || m_timerId == 0) {
        CDialog::OnTimer(id);
        return;
    }
    if (m_secondsLeft == 0) {
        Finish(IDCANCEL);
        return;
    }
    if (m_secondsLeft > 0)
        --m_secondsLeft;
    const CRect countDownRect = GetCountDownRect();
    InvalidateRect(&countDownRect, TRUE);
}

void CMessagedlg::OnLButtonDown(UINT flags, CPoint point)
{
    CDialog::OnLButtonDown(flags, point);
    SendMessage(WM_SYSCOMMAND, kMoveByBody, 0);
}

void CMessagedlg::OnOK()
{
    Finish(IDOK);
}

void CMessagedlg::OnCancel()
{
    Finish(IDCANCEL);
}

void CMessagedlg::OnCloseButton()
{
    Finish(IDOK);
}

void CMessagedlg::Finish(int result)
{
    if (m_timerId != 0) {
        KillTimer(m_timerId);
        m_timerId = 0;
    }
    EndDialog(result);
}

int ShowMessageBox(LPCTSTR text, LPCTSTR caption)
{
    CMessagedlg box;
    box.SetMessageText(caption, text);
    return int(box.DoModal());
}
