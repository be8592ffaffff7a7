// The room window's controls, by the ids of the room's dialog template.
#pragma once

#include "WinTypes.h"

namespace room_controls {

constexpr UINT kGrid = 100;
constexpr UINT kChatPane = 1001;
constexpr UINT kSplitter = 1044;
constexpr UINT kTableConnection = 1045;
constexpr UINT kChatInput = 1047;
constexpr UINT kAutoJoin = 1050;
constexpr UINT kLock = 1051;
constexpr UINT kSendChat = 1052;
constexpr UINT kExpression = 1053;
constexpr UINT kExpression2 = 1054;
constexpr UINT kColour = 1055;
constexpr UINT kCleanScreen = 1056;
constexpr UINT kSearchUser = 1057;
constexpr UINT kBank = 1058;
constexpr UINT kUserList = 1062;
constexpr UINT kExitRoom = 1065;
constexpr UINT kChatTarget = 1073;
constexpr UINT kStartButton = 1100;
constexpr UINT kQueueStart = 2041;

// The room's message box flag after which the start button goes.
constexpr UINT kRoomBoxHideStart = 0x1000;

// The splitter's width and the title strip's height.
constexpr int kSplitterWidth = 7;
constexpr int kTitleHeight = 28;

} // namespace room_controls
