/*
 * Runs a draggable divider whose state during a drag is the mouse capture and m_dragging. A press
 * starts the drag, moves only change the cursor shape, and the release clamps the drop point,
 * moves the bar and then calls the sink. Losing the capture or the focus drops the drag without a
 * move. The limits from SetRange start at 0 and 0, so the owner has to set them before a drag can
 * be of use.
 */
#include "CSkinSplitter.h"

#include <algorithm>

#include "CDC.h"
#include "CSkinAttribute.h"
#include "Cursors.h"
#include "WindowApi.h"

// The sink is borrowed and not deleted here, so it must outlive the bar or be replaced through
// SetSplitterSink.
CSkinSplitter::CSkinSplitter(bool vertical, ISplitterSink* sink) : m_vertical(vertical), m_sink(sink) {}

CSkinSplitter::~CSkinSplitter() = default;

void CSkinSplitter::SetRange(int lower, int upper)
{
    // Sorted because std::clamp needs its lower limit first: SetRange(300, 100) is kept as 100 to
    // 300.
    m_lower = std::min(lower, upper);
    m_upper = std::max(lower, upper);
}

bool CSkinSplitter::ShowButton(LPCTSTR picturePath)
{
    if (!m_hWnd)
        return false;
    if (!m_button.m_hWnd &&
        !m_button.Create(u"", WS_CHILD | WS_CLIPCHILDREN, RECT{0, 0, 0, 0}, this, kButtonId))
        return false;
    if (!m_button.SetButtonImage(picturePath, false))
        return false;
    // Centring follows the picture because CentreButton works from the button's size at that
    // moment.
    CentreButton();
    m_button.ShowWindow(SW_SHOW);
    return true;
}

void CSkinSplitter::CentreButton()
{
    if (!m_button.m_hWnd)
        return;
    RECT client;
    RECT button;
    GetClientRect(&client);
    m_button.GetClientRect(&button);
    // A bar of 20 x 400 with a button of 10 x 60 puts it at (5, 170). SWP_NOSIZE makes the two
    // zero sizes be ignored.
    m_button.SetWindowPos(static_cast<const CWnd*>(nullptr), (client.right - button.right) / 2,
                          (client.bottom - button.bottom) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CSkinSplitter::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole bar.
    return TRUE;
}

void CSkinSplitter::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    const SkinLook& look = CSkinAttribute::Look();
    dc.FillSolidRect(&client, look.titleBackground);
    dc.Draw3dRect(&client, look.frame, look.frame);
}

void CSkinSplitter::OnSize(UINT type, int width, int height)
{
    CWnd::OnSize(type, width, height);
    CentreButton();
}

bool CSkinSplitter::ClampToRange(POINT& parentPoint) const
{
    // A reference, so the clamped value lands in the caller's point. With limits 100 to 300, an x
    // of 350 on a vertical bar becomes 300 and the answer is false.
    LONG& along = m_vertical ? parentPoint.x : parentPoint.y;
    LONG clamped = std::clamp(along, LONG(m_lower), LONG(m_upper));
    bool inside = clamped == along;
    along = clamped;
    return inside;
}

void CSkinSplitter::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_enabled)
        return;
    SetFocus();
    // With the capture, moves and the release still arrive here once the pointer has left the
    // narrow bar.
    SetCapture();
    m_dragging = true;
}

void CSkinSplitter::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_dragging)
        return;
    // Mouse points come in the bar's own client coordinates; the limits are in the parent's, so
    // the point travels by way of the screen.
    POINT parentPoint = point;
    ClientToScreen(&parentPoint);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&parentPoint);
    bool inside = ClampToRange(parentPoint);
    ::SetCursor(LoadCursor(nullptr, inside ? (m_vertical ? IDC_SIZEWE : IDC_SIZENS) : IDC_NO));
}

void CSkinSplitter::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_dragging)
        return;
    EndDrag();
    CWnd* parent = GetParent();
    if (!parent)
        return;
    POINT drop = point;
    ClientToScreen(&drop);
    parent->ScreenToClient(&drop);
    ClampToRange(drop);

    RECT place;
    GetWindowRect(&place);
    parent->ScreenToClient(&place);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    RECT moved = place;
    if (m_vertical) {
        // The drop point becomes the bar's centre: a bar 8 wide dropped at x 200 spans 196 to 204.
        // The other axis keeps its place.
        moved.left = drop.x - width / 2;
        moved.right = moved.left + width;
    } else {
        moved.top = drop.y - height / 2;
        moved.bottom = moved.top + height;
    }
    if (::EqualRect(&moved, &place))
        return;
    // The sink is told only after the move, so it finds the bar at its new place.
    MoveWindow(&moved, TRUE);
    Invalidate(TRUE);
    if (m_sink)
        m_sink->OnSplitterEvent(this, UINT(GetDlgCtrlID()), drop.x, drop.y);
}

void CSkinSplitter::EndDrag()
{
    m_dragging = false;
    // Checked first so that a capture another window has taken meanwhile is left alone.
    if (GetCapture() == this)
        ::ReleaseCapture();
}

void CSkinSplitter::OnCaptureChanged(CWnd* newCapture)
{
    // Losing the mouse or the focus mid-drag ends it where it started.
    if (newCapture != this)
        m_dragging = false;
    CWnd::OnCaptureChanged(newCapture);
}

void CSkinSplitter::OnKillFocus(CWnd* newWindow)
{
    if (m_dragging)
        EndDrag();
    CWnd::OnKillFocus(newWindow);
}

BOOL CSkinSplitter::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // Over the centre button the window is not the bar itself, and the base class picks the
    // cursor.
    if (!m_enabled || window != this)
        return CWnd::OnSetCursor(window, hitTest, message);
    ::SetCursor(LoadCursor(nullptr, m_vertical ? IDC_SIZEWE : IDC_SIZENS));
    return TRUE;
}

BOOL CSkinSplitter::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menu and accelerator commands carry a zero lParam, so one that shares the button's id is not
    // taken for a click.
    if (LOWORD(DWORD(wParam)) == kButtonId && HIWORD(DWORD(wParam)) == BN_CLICKED && lParam) {
        if (m_sink)
            m_sink->OnSplitterButton(this, &m_button);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}
