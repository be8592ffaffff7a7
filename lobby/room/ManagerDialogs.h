// The four administrator tools of the room, modeless skinned dialogs that a
// player with master rights opens from the user menu:
// - CManagerSendWarning (template 134): a warning text to one user (5/1);
// - CManagerUserRight (template 106): a user's restrictions and binding
//   rights (5/6), each box enabled only by the master bit of its value;
// - CManagerMessage (template 138): a system message to the room, its
//   games or both, repeated every five minutes while "循环" is checked (5/2);
// - CManagerServer (template 139): twelve buttons switching room services
//   off and on (5/7).
// They send through the room's session, which checks the player's right
// for each request again. Closing destroys the window; the object stays
// with the room and makes a new window on the next command.
#pragma once

#include "CSkinDialogEx.h"
#include "WinTypes.h"

class IUserItem;
class RoomSession;

constexpr UINT IDD_MANAGER_WARNING = 134;
constexpr UINT IDD_MANAGER_USER_RIGHT = 106;
constexpr UINT IDD_MANAGER_MESSAGE = 138;
constexpr UINT IDD_MANAGER_SERVER = 139;
constexpr UINT IDC_MANAGER_NICKNAME = 1004;
constexpr UINT IDC_MANAGER_USER_ID = 1033;
constexpr UINT IDC_MANAGER_PREVIEW = 1075;
constexpr UINT IDC_WARNING_TEXT = 1076;
constexpr UINT IDC_SYSTEM_MESSAGE_TEXT = 1082;
constexpr UINT IDC_SYSTEM_MESSAGE_ROOM = 1080;
constexpr UINT IDC_SYSTEM_MESSAGE_GAMES = 1078;
constexpr UINT IDC_SYSTEM_MESSAGE_REPEAT = 2039;
constexpr UINT IDC_RIGHT_NO_HALL_CHAT = 1077;
constexpr UINT IDC_RIGHT_NO_GAME_CHAT = 1079;
constexpr UINT IDC_RIGHT_NO_SHORT_MESSAGE = 1081;
constexpr UINT IDC_RIGHT_NO_WATCH = 1084;
constexpr UINT IDC_RIGHT_NO_PLAY = 1083;
constexpr UINT IDC_RIGHT_BIND_ACCOUNT = 1012;
constexpr UINT IDC_RIGHT_BIND_GAME = 1015;

// One room-switch button: its id, its switch and value.
struct RoomSwitchButton {
    UINT id;
    BYTE which;
    BYTE value;
    const char16_t* caption;
};
extern const RoomSwitchButton kRoomSwitchButtons[12];

class CManagerDialog : public CSkinDialogEx {
public:
    CManagerDialog(UINT templateId, CWnd* room, RoomSession& session);
    ~CManagerDialog() override;
    // Makes the window when it has none.
    bool MakeWindow();

protected:
    void OnCancel() override;
    // The lobby's message box over this dialog.
    void showMessage(const CString& text, const CString& caption);
    CString controlText(UINT id, int limit) const;
    bool isChecked(UINT id) const;
    void setControlText(UINT id, const CString& text);

    CWnd* m_room;
    RoomSession& m_session;
    UINT m_templateId;
};

class CManagerSendWarning final : public CManagerDialog {
public:
    CManagerSendWarning(CWnd* room, RoomSession& session);
    bool SetUserItem(IUserItem* user);
    DWORD TargetUserId() const { return m_targetUserId; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    DWORD m_targetUserId = 0;
};

class CManagerUserRight final : public CManagerDialog {
public:
    CManagerUserRight(CWnd* room, RoomSession& session);
    bool SetMasterRight(DWORD masterRight);
    bool SetUserItem(IUserItem* user);
    DWORD TargetUserId() const { return m_targetUserId; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void showUserRight();
    void enableMasterRight();

    DWORD m_targetUserId = 0;
    DWORD m_userRight = 0;
    DWORD m_masterRight = 0;
};

class CManagerMessage final : public CManagerDialog {
public:
    static constexpr UINT kRepeatTimer = 1;
    static constexpr UINT kRepeatMilliseconds = 300000;
    CManagerMessage(CWnd* room, RoomSession& session);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
};

class CManagerServer final : public CManagerDialog {
public:
    CManagerServer(CWnd* room, RoomSession& session);

protected:
    BOOL OnInitDialog() override;
    // Enter does nothing here.
    void OnOK() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
