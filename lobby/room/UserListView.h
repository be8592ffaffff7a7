// CUserListView: the room's list of users, a report list whose columns the
// server describes (main 3 sub 103: a WORD count, then 36-byte records
// {u16 width, u16 data id, WCHAR[16] title}). Each row holds one user; its
// texts follow the columns' data ids.
#pragma once

#include <vector>

#include "CListCtrl.h"
#include "WinTypes.h"

class IUserItem;

class CUserListView final : public CListCtrl {
public:
    BOOL CreateList(CWnd* parent, UINT id);
    // Replaces the columns with the first 31 of the message; the rows stay
    // and are written again.
    bool SetColumns(const BYTE* message, WORD size);
    void AddUserRow(IUserItem* user);
    void RefreshUserRow(IUserItem* user);
    void RemoveUserRow(IUserItem* user);

private:
    int findRow(IUserItem* user) const;
    void fillRow(int row, IUserItem* user);

    std::vector<WORD> m_columnIds;
};
