/*
 * Draws a scroll bar and turns presses and drags into messages to its parent. CScrollBar is a thin
 * front whose methods call the global scroll functions with SB_CTL, while ScrollBarCore holds the
 * state and answers painting, the mouse and the SBM_ messages. Painting and hit testing both place
 * the thumb with ThumbAt, so they share one geometry. A press captures the mouse and starts
 * tracking; release or loss of the capture ends it with SB_ENDSCROLL. The mouse leaves
 * m_state.position alone: it changes through SBM_ messages.
 */
#include "CScrollBar.h"

#include <algorithm>

#include "CDC.h"
#include "SystemColours.h"
#include "WindowApi.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

enum class Part { None, LowArrow, LowTrack, Thumb, HighTrack, HighArrow };

class ScrollBarCore : public ControlCore {
public:
    explicit ScrollBarCore(HWND window) : ControlCore(window) {}

    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // SBS_HORZ is 0 and cannot be tested for, so a bar without the SBS_VERT bit is horizontal.
    bool Vertical() const { return (Style() & SBS_VERT) != 0; }
    int Length() const;
    int Thickness() const;
    // The thumb's start and length along the bar, for a position.
    std::pair<int, int> ThumbAt(int position) const;
    Part PartAt(POINT point) const;
    int Along(POINT point) const { return Vertical() ? point.y : point.x; }
    void Tell(UINT code, int position = 0);
    void Paint();
    void Redraw() { ::InvalidateRect(Window(), nullptr, TRUE); }

    ScrollState m_state;
    // True for a thumb drag alone, while m_tracking is true for every press; a drag therefore has
    // both set, and both are cleared together.
    bool m_dragging = false;
    int m_grab = 0;   // from the thumb's start to the press
    bool m_tracking = false;
};

int ScrollBarCore::Length() const
{
    RECT client{};
    ::GetClientRect(Window(), &client);
    return Vertical() ? client.bottom : client.right;
}

int ScrollBarCore::Thickness() const
{
    RECT client{};
    ::GetClientRect(Window(), &client);
    // A bar 30 long and 20 thick gets arrows of min(20, 15) = 15, which leaves a track of 0.
    int thickness = Vertical() ? client.right : client.bottom;
    // Arrows shrink on a bar too short for two square ones.
    return std::max(0, std::min(thickness, Length() / 2));
}

// A bar 200 long and 16 thick has a track of 200 - 32 = 168. With a range of 0 to 99 and a page of
// 10, the thumb is 168 * 10 / 100 = 16 long. If GreatestPosition() is 90, position 45 puts its
// start at 16 + (168 - 16) * 45 / 90 = 92.
std::pair<int, int> ScrollBarCore::ThumbAt(int position) const
{
    int arrow = Thickness();
    int track = std::max(0, Length() - 2 * arrow);
    // Both ends of the range count, hence the + 1. The cast comes first because a range across all
    // of int would overflow an int.
    long long size = (long long)m_state.greatest - m_state.least + 1;
    int thumb = m_state.page > 0 && size > 0 ? int(std::min<long long>(track, track * (long long)m_state.page / size))
                                             : arrow;
    // At least 8 pixels, but no longer than the track; a track of 0 gives a thumb of 0, which
    // Paint skips.
    thumb = std::min(track, std::max(thumb, std::min(8, track)));
    long long steps = (long long)m_state.GreatestPosition() - m_state.least;
    int start = arrow;
    // With no steps the thumb stays at the track's start, and the division by zero is avoided.
    if (steps > 0)
        start += int((long long)(track - thumb) * (position - m_state.least) / steps);
    return {start, thumb};
}

// Only the distance along the bar counts, not the one across it. With length 200, arrows of 16 and
// a thumb of 16 at 92, the low arrow is 0 to 15, the low track 16 to 91, the thumb 92 to 107, the
// high track 108 to 183 and the high arrow 184 to 199.
Part ScrollBarCore::PartAt(POINT point) const
{
    int along = Along(point);
    int arrow = Thickness();
    if (along < 0 || along >= Length())
        return Part::None;
    if (along < arrow)
        return Part::LowArrow;
    if (along >= Length() - arrow)
        return Part::HighArrow;
    auto [start, thumb] = ThumbAt(m_state.position);
    if (along < start)
        return Part::LowTrack;
    if (along < start + thumb)
        return Part::Thumb;
    return Part::HighTrack;
}

void ScrollBarCore::Tell(UINT code, int position)
{
    // The code travels in the low word and the position in the high word, which holds 16 bits.
    // lParam carries this bar's handle, so a parent with several bars can tell them apart.
    if (HWND parent = Parent())
        WindowLayer::Send(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(int(code), position),
                          LPARAM(HandleValue(Window())));
}

void ScrollBarCore::Paint()
{
    CWnd* window = CWnd::FromHandlePermanent(Window());
    if (!window)
        return;
    CPaintDC dc(window);
    RECT client{};
    window->GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_SCROLLBAR));
    int arrow = Thickness();
    auto span = [&](int start, int length) {
        return Vertical() ? RECT{client.left, start, client.right, start + length}
                          : RECT{start, client.top, start + length, client.bottom};
    };
    for (RECT box : {span(0, arrow), span(Length() - arrow, arrow)}) {
        dc.FillSolidRect(&box, GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(&box, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    }
    // During a drag the thumb follows trackPosition, even if the parent has not moved the
    // position.
    auto [start, thumb] = ThumbAt(m_dragging ? m_state.trackPosition : m_state.position);
    if (m_state.GreatestPosition() > m_state.least && thumb > 0) {
        RECT box = span(start, thumb);
        dc.FillSolidRect(&box, GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(&box, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    }
}

bool ScrollBarCore::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    switch (message) {
    case WM_PAINT:
        Paint();
        return true;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair can arrive as a double click; treating it as a press keeps
    // fast clicks on an arrow from losing steps.
    case WM_LBUTTONDBLCLK: {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        Part part = PartAt(point);
        UINT disabled = m_state.disabledArrows;
        WindowLayer::SetCapture(Window());
        // Set for a press on a disabled arrow too, so its release also sends SB_ENDSCROLL.
        m_tracking = true;
        switch (part) {
        case Part::LowArrow:
            if (!(disabled & ESB_DISABLE_LTUP))
                Tell(SB_LINEUP);
            break;
        case Part::HighArrow:
            if (!(disabled & ESB_DISABLE_RTDN))
                Tell(SB_LINEDOWN);
            break;
        case Part::LowTrack: Tell(SB_PAGEUP); break;
        case Part::HighTrack: Tell(SB_PAGEDOWN); break;
        case Part::Thumb:
            m_dragging = true;
            // Keeps the distance from the thumb's start to the press; without it the thumb would
            // jump to begin under the mouse at the first move.
            m_grab = Along(point) - ThumbAt(m_state.position).first;
            m_state.trackPosition = m_state.position;
            break;
        case Part::None: break;
        }
        return true;
    }
    case WM_MOUSEMOVE: {
        if (!m_dragging)
            return true;
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        int arrow = Thickness();
        int thumb = ThumbAt(m_state.position).second;
        // The pixels the thumb's start can travel, at least 1 because it is a divisor below.
        int room = std::max(1, Length() - 2 * arrow - thumb);
        long long steps = (long long)m_state.GreatestPosition() - m_state.least;
        int offset = std::clamp(Along(point) - m_grab - arrow, 0, room);
        // Adding room before dividing by twice room rounds to the nearest position. With room 152
        // and 90 steps, offset 77 gives (77 * 90 * 2 + 152) / 304 = 46, where plain division would
        // give 45.
        int position = m_state.least + int((offset * steps * 2 + room) / (2LL * room));
        position = std::clamp(position, m_state.least, m_state.GreatestPosition());
        // Moves that stay on the same position are not reported. The new position is stored before
        // the parent is told.
        if (position != m_state.trackPosition) {
            m_state.trackPosition = position;
            Redraw();
            Tell(SB_THUMBTRACK, position);
        }
        return true;
    }
    case WM_LBUTTONUP: {
        bool dragged = m_dragging;
        bool tracked = m_tracking;
        // Cleared before the capture is released, so that WM_CAPTURECHANGED finds no tracking and
        // does not send a second SB_ENDSCROLL.
        m_dragging = m_tracking = false;
        if (WindowLayer::Capture() == Window())
            WindowLayer::SetCapture(nullptr);
        if (dragged)
            Tell(SB_THUMBPOSITION, m_state.trackPosition);
        if (tracked)
            Tell(SB_ENDSCROLL);
        // With the drag over, the thumb is drawn at m_state.position again, so it goes back unless
        // the parent has moved the position.
        Redraw();
        return true;
    }
    case WM_CAPTURECHANGED:
        // lParam holds the window that gains the capture; if that is this bar, nothing was lost. A
        // drag cut short here sends no SB_THUMBPOSITION.
        if (m_tracking && HandleFromValue(DWORD(lParam)) != Window()) {
            m_dragging = m_tracking = false;
            Tell(SB_ENDSCROLL);
        }
        return true;
    case SBM_SETSCROLLINFO:
        if (auto* info = reinterpret_cast<const SCROLLINFO*>(lParam))
            *result = m_state.Apply(*info);
        if (wParam)
            Redraw();
        return true;
    case SBM_GETSCROLLINFO:
        if (auto* info = reinterpret_cast<SCROLLINFO*>(lParam)) {
            m_state.Fill(*info);
            *result = TRUE;
        }
        return true;
    case SBM_SETPOS:
        *result = m_state.position;
        m_state.position = int(wParam);
        m_state.Clamp();
        if (lParam)
            Redraw();
        return true;
    case SBM_GETPOS:
        *result = m_state.position;
        return true;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        *result = m_state.position;
        // SIF_RANGE marks the two ends as the fields that count; the zero page and positions are
        // only filler.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, int(wParam), int(lParam), 0, 0, 0};
        m_state.Apply(info);
        if (message == SBM_SETRANGEREDRAW)
            Redraw();
        return true;
    }
    case SBM_GETRANGE:
        // Either pointer may be null, for a caller that wants one end only.
        if (auto* least = reinterpret_cast<int*>(wParam))
            *least = m_state.least;
        if (auto* greatest = reinterpret_cast<int*>(lParam))
            *greatest = m_state.greatest;
        return true;
    case SBM_ENABLE_ARROWS:
        *result = m_state.disabledArrows != UINT(wParam);
        m_state.disabledArrows = UINT(wParam);
        Redraw();
        return true;
    default:
        return false;
    }
}

}

ControlCore* CScrollBar::MakeCore()
{
    return new ScrollBarCore(m_hWnd);
}

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(u"ScrollBar", u"", style, rect, parent, id);
}

BOOL CScrollBar::SetScrollInfo(LPCSCROLLINFO info, BOOL redraw)
{
    ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw);
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask)
{
    if (!info)
        return FALSE;
    // Size and mask are filled in here, so the caller's own values in them are overwritten.
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, info);
}

int CScrollBar::SetScrollPos(int position, BOOL redraw)
{
    return ::SetScrollPos(m_hWnd, SB_CTL, position, redraw);
}

int CScrollBar::GetScrollPos() const
{
    return ::GetScrollPos(m_hWnd, SB_CTL);
}

void CScrollBar::SetScrollRange(int least, int greatest, BOOL redraw)
{
    ::SetScrollRange(m_hWnd, SB_CTL, least, greatest, redraw);
}

void CScrollBar::GetScrollRange(int* least, int* greatest) const
{
    ::GetScrollRange(m_hWnd, SB_CTL, least, greatest);
}

int CScrollBar::GetScrollLimit()
{
    SCROLLINFO info{};
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The last page starts page - 1 before the end: 0 to 99 with a page of 10 gives 90. Without a
    // page the limit is nMax, and a page larger than the range gives nMin.
    return std::max(info.nMin, info.nMax - std::max(int(info.nPage) - 1, 0));
}

void CScrollBar::ShowScrollBar(BOOL show)
{
    ::ShowScrollBar(m_hWnd, SB_CTL, show);
}

BOOL CScrollBar::EnableScrollBar(UINT arrows)
{
    return ::EnableScrollBar(m_hWnd, SB_CTL, arrows);
}
