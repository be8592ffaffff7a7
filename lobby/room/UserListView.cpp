#include "UserListView.h"

#include <algorithm>

#include "ByteOrder.h"
#include "CString.h"
#include "WindowStyles.h"
#include "WireBytes.h"

#include "UserItem.h"

BOOL CUserListView::CreateList(CWnd* parent, UINT id)
{
    CRect place(0, 0, 10, 10);
    if (!Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, place, parent, id))
        return FALSE;
    SetExtendedStyle(LVS_EX_FULLROWSELECT);
    InsertColumn(0, u"昵称", LVCFMT_LEFT, 110);
    return TRUE;
}

bool CUserListView::SetColumns(const BYTE* message, WORD size)
{
    if (m_hWnd == nullptr || size < 2)
        return false;
    while (GetColumnCount() > 0)
        DeleteColumn(0);
    const WORD count = std::min<WORD>(ReadU16(message, 0), 31);
    m_columnIds.clear();
    for (WORD i = 0; i < count && size_t(2 + (i + 1) * 36) <= size; ++i) {
        const BYTE* column = message + 2 + 36 * i;
        WCHAR title[16];
        wire::readWideField(column, 4, title, 16);
        m_columnIds.push_back(ReadU16(column, 2));
        InsertColumn(i, title, LVCFMT_LEFT, ReadU16(column, 0));
    }
    for (int row = 0; row < GetItemCount(); ++row)
        fillRow(row, reinterpret_cast<IUserItem*>(GetItemData(row)));
    return true;
}

int CUserListView::findRow(IUserItem* user) const
{
    LVFINDINFO find {};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(user);
    return FindItem(&find);
}

void CUserListView::fillRow(int row, IUserItem* user)
{
    const tagUserData& record = *user->GetRecord();
    if (m_columnIds.empty()) {
        SetItemText(row, 0, CString(wire::fieldText(record.szNickname, 32)));
        return;
    }
    for (size_t column = 0; column < m_columnIds.size(); ++column) {
        CString text;
        switch (m_columnIds[column]) {
        case 1:
            text.Format(u"%ld", static_cast<LONG>(record.dwGameID));
            break;
        case 2:
            text = CString(wire::fieldText(record.szNickname, 32));
            break;
        case 101:
            if (record.wTableID != kNoTable)
                text.Format(u"%3d", int(record.wTableID) + 1);
            break;
        case 103:
            text.Format(u"%d", int(record.wNetDelay));
            break;
        case 200:
            text.Format(u"%ld", static_cast<LONG>(record.score.dwWinCount));
            break;
        case 201:
            text.Format(u"%ld", static_cast<LONG>(record.score.dwLostCount));
            break;
        case 209:
            text.Format(u"%I64d", record.score.lScore);
            break;
        case 210:
            text.Format(u"%I64d", record.score.lGameCoins);
            break;
        case 211:
            text.Format(u"%ld", user->GetGamesPlayed());
            break;
        case 212:
            text.Format(u"%ld", static_cast<LONG>(record.score.dwExperience));
            break;
        case 215:
            text = CString(wire::fieldText(record.szSignature, 128));
            break;
        case 216:
            text.Format(u"%ld", static_cast<LONG>(record.dwGiftValue));
            break;
        default:
            break;
        }
        SetItemText(row, static_cast<int>(column), text);
    }
}

void CUserListView::AddUserRow(IUserItem* user)
{
    const int row = InsertItem(GetItemCount(), u"");
    SetItemData(row, reinterpret_cast<DWORD_PTR>(user));
    fillRow(row, user);
}

void CUserListView::RefreshUserRow(IUserItem* user)
{
    const int row = findRow(user);
    if (row >= 0)
        fillRow(row, user);
}

void CUserListView::RemoveUserRow(IUserItem* user)
{
    const int row = findRow(user);
    if (row >= 0)
        DeleteItem(row);
}
