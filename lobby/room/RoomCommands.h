// The main and sub commands between the room and its game server, and the
// command word in which the socket delivers them (main in the low 16 bits,
// sub in the high 16 bits).
#pragma once

#include "WinTypes.h"

constexpr WORD MainCommandOf(DWORD command) { return static_cast<WORD>(command & 0xFFFF); }
constexpr WORD SubCommandOf(DWORD command) { return static_cast<WORD>(command >> 16); }
constexpr DWORD CommandWord(WORD main, WORD sub) { return DWORD(main) | (DWORD(sub) << 16); }

enum RoomMainCommand : WORD {
    MDM_ROOM_LOGON = 1,
    MDM_ROOM_USER = 2,
    MDM_ROOM_INFO = 3,
    MDM_ROOM_STATUS = 4,
    MDM_ROOM_SYSTEM = 10,
    MDM_ROOM_ONLINE = 11,
    // The game's own messages, the room's table and item messages, and the
    // game frame's messages (its scene, status, chat), as the client's
    // channel names them too (kMainGame, kMainRoomTable, kMainFrame).
    MDM_GAME = 100,
    MDM_GAME_ITEMS = 101,
    MDM_GAME_FRAME = 102,
};

// Main 1.
constexpr WORD SUB_ROOM_LOGON_REQUEST = 2;
constexpr WORD SUB_ROOM_LOGON_SUCCESS = 100;
constexpr WORD SUB_ROOM_LOGON_FAILURE = 101;
constexpr WORD SUB_ROOM_LOGON_FINISH = 102;

// Main 2, requests.
constexpr WORD SUB_USER_SIT_REQ = 1;
constexpr WORD SUB_USER_LOOKON_REQ = 2;
constexpr WORD SUB_USER_STANDUP_REQ = 3;
constexpr WORD SUB_USER_LEFT_GAME_REQ = 4;
constexpr WORD SUB_USER_LOCK_MACHINE = 6;
constexpr WORD SUB_USER_UNLOCK_MACHINE = 7;
constexpr WORD SUB_USER_CHALLENGE_ANSWER = 111;
constexpr WORD SUB_USER_CHAT = 200;
constexpr WORD SUB_USER_TABLE_RULE = 202;
// Main 2, from the server.
constexpr WORD SUB_USER_COME = 100;
constexpr WORD SUB_USER_STATUS = 101;
constexpr WORD SUB_USER_SCORE = 102;
constexpr WORD SUB_USER_SIT_FAILED = 103;
constexpr WORD SUB_USER_RIGHT_NOTICE = 105;
constexpr WORD SUB_USER_STOP_CLIENT = 106;
constexpr WORD SUB_USER_TWO_NOTICES = 109;
constexpr WORD SUB_USER_OPERATE_RESULT = 110;
constexpr WORD SUB_USER_CAPTAIN = 112;
constexpr WORD SUB_USER_MESSAGE_BOX = 113;
constexpr WORD SUB_USER_CHALLENGE_STATE = 115;
constexpr WORD SUB_USER_PRIZE_LIST = 116;
constexpr WORD SUB_USER_BANK_RESULT = 119;
constexpr WORD SUB_USER_BANK_RECORDS = 120;
constexpr WORD SUB_USER_WHISPER = 201;
constexpr WORD SUB_USER_INVITE = 300;

// Main 3.
constexpr WORD SUB_INFO_SERVER = 100;
constexpr WORD SUB_INFO_COLUMNS = 103;
constexpr WORD SUB_INFO_FINISH = 104;

// Main 4.
constexpr WORD SUB_STATUS_TABLE_LIST = 100;
constexpr WORD SUB_STATUS_TABLE = 101;
constexpr WORD SUB_STATUS_TABLE_EXTRA = 102;

// Main 10 and 11.
constexpr WORD SUB_SYSTEM_MESSAGE = 100;
constexpr WORD SUB_ONLINE_COUNTS = 100;

// Main 101.
constexpr WORD SUB_ITEMS_START_GAME = 4;
constexpr WORD SUB_ITEMS_LOGON_ACCEPTED = 700;
constexpr WORD SUB_ITEMS_NO_CLIENT = 702;

// The flags of a system message (main 10 sub 100).
enum RoomSystemFlag : WORD {
    SMT_CHAT_LINE = 0x0001,
    SMT_MESSAGE_BOX = 0x0002,
    SMT_CLOSE_ROOM = 0x1000,
    SMT_CLOSE_LINK = 0x4000,
    SMT_COLOURED_LINE = 0x8000,
};
