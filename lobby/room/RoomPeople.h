// CRoomPeople: the room's windows about other people, behind the room
// logic's IRoomPeopleView. It keeps the pool's private message windows
// (one CShortMessage per conversation of the session's WhisperPool, at most
// ten), the user menu that the user list, a chair of the table grid and the
// find-user dialog open, every command behind that menu (the private
// message, the copied name, the seat, the invitation, the friend and
// unwelcome marks kept in the companion store, the administrator requests
// and tools), the find-user dialog and the four administrator dialogs. The
// room window owns one and hands it the user list's and the grid's clicks.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "CWnd.h"
#include "WinTypes.h"

#include "RoomPeopleView.h"

class CWnd;
class CFindUserDlg;
class CManagerMessage;
class CManagerSendWarning;
class CManagerServer;
class CManagerUserRight;
class CShortMessage;
class ICompanionManager;
class IRoomSessionView;
class IUserItem;
class RoomSession;

struct RoomPeopleLinks {
    // The parent of every window made here.
    CWnd* room = nullptr;
    RoomSession* session = nullptr;
    // The room's message box, chat pane and grid.
    IRoomSessionView* view = nullptr;
    // The chat input (the room's editable combo box) that the copied name
    // is added to; may be null.
    CWnd* chatInput = nullptr;
    std::u16string serverName;
    // The companion store the marks go to; may be null.
    ICompanionManager* companions = nullptr;
};

class CRoomPeople final : public IRoomPeopleView {
public:
    explicit CRoomPeople(RoomPeopleLinks links);
    ~CRoomPeople() override;
    CRoomPeople(const CRoomPeople&) = delete;
    CRoomPeople& operator=(const CRoomPeople&) = delete;

    // IRoomPeopleView
    void ShowConversation(size_t index, DWORD partnerId, DWORD replyAsId, bool cleared) override;
    void AddConversationMessage(size_t index, const std::u16string& sender, const std::u16string& text,
                                COLORREF colour, bool own, bool relayed) override;
    void PlayMessageSound() override;
    int InviteMode() override;

    // Opens the player's conversation with the user; false, with the room's
    // notice, when the pool is full.
    bool OpenWhisperTo(IUserItem* user);
    // The user menu at a screen point; false when the room is not serving
    // (and, with no user, after saying in the chat pane that the user left).
    bool ShowUserMenu(IUserItem* user, CPoint screen);
    // Carries out a command of the menu for the user it was opened for.
    void RunMenuCommand(WORD command);
    DWORD MenuTarget() const { return m_menuTarget; }
    // Where the menu's level line takes its level names; the lobby's rank
    // service until set.
    using LevelNames = const WCHAR* (*)(void* owner, WORD kindId, LONGLONG value, WORD serverType);
    void SetLevelNames(LevelNames names, void* owner);

    // The user list's clicks on a row (null when none) and the grid's right
    // click on a chair.
    void OnUserListDoubleClick(IUserItem* user);
    void OnUserListRightClick(IUserItem* user, CPoint screen);
    void OnChairRightClick(WORD table, WORD chair, CPoint screen);
    // A user's row changed or the user left the room.
    void UserChanged(IUserItem* user);
    void UserLeft(IUserItem* user);

    // The room closes: the windows made here go with it (the conversations,
    // whose messages could no longer be sent, the find-user dialog and the
    // administrator dialogs); the pool's conversations are closed.
    void CloseWindows();

    void ShowFindUserDialog();
    CShortMessage* Conversation(size_t index) const;
    CFindUserDlg& FindDialog() { return *m_findDialog; }
    CManagerSendWarning& WarningDialog() { return *m_warning; }
    CManagerUserRight& UserRightDialog() { return *m_userRight; }
    CManagerMessage& MessageDialog() { return *m_message; }
    CManagerServer& ServerDialog() { return *m_server; }

private:
    CShortMessage& conversationWindow(size_t index);
    IUserItem* menuTargetUser() const;
    void copyName(IUserItem* user);
    void showPosition(IUserItem* user);
    void toggleMark(IUserItem* user, BYTE mark);
    void openUserRights(IUserItem* user);
    void openWarning(IUserItem* user);
    void showModeless(CWnd& dialog);

    RoomPeopleLinks m_links;
    std::array<std::unique_ptr<CShortMessage>, 10> m_windows;
    DWORD m_menuTarget = 0;
    LevelNames m_levelNames = nullptr;
    void* m_levelOwner = nullptr;
    std::unique_ptr<CFindUserDlg> m_findDialog;
    std::unique_ptr<CManagerSendWarning> m_warning;
    std::unique_ptr<CManagerUserRight> m_userRight;
    std::unique_ptr<CManagerMessage> m_message;
    std::unique_ptr<CManagerServer> m_server;
};
