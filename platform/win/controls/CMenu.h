// Pop-up menus: a menu is a list of items (texts with a command id,
// separators, sub-menus, items the owner window measures and draws) behind
// an HMENU handle; a handle whose menu was destroyed is refused, never
// followed. TrackPopupMenu shows the menu as a real Qt menu at a screen
// point and runs until the user chooses or dismisses it; the choice comes
// back as the return value (TPM_RETURNCMD) or as WM_COMMAND to the owner.
// Owner-drawn items (MF_OWNERDRAW) are measured with WM_MEASUREITEM and
// painted with WM_DRAWITEM (ODT_MENU, the item's id and data, the
// ODS_SELECTED, ODS_CHECKED and ODS_GRAYED state bits; the item is as wide
// as measured plus a check mark's width less one): a menu that has a
// CMenu object is asked through the object's MeasureItem and DrawItem,
// whose defaults send those messages to the owner.
//
// Menus also come from program resources (MenuResource.h): LoadMenu builds
// a menu bar with its popups, entries and states from the program's MENU
// resource.
#pragma once

#include <functional>
#include <vector>

#include "CString.h"
#include "CWnd.h"
#include "MenuResource.h"

struct HMENU__;
using HMENU = HMENU__*;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

constexpr UINT WM_INITMENUPOPUP = 0x0117;

HMENU CreatePopupMenu();
// A menu bar; the layer shows only popups, so it holds them like any menu.
HMENU CreateMenu();
// A new menu bar holding the entries of a menu resource in its byte form;
// null when the bytes are no valid menu.
HMENU LoadMenuIndirect(const BYTE* data, size_t size);
HMENU LoadMenuFromEntries(const std::vector<MenuEntry>& entries);
// Destroys the menu and its sub-menus.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// `item` is the command id, the sub-menu's handle with MF_POPUP, or the
// item's data word with MF_OWNERDRAW (then `text` is that data word).
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR item, LPCTSTR text);
// Inserts before the item named by position (MF_BYPOSITION; past the end
// appends) or by command.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCTSTR text);
// Replaces an item's flags, id and text (or data word with MF_OWNERDRAW). A
// sub-menu it held is destroyed unless the item keeps it.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCTSTR text);
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
// The item's text (empty for separators and owner-drawn items); its length,
// or 0 when there is no such item.
int GetMenuString(HMENU menu, UINT item, CString& text, UINT flags);
int GetMenuItemCount(HMENU menu);
// The command id at a position; -1 for a sub-menu or a bad position.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The previous check state (MF_CHECKED or MF_UNCHECKED), -1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// The previous MF_GRAYED / MF_DISABLED bits, -1 when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// With TPM_RETURNCMD the chosen command id (0 for none); otherwise whether
// the menu could be shown, with the choice sent to `owner` as WM_COMMAND.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

class CMenu {
public:
    CMenu() = default;
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;

    BOOL CreatePopupMenu();
    BOOL CreateMenu();
    // The program's MENU resource `id` as a new menu bar; FALSE when the
    // object already has a menu or the program carries no such valid menu.
    BOOL LoadMenu(UINT id);
    BOOL DestroyMenu();
    BOOL Attach(HMENU menu);
    HMENU Detach();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    BOOL AppendMenu(UINT flags, UINT_PTR item = 0, LPCTSTR text = nullptr);
    // Owner-drawn items carry a data word in place of a text.
    BOOL AppendMenu(UINT flags, UINT_PTR item, ULONG_PTR data);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR item = 0, LPCTSTR text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR item, ULONG_PTR data);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR item = 0, LPCTSTR text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR item, ULONG_PTR data);
    BOOL DeleteMenu(UINT item, UINT flags);
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    // The sub-menu's handle at a position (null for none); the caller does
    // not own it.
    HMENU GetSubMenu(int position) const;
    UINT CheckMenuItem(UINT item, UINT flags);
    UINT EnableMenuItem(UINT item, UINT flags);
    UINT GetMenuState(UINT item, UINT flags) const;
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);

    // The object whose handle this is, or null.
    static CMenu* FromHandlePermanent(HMENU menu);

    // An owner-drawn item of this menu: its size and its pixels. By default
    // they are asked of the owner window of the open menu with
    // WM_MEASUREITEM and WM_DRAWITEM.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

private:
    void SetHandle(HMENU menu);
};

namespace MenuTesting {

// While a chooser is set, every menu TrackPopupMenu opens is drawn once, as
// the screen would show it, and then the chooser picks for the user: it
// gets the menu's handle and gives the position of the item to choose (a
// sub-menu's position opens it and asks again with its handle), or -1 to
// dismiss the menu. The chosen item is drawn highlighted once more before
// it is chosen, as under the user's pointer. Null puts the user back in charge.
void SetChooser(std::function<int(HMENU menu)> chooser);

}
