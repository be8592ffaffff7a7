/*
 * Paints the table view's shared marks (count-down disc, ready badge, user tile, background
 * picture) and looks up users and count-downs by view chair. Size changes lead to LayoutTableView
 * and paint requests to DrawTableView, where the game's view can call the drawing helpers with the
 * same dc. The chair lookups go through m_frame and find nothing until AttachFrame has set it.
 * Helpers that select a font, pen or brush put the old one back.
 */
#include "GameFrameView.h"

#include "CSkinImage.h"
#include "DrawingConstants.h"
#include "GameFrameDlg.h"
#include "GdiObjects.h"

namespace {

// Colours of the frame's own marks.
constexpr COLORREF kTimerFace = RGB(250, 232, 160);
constexpr COLORREF kTimerRim = RGB(120, 80, 20);
constexpr COLORREF kTimerText = RGB(40, 30, 10);
constexpr COLORREF kTimerUrgent = RGB(220, 30, 30);
constexpr COLORREF kReadyFace = RGB(40, 160, 60);
constexpr COLORREF kReadyText = RGB(255, 255, 255);
constexpr COLORREF kLogoOffline = RGB(140, 140, 140);
// The last seconds of a count-down are drawn in the urgent colour.
constexpr WORD kUrgentSeconds = 5;
constexpr int kReadyWidth = 44;
constexpr int kReadyHeight = 22;

// Leaves the dc's font, background mode and text colour as it found them. DT_VCENTER takes effect
// only together with DT_SINGLELINE.
void DrawCentredText(CDC* dc, const CString& text, const CRect& box, COLORREF colour, CFont& font)
{
    CFont* oldFont = dc->SelectObject(&font);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(colour);
    CRect place = box;
    dc->DrawText(text, &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

// A hue from the face id, so that players' tiles differ.
COLORREF FaceColour(WORD face)
{
    // The remainder keeps any face id inside the table: with eight colours, faces 2 and 10 both
    // take index 2.
    static const COLORREF kColours[] = {RGB(70, 110, 190), RGB(190, 90, 60), RGB(60, 150, 120), RGB(160, 80, 170),
                                        RGB(200, 160, 40), RGB(80, 150, 200), RGB(150, 110, 70), RGB(110, 160, 60)};
    return kColours[face % (sizeof(kColours) / sizeof(kColours[0]))];
}

}

CGameFrameView::CGameFrameView(bool, UINT, CThreadDraw*) {}

// The negative height asks CreateFont for character height, not cell height. The returned
// reference stays good while further heights are added, as the map holds pointers.
CFont& CGameFrameView::MarkFont(int height)
{
    std::unique_ptr<CFont>& font = m_markFonts[height];
    if (!font) {
        font = std::make_unique<CFont>();
        font->CreateFont(-height, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    }
    return *font;
}

CGameFrameView::~CGameFrameView() = default;

int CGameFrameView::OnCreate(LPCREATESTRUCT cs)
{
    return CWnd::OnCreate(cs);
}

void CGameFrameView::OnLButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    CWnd::OnLButtonDown(flags, point);
}

BOOL CGameFrameView::OnEraseBkgnd(CDC*)
{
    // DrawTableView paints every pixel.
    return TRUE;
}

void CGameFrameView::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawTableView(&dc, client.Width(), client.Height());
}

void CGameFrameView::OnSize(UINT type, int width, int height)
{
    CWnd::OnSize(type, width, height);
    // A window shrunk to nothing skips the layout, so LayoutTableView gets only positive sizes
    // from here.
    if (width > 0 && height > 0)
        LayoutTableView(width, height);
    Invalidate(FALSE);
}

// Only marks the area as out of date; the drawing comes with a later paint message. Does nothing
// before the window exists.
void CGameFrameView::UpdateGameView(const CRect* rect)
{
    if (!m_hWnd)
        return;
    if (rect)
        InvalidateRect(rect, FALSE);
    else
        Invalidate(FALSE);
}

void CGameFrameView::DrawViewImage(CDC* dc, CSkinImage& image, BYTE mode)
{
    if (image.IsNull())
        return;
    CRect client;
    GetClientRect(&client);
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // The tiling below steps by these sizes, so with a zero its loops would never end.
    if (width <= 0 || height <= 0)
        return;
    if (mode == kViewImageCentre) {
        image.BitBlt(dc, (client.Width() - width) / 2, (client.Height() - height) / 2);
        return;
    }
    // The last tiles may run past the edge: a view 500 wide with a picture 200 wide draws at x =
    // 0, 200 and 400.
    for (int y = 0; y < client.Height(); y += height) {
        for (int x = 0; x < client.Width(); x += width)
            image.BitBlt(dc, x, y);
    }
}

// The frame maps chair to view chair and not back, so the chairs are tried in turn until one
// matches.
const tagUserData* CGameFrameView::GetUserInfo(WORD viewChair) const
{
    if (!m_frame)
        return nullptr;
    const WORD chairs = m_frame->GetChairCount();
    for (WORD chair = 0; chair < chairs; ++chair) {
        if (m_frame->SwitchViewChairID(chair) == viewChair)
            return m_frame->GetUserData(chair);
    }
    return nullptr;
}

WORD CGameFrameView::GetUserTimer(WORD viewChair) const
{
    if (!m_frame)
        return 0;
    const WORD chair = m_frame->GetTimeChairID();
    if (chair == kNoChair || m_frame->SwitchViewChairID(chair) != viewChair)
        return 0;
    return WORD(m_frame->GetUserTimer(chair));
}

void CGameFrameView::DrawUserTimer(CDC* dc, int x, int y, WORD seconds, WORD maxSeconds)
{
    const WORD shown = seconds > maxSeconds ? maxSeconds : seconds;
    // The width alone sets the disc: m_nXTimer 40 gives radius 20 and 20-pixel digits, whatever
    // m_nYTimer holds.
    const int radius = m_nXTimer / 2;
    CPen rim(PS_SOLID, 2, kTimerRim);
    CBrush face(kTimerFace);
    CPen* oldPen = dc->SelectObject(&rim);
    CBrush* oldBrush = dc->SelectObject(&face);
    dc->Ellipse(x - radius, y - radius, x + radius, y + radius);
    // The dc must let go of the local brush and pen before they are destroyed at the end of the
    // function.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    CString text;
    text.Format(u"%d", int(shown));
    DrawCentredText(dc, text, CRect(x - radius, y - radius, x + radius, y + radius),
                    shown <= kUrgentSeconds ? kTimerUrgent : kTimerText, MarkFont(radius));
}

void CGameFrameView::DrawUserReady(CDC* dc, int x, int y)
{
    // Centred on (100, 50), the badge spans x 78 to 122 and y 39 to 61.
    const CRect badge(x - kReadyWidth / 2, y - kReadyHeight / 2, x + kReadyWidth / 2, y + kReadyHeight / 2);
    CBrush face(kReadyFace);
    CPen rim(PS_SOLID, 1, kReadyFace);
    CPen* oldPen = dc->SelectObject(&rim);
    CBrush* oldBrush = dc->SelectObject(&face);
    dc->RoundRect(badge.left, badge.top, badge.right, badge.bottom, 8, 8);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    DrawCentredText(dc, u"准备", badge, kReadyText, MarkFont(14));
}

void CGameFrameView::DrawUserLogo(CDC* dc, const tagUserData* user, int x, int y, bool offline)
{
    if (!user)
        return;
    const CRect tile(x, y, x + m_nXFace, y + m_nYFace);
    dc->FillSolidRect(&tile, offline ? kLogoOffline : FaceColour(user->wFaceID));
    dc->Draw3dRect(&tile, RGB(255, 255, 255), RGB(40, 40, 40));
    if (user->szNickname[0] != 0)
        DrawCentredText(dc, CString(user->szNickname, 1), tile, RGB(255, 255, 255), MarkFont(m_nYFace / 2));
}
