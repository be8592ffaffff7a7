// tagUserData: one user of a room as the room keeps it, and the two wire
// forms of a user: the 80-byte head with its tagged items that the room
// server sends (main 2 sub 100) and that the room writes to its game client
// (channel 3/1). The head is read and written at its byte offsets; the
// record itself never travels as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "WinTypes.h"

// The status byte of a user.
enum UserStatus : BYTE {
    US_NULL = 0,    // gone: a status message with 0 removes the user
    US_FREE = 1,    // in the room, not seated
    US_SIT = 2,     // holds a chair, not yet ready
    US_READY = 3,   // seated and ready; also what the end of a game gives
    US_LOOKON = 5,  // watches a table from a chair number, never drawn on it
    US_PLAY = 6,    // playing
    US_OFFLINE = 7, // disconnected while playing
};

constexpr WORD kNoTable = 0xFFFF;
constexpr WORD kNoChair = 0xFFFF;

// The nine score fields, in this order on the wire: i64 score, i64 game
// coins, u32 win, lost, draw, flee, experience.
struct tagUserScore {
    LONGLONG lScore = 0;
    LONGLONG lGameCoins = 0;
    DWORD dwWinCount = 0;
    DWORD dwLostCount = 0;
    DWORD dwDrawCount = 0;
    DWORD dwFleeCount = 0;
    DWORD dwExperience = 0;
};
constexpr size_t kUserScoreBlockSize = 36;

// Table, chair, network delay and status, as a status message sets them.
struct tagUserStatus {
    WORD wTableID = kNoTable;
    WORD wChairID = kNoChair;
    WORD wNetDelay = 0;
    BYTE cbUserStatus = US_NULL;
};

struct tagUserData {
    WORD wFaceID = 0;
    DWORD dwUserID = 0;
    DWORD dwGameID = 0;
    DWORD dwGroupID = 0;
    DWORD dwMasterRight = 0;
    DWORD dwUserRight = 0;
    WCHAR szSecondName[32] = {};
    WCHAR szNickname[32] = {};
    WCHAR szGroupName[32] = {};
    WCHAR szSignature[128] = {};
    BYTE cbMemberOrder = 0;
    BYTE cbMasterOrder = 0;
    BYTE cbGender = 0;
    DWORD dwGiftValue = 0;
    WORD wTableID = kNoTable;
    WORD wChairID = kNoChair;
    WORD wNetDelay = 0;
    BYTE cbUserStatus = US_NULL;
    tagUserScore score;
    LONGLONG lBankAmount = 0;
    BYTE cbRelation = 0;   // 0 none, 1 friend, 2 unwelcome
    BYTE cbExtraByte = 0;  // kept, not interpreted
};
static_assert(std::is_trivially_copyable_v<tagUserData>);

// tagUserRecordHead, packed little-endian.
namespace user_head {
constexpr size_t kSize = 80;
constexpr size_t kFaceId = 0;
constexpr size_t kGender = 2;
constexpr size_t kUserId = 4;
constexpr size_t kGameId = 8;
constexpr size_t kGroupId = 12;
constexpr size_t kMasterRight = 16;
constexpr size_t kUserRight = 20;
constexpr size_t kMemberOrder = 24;
constexpr size_t kMasterOrder = 25;
constexpr size_t kTable = 26;
constexpr size_t kChair = 28;
constexpr size_t kNetDelay = 30;
constexpr size_t kStatus = 32;
constexpr size_t kScore = 40;
static_assert(kScore + kUserScoreBlockSize + 4 == kSize);
} // namespace user_head

// The channel record of one user is at most this big (head and items).
constexpr size_t kChannelUserRecordCapacity = 5120;

// Reads and writes the 36-byte score block at an offset.
void ReadScoreBlock(const BYTE* data, size_t offset, tagUserScore& score);
void WriteScoreBlock(BYTE* data, size_t offset, const tagUserScore& score);

// What decides whether a user arriving in the room is masked: the room's
// anti-cheat flag and the logged-on user. The reader clears the flag for
// good when it sees that the player is entitled to the real records.
struct UserMaskContext {
    bool antiCheat = false;
    DWORD ownUserId = 0;
    DWORD ownAdminLevel = 0;
};

// The name that a masked record shows for both of its names.
inline constexpr char16_t kMaskedUserName[] = u"游戏用户";

// Builds the record of a user from the server's head and items. False, with
// nothing written, when fewer than 80 bytes arrive.
bool ReadUserRecord(const BYTE* data, size_t size, UserMaskContext& mask, tagUserData& record);

// Writes the channel form (head and items 2, 304, 301, 216, 215, 305, 217)
// into `out`, which holds kChannelUserRecordCapacity bytes; returns the
// bytes written. Items that do not fit are left out.
size_t WriteChannelUserRecord(const tagUserData& record, BYTE* out);
