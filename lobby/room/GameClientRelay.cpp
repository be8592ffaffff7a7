/*
 * Starts and stops the room's game-client process and carries the channel between the two. A
 * launch passes the name of a shared block on the command line; the client's ready message then
 * makes its window the sender's target, and the server information, the table's users, the finish
 * mark and the kept game messages follow in that order. While no target is set, game messages for
 * a seated player are kept for that replay. forgetClient resets the process handles, the target,
 * the watch and the block's client window together. A launch fails unless CreateTokenBlock has
 * mapped the block before it.
 */
#include "GameClientRelay.h"

#include <cstring>

#include <QSocketNotifier>

#include "ByteOrder.h"
#include "CString.h"
#include "LastError.h"
#include "ServerOption.h"
#include "SessionWindows.h"
#include "SharedMemory.h"
#include "WindowApi.h"
#include "WindowMessages.h"
#include "WindowOwner.h"
#include "WindowStyles.h"

#include "ChannelRecords.h"
#include "ProgramFileName.h"
#include "RoomCommands.h"
#include "RoomSession.h"
#include "UserItem.h"

namespace {

// The limit of each single wait, not of the whole stop: StopGameClient may wait this long after
// the close request and again after ending the process, so it can block its caller for about two
// seconds.
constexpr DWORD kStopWaitMilliseconds = 1000;
constexpr WORD kReplayBufferSize = 5136;

} // namespace

GameClientRelay::GameClientRelay(RoomSession& room, GameClientSetup setup)
    : m_room(room), m_setup(std::move(setup))
{
    // Read from m_setup, because the parameter has already been moved from.
    m_sender.SetSender(m_setup.roomWindow);
    m_receiver.SetChannelMessageSink(static_cast<IChannelMessageSink*>(this));
}

GameClientRelay::~GameClientRelay()
{
    // The client goes first, while the block is still mapped, since forgetClient clears the window
    // field in it. Stopping also calls into the room, so the RoomSession has to outlive this
    // object.
    StopGameClient();
    CloseTokenBlock();
}

void* GameClientRelay::QueryInterface(REFGUID iid, DWORD version)
{
    return QueryOwnInterface<IChannelMessageSink>(this, IID_IChannelMessageSink, VER_IChannelMessageSink_Main, iid,
                                                  version);
}

bool GameClientRelay::CreateTokenBlock(ULONGLONG now)
{
    CString name;
    // The time goes in as its low and high 32 bits. Address 1, port 9000 and time 1700000000 give
    // "0x8", "1", "9000", "1700000000" and "0" run together: 0x81900017000000000. An address with
    // its top bit set prints as a negative number.
    name.Format(u"0x8%ld%ld%ld%ld", static_cast<LONG>(m_setup.serverAddress), static_cast<LONG>(m_setup.serverPort),
                static_cast<LONG>(now & 0xFFFFFFFF), static_cast<LONG>(now >> 32));
    m_tokenName = name.str().substr(0, 63);
    m_mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, room_token_block::kSize,
                                  m_tokenName.c_str());
    if (m_mapping == nullptr)
        return false;
    // A name in use still yields a valid handle, so only the last error tells the two cases apart,
    // and it has to be read before any other call changes it. The handle stays in m_mapping until
    // CloseTokenBlock closes it.
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return false;
    m_block = static_cast<BYTE*>(MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    // Every later step (the fields, the client's start) needs the view.
    if (m_block == nullptr)
        return false;
    // Zeroing also sets the client window field to 0, which blockClientWindow's callers read as no
    // client window yet.
    std::memset(m_block, 0, room_token_block::kSize);
    WriteU16(m_block, room_token_block::kSizeWord, room_token_block::kSize);
    WriteU32(m_block, room_token_block::kRoomWindow, HandleValue(m_setup.roomWindow));
    WriteU32(m_block, room_token_block::kFrameWindow, HandleValue(m_setup.frameWindow));
    return true;
}

void GameClientRelay::CloseTokenBlock()
{
    // Both members are nulled, so a second call does nothing; after it, blockClientWindow gives 0
    // and a launch that needs a new process fails.
    if (m_block) {
        UnmapViewOfFile(m_block);
        m_block = nullptr;
    }
    if (m_mapping) {
        CloseHandle(m_mapping);
        m_mapping = nullptr;
    }
}

void GameClientRelay::setBlockClientWindow(DWORD window)
{
    if (m_block)
        WriteU32(m_block, room_token_block::kClientWindow, window);
}

DWORD GameClientRelay::blockClientWindow() const
{
    // A missing block and a client that has not registered its window both read as 0, so callers
    // need only one test.
    return m_block ? ReadU32(m_block, room_token_block::kClientWindow) : 0;
}

void GameClientRelay::SetGameWindowHidden(bool hide)
{
    const DWORD window = blockClientWindow();
    if (m_block && window != 0)
        ::ShowWindow(HandleFromValue(window), hide ? SW_HIDE : SW_SHOW);
}

bool GameClientRelay::send(WORD main, WORD sub, const std::vector<BYTE>& data)
{
    // The length is narrowed to a WORD, so data must not exceed 65535 bytes.
    return m_sender.SendData(main, sub, data.data(), static_cast<WORD>(data.size()));
}

std::u16string GameClientRelay::commandLine() const
{
    const std::u16string& program = m_setup.clientProgram;
    if (!IsNameInsideProgramFolder(program.c_str()))
        return {};
    // CreateProcess is given no separate program name and takes the first word of the line as the
    // program, so a blank or a quote in the name would shift where that word ends. The empty
    // result makes LaunchGameClient fail.
    for (char16_t c : program)
        if (c == u' ' || c == u'\t' || c == u'"')
            return {};
    CString line;
    line.Format(u"%s /RoomToken:%s /ServerType:%ld", program.c_str(), m_tokenName.c_str(),
                static_cast<LONG>(m_room.GetServerType()));
    return line.str();
}

void GameClientRelay::forgetClient()
{
    // The watch is on a descriptor of the process handle: it ends first.
    m_clientEndWatch.reset();
    // Without a target, RelayGameMessage goes back to keeping messages for the next client.
    m_sender.SetTarget(nullptr);
    // A stale window here would make the next launch try to bring a dead window forward.
    setBlockClientWindow(0);
    if (m_process.hProcess)
        CloseHandle(m_process.hProcess);
    if (m_process.hThread)
        CloseHandle(m_process.hThread);
    // Emptying the record keeps a second call from closing the same handles twice; the launch,
    // stop and end paths may each come through here. Closing them does not end the process.
    m_process = PROCESS_INFORMATION {};
}

WORD GameClientRelay::LaunchGameClient()
{
    // A wait of zero only polls: WAIT_TIMEOUT means the process is still running.
    if (m_process.hProcess && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        const DWORD window = blockClientWindow();
        if (window != 0) {
            const HWND client = HandleFromValue(window);
            ::ShowWindow(client, SW_SHOW);
            ::SetForegroundWindow(client);
            RelayServerInfo();
            send(IPC_MAIN_CONFIG, IPC_SUB_COLUMN_INFO, BuildChannelColumns(m_room.Columns()));
            RelayTableUsers();
            send(IPC_MAIN_CONTROL, IPC_SUB_START_FINISH, {});
            return LAUNCH_BROUGHT_FORWARD;
        }
        // The process runs but has registered no window to bring forward, so it is ended and a
        // fresh one is started below.
        TerminateProcess(m_process.hProcess, 0);
        WaitForSingleObject(m_process.hProcess, kStopWaitMilliseconds);
    }
    // Runs for an already ended process too: its handles must be closed before CreateProcess
    // overwrites m_process.
    forgetClient();
    const std::u16string line = commandLine();
    if (line.empty() || m_block == nullptr)
        return LAUNCH_FAILED;
    STARTUPINFO startup;
    startup.cb = sizeof(startup);
    if (!CreateProcess(nullptr, line.c_str(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr,
                       &startup, &m_process)) {
        // Leaves no handle values behind that a later call would wait on or close.
        m_process = PROCESS_INFORMATION {};
        return LAUNCH_FAILED;
    }
    watchClientEnd();
    return LAUNCH_STARTED;
}

void GameClientRelay::watchClientEnd()
{
    const int descriptor = ProcessEndDescriptor(m_process.hProcess);
    // Without a descriptor the client simply goes unwatched; its end is then noticed through its
    // closing message or at the next launch or stop.
    if (descriptor < 0)
        return;
    m_clientEndWatch = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    // The lambda holds a bare this pointer; the notifier is owned by this object, so the
    // connection ends with it.
    QObject::connect(m_clientEndWatch.get(), &QSocketNotifier::activated, [this] { onClientProcessEnded(); });
}

void GameClientRelay::onClientProcessEnded()
{
    // Reaped here, so the ended program leaves no zombie; a program that
    // still runs (a spurious notice) stays watched.
    if (m_process.hProcess == nullptr || WaitForSingleObject(m_process.hProcess, 0) != WAIT_OBJECT_0)
        return;
    // A client that ended by itself may have left its windows' entries.
    ForgetDepartedPrograms();
    clientEnded();
}

void GameClientRelay::StopGameClient()
{
    if (m_process.hProcess) {
        // Asks first, so that the client can close by itself; only when the wait runs out is the
        // process ended by force.
        send(IPC_MAIN_CONTROL, IPC_SUB_CLOSE_FRAME, {});
        if (WaitForSingleObject(m_process.hProcess, kStopWaitMilliseconds) == WAIT_TIMEOUT) {
            TerminateProcess(m_process.hProcess, 0);
            // Reaped here, so the ended client leaves no zombie behind,
            // and its windows' entries go with it.
            if (WaitForSingleObject(m_process.hProcess, kStopWaitMilliseconds) == WAIT_OBJECT_0)
                ForgetDepartedPrograms();
        }
    }
    forgetClient();
    // Cleared even when no process was there. Unlike clientEnded, a stop neither stands the player
    // up nor posts WM_GAME_CLIENT_ENDED.
    m_room.SetLaunchedFlag(0);
}

bool GameClientRelay::RelayGameMessage(DWORD command, const BYTE* data, WORD size)
{
    if (size > kChannelGameMessageMax)
        return false;
    // Framed on the stack behind room for the channel's head: a message on
    // its way to the client costs no allocation and is copied once.
    BYTE framed[kChannelHeadSize + kChannelGameMessageCapacity];
    // The message is written past the space for the head. NotifyInPlace gets the start of the
    // array but a length that leaves the head out, while the kept copy below holds the message
    // alone.
    BYTE* const message = framed + kChannelHeadSize;
    const WORD length = static_cast<WORD>(WriteChannelGameMessage(command, data, size, message));
    if (m_sender.GetTarget() != nullptr) {
        // The client's answer is of no use here, so nothing waits for it.
        m_sender.NotifyInPlace(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, framed, length);
        return true;
    }
    // With no client linked, a message for a player without a seat is dropped and still reported
    // as true; false means only that the message was too long.
    IUserItem* own = m_room.GetOwnUser();
    if (own == nullptr || own->GetRecord()->wTableID == kNoTable || own->GetRecord()->wChairID == kNoChair)
        return true;
    // Messages kept for another seat belong to another table's game.
    if (own->GetRecord()->wTableID != m_bufferedTable || own->GetRecord()->wChairID != m_bufferedChair)
        dropBuffered();
    // The queue serves one seat at a time. With messages kept for table 3, chair 1, one that
    // arrives at table 5, chair 0 empties the queue first and is then the only one in it.
    m_bufferedTable = own->GetRecord()->wTableID;
    m_bufferedChair = own->GetRecord()->wChairID;
    m_buffered.AddData(0, message, length);
    return true;
}

void GameClientRelay::dropBuffered()
{
    // Assigning a new storage discards the queued messages; the two marks below then tell
    // replayBuffered that there is nothing to send.
    m_buffered = CDataStorage {};
    m_bufferedTable = kNoTable;
    m_bufferedChair = kNoChair;
}

void GameClientRelay::replayBuffered()
{
    if (m_bufferedTable == kNoTable && m_bufferedChair == kNoChair)
        return;
    // A client linked after the player changed seat gets none of the old
    // seat's messages.
    IUserItem* own = m_room.GetOwnUser();
    if (own == nullptr || own->GetRecord()->wTableID != m_bufferedTable
        || own->GetRecord()->wChairID != m_bufferedChair) {
        dropBuffered();
        return;
    }
    // Static, so one buffer serves every relay of the program; replays must not run on two threads
    // at once.
    static BYTE buffer[kReplayBufferSize];
    for (;;) {
        // Asked again on each turn, since GetData takes one message off the queue. The loop ends
        // when none is left or a read fails.
        tagBurthenInfo info {};
        m_buffered.GetBurthenInfo(info);
        if (info.dwDataPacketCount == 0)
            break;
        tagDataHead head {};
        if (!m_buffered.GetData(head, buffer, kReplayBufferSize))
            break;
        m_sender.SendData(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, buffer, head.wDataSize);
    }
    // Once the marks are cleared, a second ready message replays nothing, and the next message to
    // be kept first drops whatever a failed read left in the queue.
    m_bufferedTable = kNoTable;
    m_bufferedChair = kNoChair;
}

void GameClientRelay::SendUserInfo(IUserItem* user)
{
    static BYTE record[kChannelUserRecordCapacity];
    // The record is read without a check, so user must not be null.
    const size_t size = WriteChannelUserRecord(*user->GetRecord(), record);
    m_sender.SendData(IPC_MAIN_USER, IPC_SUB_USER_COME, record, static_cast<WORD>(size));
}

void GameClientRelay::SendUserStatus(DWORD userId, WORD netDelay, BYTE status, WORD tableFace)
{
    send(IPC_MAIN_USER, IPC_SUB_USER_STATUS, BuildChannelUserStatus(userId, netDelay, status, tableFace));
}

void GameClientRelay::SendUserScore(const UserScoreNotice& notice)
{
    send(IPC_MAIN_USER, IPC_SUB_USER_SCORE, BuildChannelScore(notice));
}

void GameClientRelay::SendGameStarted(bool started)
{
    send(IPC_MAIN_USER, started ? IPC_SUB_GAME_START : IPC_SUB_GAME_FINISH, {});
}

bool GameClientRelay::RelayServerInfo()
{
    IUserItem* own = m_room.GetOwnUser();
    ChannelServerInfoFields f;
    // Without an own user these four fields keep the defaults of the structure, and the rest is
    // still sent.
    if (own) {
        f.userId = own->GetRecord()->dwUserID;
        f.gameId = own->GetRecord()->dwGameID;
        f.table = own->GetRecord()->wTableID;
        f.chair = own->GetRecord()->wChairID;
    }
    f.kindId = m_room.KindId();
    f.serverId = m_setup.serverId;
    f.serverType = m_room.GetServerType();
    f.chairCount = m_room.Tables().CountChairs();
    f.kindName = m_setup.kindName;
    f.serverName = m_setup.serverName;
    f.relayAddress = m_setup.relayAddress;
    f.antiCheat = m_room.IsAntiCheat() ? 1 : 0;
    return send(IPC_MAIN_CONFIG, IPC_SUB_SERVER_INFO, BuildChannelServerInfo(f));
}

bool GameClientRelay::RelayTableUsers()
{
    IUserItem* own = m_room.GetOwnUser();
    if (own == nullptr)
        return false;
    const WORD table = own->GetRecord()->wTableID;
    // Outside a queue room a player without a table has no game to show, so the client is stopped.
    // In a queue room the table may be kNoTable, and the loop below then sends the other users who
    // have no table either.
    if (table == kNoTable && !m_room.IsQueueRoom()) {
        StopGameClient();
        return false;
    }
    SendUserInfo(own);
    CClientUserManager& users = m_room.Users();
    // The first pass sends the seated users, the second the onlookers, both after the player's own
    // record. If the player is A, B looks on and C sits, the client gets A, C, B.
    for (int pass = 0; pass < 2; ++pass) {
        for (WORD i = 0; i < users.GetUserCount(); ++i) {
            IUserItem* user = users.GetUserAt(i);
            if (user == own || user->GetRecord()->wTableID != table)
                continue;
            const bool looksOn = user->GetRecord()->cbUserStatus == US_LOOKON;
            if (looksOn == (pass == 1))
                SendUserInfo(user);
        }
    }
    return true;
}

bool GameClientRelay::HandleChannelMessage(const tagChannelHead& head, const void* data, WORD size, HWND sender)
{
    const BYTE* bytes = static_cast<const BYTE*>(data);
    // Requests for the server and seat requests speak for the player: only
    // the linked client may send them.
    const bool fromClient = sender != nullptr && sender == m_sender.GetTarget();
    switch (head.wMainCmdID) {
    case IPC_MAIN_LINK:
        // Passed on without the fromClient test, because a ready message comes before any target
        // is set; onClientLink makes its own checks.
        return onClientLink(head.wSubCmdID, sender);
    case IPC_MAIN_SOCKET:
        return fromClient && onClientRelay(head.wSubCmdID, bytes, size);
    case IPC_MAIN_CONTROL:
        if (!fromClient)
            return false;
        // The request holds the table and the chair as two 16-bit values. One that is too short or
        // names no seat asks for nothing, yet counts as taken.
        if (head.wSubCmdID == IPC_SUB_JOIN_IN_GAME && size >= 4) {
            const WORD table = ReadU16(bytes, 0);
            const WORD chair = ReadU16(bytes, 2);
            if (table != kNoTable && chair != kNoChair)
                m_room.SitDown(table, chair);
        }
        return true;
    default:
        return false;
    }
}

bool GameClientRelay::onClientLink(WORD sub, HWND sender)
{
    if (sub == IPC_SUB_CLIENT_READY) {
        // Only the program this room started may link: the transport names
        // the process that owns the sending window.
        DWORD senderProcess = 0;
        if (sender == nullptr || m_process.hProcess == nullptr
            || ::GetWindowThreadProcessId(sender, &senderProcess) == 0 || senderProcess != m_process.dwProcessId)
            return false;
        // A window inside the one already registered in the block is refused, so a child window
        // cannot become the target.
        const DWORD registered = blockClientWindow();
        if (registered != 0 && ::IsChild(HandleFromValue(registered), sender))
            return false;
        // Set first, because everything below is sent to this target. The kept messages go last,
        // after the client has its users and the finish mark.
        m_sender.SetTarget(sender);
        RelayServerInfo();
        RelayTableUsers();
        send(IPC_MAIN_CONTROL, IPC_SUB_START_FINISH, {});
        replayBuffered();
        return true;
    }
    if (sub == IPC_SUB_CLIENT_CLOSE) {
        if (sender == nullptr || sender != m_sender.GetTarget())
            return false;
        clientEnded();
        return true;
    }
    return false;
}

void GameClientRelay::clientEnded()
{
    m_room.SetLaunchedFlag(0);
    IUserItem* own = m_room.GetOwnUser();
    if (own != nullptr && own->GetRecord()->wTableID != kNoTable) {
        // A player in a running game sends the forced leave before standing up; any other status
        // at a table needs only the stand-up.
        if (own->GetRecord()->cbUserStatus == US_PLAY)
            m_room.SendForceLeave();
        m_room.SendStandUp();
    }
    m_room.ClearTablePassword();
    // A client that is still ending after its closing message is reaped
    // by the process layer once its handle is closed here.
    forgetClient();
    // Posted, not sent, so the room's window handles it later from its message loop, when the
    // client is already forgotten.
    if (m_setup.roomWindow)
        PostMessage(m_setup.roomWindow, WM_GAME_CLIENT_ENDED, 0, 0);
}

bool GameClientRelay::onClientRelay(WORD sub, const BYTE* data, WORD size)
{
    if (sub != IPC_SUB_SOCKET_SEND || size < 4)
        return false;
    // Two 16-bit command words lead the data and the rest is the body: 10 bytes carry a body of 6,
    // and exactly 4 bytes an empty one.
    const WORD main = ReadU16(data, 0);
    const WORD serverSub = ReadU16(data, 2);
    m_room.Send(main, serverSub, data + 4, static_cast<WORD>(size - 4));
    return true;
}
