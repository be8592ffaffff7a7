// RoomSession: the room's connection to its game server and everything the
// room decides from it, without a window: the room's states, the logon,
// the users and tables the server announces, the chat and system lines,
// the seating rules with the seat requests, and when the game client is
// started, stopped and told. The room window owns a session, implements
// its view and hands it the game-client link.
//
// Everything runs on the user-interface thread. The view's message boxes
// are modal and keep the socket running, so each handler leaves its state
// consistent before it opens one.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameBase.h"
#include "IClientSocket.h"
#include "WinTypes.h"

#include "BankRecords.h"
#include "ClientUserManager.h"
#include "ItemRecords.h"
#include "LobbyUser.h"
#include "PeopleRecords.h"
#include "RoomServerRecords.h"
#include "SeatLimits.h"
#include "TableStates.h"
#include "UserRecord.h"
#include "WhisperPool.h"

class CServerOption;
class IGameClientLink;
class IRoomBankItemsView;
class IRoomPeopleView;
class IRoomSessionView;

enum RoomState : DWORD {
    ROOM_CREATED = 0,
    ROOM_CONNECTING = 1,
    ROOM_LOGGING_ON = 2,
    ROOM_LOGON_ACCEPTED = 3,
    ROOM_INFO_COMPLETE = 4,
    ROOM_SERVING = 5,
    ROOM_LINK_LOST = 6,
};

// The room's window timers.
constexpr UINT kSeatCheckTimer = 1;
constexpr UINT kSeatCheckMilliseconds = 50000;
constexpr UINT kChatFloodTimer = 1530;
constexpr UINT kChatFloodMilliseconds = 3000;

// The message-box flags that the room passes with its texts.
constexpr UINT kRoomBoxNotice = 0x40;
constexpr UINT kRoomBoxQuestion = 0x41;
constexpr UINT kRoomBoxAsk = 0x44;
constexpr UINT kRoomBoxAskDownload = 0x24;
constexpr UINT kRoomBoxOkCancel = 0x04;

// The game kind whose client behaves as if STARTGAME were off.
constexpr WORD kAlwaysRestartKind = 20046;

struct RoomSessionContext {
    // The logged-on user: id, token and administrator level; the room keeps
    // its bank amount, coins and lock state current.
    tagLobbyUser& lobbyUser;
    // This server's table password, kept while the lobby runs.
    CServerOption& serverOption;
    SeatLimits limits;
    DWORD plazaVersion = 0;
    std::u16string machineSerial;
    WORD kindId = 0;
    // STARTGAME of jolvogame.ini: the client starts on request.
    bool startOnRequest = false;
    // A client text by key with its built-in text (Images\PlatformClient.ini).
    std::function<std::u16string(const char16_t* key, const char16_t* builtIn)> text;
};

class RoomSession final : public IClientSocketSink, public IUserManagerSink {
public:
    RoomSession(IRoomSessionView& view, RoomSessionContext context);
    RoomSession(const RoomSession&) = delete;
    RoomSession& operator=(const RoomSession&) = delete;
    ~RoomSession();

    // The socket and the game-client link, both owned by the window.
    void SetSocket(IClientSocket* socket);
    void SetGameClientLink(IGameClientLink* link) { m_client = link; }
    // Bound after the window has its socket: the socket's and the user
    // model's sink is this session.
    bool BindSinks();

    // Connect to the address the room resolved, through the proxy chosen at
    // logon; false when nothing was started.
    bool ConnectRoomServer(DWORD address, WORD port, const ProxySettings& proxy);
    // The reconnect after a lost link; false without an own user.
    bool ReconnectRoom();
    void CloseSocket();

    // IGameBase, for both sinks: the window owns the session.
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID iid, DWORD version) override;

    void OnConnectResult(int error, const WCHAR* errorText, IClientSocket* socket) override;
    bool OnServerMessage(DWORD command, const void* data, WORD size, IClientSocket* socket) override;
    void OnLinkClosed(IClientSocket* socket, bool closedByPeer) override;

    void NotifyUserAdded(IUserItem* user) override;
    void NotifyUserChanged(IUserItem* user) override;
    void NotifyUserRemoved(IUserItem* user) override;

    // Seats.
    bool CanSitDown(WORD table, WORD chair, bool lookOn, bool showMessages);
    bool SitDown(WORD table, WORD chair);
    bool LookOn(WORD table, WORD chair);
    void NotifyTableLeftClick(WORD table, WORD chair);
    void AutoJoinTable();
    void JoinQueue();
    void OnTimer(UINT id);
    bool ConfirmLeaveRoom(const std::function<bool()>& askForceLeave);
    bool ResendTableRule();
    // The limits after the player changed the options.
    void SetSeatLimits(const SeatLimits& limits) { m_context.limits = limits; }

    // Requests.
    void SendRoomLogon(const std::u16string& passToken);
    void SendSitRequest(WORD table, WORD chair, std::u16string_view password);
    void SendLookOnRequest(WORD table, WORD chair, std::u16string_view password);
    void SendStandUp();
    void SendForceLeave();
    bool SendTableRule();
    bool SendChatMessage(DWORD targetId, std::u16string_view text, COLORREF colour);
    void SendMachineLock(std::u16string_view digest, std::u16string_view serial);
    void SendMachineUnlock(std::u16string_view digest, std::u16string_view serial);
    // Sends one message to the server; the result of SendData is not looked at.
    void Send(WORD main, WORD sub, const std::vector<BYTE>& data);
    void Send(WORD main, WORD sub, const BYTE* data, WORD size);
    void Send(WORD main, WORD sub);

    // What the rest of the room reads.
    RoomState GetState() const { return m_state; }
    WORD GetServerType() const { return m_serverType; }
    BYTE GetRuleByte() const { return m_ruleByte; }
    bool IsQueueRoom() const { return (m_ruleByte & 1) != 0; }
    bool IsAntiCheat() const { return m_mask.antiCheat; }
    IUserItem* GetOwnUser() const { return m_ownUser; }
    CClientUserManager& Users() { return m_users; }
    TableStates& Tables() { return m_tables; }
    const std::vector<BYTE>& Columns() const { return m_columns; }
    WORD PendingTable() const { return m_pendingTable; }
    WORD PendingChair() const { return m_pendingChair; }
    // The grid's rule value: the rule byte, 0 for an administrator.
    BYTE GridRule() const { return m_gridRule; }
    WORD LaunchedFlag() const { return m_launched; }
    void SetLaunchedFlag(WORD flag) { m_launched = flag; }
    void SetSitToLookOn(bool on) { m_sitToLookOn = on; }
    bool IsChatFlooded() const { return m_chatFlood; }
    WORD KindId() const { return m_context.kindId; }
    // After the client closed: a table password in force is forgotten and
    // the table rule sent again without it.
    void ClearTablePassword();

    // Forgets every user: the list, the model, the chairs and the own user.
    void ResetRoomUsers();

    // The bank and the items (RoomSessionBankItems.cpp). The bank dialog,
    // receipt and bag window, once the window has them.
    void SetBankItemsView(IRoomBankItemsView* view) { m_bankItems = view; }
    // The bank dialog's values: false, with the room's notice, without an
    // own user or a bank dialog.
    bool SendBankRequest(const BankDialogValues& values);
    const ItemKind* GetPropertyKind(WORD index) const;
    const ItemKind* GetGiftKind(WORD index) const;
    const BagEntry* GetParcelItem(WORD index) const;
    // A kind by id over the item kinds, then the gift kinds.
    const ItemKind* FindKind(WORD kindId) const;
    const ItemKind* FindPropertyKind(WORD kindId) const;
    size_t CountPropertyKinds() const;
    size_t CountGiftKinds() const;
    // The message the target dialog gathered for the loudspeaker and the
    // broadcast; emptied when the server reports either used.
    void SetItemMessage(std::u16string text) { m_itemMessage = std::move(text); }
    const std::u16string& ItemMessage() const { return m_itemMessage; }
    // Uses the item in bag slot 1 to 22 on a user (1: the player).
    void UseItem(DWORD targetId, WORD slot);
    WORD QueueCount() const { return m_queueCount; }

    // Other people (RoomSessionPeople.cpp): private messages, invitations,
    // the find request and the administrator requests. The private message
    // windows, once the window has them.
    void SetPeopleView(IRoomPeopleView* view) { m_people = view; }
    WhisperPool& Conversations() { return m_conversations; }
    enum class WhisperSend { Sent, Empty, IllegalText, TargetGone };
    // The player's message to the target, written as from `replyAsId`.
    WhisperSend SendWhisper(DWORD replyAsId, DWORD targetId, std::u16string_view text, COLORREF colour);
    // Only while serving, with the player at a table and not playing, to a
    // user of the room.
    bool SendInvitation(DWORD targetId);
    // An administrator command of the user menu that sends at once (show
    // address, kick, ban, online query); false, sending nothing, without
    // the player's right or, where it names one, without the target. The
    // ban is confirmed in the room's message box first.
    bool SendAdminCommand(WORD command, DWORD targetId);
    // The administrator tools' requests, each checked against the player's
    // rights (and the target's presence) first.
    bool SendWarning(DWORD targetId, std::u16string_view text);
    bool SendSystemMessage(bool toGames, bool toRoom, std::u16string_view text);
    bool SendUserRight(DWORD targetId, const UserRightChoice& choice);
    bool SendRoomSwitch(BYTE which, BYTE value);
    // The users of the room whose nickname holds `nickname` (case ignored)
    // and the one with `gameId`, listed once each; when there are none, the
    // find request goes to the server.
    std::vector<IUserItem*> FindUsers(std::u16string_view nickname, DWORD gameId);

private:
    bool onInvitation(const BYTE* data, WORD size);
    DWORD ownMasterRight() const;
    std::u16string text(const char16_t* key, const char16_t* builtIn) const;
    void showNotice(const std::u16string& text);

    bool onLogonMessage(WORD sub, const BYTE* data, WORD size);
    bool onUserMessage(WORD sub, const BYTE* data, WORD size);
    bool onInfoMessage(WORD sub, const BYTE* data, WORD size);
    bool onTableStatus(WORD sub, const BYTE* data, WORD size);
    bool onSystemMessage(WORD sub, const BYTE* data, WORD size);
    bool onOnlineCounts(WORD sub, const BYTE* data, WORD size);
    bool onItemsMessage(DWORD command, const BYTE* data, WORD size);
    bool onBankResult(const BYTE* data, WORD size);
    bool onBankRecords(const BYTE* data, WORD size);
    bool onTransferDone(const BankResult& result);
    bool onTransferCheck(const BankResult& result);
    void showBankError(const BankResult& result, const char16_t* caption);
    // A bank answer moved the player's coins and bank amount: the room's
    // record of the player takes them, and so do the user list, the
    // frame's information block and the game client of the player's
    // table, so that every window shows the same figures (the bank dialog
    // is given them by the answer's handler, after its box).
    void ownBankFiguresChanged(LONGLONG gameCoins, LONGLONG bankAmount);
    // The server's score notice for the player (its score block already
    // stored) carries the bank amount too: the player's record, the
    // lobby's and the bank dialog take it.
    void ownScoreNoticed(LONGLONG bankAmount);
    // Main 101 subs of the items: true when handled, with `relay` set when
    // the message also goes to the game client.
    bool onItemRecord(WORD sub, const BYTE* data, WORD size, bool& relay);
    bool onGift(const BYTE* data, WORD size);
    bool onItemUsed(const BYTE* data, WORD size);
    bool onItemGiven(const BYTE* data, WORD size, bool& relay);
    bool onLoudspeaker(const BYTE* data, WORD size);
    bool onRoomCounters(const BYTE* data, WORD size);
    BagEntry* findBagEntry(WORD kindId);

    bool onUserCome(const BYTE* data, WORD size);
    bool onUserStatus(const BYTE* data, WORD size);
    bool onUserScore(const BYTE* data, WORD size);
    // The player's own room record changed its coins: the lobby's record of
    // the player follows, and the frame repaints it.
    void ownRecordChanged();
    bool onSitFailed(const BYTE* data, WORD size);
    bool onOperationResult(const BYTE* data, WORD size);
    bool onChatLine(const BYTE* data, WORD size);
    bool onWhisper(const BYTE* data, WORD size);
    bool onChallengeState(const BYTE* data, WORD size);

    void applyClientStartRules(WORD oldTable, WORD oldChair, BYTE oldStatus, const tagUserStatus& now);
    void launchClient();
    void stopClient();
    bool findFreeSeat(bool withEmptyTables, WORD startTable, WORD& table, WORD& chair);
    bool ownSeatIs(WORD table, WORD chair) const;
    WORD ownTable() const;
    BYTE ownStatus() const;

    IRoomSessionView& m_view;
    RoomSessionContext m_context;
    IClientSocket* m_socket = nullptr;
    IGameClientLink* m_client = nullptr;

    CClientUserManager m_users;
    TableStates m_tables;
    IUserItem* m_ownUser = nullptr;
    UserMaskContext m_mask;

    RoomState m_state = ROOM_CREATED;
    WORD m_serverType = 0;
    BYTE m_ruleByte = 0;
    BYTE m_gridRule = 0;
    bool m_gridReady = false;
    std::vector<BYTE> m_columns;

    WORD m_pendingTable = kNoTable;
    WORD m_pendingChair = kNoChair;
    WORD m_lastFoundTable = kNoTable;
    bool m_sitToLookOn = false;
    WORD m_launched = 0;
    bool m_chatFlood = false;
    DWORD m_challengeState = 0;
    DWORD m_lastAddress = 0;
    WORD m_lastPort = 0;
    ProxySettings m_lastProxy;

    IRoomBankItemsView* m_bankItems = nullptr;
    // The password digest of the last transfer check, for its confirmation.
    std::u16string m_transferDigest;
    std::array<std::optional<ItemKind>, kPropertyKindSlots> m_propertyKinds;
    std::array<std::optional<ItemKind>, kGiftKindSlots> m_giftKinds;
    std::array<std::optional<BagEntry>, kBagSlots> m_bag;
    std::u16string m_itemMessage;
    WORD m_queueCount = 0;
    ULONGLONG m_counterTotal = 0;

    IRoomPeopleView* m_people = nullptr;
    WhisperPool m_conversations;
};
