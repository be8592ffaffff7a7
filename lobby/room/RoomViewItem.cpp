#include "RoomViewItem.h"

#include <ctime>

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
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowStyles.h"
#include "WireBytes.h"

#include "ChannelRecords.h"
#include "RoomServerAddress.h"
#include "TableLayout.h"

namespace {

constexpr UINT kGridId = 100;
constexpr UINT kChatPaneId = 1001;
constexpr UINT kChatInputId = 1047;
constexpr UINT kUserListId = 1062;
constexpr UINT kAutoJoinId = 1050;
constexpr UINT kSendChatId = 1052;
constexpr UINT kExpressionId = 1053;
constexpr UINT kLeaveRoomId = 1065;

constexpr int kTitleHeight = 32;
constexpr COLORREF kTitleBack = 0x5C3A1F;
constexpr COLORREF kTitleText = 0xFFFFFF;
constexpr COLORREF kPanelBack = 0x3B2A1A;
constexpr COLORREF kChatBack = 0xFFF9E6;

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
    m_relay.reset();
    if (m_hWnd)
        DestroyWindow();
}

void* CRoomViewItem::QueryInterface(REFGUID iid, DWORD version)
{
    if ((iid == IID_IViewItem && IsVersionAccepted(version, VER_IViewItem_Main))
        || (iid == IID_IRoomViewItem && IsVersionAccepted(version, VER_IRoomViewItem_Main))
        || (iid == IID_IGameBase && IsVersionAccepted(version, VER_IGameBase_Main)))
        return static_cast<IRoomViewItem*>(this);
    return nullptr;
}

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
    m_grid->onLeftClick = [this](WORD table, WORD chair) { m_session->NotifyTableLeftClick(table, chair); };

    CRect place(0, 0, 800, 600);
    if (!Create(nullptr, u"room", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, place, m_links.frame, 109))
        return false;
    m_people = std::make_unique<CRoomPeople>(RoomPeopleLinks {this, m_session.get(), this, &m_chatInput,
                                                              std::u16string(wire::fieldText(record.serverName, 32)),
                                                              g_GlobalUnits.GetCompanionManager()});
    m_session->SetPeopleView(m_people.get());
    m_grid->onRightClick = [this](WORD table, WORD chair, CPoint screen) {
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
    return m_relay->CreateTokenBlock(static_cast<ULONGLONG>(std::time(nullptr)));
}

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
    CRect place(0, 0, 10, 10);
    m_grid->CreateGrid(this, kGridId, CGlobal::instance().GetSkinPath(), CINIFile::GetAppPath());
    m_userList.CreateList(this, kUserListId);
    m_chatPane.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, place, this,
                      kChatPaneId);
    m_chatPane.SetBackgroundColor(FALSE, kChatBack);
    m_chatInput.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, place, this, kChatInputId);
    m_chatInput.SendMessage(EM_LIMITTEXT, 511, 0);
    m_sendButton.Create(u"发送", WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, kSendChatId);
    m_expressionButton.Create(u"表情", WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, kExpressionId);
    // Without ENABLECHAT=1 the room shows the chat but takes no input.
    const CINIFile ini(CINIFile::GetAppPath() + u"jolvogame.ini");
    if (ini.GetKeyVal(u"System", u"ENABLECHAT", 0) == 0) {
        m_chatInput.ShowWindow(SW_HIDE);
        m_sendButton.ShowWindow(SW_HIDE);
        m_expressionButton.ShowWindow(SW_HIDE);
    }
    m_autoJoinButton.Create(u"自动入座", WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, kAutoJoinId);
    m_leaveButton.Create(u"退出房间", WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, kLeaveRoomId);
    return 0;
}

void CRoomViewItem::OnSize(UINT, int width, int height)
{
    layout(width, height);
}

void CRoomViewItem::layout(int width, int height)
{
    if (!m_grid || !m_grid->m_hWnd)
        return;
    const int side = std::max(260, width * 32 / 100);
    const int gridWidth = std::max(0, width - side - 6);
    const int bodyTop = kTitleHeight;
    const int bodyHeight = std::max(0, height - bodyTop);
    m_grid->MoveWindow(0, bodyTop, gridWidth, bodyHeight);
    const int x = gridWidth + 6;
    const int listHeight = bodyHeight * 45 / 100;
    m_userList.MoveWindow(x, bodyTop, side, listHeight);
    const int inputHeight = 26;
    const int chatTop = bodyTop + listHeight + 4;
    m_chatPane.MoveWindow(x, chatTop, side, std::max(0, height - chatTop - inputHeight - 6));
    m_expressionButton.MoveWindow(x, height - inputHeight - 2, 44, inputHeight);
    m_chatInput.MoveWindow(x + 48, height - inputHeight - 2, side - 62 - 48, inputHeight);
    m_sendButton.MoveWindow(x + side - 58, height - inputHeight - 2, 58, inputHeight);
    m_autoJoinButton.MoveWindow(width - 190, 4, 88, 24);
    m_leaveButton.MoveWindow(width - 96, 4, 88, 24);
}

void CRoomViewItem::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kPanelBack);
    dc.FillSolidRect(0, 0, client.Width(), kTitleHeight, kTitleBack);
    CFont font;
    font.CreateFont(-14, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, u"宋体");
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTitleText);
    CString title;
    if (m_server) {
        const tagListKindRecord& kind = m_server->GetKindItem()->GetRecord();
        title.Format(u"%s - %s    在线人数：%ld", std::u16string(wire::fieldText(kind.kindName, 32)).c_str(),
                     std::u16string(wire::fieldText(m_server->GetRecord().serverName, 32)).c_str(),
                     static_cast<LONG>(m_onlineCount));
    }
    CRect titleRect(12, 0, client.Width() - 200, kTitleHeight);
    dc.DrawText(title, &titleRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    dc.SelectObject(old);
}

void CRoomViewItem::OnTimer(UINT_PTR id)
{
    if (m_session)
        m_session->OnTimer(static_cast<UINT>(id));
}

BOOL CRoomViewItem::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kSendChatId:
        sendChatLine();
        return TRUE;
    case kExpressionId:
        showExpressions();
        return TRUE;
    case kAutoJoinId:
        m_session->AutoJoinTable();
        return TRUE;
    case kLeaveRoomId:
        if (ConfirmLeaveRoom())
            RemoveRoom();
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL CRoomViewItem::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && msg->hwnd == m_chatInput.m_hWnd) {
        sendChatLine();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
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
    return CWnd::WindowProc(message, wParam, lParam);
}

void CRoomViewItem::showExpressions()
{
    if (!m_expression.CreateExpression(this, CGlobal::instance().GetGameSkinPath(u"Hall") + u"Expression.png"))
        return;
    // Its bottom-right corner at the button's top-right corner.
    CRect button;
    m_expressionButton.GetWindowRect(&button);
    const CSize size = m_expression.GetFixedSize();
    m_expression.SetWindowPos(static_cast<HWND>(nullptr), button.right - size.cx, button.top - size.cy, size.cx, size.cy,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    m_expression.ShowWindow(SW_SHOW);
    m_expression.SetFocus();
}

void CRoomViewItem::takeExpression(int index)
{
    const tagExpressionItem* item = CExpression::GetExpressItem(index);
    if (item == nullptr)
        return;
    CString text;
    m_chatInput.GetWindowText(text);
    text += CString(item->text);
    m_chatInput.SetWindowText(text);
    m_chatInput.SetFocus();
    m_chatInput.SetSel(text.GetLength(), text.GetLength());
}

void CRoomViewItem::sendChatLine()
{
    CString text;
    m_chatInput.GetWindowText(text);
    if (text.IsEmpty())
        return;
    if (m_session->SendChatMessage(0, text.view(), 0x000000))
        m_chatInput.SetWindowText(u"");
}

bool CRoomViewItem::ConfirmLeaveRoom()
{
    return m_session->ConfirmLeaveRoom([this] {
        return ShowRoomMessage(GetClientText(u"STR102", u"你正在游戏中，强行退出将被扣分，确实要强退吗？").str(),
                               kRoomBoxOkCancel)
            == kRoomMessageOk;
    });
}

void CRoomViewItem::CloseRoom()
{
    if (m_session)
        m_session->CloseSocket();
    if (m_relay) {
        m_relay->StopGameClient();
        m_relay->CloseTokenBlock();
    }
    if (m_hWnd)
        DestroyWindow();
}

int CRoomViewItem::ShowRoomMessage(const std::u16string& text, UINT flags)
{
    // The box has OK and cancel for every question; the flags choose no
    // other buttons here.
    (void)flags;
    CMessagedlg box(this);
    box.SetMessageText(CGlobal::instance().GetMessageCaption(), CString(text));
    return static_cast<int>(box.DoModal());
}

void CRoomViewItem::ShowPlainMessage(const std::u16string& text)
{
    ::MessageBox(m_hWnd, text.c_str(), CGlobal::instance().GetMessageCaption(), MB_OK);
}

bool CRoomViewItem::AskTablePassword(std::u16string& password)
{
    CPasswordDlg prompt;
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
    if (m_removing)
        return;
    m_removing = true;
    if (m_links.removeRoom)
        m_links.removeRoom();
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
    CRect strip(0, 0, 4000, kTitleHeight);
    InvalidateRect(&strip, FALSE);
}

void CRoomViewItem::RepaintUserPanel()
{
    if (m_links.frame)
        m_links.frame->InvalidateRect(nullptr, FALSE);
}

int CRoomViewItem::LookupCompanionRelation(DWORD gameId)
{
    ICompanionManager* companions = g_GlobalUnits.GetCompanionManager();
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
    const CString path = TableLayoutPath(CGlobal::instance().GetSkinPath(), CINIFile::GetAppPath(),
                                         TableResourceKey(program));
    const std::optional<TableLayout> tableLayout = ReadTableLayout(path, info.chairCount);
    if (!tableLayout)
        return false;
    m_grid->SetLayout(*tableLayout);
    m_session->Tables().Init(info.tableCount, info.chairCount, tableLayout->tableFace);
    CRect client;
    GetClientRect(&client);
    layout(client.Width(), client.Height());
    m_grid->InvalidateRect(nullptr, FALSE);
    return true;
}

void CRoomViewItem::SetUserColumns(const BYTE* message, WORD size)
{
    m_userList.SetColumns(message, size);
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
    m_userList.RemoveUserRow(user);
    if (m_people)
        m_people->UserLeft(user);
}

BOOL CRoomViewItem::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The user list's right click and double click go to the people windows.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (m_people && header && header->idFrom == kUserListId && (header->code == NM_RCLICK || header->code == NM_DBLCLK)) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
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
