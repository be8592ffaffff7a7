#include "UserListView.h"

#include <algorithm>
#include <type_traits>

#include "ByteOrder.h"
#include "CDC.h"
#include "CString.h"
#include "GdiObjects.h"
#include "IniFile.h"
#include "WindowMessages.h"
#include "WindowStyles.h"
#include "WireBytes.h"

#include "ArrivalMerge.h"
#include "UserItem.h"

namespace {

// The status icons, one strip for every list of the program.
constexpr UINT kStatusIconsBitmap = 117;
constexpr int kStatusIconHeight = 17;
constexpr COLORREF kIconKey = 0xFF00FF;
constexpr COLORREF kFocusBack = RGB(10, 36, 106);
constexpr size_t kColumnRecordSize = 36;
constexpr WORD kMaxColumns = 31;
// New rows are ordered by the third column.
constexpr int kAddOrderColumn = 2;

CImageList& StatusIcons()
{
    static CImageList icons;
    return icons;
}

} // namespace

BOOL CUserListView::CreateList(CWnd* parent, UINT id)
{
    CRect place(0, 0, 10, 10);
    if (!Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS
                    | LVS_SHAREIMAGELISTS | LVS_OWNERDRAWFIXED,
                place, parent, id))
        return FALSE;
    SetExtendedStyle(LVS_EX_FULLROWSELECT);
    return TRUE;
}

bool CUserListView::SetupList(const CString& programFolder)
{
    CImageList& icons = StatusIcons();
    if (!icons.GetSafeHandle()) {
        icons.Create(kIconWidth, kStatusIconHeight, ILC_COLOR16 | ILC_MASK, 0, 0);
        CBitmap strip;
        if (strip.LoadBitmap(kStatusIconsBitmap))
            icons.Add(&strip, kIconKey);
    }
    SetImageList(&icons, LVSIL_SMALL);
    const CINIFile skin(programFolder + u"Images/skin.ini");
    m_textColour = static_cast<COLORREF>(skin.GetKeyVal(u"HALL", u"FRAME_TEXT_COLOR", 0));
    m_backColour = static_cast<COLORREF>(skin.GetKeyVal(u"HALL", u"FRAME_BACK_COLOR", 0xFFF2D9));
    const COLORREF textBack = static_cast<COLORREF>(skin.GetKeyVal(u"HALL", u"FRAME_TEXT_BACK_COLOR", 0xFFF2D9));
    m_text.levelType = skin.GetKeyVal(u"HALL", u"GAME_LEVEL_TYPE", 1);
    SetTextColor(m_textColour);
    SetBkColor(m_backColour);
    SetTextBkColor(textBack);
    return true;
}

void CUserListView::SetRoomInfo(WORD kindId, WORD serverType, BYTE ruleByte)
{
    m_text.kindId = kindId;
    m_text.serverType = serverType;
    m_ruleByte = ruleByte;
    if (m_hWnd)
        InvalidateRect(nullptr, FALSE);
}

void CUserListView::SetLevelNames(const WCHAR* (*levelName)(void*, WORD, LONGLONG, WORD), void* owner)
{
    m_text.levelName = levelName;
    m_text.levelOwner = owner;
}

bool CUserListView::SetColumns(const BYTE* message, WORD size)
{
    if (m_hWnd == nullptr || message == nullptr || size < 2)
        return false;
    // Rows that came before are placed under the old columns, as they
    // would have been on coming.
    SettleRows();
    while (GetColumnCount() > 0)
        DeleteColumn(0);
    m_columnIds.clear();
    const WORD count = std::min<WORD>(ReadU16(message, 0), kMaxColumns);
    for (WORD i = 0; i < count && 2 + (size_t(i) + 1) * kColumnRecordSize <= size; ++i) {
        const BYTE* column = message + 2 + kColumnRecordSize * i;
        WCHAR title[16];
        wire::readWideField(column, 4, title, 16);
        m_columnIds.push_back(ReadU16(column, 2));
        InsertColumn(i, title, LVCFMT_LEFT, ReadU16(column, 0));
    }
    for (int row = 0; row < GetItemCount(); ++row)
        fillRow(row, reinterpret_cast<IUserItem*>(GetItemData(row)));
    // The rows were put in order under the old columns.
    m_inAddOrder = false;
    return true;
}

int CUserListView::findRow(IUserItem* user) const
{
    if (m_rows.Find(user) == nullptr)
        return -1;
    // In the order new rows are put into, the row lies among the ones of
    // its user's key; a record changed since its row was written may have
    // moved its key, so the whole list is the fallback.
    if (m_inAddOrder) {
        const WORD id = ColumnDataId(kAddOrderColumn);
        const auto [first, last] = std::equal_range(
            m_rowUsers.begin(), m_rowUsers.end(), user,
            [&](IUserItem* a, IUserItem* b) { return compare(a, b, id, false) < 0; });
        const auto found = std::find(first, last, user);
        if (found != last)
            return int(found - m_rowUsers.begin());
    }
    const auto found = std::find(m_rowUsers.begin(), m_rowUsers.end(), user);
    return found == m_rowUsers.end() ? -1 : int(found - m_rowUsers.begin());
}

std::u16string CUserListView::ColumnText(IUserItem* user, WORD column) const
{
    if (user == nullptr || column >= m_columnIds.size())
        return {};
    return UserColumnText(*user->GetRecord(), m_columnIds[column], m_text);
}

void CUserListView::fillRow(int row, IUserItem* user)
{
    // The texts are kept for the find box and the tests; the rows are drawn
    // from the records themselves. The first column's text goes with the
    // icon, so that a row is written with one call a column.
    CString first(ColumnText(user, 0));
    LVITEM item {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = row;
    item.pszText = first.GetBuffer();
    item.iImage = UserStatusIcon(*user->GetRecord(), (m_ruleByte & 1) != 0);
    SetItem(&item);
    writeOtherColumns(row, user);
}

void CUserListView::writeOtherColumns(int row, IUserItem* user)
{
    for (size_t column = 1; column < m_columnIds.size(); ++column)
        SetItemText(row, static_cast<int>(column), CString(ColumnText(user, WORD(column))));
}

int CUserListView::compare(IUserItem* first, IUserItem* second, WORD dataId, bool ascending) const
{
    return CompareUsers(*first->GetRecord(), *second->GetRecord(), dataId, ascending, m_ownUserId);
}

int CUserListView::SortCallback(LPARAM first, LPARAM second, LPARAM list)
{
    const auto* self = reinterpret_cast<const CUserListView*>(list);
    return self->compare(reinterpret_cast<IUserItem*>(first), reinterpret_cast<IUserItem*>(second), self->m_sortId,
                         self->m_sortAscending);
}

void CUserListView::sortRows(WORD dataId, bool ascending)
{
    m_sortId = dataId;
    m_sortAscending = ascending;
    SortItems(&CUserListView::SortCallback, reinterpret_cast<DWORD_PTR>(this));
    for (int row = 0; row < int(m_rowUsers.size()); ++row)
        m_rowUsers[size_t(row)] = reinterpret_cast<IUserItem*>(GetItemData(row));
}

bool CUserListView::inOrderAt(int row) const
{
    const WORD id = ColumnDataId(kAddOrderColumn);
    auto at = [this](int index) { return m_rowUsers[size_t(index)]; };
    if (row > 0 && compare(at(row - 1), at(row), id, false) > 0)
        return false;
    return row + 1 >= int(m_rowUsers.size()) || compare(at(row), at(row + 1), id, false) <= 0;
}

bool CUserListView::AddUserRow(IUserItem* user)
{
    if (m_hWnd == nullptr || user == nullptr)
        return false;
    if (m_columnIds.empty()) {
        if (m_rows.Find(user) != nullptr)
            RefreshUserRow(user);
        return true;
    }
    if (!m_rows.TryEmplace(user, true).second) {
        RefreshUserRow(user);
        return true;
    }
    // The row waits for the others that come with it: they are placed
    // together before anything reads or shows the list. What it is ordered
    // by is read now, from a record just written, rather than when the
    // records of a large room no longer sit in the cache.
    m_arrivals.push_back({OrderKeyOf(*user->GetRecord(), ColumnDataId(kAddOrderColumn)), user});
    HoldRows();
    return true;
}

void CUserListView::PlaceHeldRows()
{
    if (m_arrivals.empty())
        return;
    std::vector<Arrival> arrivals;
    arrivals.swap(m_arrivals);
    const WORD id = ColumnDataId(kAddOrderColumn);
    // Every new row leaves the list sorted by the third column, descending,
    // whatever the player sorted last.
    if (!m_inAddOrder) {
        sortRows(id, false);
        m_inAddOrder = true;
    }
    const auto goesBefore = [&](const Arrival& arrival, const auto& other) {
        if constexpr (std::is_same_v<std::decay_t<decltype(other)>, Arrival>)
            return CompareUserKeys(arrival.key, other.key, id, false, m_ownUserId) < 0;
        else
            return CompareUserKeys(arrival.key, OrderKeyOf(*other->GetRecord(), id), id, false, m_ownUserId) < 0;
    };
    MergedArrivals<IUserItem*, Arrival> merged = MergeArrivals(m_rowUsers, std::move(arrivals), goesBefore,
                                                               [](const Arrival& arrival) { return arrival.user; });
    // Each row comes whole: its user, its icon and every column's text.
    const bool queueRoom = (m_ruleByte & 1) != 0;
    const auto writeRow = [&](size_t index, LVITEM& item, std::vector<std::u16string>& otherTexts) {
        IUserItem* user = merged.arrivals[index].user;
        const tagUserData& record = *merged.arrivals[index].key.record;
        WriteUserColumnText(record, m_columnIds[0], m_text, m_newRowFirst);
        otherTexts.resize(m_columnIds.size() - 1);
        for (size_t column = 1; column < m_columnIds.size(); ++column)
            WriteUserColumnText(record, m_columnIds[column], m_text, otherTexts[column - 1]);
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.pszText = m_newRowFirst.data();
        item.iImage = UserStatusIcon(record, queueRoom);
        item.lParam = reinterpret_cast<LPARAM>(user);
    };
    if (!InsertItems(merged.places, writeRow)) {
        for (const Arrival& arrival : merged.arrivals)
            m_rows.Erase(arrival.user);
        return;
    }
    m_rowUsers = std::move(merged.rows);
}

bool CUserListView::RefreshUserRow(IUserItem* user)
{
    if (m_hWnd == nullptr)
        return false;
    SettleRows();
    const int row = findRow(user);
    if (row < 0)
        return false;
    fillRow(row, user);
    // The row stays where it is; the next new row puts the list in order
    // again when this one left it.
    if (m_inAddOrder && !inOrderAt(row))
        m_inAddOrder = false;
    return true;
}

bool CUserListView::RemoveUserRow(IUserItem* user)
{
    if (m_hWnd == nullptr)
        return false;
    SettleRows();
    const int row = findRow(user);
    if (row < 0)
        return false;
    m_rows.Erase(user);
    m_rowUsers.erase(m_rowUsers.begin() + row);
    return DeleteItem(row) != FALSE;
}

BOOL CUserListView::DeleteAllItems()
{
    // The users may be gone by the time the list would place them.
    m_arrivals.clear();
    m_rows.Clear();
    m_rowUsers.clear();
    m_inAddOrder = true;
    return CListCtrl::DeleteAllItems();
}

void CUserListView::SortByColumn(int column)
{
    if (m_columnIds.empty() || column < 0 || column >= int(m_columnIds.size()))
        return;
    SettleRows();
    sortRows(m_columnIds[size_t(column)], m_ascending);
    m_ascending = !m_ascending;
    m_inAddOrder = false;
}

BOOL CUserListView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_DRAWITEM) {
        drawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        if (result)
            *result = TRUE;
        return TRUE;
    }
    if (message == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRowHeight;
        if (result)
            *result = TRUE;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == LVN_COLUMNCLICK) {
            SortByColumn(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
            if (result)
                *result = 0;
            return TRUE;
        }
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, result);
}

void CUserListView::drawRow(const DRAWITEMSTRUCT& item)
{
    auto* user = reinterpret_cast<IUserItem*>(item.itemData);
    if (user == nullptr || item.hDC == nullptr)
        return;
    CDC* dc = CDC::FromHandle(item.hDC);
    const tagUserData& record = *user->GetRecord();
    const bool focused = (item.itemState & (ODS_SELECTED | ODS_FOCUS)) != 0;
    const COLORREF back = focused ? kFocusBack : m_backColour;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(focused ? RGB(255, 255, 255) : (record.cbMemberOrder > 0 ? RGB(255, 0, 0) : RGB(0, 0, 0)));
    int left = item.rcItem.left;
    for (size_t column = 0; column < m_columnIds.size(); ++column) {
        const int width = GetColumnWidth(int(column));
        CRect cell(left, item.rcItem.top, left + width, item.rcItem.bottom);
        left += width;
        dc->FillSolidRect(&cell, back);
        CRect label = cell;
        if (column == 0) {
            const int icon = UserStatusIcon(record, (m_ruleByte & 1) != 0);
            StatusIcons().Draw(dc, icon, CPoint(cell.left, cell.top + 1), ILD_TRANSPARENT);
            label.left += kIconWidth;
        } else {
            label.left += 2;
        }
        label.top += 3;
        const std::u16string text = ColumnText(user, WORD(column)).substr(0, 2048);
        dc->DrawText(CString(text), &label, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    if (focused) {
        CRect row(item.rcItem);
        dc->DrawFocusRect(&row);
    }
}
