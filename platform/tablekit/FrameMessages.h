// The frame's own messages to and from the game server, main command 102
// (docs/protocol.md): the scene request and the scene, the game status,
// ready, in-game chat and the look-on permission.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "CString.h"
#include "WinTypes.h"

namespace FrameSub {
constexpr WORD kSceneRequest = 1;   // client → server
constexpr WORD kUserReady = 2;
constexpr WORD kChat = 3;
constexpr WORD kLookonRule = 4;
constexpr WORD kGameStatus = 100;   // server → client
constexpr WORD kScene = 101;
constexpr WORD kChatLine = 102;
constexpr WORD kLookonNotice = 104;
}

constexpr std::size_t kSceneRequestSize = 4;
constexpr std::size_t kGameStatusSize = 4;
constexpr std::size_t kChatSize = 272;
constexpr std::size_t kChatMaxLength = 127;
constexpr std::size_t kLookonRuleSize = 8;

std::vector<BYTE> BuildSceneRequest(bool allowLookon);

struct FrameGameStatus {
    BYTE status = 0;
    bool allowLookon = false;
};
std::optional<FrameGameStatus> ParseGameStatus(const BYTE* data, std::size_t size);

struct FrameChat {
    COLORREF colour = 0;
    DWORD senderId = 0;
    DWORD targetId = 0;
    CString text;
};
// Empty when the text is empty or longer than kChatMaxLength characters.
std::vector<BYTE> BuildChat(const FrameChat& chat);
std::optional<FrameChat> ParseChat(const BYTE* data, std::size_t size);

struct FrameLookonRule {
    DWORD userId = 0;   // 0: every looker-on
    bool allow = false;
};
std::vector<BYTE> BuildLookonRule(const FrameLookonRule& rule);
std::optional<FrameLookonRule> ParseLookonRule(const BYTE* data, std::size_t size);
