/*
 * Shows a pop-up status line with a cancel button. ShowText makes the window when there is none
 * and starts its timer; OnInitDialog loads the pictures and fits the window to the background.
 * HideForOwner destroys the window but not the object, so a later ShowText builds it again.
 * Cancelling closes nothing here: it only posts a command to the stored owner.
 */
#include "DlgStatus.h"

#include <mutex>

#include "CDC.h"
#include "DialogTemplate.h"
#include "Global.h"
#include "GdiObjects.h"
#include "WindowApi.h"
#include "WindowStyles.h"

namespace {

constexpr COLORREF kFillColour = RGB(200, 200, 200);
constexpr COLORREF kKeyColour = RGB(255, 0, 255);
constexpr COLORREF kTextColour = RGB(255, 255, 255);
constexpr POINT kTextOrigin{78, 42};
// The square the busy animation occupies; the timer repaints only this.
constexpr RECT kAnimationSquare{10, 10, 42, 42};

// A 320 x 90 pop-up (宋体 9: 1.5 pixels per dialog unit) with the cancel
// button at its lower right; the background picture gives the final size
// and the button takes the size of its picture.
DialogTemplate StatusLayout()
{
    return DialogTemplate{
        .style = WS_POPUP | DS_SETFONT,
        .width = 213,
        .height = 60,
        .caption = u"",
        .faceName = u"宋体",
        .pointSize = 9,
        .items = {
            {u"Button", kStatusCancelButtonId, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, {163, 38, 206, 54}},
        }};
}

CString HallPicture(const WCHAR* name)
{
    return CGlobal::instance().GetGameSkinPath(u"Hall") + name;
}

}

void RegisterStatusTemplate()
{
    // Each constructor call comes through here; the flag lets only the first one register the
    // template.
    static std::once_flag registered;
    std::call_once(registered, [] { RegisterDialogTemplate(kStatusTemplate, StatusLayout()); });
}

CDlgStatus::CDlgStatus()
{
    RegisterStatusTemplate();
}

CDlgStatus::~CDlgStatus()
{
    // Destroyed here, while the button and picture members that the window uses still exist.
    if (GetSafeHwnd())
        DestroyWindow();
}

const MessageMap* CDlgStatus::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(), {
        Route::Command(kStatusCancelButtonId, &CDlgStatus::OnCancelConnection),
    });
    return &map;
}

bool CDlgStatus::ShowText(LPCTSTR text, HWND owner)
{
    if (!GetSafeHwnd()) {
        Create(kStatusTemplate, nullptr);
        SetTimer(kStatusAnimationTimer, kStatusAnimationPeriod);
    }
    // This also runs for a window that is already up, so the newest caller takes it over.
    m_owner = owner;
    m_text = text ? text : u"";
    Invalidate(FALSE);
    ShowWindow(SW_SHOW);
    return true;
}

bool CDlgStatus::HideForOwner(HWND owner)
{
    // Shown for A and then for B, the window ignores A and closes for B or null. A matching call
    // returns true even when no window exists.
    if (owner != nullptr && owner != m_owner)
        return false;
    if (GetSafeHwnd())
        DestroyWindow();
    return true;
}

BOOL CDlgStatus::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_cancel.SubclassDlgItem(kStatusCancelButtonId, this);
    m_cancel.SetButtonImage(HallPicture(u"updatecancel.png"), false);
    m_background.SetLoadInfo(HallPicture(u"updatebg.png"), true);
    if (!m_background.IsNull())
        SetWindowPos(static_cast<const CWnd*>(nullptr), 0, 0, m_background.GetWidth(), m_background.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Comes after the resize, because centring depends on the final size; without a picture the
    // template's size stays.
    CenterWindow();
    return TRUE;
}

void CDlgStatus::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);

    // The whole client area is composed off screen and copied in one step, so the fill never
    // flashes through.
    CDC picture;
    picture.CreateCompatibleDC(&dc);
    CBitmap surface;
    surface.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = picture.SelectObject(&surface);
    picture.FillSolidRect(&client, kFillColour);
    m_background.AlphaDrawImage(&picture, 0, 0, kKeyColour);

    CFont font;
    font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 134, 3, 2, 1, 2, u"Arial");
    CFont* oldFont = picture.SelectObject(&font);
    picture.SetBkMode(TRANSPARENT);
    picture.SetTextColor(kTextColour);
    picture.TextOut(kTextOrigin.x, kTextOrigin.y, m_text);
    // The old font and, below, the old bitmap go back in before the local objects are destroyed,
    // as GDI does not delete an object that is still selected.
    picture.SelectObject(oldFont);

    dc.BitBlt(0, 0, client.Width(), client.Height(), &picture, 0, 0, SRCCOPY);
    picture.SelectObject(oldBitmap);
}

void CDlgStatus::OnTimer(UINT_PTR id)
{
    if (id != kStatusAnimationTimer) {
        CDialog::OnTimer(id);
        return;
    }
    m_frame = (m_frame + 1) % 8;
    InvalidateRect(&kAnimationSquare, FALSE);
}

void CDlgStatus::OnCancelConnection()
{
    // The owner may have closed since ShowText. Posting lets this handler return before the owner
    // reacts, which may destroy this very window.
    if (m_owner && ::IsWindow(m_owner))
        ::PostMessage(m_owner, WM_COMMAND, kCancelConnectionCommand, 0);
}
