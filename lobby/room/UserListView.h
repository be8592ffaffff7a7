// CUserListView: the room's list of users, a report list whose columns the
// server describes (main 3 sub 103: a WORD count, then 36-byte records
// {u16 width, u16 data id, WCHAR[16] title}). Each row holds one user and
// is drawn by the list itself: a status icon in the first column (who the
// user is to the player, and the user's status), the texts of the columns'
// data ids, members in red. New rows go to their place under the third
// column's order, descending; a click on a heading sorts by that column,
// each further click the other way. The logged-on user always leads.
// Users arriving together (a room's whole list comes as a burst of
// messages) are held and placed in one merge before the list is next read,
// changed, shown or given input, at the latest at the event loop's next
// turn: each lands where it would have landed alone.
#pragma once

#include <string>
#include <vector>

#include "CImageList.h"
#include "CListCtrl.h"
#include "FlatHashMap.h"
#include "WinTypes.h"

#include "UserListOrder.h"

class IUserItem;

class CUserListView final : public CListCtrl {
public:
    BOOL CreateList(CWnd* parent, UINT id);
    // The status icons (bitmap resource 117 of the program) and the colours
    // and level type of section HALL of Images/skin.ini in `programFolder`.
    bool SetupList(const CString& programFolder);
    // From the server information: what the level column asks by, and the
    // room rule byte (bit 0: a queue room, whose users all show one icon).
    void SetRoomInfo(WORD kindId, WORD serverType, BYTE ruleByte);
    // The logged-on user, who leads every order.
    void SetOwnUserId(DWORD userId) { m_ownUserId = userId; }
    // The level column's names (the support library's level service).
    void SetLevelNames(const WCHAR* (*levelName)(void*, WORD, LONGLONG, WORD), void* owner);

    // Replaces the columns with the first 31 of the message; the rows stay
    // and are written again.
    bool SetColumns(const BYTE* message, WORD size);
    bool AddUserRow(IUserItem* user);
    bool RefreshUserRow(IUserItem* user);
    bool RemoveUserRow(IUserItem* user);
    BOOL DeleteAllItems();

    // What column `column` shows for the user; empty past the columns.
    std::u16string ColumnText(IUserItem* user, WORD column) const;
    // Sorts by the column's data id, then turns the direction for the next
    // heading click.
    void SortByColumn(int column);

    WORD ColumnCount() const { return static_cast<WORD>(m_columnIds.size()); }
    WORD ColumnDataId(int column) const { return column >= 0 && column < int(m_columnIds.size()) ? m_columnIds[size_t(column)] : 0; }

    static constexpr int kRowHeight = 19;
    static constexpr int kIconWidth = 27;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PlaceHeldRows() override;

private:
    int findRow(IUserItem* user) const;
    void fillRow(int row, IUserItem* user);
    void writeOtherColumns(int row, IUserItem* user);
    bool inOrderAt(int row) const;
    void sortRows(WORD dataId, bool ascending);
    void drawRow(const DRAWITEMSTRUCT& item);
    int compare(IUserItem* first, IUserItem* second, WORD dataId, bool ascending) const;
    static int SortCallback(LPARAM first, LPARAM second, LPARAM list);

    std::vector<WORD> m_columnIds;
    // The users that have a row.
    FlatHashMap<IUserItem*, bool> m_rows;
    // The users of the rows in row order, so that placing and finding a
    // row compares records and never asks the list for a row's data.
    std::vector<IUserItem*> m_rowUsers;
    // A user come and not yet placed, with what its row is ordered by as
    // it came: it is placed as it would have been then.
    struct Arrival {
        UserOrderKey key;
        IUserItem* user;
    };
    // In the order they came.
    std::vector<Arrival> m_arrivals;
    // The first column's text of a row being placed, kept with its storage
    // so that placing rows makes no strings of its own.
    std::u16string m_newRowFirst;
    UserColumnContext m_text;
    BYTE m_ruleByte = 0;
    DWORD m_ownUserId = 0;
    bool m_ascending = false;
    // Whether the rows are in the order that new rows are put into (the
    // third column, descending), so that a new row only looks for its place.
    bool m_inAddOrder = true;
    WORD m_sortId = 0;
    bool m_sortAscending = false;
    COLORREF m_textColour = 0x000000;
    COLORREF m_backColour = 0xFFF2D9;
};
