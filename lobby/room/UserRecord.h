// The two wire forms of a user: the 80-byte head with its tagged items that
// the room server sends (main 2 sub 100) and that the room writes to its
// game client (channel 3/1). The record, tagUserData, is the frame's
// (UserData.h), which the room and the game clients share. The head is read and written at its byte offsets; the
// record itself never travels as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "UserData.h"
#include "WinTypes.h"

// Table, chair, network delay and status, as a status message sets them.
struct tagUserStatus {
    WORD wTableID = kNoTable;
    WORD wChairID = kNoChair;
    WORD wNetDelay = 0;
    BYTE cbUserStatus = US_NULL;
};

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
