// The dialog manager: the keys a dialog handles for its controls, the focus
// order and the default button.
#include <vector>

#include "CDialog.h"
#include "ControlMessages.h"
#include "TabOrder.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowState.h"


namespace {

// These bits are read anew at each step, so hiding or disabling a control takes it out of the tab
// order without rebuilding the list it stands in.
bool IsTabCandidate(CWnd* control)
{
    return control && (control->GetStyle() & WS_TABSTOP) && (control->GetStyle() & WS_VISIBLE) &&
           control->IsWindowEnabled();
}

// WS_TABSTOP is not asked for, so the arrow keys also reach group members that Tab passes over.
bool IsGroupCandidate(CWnd* control)
{
    return control && (control->GetStyle() & WS_VISIBLE) && control->IsWindowEnabled();
}

// The class name is compared without regard to the case of ASCII letters, so "BUTTON" and "Button"
// both match. A control without window state counts as no button.
bool IsButtonClass(const CWnd* control)
{
    const WindowState* state = control ? control->State() : nullptr;
    if (!state)
        return false;
    std::u16string name = state->className;
    for (char16_t& unit : name) {
        if (unit >= u'A' && unit <= u'Z')
            unit = char16_t(unit - u'A' + u'a');
    }
    return name == u"button";
}

bool ShiftHeld()
{
    return (GetKeyState(int(VK_SHIFT)) & 0x8000) != 0;
}

// Takes direct children only and leaves none out; the callers test each child's state themselves.
std::vector<CWnd*> ChildrenInOrder(const CWnd& dialog)
{
    std::vector<CWnd*> children;
    for (CWnd* child = dialog.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

}

// Walks depth first, so a child comes before the stops inside it. A hidden or disabled child is
// skipped with everything it contains, while a visible one that is no tab stop itself is still
// searched.
std::vector<CWnd*> TabStopsWithin(const CWnd& window)
{
    std::vector<CWnd*> stops;
    for (CWnd* child = window.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        const DWORD style = child->GetStyle();
        if (!(style & WS_CHILD) || !(style & WS_VISIBLE) || !child->IsWindowEnabled())
            continue;
        if (style & WS_TABSTOP)
            stops.push_back(child);
        const std::vector<CWnd*> inside = TabStopsWithin(*child);
        stops.insert(stops.end(), inside.begin(), inside.end());
    }
    return stops;
}

CWnd* NextTabStop(const std::vector<CWnd*>& inOrder, const CWnd* from, bool previous)
{
    if (inOrder.empty())
        return nullptr;
    const int count = int(inOrder.size());
    int start = -1;
    for (int i = 0; i < count; ++i) {
        if (inOrder[size_t(i)] == from)
            start = i;
    }
    if (start < 0)
        start = previous ? 0 : count - 1;   // so that the first step lands on the first (last) control
    const int step = previous ? -1 : 1;
    for (int n = 1; n <= count; ++n) {
        // The added count keeps the index from going negative: of three controls, one step back
        // from index 0 gives (-1 % 3 + 3) % 3 = 2. The loop runs to n == count, which comes back
        // to the start, so a lone tab stop is its own successor.
        CWnd* candidate = inOrder[size_t(((start + step * n) % count + count) % count)];
        if (IsTabCandidate(candidate))
            return candidate;
    }
    return nullptr;
}

void FocusAsTabDoes(CWnd& control)
{
    control.SetFocus();
    // The control says through its dialog code whether it understands EM_SETSEL, so no class name
    // is tested here. The range 0 to -1 selects the whole text.
    if (control.SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)
        control.SendMessage(EM_SETSEL, 0, LPARAM(-1));
}

// Climbs from a window to the dialog's direct child that contains it, since the tab and group
// walks know direct children only. The focus in an edit nested in another control thus counts as
// that outer control. The result is null for the dialog itself and for a window outside it.
CWnd* CDialog::ControlHolding(HWND window) const
{
    for (HWND current = window; current && current != m_hWnd; current = ::GetParent(current)) {
        CWnd* object = CWnd::FromHandlePermanent(current);
        // GetParent can return a pop-up's owner, so without the WS_CHILD test a pop-up owned by
        // the dialog would pass for one of its controls.
        if (!object || !(object->GetStyle() & WS_CHILD))
            return nullptr;
        if (::GetParent(current) == m_hWnd)
            return object;
    }
    return nullptr;
}

UINT CDialog::DialogCodeOf(HWND window, MSG* msg) const
{
    if (!window)
        return 0;
    // The key message goes along so that a control can answer for that one key; a null msg asks
    // for its general kind. Any non-zero answer is final, and the button rules below serve only as
    // a fallback.
    UINT code = UINT(::SendMessage(window, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
    if (code)
        return code;
    // A template button made as a plain window (its class has no factory)
    // still acts as a button for the dialog manager.
    CWnd* control = CWnd::FromHandlePermanent(window);
    if (!IsButtonClass(control))
        return 0;
    DWORD type = control->GetStyle() & BS_TYPEMASK;
    if (type == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DLGC_BUTTON;
}

bool CDialog::IsPushButton(CWnd* control) const
{
    return control && (DialogCodeOf(control->m_hWnd, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The id set by SetDefID wins, then the first child that reports itself as the default button,
// then IDOK, even if the dialog has no such control.
UINT CDialog::DefaultButtonId() const
{
    if (m_defaultId)
        return m_defaultId;
    for (CWnd* child : ChildrenInOrder(*this)) {
        if (DialogCodeOf(child->m_hWnd, nullptr) & DLGC_DEFPUSHBUTTON)
            return UINT(child->GetDlgCtrlID());
    }
    return UINT(IDOK);
}

DWORD CDialog::GetDefID() const
{
    return MAKELONG(WORD(DefaultButtonId()), DC_HASDEFID);
}

void CDialog::SetDefID(UINT id)
{
    // The old default must be read before m_defaultId changes, because DefaultButtonId would then
    // return the new id and the old button would keep its default look.
    UINT old = DefaultButtonId();
    m_defaultId = id;
    // The buttons show which one is the default.
    if (CWnd* previous = old != id ? GetDlgItem(int(old)) : nullptr; previous && IsPushButton(previous))
        previous->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (CWnd* next = GetDlgItem(int(id)); next && IsPushButton(next))
        next->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// A missing button does not stop the command: Escape still sends IDCANCEL, with a zero LPARAM, in
// a dialog that has no cancel button.
void CDialog::SendButtonCommand(int id)
{
    CWnd* button = GetDlgItem(id);
    if (button && !button->IsWindowEnabled())
        return;   // a disabled button's command is not given by keys either
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(button ? HandleValue(button->m_hWnd) : 0));
}

CWnd* CDialog::GetNextDlgTabItem(CWnd* from, BOOL previous) const
{
    return NextTabStop(ChildrenInOrder(*this), from, previous);
}

// Goes round within the group of `from`. With five children and WS_GROUP on 0 and 3, the group of
// child 2 is 0 to 2, so the next after 2 is (2 + 1) % 3 = 0. It returns `from` when no other
// member can take the focus, and null when `from` is not a direct child.
CWnd* CDialog::GetNextDlgGroupItem(CWnd* from, BOOL previous) const
{
    std::vector<CWnd*> children = ChildrenInOrder(*this);
    int count = int(children.size());
    int at = -1;
    for (int i = 0; i < count; ++i) {
        if (children[size_t(i)] == from)
            at = i;
    }
    if (at < 0)
        return nullptr;
    // The group runs from a WS_GROUP control (or the first control) to the
    // control before the next WS_GROUP one.
    int first = at;
    while (first > 0 && !(children[size_t(first)]->GetStyle() & WS_GROUP))
        --first;
    // The search starts after `from`, whose own WS_GROUP opens this group and must not end it.
    int last = at + 1;
    while (last < count && !(children[size_t(last)]->GetStyle() & WS_GROUP))
        ++last;
    int size = last - first;
    int step = previous ? -1 : 1;
    for (int n = 1; n < size; ++n) {
        int index = first + (((at - first) + step * n) % size + size) % size;
        if (IsGroupCandidate(children[size_t(index)]))
            return children[size_t(index)];
    }
    return from;
}

// Accepts null, so the result of a tab or group search can be passed straight in. A control
// outside this dialog is ignored.
void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (!control || !m_hWnd || !ControlHolding(control->m_hWnd))
        return;
    FocusAsTabDoes(*control);
}

void CDialog::NextDlgCtrl()
{
    // With the focus outside the dialog, ControlHolding gives null and the search begins at the
    // first tab stop.
    GotoDlgCtrl(GetNextDlgTabItem(ControlHolding(::GetFocus()), FALSE));
}

void CDialog::PrevDlgCtrl()
{
    GotoDlgCtrl(GetNextDlgTabItem(ControlHolding(::GetFocus()), TRUE));
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    if (CWnd::PreTranslateMessage(msg))
        return TRUE;
    return IsDialogMessage(msg);
}

// TRUE means that the key was used up here and must not be dispatched as well; FALSE leaves it to
// the window it was meant for.
BOOL CDialog::IsDialogMessage(MSG* msg)
{
    if (!msg || !m_hWnd || msg->message != WM_KEYDOWN)
        return FALSE;
    if (msg->hwnd != m_hWnd && !ControlHolding(msg->hwnd))
        return FALSE;
    if (!IsWindowEnabled())
        return FALSE;

    // The key goes to the focus window when it keeps that key for itself.
    UINT code = DialogCodeOf(msg->hwnd, msg);
    UINT key = UINT(msg->wParam);
    // Null when the key was sent to the dialog window itself; Tab and Enter cope with that, and
    // the arrow keys are then left alone.
    CWnd* focus = ControlHolding(msg->hwnd);
    switch (key) {
    case VK_TAB:
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))
            return FALSE;
        GotoDlgCtrl(GetNextDlgTabItem(focus, ShiftHeld()));
        return TRUE;
    case VK_RETURN:
        if (code & DLGC_WANTALLKEYS)
            return FALSE;
        // A focused push button takes Enter ahead of the default button; from any other control
        // Enter gives the default button's command.
        SendButtonCommand(int(focus && IsPushButton(focus) ? UINT(focus->GetDlgCtrlID()) : DefaultButtonId()));
        return TRUE;
    case VK_ESCAPE:
        if (code & DLGC_WANTALLKEYS)
            return FALSE;
        SendButtonCommand(IDCANCEL);
        return TRUE;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (!focus || (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)))
            return FALSE;
        GotoDlgCtrl(GetNextDlgGroupItem(focus, key == VK_LEFT || key == VK_UP));
        return TRUE;
    default:
        return FALSE;
    }
}
