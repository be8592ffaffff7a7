// CRoomViewItem: the room window of one game server, a child of the main
// frame shown in its view area. It owns the connection (the common
// services' client socket), the room's logic (RoomSession), the game-client
// launcher and relay, and the windows the player sees: the title strip, the
// table grid, the user list, the chat pane with its input, and the
// automatic-seat and leave buttons. It implements the room logic's view.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "CButton.h"
#include "CEdit.h"
#include "CListCtrl.h"
#include "CRichEditCtrl.h"
#include "CWnd.h"
#include "ComponentLoaders.h"
#include "Expression.h"
#include "WinTypes.h"

#include "GameClientRelay.h"
#include "MessageProxy.h"
#include "RoomPeople.h"
#include "RoomSession.h"
#include "RoomSessionView.h"
#include "TableGridWnd.h"
#include "UserListView.h"
#include "ViewItems.h"

class CListServer;
class CServerOption;

// {A3AF02FF-89F0-4B30-8206-DA1D19115829}
inline constexpr GUID IID_IRoomViewItem = {0xA3AF02FF, 0x89F0, 0x4B30, {0x82, 0x06, 0xDA, 0x1D, 0x19, 0x11, 0x58, 0x29}};
constexpr BYTE VER_IRoomViewItem_Main = 1;

class IRoomViewItem : public IViewItem {
public:
    virtual bool ConfirmLeaveRoom() = 0;
    virtual void CloseRoom() = 0;

protected:
    ~IRoomViewItem() = default;
};

// What the frame gives the room it makes.
struct RoomFrameLinks {
    CWnd* frame = nullptr;
    // The frame shows the room, or gives it up (it is destroyed later, from
    // the frame's own message loop).
    std::function<void()> showRoom;
    std::function<void()> removeRoom;
};

class CRoomViewItem final : public CWnd, public IRoomViewItem, public IRoomSessionView {
public:
    explicit CRoomViewItem(RoomFrameLinks links);
    ~CRoomViewItem() override;

    // Makes the window, the socket and the relay for the server; false
    // (and the frame shows "STR10") when a piece cannot be made.
    bool PrepareRoom(CListServer* server);
    bool ConnectRoomServer();

    RoomSession& Session() { return *m_session; }
    CTableFrame& Grid() { return *m_grid; }
    CExpression& Expressions() { return m_expression; }
    CEdit& ChatInput() { return m_chatInput; }
    CUserListView& UserList() { return m_userList; }
    GameClientRelay* Relay() { return m_relay.get(); }
    CRoomPeople* People() { return m_people.get(); }
    CListServer* Server() const { return m_server; }

    // IViewItem / IRoomViewItem
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID iid, DWORD version) override;
    HWND GetViewWindow() override { return m_hWnd; }
    bool ConfirmLeaveRoom() override;
    void CloseRoom() override;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int width, int height) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override { return TRUE; }
    void OnTimer(UINT_PTR id) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // IRoomSessionView
    int ShowRoomMessage(const std::u16string& text, UINT flags) override;
    void ShowPlainMessage(const std::u16string& text) override;
    void ShowSystemLine(const std::u16string& text) override { m_proxy.ShowSystemLine(text); }
    void ShowColouredText(const std::u16string& text, COLORREF colour) override
    {
        m_proxy.ShowColouredText(text, colour);
    }
    void ShowMessageText(const std::u16string& text, COLORREF colour) override { m_proxy.ShowMessageText(text, colour); }
    void ShowChatLine(const std::u16string& sender, const std::u16string& text, COLORREF colour) override
    {
        m_proxy.ShowChatLine(sender, text, colour);
    }
    void ShowWhisperLine(const std::u16string& sender, const std::u16string& target, const std::u16string& text,
                         COLORREF colour) override
    {
        m_proxy.ShowWhisperLine(sender, target, text, colour);
    }
    bool AskTablePassword(std::u16string& password) override;
    void CloseWaitWindow() override;
    void ShowRoom() override;
    void RemoveRoom() override;
    void RequestClientDownload() override;
    void OpenMatchSignUp() override;
    void UpdateServerOnline(DWORD count) override;
    void UpdateKindOnline(WORD kindId, DWORD count) override;
    void UpdateTotalOnline(DWORD count) override;
    void RepaintTitle() override;
    void RepaintUserPanel() override;
    int LookupCompanionRelation(DWORD gameId) override;
    void RequestUserFace(DWORD) override {}
    void SetUserListRoom(const RoomServerInfo&) override {}
    void SetUserColumns(const BYTE* message, WORD size) override;
    void UserListAdd(IUserItem* user) override;
    void UserListRefresh(IUserItem* user) override;
    void UserListRemove(IUserItem* user) override;
    void UserListClear() override { m_userList.DeleteAllItems(); }
    bool CreateTableGrid(const RoomServerInfo& info) override;
    void SetGridShowUsers(bool show) override { m_grid->SetShowUsers(show); }
    void RedrawTable(WORD table) override { m_grid->RedrawTable(table); }
    void ScrollToTable(WORD table) override { m_grid->ScrollToTable(table); }
    void BlinkChair(WORD, WORD) override {}
    void SetStartButton(WORD table, WORD chair) override { m_grid->SetMarkedSeat(table, chair); }
    void HideStartButton() override {}
    void StartTimer(UINT id, UINT milliseconds) override { SetTimer(id, milliseconds, nullptr); }
    void StopTimer(UINT id) override { KillTimer(id); }

private:
    void layout(int width, int height);
    void sendChatLine();
    void showExpressions();
    void takeExpression(int index);

    RoomFrameLinks m_links;
    CListServer* m_server = nullptr;
    CServerOption* m_serverOption = nullptr;
    CClientSocketHelper m_socketHelper;
    std::unique_ptr<RoomSession> m_session;
    std::unique_ptr<GameClientRelay> m_relay;
    std::unique_ptr<CTableFrame> m_grid;
    CUserListView m_userList;
    CRichEditCtrl m_chatPane;
    CEdit m_chatInput;
    CButton m_sendButton;
    CButton m_expressionButton;
    CExpression m_expression;
    CButton m_autoJoinButton;
    CButton m_leaveButton;
    CMessageProxy m_proxy;
    bool m_removing = false;
    DWORD m_onlineCount = 0;
    // The windows about other people; made with the room's window.
    std::unique_ptr<CRoomPeople> m_people;
};
