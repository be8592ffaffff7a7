// The copy-data channel between the room and its game client: the framing
// of one channel message (data word 1, an 8-byte head, the data) and the
// records the room sends. docs/protocol.md is the table this follows; every
// reader checks the size first and reads by byte offsets.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "UserData.h"
#include "WinTypes.h"

// The copy-data data word of every channel message.
constexpr DWORD kChannelDataWord = 1;
constexpr WORD kChannelVersion = 1;
constexpr std::size_t kChannelHeadSize = 8;
// The framing takes up to 5128 data bytes, as the lobby's end does; the
// largest message, 1/1 or 1/2, carries 5124 (a 4-byte command and 5120).
constexpr std::size_t kChannelMaxData = 5128;
constexpr std::size_t kChannelMaxPacket = kChannelHeadSize + kChannelMaxData;
static_assert(kChannelMaxPacket == 5136);
// The largest message of the game server that the channel carries.
constexpr std::size_t kGameMessageMaxData = 5120;

// Main and sub commands of the channel.
namespace Channel {
constexpr WORD kLink = 0;          // 0/1 ready, 0/3 closing
constexpr WORD kLinkReady = 1;
constexpr WORD kLinkClosing = 3;
constexpr WORD kRelay = 1;         // 1/1 to the server, 1/2 from the server
constexpr WORD kRelayToServer = 1;
constexpr WORD kRelayFromServer = 2;
constexpr WORD kConfig = 2;        // 2/1 server information, 2/2 columns
constexpr WORD kConfigServerInfo = 1;
constexpr WORD kConfigColumns = 2;
constexpr WORD kUser = 3;          // 3/1 user, 3/2 status, 3/3 score, 3/4 start, 3/5 end
constexpr WORD kUserCome = 1;
constexpr WORD kUserStatus = 2;
constexpr WORD kUserScore = 3;
constexpr WORD kUserGameStart = 4;
constexpr WORD kUserGameEnd = 5;
constexpr WORD kControl = 4;       // 4/1 set-up end, 4/2 close now, 4/3 sit down
constexpr WORD kControlConfigEnd = 1;
constexpr WORD kControlClose = 2;
constexpr WORD kControlSitDown = 3;
}

// The game server's main commands that reach the client: the game's own
// messages, the room's table and item messages, and the frame's own.
constexpr WORD kMainGame = 100;
constexpr WORD kMainRoomTable = 101;
constexpr WORD kMainFrame = 102;

struct ChannelPacket {
    WORD main = 0;
    WORD sub = 0;
    const BYTE* data = nullptr;
    WORD size = 0;
};

// The head and data of one received copy-data message; nothing when it is
// not a channel message (data word, sizes or version wrong).
std::optional<ChannelPacket> ParseChannelPacket(DWORD dataWord, const void* bytes, std::size_t size);
// The bytes of one channel message; empty when the data is too large.
std::vector<BYTE> BuildChannelPacket(WORD main, WORD sub, const void* data, std::size_t size);

// 2/1, tagChannelServerInfo.
constexpr std::size_t kServerInfoSize = 188;
struct ChannelServerInfo {
    DWORD userId = 0;
    DWORD gameId = 0;
    WORD tableId = kNoTable;
    WORD chairId = kNoChair;
    WORD kindId = 0;
    WORD serverId = 0;
    WORD serverType = 0;
    WORD chairCount = 0;
    WCHAR kindName[32] = {};
    WCHAR serverName[32] = {};
    DWORD relayAddress = 0;
    BYTE antiCheat = 0;
};
std::optional<ChannelServerInfo> ParseServerInfo(const BYTE* data, std::size_t size);

// 2/2, the room's column description: u16 count, then 36-byte records.
constexpr std::size_t kColumnsSize = 1154;
constexpr std::size_t kColumnRecordSize = 36;
constexpr std::size_t kMaxColumns = (kColumnsSize - 2) / kColumnRecordSize;
static_assert(kMaxColumns == 32);

// 3/1, one user: the 80-byte head, then the extension items.
constexpr std::size_t kUserHeadSize = 80;
constexpr std::size_t kUserMessageMax = 5120;
std::optional<tagUserData> ParseChannelUser(const BYTE* data, std::size_t size);

// 3/2, tagChannelUserStatus.
constexpr std::size_t kUserStatusSize = 8;
struct ChannelUserStatus {
    DWORD userId = 0;
    WORD netDelay = 0;
    BYTE status = 0;
    BYTE tableFace = 0;
};
std::optional<ChannelUserStatus> ParseUserStatus(const BYTE* data, std::size_t size);

// 3/3, tagChannelScore.
constexpr std::size_t kUserScoreSize = 56;
struct ChannelUserScore {
    DWORD userId = 0;
    std::int64_t score = 0;
    std::int64_t gameGold = 0;
    DWORD winCount = 0;
    DWORD lostCount = 0;
    DWORD drawCount = 0;
    DWORD fleeCount = 0;
    DWORD experience = 0;
    std::int64_t bankAmount = 0;
};
std::optional<ChannelUserScore> ParseUserScore(const BYTE* data, std::size_t size);

// 1/2, tagChannelGameMessage: u32 command word (main low, sub high), data.
struct ChannelGameMessage {
    WORD main = 0;
    WORD sub = 0;
    const BYTE* data = nullptr;
    WORD size = 0;
};
std::optional<ChannelGameMessage> ParseGameMessage(const BYTE* data, std::size_t size);
// 1/1's data: u16 main, u16 sub, the message; empty when too large.
std::vector<BYTE> BuildServerRelay(WORD main, WORD sub, const void* data, std::size_t size);
// The whole 1/1 packet (the channel's head, then the relay's data) written
// into `packet`, which holds kServerRelayMaxPacket bytes, without an
// allocation; its size, or 0 when the message is too large.
constexpr std::size_t kServerRelayMaxPacket = kChannelHeadSize + 4 + kGameMessageMaxData;
std::size_t WriteServerRelayPacket(BYTE* packet, WORD main, WORD sub, const void* data, std::size_t size);
// 4/3's data: u16 table, u16 chair.
std::vector<BYTE> BuildSitDown(WORD table, WORD chair);
