/*
 * Paints a dialog in the skin's look and lets it be dragged by a title bar drawn inside the client
 * area. All of that painting happens during the background erase: the base fills the body, then
 * come the optional picture, the title bar and the frame, each over the last. OnNcHitTest reports
 * the same strip as a caption, and OnCtlColor gives the controls their colours, asking each
 * control first.
 */
#include "CSkinDialogEx.h"

#include <algorithm>

#include "CDC.h"
#include "CSkinAttribute.h"

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);

// The WM_CTLCOLOR messages have consecutive numbers from MSGBOX to STATIC, so a range test covers
// them all.
bool IsColourMessage(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

}

CSkinDialogEx::CSkinDialogEx(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CSkinDialogEx::~CSkinDialogEx() = default;

BOOL CSkinDialogEx::OnInitDialog()
{
    BOOL result = CDialog::OnInitDialog();
    InitSkinObject(this);
    return result;
}

void CSkinDialogEx::SetBackImage(LPCTSTR path)
{
    // SetLoadInfo only records the name, so the flag can be true for a file that does not load;
    // the draw then does nothing and the plain body stays. The picture is kept loaded because
    // every erase draws it again.
    m_hasBackImage = path && *path && m_backImage.SetLoadInfo(path, true);
    if (!m_hasBackImage)
        m_backImage.RemoveLoadInfo();
    if (m_hWnd)
        Invalidate(TRUE);
}

BOOL CSkinDialogEx::OnEraseBkgnd(CDC* dc)
{
    // The body is the WM_CTLCOLORDLG brush, so a dialog that answers it
    // itself keeps its own colour under the skin's title bar.
    BOOL erased = CDialog::OnEraseBkgnd(dc);
    if (!dc)
        return erased;
    RECT client;
    GetClientRect(&client);
    if (m_hasBackImage) {
        const int top = CSkinAttribute::Look().titleHeight;
        m_backImage.TransparentBlt(dc, 0, top, client.right, client.bottom - top, kKey);
    }
    DrawSkinTitle(dc, client);
    return TRUE;
}

void CSkinDialogEx::DrawSkinTitle(CDC* dc, const RECT& client)
{
    const SkinLook& look = CSkinAttribute::Look();
    // In a client area lower than the title bar the bar is cut to fit: height 30 in a client 20
    // high gives 20.
    RECT title{0, 0, client.right, std::min(LONG(look.titleHeight), client.bottom)};
    dc->FillSolidRect(&title, look.titleBackground);
    // Drawn after the title fill, so the frame runs round the bar as well as the body.
    dc->Draw3dRect(&client, look.frame, look.frame);

    CString caption;
    GetWindowText(caption);
    if (caption.IsEmpty())
        return;
    CFont* font = CSkinAttribute::GetDefaultFont();
    CFont* previousFont = font ? dc->SelectObject(font) : nullptr;
    int previousMode = dc->SetBkMode(TRANSPARENT);
    COLORREF previousColour = dc->SetTextColor(look.titleText);
    RECT text{8, 0, client.right - 8, title.bottom};
    dc->DrawText(caption, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    dc->SetTextColor(previousColour);
    dc->SetBkMode(previousMode);
    if (previousFont)
        dc->SelectObject(previousFont);
}

LRESULT CSkinDialogEx::OnNcHitTest(CPoint screenPoint)
{
    LRESULT hit = CDialog::OnNcHitTest(screenPoint);
    // A child dialog must not be dragged about inside its parent, so its hits pass through
    // unchanged, as do hits the base places outside the client area.
    if (hit != HTCLIENT || (GetStyle() & WS_CHILD))
        return hit;
    POINT point = screenPoint;
    ScreenToClient(&point);
    // HTCAPTION makes the system move the window on a drag. With a title height of 0 no point
    // matches.
    return point.y >= 0 && point.y < CSkinAttribute::Look().titleHeight ? HTCAPTION : HTCLIENT;
}

HBRUSH CSkinDialogEx::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    // A control with colours of its own answers first.
    const MSG* msg = GetCurrentMessage();
    LRESULT own = 0;
    // The dialog's own request is not reflected, and a control's answer counts only when it gives
    // a brush; CSkinEdit's does. Otherwise the skin's colours below apply.
    if (control && control->m_hWnd != m_hWnd && msg && IsColourMessage(msg->message) &&
        ReflectToChild(control->m_hWnd, msg->message, msg->wParam, msg->lParam, &own) && own)
        return reinterpret_cast<HBRUSH>(own);
    const SkinLook& look = CSkinAttribute::Look();
    if (kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX) {
        dc->SetTextColor(look.editText);
        dc->SetBkColor(look.editBackground);
        return CSkinAttribute::EditBrush();
    }
    if (kind != CTLCOLOR_DLG) {
        dc->SetTextColor(look.text);
        dc->SetBkMode(TRANSPARENT);
    }
    dc->SetBkColor(look.background);
    return CSkinAttribute::BackgroundBrush();
}

BOOL CSkinDialogEx::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    BOOL handled = CDialog::OnWndMsg(message, wParam, lParam, result);
    // The title bar shows the window title, so a new title repaints it.
    if (message == WM_SETTEXT && m_hWnd) {
        RECT client;
        GetClientRect(&client);
        RECT title{0, 0, client.right, CSkinAttribute::Look().titleHeight};
        // The title is drawn only while erasing, so the strip must be invalidated with TRUE.
        InvalidateRect(&title, TRUE);
    }
    return handled;
}
