/*
 * Runs one game room over its server connection: it logs on, follows the users and tables the
 * server reports, and turns the player's clicks into seat requests. Messages enter at
 * OnServerMessage, are split by main and sub command, and change the user manager, the table grid
 * and the session's own fields; the view and the game client are then told. m_state decides what
 * is allowed, since sitting, joining and resending rules need ROOM_SERVING. A seat request is
 * remembered in m_pendingTable and m_pendingChair until the server answers. SetSocket and
 * BindSinks must come before ConnectRoomServer.
 */
#include "RoomSession.h"

#include "ByteOrder.h"
#include "CheckedFormat.h"
#include "ServerOption.h"
#include "WireBytes.h"

#include "ChannelRecords.h"
#include "GameClientLink.h"
#include "RoomCommands.h"
#include "RoomRequests.h"
#include "RoomSessionView.h"

namespace {

// Values of a user record's cbRelation: a friend's arrival is announced, and chat lines from an
// unwelcome user are dropped.
constexpr BYTE kFriend = 1;
constexpr BYTE kUnwelcome = 2;
// Tested in the server type; without it onChallengeState refuses its message.
constexpr WORD kChallengeRoomBit = 0x20;

// The nickname goes in as an argument and never as part of the format, so a percent sign in a name
// isn't read as a format code.
std::u16string formatWithName(const std::u16string& format, const char16_t* builtIn, const WCHAR* name, size_t cut)
{
    const std::u16string nickname(wire::fieldText(name, cut));
    return FormatWithFallback(format, builtIn, {nickname}).str();
}

// The copy of a checked column list that the room keeps for the game client
// and the find dialog: the whole message up to 1154 bytes; a longer one is
// cut after its 32nd record and counts those, as they take no more.
std::vector<BYTE> keptColumns(const BYTE* data, WORD size)
{
    if (size <= kColumnsMessageMax)
        return std::vector<BYTE>(data, data + size);
    std::vector<BYTE> kept(data, data + kColumnsMessageMax);
    // The count has to agree with the bytes kept: (1154 - 2) / 36 is exactly 32, so the cut falls
    // between two records.
    WriteU16(kept.data(), 0, WORD((kColumnsMessageMax - 2) / kListColumnSize));
    return kept;
}

} // namespace

RoomSession::RoomSession(IRoomSessionView& view, RoomSessionContext context)
    : m_view(view), m_context(std::move(context))
{
    // Read from m_context because the parameter has already been moved from. The mask is handed to
    // ReadUserRecord with each arriving user, so it must know the player's id and level before the
    // first record.
    m_mask.ownUserId = m_context.lobbyUser.userId;
    m_mask.ownAdminLevel = m_context.lobbyUser.adminLevel;
}

RoomSession::~RoomSession()
{
    // The callback set by BindSinks captures this session, so a table change after its end would
    // call into a destroyed object.
    m_tables.onChanged = nullptr;
}

void RoomSession::SetSocket(IClientSocket* socket)
{
    m_socket = socket;
}

// Needs SetSocket first: without a socket the answer is false, though the table callback and the
// user sink are already bound by then.
bool RoomSession::BindSinks()
{
    m_tables.onChanged = [this](WORD table) { m_view.RedrawTable(table); };
    if (!m_users.BindSink(static_cast<IUserManagerSink*>(this)))
        return false;
    return m_socket != nullptr && m_socket->BindSink(static_cast<IClientSocketSink*>(this));
}

void* RoomSession::QueryInterface(REFGUID iid, DWORD version)
{
    if (iid == IID_IClientSocketSink && IsVersionAccepted(version, VER_IClientSocketSink_Main))
        return static_cast<IClientSocketSink*>(this);
    if (iid == IID_IUserManagerSink && IsVersionAccepted(version, VER_IUserManagerSink_Main))
        return static_cast<IUserManagerSink*>(this);
    // The inner cast names which sink's IGameBase is returned, so a caller that asks again gets
    // the same pointer.
    if (iid == IID_IGameBase && IsVersionAccepted(version, VER_IGameBase_Main))
        return static_cast<IGameBase*>(static_cast<IClientSocketSink*>(this));
    return nullptr;
}

std::u16string RoomSession::text(const char16_t* key, const char16_t* builtIn) const
{
    if (m_context.text)
        return m_context.text(key, builtIn);
    return builtIn;
}

void RoomSession::showNotice(const std::u16string& message)
{
    m_view.ShowRoomMessage(message, kRoomBoxNotice);
}

// ---------------------------------------------------------------- connection

bool RoomSession::ConnectRoomServer(DWORD address, WORD port, const ProxySettings& proxy)
{
    // The state and the endpoint are stored before the socket is checked, because ReconnectRoom
    // repeats the last attempt from these fields. The proxy has to be applied before the
    // connection is opened.
    m_state = ROOM_CONNECTING;
    m_lastAddress = address;
    m_lastPort = port;
    m_lastProxy = proxy;
    if (m_socket == nullptr)
        return false;
    m_socket->ApplyProxy(proxy);
    return m_socket->ConnectIP(address, port);
}

// Drops the client and all users, then connects again to the last endpoint. False means only that
// there was no own user to reconnect for; true says that the attempt was made, not that it
// succeeded, which OnConnectResult reports later.
bool RoomSession::ReconnectRoom()
{
    stopClient();
    if (m_ownUser == nullptr)
        return false;
    // Must come before ResetRoomUsers, which removes the users and sets m_ownUser to null.
    m_ownUser->GetRecord()->wTableID = kNoTable;
    m_ownUser->GetRecord()->wChairID = kNoChair;
    m_state = ROOM_LINK_LOST;
    ResetRoomUsers();
    ConnectRoomServer(m_lastAddress, m_lastPort, m_lastProxy);
    return true;
}

void RoomSession::CloseSocket()
{
    if (m_socket)
        m_socket->Close(false);
}

// Success sends the logon at once and waits for the server's answer in ROOM_LOGGING_ON. A failure
// closes the wait window before the message box, shows an empty text when errorText is null, and
// removes the room last.
void RoomSession::OnConnectResult(int error, const WCHAR* errorText, IClientSocket*)
{
    if (error == 0) {
        SendRoomLogon(m_context.lobbyUser.passToken);
        m_state = ROOM_LOGGING_ON;
        return;
    }
    m_view.CloseWaitWindow();
    m_view.ShowRoomMessage(errorText ? std::u16string(errorText) : std::u16string(), kRoomBoxNotice);
    m_view.RemoveRoom();
}

void RoomSession::OnLinkClosed(IClientSocket*, bool closedByPeer)
{
    // Taken before the state is overwritten, because the end of this method treats a room that was
    // serving differently.
    const bool wasServing = m_state == ROOM_SERVING;
    stopClient();
    m_view.CloseWaitWindow();
    m_state = ROOM_LINK_LOST;
    bool reconnected = false;
    // A close by the server offers a reconnect; any other close is reported as a data failure and
    // offers none. Unless a reconnect is made, the users are cleared here, since ReconnectRoom
    // does that itself.
    if (closedByPeer) {
        const std::u16string lost = text(u"STR244", u"由于网络问题，您已经与服务器断开连接，请重新连接");
        m_view.ShowSystemLine(lost);
        if (m_view.ShowRoomMessage(lost, kRoomBoxQuestion) == kRoomMessageOk)
            reconnected = ReconnectRoom();
        else
            ResetRoomUsers();
    } else {
        m_view.ShowRoomMessage(text(u"STR245", u"由于网络数据包处理失败，网络中断了"), kRoomBoxNotice);
        ResetRoomUsers();
    }
    // A room lost while still logging on has nothing to show and is removed. One that was serving
    // stays open in ROOM_LINK_LOST, where a click on a chair asks about reconnecting.
    if (!wasServing && !reconnected)
        m_view.RemoveRoom();
}

// Empties the list, the user manager and the grid, in that order, and forgets the own user. Needed
// before a new logon, as the server's user records then fill the room again.
void RoomSession::ResetRoomUsers()
{
    m_view.UserListClear();
    m_users.RemoveAllUsers();
    m_users.ClearAll();
    // The chairs still hold pointers to the removed users, so this loop only compares them with
    // null and doesn't read through them. It covers kMaxTableChairs, not just the chairs the room
    // uses.
    for (WORD table = 0; table < m_tables.CountTables(); ++table)
        for (WORD chair = 0; chair < kMaxTableChairs; ++chair)
            if (m_tables.GetChairUser(table, chair) != nullptr)
                m_tables.SetChairUser(table, chair, nullptr);
    m_ownUser = nullptr;
}

// ---------------------------------------------------------------- dispatch

bool RoomSession::OnServerMessage(DWORD command, const void* raw, WORD size, IClientSocket*)
{
    const BYTE* data = static_cast<const BYTE*>(raw);
    const WORD sub = SubCommandOf(command);
    // Main and sub commands the room doesn't know are accepted with true; false is kept for
    // messages that are malformed or refused.
    switch (MainCommandOf(command)) {
    case MDM_ROOM_LOGON:
        return onLogonMessage(sub, data, size);
    case MDM_ROOM_USER:
        return onUserMessage(sub, data, size);
    case MDM_ROOM_INFO:
        return onInfoMessage(sub, data, size);
    case MDM_ROOM_STATUS:
        return onTableStatus(sub, data, size);
    case MDM_ROOM_SYSTEM:
        return onSystemMessage(sub, data, size);
    case MDM_ROOM_ONLINE:
        return onOnlineCounts(sub, data, size);
    case MDM_GAME:
    case MDM_GAME_FRAME:
        // Game traffic isn't interpreted here. With no client link it is accepted and dropped,
        // otherwise the client's answer is returned.
        return m_client == nullptr || m_client->RelayGameMessage(command, data, size);
    case MDM_GAME_ITEMS:
        return onItemsMessage(command, data, size);
    default:
        return true;
    }
}

bool RoomSession::onLogonMessage(WORD sub, const BYTE* data, WORD size)
{
    switch (sub) {
    case SUB_ROOM_LOGON_SUCCESS:
        m_state = ROOM_LOGON_ACCEPTED;
        // The bank amount is read only when the message carries it.
        if (size >= 16)
            m_context.lobbyUser.bankAmount = ReadI64(data, 8);
        // Sent as soon as the logon is accepted, before the server's room information and user
        // list have been waited for.
        Send(MDM_GAME_ITEMS, SUB_ITEMS_LOGON_ACCEPTED, BuildUserIdRecord(m_context.lobbyUser.userId));
        return true;
    case SUB_ROOM_LOGON_FAILURE: {
        RoomLogonFailure failure;
        if (!ReadRoomLogonFailure(data, size, failure))
            return false;
        m_view.CloseWaitWindow();
        // The link is closed and the state set before the notice, so the room is already offline
        // while the box is open. A bare 4-byte failure carries no text and removes the room
        // without a box.
        CloseSocket();
        m_state = ROOM_LINK_LOST;
        if (size > 4) {
            showNotice(failure.text);
            if (failure.code == 100)
                m_view.OpenMatchSignUp();
        }
        m_view.RemoveRoom();
        return true;
    }
    case SUB_ROOM_LOGON_FINISH:
        m_view.SetGridShowUsers(true);
        m_view.CloseWaitWindow();
        m_view.ShowRoom();
        // Set only at the end of the logon: users who were in the room beforehand arrive earlier,
        // and onUserCome announces friends only while serving.
        m_state = ROOM_SERVING;
        SendTableRule();
        // The server may report the player as already seated, as after a dropped game; the client
        // is then started without a click.
        if (m_ownUser != nullptr && m_ownUser->GetRecord()->wTableID != kNoTable && m_client != nullptr)
            m_launched = m_client->LaunchGameClient();
        // Tells the server that no client is running, which holds when the player has no table or
        // when the launch returned 0.
        if (m_launched == 0)
            Send(MDM_GAME_ITEMS, SUB_ITEMS_NO_CLIENT, BuildUserIdRecord(m_context.lobbyUser.userId));
        return true;
    default:
        return true;
    }
}

bool RoomSession::onUserMessage(WORD sub, const BYTE* data, WORD size)
{
    switch (sub) {
    case SUB_USER_COME:
        return onUserCome(data, size);
    case SUB_USER_STATUS:
        return onUserStatus(data, size);
    case SUB_USER_SCORE:
        return onUserScore(data, size);
    case SUB_USER_SIT_FAILED:
        return onSitFailed(data, size);
    case SUB_USER_RIGHT_NOTICE:
        return size == kUserRightNoticeSize;
    case SUB_USER_STOP_CLIENT:
        // In rooms with table face 1 the server's stop is ignored and the client keeps running.
        if (m_tables.TableFace() != 1)
            stopClient();
        return true;
    case SUB_USER_TWO_NOTICES: {
        TwoNotices notices;
        if (!ReadTwoNotices(data, size, notices))
            return false;
        m_view.ShowPlainMessage(notices.first);
        m_view.ShowPlainMessage(notices.second);
        return true;
    }
    case SUB_USER_OPERATE_RESULT:
        return onOperationResult(data, size);
    case SUB_USER_CAPTAIN: {
        CaptainNotice notice;
        if (!ReadCaptainNotice(data, size, notice))
            return true;
        m_challengeState = 1;
        m_view.ShowColouredText(notice.text, 0);
        // When the captain is this player, the local record gets the captain's order and right bit
        // 0x20 at once, without waiting for a new user record.
        if (notice.userId == m_context.lobbyUser.userId && m_ownUser != nullptr) {
            m_ownUser->GetRecord()->cbMasterOrder = 1;
            m_ownUser->GetRecord()->dwMasterRight |= 0x20;
        }
        return true;
    }
    case SUB_USER_MESSAGE_BOX:
        showNotice(ReadTrailingText(data, size, 0));
        return true;
    case SUB_USER_CHALLENGE_STATE:
        return onChallengeState(data, size);
    case SUB_USER_PRIZE_LIST: {
        std::u16string lines;
        // Records with winner id 0 add nothing to the text; the others give one line each with all
        // ten values.
        for (const BossPrize& prize : ReadBossPrizes(data, size)) {
            if (prize.winnerId == 0)
                continue;
            CString line;
            line.Format(u"打BOSS胜利，奖品如下\n：userid:%ld --", static_cast<LONG>(prize.winnerId));
            lines += line.str();
            for (DWORD value : prize.prizes) {
                CString text;
                text.Format(u"%ld, ", static_cast<LONG>(value));
                lines += text.str();
            }
            lines += u"\n";
        }
        m_view.ShowColouredText(lines, 0);
        return true;
    }
    case SUB_USER_CHAT:
        return onChatLine(data, size);
    case SUB_USER_WHISPER:
        return onWhisper(data, size);
    case SUB_USER_BANK_RESULT:
        return onBankResult(data, size);
    case SUB_USER_BANK_RECORDS:
        return onBankRecords(data, size);
    case SUB_USER_INVITE:
        return onInvitation(data, size);
    default:
        // Invitations and notices that this room does not show yet are
        // accepted.
        return true;
    }
}

bool RoomSession::onUserCome(const BYTE* data, WORD size)
{
    tagUserData record;
    if (!ReadUserRecord(data, size, m_mask, record))
        return false;
    IUserItem* user = m_users.FindByUserId(record.dwUserID);
    if (user != nullptr) {
        NotifyUserChanged(user);
    } else {
        // The local companion store overrides the relation in the record; a negative answer means
        // it has none, and the record's value stays.
        const int relation = m_view.LookupCompanionRelation(record.dwGameID);
        if (relation >= 0)
            record.cbRelation = static_cast<BYTE>(relation);
        user = m_users.AddUser(record);
        if (user == nullptr)
            return true;
    }
    tagUserData& stored = *user->GetRecord();
    if (stored.dwUserID == m_context.lobbyUser.userId) {
        // The own record shows the bank amount from the logon answer, not the one that came with
        // the user record.
        stored.lBankAmount = m_context.lobbyUser.bankAmount;
        m_ownUser = user;
        // A master right above 1 lifts the room's grid rule for this player: list rows refresh
        // again and a click on an empty chair sits there instead of joining any table.
        if (stored.dwMasterRight > 1)
            m_gridRule = 0;
    }
    // Seats the user only when the table exists and the chair is free, so a later record can't
    // push out somebody already there. A looker-on shares a chair number with a player and must
    // not occupy the chair.
    if (stored.cbUserStatus >= US_SIT && stored.cbUserStatus != US_LOOKON
        && m_tables.GetStateBlock(stored.wTableID) != nullptr
        && m_tables.GetChairUser(stored.wTableID, stored.wChairID) == nullptr)
        m_tables.SetChairUser(stored.wTableID, stored.wChairID, user);
    if (!m_mask.antiCheat && m_state == ROOM_SERVING && stored.cbRelation == kFriend)
        m_view.ShowSystemLine(
            formatWithName(text(u"STR135", u"你的好友“%s”进来了"), u"你的好友“%s”进来了", stored.szNickname, 32));
    m_view.RepaintTitle();
    m_view.UpdateServerOnline(static_cast<DWORD>(m_users.GetUserCount()));
    m_view.RequestUserFace(stored.dwUserID);
    return true;
}

// Moves a user between seats in a fixed order: the client is stopped if the player leaves a table,
// the old chair is freed, the record updated, the new chair filled, the client told, and last the
// client start rules run. The old seat and status are copied first, because record refers to the
// live data that ApplyUserStatus changes.
bool RoomSession::onUserStatus(const BYTE* data, WORD size)
{
    UserStatusNotice notice;
    if (!ReadUserStatusNotice(data, size, notice))
        return false;
    IUserItem* user = m_users.FindByUserId(notice.userId);
    if (user == nullptr)
        return true;
    tagUserData& record = *user->GetRecord();
    const WORD oldTable = record.wTableID;
    const WORD oldChair = record.wChairID;
    const BYTE oldStatus = record.cbUserStatus;
    const tagUserStatus& now = notice.status;
    const bool own = user == m_ownUser;
    const WORD face = m_tables.TableFace();

    // Covers only the player's own move in a start-on-request room with face 2 or 3. Going from
    // table 3 to table 5 stops the client; going from chair 0 to chair 2 of table 3 restarts it.
    // Coming from no table does neither.
    if (own && m_context.startOnRequest && (face == 2 || face == 3) && oldTable != kNoTable) {
        if (now.wTableID != oldTable && now.wTableID != kNoTable && now.wChairID != kNoChair && oldChair != kNoChair) {
            stopClient();
        } else if (now.wTableID == oldTable && now.wChairID != oldChair && now.wChairID != kNoChair
                   && oldChair != kNoChair) {
            stopClient();
            launchClient();
        }
    }

    const bool seatChanged = now.wTableID != oldTable || now.wChairID != oldChair;
    // The chair is emptied only if it still holds this user; somebody else may have been placed
    // there meanwhile, and a looker-on was never in it.
    if (oldTable != kNoTable && seatChanged && oldStatus != US_LOOKON
        && m_tables.GetChairUser(oldTable, oldChair) == user) {
        m_tables.SetChairUser(oldTable, oldChair, nullptr);
        if (now.wChairID == 1)
            m_view.SetStartButton(kNoTable, kNoChair);
    }

    const WORD myTable = own ? oldTable : ownTable();
    if (now.cbUserStatus == US_NULL) {
        // The client has to hear of a departure from its table while the record can still be read,
        // since RemoveUser below ends the use of it.
        if (myTable != kNoTable && myTable == oldTable && m_client != nullptr)
            m_client->SendUserStatus(notice.userId, record.wNetDelay, US_NULL, face);
        if (own)
            m_ownUser = nullptr;
        // Every chair that points to the user is cleared before the user is removed, so the grid
        // is left with no stale pointer.
        m_tables.ClearUserEverywhere(user);
        m_users.RemoveUser(user);
        m_view.RepaintTitle();
        m_view.UpdateServerOnline(static_cast<DWORD>(m_users.GetUserCount()));
        return true;
    }

    // From here on the record and ownTable() give the new seat; the old one survives only in the
    // copies.
    m_users.ApplyUserStatus(user, now);
    if (now.wTableID != kNoTable && seatChanged) {
        if (now.cbUserStatus != US_LOOKON)
            m_tables.SetChairUser(now.wTableID, now.wChairID, user);
        // A user who joins the player's table is described to the client first, so that the status
        // sent below refers to somebody it knows.
        if (!own && ownTable() == now.wTableID && ownTable() != kNoTable && m_client != nullptr)
            m_client->SendUserInfo(user);
    } else if (now.wTableID != kNoTable) {
        m_view.RedrawTable(now.wTableID);
    }
    const WORD mine = ownTable();
    // Both tables are tested so that the client hears of arrivals and departures alike: with the
    // player at table 5, a user going from 5 to no table matches through oldTable.
    if (m_client != nullptr && (own || (mine != kNoTable && (mine == now.wTableID || mine == oldTable))))
        m_client->SendUserStatus(notice.userId, now.wNetDelay, now.cbUserStatus, face);

    if (own) {
        // The server has confirmed the requested seat, so a new request may be made. A status for
        // a different seat leaves the request pending.
        if (now.wTableID == m_pendingTable && now.wChairID == m_pendingChair) {
            m_pendingTable = kNoTable;
            m_pendingChair = kNoChair;
        }
        applyClientStartRules(oldTable, oldChair, oldStatus, now);
    }
    return true;
}

// Decides whether the player's own new seat starts the client. Without start-on-request, or for
// kAlwaysRestartKind, each new seat restarts it. With face 1 a new seat launches it without a stop
// before. In the remaining rooms only a change from free to looking on does, and players wait for
// the server's start message.
void RoomSession::applyClientStartRules(WORD oldTable, WORD oldChair, BYTE oldStatus, const tagUserStatus& now)
{
    const bool seatChanged = now.wTableID != oldTable || now.wChairID != oldChair;
    const WORD face = m_tables.TableFace();
    if (!m_context.startOnRequest || m_context.kindId == kAlwaysRestartKind) {
        if (now.wTableID != kNoTable && seatChanged) {
            stopClient();
            launchClient();
        }
    } else if (face == 1) {
        if (now.wTableID != kNoTable && seatChanged)
            launchClient();
    } else if (oldStatus == US_FREE && now.cbUserStatus == US_LOOKON) {
        launchClient();
    }
}

void RoomSession::launchClient()
{
    if (m_client != nullptr)
        m_client->LaunchGameClient();
}

// Clearing m_launched matters beyond the stop: the next start message may launch the client again
// only when it isn't 1, and the end of a logon reports "no client" only when it is 0.
void RoomSession::stopClient()
{
    m_view.HideStartButton();
    if (m_client != nullptr)
        m_client->StopGameClient();
    m_launched = 0;
}

bool RoomSession::onUserScore(const BYTE* data, WORD size)
{
    UserScoreNotice notice;
    if (!ReadUserScoreNotice(data, size, notice))
        return false;
    IUserItem* user = m_users.FindByUserId(notice.userId);
    if (user == nullptr)
        return true;
    const bool own = user == m_ownUser;
    // In an anti-cheat room other users' scores are dropped, so neither the list nor the client
    // learns them.
    if (m_mask.antiCheat && !own)
        return true;
    m_users.ApplyUserScore(user, &notice.score);
    // Only the player's own notice speaks of the player's bank amount.
    if (own)
        ownScoreNoticed(notice.bankAmount);
    const WORD mine = ownTable();
    // The client is told only about users of the player's own table, the player included.
    if (mine != kNoTable && user->GetRecord()->wTableID == mine) {
        if (m_client != nullptr)
            m_client->SendUserScore(notice);
    }
    return true;
}

void RoomSession::ownRecordChanged()
{
    if (m_ownUser == nullptr)
        return;
    // The frame's information block shows the logged-on player's record.
    const tagUserData& own = *m_ownUser->GetRecord();
    // Copied into the lobby user before the repaint, as the panel would otherwise show the old
    // amounts.
    m_context.lobbyUser.gameCoins = own.score.lGameCoins;
    m_context.lobbyUser.charmValue = own.dwGiftValue;
    m_view.RepaintUserPanel();
}

// Undoes what SitDown did before the server answered: the chair is freed if the player is still in
// it, the start button reset and the pending seat forgotten. A queue room never had a local seat,
// because the server picks it, so there only the reason is shown.
bool RoomSession::onSitFailed(const BYTE* data, WORD size)
{
    if (!IsQueueRoom()) {
        if (m_ownUser != nullptr && m_tables.GetChairUser(m_pendingTable, m_pendingChair) == m_ownUser) {
            m_ownUser->StoreStatus({m_pendingTable, m_pendingChair, 0, US_FREE});
            m_tables.SetChairUser(m_pendingTable, m_pendingChair, nullptr);
        }
        m_view.SetStartButton(kNoTable, kNoChair);
        m_pendingTable = kNoTable;
        m_pendingChair = kNoChair;
        m_view.HideStartButton();
        // A stored password may be the cause of the refusal. CanSitDown asks only while none is
        // stored, so without this the same one would be sent again for each locked table.
        if (m_context.serverOption.m_bPassword) {
            m_context.serverOption.m_szPassword[0] = 0;
            m_context.serverOption.m_bPassword = false;
        }
    }
    showNotice(ReadTrailingText(data, size, 0));
    return true;
}

bool RoomSession::onOperationResult(const BYTE* data, WORD size)
{
    OperationResult result;
    if (!ReadOperationResult(data, size, result))
        return false;
    // The request code repeats the sub command of the request, which is how the answers to lock
    // and unlock are told apart. The lock state follows the server's success and not the sending.
    if (result.result == 0 && result.requestCode == SUB_USER_LOCK_MACHINE)
        m_context.lobbyUser.lockState = 1;
    if (result.result == 0 && result.requestCode == SUB_USER_UNLOCK_MACHINE)
        m_context.lobbyUser.lockState = 0;
    if (!result.text.empty())
        showNotice(result.text);
    else
        showNotice(text(u"STR139", u"操作失败，请稍后重试。"));
    return true;
}

// A line that is too short, or whose sender or target has left the room, is accepted and dropped,
// because there is no name to show it under. The player's own lines are shown whatever relation
// the record holds.
bool RoomSession::onChatLine(const BYTE* data, WORD size)
{
    ChatLine line;
    if (!ReadChatLine(data, size, line))
        return true;
    IUserItem* sender = m_users.FindByUserId(line.senderId);
    if (sender == nullptr)
        return true;
    if (sender != m_ownUser && sender->GetRecord()->cbRelation == kUnwelcome)
        return true;
    const std::u16string senderName(wire::fieldText(sender->GetNickname(), 32));
    if (line.targetId != 0) {
        IUserItem* target = m_users.FindByUserId(line.targetId);
        if (target == nullptr)
            return true;
        m_view.ShowWhisperLine(senderName, std::u16string(wire::fieldText(target->GetNickname(), 32)), line.text,
                               line.colour);
    } else {
        m_view.ShowChatLine(senderName, line.text, line.colour);
    }
    return true;
}

bool RoomSession::onChallengeState(const BYTE* data, WORD size)
{
    DWORD state = 0;
    // The server type comes with SUB_INFO_SERVER, so this message is refused until that one has
    // been read.
    if ((m_serverType & kChallengeRoomBit) == 0 || !ReadChallengeState(data, size, state))
        return false;
    m_challengeState = state;
    switch (m_challengeState) {
    case 0:
        m_view.ShowColouredText(u"游戏房间状态为[未开启]", 0);
        if (m_view.ShowRoomMessage(u"成为队长需要消耗道具跟一定数量的金币，你确定要进入吗", kRoomBoxOkCancel)
            != kRoomMessageOk) {
            // Declining the entry leaves the room altogether: the link, the client and then the
            // room go, and false ends the handling of the message.
            CloseSocket();
            stopClient();
            m_view.RemoveRoom();
            return false;
        }
        if (m_ownUser != nullptr)
            Send(MDM_ROOM_USER, SUB_USER_CHALLENGE_ANSWER, BuildUserIdRecord(m_ownUser->GetUserId()));
        return true;
    case 1:
        m_view.ShowColouredText(u"游戏房间状态更改为[等待中]", 0);
        return true;
    case 2:
        m_view.ShowColouredText(u"游戏状态为[挑战中]", 0);
        return true;
    default:
        return true;
    }
}

bool RoomSession::onInfoMessage(WORD sub, const BYTE* data, WORD size)
{
    switch (sub) {
    case SUB_INFO_SERVER: {
        RoomServerInfo info;
        if (!ReadRoomServerInfo(data, size, info))
            return false;
        m_serverType = info.serverType;
        m_ruleByte = info.ruleByte;
        // Must be known before the first user record or score arrives, as both are handled by this
        // flag.
        m_mask.antiCheat = info.antiCheat != 0;
        // A working copy of the rule: onUserCome may reset it to 0 for a privileged player, while
        // m_ruleByte keeps the server's value.
        m_gridRule = info.ruleByte;
        m_view.SetUserListRoom(info);
        // Nothing works without the grid, so a failure closes the link first, may ask for a
        // download, and removes the room.
        if (!m_view.CreateTableGrid(info)) {
            CloseSocket();
            m_view.CloseWaitWindow();
            if (m_view.ShowRoomMessage(text(u"STR134", u"游戏房间出现未知错误，请检查资源文件，或者重新下载？"),
                                       kRoomBoxAskDownload)
                == kRoomMessageOk)
                m_view.RequestClientDownload();
            m_view.RemoveRoom();
            return false;
        }
        m_gridReady = true;
        return true;
    }
    case SUB_INFO_COLUMNS:
        if (!CheckColumnsMessage(data, size))
            return false;
        m_columns = keptColumns(data, size);
        // The view gets the kept copy, which may be shorter than the message, so its size is taken
        // from the copy as well.
        m_view.SetUserColumns(m_columns.data(), WORD(m_columns.size()));
        return true;
    case SUB_INFO_FINISH:
        m_view.ShowRoom();
        m_state = ROOM_INFO_COMPLETE;
        return true;
    default:
        return true;
    }
}

bool RoomSession::onTableStatus(WORD sub, const BYTE* data, WORD size)
{
    switch (sub) {
    case SUB_STATUS_TABLE_LIST: {
        std::vector<TableFlags> tables;
        if (!ReadTableStatusList(data, size, tables))
            return false;
        // The message and the grid may disagree on the number of tables; only those both have are
        // set.
        for (WORD i = 0; i < tables.size() && i < m_tables.CountTables(); ++i) {
            m_tables.SetLocked(i, tables[i].locked);
            m_tables.SetPlaying(i, tables[i].playing);
        }
        return true;
    }
    case SUB_STATUS_TABLE: {
        TableStatusNotice notice;
        if (!ReadTableStatus(data, size, notice))
            return false;
        if (notice.table >= m_tables.CountTables())
            return true;
        // A single table flag stands for all its players, so each seated user's status is
        // rewritten to playing or ready. Offline users keep theirs, as the flag says nothing about
        // their connection.
        const BYTE status = notice.flags.playing ? US_PLAY : US_READY;
        for (WORD chair = 0; chair < kMaxTableChairs; ++chair) {
            IUserItem* user = m_tables.GetChairUser(notice.table, chair);
            if (user == nullptr)
                continue;
            tagUserData& record = *user->GetRecord();
            if (record.cbUserStatus == US_OFFLINE || record.cbUserStatus == US_LOOKON)
                continue;
            record.cbUserStatus = status;
            if ((m_gridRule & 1) == 0)
                NotifyUserChanged(user);
        }
        m_tables.SetLocked(notice.table, notice.flags.locked);
        m_tables.SetPlaying(notice.table, notice.flags.playing);
        // Sent after the records and flags are updated, and only for the player's own table.
        if (notice.table == ownTable() && m_client != nullptr)
            m_client->SendGameStarted(notice.flags.playing);
        return true;
    }
    case SUB_STATUS_TABLE_EXTRA:
        // Only the size is checked; the content isn't used.
        return size >= 82;
    default:
        return true;
    }
}

bool RoomSession::onSystemMessage(WORD sub, const BYTE* data, WORD size)
{
    if (sub != SUB_SYSTEM_MESSAGE)
        return true;
    RoomSystemMessage message;
    if (!ReadRoomSystemMessage(data, size, message))
        return false;
    // This flag excludes the others: a message that carries it never closes anything or opens a
    // box.
    if (message.flags & SMT_COLOURED_LINE) {
        m_view.ShowMessageText(message.text, 0x00FFFF);
        return true;
    }
    // The link and client go before any text is shown, so the room is already shut while a box
    // waits. ROOM_CONNECTING, unlike ROOM_LINK_LOST, keeps a click on a chair from offering a
    // reconnect.
    if (message.flags & (SMT_CLOSE_ROOM | SMT_CLOSE_LINK)) {
        m_view.CloseWaitWindow();
        CloseSocket();
        stopClient();
        m_state = ROOM_CONNECTING;
    }
    if (message.flags & SMT_CHAT_LINE)
        m_view.ShowSystemLine(message.text);
    if (message.flags & SMT_MESSAGE_BOX)
        showNotice(message.text);
    // The remaining flags combine, so one message can write a chat line, open a box and then
    // remove the room. Removal has to be last because the texts are shown through the view.
    if (message.flags & SMT_CLOSE_ROOM)
        m_view.RemoveRoom();
    return true;
}

bool RoomSession::onOnlineCounts(WORD sub, const BYTE* data, WORD size)
{
    if (sub != SUB_ONLINE_COUNTS)
        return true;
    std::vector<OnlineCount> counts;
    if (!ReadOnlineCounts(data, size, counts))
        return false;
    DWORD total = 0;
    for (const OnlineCount& count : counts) {
        m_view.UpdateKindOnline(count.kindId, count.count);
        total += count.count;
    }
    m_view.UpdateTotalOnline(total);
    return true;
}

bool RoomSession::onItemsMessage(DWORD command, const BYTE* data, WORD size)
{
    const WORD sub = SubCommandOf(command);
    if (sub == SUB_ITEMS_START_GAME) {
        if (size > 5120)
            return false;
        const WORD face = m_tables.TableFace();
        // Face 1, and face 2 without start-on-request, are left out because applyClientStartRules
        // launches the client there when the seat is taken. A client recorded as running isn't
        // started twice.
        if (face != 1 && !(!m_context.startOnRequest && face == 2) && m_launched != 1 && m_client != nullptr)
            m_launched = m_client->LaunchGameClient();
        return true;
    }
    // What the game client cannot be given is refused before the room acts
    // on it, so that a refused message changes nothing.
    if (size > kChannelGameMessageMax)
        return false;
    // onItemRecord can clear this to keep a record from the client; such a message still counts as
    // handled. Its false refuses the message.
    bool relay = true;
    if (!onItemRecord(sub, data, size, relay))
        return false;
    if (!relay)
        return true;
    return m_client == nullptr || m_client->RelayGameMessage(command, data, size);
}

// ---------------------------------------------------------------- user model

void RoomSession::NotifyUserAdded(IUserItem* user)
{
    m_view.UserListAdd(user);
}

void RoomSession::NotifyUserChanged(IUserItem* user)
{
    // While bit 0 of the grid rule is set, list rows aren't refreshed, so status changes of others
    // stay out of the list. Arrivals and departures still show.
    if ((m_gridRule & 1) == 0)
        m_view.UserListRefresh(user);
}

void RoomSession::NotifyUserRemoved(IUserItem* user)
{
    m_view.UserListRemove(user);
}

// ---------------------------------------------------------------- seats

WORD RoomSession::ownTable() const
{
    return m_ownUser ? m_ownUser->GetRecord()->wTableID : kNoTable;
}

BYTE RoomSession::ownStatus() const
{
    return m_ownUser ? m_ownUser->GetRecord()->cbUserStatus : BYTE(US_NULL);
}

bool RoomSession::ownSeatIs(WORD table, WORD chair) const
{
    return m_ownUser && m_ownUser->GetRecord()->wTableID == table && m_ownUser->GetRecord()->wChairID == chair;
}

// Holds all the conditions for a seat or a look-on. With showMessages it explains refusals, asks
// for a table password and may send the rule; without it, it is a silent probe for findFreeSeat
// that changes nothing.
bool RoomSession::CanSitDown(WORD table, WORD chair, bool lookOn, bool showMessages)
{
    if (table >= m_tables.CountTables() || chair >= m_tables.CountChairs() || m_state != ROOM_SERVING)
        return false;
    if (m_ownUser == nullptr)
        return false;
    // An earlier request is still unanswered. It is given up here together with the chair filled
    // for it, so this click fails but the next one isn't blocked.
    if ((m_pendingTable != kNoTable || m_pendingChair != kNoChair) && showMessages) {
        m_tables.SetChairUser(m_pendingTable, m_pendingChair, nullptr);
        showNotice(text(u"STR124", u"对不起，您的操作过快，请稍后再试。"));
        m_pendingTable = kNoTable;
        m_pendingChair = kNoChair;
        return false;
    }
    if (!lookOn && m_tables.GetChairUser(table, chair) != nullptr)
        return false;
    if (ownStatus() == US_PLAY) {
        if (showMessages)
            showNotice(text(u"STR125", u"你正在游戏中，暂时不能换位置，请先结束游戏！"));
        return false;
    }
    const bool playing = m_tables.IsPlaying(table);
    // A running table can be joined only as a looker-on, unless m_sitToLookOn lets the seat
    // request through.
    if (playing && !lookOn && !m_sitToLookOn) {
        if (showMessages)
            showNotice(text(u"STR126", u"此游戏桌已经开始游戏了，暂时不能加入！"));
        return false;
    }
    // A table that isn't playing can be watched only with a master right; the refusal is silent.
    if (!playing && lookOn && m_ownUser->GetRecord()->dwMasterRight == 0)
        return false;
    CServerOption& option = m_context.serverOption;
    // The password is asked for once, stored, and sent with the table rule ahead of the seat
    // request. It stays in force for later tables until it is cleared or a seat is refused.
    // Cancelling the question ends the attempt.
    if (m_tables.IsLocked(table) && !option.m_bPassword && showMessages) {
        std::u16string password;
        if (!m_view.AskTablePassword(password))
            return false;
        wire::copyToField(option.m_szPassword, kTablePasswordSize, password);
        option.m_bPassword = true;
        SendTableRule();
    }
    if (lookOn)
        return true;
    // The player's limits are checked against each other user at the table, and the first one who
    // breaks them refuses the seat and is named in the notice. Lookers-on return above, since they
    // don't play with anybody.
    for (WORD seat = 0; seat < m_tables.CountChairs() && seat < kMaxTableChairs; ++seat) {
        IUserItem* user = m_tables.GetChairUser(table, seat);
        if (user == nullptr || user == m_ownUser)
            continue;
        const SeatRefusal refusal = CheckSeatLimits(m_context.limits, *user);
        if (refusal) {
            if (showMessages)
                showNotice(formatWithName(text(refusal.key, refusal.builtIn), refusal.builtIn, user->GetNickname(), 32));
            return false;
        }
    }
    return true;
}

// Takes the seat on screen before the server has agreed: the request goes out and the chair is
// filled at once. onUserStatus confirms it and onSitFailed takes it back, both by way of the
// pending seat, which therefore has to be set here.
bool RoomSession::SitDown(WORD table, WORD chair)
{
    if (table == kNoTable || chair == kNoChair)
        return false;
    if (!CanSitDown(table, chair, false, true))
        return false;
    if ((m_pendingTable != kNoTable || m_pendingChair != kNoChair)
        && m_tables.GetChairUser(m_pendingTable, m_pendingChair) == m_ownUser)
        m_tables.SetChairUser(m_pendingTable, m_pendingChair, nullptr);
    m_pendingTable = table;
    m_pendingChair = chair;
    m_lastFoundTable = kNoTable;
    m_view.ScrollToTable(table);
    m_view.SetStartButton(table, chair);
    const CServerOption& option = m_context.serverOption;
    SendSitRequest(table, chair,
                   option.m_bPassword ? wire::fieldText(option.m_szPassword, kTablePasswordSize) : std::u16string_view());
    m_tables.SetChairUser(table, chair, m_ownUser);
    // Limits how long the player may sit without being ready; OnTimer sends a stand-up if the
    // status is still US_SIT.
    m_view.StartTimer(kSeatCheckTimer, kSeatCheckMilliseconds);
    return true;
}

// Unlike SitDown, it fills no chair and starts no timer, because the chair belongs to the player
// being watched.
bool RoomSession::LookOn(WORD table, WORD chair)
{
    if (!CanSitDown(table, chair, true, true))
        return false;
    if ((m_pendingTable != kNoTable || m_pendingChair != kNoChair)
        && m_tables.GetChairUser(m_pendingTable, m_pendingChair) == m_ownUser)
        m_tables.SetChairUser(m_pendingTable, m_pendingChair, nullptr);
    m_pendingTable = table;
    m_pendingChair = chair;
    m_lastFoundTable = kNoTable;
    m_view.ScrollToTable(table);
    SendLookOnRequest(table, chair, {});
    return true;
}

void RoomSession::NotifyTableLeftClick(WORD table, WORD chair)
{
    if (m_state == ROOM_LINK_LOST && table != kNoTable && chair != kNoChair) {
        if (m_view.ShowRoomMessage(text(u"STR140", u"与游戏服务器的连接已经中断，是否重新连接？"), kRoomBoxAsk)
            == kRoomMessageOk)
            ReconnectRoom();
        else
            m_view.RemoveRoom();
        return;
    }
    if (m_state != ROOM_SERVING || table == kNoTable || chair == kNoChair)
        return;
    // A repeated click on the requested chair is ignored here; further on it would count as acting
    // too fast and cancel the request.
    if (table == m_pendingTable && chair == m_pendingChair)
        return;
    IUserItem* user = m_tables.GetChairUser(table, chair);
    if (user != nullptr) {
        // A click on the own chair stands up, but not during a game or while a request is open. On
        // somebody else's chair it looks on, unless the player is already watching from exactly
        // that seat.
        if (user == m_ownUser) {
            if (ownStatus() < US_PLAY && m_pendingTable == kNoTable && m_pendingChair == kNoChair) {
                m_lastFoundTable = kNoTable;
                m_view.SetStartButton(kNoTable, kNoChair);
                SendStandUp();
            }
        } else if (!ownSeatIs(table, chair)) {
            LookOn(table, chair);
        }
        return;
    }
    // With bit 0 of the rule players can't choose a place, so any empty chair leads to the
    // automatic search.
    if (m_gridRule & 1) {
        AutoJoinTable();
    } else if (m_tables.IsPlaying(table) && m_sitToLookOn) {
        LookOn(table, chair);
    } else {
        SitDown(table, chair);
    }
}

// Goes once round the tables from startTable and gives the first free chair that CanSitDown
// accepts. The outputs are written only when it returns true.
bool RoomSession::findFreeSeat(bool withEmptyTables, WORD startTable, WORD& foundTable, WORD& foundChair)
{
    const WORD count = m_tables.CountTables();
    const WORD chairs = m_tables.CountChairs();
    for (WORD step = 0; step < count; ++step) {
        // Wraps at the end: with 10 tables and a start of 8 the order is 8, 9, 0 and so on to 7.
        const WORD table = static_cast<WORD>((DWORD(startTable) + step) % count);
        if (table == ownTable() || m_tables.IsPlaying(table) || m_tables.IsLocked(table))
            continue;
        WORD freeChair = kNoChair;
        const int free = m_tables.CountFreeChairs(table, freeChair);
        const int viewChairs = m_tables.GetStateBlock(table)->wChairCount;
        if (free == 0)
            continue;
        const bool empty = free == viewChairs;
        // For a table with somebody at it the last test is true anyway, so one with 4 chairs and 3
        // free is considered. With all 4 free, withEmptyTables decides alone.
        bool asked = free == 1 || (free == 2 && chairs != 2) || (free < viewChairs);
        if (empty)
            asked = withEmptyTables;
        if (!asked)
            continue;
        if (CanSitDown(table, freeChair, false, false)) {
            foundTable = table;
            foundChair = freeChair;
            return true;
        }
    }
    return false;
}

void RoomSession::AutoJoinTable()
{
    if (m_state != ROOM_SERVING)
        return;
    // The open request is forgotten together with the notice, so the next try goes through.
    if (m_pendingTable != kNoTable || m_pendingChair != kNoChair) {
        showNotice(text(u"STR99", u"对不起，您的操作过快，请稍后再试。"));
        m_pendingTable = kNoTable;
        m_pendingChair = kNoChair;
        return;
    }
    if (ownStatus() == US_PLAY) {
        showNotice(text(u"STR100", u"你正在游戏中，不能换位置，请先结束游戏！"));
        return;
    }
    // In a queue room the server assigns the place, so the request names no table and no seat is
    // pending.
    if (IsQueueRoom()) {
        SendSitRequest(kNoTable, kNoChair, {});
        return;
    }
    // Also keeps the count from being 0 in the modulo below.
    if (m_tables.CountTables() == 0) {
        showNotice(text(u"STR101", u"找不到符号条件的游戏桌！"));
        return;
    }
    WORD table = kNoTable;
    WORD chair = kNoChair;
    // Continues after the table found last: with 10 tables, 4 leads to 5 and 9 back to 0.
    const WORD start = static_cast<WORD>(m_lastFoundTable == kNoTable ? 0 : (m_lastFoundTable + 1) % m_tables.CountTables());
    bool found = findFreeSeat(false, start, table, chair);
    m_lastFoundTable = found ? table : kNoTable;
    if (!found) {
        // Empty tables are a second choice, searched from table 0, so players are brought together
        // first.
        found = findFreeSeat(true, 0, table, chair);
        m_lastFoundTable = found ? table : kNoTable;
    }
    if (!found) {
        showNotice(text(u"STR101", u"找不到符号条件的游戏桌！"));
        return;
    }
    m_view.ScrollToTable(table);
    m_view.BlinkChair(table, chair);
    // SitDown clears m_lastFoundTable once its request goes out. Only when it refuses the seat
    // does the next search continue after this table.
    SitDown(table, chair);
}

void RoomSession::JoinQueue()
{
    SendSitRequest(kNoTable, kNoChair, {});
}

// Both timers are used as one-shots and are stopped when they fire. The seat check does nothing if
// the player has become ready, left or stood up since.
void RoomSession::OnTimer(UINT id)
{
    if (id == kSeatCheckTimer) {
        m_view.StopTimer(kSeatCheckTimer);
        if (m_ownUser != nullptr && ownStatus() == US_SIT) {
            SendStandUp();
            m_view.HideStartButton();
            m_view.SetStartButton(kNoTable, kNoChair);
        }
    } else if (id == kChatFloodTimer) {
        m_chatFlood = false;
        m_view.StopTimer(kChatFloodTimer);
    }
}

bool RoomSession::ConfirmLeaveRoom(const std::function<bool()>& askForceLeave)
{
    if (m_ownUser == nullptr || m_state != ROOM_SERVING || ownStatus() != US_PLAY)
        return true;
    const bool ok = askForceLeave();
    // The status is read again because the game may end while the question is open; a forced leave
    // is sent only if it is still running, and otherwise the answer is false.
    if (ok && ownStatus() == US_PLAY) {
        SendForceLeave();
        return true;
    }
    return false;
}

void RoomSession::ClearTablePassword()
{
    CServerOption& option = m_context.serverOption;
    if (!option.m_bPassword)
        return;
    option.m_szPassword[0] = 0;
    option.m_bPassword = false;
    // The server holds its own copy of the password, so it has to be told as well. With none in
    // force nothing is sent.
    SendTableRule();
}

bool RoomSession::ResendTableRule()
{
    if (m_state != ROOM_SERVING)
        return false;
    return SendTableRule();
}

// ---------------------------------------------------------------- requests

void RoomSession::Send(WORD main, WORD sub, const std::vector<BYTE>& data)
{
    Send(main, sub, data.data(), static_cast<WORD>(data.size()));
}

void RoomSession::Send(WORD main, WORD sub, const BYTE* data, WORD size)
{
    if (m_socket == nullptr)
        return;
    // An empty record goes out through the form without data, as the pointer of an empty vector
    // may be null.
    if (size == 0)
        m_socket->SendData(main, sub);
    else
        m_socket->SendData(main, sub, data, size);
}

void RoomSession::Send(WORD main, WORD sub)
{
    if (m_socket)
        m_socket->SendData(main, sub);
}

void RoomSession::SendRoomLogon(const std::u16string& passToken)
{
    // The fields are only views, so the token, which the caller owns, and the serial in m_context
    // must stay unchanged until BuildRoomLogonRequest has copied them.
    RoomLogonFields fields;
    fields.plazaVersion = m_context.plazaVersion;
    fields.userId = m_context.lobbyUser.userId;
    fields.passToken = wire::fieldText(passToken.c_str(), passToken.size() + 1);
    fields.machineSerial = m_context.machineSerial;
    Send(MDM_ROOM_LOGON, SUB_ROOM_LOGON_REQUEST, BuildRoomLogonRequest(fields));
}

void RoomSession::SendSitRequest(WORD table, WORD chair, std::u16string_view password)
{
    Send(MDM_ROOM_USER, SUB_USER_SIT_REQ, BuildSitRequest(table, chair, password));
}

void RoomSession::SendLookOnRequest(WORD table, WORD chair, std::u16string_view password)
{
    Send(MDM_ROOM_USER, SUB_USER_LOOKON_REQ, BuildSitRequest(table, chair, password));
}

void RoomSession::SendStandUp()
{
    Send(MDM_ROOM_USER, SUB_USER_STANDUP_REQ);
}

void RoomSession::SendForceLeave()
{
    Send(MDM_ROOM_USER, SUB_USER_LEFT_GAME_REQ);
}

// Sends the whole rule each time, limits and password together, so any single change replaces all
// that the server holds. The answer is true even without a socket.
bool RoomSession::SendTableRule()
{
    const SeatLimits& l = m_context.limits;
    const CServerOption& option = m_context.serverOption;
    TableRuleFields f;
    f.passwordInForce = option.m_bPassword;
    f.limitWin = l.limitWin;
    f.limitFlee = l.limitFlee;
    f.limitScore = l.limitScore;
    f.limitDelay = l.limitDelay;
    f.limitSameAddress = l.limitSameAddress;
    f.winRate = l.winRate;
    f.fleeRate = l.fleeRate;
    f.netDelay = l.netDelay;
    f.maxScore = l.maxScore;
    f.lessScore = l.lessScore;
    f.password = wire::fieldText(option.m_szPassword, kTablePasswordSize);
    Send(MDM_ROOM_USER, SUB_USER_TABLE_RULE, BuildTableRule(f));
    return true;
}

bool RoomSession::SendChatMessage(DWORD targetId, std::u16string_view line, COLORREF colour)
{
    // A line sent while the flag is set is refused and not queued. The flag is set with each line
    // and cleared by OnTimer, which allows one line per kChatFloodMilliseconds.
    if (m_chatFlood) {
        m_view.ShowColouredText(text(u"STR281", u"您说话速度太快了，请稍侯片刻....\n"), 0);
        return false;
    }
    m_view.StartTimer(kChatFloodTimer, kChatFloodMilliseconds);
    m_chatFlood = true;
    Send(MDM_ROOM_USER, SUB_USER_CHAT, BuildChatMessage(m_context.lobbyUser.userId, targetId, colour, line));
    return true;
}

// Lock and unlock carry the same record and differ only in the sub command; the lock state changes
// when onOperationResult gets the answer.
void RoomSession::SendMachineLock(std::u16string_view digest, std::u16string_view serial)
{
    Send(MDM_ROOM_USER, SUB_USER_LOCK_MACHINE, BuildMachineLockRequest(digest, serial));
}

void RoomSession::SendMachineUnlock(std::u16string_view digest, std::u16string_view serial)
{
    Send(MDM_ROOM_USER, SUB_USER_UNLOCK_MACHINE, BuildMachineLockRequest(digest, serial));
}
