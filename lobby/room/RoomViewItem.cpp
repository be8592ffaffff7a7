/*
 * Hosts one game server's room as a child window of the main frame and connects the room logic to
 * the controls, dialogs and global services around it. PrepareRoom must succeed first: it builds
 * the session, then the grid and bank windows on top of it, then the window, the people windows,
 * the chat proxy, the socket and the relay. ConnectRoomServer then works out the address and
 * connects. Input from commands, timers, list notifications and grid callbacks goes mostly to the
 * session, which acts on the screen through the view methods implemented here. Leaving is
 * requested through the frame's removeRoom callback, while CloseRoom shuts down the connection,
 * the game client and the windows.
 */
#include "RoomViewItem.h"

#include <ctime>
#include <filesystem>

#include <netdb.h>
#include <netinet/in.h>

#include "ByteOrder.h"
#include "CDC.h"
#include "ClientText.h"
#include "ControlMessages.h"
#include "GameOption.h"
#include "Global.h"
#include "GlobalAttemper.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "IniFile.h"
#include "ListItems.h"
#include "DialogMessageBox.h"
#include "LobbyGlobals.h"
#include "Messagedlg.h"
#include "PasswordDlg.h"
#include "ProgramFileName.h"
#include "ServerOption.h"
#include "TextCodec.h"
#include "FilePaths.h"
#include "IGameRankManager.h"
#include "IUserFaceRes.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowStyles.h"
#include "WireBytes.h"
#include "WindowApi.h"

#include "ChannelRecords.h"
#include "PhotoRequests.h"
#include "RoomControlIds.h"
#include "RoomServerAddress.h"
#include "TableLayout.h"

namespace {

using namespace room_controls;

// The proxy that the logon dialog chose, read in this one place.
const ProxySettings& RoomProxySettings()
{
    return g_ProxySettings;
}

} // namespace

CRoomViewItem::CRoomViewItem(RoomFrameLinks links) : m_links(std::move(links))
{
}

CRoomViewItem::~CRoomViewItem()
{
    if (m_session)
        m_session->CloseSocket();
    // The relay was built on the session, so it goes while the session still exists. From here on
    // OnCopyData finds no relay and answers FALSE to data that arrives during destruction.
    m_relay.reset();
    // Destroying the window in this destructor, not in the base class, means messages sent on the
    // way still reach this class's handlers and members that are alive.
    if (m_hWnd)
        DestroyWindow();
}

// All three ids give the same pointer. The cast matters because the class has several bases: a
// void* made from plain "this" would point at the wrong part of the object. No reference is
// counted, and Release destroys nothing.
void* CRoomViewItem::QueryInterface(REFGUID iid, DWORD version)
{
    if ((iid == IID_IViewItem && IsVersionAccepted(version, VER_IViewItem_Main))
        || (iid == IID_IRoomViewItem && IsVersionAccepted(version, VER_IRoomViewItem_Main))
        || (iid == IID_IGameBase && IsVersionAccepted(version, VER_IGameBase_Main)))
        return static_cast<IRoomViewItem*>(this);
    return nullptr;
}

// The order of the steps matters, as later pieces take pointers or references to earlier ones. A
// false return undoes nothing: pieces already made stay until CloseRoom or the destructor, which
// test the session, relay and window before using them.
bool CRoomViewItem::PrepareRoom(CListServer* server)
{
    if (server == nullptr || server->GetKindItem() == nullptr || m_links.frame == nullptr)
        return false;
    m_server = server;
    const tagListKindRecord& kind = server->GetKindItem()->GetRecord();
    const tagListServerRecord& record = server->GetRecord();
    m_serverOption = g_GlobalOption.LookupServerOption(server);
    CGameOption* gameOption = g_GlobalOption.LookupGameOption(server->GetKindItem());
    if (m_serverOption == nullptr || gameOption == nullptr)
        return false;

    // The score, delay, flee and win limits come from the options of this game kind; the last two
    // apply to the lobby as a whole.
    SeatLimits limits;
    limits.maxScore = gameOption->m_lMaxScore;
    limits.lessScore = gameOption->m_lLessScore;
    limits.limitScore = gameOption->m_bLimitScore;
    limits.netDelay = gameOption->m_wNetDelay;
    limits.limitDelay = gameOption->m_bLimitDelay;
    limits.fleeRate = gameOption->m_wFleeRate;
    limits.limitFlee = gameOption->m_bLimitFlee;
    limits.winRate = gameOption->m_wWinRate;
    limits.limitWin = gameOption->m_bLimitWin;
    limits.limitDetest = g_GlobalOption.m_bLimitDetest;
    limits.limitSameAddress = g_GlobalOption.m_bLimitSameIP;

    char serial[kMachineSerialSize] = {};
    g_GlobalUnits.BuildMachineSerial(serial);
    const CINIFile ini(CINIFile::GetAppPath() + u"jolvogame.ini");
    RoomSessionContext context {g_GlobalUnits.GetUserRecord(), *m_serverOption, limits,
                                g_GlobalUnits.GetPlazaVersion(), AnsiToWide(serial), kind.kindId,
                                ini.GetKeyVal(u"System", u"STARTGAME", 0) == 1,
                                [](const char16_t* key, const char16_t* builtIn) {
                                    return GetClientText(key, builtIn).str();
                                }};
    m_session = std::make_unique<RoomSession>(static_cast<IRoomSessionView&>(*this), std::move(context));
    m_grid = std::make_unique<CTableFrame>(m_session->Tables());
    // Create below runs OnCreate before it returns, and OnCreate calls CreateWindows on this
    // object, so it has to exist before the window does.
    m_bankItems = std::make_unique<RoomBankItemsWindows>(*this, *m_session);
    m_session->SetBankItemsView(m_bankItems.get());
    m_grid->onLeftClick = [this](WORD table, WORD chair) { m_session->NotifyTableLeftClick(table, chair); };
    // A double click on a table means nothing to the room.
    m_grid->onDoubleClick = [](WORD) {};
    m_grid->paintLargeFace = [](CDC* dc, int x, int y, WORD face) {
        if (IUserFaceRes* faces = g_GlobalUnits.GetUserFaceRes())
            faces->PaintLargeFace(dc, x, y, face);
    };
    m_userList.SetOwnUserId(g_GlobalUnits.GetUserRecord().userId);
    m_userList.SetLevelNames(
        [](void*, WORD kindId, LONGLONG value, WORD serverType) -> const WCHAR* {
            // Without a rank manager the list gets a null name. The lambda captures nothing and
            // ignores its first argument, so it can serve as a plain function pointer.
            IGameRankManager* ranks = g_GlobalUnits.GetGameRankManager();
            return ranks ? ranks->GetRankName(kindId, value, serverType) : nullptr;
        },
        nullptr);

    // Only a starting size. OnSize lays the controls out again for each real client size it is
    // told.
    CRect place(0, 0, 800, 600);
    if (!Create(nullptr, u"room", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, place, m_links.frame, 109))
        return false;
    // Made after Create because it is given this window, so m_people is null during window
    // creation. OnCommand and OnNotify test it for that reason.
    m_people = std::make_unique<CRoomPeople>(RoomPeopleLinks {this, m_session.get(), this, &m_chatInput,
                                                              std::u16string(wire::fieldText(record.serverName, 32)),
                                                              g_GlobalUnits.GetCompanionManager()});
    m_session->SetPeopleView(m_people.get());
    // The user menu of a chair opens at the chair.
    m_grid->onRightClick = [this](WORD table, WORD chair) {
        // ChairCentre answers in the grid's client coordinates, while the menu is placed in screen
        // coordinates, hence the conversion.
        CPoint screen = m_grid->ChairCentre(table, chair);
        m_grid->ClientToScreen(&screen);
        m_people->OnChairRightClick(table, chair, screen);
    };

    tagMessageColours colours;
    colours.crName = g_GlobalOption.m_crMsgName;
    colours.crSystemHead = g_GlobalOption.m_crMsgSysHead;
    colours.crSystemText = g_GlobalOption.m_crMsgSysString;
    if (!m_proxy.AttachRichEdit(&m_chatPane))
        return false;
    m_proxy.SetMessageColours(colours);

    if (!m_socketHelper.LoadComponent())
        return false;
    m_session->SetSocket(m_socketHelper.GetInterface());
    if (!m_session->BindSinks())
        return false;

    // Filled in only now because the relay needs the room's window handle, which does not exist
    // before Create.
    GameClientSetup setup;
    setup.roomWindow = m_hWnd;
    setup.frameWindow = m_links.frame->m_hWnd;
    setup.clientProgram = std::u16string(wire::fieldText(kind.processName, 32));
    setup.serverAddress = record.serverAddress;
    setup.serverPort = record.serverPort;
    setup.serverId = record.serverId;
    setup.kindName = std::u16string(wire::fieldText(kind.kindName, 32));
    setup.serverName = std::u16string(wire::fieldText(record.serverName, 32));
    setup.relayAddress = 0;
    m_relay = std::make_unique<GameClientRelay>(*m_session, std::move(setup));
    m_session->SetGameClientLink(m_relay.get());
    // The current time in seconds goes into the token block. If the block cannot be made, the
    // whole preparation fails.
    return m_relay->CreateTokenBlock(static_cast<ULONGLONG>(std::time(nullptr)));
}

// Call only after PrepareRoom has returned true: the server and the session are used here without
// a test.
bool CRoomViewItem::ConnectRoomServer()
{
    tagListServerRecord& record = m_server->GetRecord();
    const CGlobal& services = CGlobal::instance();
    const CINIFile ini(CINIFile::GetAppPath() + u"jolvogame.ini");
    RoomAddressRules rules;
    rules.isInner = [&services](DWORD address) { return services.isInnerIP(address); };
    rules.serverHost = services.GetServerHost().str();
    rules.resolveByName = services.IsServerHostResolvedByName();
    rules.smartDnsName = ini.GetKeyVal(u"System", u"SMART_DNS_NAME", u"").str();
    rules.resolve = [](const std::u16string& name) -> std::optional<DWORD> {
        addrinfo hints {};
        hints.ai_family = AF_INET;
        addrinfo* found = nullptr;
        if (getaddrinfo(WideToAnsi(name).c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
            return std::nullopt;
        const DWORD address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
        freeaddrinfo(found);
        return address;
    };
    // The replacement is written back, so that later connections of any
    // room of this server start from it.
    record.serverAddress = ResolveRoomAddress(record.serverAddress, rules);
    return m_session->ConnectRoomServer(record.serverAddress, record.serverPort, RoomProxySettings());
}

int CRoomViewItem::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    loadSkin();
    createControls();
    m_bankItems->CreateWindows();
    // Set last, because size messages can arrive while the window is still being created and
    // OnSize must not lay out controls that do not exist yet.
    m_initialised = true;
    return 0;
}

// An empty client area, as when the frame is minimised, is skipped, so the last usable layout
// stays.
void CRoomViewItem::OnSize(UINT, int width, int height)
{
    if (m_initialised && width > 0 && height > 0)
        RectifyControl(width, height);
}

void CRoomViewItem::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    if (show) {
        sendMatchNotice();
        invalidateTitle();
    }
}

// Sends 88 zero bytes as main 2 sub 104, for server types 2 and 4 only. It goes out each time the
// room is shown and once more when the player leaves by the exit button.
void CRoomViewItem::sendMatchNotice()
{
    if (!m_session || (m_session->GetServerType() != 2 && m_session->GetServerType() != 4))
        return;
    const std::vector<BYTE> notice(88, 0);
    m_session->Send(2, 104, notice);
}

// The session starts its timers on this window through StartTimer with ids of its own, so the id
// is handed back unchanged.
void CRoomViewItem::OnTimer(UINT_PTR id)
{
    if (m_session)
        m_session->OnTimer(static_cast<UINT>(id));
}

BOOL CRoomViewItem::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kSendChat:
        SendChatInput();
        return TRUE;
    case kExpression:
        showExpressions();
        return TRUE;
    case kColour:
        chooseChatColour();
        return TRUE;
    case kCleanScreen:
        m_proxy.Clear();
        return TRUE;
    case kChatInput:
        // The combo box reports other events under the same id; those are swallowed, and only a
        // newly chosen entry counts as a quick phrase.
        if (HIWORD(wParam) == CBN_SELCHANGE)
            takeQuickPhrase();
        return TRUE;
    case kAutoJoin:
        m_session->AutoJoinTable();
        return TRUE;
    case kQueueStart:
        m_session->JoinQueue();
        return TRUE;
    case kExitRoom:
        onExitButton();
        return TRUE;
    case kSearchUser:
        if (m_people)
            m_people->ShowFindUserDialog();
        return TRUE;
    case kLock:
        if (m_links.showRoomOptions)
            m_links.showRoomOptions();
        return TRUE;
    case kStartButton:
        onStartButton();
        return TRUE;
    case kBank:
        if (m_bankItems)
            m_bankItems->ToggleBankDialog();
        return TRUE;
    case kCancelConnectionCommand:
        // The wait window's cancel while the server keeps the player waiting.
        CloseWaitWindow();
        RemoveRoom();
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

void CRoomViewItem::onExitButton()
{
    if (ConfirmLeaveRoom()) {
        // The notice has to go out before RemoveRoom, while the session is still connected.
        sendMatchNotice();
        RemoveRoom();
        return;
    }
    // Reached whenever ConfirmLeaveRoom says no, whatever the reason; the room then stays open.
    ShowRoomMessage(GetClientText(u"STR243", u"您正在游戏中，请先回到游戏中再退出游戏！").str(), kRoomBoxNotice);
}

void CRoomViewItem::onStartButton()
{
    HideStartButton();
    m_grid->SetStartButton(nullptr, m_session->PendingTable(), m_session->PendingChair());
    IUserItem* own = m_session->GetOwnUser();
    if (own == nullptr)
        return;
    // The seat sent is the one in the player's own user record, not the pending one: table 5,
    // chair 2 puts 5 at offset 0 and 2 at offset 2. Without an own user the button still
    // disappears, but nothing is sent.
    BYTE seat[4];
    WriteU16(seat, 0, own->GetRecord()->wTableID);
    WriteU16(seat, 2, own->GetRecord()->wChairID);
    m_session->Send(101, 3, seat, 4);
}

void CRoomViewItem::SetStartButton(WORD table, WORD chair)
{
    // Either missing value takes the button off the grid. A missing table is replaced by the
    // player's own: with the player at table 7, a call with kNoTable and kNoChair passes a null
    // button, table 7 and kNoChair to the grid.
    if (table == kNoTable || chair == kNoChair) {
        IUserItem* own = m_session->GetOwnUser();
        const WORD ownTable = own ? own->GetRecord()->wTableID : kNoTable;
        m_grid->SetStartButton(nullptr, table != kNoTable ? table : ownTable, chair);
        return;
    }
    m_grid->SetPendingSeat(table, chair);
    m_grid->SetStartButton(&m_startButton, table, chair);
}

void CRoomViewItem::HideStartButton()
{
    // The button is first created in CreateTableGrid, and a message box may ask to hide it before
    // that.
    if (m_startButton.m_hWnd)
        m_startButton.ShowWindow(SW_HIDE);
}

BOOL CRoomViewItem::OnCopyData(CWnd* sender, COPYDATASTRUCT* data)
{
    return m_relay && m_relay->OnCopyData(sender ? sender->m_hWnd : nullptr, data);
}

LRESULT CRoomViewItem::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_EXPRESSION_CHOSEN) {
        takeExpression(static_cast<int>(wParam));
        return 0;
    }
    if (message == WM_GAME_CLIENT_ENDED) {
        giveChatTheKeyboard();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CRoomViewItem::giveChatTheKeyboard()
{
    // Back from the game, the player's keys go on into the chat input,
    // whatever held them when the game began (a click on a chair gives
    // the grid the focus): once the desktop activates the frame again, it
    // takes back this focus. Another window of the lobby in front keeps
    // its own.
    CWnd* frame = GetTopLevelParent();
    // GetActiveWindow knows only this thread's windows, so null means another program, such as the
    // game, is in front. The focus is then set in advance, as described above.
    const HWND active = ::GetActiveWindow();
    if (active != nullptr && (frame == nullptr || active != frame->GetSafeHwnd()))
        return;
    if (m_chatInput.GetSafeHwnd() && m_chatInput.IsWindowVisible() && m_chatInput.IsWindowEnabled())
        m_chatInput.SetFocus();
}

bool CRoomViewItem::ConfirmLeaveRoom()
{
    // The session decides whether the question is needed at all; the lambda runs only if it asks.
    return m_session->ConfirmLeaveRoom([this] {
        return ShowRoomMessage(GetClientText(u"STR102", u"你正在游戏中，强行退出将被扣分，确实要强退吗？").str(),
                               kRoomBoxOkCancel)
            == kRoomMessageOk;
    });
}

void CRoomViewItem::CloseRoom()
{
    // Sent first, while the window handle is still valid: picture requests are made under this
    // handle, as RequestUserFace shows.
    SendPhotoRequest(m_hWnd, kPhotoRoomClosed, 0);
    if (m_session)
        m_session->CloseSocket();
    if (m_relay) {
        // The game client is stopped before the token block is closed, the reverse of the order in
        // which they come into use.
        m_relay->StopGameClient();
        m_relay->CloseTokenBlock();
    }
    if (m_people)
        m_people->CloseWindows();
    if (m_hWnd)
        DestroyWindow();
}

void CRoomViewItem::SetUserListRoom(const RoomServerInfo& info)
{
    m_userList.SetRoomInfo(info.kindId, info.serverType, info.ruleByte);
}

int CRoomViewItem::ShowRoomMessage(const std::u16string& text, UINT flags)
{
    // The box has OK and cancel for every question; of the flags only 0x1000
    // does something: the start button goes afterwards.
    CMessagedlg box(this);
    box.SetMessageText(MessageCaption(), CString(text));
    const int result = static_cast<int>(box.DoModal());
    if (flags & kRoomBoxHideStart) {
        // Two steps are needed: the first hides the button's window, the second makes the grid let
        // go of it by passing a null button.
        HideStartButton();
        SetStartButton(kNoTable, kNoChair);
    }
    return result;
}

CString CRoomViewItem::MessageCaption() const
{
    // Before PrepareRoom has set a server, the lobby's general caption is used.
    return m_server ? CString(wire::fieldText(m_server->GetRecord().serverName, 32))
                    : CGlobal::instance().GetMessageCaption();
}

void CRoomViewItem::ShowPlainMessage(const std::u16string& text)
{
    ::MessageBox(m_hWnd, text.c_str(), CGlobal::instance().GetMessageCaption(), MB_OK);
}

bool CRoomViewItem::AskTablePassword(std::u16string& password)
{
    CPasswordDlg prompt;
    // On cancel the caller's password string is left untouched.
    if (prompt.DoModal() != IDOK)
        return false;
    password = prompt.m_strTablePassword.str();
    return true;
}

void CRoomViewItem::CloseWaitWindow()
{
    g_GlobalAttemper.CloseWaitWindow(m_hWnd);
}

void CRoomViewItem::ShowRoom()
{
    if (m_links.showRoom)
        m_links.showRoom();
}

void CRoomViewItem::RemoveRoom()
{
    // The exit button, the wait window's cancel and the session can each ask for removal. The flag
    // is never reset, so the frame is asked once at most.
    if (m_removing)
        return;
    m_removing = true;
    if (m_links.removeRoom)
        m_links.removeRoom();
}

void CRoomViewItem::RequestUserFace(DWORD userId)
{
    SendPhotoRequest(m_hWnd, kPhotoUserArrived, userId);
}

void CRoomViewItem::RequestClientDownload()
{
    if (!m_server)
        return;
    const tagListKindRecord& kind = m_server->GetKindItem()->GetRecord();
    g_GlobalAttemper.RequestClientDownload(CString(wire::fieldText(kind.kindName, 32)), kind.kindId, 1);
}

void CRoomViewItem::OpenMatchSignUp()
{
}

void CRoomViewItem::UpdateServerOnline(DWORD count)
{
    // Kept even without a server entry, as the window has its own use for the count when painting.
    m_onlineCount = count;
    if (m_server)
        g_GlobalUnits.GetServerListManager().UpdateServerOnline(m_server, count);
}

void CRoomViewItem::UpdateKindOnline(WORD kindId, DWORD count)
{
    g_GlobalUnits.GetServerListManager().UpdateKindOnline(kindId, count);
}

void CRoomViewItem::UpdateTotalOnline(DWORD count)
{
    g_GlobalUnits.GetServerListManager().UpdateTotalOnline(count);
}

void CRoomViewItem::RepaintTitle()
{
    invalidateTitle();
}

void CRoomViewItem::RepaintUserPanel()
{
    if (m_links.frame)
        m_links.frame->InvalidateRect(nullptr, FALSE);
}

int CRoomViewItem::LookupCompanionRelation(DWORD gameId)
{
    ICompanionManager* companions = g_GlobalUnits.GetCompanionManager();
    // A missing friends store gives the same answer as an unknown user.
    if (companions == nullptr)
        return -1;
    const tagCompanionItem* item = companions->FindCompanion(gameId);
    return item ? static_cast<int>(item->dwCompanionType) : -1;
}

bool CRoomViewItem::CreateTableGrid(const RoomServerInfo& info)
{
    const CString program(wire::fieldText(m_server->GetKindItem()->GetRecord().processName, 32));
    // The name comes from the server and becomes part of a path.
    if (!IsNameInsideProgramFolder(program))
        return false;
    TableResourcePaths paths;
    paths.programFolder = CINIFile::GetAppPath();
    paths.skinFolder = CGlobal::instance().GetSkinPath();
    paths.key = TableResourceKey(program);
    paths.chairCount = info.chairCount;
    // Without the client program the tables show only their texts.
    paths.clientPresent = std::filesystem::exists(NativePath(paths.programFolder + program));
    const CINIFile ini(CINIFile::GetAppPath() + u"jolvogame.ini");
    // The kind kAlwaysRestartKind never starts on request, even with STARTGAME set to 1.
    const bool startOnRequest = ini.GetKeyVal(u"System", u"STARTGAME", 0) == 1 && info.kindId != kAlwaysRestartKind;
    if (!m_grid->InitResource(paths, startOnRequest))
        return false;
    // Must follow InitResource, because the table face it passes on comes from the resources just
    // loaded.
    m_session->Tables().Init(info.tableCount, info.chairCount, m_grid->Resource().TableFace());
    // The grid may be set up more than once; the button is made the first time only.
    if (!m_startButton.m_hWnd) {
        CRect place(0, 0, 32, 21);
        m_startButton.Create(u"", WS_CHILD, place, m_grid.get(), kStartButton);
        m_startButton.SetButtonImage(CGlobal::instance().GetSkinPath() + u"Room/Start.bmp", false);
    }
    // The loaded tables call for a fresh layout. If the window has no size yet, OnSize does it
    // later.
    CRect client;
    GetClientRect(&client);
    if (client.Width() > 0 && client.Height() > 0)
        RectifyControl(client.Width(), client.Height());
    m_grid->InvalidateRect(nullptr, FALSE);
    return true;
}

void CRoomViewItem::SetUserColumns(const BYTE* message, WORD size)
{
    m_userList.SetColumns(message, size);
    // The right panel widens to show the new columns whole.
    RectifyToClient();
}

void CRoomViewItem::UserListAdd(IUserItem* user)
{
    m_userList.AddUserRow(user);
}

void CRoomViewItem::UserListRefresh(IUserItem* user)
{
    m_userList.RefreshUserRow(user);
    if (m_people)
        m_people->UserChanged(user);
}

void CRoomViewItem::UserListRemove(IUserItem* user)
{
    // The pointer is used again after the row is gone, so the caller must keep the user alive
    // until this returns.
    m_userList.RemoveUserRow(user);
    if (m_people)
        m_people->UserLeft(user);
}

BOOL CRoomViewItem::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The user list's right click and double click go to the people windows.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (m_people && header && header->idFrom == kUserList && (header->code == NM_RCLICK || header->code == NM_DBLCLK)) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        // A click below the last row has item -1 and passes a null user on. For real rows the item
        // data holds the IUserItem pointer.
        IUserItem* user = click->iItem >= 0 ? reinterpret_cast<IUserItem*>(m_userList.GetItemData(click->iItem)) : nullptr;
        CPoint cursor;
        GetCursorPos(&cursor);
        if (header->code == NM_RCLICK)
            m_people->OnUserListRightClick(user, cursor);
        else
            m_people->OnUserListDoubleClick(user);
        if (result)
            *result = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}
