// The requests that the room sends to its game server, written at their
// byte offsets. Each builder returns the bytes to send, already cut to the
// size that goes on the wire.
#pragma once

#include <string_view>
#include <vector>

#include "WinTypes.h"

constexpr size_t kRoomLogonRequestSize = 336;
constexpr size_t kTableRuleSize = 104;
constexpr size_t kMachineLockRequestSize = 332;
constexpr size_t kChatMessageRecordSize = 1040;
constexpr size_t kChatTextMaxChars = 510;
constexpr size_t kSitRequestHeadSize = 8;
constexpr size_t kTablePasswordMaxChars = 32;

struct RoomLogonFields {
    DWORD plazaVersion = 0;
    DWORD userId = 0;
    std::u16string_view passToken;
    // The machine serial widened from the system code page.
    std::u16string_view machineSerial;
};
std::vector<BYTE> BuildRoomLogonRequest(const RoomLogonFields& fields);

// Sit (main 2 sub 1) and look-on (main 2 sub 2): 8 + the password's bytes
// with its NUL; the password is cut to 32 characters.
std::vector<BYTE> BuildSitRequest(WORD table, WORD chair, std::u16string_view password);

struct TableRuleFields {
    bool passwordInForce = false;
    bool limitWin = false;
    bool limitFlee = false;
    bool limitScore = false;
    bool limitDelay = false;
    bool limitSameAddress = false;
    WORD winRate = 0;
    WORD fleeRate = 0;
    WORD netDelay = 0;
    LONGLONG maxScore = 0;
    LONGLONG lessScore = 0;
    std::u16string_view password;
};
std::vector<BYTE> BuildTableRule(const TableRuleFields& fields);

std::vector<BYTE> BuildMachineLockRequest(std::u16string_view passwordDigest, std::u16string_view machineSerial);

// The chat line (main 2 sub 200): the 16-byte head, the text cut to 510
// characters with its NUL, and two more zero bytes.
std::vector<BYTE> BuildChatMessage(DWORD senderId, DWORD targetId, COLORREF colour, std::u16string_view text);

// The 4-byte record {u32 user id} of main 101 subs 700 and 702 and main 2
// sub 111.
std::vector<BYTE> BuildUserIdRecord(DWORD userId);
