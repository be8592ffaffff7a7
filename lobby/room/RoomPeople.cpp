/*
 * Handles what the player does with other people in the room: the popup menu over a user, private
 * conversation windows, friend and unwelcome marks, the find dialog and the administrator dialogs.
 * Clicks on the user list or a chair lead to ShowUserMenu, which keeps the user's id, waits for a
 * choice and passes it to RunMenuCommand, where the user is looked up again. Conversation windows
 * and the session's conversation slots share one index, so opening and closing must keep the two
 * in step. The dialog objects live as long as this class, while their windows come and go.
 */
#include "RoomPeople.h"

#include "CMenu.h"
#include "CheckedFormat.h"
#include "ClientText.h"
#include "ControlMessages.h"
#include "Global.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "IniFile.h"
#include "InstantMessagingStart.h"
#include "LobbyGlobals.h"
#include "GameSound.h"
#include "TextCodec.h"
#include "WindowApi.h"
#include "WindowMessages.h"
#include "WireBytes.h"

#include "FindUserDlg.h"
#include "ManagerDialogs.h"
#include "RoomSession.h"
#include "RoomSessionView.h"
#include "ShortMessageWnd.h"
#include "TextClipboard.h"
#include "UserListOrder.h"
#include "UserMenuRules.h"

namespace {

// The two marks are values of the single field cbRelation, so a user carries at most one of them;
// 0 stands for neither.
constexpr BYTE kFriendMark = 1;
constexpr BYTE kUnwelcomeMark = 2;
constexpr COLORREF kUserLeftColour = 0x050505;
// The copy-data the instant-messaging window takes after a new friend.
constexpr ULONG_PTR kMessengerAddFriend = 0;
// The block is sent filled with zeros; the account itself travels in add.ini.
constexpr DWORD kMessengerAddFriendSize = 72;

// Returns a copy of the name, so the text stays usable after the user item is gone.
std::u16string Nickname(IUserItem* user)
{
    return std::u16string(wire::fieldText(user->GetNickname(), 32));
}

// The size is the array's length in characters, not bytes: 32 for the group name, 128 for the
// signature.
std::u16string Field(const WCHAR* text, size_t size)
{
    return std::u16string(wire::fieldText(text, size));
}

} // namespace

// The session link must be set, as it is dereferenced here and later without a check. The dialogs
// are built at once, so the other methods use them without asking whether they exist.
CRoomPeople::CRoomPeople(RoomPeopleLinks links) : m_links(std::move(links))
{
    // Until SetLevelNames replaces it, this asks the global rank manager. The manager is fetched
    // on each call, not captured, and without one there is no level name.
    m_levelNames = [](void*, WORD kindId, LONGLONG value, WORD serverType) -> const WCHAR* {
        IGameRankManager* ranks = g_GlobalUnits.GetGameRankManager();
        return ranks ? ranks->GetRankName(kindId, value, serverType) : nullptr;
    };
    RoomSession& session = *m_links.session;
    // The find dialog opens the same user menu through this callback. It captures this object,
    // which owns the dialog and must therefore not be moved.
    auto menu = [this](IUserItem* user, CPoint screen) { ShowUserMenu(user, screen); };
    m_findDialog = std::make_unique<CFindUserDlg>(m_links.room, session, menu);
    m_warning = std::make_unique<CManagerSendWarning>(m_links.room, session);
    m_userRight = std::make_unique<CManagerUserRight>(m_links.room, session);
    m_message = std::make_unique<CManagerMessage>(m_links.room, session);
    m_server = std::make_unique<CManagerServer>(m_links.room, session);
}

// Defined here, where the dialog classes are complete, as the owning pointers need for deleting
// them.
CRoomPeople::~CRoomPeople() = default;

// Makes the window object on first use and returns the same one afterwards. An index outside the
// array throws from at(), so ShowConversation checks the range first. The window's callback holds
// the index by value and closes the session slot of that number.
CShortMessage& CRoomPeople::conversationWindow(size_t index)
{
    std::unique_ptr<CShortMessage>& window = m_windows.at(index);
    if (!window)
        window = std::make_unique<CShortMessage>(m_links.room, *m_links.session, m_links.serverName,
                                                 [this, index] { m_links.session->Conversations().Close(index); });
    return *window;
}

// Destroys the windows but keeps their objects, so a conversation slot can be shown again later.
void CRoomPeople::CloseWindows()
{
    for (size_t index = 0; index < m_windows.size(); ++index) {
        if (!m_windows[index] || !m_windows[index]->GetSafeHwnd())
            continue;
        m_windows[index]->DestroyWindow();
        // The session's slot is closed with its window, or the session would go on holding a
        // conversation that nobody sees.
        m_links.session->Conversations().Close(index);
    }
    // These objects exist from the constructor on, so only the window handle tells whether a
    // dialog has something to destroy.
    CWnd* dialogs[] = {m_findDialog.get(), m_warning.get(), m_userRight.get(), m_message.get(), m_server.get()};
    for (CWnd* dialog : dialogs)
        if (dialog && dialog->GetSafeHwnd())
            dialog->DestroyWindow();
}

// Null means an index out of range or a slot never shown. A window returned here may still lack a
// handle, for instance after CloseWindows.
CShortMessage* CRoomPeople::Conversation(size_t index) const
{
    return index < m_windows.size() ? m_windows[index].get() : nullptr;
}

// The partner may have left the room already; the window then gets his id with an empty name.
void CRoomPeople::ShowConversation(size_t index, DWORD partnerId, DWORD replyAsId, bool cleared)
{
    if (index >= m_windows.size())
        return;
    CShortMessage& window = conversationWindow(index);
    IUserItem* partner = m_links.session->Users().FindByUserId(partnerId);
    window.SetTargetUser(partnerId, partner ? Nickname(partner) : std::u16string(), replyAsId, cleared);
    // A window that could not be shown gives its slot back to the session.
    if (!window.ShowConversation())
        m_links.session->Conversations().Close(index);
}

// Never makes a window: a message for a slot without one is dropped, so ShowConversation has to
// come first.
void CRoomPeople::AddConversationMessage(size_t index, const std::u16string& sender, const std::u16string& text,
                                         COLORREF colour, bool own, bool relayed)
{
    if (index < m_windows.size() && m_windows[index])
        m_windows[index]->AddMessage(sender, text, colour, own, relayed);
}

void CRoomPeople::PlayMessageSound()
{
    // Played without waiting; a missing file, sound module or device stays
    // silent. The player lives as long as the lobby, so a sound still
    // playing is never cut off by its owner going away.
    static GameSound* sound = new GameSound();
    sound->PlayEffect(CGlobal::instance().GetUserPath(u"Sound") + u"/msg.wav");
}

int CRoomPeople::InviteMode()
{
    return g_GlobalOption.m_nInviteMode;
}

// Refuses a missing user, a missing own user and the player himself without a word; only a lack of
// conversation slots is reported in a message box.
bool CRoomPeople::OpenWhisperTo(IUserItem* user)
{
    RoomSession& session = *m_links.session;
    IUserItem* own = session.GetOwnUser();
    if (user == nullptr || own == nullptr || user == own)
        return false;
    const auto opened = session.Conversations().Open(user->GetUserId(), true, own->GetUserId());
    if (!opened) {
        m_links.view->ShowRoomMessage(
            GetClientText(u"STR103", u"短信息窗口太多了，请关闭部分短信息窗口再试！").str(), kRoomBoxNotice);
        return false;
    }
    // The reply id is read back from the slot rather than taken from the own user, so the window
    // shows what the session holds for this conversation.
    ShowConversation(opened->index, user->GetUserId(), session.Conversations().Conversations()[opened->index].replyAsId,
                     opened->cleared);
    return true;
}

// The target is kept as an id because the user can leave while the menu is open; a stored pointer
// could then point to nothing. Id 0 means no target.
IUserItem* CRoomPeople::menuTargetUser() const
{
    return m_menuTarget != 0 ? m_links.session->Users().FindByUserId(m_menuTarget) : nullptr;
}

// Returns false when no menu came up, and true once it was shown, even if the player chose
// nothing. The call returns only after the menu has closed and the chosen command has run.
bool CRoomPeople::ShowUserMenu(IUserItem* user, CPoint screen)
{
    RoomSession& session = *m_links.session;
    if (session.GetState() != ROOM_SERVING)
        return false;
    if (user == nullptr) {
        m_links.view->ShowColouredText(GetClientText(u"STR104", u"此用户已经离开房间了 ").str(), kUserLeftColour);
        return false;
    }
    IUserItem* own = session.GetOwnUser();
    if (own == nullptr)
        return false;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return false;
    // Set before the menu opens, since RunMenuCommand finds its user through it.
    m_menuTarget = user->GetUserId();
    const tagUserData& target = *user->GetRecord();
    const tagUserData& player = *own->GetRecord();
    // Information lines carry id 0, the same value TrackPopupMenu returns for a cancelled menu, so
    // clicking one runs no command.
    auto line = [&menu](const CString& text) { menu.AppendMenu(MF_STRING, 0, text); };

    line(FormatWithFallback(u"%s：%s", u"%s：%s", {GetClientText(u"STR108", u"用户名"), Nickname(user)}));
    line(FormatWithFallback(GetClientText(u"STR109", u"ID 号：%ld").view(), u"ID 号：%ld", {LONG(target.dwGameID)}));
    // The level as the user list shows it, ranked by what the skin's level
    // type names.
    UserColumnContext levels;
    levels.kindId = session.KindId();
    levels.serverType = session.GetServerType();
    // The skin file is read each time a menu is built; without the entry the level type is 1.
    levels.levelType = CINIFile(CINIFile::GetAppPath() + u"Images/skin.ini").GetKeyVal(u"HALL", u"GAME_LEVEL_TYPE", 1);
    levels.levelName = m_levelNames;
    levels.levelOwner = m_levelOwner;
    const std::u16string level = UserColumnText(target, UCI_LEVEL, levels);
    // Tables count from 0 inside and from 1 for the player: wTableID 4 is shown as table 5. A user
    // at no table gets the level alone.
    if (target.wTableID != kNoTable)
        line(FormatWithFallback(GetClientText(u"STR111", u"等级：%s 桌号：%d").view(), u"等级：%s 桌号：%d",
                                {level, int(target.wTableID) + 1}));
    else
        line(FormatWithFallback(GetClientText(u"STR111", u"等级：%s").view(), u"等级：%s", {level}));
    // Bit 0 of the server type chooses only the label, score or money; the amount below is
    // lGameCoins in both cases.
    const CString money = (session.GetServerType() & 1) != 0 ? g_GlobalUnits.GetScoreName()
                                                             : CString(g_GlobalUnits.GetMoneyName());
    line(FormatWithFallback(GetClientText(u"STR112", u"%s：%I64d").view(), u"%s：%I64d",
                            {money, LONGLONG(target.score.lGameCoins)}));
    const std::u16string group = Field(target.szGroupName, 32);
    if (!group.empty())
        line(FormatWithFallback(GetClientText(u"STR113", u"社团：%s").view(), u"社团：%s", {group}));
    const std::u16string signature = Field(target.szSignature, 128);
    if (!signature.empty()) {
        menu.AppendMenu(MF_SEPARATOR);
        line(FormatWithFallback(GetClientText(u"STR113", u"个性签名：%s").view(), u"个性签名：%s", {signature}));
    }

    // UserMenuItems decides from this which commands appear and which are greyed or checked; the
    // loop below only supplies their words and separators.
    UserMenuContext context;
    context.targetIsPlayer = user == own;
    context.ruleByte = session.GetRuleByte();
    context.antiCheat = session.IsAntiCheat();
    WORD previous = 0;
    for (const UserMenuItem& item : UserMenuItems(target, player, context)) {
        CString text;
        switch (item.command) {
        case kMenuCopyName: text = GetClientText(u"STR115", u"拷贝用户名"); break;
        case kMenuShowPosition:
            text = context.targetIsPlayer ? GetClientText(u"STR119", u"查看我的位置")
                                          : GetClientText(u"STR118", u"查看玩家的位置");
            break;
        case kMenuInvite:
            text = FormatWithFallback(GetClientText(u"STR120", u"邀请 [ %s ] 一起游戏").view(), u"邀请 [ %s ] 一起游戏",
                                      {Nickname(user)});
            break;
        case kMenuFindUser: text = GetClientText(u"STR121", u"寻找玩家..."); break;
        case kMenuFriend: text = GetClientText(u"STR122", u"设为好友"); break;
        case kMenuUnwelcome: text = GetClientText(u"STR123", u"不受欢迎"); break;
        case kMenuShowAddress: text = u"查看用户 IP..."; break;
        case kMenuWarning: text = u"发送警告信息..."; break;
        case kMenuKick: text = u"踢用户下线..."; break;
        case kMenuBan: text = u"禁用用户帐号..."; break;
        case kMenuUserRights: text = u"用户权限设置..."; break;
        case kMenuOnlineQuery: text = u"查询在线人数"; break;
        case kMenuSystemMessage: text = u"发布系统消息..."; break;
        case kMenuRoomConfig: text = u"游戏房间配置..."; break;
        // A command without words here is left out, and since this continues the loop, it does not
        // count as the previous item either.
        default: continue;
        }
        // The separators stand before the find item and before each
        // administrator section.
        const bool sectionStart = item.command == kMenuFindUser
            || (item.command == kMenuShowAddress)
            || (item.command == kMenuSystemMessage);
        // The previous command is 0 until one has been added, so a section that comes first gets
        // no separator from here.
        if (sectionStart && previous != 0)
            menu.AppendMenu(MF_SEPARATOR);
        // The command serves as the menu id. It must not be 0 and must fit in a WORD, because the
        // returned choice is cast to one.
        menu.AppendMenu(MF_STRING | (item.greyed ? MF_GRAYED : 0) | (item.checked ? MF_CHECKED : 0), item.command,
                        text);
        previous = item.command;
    }
    // TPM_RETURNCMD returns the chosen id instead of sending WM_COMMAND. Messages are still
    // handled while the menu is open, so the user and record references taken above must not be
    // used after this line.
    const BOOL chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, m_links.room);
    menu.DestroyMenu();
    if (chosen > 0)
        RunMenuCommand(WORD(chosen));
    return true;
}

// Function and owner are replaced together and read again whenever a menu is built.
void CRoomPeople::SetLevelNames(LevelNames names, void* owner)
{
    m_levelNames = names;
    m_levelOwner = owner;
}

// Works in two steps: commands that need no present user are dealt with first, then the user is
// required for the rest.
void CRoomPeople::RunMenuCommand(WORD command)
{
    RoomSession& session = *m_links.session;
    IUserItem* user = menuTargetUser();
    // Without an own user the rights are 0.
    const DWORD master = session.GetOwnUser() ? session.GetOwnUser()->GetRecord()->dwMasterRight : 0;
    switch (command) {
    case kMenuFindUser:
        ShowFindUserDialog();
        return;
    case kMenuSystemMessage:
        // The right is tested again when the command runs, and before MakeWindow, so a refused
        // command creates no window.
        if (MasterRightAllows(master, command) && m_message->MakeWindow())
            showModeless(*m_message);
        return;
    case kMenuRoomConfig:
        if (MasterRightAllows(master, command) && m_server->MakeWindow())
            showModeless(*m_server);
        return;
    case kMenuOnlineQuery:
        // Sends the stored id without a lookup, so the query goes out even if that user has left
        // meanwhile.
        session.SendAdminCommand(command, m_menuTarget);
        return;
    default:
        break;
    }
    // Every other command names the menu's user, who may have left since.
    if (user == nullptr)
        return;
    switch (command) {
    case kMenuCopyName: copyName(user); return;
    case kMenuShowPosition: showPosition(user); return;
    case kMenuInvite: session.SendInvitation(user->GetUserId()); return;
    case kMenuFriend: toggleMark(user, kFriendMark); return;
    case kMenuUnwelcome: toggleMark(user, kUnwelcomeMark); return;
    case kMenuUserRights: openUserRights(user); return;
    case kMenuWarning: openWarning(user); return;
    case kMenuShowAddress:
    case kMenuKick:
    // These three orders go to the session under their own menu command numbers.
    case kMenuBan: session.SendAdminCommand(command, user->GetUserId()); return;
    default: return;
    }
}

// The clipboard comes first; if copying fails, the chat input stays as it was.
void CRoomPeople::copyName(IUserItem* user)
{
    const std::u16string name = Nickname(user);
    const bool copied = CopyTextToClipboard(m_links.room ? m_links.room->m_hWnd : nullptr, name);
    CWnd* input = m_links.chatInput;
    if (!copied || input == nullptr || input->m_hWnd == nullptr)
        return;
    // Pasted where the player left the caret, over what he selected, with
    // the caret after it.
    DWORD start = 0;
    DWORD end = 0;
    CString text;
    input->GetWindowText(text);
    const std::u16string typed = text.str();
    // If the selection cannot be read or does not fit the text, the name goes to the end.
    // Otherwise, with "hello" typed, characters 1 to 3 selected and the name "Bob", the result is
    // "hBoblo" with the caret at 1 + 3 = 4.
    if (input->SendMessage(CB_GETEDITSEL, WPARAM(&start), LPARAM(&end)) == CB_ERR || start > typed.size()
        || end > typed.size() || end < start)
        start = end = DWORD(typed.size());
    input->SetWindowText(CString(typed.substr(0, start) + name + typed.substr(end)));
    // The message packs both ends of the selection into 16 bits each; equal ends set a caret and
    // select nothing.
    const WORD caret = WORD(start + name.size());
    input->SendMessage(CB_SETEDITSEL, 0, LPARAM(MAKELONG(caret, caret)));
    input->SetFocus();
}

void CRoomPeople::showPosition(IUserItem* user)
{
    const tagUserData& record = *user->GetRecord();
    // Both a table and a chair are required, for a looker-on too.
    if (record.wTableID == kNoTable || record.wChairID == kNoChair)
        return;
    // Scrolling comes before the blinking, so that the table is in view when it starts.
    m_links.view->ScrollToTable(record.wTableID);
    // A looker-on has no chair of his own: his table is what is shown.
    if (record.cbUserStatus == US_LOOKON)
        m_links.view->BlinkTable(record.wTableID);
    else
        m_links.view->BlinkChair(record.wTableID, record.wChairID);
}

// Changes the record first, then the stored companion list, and then tells the session, so whoever
// is notified already reads the new mark. The player himself cannot be marked, nor can anyone in
// an anti-cheat room.
void CRoomPeople::toggleMark(IUserItem* user, BYTE mark)
{
    RoomSession& session = *m_links.session;
    if (user == session.GetOwnUser() || session.IsAntiCheat())
        return;
    tagUserData& record = *user->GetRecord();
    // Choosing the same mark again clears it, the other one replaces it: with relation 1, mark 1
    // gives 0 and mark 2 gives 2.
    const BYTE relation = record.cbRelation == mark ? 0 : mark;
    tagCompanionItem item {};
    item.dwGameID = record.dwGameID;
    item.dwFaceID = record.wFaceID;
    item.dwCompanionType = relation;
    const std::u16string name = Nickname(user);
    // Copies at most one character less than the array holds; as the item starts out zeroed, the
    // name stays terminated.
    std::copy_n(name.begin(), std::min<size_t>(name.size(), std::size(item.szName) - 1), item.szName);
    record.cbRelation = relation;
    // The companion store is optional; without it the mark lives only in the user's record.
    if (m_links.companions)
        m_links.companions->PutCompanion(item);
    session.NotifyUserChanged(user);
    if (mark == kFriendMark) {
        // A running instant-messaging program learns of the friend through
        // its add file.
        if (HWND messenger = FindWindow(kInstantMessagingWindowClass, kInstantMessagingWindowTitle)) {
            // The file is written before the message goes out, so the account is there when the
            // program is told.
            CINIFile file(CINIFile::GetAppPath() + u"IM/add.ini");
            file.SetKeyValString(u"add", u"accounts", CString(Field(record.szSecondName, 32)));
            std::vector<BYTE> nothing(kMessengerAddFriendSize, 0);
            // The block is a local buffer, which is why it goes by SendMessage: that returns only
            // after the receiver has handled it.
            COPYDATASTRUCT data {kMessengerAddFriend, kMessengerAddFriendSize, nothing.data()};
            ::SendMessage(messenger, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
        }
    } else if (relation == kUnwelcomeMark) {
        // Shown only when the unwelcome mark is set, not when it is taken away.
        m_links.view->ShowSystemLine(
            FormatWithFallback(GetClientText(u"STR96", u"[ %s ] 设置为不受欢迎玩家,系统将屏蔽他的一切聊天消息").view(),
                               u"[ %s ] 设置为不受欢迎玩家,系统将屏蔽他的一切聊天消息", {name})
                .str());
    }
}

// The window must already have been made, so callers go through MakeWindow first.
void CRoomPeople::showModeless(CWnd& dialog)
{
    dialog.ShowWindow(SW_SHOW);
    dialog.BringWindowToTop();
}

void CRoomPeople::openUserRights(IUserItem* user)
{
    RoomSession& session = *m_links.session;
    const DWORD master = session.GetOwnUser() ? session.GetOwnUser()->GetRecord()->dwMasterRight : 0;
    if (!MasterRightAllows(master, kMenuUserRights))
        return;
    // Noted before MakeWindow, because afterwards a new window can't be told from one already
    // open. Only a new one is given the player's rights, while the user is set every time, so an
    // open dialog switches to the latest choice.
    const bool made = m_userRight->m_hWnd == nullptr;
    if (!m_userRight->MakeWindow())
        return;
    if (made)
        m_userRight->SetMasterRight(master);
    m_userRight->SetUserItem(user);
    showModeless(*m_userRight);
}

void CRoomPeople::openWarning(IUserItem* user)
{
    RoomSession& session = *m_links.session;
    const DWORD master = session.GetOwnUser() ? session.GetOwnUser()->GetRecord()->dwMasterRight : 0;
    // The order of the tests matters: without the right no window is made. One dialog serves all
    // users and is pointed at the new one each time.
    if (!MasterRightAllows(master, kMenuWarning) || !m_warning->MakeWindow())
        return;
    m_warning->SetUserItem(user);
    showModeless(*m_warning);
}

void CRoomPeople::ShowFindUserDialog()
{
    m_findDialog->ShowDialog();
}

// Bit 4 of the rule byte turns on the master order test, so a rule byte of 6 applies it and 3 does
// not. The order tested is that of the clicked user, not the player's own. A double click on the
// player's own row does nothing.
void CRoomPeople::OnUserListDoubleClick(IUserItem* user)
{
    RoomSession& session = *m_links.session;
    if (user == nullptr || session.IsAntiCheat())
        return;
    // In a room whose rule asks it, only users with a master order open a
    // conversation.
    if ((session.GetRuleByte() & 4) != 0 && user->GetRecord()->cbMasterOrder == 0)
        return;
    if (user != session.GetOwnUser())
        OpenWhisperTo(user);
}

// An empty spot is dropped here, because ShowUserMenu answers a null user with the line that he
// has left the room.
void CRoomPeople::OnUserListRightClick(IUserItem* user, CPoint screen)
{
    if (user != nullptr)
        ShowUserMenu(user, screen);
}

// An unknown table, a chair number beyond the table's count and an empty chair are all ignored
// quietly.
void CRoomPeople::OnChairRightClick(WORD table, WORD chair, CPoint screen)
{
    RoomSession& session = *m_links.session;
    const tagTableState* state = session.Tables().GetStateBlock(table);
    if (state == nullptr || chair >= state->wChairCount)
        return;
    if (IUserItem* user = session.Tables().GetChairUser(table, chair))
        ShowUserMenu(user, screen);
}

// The find dialog object always exists, so this may be called whether or not its window is open.
void CRoomPeople::UserChanged(IUserItem* user)
{
    m_findDialog->RefreshResultUser(user);
}

// Takes the user out of the find results; the menu needs no such call, as it looks its target up
// by id.
void CRoomPeople::UserLeft(IUserItem* user)
{
    m_findDialog->RemoveResultUser(user);
}
