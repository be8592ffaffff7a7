// The room and other people: private messages from the server into the
// room's conversations and from the player to the server, invitations both
// ways, the find request and the administrator requests of main 5.
#include "RoomSession.h"

#include <algorithm>
#include <cwctype>

#include "RoomCommands.h"
#include "RoomPeopleView.h"
#include "RoomSessionView.h"
#include "ServerOption.h"
#include "UserMenuRules.h"
#include "WireBytes.h"

namespace {

// Compared with cbRelation in a user's record: 2 silences that user's private messages and
// invitations, 1 lets his invitations through when only friends may invite.
constexpr BYTE kFriendRelation = 1;
constexpr BYTE kUnwelcomeRelation = 2;
constexpr BYTE kStatusPlaying = 6;

// Makes a copy of at most 32 units, which stays usable after the user has left. The user must not
// be null.
std::u16string nickname(IUserItem* user)
{
    return std::u16string(wire::fieldText(user->GetNickname(), 32));
}

// Lowers each 16-bit unit on its own, by the rules of the current C locale, so the length does not
// change.
std::u16string lowered(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& unit : out)
        unit = static_cast<char16_t>(std::towlower(static_cast<wint_t>(unit)));
    return out;
}

std::u16string number(long value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Replaces only the first occurrence; a text without the mark comes back unchanged.
std::u16string replaceFirst(std::u16string text, std::u16string_view mark, const std::u16string& value)
{
    const size_t at = text.find(mark);
    if (at != std::u16string::npos)
        text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

// Without an own user the right reads as 0, so the methods below can ask for it before testing
// anything else.
DWORD RoomSession::ownMasterRight() const
{
    return m_ownUser != nullptr ? m_ownUser->GetRecord()->dwMasterRight : 0;
}

// Files a private message under the other person: a copy of the player's own message under its
// target, any other under its sender. False is returned only for a message that is not whole.
bool RoomSession::onWhisper(const BYTE* data, WORD size)
{
    if (!IsWholeWhisper(data, size))
        return false;
    // A message whose text cannot be taken (too long, of an odd or zero
    // size, without its NUL) or that the view would act on, or one between
    // users who are no longer here, is dropped; the link stays, as the
    // server only relays what a user wrote.
    WhisperMessage message;
    if (!ReadWhisper(data, size, message) || !IsShowableMessageText(message.text))
        return true;
    IUserItem* sender = m_users.FindByUserId(message.senderId);
    IUserItem* target = m_users.FindByUserId(message.targetId);
    if (sender == nullptr || target == nullptr || m_ownUser == nullptr)
        return true;
    // The player's own messages are let through before the relation is looked at.
    if (sender != m_ownUser && sender->GetRecord()->cbRelation == kUnwelcomeRelation)
        return true;
    if (m_people == nullptr)
        return true;
    const DWORD ownId = m_ownUser->GetUserId();
    // This is where the player's own text gets into the conversation: SendWhisper shows nothing
    // itself, so the text appears when the server sends it back.
    if (sender == m_ownUser) {
        const auto opened = m_conversations.Open(message.targetId, true, ownId);
        if (!opened)
            return true;
        m_people->ShowConversation(opened->index, message.targetId, ownId, opened->cleared);
        m_people->AddConversationMessage(opened->index, nickname(sender), message.text, message.colour, true,
                                         false);
    } else {
        // A message between two other people is shown only to a player with some administrator
        // right.
        if (ownMasterRight() == 0 && target != m_ownUser)
            return true;
        // An administrator's copy of someone else's message answers as the
        // user it was addressed to.
        const DWORD replyAs = message.targetId;
        // Say 10 writes to 20 and the administrator is 30: the conversation is opened with 10 and
        // replies as 20. As 20 is not 30, the last flag below is then true.
        const auto opened = m_conversations.Open(message.senderId, true, replyAs);
        if (!opened)
            return true;
        // The view is given the reply id that the conversation holds after Open, so the two agree
        // on who is answering.
        const Conversation& conversation = m_conversations.Conversations()[opened->index];
        m_people->ShowConversation(opened->index, message.senderId, conversation.replyAsId, opened->cleared);
        m_people->AddConversationMessage(opened->index, nickname(sender), message.text, message.colour, false,
                                         conversation.replyAsId != ownId);
    }
    m_people->PlayMessageSound();
    return true;
}

// The tests run in this order and the first that fails names the reason. Sent means that the
// request was handed to Send, not that it arrived.
RoomSession::WhisperSend RoomSession::SendWhisper(DWORD replyAsId, DWORD targetId, std::u16string_view text,
                                                  COLORREF colour)
{
    if (text.empty())
        return WhisperSend::Empty;
    if (m_users.FindByUserId(targetId) == nullptr)
        return WhisperSend::TargetGone;
    // The same test that onWhisper applies to incoming text, so nothing goes out that this room
    // would itself drop on its return.
    if (!IsShowableMessageText(text))
        return WhisperSend::IllegalText;
    Send(MDM_ROOM_USER, SUB_USER_WHISPER, BuildWhisperRequest(colour, replyAsId, targetId, text));
    return WhisperSend::Sent;
}

// Filters an invitation, asks the player and seats him at the table if he agrees. An invitation
// that is filtered out is dropped without a word and still counts as handled.
bool RoomSession::onInvitation(const BYTE* data, WORD size)
{
    Invitation invitation;
    if (!ReadInvitation(data, size, invitation))
        return false;
    // The table number comes from the message, so its range is tested before IsPlaying is asked
    // about it.
    if (m_people == nullptr || m_state != ROOM_SERVING || invitation.table >= m_tables.CountTables() ||
        m_tables.IsPlaying(invitation.table))
        return true;
    // The inviter must still be here and sitting at some table, and must not be the player
    // himself.
    IUserItem* inviter = m_users.FindByUserId(invitation.userId);
    if (inviter == nullptr || inviter == m_ownUser || inviter->GetRecord()->wTableID == kNoTable)
        return true;
    const BYTE relation = inviter->GetRecord()->cbRelation;
    // Mode 3 turns down everybody and mode 2 everybody but friends; in the other modes only
    // unwelcome users are refused.
    const int mode = m_people->InviteMode();
    if (relation == kUnwelcomeRelation || mode == 3 || (mode == 2 && relation != kFriendRelation))
        return true;
    std::u16string question =
        text(u"STR137", u"[ %s ] 邀请你加入第 [ %ld ] 游戏桌进行游戏，是否同意？");
    // Tables are counted from 0 inside and from 1 for the player: table 4 is shown as 5.
    question = replaceFirst(replaceFirst(question, u"%s", nickname(inviter)), u"%ld",
                            number(static_cast<long>(invitation.table) + 1));
    if (m_view.ShowRoomMessage(question, kRoomBoxQuestion) != kRoomMessageOk)
        return true;
    // The box kept the socket running: the table may have filled meanwhile.
    WORD chair = kNoChair;
    // The chair is looked for only now, after the answer, and the call puts the one it found into
    // chair.
    if (m_tables.CountFreeChairs(invitation.table, chair) == 0 || chair == kNoChair) {
        m_view.ShowRoomMessage(text(u"STR138", u"此游戏桌已经没有空位置了！"), kRoomBoxNotice);
        return true;
    }
    SitDown(invitation.table, chair);
    return true;
}

// The player must be sitting at a table without being in play, as the invitation is to his own
// table; the target must be another user in the room.
bool RoomSession::SendInvitation(DWORD targetId)
{
    if (m_state != ROOM_SERVING || m_ownUser == nullptr || ownStatus() == kStatusPlaying || ownTable() == kNoTable)
        return false;
    IUserItem* target = m_users.FindByUserId(targetId);
    if (target == nullptr || target == m_ownUser)
        return false;
    Send(MDM_ROOM_USER, SUB_USER_INVITE_REQ, BuildInvitation(ownTable(), targetId));
    m_view.ShowSystemLine(text(u"STR95", u"成功发送用户邀请命令"));
    return true;
}

// Returns true only if a request went out; a missing right, an unknown command, a missing user and
// a declined question all give false.
bool RoomSession::SendAdminCommand(WORD command, DWORD targetId)
{
    if (m_ownUser == nullptr || !MasterRightAllows(ownMasterRight(), command))
        return false;
    // The online query concerns no single user, so it is dealt with before the target is looked
    // up.
    if (command == kMenuOnlineQuery) {
        Send(MDM_ROOM_MANAGE, SUB_MANAGE_ONLINE_QUERY,
             BuildOnlineQuery(m_ownUser->GetUserId(), m_context.serverOption.m_wServerID));
        // onRoomCounters adds up the answers, so each query has to start its total from 0.
        m_counterTotal = 0;
        return true;
    }
    WORD sub = 0;
    switch (command) {
    case kMenuShowAddress: sub = SUB_MANAGE_SHOW_ADDRESS; break;
    case kMenuKick: sub = SUB_MANAGE_KICK; break;
    case kMenuBan: sub = SUB_MANAGE_BAN; break;
    default: return false;
    }
    IUserItem* target = m_users.FindByUserId(targetId);
    if (target == nullptr)
        return false;
    if (command == kMenuBan) {
        // Copied before the question is asked, because the line below still needs the name when
        // the user has gone by then.
        const std::u16string name = nickname(target);
        const std::u16string question =
            replaceFirst(text(u"STR1", u"确实要冻结 [ %s ] 的帐号吗？"), u"%s", name);
        if (m_view.ShowRoomMessage(question, kRoomBoxOkCancel) != kRoomMessageOk)
            return false;
        // The box kept the socket running: the user may have left meanwhile.
        if (m_users.FindByUserId(targetId) == nullptr) {
            m_view.ShowSystemLine(
                replaceFirst(text(u"STR97", u"用户 [ %s ] 已经离开了游戏房间，帐号冻结失败"), u"%s", name));
            return false;
        }
    }
    // Built from the id and not from the target pointer, which may be out of date once the box has
    // been open.
    Send(MDM_ROOM_MANAGE, sub, BuildManageTargetRequest(targetId));
    return true;
}

// Needs both the right and a target in the room. An empty result from BuildWarning means there is
// nothing to send, and the caller gets false.
bool RoomSession::SendWarning(DWORD targetId, std::u16string_view message)
{
    if (!MasterRightAllows(ownMasterRight(), kMenuWarning) || m_users.FindByUserId(targetId) == nullptr)
        return false;
    const std::vector<BYTE> request = BuildWarning(targetId, message);
    if (request.empty())
        return false;
    Send(MDM_ROOM_MANAGE, SUB_MANAGE_WARNING, request);
    return true;
}

// Goes to no single user, so the right is the only test before building; as with a warning, an
// empty request is not sent.
bool RoomSession::SendSystemMessage(bool toGames, bool toRoom, std::u16string_view message)
{
    if (!MasterRightAllows(ownMasterRight(), kMenuSystemMessage))
        return false;
    const std::vector<BYTE> request = BuildSystemMessage(toGames, toRoom, message);
    if (request.empty())
        return false;
    Send(MDM_ROOM_MANAGE, SUB_MANAGE_SYSTEM_MESSAGE, request);
    return true;
}

bool RoomSession::SendUserRight(DWORD targetId, const UserRightChoice& choice)
{
    if (!MasterRightAllows(ownMasterRight(), kMenuUserRights) || m_users.FindByUserId(targetId) == nullptr)
        return false;
    Send(MDM_ROOM_MANAGE, SUB_MANAGE_USER_RIGHT, BuildUserRightRequest(targetId, choice));
    return true;
}

// The switches are numbered 1 to 6 and take 0 or 1; 0, 7 or a value of 2 is refused before
// anything is sent.
bool RoomSession::SendRoomSwitch(BYTE which, BYTE value)
{
    if (!MasterRightAllows(ownMasterRight(), kMenuRoomConfig) || which < 1 || which > 6 || value > 1)
        return false;
    Send(MDM_ROOM_MANAGE, SUB_MANAGE_ROOM_SWITCH, BuildRoomSwitch(which, value));
    return true;
}

// Searches the room first, by part of the nickname, by game id or by both, and turns to the server
// only when nobody here matches. The pointers belong to the room's user list.
std::vector<IUserItem*> RoomSession::FindUsers(std::u16string_view nickname, DWORD gameId)
{
    std::vector<IUserItem*> hits;
    if (m_ownUser == nullptr || (nickname.empty() && gameId == 0))
        return hits;
    if (!nickname.empty()) {
        const std::u16string wanted = lowered(nickname);
        for (LONG i = 0; i < m_users.GetUserCount(); ++i) {
            IUserItem* user = m_users.GetUserAt(static_cast<WORD>(i));
            if (user == nullptr)
                break;
            // Both sides are lowered, so "Ann" finds "Joanna". The text is read with fieldText
            // because the parameter nickname hides the helper of that name here.
            if (lowered(wire::fieldText(user->GetNickname(), 32)).find(wanted) != std::u16string::npos)
                hits.push_back(user);
        }
    }
    // The game id must match exactly. A user already found by his nickname is not added a second
    // time.
    if (gameId != 0) {
        IUserItem* user = m_users.FindByGameId(gameId);
        if (user != nullptr && std::find(hits.begin(), hits.end(), user) == hits.end())
            hits.push_back(user);
    }
    // An empty result can therefore mean that the server has been asked; its answer does not come
    // back through this call.
    if (hits.empty())
        Send(MDM_GAME_ITEMS, SUB_ITEMS_FIND_USER,
             BuildFindUserRequest(m_ownUser->GetUserId(), gameId, nickname, m_context.serverOption.m_wServerID));
    return hits;
}
