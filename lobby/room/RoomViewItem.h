// CRoomViewItem: the room window of one game server, a child of the main
// frame shown in its view area. It owns the connection (the common
// services' client socket), the room's logic (RoomSession), the game-client
// launcher and relay, and the windows the player sees. A splitter divides
// it: on the left the toolbar (leave, find, automatic seat, lock, bank), the
// title and the table grid in the skin's frame; on the right the user list,
// the band under it, the chat pane and the chat input with its target,
// quick phrases, emoticons, colour and clean-screen buttons. It implements
// the room logic's view.
//
// Its pieces: RoomViewItem.cpp (making, connecting, the logic's view),
// RoomViewLayout.cpp (placing the controls, painting the frame),
// RoomChatInput.cpp (the chat input and its buttons).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "CComboBox.h"
#include "CRichEditCtrl.h"
#include "CSkinButton.h"
#include "CSkinImage.h"
#include "CSkinSplitter.h"
#include "CToolTipCtrl.h"
#include "GdiObjects.h"
#include "CPngImage.h"
#include "CWnd.h"
#include "ComponentLoaders.h"
#include "Expression.h"
#include "WinTypes.h"

#include "GameClientRelay.h"
#include "MessageProxy.h"
#include "RoomBankItemsWindows.h"
#include "RoomLayout.h"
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
    // The frame's room options, the table password page (the room's
    // button 1051, the one with the lock picture, asks for them).
    std::function<void()> showRoomOptions;
};

class CRoomViewItem final : public CWnd, public IRoomViewItem, public IRoomSessionView, public ISplitterSink {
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
    CComboBox& ChatInput() { return m_chatInput; }
    // The chat target box: "所有人" (data 0) and the users chosen as
    // targets, each with its user id as data.
    CComboBox& ChatTarget() { return m_chatTarget; }
    CSkinSplitter& Splitter() { return m_splitter; }
    CRichEditCtrl& ChatPane() { return m_chatPane; }
    // The caption of the room's message box: the server's name.
    CString MessageCaption() const;
    // The user id that typed lines go to, 0 for everyone.
    DWORD CurrentChatTarget();
    // Lays the controls out for a client area of that size.
    void RectifyControl(int width, int height);
    // The same for the client area the window has.
    void RectifyToClient();
    // Sends the input's text (or focuses the input when it is empty).
    void SendChatInput();
    CUserListView& UserList() { return m_userList; }
    GameClientRelay* Relay() { return m_relay.get(); }
    RoomBankItemsWindows& BankItems() { return *m_bankItems; }
    CRoomPeople* People() { return m_people.get(); }
    CListServer* Server() const { return m_server; }

    // IViewItem / IRoomViewItem
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID iid, DWORD version) override;
    HWND GetViewWindow() override { return m_hWnd; }
    bool ConfirmLeaveRoom() override;
    void CloseRoom() override;

    // ISplitterSink
    bool OnSplitterButton(CSkinSplitter* splitter, CSkinButton* button) override;
    bool OnSplitterEvent(CSkinSplitter* splitter, UINT controlId, int x, int y) override;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int width, int height) override;
    void OnPaint() override;
    void OnShowWindow(BOOL show, UINT status) override;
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
    void RequestUserFace(DWORD userId) override;
    void SetUserListRoom(const RoomServerInfo& info) override;
    void SetUserColumns(const BYTE* message, WORD size) override;
    void UserListAdd(IUserItem* user) override;
    void UserListRefresh(IUserItem* user) override;
    void UserListRemove(IUserItem* user) override;
    void UserListClear() override { m_userList.DeleteAllItems(); }
    bool CreateTableGrid(const RoomServerInfo& info) override;
    void SetGridShowUsers(bool show) override { m_grid->SetShowUsers(show); }
    void RedrawTable(WORD table) override { m_grid->RedrawTable(table); }
    void ScrollToTable(WORD table) override { m_grid->ScrollToTable(table); }
    void BlinkChair(WORD table, WORD chair) override { m_grid->BlinkChair(table, chair); }
    void BlinkTable(WORD table) override { m_grid->BlinkTable(table); }
    void SetStartButton(WORD table, WORD chair) override;
    void HideStartButton() override;
    void StartTimer(UINT id, UINT milliseconds) override { SetTimer(id, milliseconds, nullptr); }
    void StopTimer(UINT id) override { KillTimer(id); }

private:
    void createControls();
    void loadSkin();
    int rightPanelNeed();
    void paintFrame(CDC& dc, const CRect& client);
    void paintQueueRoom(CDC& dc, const CRect& client);
    void invalidateTitle();
    void sendMatchNotice();
    void sendChatText(const CString& text);
    void takeQuickPhrase();
    void chooseChatColour();
    void showExpressions();
    void takeExpression(int index);
    void giveChatTheKeyboard();
    void onExitButton();
    void onStartButton();

    RoomFrameLinks m_links;
    CListServer* m_server = nullptr;
    CServerOption* m_serverOption = nullptr;
    CClientSocketHelper m_socketHelper;
    std::unique_ptr<RoomSession> m_session;
    std::unique_ptr<GameClientRelay> m_relay;
    // The bank and item windows (after the session: they go first).
    std::unique_ptr<RoomBankItemsWindows> m_bankItems;
    std::unique_ptr<CTableFrame> m_grid;
    CUserListView m_userList;
    CRichEditCtrl m_chatPane;
    CComboBox m_chatInput;
    CComboBox m_chatTarget;
    CSkinButton m_sendButton;
    CSkinButton m_expressionButton;
    CSkinButton m_expressionButton2;
    CSkinButton m_colourButton;
    CSkinButton m_cleanButton;
    CExpression m_expression;
    CSkinButton m_exitRoomButton;
    CSkinButton m_searchButton;
    CSkinButton m_autoJoinButton;
    CSkinButton m_lockButton;
    CSkinButton m_bankButton;
    CSkinButton m_tableConnButton;
    CSkinButton m_queueButton;
    CSkinButton m_startButton;
    CSkinSplitter m_splitter;
    CToolTipCtrl m_toolTip;
    CBitmap m_scrollBars;
    CMessageProxy m_proxy;

    // The skin's frame of the left panel and the band under the user list.
    struct FrameImages {
        CSkinImage tl, tm, tr, lm, rm, bl, bm, br;
        CSkinImage viewLm, viewMm, viewRm, viewLbm;
        CPngImage queueBack;
    } m_frame;
    COLORREF m_background = 0x6B4A2A;
    COLORREF m_titleColour = 0x0A0A0A;
    int m_userListHeight = 78;
    bool m_chatEnabled = false;
    bool m_initialised = false;
    // Where the player keeps the splitter, and what the last layout placed
    // (what the frame, the title, the band and a queue room's count are
    // painted at).
    RoomSplitterPlace m_splitPlace;
    RoomPlacement m_placed;
    bool m_removing = false;
    DWORD m_onlineCount = 0;
    // The windows about other people; made with the room's window.
    std::unique_ptr<CRoomPeople> m_people;
};
