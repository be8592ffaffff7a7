/*
 * Draws a slider and lets the user move its thumb by mouse or keyboard. CSliderCtrl turns its
 * calls into TBM_ messages, and SliderCore, which MakeCore creates, keeps the range, position and
 * step sizes and answers them. Key presses, clicks beside the thumb and drags go through Move,
 * which changes the position itself and then tells the parent, while changes by TBM_ messages tell
 * it nothing. Thumb turns a position into pixels and PositionAt turns pixels back, so the two must
 * keep the same mapping along Channel.
 */
#include "CSliderCtrl.h"

#include <algorithm>

#include "CDC.h"
#include "ControlMessages.h"
#include "SystemColours.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

// Being odd, it leaves 5 pixels on each side of the centre pixel.
constexpr int kThumbLength = 11;   // along the channel
// More than half a thumb, so at either end the thumb still lies 8 - 5 = 3 pixels inside the
// control.
constexpr int kMargin = 8;         // from the ends of the control to the channel's ends

}

class SliderCore : public ControlCore {
public:
    explicit SliderCore(HWND window) : ControlCore(window) {}

    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool Vertical() const { return (Style() & TBS_VERT) != 0; }
    // The lower end is applied last, so while the ends are crossed the result is m_min.
    int Clamp(int position) const { return std::max(m_min, std::min(position, m_max)); }
    RECT Client() const;
    RECT Channel() const;
    RECT Thumb() const;
    // The position under a client point along the channel.
    int PositionAt(POINT point) const;
    // Moves by the user: sets, repaints, tells the parent.
    void Move(int position, UINT code);
    void Tell(UINT code, int position = 0);
    void Paint();

    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_page = 20;
    int m_line = 1;
    bool m_dragging = false;
    int m_dragOffset = 0;   // from the thumb's start to the press
    // Set by a press beside the thumb, so that its release also sends TB_ENDTRACK.
    bool m_paging = false;
    bool m_focus = false;
};

RECT SliderCore::Client() const
{
    RECT client{};
    ::GetClientRect(Window(), &client);
    return client;
}

RECT SliderCore::Channel() const
{
    RECT client = Client();
    if (Vertical()) {
        int x = (client.right - 4) / 2;
        return RECT{x, client.top + kMargin, x + 4, client.bottom - kMargin};
    }
    int y = (client.bottom - 4) / 2;
    return RECT{client.left + kMargin, y, client.right - kMargin, y + 4};
}

// The thumb's centre, not its edge, marks the position. In a control 216 wide the channel runs
// from 8 to 208; with a range of 0 to 100, position 50 has its centre at 8 + 50 * 200 / 100 = 108,
// and the thumb covers 103 up to, but not including, 114.
RECT SliderCore::Thumb() const
{
    RECT channel = Channel();
    RECT client = Client();
    // At least 1, as an empty range would otherwise divide by zero.
    int span = std::max(1, m_max - m_min);
    if (Vertical()) {
        int length = channel.bottom - channel.top;
        int centre = channel.top + int((long long)(m_pos - m_min) * length / span);
        return RECT{client.left + 2, centre - kThumbLength / 2, client.right - 2, centre - kThumbLength / 2 + kThumbLength};
    }
    int length = channel.right - channel.left;
    int centre = channel.left + int((long long)(m_pos - m_min) * length / span);
    return RECT{centre - kThumbLength / 2, client.top + 2, centre - kThumbLength / 2 + kThumbLength, client.bottom - 2};
}

int SliderCore::PositionAt(POINT point) const
{
    RECT channel = Channel();
    int along = Vertical() ? point.y - channel.top : point.x - channel.left;
    int length = Vertical() ? channel.bottom - channel.top : channel.right - channel.left;
    // A control no longer than its two margins has no channel to measure against, and the length
    // is a divisor below.
    if (length <= 0)
        return m_min;
    // To the nearest position.
    long long span = m_max - m_min;
    // Adding length before dividing by twice length rounds to the nearest. On a 200 pixel channel
    // with a range of 0 to 10, 29 pixels give 780 / 400 = 1 and 30 pixels give 800 / 400 = 2.
    long long position = m_min + (along * span * 2 + length) / (2LL * length);
    return Clamp(int(std::clamp<long long>(position, m_min, m_max)));
}

void SliderCore::Tell(UINT code, int position)
{
    HWND parent = Parent();
    if (parent)
        WindowLayer::Send(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(int(code), position),
                          LPARAM(HandleValue(Window())));
}

// The parent is told even when the position stays the same, for example on an arrow key at the end
// of the range. The position is stored first, so a parent that asks for it meanwhile gets the new
// one.
void SliderCore::Move(int position, UINT code)
{
    position = Clamp(position);
    if (position != m_pos) {
        m_pos = position;
        ::InvalidateRect(Window(), nullptr, TRUE);
    }
    // Only the two thumb codes carry the position; with the others the parent has to ask with
    // TBM_GETPOS.
    Tell(code, code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? m_pos : 0);
}

void SliderCore::Paint()
{
    CWnd* window = CWnd::FromHandlePermanent(Window());
    if (!window)
        return;
    CPaintDC dc(window);
    RECT client = Client();
    ControlColours colours = AskColours(WM_CTLCOLORSTATIC);
    // A transparent answer leaves the background as it is.
    if (!colours.transparent)
        dc.FillSolidRect(&client, colours.background);
    RECT channel = Channel();
    dc.Draw3dRect(&channel, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    if (!(Style() & TBS_NOTHUMB)) {
        // Drawn after the channel, so that it lies on top of it.
        RECT thumb = Thumb();
        dc.FillSolidRect(&thumb, GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(&thumb, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    }
    if (m_focus) {
        RECT focus = client;
        dc.DrawFocusRect(&focus);
    }
}

bool SliderCore::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    switch (message) {
    case WM_PAINT:
        Paint();
        return true;
    case WM_LBUTTONDOWN: {
        if (WindowLayer::Focus() != Window())
            WindowLayer::SetFocus(Window());
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT thumb = Thumb();
        // Keeps moves and the release coming here even when the mouse leaves the control.
        WindowLayer::SetCapture(Window());
        if (::PtInRect(&thumb, point)) {
            m_dragging = true;
            int centre = Vertical() ? (thumb.top + thumb.bottom) / 2 : (thumb.left + thumb.right) / 2;
            // Measured from the thumb's centre, since PositionAt expects a centre. With the centre
            // at 108, a press at 110 gives 2; a move to 130 then counts as 128, which is position
            // 60 on a channel from 8 to 208 with a range of 0 to 100.
            m_dragOffset = (Vertical() ? point.y : point.x) - centre;
            return true;
        }
        // Beside the thumb: a page towards the click.
        m_paging = true;
        // One press moves one page, however long the button is held. Move keeps the result in the
        // range, so a page near an end stops there.
        bool before = Vertical() ? point.y < thumb.top : point.x < thumb.left;
        Move(before ? m_pos - m_page : m_pos + m_page, before ? TB_PAGEUP : TB_PAGEDOWN);
        return true;
    }
    case WM_MOUSEMOVE:
        if (m_dragging) {
            POINT point{GET_X_LPARAM(lParam) - (Vertical() ? 0 : m_dragOffset),
                        GET_Y_LPARAM(lParam) - (Vertical() ? m_dragOffset : 0)};
            Move(PositionAt(point), TB_THUMBTRACK);
        }
        return true;
    case WM_LBUTTONUP: {
        // The flags go first: releasing the capture must not end the move
        // a second time.
        bool dragged = m_dragging;
        bool paged = m_paging;
        m_dragging = m_paging = false;
        if (WindowLayer::Capture() == Window())
            WindowLayer::SetCapture(nullptr);
        // The final position goes out before TB_ENDTRACK, which closes the sequence. A click
        // beside the thumb sends the end alone.
        if (dragged)
            Tell(TB_THUMBPOSITION, m_pos);
        if (dragged || paged)
            Tell(TB_ENDTRACK);
        return true;
    }
    case WM_CAPTURECHANGED:
        // Another window took the mouse: the position stays where the last move left it, and the
        // parent gets the end without TB_THUMBPOSITION.
        if ((m_dragging || m_paging) && HandleFromValue(DWORD(lParam)) != Window()) {
            m_dragging = m_paging = false;
            Tell(TB_ENDTRACK);
        }
        return true;
    case WM_KEYDOWN:
        // Left and up lower the position in both orientations, as positions grow to the right and
        // downwards. A held key repeats this message, so each repeat moves and tells the parent
        // again.
        switch (wParam) {
        case VK_LEFT:
        case VK_UP: Move(m_pos - m_line, TB_LINEUP); break;
        case VK_RIGHT:
        case VK_DOWN: Move(m_pos + m_line, TB_LINEDOWN); break;
        case VK_PRIOR: Move(m_pos - m_page, TB_PAGEUP); break;
        case VK_NEXT: Move(m_pos + m_page, TB_PAGEDOWN); break;
        case VK_HOME: Move(m_min, TB_TOP); break;
        case VK_END: Move(m_max, TB_BOTTOM); break;
        default: break;
        }
        return true;
    case WM_KEYUP:
        switch (wParam) {
        // The same keys as in WM_KEYDOWN; a key added there needs its place here too, or its moves
        // would never be closed by TB_ENDTRACK.
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
        case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
            Tell(TB_ENDTRACK);
            break;
        default: break;
        }
        return true;
    // Asks a dialog to leave the arrow keys to the slider rather than use them to move between
    // controls.
    case WM_GETDLGCODE:
        *result = DLGC_WANTARROWS;
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_focus = message == WM_SETFOCUS;
        ::InvalidateRect(Window(), nullptr, FALSE);
        return true;
    case TBM_GETPOS: *result = m_pos; return true;
    case TBM_GETRANGEMIN: *result = m_min; return true;
    case TBM_GETRANGEMAX: *result = m_max; return true;
    case TBM_GETPAGESIZE: *result = m_page; return true;
    case TBM_GETLINESIZE: *result = m_line; return true;
    case TBM_SETPOS:
        // A position outside the range is moved to the nearer end. The parent is not told, so it
        // can set the position from its own scroll handler without starting a loop.
        m_pos = Clamp(int(LONG(lParam)));
        ::InvalidateRect(Window(), nullptr, TRUE);
        return true;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
        if (message == TBM_SETRANGE) {
            // The casts to short keep the sign: a low word of 0xFFF6 is -10, not 65526.
            m_min = short(LOWORD(DWORD(lParam)));
            m_max = short(HIWORD(DWORD(lParam)));
        } else if (message == TBM_SETRANGEMIN) {
            m_min = int(LONG(lParam));
        } else {
            m_max = int(LONG(lParam));
        }
        // When the ends are set one by one they can cross for a moment: going from 0 to 100 over
        // to 200 to 300 passes through 200 to 100. The position waits until they are in order
        // again.
        if (m_min <= m_max)
            m_pos = Clamp(m_pos);
        if (wParam)
            ::InvalidateRect(Window(), nullptr, TRUE);
        return true;
    case TBM_SETPAGESIZE:
        *result = m_page;
        m_page = int(LONG(lParam));
        return true;
    case TBM_SETLINESIZE:
        *result = m_line;
        m_line = int(LONG(lParam));
        return true;
    case TBM_GETTHUMBRECT:
    case TBM_GETCHANNELRECT:
        // The rectangle is in client coordinates; a null pointer is passed over.
        if (auto* rect = reinterpret_cast<RECT*>(lParam))
            *rect = message == TBM_GETTHUMBRECT ? Thumb() : Channel();
        return true;
    default:
        return false;
    }
}

ControlCore* CSliderCtrl::MakeCore()
{
    return new SliderCore(m_hWnd);
}

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(u"msctls_trackbar32", u"", style, rect, parent, id);
}

void CSliderCtrl::SetRange(int least, int greatest, BOOL redraw)
{
    // The message carries 16-bit ends; wider ranges go end by end.
    SendMessage(TBM_SETRANGEMIN, FALSE, LPARAM(least));
    // Only the second message passes on redraw, so the slider is not repainted with just one end
    // changed.
    SendMessage(TBM_SETRANGEMAX, WPARAM(redraw), LPARAM(greatest));
}

void CSliderCtrl::SetRangeMin(int least, BOOL redraw)
{
    SendMessage(TBM_SETRANGEMIN, WPARAM(redraw), LPARAM(least));
}

void CSliderCtrl::SetRangeMax(int greatest, BOOL redraw)
{
    SendMessage(TBM_SETRANGEMAX, WPARAM(redraw), LPARAM(greatest));
}

void CSliderCtrl::GetRange(int& least, int& greatest) const
{
    least = GetRangeMin();
    greatest = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const
{
    // SendMessage is not const, hence the cast; the query itself only reads the core's range. The
    // other getters do the same.
    return int(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETRANGEMIN));
}

int CSliderCtrl::GetRangeMax() const
{
    return int(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETRANGEMAX));
}

void CSliderCtrl::SetPos(int position)
{
    SendMessage(TBM_SETPOS, TRUE, LPARAM(position));
}

int CSliderCtrl::GetPos() const
{
    return int(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETPOS));
}

// Returns the previous size. The new one serves Page Up, Page Down and clicks beside the thumb.
int CSliderCtrl::SetPageSize(int size)
{
    return int(SendMessage(TBM_SETPAGESIZE, 0, LPARAM(size)));
}

int CSliderCtrl::GetPageSize() const
{
    return int(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETPAGESIZE));
}

// Returns the previous size; the new one is the step of the arrow keys.
int CSliderCtrl::SetLineSize(int size)
{
    return int(SendMessage(TBM_SETLINESIZE, 0, LPARAM(size)));
}

int CSliderCtrl::GetLineSize() const
{
    return int(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETLINESIZE));
}

void CSliderCtrl::GetThumbRect(LPRECT rect) const
{
    // The core writes straight into the caller's rectangle through the pointer in lParam.
    const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect));
}

void CSliderCtrl::GetChannelRect(LPRECT rect) const
{
    const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect));
}
