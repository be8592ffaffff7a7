// The records that the room writes on the copy-data channel to its game
// client, at their byte offsets.
#pragma once

#include <string_view>
#include <vector>

#include "WinTypes.h"

struct UserScoreNotice;

// The channel's main and sub commands.
enum ChannelMainCommand : WORD {
    IPC_MAIN_LINK = 0,
    IPC_MAIN_SOCKET = 1,
    IPC_MAIN_CONFIG = 2,
    IPC_MAIN_USER = 3,
    IPC_MAIN_CONTROL = 4,
};
constexpr WORD IPC_SUB_CLIENT_READY = 1;
constexpr WORD IPC_SUB_CLIENT_CLOSE = 3;
constexpr WORD IPC_SUB_SOCKET_SEND = 1;
constexpr WORD IPC_SUB_SOCKET_RECV = 2;
constexpr WORD IPC_SUB_SERVER_INFO = 1;
constexpr WORD IPC_SUB_COLUMN_INFO = 2;
constexpr WORD IPC_SUB_USER_COME = 1;
constexpr WORD IPC_SUB_USER_STATUS = 2;
constexpr WORD IPC_SUB_USER_SCORE = 3;
constexpr WORD IPC_SUB_GAME_START = 4;
constexpr WORD IPC_SUB_GAME_FINISH = 5;
constexpr WORD IPC_SUB_START_FINISH = 1;
constexpr WORD IPC_SUB_CLOSE_FRAME = 2;
constexpr WORD IPC_SUB_JOIN_IN_GAME = 3;

constexpr size_t kChannelServerInfoSize = 188;
constexpr size_t kChannelColumnsSize = 1154;
constexpr size_t kChannelUserStatusSize = 8;
constexpr size_t kChannelScoreSize = 56;
constexpr size_t kChannelGameMessageMax = 5120;
constexpr size_t kChannelGameMessageCapacity = 4 + kChannelGameMessageMax;

struct ChannelServerInfoFields {
    DWORD userId = 0;
    DWORD gameId = 0;
    WORD table = 0xFFFF;
    WORD chair = 0xFFFF;
    WORD kindId = 0;
    WORD serverId = 0;
    WORD serverType = 0;
    WORD chairCount = 0;
    std::u16string_view kindName;
    std::u16string_view serverName;
    DWORD relayAddress = 0;
    BYTE antiCheat = 0;
};
std::vector<BYTE> BuildChannelServerInfo(const ChannelServerInfoFields& fields);

// The column description as the room kept it, zero-padded to 1154 bytes.
std::vector<BYTE> BuildChannelColumns(const std::vector<BYTE>& columns);
std::vector<BYTE> BuildChannelUserStatus(DWORD userId, WORD netDelay, BYTE status, WORD tableFace);
// The score notice with bytes 4 to 7 zeroed.
std::vector<BYTE> BuildChannelScore(const UserScoreNotice& notice);
// {u32 command word, the data} into out (kChannelGameMessageCapacity bytes,
// so size is at most kChannelGameMessageMax); returns the bytes written.
size_t WriteChannelGameMessage(DWORD command, const BYTE* data, WORD size, BYTE* out);

// The 16-byte shared block that introduces the windows.
namespace room_token_block {
constexpr size_t kSize = 16;
constexpr size_t kSizeWord = 0;
constexpr size_t kClientWindow = 4;
constexpr size_t kFrameWindow = 8;
constexpr size_t kRoomWindow = 12;
} // namespace room_token_block
