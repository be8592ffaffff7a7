/*
 * Runs and draws all the button kinds in one control core, which reads its kind from the window
 * style whenever it needs it. The CButton methods keep no state of their own; apart from creation
 * and reading the style, they send BM_ messages that ButtonCore::WindowProc answers beside the
 * mouse, key, focus and paint messages. A press sets m_pushed, and its release leads to Click,
 * which changes the check mark of the automatic kinds by message and then notifies the parent.
 * Changes of state do not draw: Redraw notes the action and invalidates the window, and the next
 * WM_PAINT draws from the fields.
 */
#include "CButton.h"

#include <algorithm>

#include "CDC.h"
#include "SystemColours.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

// The side in pixels of the check box and of the square around the radio circle. The dot and the
// tick are placed by fixed offsets that fit this size, so they must change with it.
constexpr int kBoxSize = 13;

class ButtonCore : public ControlCore {
public:
    explicit ButtonCore(HWND window) : ControlCore(window) {}

    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The kind is a number in the low style bits and not a set of flags, so it is compared whole
    // after masking.
    DWORD Kind() const { return Style() & BS_TYPEMASK; }
    bool IsCheckLike() const
    {
        DWORD kind = Kind();
        return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON || kind == BS_3STATE ||
               kind == BS_AUTO3STATE || kind == BS_AUTORADIOBUTTON;
    }
    bool IsRadio() const { return Kind() == BS_RADIOBUTTON || Kind() == BS_AUTORADIOBUTTON; }
    void SetPushed(bool pushed);
    void Redraw(UINT action);
    void Click();
    void UncheckGroupSiblings();
    void Paint();
    void PaintOwnerDrawn(CDC& dc, const RECT& client);
    void PaintPlain(CDC& dc, const RECT& client);

    // Kept for each kind of button, but reported just for check boxes and radio buttons; a push
    // button with BST_CHECKED is drawn sunken.
    int m_check = BST_UNCHECKED;
    // The button looks held down, whether by the mouse, the space bar or BM_SETSTATE.
    bool m_pushed = false;
    // A mouse press that began here is still going on. It stays true while the pointer is dragged
    // outside, when m_pushed is false.
    bool m_tracking = false;
    bool m_focus = false;
    // The ODA_ action for the next owner-drawn paint, or 0 when nothing has changed since the last
    // one.
    UINT m_pendingAction = ODA_DRAWENTIRE;
};

// ODA_SELECT followed by ODA_FOCUS before one paint ends as ODA_DRAWENTIRE; a single change after
// a paint keeps its own action.
void ButtonCore::Redraw(UINT action)
{
    // Several changes before the next paint draw the whole button.
    m_pendingAction = m_pendingAction == 0 ? action : ODA_DRAWENTIRE;
    ::InvalidateRect(Window(), nullptr, FALSE);
}

void ButtonCore::SetPushed(bool pushed)
{
    // Stops needless repaints from mouse moves inside the button and from the repeats of a held
    // space bar.
    if (m_pushed == pushed)
        return;
    m_pushed = pushed;
    Redraw(ODA_SELECT);
}

// Clears the other automatic radio buttons of the group. With children A (WS_GROUP), B, C and D
// (WS_GROUP) and a click on C, the walk goes back to A and then forward up to D, so A and B are
// sent BM_SETCHECK.
void ButtonCore::UncheckGroupSiblings()
{
    WindowState* parent = WindowLayer::StateOf(Parent());
    if (!parent)
        return;
    // A group runs from a window with WS_GROUP to the window before the
    // next one with WS_GROUP, in the parent's window order.
    const std::vector<HWND>& siblings = parent->children;
    auto self = std::find(siblings.begin(), siblings.end(), Window());
    if (self == siblings.end())
        return;
    auto first = self;
    while (first != siblings.begin()) {
        WindowState* state = WindowLayer::StateOf(*first);
        if (state && (state->style & WS_GROUP))
            break;
        --first;
    }
    for (auto it = first; it != siblings.end(); ++it) {
        WindowState* state = WindowLayer::StateOf(*it);
        // The first window of the group may carry WS_GROUP itself, so the style ends the walk just
        // from the second window on.
        if (it != first && state && (state->style & WS_GROUP))
            break;
        if (*it == Window())
            continue;
        if (auto* other = ControlCore::As<ButtonCore>(*it); other && other->Kind() == BS_AUTORADIOBUTTON)
            WindowLayer::Send(*it, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// m_check is not set here but by the BM_SETCHECK handler, which also asks for the repaint.
void ButtonCore::Click()
{
    HWND self = Window();
    switch (Kind()) {
    case BS_AUTOCHECKBOX: WindowLayer::Send(self, BM_SETCHECK, m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0); break;
    // Goes round the three values: unchecked 0, checked 1, indeterminate 2, then 0 again.
    case BS_AUTO3STATE: WindowLayer::Send(self, BM_SETCHECK, (m_check + 1) % 3, 0); break;
    case BS_AUTORADIOBUTTON:
        WindowLayer::Send(self, BM_SETCHECK, BST_CHECKED, 0);
        UncheckGroupSiblings();
        break;
    // The kinds that are not automatic keep their check mark; the parent may set it when
    // BN_CLICKED arrives.
    default: break;
    }
    // A handler of the messages above may have destroyed the window, and then no click is
    // reported.
    if (WindowLayer::Find(self))
        NotifyCommand(BN_CLICKED);
}

void ButtonCore::Paint()
{
    CWnd* window = CWnd::FromHandlePermanent(Window());
    if (!window)
        return;
    CPaintDC dc(window);
    RECT client;
    window->GetClientRect(&client);
    if (Kind() == BS_OWNERDRAW)
        PaintOwnerDrawn(dc, client);
    else
        PaintPlain(dc, client);
    // Cleared after drawing, so that the next change can be told to the owner by its own action.
    m_pendingAction = 0;
}

void ButtonCore::PaintOwnerDrawn(CDC& dc, const RECT& client)
{
    WindowState* state = State();
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = Id();
    item.itemID = 0;
    // A paint without a noted change, such as one after the window was uncovered, draws the whole
    // button.
    item.itemAction = m_pendingAction ? m_pendingAction : ODA_DRAWENTIRE;
    item.itemState = (m_pushed ? ODS_SELECTED : 0) | (m_focus ? ODS_FOCUS : 0) |
                     (state && !state->enabled ? ODS_DISABLED : 0);
    item.hwndItem = Window();
    item.hDC = dc.m_hDC;
    item.rcItem = client;
    // The structure lives on this stack and the device context ends with Paint, so the parent may
    // use both during this call and not later.
    WindowLayer::Send(Parent(), WM_DRAWITEM, WPARAM(Id()), reinterpret_cast<LPARAM>(&item));
}

void ButtonCore::PaintPlain(CDC& dc, const RECT& client)
{
    WindowState* state = State();
    if (!state)
        return;
    bool push = !IsCheckLike() && Kind() != BS_GROUPBOX;
    ControlColours colours = AskColours(push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    if (state->font)
        dc.SelectObject(reinterpret_cast<HGDIOBJ>(state->font));
    // A push button is filled with the face colour whatever the parent answers; the other kinds
    // leave the ground alone when the answer is transparent.
    if (!colours.transparent || push)
        dc.FillSolidRect(&client, push ? GetSysColor(COLOR_BTNFACE) : colours.background);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(state->enabled ? colours.text : GetSysColor(COLOR_GRAYTEXT));
    CString text(state->title);
    RECT textRect = client;

    if (push) {
        bool sunken = m_pushed || m_check == BST_CHECKED;
        RECT frame = client;
        // The black frame of the default button takes the outermost pixel, so the raised edge
        // moves in by one.
        if (Kind() == BS_DEFPUSHBUTTON) {
            dc.Draw3dRect(&frame, RGB(0, 0, 0), RGB(0, 0, 0));
            ::InflateRect(&frame, -1, -1);
        }
        // Swapping the light and the dark edge makes the button look pressed in; the text moves
        // with it by one pixel.
        dc.Draw3dRect(&frame, GetSysColor(sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                      GetSysColor(sunken ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW));
        if (sunken)
            ::OffsetRect(&textRect, 1, 1);
        dc.DrawText(text, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (m_focus) {
            RECT focus = frame;
            ::InflateRect(&focus, -3, -3);
            dc.DrawFocusRect(&focus);
        }
        return;
    }
    if (Kind() == BS_GROUPBOX) {
        CSize extent = dc.GetTextExtent(text);
        RECT frame = client;
        // The upper line of the frame runs through the middle of the caption: text 16 pixels high
        // moves it down by 8.
        frame.top += extent.cy / 2;
        dc.Draw3dRect(&frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        // The cleared strip is 4 pixels wider than the text. Moved by 2 after the fill, the text
        // starts 10 pixels from the left and has a gap of 2 on each side.
        RECT label{client.left + 8, client.top, client.left + 8 + extent.cx + 4, client.top + extent.cy};
        if (!colours.transparent)
            dc.FillSolidRect(&label, colours.background);
        ::OffsetRect(&label, 2, 0);
        dc.DrawText(text, &label, DT_LEFT | DT_SINGLELINE);
        return;
    }

    // Centres the box in the height: in a client area 20 high it starts 3 pixels down, as 7 / 2
    // rounds down.
    int top = client.top + (client.bottom - client.top - kBoxSize) / 2;
    bool leftText = (Style() & BS_LEFTTEXT) != 0;
    int boxLeft = leftText ? client.right - kBoxSize : client.left;
    RECT box{boxLeft, top, boxLeft + kBoxSize, top + kBoxSize};
    if (IsRadio()) {
        // Both brushes outlive the restore of the context's own.
        CBrush fill(GetSysColor(m_pushed ? COLOR_BTNFACE : COLOR_WINDOW));
        CBrush dot(GetSysColor(COLOR_WINDOWTEXT));
        CBrush* oldBrush = dc.SelectObject(&fill);
        dc.Ellipse(&box);
        if (m_check == BST_CHECKED) {
            dc.SelectObject(&dot);
            // An inset of 4 on each side leaves a dot of 13 - 8 = 5 pixels.
            dc.Ellipse(box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
        }
        dc.SelectObject(oldBrush);
    } else {
        dc.FillSolidRect(&box, GetSysColor(m_pushed || m_check == BST_INDETERMINATE ? COLOR_BTNFACE : COLOR_WINDOW));
        dc.Draw3dRect(&box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        if (m_check != BST_UNCHECKED) {
            COLORREF mark = GetSysColor(m_check == BST_CHECKED ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
            // Draws the tick in seven columns of two pixels. Counted from the top of the box, the
            // lower pixel lies at 6 and 7, then at 9, 8, 7, 6 and 5.
            for (int step = 0; step < 7; ++step) {
                int x = box.left + 3 + step;
                int y = step < 2 ? box.top + 6 + step : box.top + 9 - (step - 2);
                dc.SetPixel(x, y, mark);
                dc.SetPixel(x, y - 1, mark);
            }
        }
    }
    if (leftText)
        textRect.right = box.left - 4;
    else
        textRect.left = box.right + 4;
    dc.DrawText(text, &textRect, (leftText ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
    if (m_focus) {
        RECT focus = textRect;
        ::InflateRect(&focus, 1, -1);
        dc.DrawFocusRect(&focus);
    }
}

// True means that the message is answered, with *result as the answer; false leaves it to the
// caller.
bool ButtonCore::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    HWND self = Window();
    *result = 0;
    switch (message) {
    case BM_GETCHECK:
        *result = IsCheckLike() ? m_check : BST_UNCHECKED;
        return true;
    case BM_SETCHECK: {
        // Values out of range are brought to the nearest valid one, so 5 becomes BST_INDETERMINATE
        // (2).
        int check = std::clamp(int(wParam), BST_UNCHECKED, BST_INDETERMINATE);
        if (check != m_check) {
            m_check = check;
            Redraw(ODA_DRAWENTIRE);
        }
        return true;
    }
    // The check value shares the number with the flags: checked, held down and focused give 1 | 4
    // | 8 = 13.
    case BM_GETSTATE:
        *result = (IsCheckLike() ? m_check : 0) | (m_pushed ? BST_PUSHED : 0) | (m_focus ? BST_FOCUS : 0);
        return true;
    case BM_SETSTATE:
        SetPushed(wParam != 0);
        return true;
    case BM_SETSTYLE:
        if (WindowState* state = State()) {
            // Replaces the kind and keeps the other style bits, WS_GROUP among them.
            state->style = (state->style & ~BS_TYPEMASK) | (DWORD(wParam) & BS_TYPEMASK);
            if (lParam)
                Redraw(ODA_DRAWENTIRE);
        }
        return true;
    case BM_CLICK:
        Click();
        return true;
    case WM_GETDLGCODE: {
        UINT code = DLGC_BUTTON;
        if (Kind() == BS_DEFPUSHBUTTON)
            code |= DLGC_DEFPUSHBUTTON;
        else if (Kind() == BS_PUSHBUTTON || Kind() == BS_OWNERDRAW)
            code |= DLGC_UNDEFPUSHBUTTON;
        else if (IsRadio())
            code |= DLGC_RADIOBUTTON;
        *result = code;
        return true;
    }
    case WM_LBUTTONDOWN:
    // A double click counts as a press, otherwise the second of two quick clicks would be lost.
    case WM_LBUTTONDBLCLK:
        if (Kind() == BS_GROUPBOX)
            return false;
        WindowLayer::SetFocus(self);
        // Moving the focus runs other handlers, which may destroy this window; nothing of the
        // button may be touched after that.
        if (!WindowLayer::Find(self))
            return true;
        WindowLayer::SetCapture(self);
        m_tracking = true;
        SetPushed(true);
        return true;
    case WM_MOUSEMOVE:
        if (m_tracking) {
            RECT client;
            ::GetClientRect(self, &client);
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // Dragging out lets the button up and dragging back in presses it again, so m_pushed
            // tells at release whether the pointer is inside.
            SetPushed(::PtInRect(&client, point));
        }
        return true;
    case WM_LBUTTONUP: {
        if (!m_tracking)
            return true;
        // Tracking is ended and m_pushed copied before the capture is given up, so that a
        // WM_CAPTURECHANGED on the way cannot cancel the click.
        m_tracking = false;
        bool inside = m_pushed;
        if (WindowLayer::Capture() == self)
            WindowLayer::SetCapture(nullptr);
        SetPushed(false);
        if (inside)
            Click();
        return true;
    }
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends the press without a click.
        if (m_tracking && HandleFromValue(DWORD(lParam)) != self) {
            m_tracking = false;
            SetPushed(false);
        }
        return true;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            SetPushed(true);
        return true;
    case WM_KEYUP:
        // A space bar pressed while another window had the focus did not set m_pushed, so its
        // release here is no click.
        if (wParam == VK_SPACE && m_pushed) {
            SetPushed(false);
            Click();
        }
        return true;
    case WM_SETFOCUS:
        m_focus = true;
        Redraw(ODA_FOCUS);
        return true;
    case WM_KILLFOCUS:
        m_focus = false;
        // A press by the space bar is dropped, since its release will go to another window; a
        // mouse press goes on under the capture.
        if (m_pushed && !m_tracking)
            SetPushed(false);
        Redraw(ODA_FOCUS);
        return true;
    case WM_ENABLE:
        Redraw(ODA_DRAWENTIRE);
        return true;
    case WM_SETTEXT:
        Redraw(ODA_DRAWENTIRE);
        // The new text still has to be stored, so the message goes on after the repaint is asked
        // for.
        return false;
    case WM_PAINT:
        Paint();
        return true;
    default:
        return false;
    }
}

}

ControlCore* CButton::MakeCore()
{
    return new ButtonCore(m_hWnd);
}

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(u"Button", caption, style, rect, parent, id);
}

int CButton::GetCheck() const
{
    return int(WindowLayer::Send(m_hWnd, BM_GETCHECK, 0, 0));
}

// Changes the mark alone; no BN_CLICKED is sent.
void CButton::SetCheck(int check)
{
    WindowLayer::Send(m_hWnd, BM_SETCHECK, WPARAM(check), 0);
}

UINT CButton::GetState() const
{
    return UINT(WindowLayer::Send(m_hWnd, BM_GETSTATE, 0, 0));
}

// Changes the look alone: it takes no capture and leads to no click.
void CButton::SetState(BOOL highlight)
{
    WindowLayer::Send(m_hWnd, BM_SETSTATE, WPARAM(highlight), 0);
}

// Returns the low half of the style, where the button styles lie. It holds more than the kind,
// while SetButtonStyle replaces the kind alone.
UINT CButton::GetButtonStyle() const
{
    return UINT(GetStyle() & 0xFFFF);
}

void CButton::SetButtonStyle(UINT style, BOOL redraw)
{
    WindowLayer::Send(m_hWnd, BM_SETSTYLE, WPARAM(style), LPARAM(redraw));
}
