// The records that the room's game server sends, each read at its byte
// offsets after its size rule has been checked. A reader returns false and
// leaves its output untouched when the message does not fit the rule.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "WinTypes.h"

#include "UserRecord.h"

// A text that runs from `offset` to the end of the message, or to an
// earlier NUL; a trailing odd byte is not a character.
std::u16string ReadTrailingText(const BYTE* data, size_t size, size_t offset);

// 1/101: at least 4 bytes.
struct RoomLogonFailure {
    LONG code = 0;
    std::u16string text;
};
bool ReadRoomLogonFailure(const BYTE* data, size_t size, RoomLogonFailure& out);

// 2/101: at least 12 bytes.
struct UserStatusNotice {
    DWORD userId = 0;
    tagUserStatus status;
};
bool ReadUserStatusNotice(const BYTE* data, size_t size, UserStatusNotice& out);

// 2/102: at least 56 bytes. `bytes44` are the four bytes at offset 44,
// which the room passes on to the game client unread.
struct UserScoreNotice {
    DWORD userId = 0;
    tagUserScore score;
    BYTE bytes44[4] = {};
    LONGLONG bankAmount = 0;
};
constexpr size_t kUserScoreNoticeSize = 56;
bool ReadUserScoreNotice(const BYTE* data, size_t size, UserScoreNotice& out);

// 2/105: exactly this size, nothing in it read.
constexpr size_t kUserRightNoticeSize = 552;

// 2/109: exactly 1024 bytes, two texts of 256 characters at bytes 0 and
// 512, each ending at its NUL or at the end of its half.
constexpr size_t kTwoNoticesSize = 1024;
constexpr size_t kTwoNoticesSecondAt = 512;
struct TwoNotices {
    std::u16string first;
    std::u16string second;
};
bool ReadTwoNotices(const BYTE* data, size_t size, TwoNotices& out);

// 2/112: at least 4 bytes: the captain's user id, then the text to its NUL
// or the end of the message.
struct CaptainNotice {
    DWORD userId = 0;
    std::u16string text;
};
bool ReadCaptainNotice(const BYTE* data, size_t size, CaptainNotice& out);

// 2/115: at least 4 bytes, the challenge room's state first.
bool ReadChallengeState(const BYTE* data, size_t size, DWORD& out);

// 2/116: ten records of 44 bytes, each a winner's user id and ten prize
// values; a shorter message carries the whole records that fit in it.
struct BossPrize {
    DWORD winnerId = 0;
    std::array<DWORD, 10> prizes{};
};
constexpr size_t kBossPrizeSize = 4 + 10 * 4;
static_assert(kBossPrizeSize == 44);
constexpr size_t kBossPrizeCount = 10;
std::vector<BossPrize> ReadBossPrizes(const BYTE* data, size_t size);

// 2/110: at most 264 bytes; fields past the end read as 0.
struct OperationResult {
    WORD requestCode = 0;
    DWORD result = 0;
    std::u16string text;
};
bool ReadOperationResult(const BYTE* data, size_t size, OperationResult& out);

// 3/100: at least 16 bytes.
struct RoomServerInfo {
    WORD kindId = 0;
    WORD serverType = 0;
    WORD tableCount = 0;
    WORD chairCount = 0;
    BYTE ruleByte = 0;
    BYTE antiCheat = 0;
};
bool ReadRoomServerInfo(const BYTE* data, size_t size, RoomServerInfo& out);

// 3/103: u16 count, then count 36-byte column records; exactly that size.
constexpr size_t kListColumnSize = 36;
constexpr size_t kColumnsMessageMax = 1154;
bool CheckColumnsMessage(const BYTE* data, size_t size);

// 4/100: u16 count, then count {u8 locked, u8 playing}; exactly that size.
struct TableFlags {
    bool locked = false;
    bool playing = false;
};
bool ReadTableStatusList(const BYTE* data, size_t size, std::vector<TableFlags>& out);

// 4/101: at least 4 bytes.
struct TableStatusNotice {
    WORD table = 0;
    TableFlags flags;
};
bool ReadTableStatus(const BYTE* data, size_t size, TableStatusNotice& out);

// 10/100: more than 4 bytes and exactly text size + 4.
struct RoomSystemMessage {
    WORD flags = 0;
    std::u16string text;
};
bool ReadRoomSystemMessage(const BYTE* data, size_t size, RoomSystemMessage& out);

// 11/100: a multiple of 8 bytes.
struct OnlineCount {
    WORD kindId = 0;
    DWORD count = 0;
};
bool ReadOnlineCounts(const BYTE* data, size_t size, std::vector<OnlineCount>& out);

// 2/200 (and the head of 2/201): at least the 16-byte head; the text runs
// from byte 16 to its NUL or the end of the message.
struct ChatLine {
    COLORREF colour = 0;
    DWORD senderId = 0;
    DWORD targetId = 0;
    std::u16string text;
};
bool ReadChatLine(const BYTE* data, size_t size, ChatLine& out);
