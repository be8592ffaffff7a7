/*
 * Runs the game window: the game's view on the left, the user list and chat on the right, and the
 * calls a game uses to send data, run its clock and play sounds. Copy-data messages from the room
 * enter at OnCopyData, pass through the channel and return through ChannelSink to the frame and
 * game handlers. What the player does goes the other way, wrapped for the server and sent through
 * the room. The window has to be created before LinkRoom, since the room is given its handle, and
 * EndClient is the common way out.
 */
#include "GameFrameDlg.h"

#include "CButton.h"
#include "CWinApp.h"
#include "CEdit.h"
#include "CListCtrl.h"
#include "CRichEditCtrl.h"
#include "FrameChannel.h"
#include "FrameMessages.h"
#include "GameFrameView.h"
#include "GameSound.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowHandle.h"

namespace {

// The game window's layout: the view fills the left part; the right pane
// holds the players of the table above the chat, the chat input below.
constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 738;
constexpr int kMinFrameWidth = 800;
constexpr int kMinFrameHeight = 600;
constexpr int kSidePaneWidth = 240;
constexpr int kUserListHeight = 200;
constexpr int kChatInputHeight = 24;
constexpr int kSendButtonWidth = 56;
constexpr int kPaneGap = 4;

constexpr UINT kViewId = 100;
constexpr UINT kUserListId = 1001;
constexpr UINT kChatPaneId = 1002;
constexpr UINT kChatInputId = 1003;
constexpr UINT kChatSendId = 1004;

constexpr COLORREF kSystemLineColour = RGB(128, 0, 0);
constexpr COLORREF kChatLineColour = RGB(0, 0, 0);
constexpr COLORREF kNameColour = RGB(0, 0, 160);

// A status without a case here shows as an empty cell.
CString StatusText(BYTE status)
{
    switch (status) {
    case US_SIT: return u"坐下";
    case US_READY: return u"准备";
    case US_LOOKON: return u"旁观";
    case US_PLAY: return u"游戏中";
    case US_OFFLINE: return u"断线";
    default: return u"";
    }
}

}

// The right pane's controls. The objects exist from the dialog's construction but have windows
// only after OnInitDialog, hence the m_hWnd checks before use.
struct FrameWindows {
    CListCtrl userList;
    CRichEditCtrl chatPane;
    CEdit chatInput;
    CButton chatSend;
};

// Passes what the channel reports to the dialog without the channel knowing the dialog's type. It
// holds a plain reference, so the dialog must outlive it.
class CGameFrameDlg::ChannelSink final : public IFrameChannelSink {
public:
    explicit ChannelSink(CGameFrameDlg& frame) : m_frame(frame) {}

    HWND ChannelWindow() const override { return m_frame.m_hWnd; }
    bool AllowsLookOn() const override { return m_frame.m_allowLookon; }
    void OnTableUsersChanged() override { m_frame.RefreshUserList(); }
    void OnTableViewChanged() override
    {
        if (m_frame.m_pGameFrameView)
            m_frame.m_pGameFrameView->UpdateGameView(nullptr);
    }
    void OnFirstSetUpEnded() override
    {
        // CreateFrame makes the window without WS_VISIBLE, so this is where the player first sees
        // it.
        m_frame.ShowWindow(SW_SHOW);
        m_frame.ActiveGameFrame();
    }
    // The channel has already noted the room's request, so the SendClosing inside EndClient sends
    // nothing back.
    void OnCloseRequested() override { m_frame.EndClient(0); }
    bool OnFrameMessage(WORD sub, const BYTE* data, WORD size) override
    {
        return m_frame.OnFrameMessage(sub, data, size);
    }
    bool OnGameMessage(WORD sub, const BYTE* data, WORD size) override
    {
        return m_frame.HandleGameMessage(sub, data, size);
    }

private:
    CGameFrameDlg& m_frame;
};

// FrameChannel keeps a reference to the sink. Members are initialized in declaration order, so the
// class must declare m_channelSink before m_channel.
CGameFrameDlg::CGameFrameDlg(CGameFrameView* view)
    : m_pGameFrameView(view), m_channelSink(std::make_unique<ChannelSink>(*this)),
      m_channel(std::make_unique<FrameChannel>(*m_channelSink)),
      m_windows(std::make_unique<FrameWindows>()), m_sound(std::make_unique<GameSound>())
{
}

CGameFrameDlg::~CGameFrameDlg()
{
    // OnDestroy uses m_channel, so the window has to go while the members still exist.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CGameFrameDlg::CreateFrame()
{
    DialogTemplate layout;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    // The size is left at 0 because OnInitDialog sets the real one.
    layout.width = 0;
    layout.height = 0;
    layout.caption = u"";
    // The result of OnInitDialog only concerns the keyboard focus, so a failed SetupGameWindow is
    // reported here through m_setupFailed.
    return CreateIndirect(layout, nullptr) && !m_setupFailed;
}

bool CGameFrameDlg::LinkRoom(std::unique_ptr<RoomTokenBlock> block)
{
    if (!m_channel->Link(std::move(block)))
        return false;
    // Started only once linked: OnTimer then checks every second that the room's window exists,
    // which covers a room that vanishes without asking the client to close.
    SetTimer(kFrameLobbyWatchTimer, 1000);
    return true;
}

BOOL CGameFrameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    MoveWindow(0, 0, kFrameWidth, kFrameHeight, FALSE);
    CRect client;
    GetClientRect(&client);

    if (m_pGameFrameView) {
        // Attached before Create, so the view already knows its frame while its window is being
        // made.
        m_pGameFrameView->AttachFrame(this);
        m_pGameFrameView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                                 kViewId);
    }
    FrameWindows& windows = *m_windows;
    windows.userList.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER,
                            CRect(0, 0, 0, 0), this, kUserListId);
    windows.userList.InsertColumn(0, u"昵称", LVCFMT_LEFT, 100);
    windows.userList.InsertColumn(1, u"游戏币", LVCFMT_LEFT, 80);
    windows.userList.InsertColumn(2, u"状态", LVCFMT_LEFT, 56);
    windows.chatPane.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
                                ES_AUTOVSCROLL,
                            CRect(0, 0, 0, 0), this, kChatPaneId);
    windows.chatInput.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, CRect(0, 0, 0, 0),
                             this, kChatInputId);
    // The same limit as in BuildChat, so a typed line is not refused for its length.
    windows.chatInput.LimitText(int(kChatMaxLength));
    windows.chatSend.Create(u"发送", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                            kChatSendId);
    // The controls were created with empty rectangles; this gives them their first real places.
    RectifyControl(client.Width(), client.Height());

    if (!SetupGameWindow()) {
        m_setupFailed = true;
        return FALSE;
    }
    ResetRoundState();
    if (m_pGameFrameView)
        m_pGameFrameView->ResetTableView();
    CenterWindow();
    return TRUE;
}

BOOL CGameFrameDlg::PreTranslateMessage(MSG* msg)
{
    // Enter in the chat input sends the line; Enter and Escape never close
    // the game window.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_windows->chatInput.m_hWnd &&
        msg->hwnd == m_windows->chatInput.m_hWnd) {
        // Returning TRUE keeps the key from the dialog's own handling, where Enter would act as
        // the default button.
        SendChatInput();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CGameFrameDlg::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
}

// The base versions of OnOK and OnCancel would end the dialog; with both empty, closing goes
// through EndClient.
void CGameFrameDlg::OnOK() {}

void CGameFrameDlg::OnCancel() {}

void CGameFrameDlg::OnClose()
{
    EndClient(0);
}

void CGameFrameDlg::OnDestroy()
{
    KillTimer(kFrameClockTimer);
    KillTimer(kFrameLobbyWatchTimer);
    // Takes this window's handle out of the block as the window goes away. After EndClient there
    // is no block left and the call does nothing.
    m_channel->Unlink();
    CDialog::OnDestroy();
}

void CGameFrameDlg::EndClient(int exitCode)
{
    // Closing travels through the block, so it has to be sent before Unlink drops it.
    m_channel->SendClosing();
    m_channel->Unlink();
    ShowWindow(SW_HIDE);
    ExitProgram(exitCode);
}

void CGameFrameDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // The limit covers the whole window with caption and borders, so the client area can be
    // smaller than 800 by 600.
    info->ptMinTrackSize.x = kMinFrameWidth;
    info->ptMinTrackSize.y = kMinFrameHeight;
    CDialog::OnGetMinMaxInfo(info);
}

void CGameFrameDlg::OnSize(UINT type, int width, int height)
{
    CDialog::OnSize(type, width, height);
    // A minimized window reports 0 by 0, from which the layout would compute negative sizes.
    if (width > 0 && height > 0)
        RectifyControl(width, height);
}

// Lays out the view and the right pane for a client area. For 1024 by 700 the view is 784 wide and
// the pane's controls start at 788 with 232 of width. The chat pane runs from 208 for 460 pixels,
// the input sits at 672 with a width of 172, and the button starts at 964. At a width of 240 or
// less the view gets no width at all.
void CGameFrameDlg::RectifyControl(int width, int height)
{
    const int paneLeft = width > kSidePaneWidth ? width - kSidePaneWidth : 0;
    const int paneWidth = width - paneLeft;
    if (m_pGameFrameView && m_pGameFrameView->m_hWnd)
        m_pGameFrameView->MoveWindow(0, 0, paneLeft, height);
    FrameWindows& windows = *m_windows;
    // A size can arrive before the controls exist, for example from the MoveWindow at the start of
    // OnInitDialog.
    if (!windows.userList.m_hWnd)
        return;
    const int innerLeft = paneLeft + kPaneGap;
    const int innerWidth = paneWidth - 2 * kPaneGap;
    windows.userList.MoveWindow(innerLeft, kPaneGap, innerWidth, kUserListHeight);
    const int chatTop = kPaneGap + kUserListHeight + kPaneGap;
    const int inputTop = height - kPaneGap - kChatInputHeight;
    windows.chatPane.MoveWindow(innerLeft, chatTop, innerWidth, inputTop - kPaneGap - chatTop);
    windows.chatInput.MoveWindow(innerLeft, inputTop, innerWidth - kSendButtonWidth - kPaneGap, kChatInputHeight);
    windows.chatSend.MoveWindow(innerLeft + innerWidth - kSendButtonWidth, inputTop, kSendButtonWidth,
                                kChatInputHeight);
}

BOOL CGameFrameDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(DWORD(wParam)) == kChatSendId && HIWORD(DWORD(wParam)) == BN_CLICKED) {
        SendChatInput();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CGameFrameDlg::OnCopyData(CWnd* sender, COPYDATASTRUCT* data)
{
    // A missing sender becomes 0, which FromRoom refuses; data from any window but the room's is
    // turned away before it is read.
    const DWORD senderWindow = sender ? HandleValue(sender->GetSafeHwnd()) : 0;
    if (!data || !m_channel->FromRoom(senderWindow))
        return FALSE;
    return m_channel->Receive(DWORD(data->dwData), data->lpData, data->cbData) ? TRUE : FALSE;
}

void CGameFrameDlg::OnTimer(UINT_PTR id)
{
    if (id == kFrameClockTimer) {
        GameClock& clock = m_channel->Clock();
        const std::optional<GameClock::Tick> tick = clock.Advance();
        // Advance clears the clock on the tick that reaches 0. The timer is stopped before the
        // game hears of it, so a count-down the game starts inside OnGameClockTick keeps its new
        // timer.
        if (!clock.Running())
            KillTimer(kFrameClockTimer);
        // The id is compared again after the call because the game may have set another count-down
        // in it. If the tick was for id 5 and the game started id 6 and returned false, Id() is 6
        // and the new count-down runs on.
        if (tick && !OnGameClockTick(tick->chair, tick->secondsLeft, tick->id) && clock.Id() == tick->id) {
            // The game refused the count-down: it ends here.
            clock.Kill(tick->id);
            KillTimer(kFrameClockTimer);
        }
        if (m_pGameFrameView)
            m_pGameFrameView->UpdateGameView(nullptr);
        return;
    }
    if (id == kFrameLobbyWatchTimer) {
        if (!m_channel->RoomAlive())
            EndClient(0);
        return;
    }
    CDialog::OnTimer(id);
}

bool CGameFrameDlg::SendData(WORD sub)
{
    return SendData(sub, nullptr, 0);
}

bool CGameFrameDlg::SendData(WORD sub, const void* data, WORD size)
{
    // Game data takes the path that does not wait for the room's answer; the frame's own messages
    // below use SendToRoom, which does.
    return m_channel->RelayToServer(kMainGame, sub, data, size);
}

bool CGameFrameDlg::SendUserReady(const void* data, WORD size)
{
    const std::vector<BYTE> relay = BuildServerRelay(kMainFrame, FrameSub::kUserReady, data, size);
    // An empty result means the message could not be framed; without this check a relay message
    // with no content would go to the room.
    if (relay.empty())
        return false;
    return m_channel->SendToRoom(Channel::kRelay, Channel::kRelayToServer, relay.data(), relay.size());
}

bool CGameFrameDlg::SetGameTimer(WORD chair, UINT id, UINT seconds)
{
    // Zero seconds is refused before the clock is touched, so a running count-down continues,
    // whereas GameClock::Set with 0 would stop it.
    if (chair >= MAX_CHAIR || seconds == 0)
        return false;
    m_channel->Clock().Set(chair, id, seconds);
    // Setting a timer that already runs restarts its period, so the first tick of a replacing
    // count-down comes a full second from now.
    SetTimer(kFrameClockTimer, 1000);
    if (m_pGameFrameView)
        m_pGameFrameView->UpdateGameView(nullptr);
    return true;
}

bool CGameFrameDlg::KillGameTimer(UINT id)
{
    // With another id nothing stops: the clock refuses, and its timer must keep running for the
    // current count-down.
    if (!m_channel->Clock().Kill(id))
        return false;
    KillTimer(kFrameClockTimer);
    if (m_pGameFrameView)
        m_pGameFrameView->UpdateGameView(nullptr);
    return true;
}

WORD CGameFrameDlg::GetTimeChairID() const
{
    return m_channel->Clock().Chair();
}

UINT CGameFrameDlg::GetUserTimer(WORD chair) const
{
    const GameClock& clock = m_channel->Clock();
    return clock.Running() && clock.Chair() == chair ? clock.SecondsLeft() : 0;
}

WORD CGameFrameDlg::GetMeChairID() const
{
    const ChannelClient& client = m_channel->Client();
    // Until the server information has arrived the player has no chair, and GetChairCount gives 0,
    // so SwitchViewChairID returns chairs unchanged.
    return client.HasServerInfo() ? client.ServerInfo().chairId : kNoChair;
}

WORD CGameFrameDlg::GetChairCount() const
{
    const ChannelClient& client = m_channel->Client();
    return client.HasServerInfo() ? client.ServerInfo().chairCount : 0;
}

WORD CGameFrameDlg::SwitchViewChairID(WORD chair) const
{
    const WORD count = GetChairCount();
    const WORD me = GetMeChairID();
    if (chair == kNoChair || count == 0 || chair >= count)
        return chair;
    // Small tables turn so that the player sits at the bottom middle (view
    // chair count / 2); betting tables of many chairs keep their numbers.
    if (count > 8 || me >= count)
        return chair;
    // With 6 chairs and the player on 4, chair 4 gives (4 + 6 - 4 + 3) % 6 = 3, the bottom middle,
    // and chair 5 gives 4. Adding count keeps the sum from going negative: chair 0 would otherwise
    // give 0 - 4 + 3 = -1.
    return WORD((chair + count - me + count / 2) % count);
}

const tagUserData* CGameFrameDlg::GetUserData(WORD chair) const
{
    const ChannelClient& client = m_channel->Client();
    if (!client.HasServerInfo())
        return nullptr;
    // Chairs are looked up at the player's own table, which is known only from the server
    // information.
    return client.Users().ByChair(client.ServerInfo().tableId, chair);
}

const tagUserData* CGameFrameDlg::GetMeUserData() const
{
    return m_channel->Client().Me();
}

WORD CGameFrameDlg::GetKindID() const
{
    const ChannelClient& client = m_channel->Client();
    return client.HasServerInfo() ? client.ServerInfo().kindId : 0;
}

void CGameFrameDlg::SetGameStatus(BYTE status)
{
    m_gameStatus = status;
}

BYTE CGameFrameDlg::GetGameStatus() const
{
    return m_gameStatus;
}

bool CGameFrameDlg::IsLookonMode() const
{
    const tagUserData* me = GetMeUserData();
    // Also false while the player's own user data is not there yet.
    return me && me->cbUserStatus == US_LOOKON;
}

bool CGameFrameDlg::IsAllowLookon() const
{
    return m_allowLookon;
}

bool CGameFrameDlg::AllowUserLookon(DWORD userId, bool allow)
{
    // Someone who is only watching has no permission to give.
    if (IsLookonMode())
        return false;
    // User 0 stands for every looker-on, and only that general setting is kept here; the channel
    // puts it into later scene requests. A rule for one user just goes to the server.
    if (userId == 0)
        m_allowLookon = allow;
    const std::vector<BYTE> rule = BuildLookonRule({userId, allow});
    const std::vector<BYTE> relay = BuildServerRelay(kMainFrame, FrameSub::kLookonRule, rule.data(), rule.size());
    return m_channel->SendToRoom(Channel::kRelay, Channel::kRelayToServer, relay.data(), relay.size());
}

bool CGameFrameDlg::IsEnableSound() const
{
    return m_enableSound;
}

void CGameFrameDlg::EnableSound(bool enable)
{
    m_enableSound = enable;
}

bool CGameFrameDlg::PlayGameSound(LPCTSTR path)
{
    if (!m_enableSound || !path)
        return false;
    return m_sound->PlayEffect(path);
}

bool CGameFrameDlg::PlayMCISound(LPCTSTR path, LPCTSTR alias, bool repeat)
{
    if (!m_enableSound || !path || !alias)
        return false;
    return m_sound->PlayMusic(path, alias, repeat);
}

bool CGameFrameDlg::CloseMCISound(LPCTSTR alias)
{
    // Works with sound switched off as well, so music started earlier can still be closed.
    return alias && m_sound->CloseMusic(alias);
}

bool CGameFrameDlg::InsertSystemString(LPCTSTR text)
{
    return InsertGeneralString(text, kSystemLineColour, true);
}

bool CGameFrameDlg::InsertGeneralString(LPCTSTR text, COLORREF colour, bool newLine)
{
    CRichEditCtrl& pane = m_windows->chatPane;
    if (!pane.m_hWnd || !text)
        return false;
    const long end = pane.GetTextLength();
    // An empty selection at the end makes ReplaceSel append, and a format set on an empty
    // selection applies to the text inserted next, so earlier lines keep their colour.
    pane.SetSel(end, end);
    CHARFORMAT2 format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.crTextColor = colour;
    pane.SetSelectionCharFormat(format);
    CString line = text;
    // Without the line break the next call continues the same line, as the chat does with a name
    // and its text in two colours.
    if (newLine)
        line += u"\r\n";
    pane.ReplaceSel(line);
    return true;
}

CString CGameFrameDlg::GetChatText() const
{
    CString text;
    if (m_windows->chatPane.m_hWnd)
        m_windows->chatPane.GetWindowText(text);
    return text;
}

void CGameFrameDlg::ActiveGameFrame()
{
    if (!m_hWnd)
        return;
    // Raising a minimized window does not open it, so it is restored first.
    if (IsIconic())
        ShowWindow(SW_RESTORE);
    BringWindowToTop();
    SetForegroundWindow();
}

void CGameFrameDlg::SendChatInput()
{
    CEdit& input = m_windows->chatInput;
    CString text;
    input.GetWindowText(text);
    if (text.IsEmpty())
        return;
    FrameChat chat;
    chat.colour = kChatLineColour;
    // The sender id stays 0 when the player's own data is unknown. The target id is left at 0
    // here.
    if (const tagUserData* me = GetMeUserData())
        chat.senderId = me->dwUserID;
    chat.text = text;
    const std::vector<BYTE> record = BuildChat(chat);
    if (record.empty())
        return;
    const std::vector<BYTE> relay = BuildServerRelay(kMainFrame, FrameSub::kChat, record.data(), record.size());
    // The input is emptied only when the room took the message, so a line that failed stays there
    // to be sent again. The line is not added to the chat pane here; chat lines are shown when
    // kChatLine arrives.
    if (m_channel->SendToRoom(Channel::kRelay, Channel::kRelayToServer, relay.data(), relay.size()))
        input.SetWindowText(u"");
}

// False marks a record that is malformed or too large, or a scene the game refused. An unknown sub
// command or a notice meant for someone else counts as handled.
bool CGameFrameDlg::OnFrameMessage(WORD sub, const void* data, WORD size)
{
    const auto* bytes = static_cast<const BYTE*>(data);
    switch (sub) {
    case FrameSub::kGameStatus: {
        const std::optional<FrameGameStatus> status = ParseGameStatus(bytes, size);
        if (!status)
            return false;
        // The stored status is what HandleGameScene receives with a later kScene, so the status
        // has to arrive before its scene.
        SetGameStatus(status->status);
        m_allowLookon = status->allowLookon;
        return true;
    }
    case FrameSub::kScene:
        if (size > kGameMessageMaxData)
            return false;
        return HandleGameScene(m_gameStatus, IsLookonMode(), data, size);
    case FrameSub::kChatLine: {
        const std::optional<FrameChat> chat = ParseChat(bytes, size);
        if (!chat)
            return false;
        // The sender may no longer be among the known users; the line is then shown under a
        // question mark.
        const tagUserData* sender = m_channel->Client().Users().ByUserId(chat->senderId);
        CString name = sender ? CString(sender->szNickname) : CString(u"?");
        InsertGeneralString(name + u"：", kNameColour, false);
        InsertGeneralString(chat->text, chat->colour, true);
        return true;
    }
    case FrameSub::kLookonNotice: {
        const std::optional<FrameLookonRule> rule = ParseLookonRule(bytes, size);
        if (!rule)
            return false;
        const tagUserData* me = GetMeUserData();
        // The notice concerns a watching player only, and then only if it names that player or,
        // with id 0, everyone.
        if (!IsLookonMode() || !me || (rule->userId != 0 && rule->userId != me->dwUserID))
            return true;
        // Stored before the game is told, so IsAllowLookon already gives the new value inside
        // OnWatchModeChanged.
        m_allowLookon = rule->allow;
        OnWatchModeChanged(true, m_allowLookon, GetMeChairID());
        if (m_pGameFrameView)
            m_pGameFrameView->UpdateGameView(nullptr);
        return true;
    }
    default:
        return true;
    }
}

void CGameFrameDlg::RefreshUserList()
{
    // The view is told first, and also while the list control does not exist.
    if (m_pGameFrameView)
        m_pGameFrameView->OnTableUsersChanged();
    CListCtrl& list = m_windows->userList;
    if (!list.m_hWnd)
        return;
    // The list is rebuilt from nothing each time, so users who left or changed need no matching
    // against old rows.
    list.DeleteAllItems();
    int row = 0;
    for (const tagUserData& user : m_channel->Client().Users().All()) {
        list.InsertItem(row, user.szNickname);
        CString gold;
        // The format reads a 64-bit argument, so the cast fixes the width whatever type the score
        // field has.
        gold.Format(u"%I64d", static_cast<long long>(user.score.lGameCoins));
        list.SetItemText(row, 1, gold);
        list.SetItemText(row, 2, StatusText(user.cbUserStatus));
        ++row;
    }
}
