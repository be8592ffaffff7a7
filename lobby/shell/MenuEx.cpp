/*
 * Copies a menu resource into a bar whose top entries stay plain text while the entries of its
 * popups are owner-drawn. CreateFromMenu walks the bar and hands each popup to BuildPopup, which
 * calls itself for nested ones. Records and popup objects, however deep, all collect in the object
 * that was asked first. An owner-drawn entry carries its record's address as item data, and from
 * that alone MeasureItem and DrawItem find the text and the kind of entry.
 */
#include "MenuEx.h"

#include "CDC.h"
#include "CWinApp.h"
#include "DrawingConstants.h"
#include "GdiObjects.h"
#include "SystemColours.h"
#include "WindowApi.h"

namespace {

// Room between the icon column and the text, and above the text.
constexpr int kTextGap = 10;
constexpr int kTextTop = 5;
// Extra width for an entry's image and for a popup's arrow.
constexpr int kImageWidth = 30;
constexpr int kPopupArrowWidth = 15;

CString MenuText(HMENU menu, UINT position)
{
    CString text;
    ::GetMenuString(menu, position, text, MF_BYPOSITION);
    return text;
}

}

CMenuEx::CMenuEx() : m_crText(GetSysColor(COLOR_MENUTEXT)), m_crTextSelected(GetSysColor(COLOR_MENUTEXT)) {}

// Popups go first, then the records their entries point to, then the bar itself. BuildPopup leaves
// both lists of a popup's own CMenuEx empty, so there only DestroyMenu matters.
CMenuEx::~CMenuEx()
{
    m_SubMenus.clear();
    m_MenuItems.clear();
    DestroyMenu();
}

// Records are held by pointer, so the returned address stays valid while the vector grows; the
// menu keeps it as item data.
tagMENUITEM* CMenuEx::NewItem(int id, const CString& text)
{
    auto item = std::make_unique<tagMENUITEM>();
    item->nID = id;
    item->strText = text;
    m_MenuItems.push_back(std::move(item));
    return m_MenuItems.back().get();
}

BOOL CMenuEx::CreateFromMenu(UINT id)
{
    if (m_hMenu)
        return FALSE;
    CMenu source;
    if (!source.LoadMenu(id) || !CreateMenu())
        return FALSE;
    for (UINT position = 0; position < source.GetMenuItemCount(); ++position) {
        UINT state = source.GetMenuState(position, MF_BYPOSITION);
        CString text = MenuText(source, position);
        // The popup test must come before the separator test: in Win32 a popup's state holds its
        // entry count in the high byte, so 8 entries give 0x0800, the value of MF_SEPARATOR.
        if (state & MF_POPUP) {
            HMENU popup = ::CreatePopupMenu();
            InsertMenu(position, MF_BYPOSITION | MF_POPUP, UINT_PTR(popup), text.GetString());
            BuildPopup(source.GetSubMenu(int(position)), popup);
        } else if (state & MF_SEPARATOR) {
            AppendMenu(MF_SEPARATOR);
        } else {
            AppendMenu(MF_STRING, source.GetMenuItemID(int(position)), text.GetString());
        }
    }
    return TRUE;
}

void CMenuEx::BuildPopup(HMENU source, HMENU target)
{
    auto child = std::make_unique<CMenuEx>();
    // Both callers here have already inserted the popup into its parent, so a failed Attach leaves
    // it there without entries.
    if (!child->Attach(target))
        return;
    m_SubMenus.push_back(std::move(child));
    int count = ::GetMenuItemCount(source);
    // Each branch adds one entry, so in a target that starts empty the source position is also the
    // new entry's position, which the ModifyMenu calls rely on.
    for (int position = 0; position < count; ++position) {
        UINT state = ::GetMenuState(source, UINT(position), MF_BYPOSITION);
        CString text = MenuText(source, UINT(position));
        if (state & MF_POPUP) {
            tagMENUITEM* item = NewItem(-1, text);
            HMENU popup = ::CreatePopupMenu();
            ::InsertMenu(target, UINT(position), MF_BYPOSITION | MF_POPUP, UINT_PTR(popup), text.GetString());
            ::ModifyMenu(target, UINT(position), MF_BYPOSITION | MF_POPUP | MF_OWNERDRAW, UINT_PTR(popup),
                         reinterpret_cast<LPCTSTR>(item));
            BuildPopup(::GetSubMenu(source, position), popup);
        } else if (state & MF_SEPARATOR) {
            tagMENUITEM* item = NewItem(0, CString());
            ::AppendMenu(target, MF_SEPARATOR, 0, nullptr);
            ::ModifyMenu(target, UINT(position), MF_BYPOSITION | MF_SEPARATOR | MF_OWNERDRAW, 0,
                         reinterpret_cast<LPCTSTR>(item));
        } else {
            UINT command = ::GetMenuItemID(source, position);
            tagMENUITEM* item = NewItem(int(command), text);
            // Grayed, disabled and checked carry over; DrawItem picks the embossed look from the
            // grayed state.
            UINT kept = state & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
            ::AppendMenu(target, kept | MF_OWNERDRAW, command, reinterpret_cast<LPCTSTR>(item));
        }
    }
}

void CMenuEx::MeasureItem(LPMEASUREITEMSTRUCT measure)
{
    auto* item = measure ? reinterpret_cast<const tagMENUITEM*>(measure->itemData) : nullptr;
    if (!item)
        return;
    if (item->nID == 0) {
        measure->itemHeight = UINT(m_nSeparatorHeight);
        return;
    }
    // Texts are measured as the main window would draw them.
    CWnd* main = AfxGetMainWnd();
    CDC* dc = main && main->m_hWnd ? main->GetDC() : nullptr;
    CDC memory;
    CSize extent;
    if (dc) {
        extent = dc->GetTextExtent(item->strText);
        main->ReleaseDC(dc);
    } else if (memory.CreateCompatibleDC(nullptr)) {
        extent = memory.GetTextExtent(item->strText);
    }
    // With the default sizes a 60-pixel text gives 60 + 24 = 84, or 99 for an entry that opens a
    // popup, and a height of 22 + 4 = 26.
    int width = extent.cx + m_nIconWidth;
    if (item->nImageIndex >= 0)
        width += kImageWidth;
    if (item->nID == -1)
        width += kPopupArrowWidth;
    measure->itemWidth = UINT(width);
    measure->itemHeight = UINT(m_nItemHeight + 4);
}

void CMenuEx::DrawItem(LPDRAWITEMSTRUCT draw)
{
    auto* item = draw ? reinterpret_cast<const tagMENUITEM*>(draw->itemData) : nullptr;
    CDC* dc = draw ? CDC::FromHandle(draw->hDC) : nullptr;
    if (!item || !dc)
        return;
    const RECT& whole = draw->rcItem;
    bool selected = draw->itemState & ODS_SELECTED;
    dc->SetTextColor(selected ? m_crTextSelected : m_crText);

    // The whole entry is repainted each time, which also wipes a highlight left from its previous
    // state.
    dc->FillSolidRect(&whole, m_crBackground);
    RECT column{whole.left, whole.top, whole.left + m_nIconWidth, whole.bottom};
    dc->FillSolidRect(&column, kMenuExIconColumn);
    dc->SetBkMode(TRANSPARENT);

    RECT text{whole.left + m_nIconWidth + kTextGap, whole.top + kTextTop, whole.right, whole.bottom};
    if (item->nID != 0) {
        // The highlight covers the icon column too, so it has to be painted before the text.
        if (selected) {
            CPen frame(PS_SOLID, 1, kMenuExHighlightFrame);
            CBrush fill(kMenuExHighlightFill);
            CPen* oldPen = dc->SelectObject(&frame);
            CBrush* oldBrush = dc->SelectObject(&fill);
            dc->Rectangle(&whole);
            // The old pen and brush go back before frame and fill are destroyed at the end of this
            // block.
            dc->SelectObject(oldPen);
            dc->SelectObject(oldBrush);
        }
        if (draw->itemState & ODS_GRAYED) {
            // The system's disabled look: the text embossed, light below
            // and to the right of the shadow-coloured text.
            COLORREF colour = dc->SetTextColor(GetSysColor(COLOR_3DHILIGHT));
            RECT raised{text.left + 1, text.top + 1, text.right + 1, text.bottom + 1};
            dc->DrawText(item->strText, &raised, DT_LEFT | DT_EXPANDTABS);
            dc->SetTextColor(GetSysColor(COLOR_3DSHADOW));
            dc->DrawText(item->strText, &text, DT_LEFT | DT_EXPANDTABS);
            dc->SetTextColor(colour);
        } else {
            dc->DrawText(item->strText, &text, DT_LEFT | DT_EXPANDTABS);
        }
    } else {
        // For an entry from 0 to 10, text.top is 5 and middle is 5 + 2 - 1 = 6, so the etched line
        // takes rows 6 and 7.
        int middle = text.top + (text.bottom - text.top) / 2 - 1;
        dc->Draw3dRect(text.left, middle, whole.right - 2 - text.left, 2, kMenuExEtchDark, kMenuExEtchLight);
    }
    dc->SetBkMode(OPAQUE);
}
