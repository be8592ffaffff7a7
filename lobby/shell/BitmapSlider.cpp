/*
 * Draws a slider from bitmaps and turns mouse and key input into a position. Setting the pictures
 * fixes the lengths that Track() gathers into a SliderTrack, and painting and dragging both go
 * through that one mapping, so the thumb is drawn where the mouse finds it. Input handlers change
 * the position through SetPos, which clamps and repaints, and then post to the parent; a SetPos
 * call from outside posts nothing.
 */
#include "BitmapSlider.h"

#include <algorithm>
#include <cstdlib>

#include <QImage>

#include "CDC.h"
#include "ControlMessages.h"
#include "MemDC.h"
#include "VirtualKeys.h"
#include "WindowApi.h"

// The thumb's centre can travel only the length less margins and thumb. With length 120, thumb 10
// and no margins the span is 110, so position 50 of 0 to 100 gives offset 55 and pixel 60. The
// product is taken in 64 bits because span times position may exceed an int; an empty range puts
// the thumb at the start.
int SliderTrack::PixelOf(int position) const
{
    const int range = maximum - minimum;
    const int span = length - marginEnd - thumb - marginStart;
    const int offset = range == 0 ? 0 : int(static_cast<long long>(span) * (position - minimum) / range);
    return marginStart + offset + thumb / 2;
}

int SliderTrack::PositionOf(int pixel) const
{
    // A track no wider than the thumb has only one place.
    const int span = length - marginEnd - marginStart - thumb;
    if (span <= 0)
        return minimum;
    // The inverse of PixelOf, cut to a whole number: on a 110-pixel span with a 10-pixel thumb,
    // pixel 60 gives 55 / 110, position 50, while pixel 6 gives 0.9 and so 0.
    const double fraction = double(pixel - thumb / 2 - marginStart) / span;
    return int(minimum + fraction * (maximum - minimum));
}

void CBitmapSlider::Picture::Release()
{
    normal.DeleteObject();
    active.DeleteObject();
}

CBitmapSlider::CBitmapSlider() = default;

CBitmapSlider::~CBitmapSlider() = default;

const MessageMap* CBitmapSlider::GetMessageMap() const
{
    static const MessageMap map(CStatic::GetMessageMap(), {
        Route::Message(WM_GETDLGCODE, &CBitmapSlider::OnGetDlgCode),
    });
    return &map;
}

BOOL CBitmapSlider::LoadPicture(Picture& picture, UINT id, UINT activeId, BOOL transparent, COLORREF key)
{
    picture.Release();
    if (!picture.normal.LoadBitmap(id))
        return FALSE;
    // Both pictures or none: a missing active one drops the normal one too, so Loaded() cannot
    // report a half-loaded pair.
    if (activeId != 0 && !picture.active.LoadBitmap(activeId)) {
        picture.Release();
        return FALSE;
    }
    picture.transparent = transparent != FALSE;
    picture.key = key;
    // The marker has a non-zero top byte, which RGB() never produces, so it cannot be mistaken for
    // a real colour. Pixels that cannot be read give black as the key.
    if (picture.transparent && key == kKeyFromTopLeft) {
        std::shared_ptr<QImage> pixels = BitmapPixels(picture.normal);
        const QRgb corner = pixels && !pixels->isNull() ? pixels->pixel(0, 0) : 0;
        picture.key = RGB(qRed(corner), qGreen(corner), qBlue(corner));
    }
    return TRUE;
}

BOOL CBitmapSlider::SetBitmapChannel(UINT id, UINT activeId, BOOL transparent, COLORREF key)
{
    if (!LoadPicture(m_channel, id, activeId, transparent, key))
        return FALSE;
    BITMAP info{};
    m_channel.normal.GetBitmap(&info);
    m_nWidth = info.bmWidth;
    m_nHeight = info.bmHeight;
    if (m_hWnd)
        SetWindowPos(static_cast<const CWnd*>(nullptr), 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE | SWP_NOZORDER);
    return TRUE;
}

BOOL CBitmapSlider::SetBitmapThumb(UINT id, UINT activeId, BOOL transparent, COLORREF key)
{
    if (!LoadPicture(m_thumb, id, activeId, transparent, key))
        return FALSE;
    BITMAP info{};
    m_thumb.normal.GetBitmap(&info);
    m_nThumbWidth = info.bmWidth;
    m_nThumbHeight = info.bmHeight;
    if (!m_channel.Loaded() && m_hWnd) {
        CRect client;
        GetClientRect(&client);
        m_nWidth = client.Width();
        m_nHeight = client.Height();
    }
    return TRUE;
}

void CBitmapSlider::SetPos(int position)
{
    m_nPos = std::clamp(position, m_nMin, m_nMax);
    if (m_hWnd)
        Invalidate();
}

void CBitmapSlider::DrawFocusRect(BOOL draw, BOOL redraw)
{
    m_bDrawFocusRect = draw != FALSE;
    if (redraw && m_hWnd)
        Invalidate();
}

void CBitmapSlider::SetMargin(int left, int top, int right, int bottom)
{
    m_nMarginLeft = left;
    m_nMarginTop = top;
    m_nMarginRight = right;
    m_nMarginBottom = bottom;
    if (m_hWnd)
        Invalidate();
}

void CBitmapSlider::SetVertical(BOOL vertical)
{
    m_bVertical = vertical != FALSE;
    if (m_hWnd)
        Invalidate();
}

SliderTrack CBitmapSlider::Track() const
{
    if (m_bVertical)
        return {m_nHeight, m_nThumbHeight, m_nMarginTop, m_nMarginBottom, m_nMin, m_nMax};
    return {m_nWidth, m_nThumbWidth, m_nMarginLeft, m_nMarginRight, m_nMin, m_nMax};
}

void CBitmapSlider::NotifyParent(UINT message)
{
    // Posted, not sent: the parent handles it after this input handler has returned, and gets the
    // position as it was when posted.
    if (CWnd* parent = GetParent())
        parent->PostMessage(message, WPARAM(GetDlgCtrlID()), LPARAM(m_nPos));
}

void CBitmapSlider::DrawPicture(CDC& dc, int x, int y, CBitmap& bitmap, const Picture& picture)
{
    BITMAP info{};
    if (!bitmap.GetBitmap(&info))
        return;
    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap* old = source.SelectObject(&bitmap);
    if (picture.transparent)
        dc.TransparentBlt(x, y, info.bmWidth, info.bmHeight, &source, 0, 0, info.bmWidth, info.bmHeight, picture.key);
    else
        dc.BitBlt(x, y, info.bmWidth, info.bmHeight, &source, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before that DC goes, since a bitmap can be selected into
    // only one DC at a time.
    source.SelectObject(old);
}

void CBitmapSlider::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Each paint draws the whole control afresh off-screen, so nothing under
    // the thumb has to be kept between paints.
    CMemDC dc(&paint, &client, m_channel.transparent);

    if (m_channel.Loaded()) {
        CBitmap& channel = m_bEnable && m_channel.active.GetSafeHandle() ? m_channel.active : m_channel.normal;
        DrawPicture(dc, 0, 0, channel, m_channel);
    }
    if (m_thumb.Loaded()) {
        CBitmap& thumb = m_bDragging && m_thumb.active.GetSafeHandle() ? m_thumb.active : m_thumb.normal;
        const int pixel = ThumbPixel();
        if (m_bVertical)
            DrawPicture(dc, m_nMarginLeft, pixel - m_nThumbHeight / 2, thumb, m_thumb);
        else
            DrawPicture(dc, pixel - m_nThumbWidth / 2, m_nMarginTop, thumb, m_thumb);
    }
    if (m_bDrawFocusRect && m_bFocus && m_bEnable)
        dc.DrawFocusRect(&client);
}

BOOL CBitmapSlider::OnEraseBkgnd(CDC*)
{
    // The paint covers the whole control; erasing first would only flicker.
    return TRUE;
}

void CBitmapSlider::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_bEnable)
        return;
    // The capture keeps moves and the release coming when the pointer leaves the control.
    SetCapture();
    SetFocus();
    // Set before the OnMouseMove call below, which does nothing unless a drag is on.
    m_bDragging = true;
    // A press on the thumb drags it from where it was taken; a press on the
    // track elsewhere makes the thumb jump there.
    const int centre = ThumbPixel();
    const int along = AlongAxis(point);
    const int halfThumb = (m_bVertical ? m_nThumbHeight : m_nThumbWidth) / 2;
    // With the centre at 60 and a 10-pixel thumb, a press at 63 keeps offset 3 and the thumb stays
    // put; a press at 90 is off the thumb, takes offset 0 and moves the centre to 90.
    m_nDragOffset = std::abs(along - centre) <= halfThumb ? along - centre : 0;
    OnMouseMove(flags, point);
    Invalidate();
}

void CBitmapSlider::OnMouseMove(UINT, CPoint point)
{
    if (!m_bDragging || !m_bEnable)
        return;
    const SliderTrack track = Track();
    const int pixel = std::clamp(AlongAxis(point) - m_nDragOffset, track.FirstPixel(), track.LastPixel());
    // Compared in pixels because the way back through PositionOf can round down: position 1 may
    // stand at pixel 6, which reads back as 0. Without this test a still mouse could shift the
    // position and post a move.
    if (pixel == track.PixelOf(m_nPos))
        return;
    SetPos(track.PositionOf(pixel));
    NotifyParent(kSliderMoving);
}

void CBitmapSlider::OnLButtonUp(UINT, CPoint)
{
    if (!m_bEnable)
        return;
    ReleaseCapture();
    m_bDragging = false;
    Invalidate();
    NotifyParent(kSliderMoved);
}

void CBitmapSlider::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!m_bEnable) {
        CStatic::OnKeyDown(key, repeat, flags);
        return;
    }
    // Steps past either end are held there by SetPos; the parent is still told.
    switch (key) {
    case VK_PRIOR: SetPos(m_nPos - m_nPage); break;
    case VK_NEXT: SetPos(m_nPos + m_nPage); break;
    case VK_END: SetPos(m_nMax); break;
    case VK_HOME: SetPos(m_nMin); break;
    case VK_LEFT:
    case VK_UP: SetPos(m_nPos - 1); break;
    case VK_RIGHT:
    case VK_DOWN: SetPos(m_nPos + 1); break;
    default:
        CStatic::OnKeyDown(key, repeat, flags);
        return;
    }
    NotifyParent(kSliderMoved);
}

LRESULT CBitmapSlider::OnGetDlgCode(WPARAM, LPARAM)
{
    // The arrow keys move the thumb, but Tab still leaves the control.
    return GetKeyState(VK_TAB) < 0 ? 0 : DLGC_WANTARROWS;
}

void CBitmapSlider::OnSetFocus(CWnd* oldWindow)
{
    CStatic::OnSetFocus(oldWindow);
    m_bFocus = true;
    Invalidate();
}

void CBitmapSlider::OnKillFocus(CWnd* newWindow)
{
    CStatic::OnKillFocus(newWindow);
    m_bFocus = false;
    Invalidate();
}

void CBitmapSlider::OnEnable(BOOL enable)
{
    CStatic::OnEnable(enable);
    m_bEnable = enable != FALSE;
    Invalidate();
}

LRESULT CBitmapSlider::OnNcHitTest(CPoint)
{
    // Unlike a label, a slider always takes the mouse.
    return HTCLIENT;
}

// The pictures go with the window, so a window made again needs them set again.
void CBitmapSlider::OnDestroy()
{
    m_channel.Release();
    m_thumb.Release();
    CStatic::OnDestroy();
}
