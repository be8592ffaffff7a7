// The frame's commands: the toolbar, the copy-id button, the boss key, the
// bank page and the refusals of what needs a game room, and the frame's
// message boxes.
#include "GameFrame.h"

#include <algorithm>

#include "CWinApp.h"
#include "ClipboardCalls.h"
#include "DialogConstants.h"
#include "DialogMessageBox.h"
#include "GlobalMemory.h"
#include "ShellExecute.h"
#include "WindowApi.h"

#include "Global.h"
#include "IniFile.h"

#include "ClientText.h"
#include "DlgInputPassWd.h"
#include "DlgOption.h"
#include "GameOption.h"
#include "GlobalOption.h"
#include "MD5Encrypt.h"
#include "RoomViewItem.h"
#include "ServerOption.h"
#include "ListItems.h"
#include "TextCodec.h"
#include "GlobalUnits.h"
#include "InstantMessagingStart.h"
#include "LobbyGlobals.h"
#include "Messagedlg.h"
#include "RoomViewItem.h"
#include "WebTokenLogon.h"

namespace {

// The shell's show mode for pages and programs the toolbar opens.
constexpr INT kShowDefault = 10;
// The clipboard block of the copied id: 16 UTF-16 characters, zero-filled.
constexpr size_t kCopyIdBlockBytes = 32;

}

int CGameFrame::ShowFrameMessage(LPCTSTR text)
{
    return ShowMessageBox(text, GetClientText(u"STR12", u"游戏大厅"));
}

int CGameFrame::ShowCommonMessage(LPCTSTR text)
{
    return ShowMessageBox(text, CGlobal::instance().GetMessageCaption());
}

// The plaza page comes up first because the address opens inside it. If another view was current
// it is hidden, and a folded list panel opens again on the way.
void CGameFrame::OpenWebPage(const CString& address, bool enable)
{
    ShowPlazaPage();
    m_PlazaViewItem.ShowWebPage(address, enable);
}

// Buttons count from 1. Button 1 takes the frame's web address, and button 4 lets BTN_URL_4 in the
// ini file override the general one. The other buttons, and button 4 with an empty or missing key,
// use GetButtonAddress with their own number.
CString CGameFrame::ToolbarAddress(int button) const
{
    if (button == 1)
        return CGlobal::instance().GetFrameWebAddress();
    if (button == 4) {
        const CString configured =
            CINIFile(CINIFile::GetAppPath() + u"jolvogame.ini").GetKeyVal(u"System", u"BTN_URL_4", u"");
        if (!configured.IsEmpty())
            return configured;
    }
    return CGlobal::instance().GetButtonAddress(button);
}

void CGameFrame::OnToolbarButton(UINT id)
{
    // Command ids start at kFirstToolbarCommand while buttons count from 1, so id
    // kFirstToolbarCommand + 2 is button 3. The same number later picks the address and the
    // external-page flag.
    const int button = int(id - kFirstToolbarCommand) + 1;
    switch (ToolbarActionOf(button, m_toolbarIndexes)) {
    case ToolbarAction::LockMachine:
        LockMachine();
        return;
    case ToolbarAction::BankPage:
        ShowBankPage();
        return;
    case ToolbarAction::Nothing:
        return;
    case ToolbarAction::FriendsProgram:
        ShowFriendsProgram();
        return;
    case ToolbarAction::ExitLobby:
        // Posting lets this handler return before the main window acts on the close.
        if (CWnd* main = AfxGetMainWnd())
            main->PostMessage(WM_CLOSE);
        return;
    case ToolbarAction::OpenAddress:
        break;
    }
    const CString address = ToolbarAddress(button);
    // The flags are indexed by the button number itself, not by number minus one: POPUP_URL3=1
    // hands button 3's address to the shell, while 0 or a missing key opens it in the plaza page.
    if (m_externalPage[size_t(button)])
        ShellExecute(HandleValue(m_hWnd), u"open", address, nullptr, nullptr, kShowDefault);
    else
        OpenWebPage(address, true);
}

void CGameFrame::ShowFriendsProgram()
{
    // A messenger that is already running is brought forward instead of being started a second
    // time.
    if (HWND messenger = FindWindow(kInstantMessagingWindowClass, kInstantMessagingWindowTitle)) {
        CWnd* window = CWnd::FromHandle(messenger);
        window->BringWindowToTop();
        window->ShowWindow(SW_SHOW);
        return;
    }
    if (const std::optional<CString> program = FindInstantMessagingProgram(CINIFile::GetAppPath())) {
        ShellExecute(HandleValue(m_hWnd), u"open", *program, nullptr, nullptr, kShowDefault);
        return;
    }
    // Without the friends program the lobby's own companion dialog lists
    // the friends and unwelcome players.
    m_companionDialog.Open(g_GlobalUnits.GetCompanionManager());
}

// Asks for consent, then for the password, and sends a lock or unlock request with the password's
// digest and the machine serial. Cancelling at either box sends nothing.
void CGameFrame::LockMachine()
{
    // Locking the account to this machine goes through the open room.
    if (!m_pRoomViewItem) {
        ShowCommonMessage(GetClientText(u"STR46", u"请进入游戏房间后再进行该操作！"));
        return;
    }
    // Read once before the boxes, so the request sent at the end matches the question the user
    // agreed to, even if the record changes while a box is open.
    const bool locked = g_GlobalUnits.GetUserRecord().lockState == 1;
    const CString question = locked
        ? GetClientText(u"STR45", u"请输入二级密码进行解锁。")
        : GetClientText(u"STR47", u"请注意：您锁定账号到此机器后，\n此账号只能在本机进行游戏或者登陆银行！");
    // 1 is the value of IDOK; another result counts as a refusal.
    if (ShowCommonMessage(question) != 1)
        return;
    CDlgInputPassWd prompt;
    if (prompt.DoModal() != IDOK || prompt.m_strPassword.IsEmpty())
        return;
    char serial[kMachineSerialSize] = {};
    g_GlobalUnits.BuildMachineSerial(serial);
    // The session gets the digest of the typed password, not the text itself.
    WCHAR digest[CMD5Encrypt::kResultLength] = {};
    CMD5Encrypt::EncryptData(prompt.m_strPassword, digest);
    // The boxes kept the lobby running: the room may have closed meanwhile.
    if (!m_pRoomViewItem) {
        ShowCommonMessage(locked ? GetClientText(u"STR46", u"请进入游戏房间后再进行该操作!")
                                 : GetClientText(u"STR48", u"请进入游戏房间后再进行该操作！"));
        return;
    }
    const std::u16string digestText(digest);
    const std::u16string serialText = AnsiToWide(serial);
    if (locked)
        m_pRoomViewItem->Session().SendMachineUnlock(digestText, serialText);
    else
        m_pRoomViewItem->Session().SendMachineLock(digestText, serialText);
    // The lock state changes only when the server answers.
}

// Edits the options in a modal dialog and, on OK, passes them to the open room. The per-game and
// per-server options are offered when the room is the view on screen; from another view both
// pointers stay null.
void CGameFrame::ShowOptionsDialog(bool passwordOnly)
{
    CRoomViewItem* room = m_pRoomViewItem && m_pActiveViewItem == m_pRoomViewItem.get() ? m_pRoomViewItem.get()
                                                                                         : nullptr;
    CGameOption* gameOption = nullptr;
    CServerOption* serverOption = nullptr;
    if (room && room->Server()) {
        gameOption = g_GlobalOption.LookupGameOption(room->Server()->GetKindItem());
        serverOption = g_GlobalOption.LookupServerOption(room->Server());
    }
    CDlgOption options(gameOption, serverOption);
    options.m_bPasswordOnly = passwordOnly;
    // The room can close while the dialog runs, so the member is tested again instead of relying
    // on the earlier pointer.
    if (options.DoModal() != IDOK || !m_pRoomViewItem)
        return;
    // The earlier pointer is compared before it is used: the limits belong to the game the dialog
    // was opened for and must not reach a different room.
    if (gameOption && m_pRoomViewItem.get() == room) {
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
        room->Session().SetSeatLimits(limits);
    }
    // Sent even when the dialog was opened from another view and no seat limits were set, as long
    // as a room is open.
    m_pRoomViewItem->Session().ResendTableRule();
}

LRESULT CGameFrame::OnBankRequest(WPARAM, LPARAM)
{
    // The bank dialog's request is sent by the open room.
    if (m_pRoomViewItem) {
        m_pRoomViewItem->BankItems().SendBankRequest();
        return 0;
    }
    ShowCommonMessage(GetClientText(u"STR48", u"请进入游戏房间后再进行该操作！"));
    return 0;
}

// Opens the bank page as a modal dialog over the plaza page. Its address is that of toolbar button
// 3 with the user's platform id added as the flatid value.
void CGameFrame::ShowBankPage()
{
    ShowPlazaPage();
    m_BankPage.SetTitle(GetClientText(u"STR49", u"我的银行"));
    // The view spans the whole fixed array, so the search for the terminator below cannot run past
    // its end. If there is no terminator, find gives npos and substr keeps the full array.
    const std::u16string_view platformId(g_GlobalUnits.GetUserRecord().platformId,
                                         std::size(g_GlobalUnits.GetUserRecord().platformId));
    // The platform id comes from the server: encoded, as on every address
    // it joins, it stays one value of the query.
    const CString flatId = UrlEncodeComponent(platformId.substr(0, platformId.find(u'\0')));
    CString address;
    address.Format(u"%s?flatid=%s", CGlobal::instance().GetButtonAddress(3).GetString(), flatId.GetString());
    m_BankPage.SetWebInfo(address, 600, 350);
    m_BankPage.DoModal();
}

// Puts the user's game id on the clipboard as Unicode text. The clipboard must be closed again on
// each path after it was opened, or other programs cannot use it.
void CGameFrame::OnCopyId()
{
    if (!g_GlobalUnits.IsLoggedOn())
        return;
    if (!OpenClipboard(m_hWnd))
        return;
    HGLOBAL block = nullptr;
    // Emptying makes this window the clipboard's owner, which must come before SetClipboardData.
    // If it fails, block stays null and shares the exit for a failed allocation.
    if (EmptyClipboard())
        block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kCopyIdBlockBytes);
    if (!block) {
        CloseClipboard();
        return;
    }
    CString id;
    id.Format(u"%ld", LONG(g_GlobalUnits.GetUserRecord().gameId));
    auto* text = static_cast<WCHAR*>(GlobalLock(block));
    // At most 32 / 2 - 1 = 15 characters are copied, so the zero-filled block keeps its
    // terminator. The id 12345 fills 10 bytes and leaves 22 zero.
    std::copy_n(id.GetString(), std::min<size_t>(size_t(id.GetLength()), kCopyIdBlockBytes / 2 - 1), text);
    GlobalUnlock(block);
    // After success the system owns the block and it must not be freed here; after failure it
    // still belongs to this method.
    const bool copied = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    if (!copied)
        GlobalFree(block);
    // Closed before the message box, which would otherwise hold the clipboard until the user
    // answers.
    CloseClipboard();
    // Only a copy the clipboard took is reported as done.
    if (copied)
        MessageBox(m_hWnd, u"复制ID成功！", u"", MB_OK);
}

void CGameFrame::OnHotKey(UINT id, UINT, UINT)
{
    if (id != UINT(kBossHotKeyId))
        return;
    // Taken before the window changes, because the game window below must follow the same
    // direction. A minimised frame still counts as visible, so the key hides it as well.
    const bool wasVisible = IsWindowVisible() != FALSE;
    if (wasVisible) {
        ShowWindow(SW_MINIMIZE);
        ShowWindow(SW_HIDE);
    } else {
        ShowWindow(SW_RESTORE);
        ShowWindow(SW_SHOW);
        SetActiveWindow();
        BringWindowToTop();
        SetForegroundWindow();
    }
    // The game client's window hides and shows with the frame.
    if (m_pRoomViewItem && m_pRoomViewItem->Relay())
        m_pRoomViewItem->Relay()->SetGameWindowHidden(wasVisible);
}
