// CFindUserDlg: the room's find-user dialog (template 105). The player types
// a nickname (1018, at most 32 characters) or a game id (1020, digits) and
// presses find (1 or Enter): every user of the room whose nickname holds the
// typed text, case ignored, and the user with the game id are listed once
// each in a list built like the room's (1031); when none is found the room
// asks its server (main 101 sub 710). A right click on a result row opens
// the room's user menu for that user. The room keeps the rows current as
// users change and leave; closing destroys the window, and the next opening
// starts with an empty list.
#pragma once

#include <functional>
#include <vector>

#include "CSkinDialogEx.h"
#include "WinTypes.h"

#include "UserListView.h"

class IUserItem;
class RoomSession;

constexpr UINT IDD_FIND_USER = 105;
constexpr UINT IDC_FIND_NICKNAME = 1018;
constexpr UINT IDC_FIND_GAME_ID = 1020;
constexpr UINT IDC_FIND_RESULTS = 1031;

class CFindUserDlg final : public CSkinDialogEx {
public:
    // `menu` opens the room's user menu for a result row's user.
    CFindUserDlg(CWnd* room, RoomSession& session, std::function<void(IUserItem*, CPoint)> menu);
    ~CFindUserDlg() override;

    // Makes the window when it has none and shows it.
    bool ShowDialog();
    void RefreshResultUser(IUserItem* user);
    void RemoveResultUser(IUserItem* user);
    const std::vector<IUserItem*>& Results() const { return m_listed; }
    CUserListView& ResultList() { return m_results; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CWnd* m_room;
    RoomSession& m_session;
    std::function<void(IUserItem*, CPoint)> m_menu;
    CUserListView m_results;
    std::vector<IUserItem*> m_listed;
};
