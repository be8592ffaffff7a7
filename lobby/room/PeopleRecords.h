// The records between the room and its game server about other people:
// private messages both ways, invitations both ways, the find request, and
// the administrator requests of main 5. Readers check their size rule
// first; a refused message leaves `out` untouched. Builders give the exact
// bytes the server expects.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "WinTypes.h"

constexpr WORD SUB_USER_INVITE_REQ = 301;
constexpr WORD MDM_ROOM_MANAGE = 5;
constexpr WORD SUB_MANAGE_WARNING = 1;
constexpr WORD SUB_MANAGE_SYSTEM_MESSAGE = 2;
constexpr WORD SUB_MANAGE_SHOW_ADDRESS = 3;
constexpr WORD SUB_MANAGE_KICK = 4;
constexpr WORD SUB_MANAGE_BAN = 5;
constexpr WORD SUB_MANAGE_USER_RIGHT = 6;
constexpr WORD SUB_MANAGE_ROOM_SWITCH = 7;
constexpr WORD SUB_MANAGE_ONLINE_QUERY = 8;
constexpr WORD SUB_ITEMS_FIND_USER = 710;

// Private message (2/201 both ways): WORD text bytes with the NUL, 2 bytes
// padding, DWORD colour, DWORD sender id, DWORD target id, then the text.
constexpr size_t kWhisperHeadSize = 16;
constexpr size_t kWhisperTextChars = 511;
constexpr size_t kWhisperMaxSize = 1040;
static_assert(kWhisperMaxSize == kWhisperHeadSize + 2 * (kWhisperTextChars + 1));

struct WhisperMessage {
    COLORREF colour = 0;
    DWORD senderId = 0;
    DWORD targetId = 0;
    std::u16string text;
};
// At least the 16-byte head and exactly 16 + the text bytes it gives: the
// message holds together. One that does not is the server's fault.
bool IsWholeWhisper(const BYTE* data, size_t size);
// Exactly 16 + text bytes, the text a whole number of characters of at most
// 511 with its NUL as the last one; the text is cut at its first NUL.
bool ReadWhisper(const BYTE* data, size_t size, WhisperMessage& out);
// A text that may go into a message view: no rich-text header and no
// control character but carriage return and line feed.
bool IsShowableMessageText(std::u16string_view text);
// The request with the text's first 511 characters.
std::vector<BYTE> BuildWhisperRequest(COLORREF colour, DWORD senderId, DWORD targetId, std::u16string_view text);

// Invitation (2/300 received, 2/301 sent): WORD table, 2 bytes padding,
// DWORD user id (the inviter received, the invited sent).
constexpr size_t kInvitationSize = 8;
static_assert(kInvitationSize == 2 + 2 + 4);
struct Invitation {
    WORD table = 0;
    DWORD userId = 0;
};
bool ReadInvitation(const BYTE* data, size_t size, Invitation& out);
std::vector<BYTE> BuildInvitation(WORD ownTable, DWORD invitedId);

// 5/3, 5/4 and 5/5: the target's user id.
constexpr size_t kManageTargetSize = 4;
std::vector<BYTE> BuildManageTargetRequest(DWORD targetId);
// 5/8: own user id, the room's server id, 2 bytes padding.
constexpr size_t kOnlineQuerySize = 8;
static_assert(kOnlineQuerySize == 4 + 2 + 2);
std::vector<BYTE> BuildOnlineQuery(DWORD ownUserId, WORD serverId);

// 5/1: WORD text bytes, 2 bytes padding, DWORD target id, text; empty for
// an empty text. The text is cut to 511 characters.
constexpr size_t kWarningHeadSize = 8;
static_assert(kWarningHeadSize + 2 * (kWhisperTextChars + 1) == 1032);
std::vector<BYTE> BuildWarning(DWORD targetId, std::u16string_view text);
// 5/2: BYTE to games, BYTE to room, WORD text bytes, text; empty for an
// empty text or no receiver.
constexpr size_t kSystemMessageHeadSize = 4;
static_assert(kSystemMessageHeadSize + 2 * (kWhisperTextChars + 1) == 1028);
std::vector<BYTE> BuildSystemMessage(bool toGames, bool toRoom, std::u16string_view text);

// 5/6: the target and one byte per check box.
constexpr size_t kUserRightRequestSize = 12;
static_assert(kUserRightRequestSize == 4 + 7 + 1);
struct UserRightChoice {
    bool bindGame = false;
    bool bindAccount = false;
    bool noHallChat = false;
    bool noGameChat = false;
    bool noPlay = false;
    bool noShortMessage = false;
    bool noWatch = false;
};
std::vector<BYTE> BuildUserRightRequest(DWORD targetId, const UserRightChoice& choice);

// 5/7: switch 1 to 6 and its value.
constexpr size_t kRoomSwitchSize = 2;
std::vector<BYTE> BuildRoomSwitch(BYTE which, BYTE value);

// 101/710, 76 bytes: searcher id, game id, the nickname's first 15
// characters in a 16-character field, 32 zero bytes, server id, 2 zero.
constexpr size_t kFindUserRequestSize = 76;
constexpr size_t kFindNicknameChars = 16;
static_assert(kFindUserRequestSize == 4 + 4 + 2 * kFindNicknameChars + 32 + 2 + 2);
std::vector<BYTE> BuildFindUserRequest(DWORD searcherId, DWORD gameId, std::u16string_view nickname, WORD serverId);
