// CListCtrl: the report view of a list control on a real Qt item view:
// columns with headings, rows of texts (the item and its sub-items), a
// 32-bit data word and an image index per row, image lists, sorting through
// the program's comparison callback, single or multiple selection, rows
// drawn by the parent (LVS_OWNERDRAWFIXED). The parent hears of clicks
// (NM_CLICK, NM_DBLCLK, NM_RCLICK with the row under the mouse), heading
// clicks (LVN_COLUMNCLICK) and every change of a row's selection
// (LVN_ITEMCHANGED).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CControlWnd.h"
#include "CString.h"
#include "CImageList.h"

constexpr DWORD LVS_ICON = 0x0000;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SMALLICON = 0x0002;
constexpr DWORD LVS_LIST = 0x0003;
constexpr DWORD LVS_TYPEMASK = 0x0003;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_SORTASCENDING = 0x0010;
constexpr DWORD LVS_SORTDESCENDING = 0x0020;
constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;

constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;

constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;

constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;

constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;

constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;

constexpr UINT LVFI_PARAM = 0x0001;
constexpr UINT LVFI_STRING = 0x0002;
constexpr UINT LVFI_PARTIAL = 0x0008;

constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMICON = 0x0002;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEM = 0x000E;

constexpr UINT LVN_FIRST = UINT(-100);
constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;

constexpr UINT ODT_LISTVIEW = 102;

struct LVITEM {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPTSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

struct LVFINDINFO {
    UINT flags;
    LPCTSTR psz;
    LPARAM lParam;
};

// LVN_ITEMCHANGED and LVN_COLUMNCLICK.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;

// NM_CLICK, NM_DBLCLK and NM_RCLICK of a list control.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

// The order callback of SortItems: negative when the row with data
// `first` goes before the one with `second`.
using PFNLVCOMPARE = int (*)(LPARAM first, LPARAM second, LPARAM sortData);

class ListViewCore;

class CListCtrl : public CControlWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column);
    int GetColumnCount() const;
    BOOL SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;

    int InsertItem(int index, LPCTSTR text);
    int InsertItem(int index, LPCTSTR text, int image);
    int InsertItem(const LVITEM* item);
    // The same with the texts of the row's sub-items (columns 1, 2, ...),
    // so that the row comes into the list whole; texts past the last
    // column are dropped, as SetItemText refuses them.
    int InsertItem(const LVITEM* item, const std::vector<std::u16string>& subItemTexts);
    // Puts new rows among the present ones in one step, so that thousands
    // of them cost one pass over the list rather than a move of every row
    // below each. `places` holds, for the new rows in the order they are to
    // stand, how many of the present rows go before each (never falling, at
    // most the count). `write(i, item, subItemTexts)` gives the i-th new
    // row as InsertItem takes it (its iItem ignored); `item` and the texts
    // are the same storage from one row to the next. Selection and focus
    // stay on their rows. False, with nothing changed, for places out of
    // order or past the end, and in a list sorted by its style.
    using RowWriter = std::function<void(size_t row, LVITEM& item, std::vector<std::u16string>& subItemTexts)>;
    BOOL InsertItems(const std::vector<int>& places, const RowWriter& write);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemText(int index, int subItem, LPCTSTR text);
    CString GetItemText(int index, int subItem) const;
    int GetItemText(int index, int subItem, LPTSTR buffer, int length) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetItem(const LVITEM* item);
    BOOL GetItem(LVITEM* item) const;
    BOOL SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const;
    int GetNextItem(int start, UINT flags) const;
    UINT GetSelectedCount() const;
    int GetSelectionMark() const;
    BOOL EnsureVisible(int index, BOOL partialOk);
    int FindItem(const LVFINDINFO* find, int start = -1) const;
    int HitTest(POINT point, UINT* flags = nullptr) const;
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR sortData);

    CImageList* SetImageList(CImageList* list, int which);
    CImageList* GetImageList(int which) const;
    BOOL SetTextColor(COLORREF colour);
    BOOL SetBkColor(COLORREF colour);
    BOOL SetTextBkColor(COLORREF colour);
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;

protected:
    ControlCore* MakeCore() override;

    // For a list that takes rows ahead of their place and puts them in all
    // at once: HoldRows says some are held, and PlaceHeldRows is then called
    // once, before any call of this class reads or changes the list, before
    // paint or input reaches it, or at the event loop's next turn, whichever
    // comes first. So nothing that reads the list by row number ever sees
    // it without them.
    void HoldRows();
    virtual void PlaceHeldRows() {}
    // Places the held rows now, where a subclass is about to use its rows.
    void SettleRows();

private:
    friend class ListViewCore;
    // The list's core, with any held rows placed first.
    ListViewCore* View() const;
};
