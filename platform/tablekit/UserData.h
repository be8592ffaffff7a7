// The user record that the frame hands to the game code: one per user of
// the player's table, built from the channel's user message (an 80-byte
// head and its extension items). Same fields as the room's record of a user.
#pragma once

#include <cstddef>
#include <cstdint>

#include "WinTypes.h"

// The status byte of a user.
enum UserStatus : BYTE {
    US_NULL = 0,      // gone
    US_FREE = 1,      // in the room, not seated
    US_SIT = 2,       // holds a chair, not yet ready
    US_READY = 3,     // ready for the next game
    US_LOOKON = 5,    // watches a chair
    US_PLAYING = 6,   // playing
    US_OFFLINE = 7,   // disconnected while playing
};

constexpr WORD INVALID_TABLE = 0xFFFF;
constexpr WORD INVALID_CHAIR = 0xFFFF;
// The most chairs a table of any game has; the frame keeps that many seats.
constexpr WORD MAX_CHAIR = 100;

struct tagUserData {
    WORD wFaceID = 0;
    DWORD dwUserID = 0;
    DWORD dwGameID = 0;
    DWORD dwGroupID = 0;
    DWORD dwMasterRight = 0;
    DWORD dwUserRight = 0;
    WCHAR szSecondName[32] = {};
    WCHAR szName[32] = {};       // nickname
    WCHAR szGroupName[32] = {};
    WCHAR szUnderWrite[128] = {}; // signature
    BYTE cbMemberOrder = 0;
    BYTE cbMasterOrder = 0;
    BYTE cbGender = 0;
    DWORD dwGiftValue = 0;
    WORD wTableID = INVALID_TABLE;
    WORD wChairID = INVALID_CHAIR;
    WORD wNetDelay = 0;
    BYTE cbUserStatus = US_NULL;
    std::int64_t lScore = 0;
    std::int64_t lGameGold = 0;   // game coins in hand
    DWORD lWinCount = 0;
    DWORD lLostCount = 0;
    DWORD lDrawCount = 0;
    DWORD lFleeCount = 0;
    DWORD lExperience = 0;
    std::int64_t lBankAmount = 0;
    BYTE cbCompanion = 0;         // relation: 0 none, 1 friend, 2 unwelcome
    BYTE cbExtraByte = 0;
};

// The 36-byte score block as it travels: i64 score, i64 game coins, then
// win, lost, draw, flee counts and experience (u32 each).
constexpr std::size_t kScoreBlockSize = 36;
