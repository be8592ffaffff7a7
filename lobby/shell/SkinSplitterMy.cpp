/*
 * Turns mouse input on the bar into a drag that moves it only at release. Pressing the button
 * takes focus and capture and shows the tracking rectangle, moving inverts the old rectangle away
 * and the new one in, and release, lost focus or lost capture all lead to EndDrag, which removes
 * it. The limits are in the parent's client coordinates while m_tracking is in the bar's own, so
 * points pass through ToParent, ClampToRange and FromParent on the way. Painting draws m_tinted,
 * which ApplyColor rebuilds from m_picture, and takes its step from the shared skin picture.
 */
#include "SkinSplitterMy.h"

#include "CDC.h"
#include "Cursors.h"
#include "Gdiplus.h"
#include "GdiObjects.h"
#include "Global.h"
#include "WindowApi.h"

#include "ImageColorAdjustBitmap.h"
#include "SkinSplitterAttributeMy.h"

namespace {

constexpr COLORREF kPlainBarFill = 0xC0C0C0;
constexpr COLORREF kPlainBarFrame = 0x7D7D7D;

// The 8 x 8 checkerboard that the tracking rectangle is inverted with, so
// that what lies beneath it stays readable and a second inversion restores
// it exactly.
CBrush& HalftoneBrush()
{
    // Made on first use and shared by the bars; a failed creation is tried again at the next call.
    static CBrush brush;
    if (!brush.GetSafeHandle()) {
        // Monochrome rows are padded to 16 bits.
        static const BYTE rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
        CBitmap pattern;
        pattern.CreateBitmap(8, 8, 1, 1, rows);
        brush.CreatePatternBrush(&pattern);
    }
    return brush;
}

}

CSkinSplitterMy::CSkinSplitterMy(bool vertical, ISplitterSinkMy* sink) : m_vertical(vertical), m_sink(sink)
{
    const CString path = CGlobal::instance().GetGameSkinPath(u"Hall") + u"SPLITTER_VOR.bmp";
    m_picture = std::make_unique<Gdiplus::Bitmap>(path.GetString());
    ApplyColor(0, 0, 0);
}

CSkinSplitterMy::~CSkinSplitterMy() = default;

void CSkinSplitterMy::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
}

bool CSkinSplitterMy::ShowButton(LPCTSTR picturePath)
{
    if (!m_hWnd)
        return false;
    if (!m_button.m_hWnd && !m_button.Create(u"", WS_CHILD | WS_CLIPCHILDREN, RECT{0, 0, 0, 0}, this, kButtonId))
        return false;
    // Set before placing, since PlaceButton centres by the size the button has at that moment.
    m_button.SetButtonImage(picturePath, false);
    PlaceButton();
    return true;
}

void CSkinSplitterMy::PlaceButton()
{
    if (!m_button.m_hWnd)
        return;
    CRect client;
    CRect button;
    GetClientRect(&client);
    m_button.GetClientRect(&button);
    m_button.SetWindowPos(static_cast<const CWnd*>(nullptr), (client.Width() - button.Width()) / 2,
                          (client.Height() - button.Height()) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_button.ShowWindow(SW_SHOW);
}

void CSkinSplitterMy::ApplyColor(int hueShift, int saturation, int lightness)
{
    // Dropped first, so that a picture without size leaves no copy and OnPaint falls back to the
    // plain bar. Cloning anew each time keeps successive tints from adding up.
    m_tinted.reset();
    const INT width = INT(m_picture->GetWidth());
    const INT height = INT(m_picture->GetHeight());
    if (width > 0 && height > 0)
        m_tinted.reset(m_picture->Clone(0, 0, width, height, Gdiplus::PixelFormat24bppRGB));
    if (m_tinted && (hueShift != 0 || saturation != 0 || lightness != 0))
        AdjustBitmapColor(*m_tinted, hueShift, saturation, lightness);
    // The constructor calls this before there is a window to repaint.
    if (m_hWnd)
        Invalidate(TRUE);
}

BOOL CSkinSplitterMy::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole bar.
    return TRUE;
}

void CSkinSplitterMy::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CSkinImage& tile = g_SkinSplitterAttribute.ImageFor(m_vertical);
    // A missing tinted copy (the bar's own picture did not load) draws the
    // plain bar too, rather than nothing.
    if (tile.IsNull() || !m_tinted) {
        dc.FillSolidRect(&client, kPlainBarFill);
        dc.Draw3dRect(&client, kPlainBarFrame, kPlainBarFrame);
        return;
    }
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    if (m_vertical) {
        const int step = tile.GetHeight();
        // The last tile may run past the end: with a step of 30 and a bar 100 high, tiles start at
        // 0, 30, 60 and 90, and the last is cut off at the window's edge.
        for (int y = 0; y < client.Height(); y += step)
            graphics.DrawImage(m_tinted.get(), Gdiplus::Rect(0, y, client.Width(), step));
    } else {
        const int step = tile.GetWidth();
        for (int x = 0; x < client.Width(); x += step)
            graphics.DrawImage(m_tinted.get(), Gdiplus::Rect(x, 0, step, client.Height()));
    }
}

void CSkinSplitterMy::OnSize(UINT type, int width, int height)
{
    CWnd::OnSize(type, width, height);
    PlaceButton();
}

// Until SetRange is called both limits are 0. With limits 100 and 400, 450 becomes 400 and gives
// false, while 400 itself counts as inside.
bool CSkinSplitterMy::ClampToRange(POINT& parentPoint) const
{
    LONG& along = m_vertical ? parentPoint.x : parentPoint.y;
    if (along < m_lower) {
        along = m_lower;
        return false;
    }
    if (along > m_upper) {
        along = m_upper;
        return false;
    }
    return true;
}

POINT CSkinSplitterMy::ToParent(POINT barPoint) const
{
    ClientToScreen(&barPoint);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&barPoint);
    return barPoint;
}

POINT CSkinSplitterMy::FromParent(POINT parentPoint) const
{
    if (CWnd* parent = GetParent())
        parent->ClientToScreen(&parentPoint);
    ScreenToClient(&parentPoint);
    return parentPoint;
}

// The client rectangle starts at 0, so a vertical bar 6 wide with point.x 50 gives 47 to 53; the
// other axis of the point is ignored.
CRect CSkinSplitterMy::CentredOn(POINT point) const
{
    CRect rect;
    GetClientRect(&rect);
    if (m_vertical)
        rect.OffsetRect(point.x - rect.Width() / 2, 0);
    else
        rect.OffsetRect(0, point.y - rect.Height() / 2);
    return rect;
}

void CSkinSplitterMy::InvertTracking(const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    CWnd* parent = GetParent();
    CWnd* surface = parent ? parent : this;
    // Works on a copy, because the caller's rectangle must stay in bar coordinates for the second
    // inversion that removes it.
    CRect onSurface = rect;
    if (parent) {
        ClientToScreen(&onSurface);
        parent->ScreenToClient(&onSurface);
    }
    CClientDC dc(surface);
    CBrush* old = dc.SelectObject(&HalftoneBrush());
    dc.PatBlt(onSurface.left, onSurface.top, onSurface.Width(), onSurface.Height(), PATINVERT);
    dc.SelectObject(old);
}

HCURSOR CSkinSplitterMy::SizingCursor() const
{
    return LoadCursor(nullptr, m_vertical ? IDC_SIZEWE : IDC_SIZENS);
}

void CSkinSplitterMy::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_enabled) {
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    // Focus is taken so that losing it ends the drag through OnKillFocus.
    SetFocus();
    SetCapture();
    m_dragging = true;
    m_tracking = CentredOn(point);
    InvertTracking(m_tracking);
}

void CSkinSplitterMy::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_dragging) {
        CWnd::OnMouseMove(flags, point);
        return;
    }
    POINT parentPoint = ToParent(point);
    const bool inside = ClampToRange(parentPoint);
    ::SetCursor(inside ? SizingCursor() : LoadCursor(nullptr, IDC_NO));
    const CRect next = CentredOn(FromParent(parentPoint));
    // Moves beyond a limit or across the drag axis give the same rectangle, so nothing is redrawn
    // and it does not flicker.
    if (next.EqualRect(&m_tracking))
        return;
    InvertTracking(m_tracking);
    m_tracking = next;
    InvertTracking(m_tracking);
}

void CSkinSplitterMy::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_dragging) {
        CWnd::OnLButtonUp(flags, point);
        return;
    }
    // Must come before MoveWindow: m_tracking is relative to the bar, so once the bar had moved
    // the second inversion would hit another place.
    EndDrag();
    POINT drop = ToParent(point);
    ClampToRange(drop);

    CRect place;
    GetWindowRect(&place);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&place);
    CRect moved = place;
    // With the drop at 205 and a bar 6 wide whose left edge is at 198, the offset is 205 - 3 - 198
    // = 4.
    if (m_vertical)
        moved.OffsetRect(drop.x - place.Width() / 2 - place.left, 0);
    else
        moved.OffsetRect(0, drop.y - place.Height() / 2 - place.top);
    if (moved.EqualRect(&place))
        return;
    Invalidate(TRUE);
    MoveWindow(&moved, TRUE);
    // Told after the move, so the sink finds the bar already at its new place.
    if (m_sink)
        m_sink->OnSplitterEvent(this, UINT(GetDlgCtrlID()), drop.x, drop.y);
}

void CSkinSplitterMy::EndDrag()
{
    // Cleared first, so that the capture change below finds no drag to end.
    m_dragging = false;
    if (GetCapture() == this)
        ::ReleaseCapture();
    InvertTracking(m_tracking);
    m_tracking.SetRectEmpty();
}

void CSkinSplitterMy::OnKillFocus(CWnd* newWindow)
{
    if (m_dragging)
        EndDrag();
    CWnd::OnKillFocus(newWindow);
}

void CSkinSplitterMy::OnCaptureChanged(CWnd* newCapture)
{
    // Another window taking the mouse ends the drag as losing the focus
    // does; otherwise the bar would keep its rectangle shown and move at
    // the next button release.
    if (m_dragging && newCapture != this)
        EndDrag();
    CWnd::OnCaptureChanged(newCapture);
}

BOOL CSkinSplitterMy::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // The centre button keeps its own cursor.
    if (!m_enabled || window != this)
        return CWnd::OnSetCursor(window, hitTest, message);
    ::SetCursor(SizingCursor());
    return TRUE;
}

BOOL CSkinSplitterMy::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A non-zero lParam marks a message from a control; menu and accelerator commands carry 0.
    if (LOWORD(DWORD(wParam)) == kButtonId && lParam) {
        if (m_sink)
            m_sink->OnSplitterButton(this, &m_button);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}
