/*
 * Keeps a row of tabs and its selection, paints them and turns clicks and arrow keys into a change
 * of selection. The CTabCtrl methods hold no state: they pack their arguments into TCM_ messages,
 * which TabCore::WindowProc carries out on its vector of tabs. Positions are not stored either;
 * Layout works them out anew for painting, hit tests and rectangle queries, so the three agree.
 * User input goes through Choose, which notifies the parent, while TCM_SETCURSEL sets the
 * selection without notice. Code that inserts or removes tabs must also adjust the selected index.
 */
#include "CTabCtrl.h"

#include <algorithm>
#include <vector>

#include "CDC.h"
#include "ControlMessages.h"
#include "DrawingConstants.h"
#include "SystemColours.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_GETITEM = TCM_FIRST + 60;
constexpr UINT TCM_SETITEM = TCM_FIRST + 61;
constexpr UINT TCM_INSERTITEM = TCM_FIRST + 62;
constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
constexpr UINT TCM_HITTEST = TCM_FIRST + 13;
constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
constexpr UINT TCM_SETITEMSIZE = TCM_FIRST + 41;
constexpr UINT TCM_SETMINTABWIDTH = TCM_FIRST + 49;

constexpr int kDefaultMinWidth = 42;
constexpr int kPadding = 6;
constexpr int kTop = 2;

struct Tab {
    std::u16string text;
    int image = -1;
    LPARAM data = 0;
};

}

class TabCore : public ControlCore {
public:
    explicit TabCore(HWND window) : ControlCore(window) {}

    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    std::vector<Tab> tabs;
    // -1 for none, otherwise a valid index into `tabs`; whatever changes the vector must keep it
    // so.
    int selected = -1;
    CSize itemSize{0, 0};
    int minWidth = kDefaultMinWidth;

    int Count() const { return int(tabs.size()); }
    int RowHeight() const;
    std::vector<RECT> Layout() const;
    int TabAt(POINT point) const;
    // A choice by the user: asks, changes, tells.
    void Choose(int index);
    void Paint();

private:
    int TextWidth(const std::u16string& text) const;
    bool m_focus = false;
};

// Measures with the control's own font, which takes a device context and so a live window; without
// one it estimates 7 pixels a character, so 5 characters count as 35.
int TabCore::TextWidth(const std::u16string& text) const
{
    CWnd* window = CWnd::FromHandlePermanent(Window());
    WindowState* state = State();
    if (!window || !state)
        return int(text.size()) * 7;
    CClientDC dc(window);
    if (state->font)
        dc.SelectObject(reinterpret_cast<HGDIOBJ>(state->font));
    return dc.GetTextExtent(text.c_str(), int(text.size())).cx;
}

// A height set by TCM_SETITEMSIZE wins whatever the style; otherwise it is the font's text height
// plus 6 pixels, or 20 without a window to measure with.
int TabCore::RowHeight() const
{
    if (itemSize.cy > 0)
        return itemSize.cy;
    CWnd* window = CWnd::FromHandlePermanent(Window());
    WindowState* state = State();
    if (!window || !state)
        return 20;
    CClientDC dc(window);
    if (state->font)
        dc.SelectObject(reinterpret_cast<HGDIOBJ>(state->font));
    return dc.GetTextExtent(u"Ag", 2).cy + 6;
}

// Places the tabs left to right from x = 2 without gaps, one rectangle per tab in the order of
// `tabs`, so both share an index. Tabs beyond the right edge of the control get rectangles too.
std::vector<RECT> TabCore::Layout() const
{
    std::vector<RECT> rects;
    int left = 2;
    int height = RowHeight();
    bool fixed = (Style() & TCS_FIXEDWIDTH) && itemSize.cx > 0;
    for (const Tab& tab : tabs) {
        // With the default least width of 42, a text 20 pixels wide gives max(42, 20 + 12) = 42
        // and one 50 wide gives 62; as the first two tabs they span 2 to 44 and 44 to 106.
        int width = fixed ? itemSize.cx : std::max(minWidth, TextWidth(tab.text) + 2 * kPadding);
        rects.push_back(RECT{left, kTop, left + width, kTop + height});
        left += width;
    }
    return rects;
}

// Right and bottom edges are outside for PtInRect, so a point on the border of two neighbours,
// such as x = 44 between 2..44 and 44..106, belongs to the right one.
int TabCore::TabAt(POINT point) const
{
    std::vector<RECT> rects = Layout();
    for (int i = 0; i < Count(); ++i) {
        if (::PtInRect(&rects[size_t(i)], point))
            return i;
    }
    return -1;
}

void TabCore::Choose(int index)
{
    // Misses (-1) and steps past either end arrive here unfiltered from WindowProc and are
    // dropped, as is the tab already chosen, so the parent hears only of real changes.
    if (index < 0 || index >= Count() || index == selected)
        return;
    HWND self = Window();
    if (NotifyParent(TCN_SELCHANGING) != 0)
        return;
    // While it is asked, the parent may destroy the control or delete tabs. The window is looked
    // up first, through the local handle, because Count() reads a member of this core.
    if (!WindowLayer::Find(self) || index >= Count())
        return;
    // The new selection is in place before the parent is told, so that GetCurSel in its handler
    // gives the new tab.
    selected = index;
    ::InvalidateRect(self, nullptr, TRUE);
    NotifyParent(TCN_SELCHANGE);
}

void TabCore::Paint()
{
    CWnd* window = CWnd::FromHandlePermanent(Window());
    WindowState* state = State();
    if (!window || !state)
        return;
    CPaintDC dc(window);
    RECT client;
    window->GetClientRect(&client);
    std::vector<RECT> rects = Layout();
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    // The frame comes before the tabs, whose bottoms end at its top line: the selected tab, one
    // pixel taller, then paints over that line.
    RECT body = client;
    body.top = kTop + RowHeight();
    dc.Draw3dRect(&body, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    if (state->font)
        dc.SelectObject(reinterpret_cast<HGDIOBJ>(state->font));
    dc.SetBkMode(TRANSPARENT);
    bool ownerDrawn = (Style() & TCS_OWNERDRAWFIXED) != 0;
    for (int i = 0; i < Count(); ++i) {
        RECT tab = rects[size_t(i)];
        bool isSelected = i == selected;
        if (ownerDrawn) {
            DRAWITEMSTRUCT item{};
            item.CtlType = ODT_TAB;
            item.CtlID = Id();
            item.itemID = UINT(i);
            item.itemAction = ODA_DRAWENTIRE;
            item.itemState = isSelected ? ODS_SELECTED : 0;
            item.hwndItem = Window();
            // The owner draws into the same device context, with the control's font, if it has
            // one, and transparent mode already set; anything it changes there stays for the tabs
            // after it.
            item.hDC = dc.m_hDC;
            item.rcItem = tab;
            item.itemData = ULONG_PTR(tabs[size_t(i)].data);
            WindowLayer::Send(Parent(), WM_DRAWITEM, WPARAM(Id()), reinterpret_cast<LPARAM>(&item));
            // A tab's owner is told no focus state: the control marks the
            // focus over what the owner drew.
            if (isSelected && m_focus) {
                RECT focus = tab;
                ::InflateRect(&focus, -3, -3);
                dc.DrawFocusRect(&focus);
            }
            continue;
        }
        if (isSelected)
            tab.bottom += 1;   // joins the body
        dc.FillSolidRect(&tab, GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(&tab, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        dc.SetTextColor(GetSysColor(state->enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        CString text(tabs[size_t(i)].text);
        RECT label = tab;
        if (!isSelected)
            ::OffsetRect(&label, 0, 1);
        dc.DrawText(text, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (isSelected && m_focus) {
            RECT focus = tab;
            ::InflateRect(&focus, -3, -3);
            dc.DrawFocusRect(&focus);
        }
    }
}

bool TabCore::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    switch (message) {
    case WM_PAINT:
        Paint();
        return true;
    case WM_LBUTTONDOWN: {
        if (!(Style() & TCS_FOCUSNEVER) && WindowLayer::Focus() != Window())
            WindowLayer::SetFocus(Window());
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        Choose(TabAt(point));
        return true;
    }
    case WM_LBUTTONUP:
        NotifyParent(NM_CLICK);
        return true;
    case WM_RBUTTONUP:
        NotifyParent(NM_RCLICK);
        return true;
    case WM_KEYDOWN:
        // No wrapping: Left on tab 0 asks for -1 and Right on the last tab for Count(), both
        // refused by Choose. With no selection, Right chooses tab 0.
        if (wParam == VK_LEFT)
            Choose(selected - 1);
        else if (wParam == VK_RIGHT)
            Choose(selected + 1);
        return true;
    // Keeps a dialog from using the arrow keys to move between its controls, so that they reach
    // WM_KEYDOWN above.
    case WM_GETDLGCODE:
        *result = DLGC_WANTARROWS;
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_focus = message == WM_SETFOCUS;
        ::InvalidateRect(Window(), nullptr, FALSE);
        return true;
    case TCM_GETITEMCOUNT:
        *result = Count();
        return true;
    case TCM_INSERTITEM: {
        auto* item = reinterpret_cast<const TCITEM*>(lParam);
        int index = int(wParam);
        if (!item || index < 0) {
            *result = -1;
            return true;
        }
        index = std::min(index, Count());
        Tab tab;
        if ((item->mask & TCIF_TEXT) && item->pszText)
            tab.text = item->pszText;
        if (item->mask & TCIF_IMAGE)
            tab.image = item->iImage;
        if (item->mask & TCIF_PARAM)
            tab.data = item->lParam;
        tabs.insert(tabs.begin() + index, tab);
        // The selection follows its tab: with tab 2 selected, an insert at 1 or 2 makes it 3, one
        // at 3 leaves it at 2. No notification goes out.
        if (selected < 0)
            selected = 0;   // the first tab is chosen until the program says otherwise
        else if (index <= selected)
            ++selected;
        ::InvalidateRect(Window(), nullptr, TRUE);
        *result = index;
        return true;
    }
    case TCM_SETITEM:
    case TCM_GETITEM: {
        int index = int(wParam);
        auto* item = reinterpret_cast<TCITEM*>(lParam);
        if (!item || index < 0 || index >= Count()) {
            *result = FALSE;
            return true;
        }
        Tab& tab = tabs[size_t(index)];
        if (message == TCM_SETITEM) {
            if (item->mask & TCIF_TEXT)
                tab.text = item->pszText ? item->pszText : u"";
            if (item->mask & TCIF_IMAGE)
                tab.image = item->iImage;
            if (item->mask & TCIF_PARAM)
                tab.data = item->lParam;
            ::InvalidateRect(Window(), nullptr, TRUE);
        } else {
            if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
                // Cut to leave room for the terminator: with cchTextMax 5, "General" comes back as
                // "Gene" and a null. Without a buffer the text is skipped, yet the call still
                // gives TRUE.
                size_t length = std::min(tab.text.size(), size_t(item->cchTextMax - 1));
                std::copy_n(tab.text.begin(), length, item->pszText);
                item->pszText[length] = u'\0';
            }
            if (item->mask & TCIF_IMAGE)
                item->iImage = tab.image;
            if (item->mask & TCIF_PARAM)
                item->lParam = tab.data;
        }
        *result = TRUE;
        return true;
    }
    case TCM_DELETEITEM: {
        int index = int(wParam);
        if (index < 0 || index >= Count()) {
            *result = FALSE;
            return true;
        }
        tabs.erase(tabs.begin() + index);
        // Deleting the selected tab leaves none selected rather than passing to a neighbour;
        // deleting an earlier one shifts the index, so selection 3 becomes 2 when tab 1 goes.
        if (index == selected)
            selected = -1;
        else if (index < selected)
            --selected;
        ::InvalidateRect(Window(), nullptr, TRUE);
        *result = TRUE;
        return true;
    }
    case TCM_DELETEALLITEMS:
        tabs.clear();
        selected = -1;
        ::InvalidateRect(Window(), nullptr, TRUE);
        *result = TRUE;
        return true;
    case TCM_GETCURSEL:
        *result = selected;
        return true;
    case TCM_SETCURSEL: {
        int index = int(wParam);
        *result = -1;
        // A bad index leaves the selection as it was, so this message cannot clear it. The -1 it
        // returns is also what a good index gives when nothing was selected before.
        if (index < 0 || index >= Count())
            return true;
        *result = selected;
        selected = index;
        ::InvalidateRect(Window(), nullptr, TRUE);
        return true;
    }
    case TCM_GETITEMRECT: {
        int index = int(wParam);
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || index < 0 || index >= Count()) {
            *result = FALSE;
            return true;
        }
        *rect = Layout()[size_t(index)];
        *result = TRUE;
        return true;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!info) {
            *result = -1;
            return true;
        }
        int index = TabAt(info->pt);
        info->flags = index < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
        *result = index;
        return true;
    }
    case TCM_SETITEMSIZE: {
        *result = LRESULT(MAKELONG(WORD(itemSize.cx), WORD(itemSize.cy)));
        // Width and height travel as unsigned 16-bit halves, width low: 80 by 24 is 0x00180050. A
        // zero in either brings back the measured size.
        itemSize = CSize(LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam)));
        ::InvalidateRect(Window(), nullptr, TRUE);
        return true;
    }
    case TCM_SETMINTABWIDTH:
        *result = minWidth;
        minWidth = LONG(lParam) < 0 ? kDefaultMinWidth : int(LONG(lParam));
        ::InvalidateRect(Window(), nullptr, TRUE);
        return true;
    case TCM_ADJUSTRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return true;
        int tabsHeight = kTop + RowHeight();
        // The body lies below the tabs, inside a frame of 2 pixels.
        int sign = wParam ? -1 : 1;
        // With a row 20 high, tabsHeight is 22: the control's (0, 0, 200, 100) gives the body (2,
        // 24, 198, 98), and the other sign turns that back into the first.
        rect->top += sign * tabsHeight;
        ::InflateRect(rect, -sign * 2, -sign * 2);
        return true;
    }
    default:
        return false;
    }
}

ControlCore* CTabCtrl::MakeCore()
{
    return new TabCore(m_hWnd);
}

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(u"SysTabControl32", u"", style, rect, parent, id);
}

int CTabCtrl::InsertItem(int index, LPCTSTR text)
{
    TCITEM item{};
    item.mask = TCIF_TEXT;
    // The cast is needed as TCITEM also serves reading; inserting copies the text and does not
    // write through the pointer.
    item.pszText = const_cast<LPTSTR>(text);
    return InsertItem(index, &item);
}

int CTabCtrl::InsertItem(int index, const TCITEM* item)
{
    return int(SendMessage(TCM_INSERTITEM, WPARAM(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CTabCtrl::DeleteItem(int index)
{
    return BOOL(SendMessage(TCM_DELETEITEM, WPARAM(index)));
}

BOOL CTabCtrl::DeleteAllItems()
{
    return BOOL(SendMessage(TCM_DELETEALLITEMS));
}

int CTabCtrl::GetItemCount() const
{
    // SendMessage is not const, but the messages sent from the const methods here leave the tabs
    // and the selection unchanged.
    return int(const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETITEMCOUNT));
}

BOOL CTabCtrl::GetItem(int index, TCITEM* item) const
{
    return BOOL(const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETITEM, WPARAM(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CTabCtrl::SetItem(int index, const TCITEM* item)
{
    return BOOL(SendMessage(TCM_SETITEM, WPARAM(index), reinterpret_cast<LPARAM>(item)));
}

int CTabCtrl::SetCurSel(int index)
{
    return int(SendMessage(TCM_SETCURSEL, WPARAM(index)));
}

int CTabCtrl::GetCurSel() const
{
    return int(const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETCURSEL));
}

BOOL CTabCtrl::GetItemRect(int index, RECT* rect) const
{
    return BOOL(const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(rect)));
}

int CTabCtrl::HitTest(TCHITTESTINFO* info) const
{
    return int(const_cast<CTabCtrl*>(this)->SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    DWORD previous = DWORD(SendMessage(TCM_SETITEMSIZE, 0, LPARAM(MAKELONG(WORD(size.cx), WORD(size.cy)))));
    return CSize(LOWORD(previous), HIWORD(previous));
}

int CTabCtrl::SetMinTabWidth(int width)
{
    return int(SendMessage(TCM_SETMINTABWIDTH, 0, LPARAM(width)));
}

void CTabCtrl::AdjustRect(BOOL larger, RECT* rect) const
{
    const_cast<CTabCtrl*>(this)->SendMessage(TCM_ADJUSTRECT, WPARAM(larger), reinterpret_cast<LPARAM>(rect));
}
