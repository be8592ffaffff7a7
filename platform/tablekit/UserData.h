// tagUserData, the record of one user, in the one definition that the room
// and the game clients share: the room keeps one per user of the room, and
// the frame hands the game code one per user of the player's table, built
// from the channel's user message (an 80-byte head and its extension
// items). The record itself never travels whole; its readers and writers
// take its fields at their byte offsets.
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

// The most chairs a table of any game has; the frame keeps that many seats.
constexpr WORD MAX_CHAIR = 100;

// The nine score fields, in this order on the wire: i64 score, i64 game
// coins, u32 win, lost, draw, flee, experience.
struct tagUserScore {
    LONGLONG lScore = 0;
    LONGLONG lGameCoins = 0;   // game coins in hand
    DWORD dwWinCount = 0;
    DWORD dwLostCount = 0;
    DWORD dwDrawCount = 0;
    DWORD dwFleeCount = 0;
    DWORD dwExperience = 0;
};
constexpr std::size_t kUserScoreBlockSize = 36;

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
